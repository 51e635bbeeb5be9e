/*
 * Reads and writes INI-style settings files, with one set of functions for C++ strings and one
 * shaped like the Windows private-profile calls. Each access finds the path, loads the whole file
 * into a ProfileDocument and works on that; a change then stores the whole document again. Nothing
 * is cached between calls, so a later read sees what was written before, also by another program.
 * Read and write problems go to the user through the message-box service, once per subject, while
 * the caller carries on with defaults or a false result.
 */
#include "platform/profile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "cp1252.h"
#include "dateilesen.h"
#include "profildatei.h"
#include "sicherschreiben.h"
#include "platform/messagebox.h"
#include "platform/text.h"

namespace platform {

using fpprofil::trim;

namespace {

// Reports a problem once per subject for the whole run.
void reportOnce(const QString &subject, const QString &text) {
  // The subject carries a prefix for the kind of problem ("read:", "dir:", "file:"), so one path
  // can still be reported once for each kind.
  static QSet<QString> reported;
  if (reported.contains(subject)) return;
  // Noted before the box opens: its event loop may run code that meets the same problem, which
  // then stays quiet instead of stacking a second box.
  reported.insert(subject);
  MessageBox(nullptr, text, QStringLiteral("Einstellungen"), MB_OK | MB_ICONEXCLAMATION | MB_TASKMODAL);
}

// Missing and Unreadable both yield an empty document; the difference matters to
// writeProfileString, which sets an unreadable file aside before replacing it.
enum class ReadState { Missing, Read, Unreadable };

ProfileDocument readDocument(const QString &path, ReadState *state) {
  std::string raw;
  const fplesen::Pruefung p = fplesen::GanzLesen(QFile::encodeName(path).toStdString(), fplesen::MaxProfilGroesse, raw);
  // A file that does not exist is the normal first start, so it gives an empty document without a
  // report.
  if (p.art == fplesen::Art::Oeffnen && p.fehler == ENOENT) {
    if (state) *state = ReadState::Missing;
    return ProfileDocument::parse({});
  }
  if (!p) {
    if (state) *state = ReadState::Unreadable;
    // A FIFO or device would hang the reader, a huge file exhaust the memory.
    const std::string grund = fplesen::Grund(p, fplesen::MaxProfilGroesse);
    // A directory in place of the file, or a failure without a reason text, is passed over without
    // a box, though the state is still Unreadable.
    if (p.fehler != EISDIR && !grund.empty())
      reportOnce(QStringLiteral("read:") + path,
                 QStringLiteral("Die Einstellungsdatei\n%1\nwird nicht gelesen: %2\n\nDas Programm arbeitet mit den "
                                "Voreinstellungen weiter.")
                     .arg(QDir::toNativeSeparators(path), QString::fromStdString(grund)));
    return ProfileDocument::parse({});
  }
  if (state) *state = ReadState::Read;
  return ProfileDocument::parse(fpprofil::ProfilBytes(raw));
}

bool storeDocument(const QString &path, const ProfileDocument &doc) {
  const QString dir = QFileInfo(path).absolutePath();
  // mkpath also succeeds when the folder is already there, so this creates it on the first write
  // and costs little later.
  if (!QDir().mkpath(dir)) {
    reportOnce(QStringLiteral("dir:") + dir,
               QStringLiteral("Der Ordner für die Einstellungen kann nicht angelegt werden:\n%1\n\n"
                              "Das Programm arbeitet mit den Voreinstellungen weiter; geänderte "
                              "Einstellungen werden nicht gespeichert.")
                   .arg(QDir::toNativeSeparators(dir)));
    return false;
  }
  const fpsicher::Ergebnis r =
      fpsicher::SicherSchreiben(QFile::encodeName(path).toStdString(), fpprofil::ProfilDateiBytes(doc));
  const bool ok = static_cast<bool>(r);
  if (!ok) {
    QString why = fromCp1252(fpsicher::FehlerText(r.fehler));
    // The reason is placed in brackets followed by a full stop, so its own is dropped.
    if (why.endsWith(QLatin1Char('.'))) why.chop(1);
    reportOnce(QStringLiteral("file:") + path,
               QStringLiteral("Die Einstellungen können nicht in die Datei\n%1\ngeschrieben werden "
                              "(%2).\n\nDas Programm arbeitet weiter; geänderte Einstellungen werden "
                              "nicht gespeichert.")
                   .arg(QDir::toNativeSeparators(path), why));
  }
  return ok;
}

}  // namespace

QString profileDir() {
  const QString own = qEnvironmentVariable("FAHRPLAN_CONFIG_DIR");
  if (!own.isEmpty()) return QDir::cleanPath(own);
  QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
  // A relative XDG_CONFIG_HOME is ignored, as the XDG rules ask; otherwise the folder would depend
  // on the working directory.
  if (base.isEmpty() || QDir::isRelativePath(base)) base = QDir::homePath() + QStringLiteral("/.config");
  return QDir::cleanPath(base + QStringLiteral("/fahrplan"));
}

QString profilePath(const QString &fileName) {
  const QFileInfo given(fileName);
  const QString dir = fileName.contains(QLatin1Char('/')) ? given.absolutePath() : profileDir();
  const QString name = given.fileName();
  const QDir d(dir);
  // The exact spelling wins over other matches. Without it, the first match in name order is
  // taken, so the choice among "FAHRPLAN.INI" and "Fahrplan.ini" does not hang on the order the
  // file system lists them.
  if (d.exists(name)) return d.filePath(name);
  QStringList matches;
  const QStringList entries = d.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
  for (const QString &e : entries)
    if (e.compare(name, Qt::CaseInsensitive) == 0) matches << e;
  return d.filePath(matches.isEmpty() ? name : matches.front());
}

// ---- file level ------------------------------------------------------------

std::string profileString(std::string_view section, std::string_view key, std::string_view def,
                          const QString &fileName) {
  // A missing or unreadable file gives an empty document, so both end at the default, which is
  // returned unchanged.
  const ProfileDocument doc = readDocument(profilePath(fileName), nullptr);
  if (auto v = doc.value(section, key)) return *v;
  return std::string(def);
}

bool writeProfileString(std::string_view section, std::string_view key, std::optional<std::string_view> value,
                        const QString &fileName) {
  const QString path = profilePath(fileName);
  ReadState state;
  ProfileDocument doc = readDocument(path, &state);
  doc.setValue(section, key, value);
  // The document is empty in this case, so the new file will hold just this one change. Only a
  // regular file is moved aside, not a folder or a device.
  if (state == ReadState::Unreadable && QFileInfo(path).isFile()) {
    // What could not be read is kept beside the new file rather than lost.
    const QString kept = path + QStringLiteral(".alt");
    // QFile::rename does not overwrite, so an older kept copy has to go first.
    QFile::remove(kept);
    QFile::rename(path, kept);
  }
  return storeDocument(path, doc);
}

bool removeProfileSection(std::string_view section, const QString &fileName) {
  const QString path = profilePath(fileName);
  ProfileDocument doc = readDocument(path, nullptr);
  doc.removeSection(section);
  return storeDocument(path, doc);
}

namespace {

int copyOut(std::string_view s, char *buffer, int size) {
  if (!buffer || size <= 0) return 0;
  // One byte is held back for the zero: "Hannover" into 5 bytes gives "Hann" and the answer 4.
  const int n = std::min<int>(static_cast<int>(s.size()), size - 1);
  std::memcpy(buffer, s.data(), static_cast<size_t>(n));
  buffer[n] = '\0';
  return n;
}

// Zero-terminated names followed by one more zero, cut to the buffer.
int copyList(const std::vector<std::string> &names, char *buffer, int size) {
  if (!buffer || size <= 0) return 0;
  if (size < 2) {
    buffer[0] = '\0';
    return 0;
  }
  int pos = 0;
  for (const std::string &n : names) {
    // With size 6, "AB" and "CDE" are stored as AB, zero, C, zero, zero: the second name finds
    // room for 6 - 2 - 3 = 1 character. The answer is 5, which counts the zeros between names but
    // not the last one.
    const int room = size - 2 - pos;  // keep two bytes for the terminators
    if (room <= 0) break;
    const int len = std::min<int>(static_cast<int>(n.size()), room);
    std::memcpy(buffer + pos, n.data(), static_cast<size_t>(len));
    pos += len;
    buffer[pos++] = '\0';
  }
  buffer[pos] = '\0';
  // An empty list still ends in two zeros, so a caller walking the names stops at once.
  if (pos == 0) buffer[1] = '\0';
  return pos;
}

}  // namespace

int GetPrivateProfileString(const char *section, const char *key, const char *def, char *buffer, int size,
                            const char *fileName) {
  const QString file = fromCp1252(fileName ? fileName : "");
  const ProfileDocument doc = readDocument(profilePath(file), nullptr);
  if (!section) return copyList(doc.sections(), buffer, size);
  if (!key) return copyList(doc.keys(section), buffer, size);
  if (auto v = doc.value(section, key)) return copyOut(*v, buffer, size);
  // Only the default is trimmed here; a stored value is copied as the document gives it.
  return copyOut(trim(def ? def : ""), buffer, size);
}

int GetPrivateProfileInt(const char *section, const char *key, int def, const char *fileName) {
  // Without a section or key there is nothing to look up, and the file is not read.
  if (!section || !key) return def;
  const QString file = fromCp1252(fileName ? fileName : "");
  const ProfileDocument doc = readDocument(profilePath(file), nullptr);
  const auto v = doc.value(section, key);
  if (!v) return def;
  // Leading digits count, as in the original; no digits give 0.
  const std::string &s = *v;
  size_t i = 0;
  bool neg = false;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) neg = s[i++] == '-';
  long long n = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9' && n < 0x7FFFFFFF) n = n * 10 + (s[i++] - '0');
  n = std::min<long long>(n, 0x7FFFFFFF);
  return static_cast<int>(neg ? -n : n);
}

bool WritePrivateProfileString(const char *section, const char *key, const char *value, const char *fileName) {
  if (!section) return false;
  const QString file = fromCp1252(fileName ? fileName : "");
  // A null key removes the section whatever the value is, so it must be tested before the value.
  if (!key) return removeProfileSection(section, file);
  return writeProfileString(section, key, value ? std::optional<std::string_view>(value) : std::nullopt, file);
}

}  // namespace platform
