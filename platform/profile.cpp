#include "platform/profile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringDecoder>

#include <algorithm>
#include <cstring>

#include "cp1252.h"
#include "sicherschreiben.h"
#include "platform/messagebox.h"
#include "platform/text.h"

namespace platform {

namespace {

// Case folding for names: ASCII and the Latin-1 letters of Windows-1252.
unsigned char foldByte(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 32);
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<unsigned char>(c + 32);
  if (c == 0x8A || c == 0x8C || c == 0x8E) return static_cast<unsigned char>(c + 16);
  if (c == 0x9F) return 0xFF;
  return c;
}

std::string_view trim(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
  return s.substr(b, e - b);
}

bool hasBinaryJunk(std::string_view line) {
  for (char c : line) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 && u != '\t') return true;
  }
  return false;
}

// A value must stay on its line.
std::string oneLine(std::string_view s) {
  std::string out(s);
  for (char &c : out)
    if (c == '\r' || c == '\n' || c == '\0') c = ' ';
  return out;
}

// Converts a file to Windows-1252: UTF-16 and UTF-8 (with a byte-order mark, or
// valid UTF-8 that uses multi-byte sequences) are converted, anything else is
// taken as Windows-1252 already.
std::string toProfileBytes(const QByteArray &raw) {
  if (raw.startsWith("\xFF\xFE") || raw.startsWith("\xFE\xFF")) {
    auto dec = QStringDecoder(raw.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE
                                                         : QStringDecoder::Utf16BE);
    const QString s = dec.decode(raw.mid(2));
    return toCp1252(s);
  }
  if (raw.startsWith("\xEF\xBB\xBF")) return toCp1252(QString::fromUtf8(raw.mid(3)));
  bool multi = false;
  for (char c : raw)
    if (static_cast<unsigned char>(c) >= 0x80) { multi = true; break; }
  if (multi) {
    QStringDecoder dec(QStringDecoder::Utf8);
    const QString s = dec.decode(raw);
    if (!dec.hasError()) return toCp1252(s);
  }
  return std::string(raw.constData(), static_cast<size_t>(raw.size()));
}

// Reports a problem once per subject for the whole run.
void reportOnce(const QString &subject, const QString &text) {
  static QSet<QString> reported;
  if (reported.contains(subject)) return;
  reported.insert(subject);
  MessageBox(nullptr, text, QStringLiteral("Einstellungen"), MB_OK | MB_ICONEXCLAMATION | MB_TASKMODAL);
}

enum class ReadState { Missing, Read, Unreadable };

ProfileDocument readDocument(const QString &path, ReadState *state) {
  QFile f(path);
  if (!f.exists()) {
    if (state) *state = ReadState::Missing;
    return ProfileDocument::parse({});
  }
  if (!f.open(QIODevice::ReadOnly)) {
    if (state) *state = ReadState::Unreadable;
    return ProfileDocument::parse({});
  }
  const QByteArray raw = f.readAll();
  if (state) *state = f.error() == QFileDevice::NoError ? ReadState::Read : ReadState::Unreadable;
  if (f.error() != QFileDevice::NoError) return ProfileDocument::parse({});
  return ProfileDocument::parse(toProfileBytes(raw));
}

bool storeDocument(const QString &path, const ProfileDocument &doc) {
  const QString dir = QFileInfo(path).absolutePath();
  if (!QDir().mkpath(dir)) {
    reportOnce(QStringLiteral("dir:") + dir,
               QStringLiteral("Der Ordner für die Einstellungen kann nicht angelegt werden:\n%1\n\n"
                              "Das Programm arbeitet mit den Voreinstellungen weiter; geänderte "
                              "Einstellungen werden nicht gespeichert.")
                   .arg(QDir::toNativeSeparators(dir)));
    return false;
  }
  const fpsicher::Ergebnis r = fpsicher::SicherSchreiben(QFile::encodeName(path).toStdString(), doc.serialize());
  const bool ok = static_cast<bool>(r);
  if (!ok) {
    QString why = fromCp1252(fpsicher::FehlerText(r.fehler));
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

bool profileNamesEqual(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (foldByte(static_cast<unsigned char>(a[i])) != foldByte(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

QString profileDir() {
  const QString own = qEnvironmentVariable("FAHRPLAN_CONFIG_DIR");
  if (!own.isEmpty()) return QDir::cleanPath(own);
  QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
  if (base.isEmpty() || QDir::isRelativePath(base)) base = QDir::homePath() + QStringLiteral("/.config");
  return QDir::cleanPath(base + QStringLiteral("/fahrplan"));
}

QString profilePath(const QString &fileName) {
  const QFileInfo given(fileName);
  const QString dir = fileName.contains(QLatin1Char('/')) ? given.absolutePath() : profileDir();
  const QString name = given.fileName();
  const QDir d(dir);
  if (d.exists(name)) return d.filePath(name);
  QStringList matches;
  const QStringList entries = d.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
  for (const QString &e : entries)
    if (e.compare(name, Qt::CaseInsensitive) == 0) matches << e;
  return d.filePath(matches.isEmpty() ? name : matches.front());
}

// ---- ProfileDocument ------------------------------------------------------

ProfileDocument ProfileDocument::parse(std::string_view bytes) {
  ProfileDocument doc;
  size_t pos = 0;
  while (pos < bytes.size()) {
    size_t nl = bytes.find('\n', pos);
    std::string_view raw = bytes.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
    pos = nl == std::string_view::npos ? bytes.size() : nl + 1;
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    if (hasBinaryJunk(raw)) continue;
    Line line;
    line.text = std::string(raw);
    const std::string_view t = trim(raw);
    if (!t.empty() && t.front() == '[') {
      const size_t close = t.find(']');
      if (close != std::string_view::npos) {
        line.kind = Line::Section;
        line.name = std::string(trim(t.substr(1, close - 1)));
      }
    } else if (!t.empty() && t.front() != ';') {
      const size_t eq = t.find('=');
      if (eq != std::string_view::npos && !trim(t.substr(0, eq)).empty()) {
        line.kind = Line::Entry;
        line.name = std::string(trim(t.substr(0, eq)));
      }
    }
    doc.lines_.push_back(std::move(line));
  }
  return doc;
}

std::string ProfileDocument::serialize() const {
  std::string out;
  for (const Line &l : lines_) {
    out += l.text;
    out += "\r\n";
  }
  return out;
}

int ProfileDocument::findSection(std::string_view section) const {
  for (size_t i = 0; i < lines_.size(); ++i)
    if (lines_[i].kind == Line::Section && profileNamesEqual(lines_[i].name, section))
      return static_cast<int>(i);
  return -1;
}

int ProfileDocument::sectionEnd(int header) const {
  size_t i = static_cast<size_t>(header) + 1;
  while (i < lines_.size() && lines_[i].kind != Line::Section) ++i;
  return static_cast<int>(i);
}

std::optional<std::string> ProfileDocument::value(std::string_view section, std::string_view key) const {
  const int h = findSection(section);
  if (h < 0) return std::nullopt;
  const int end = sectionEnd(h);
  for (int i = h + 1; i < end; ++i) {
    const Line &l = lines_[static_cast<size_t>(i)];
    if (l.kind == Line::Entry && profileNamesEqual(l.name, key)) {
      const std::string_view t = l.text;
      return std::string(trim(t.substr(t.find('=') + 1)));
    }
  }
  return std::nullopt;
}

void ProfileDocument::setValue(std::string_view section, std::string_view key,
                               std::optional<std::string_view> value) {
  const std::string k = oneLine(trim(key));
  int h = findSection(section);
  if (h < 0) {
    if (!value) return;
    if (!lines_.empty() && !trim(lines_.back().text).empty()) lines_.push_back(Line{});
    Line head;
    head.kind = Line::Section;
    head.name = oneLine(section);
    head.text = "[" + head.name + "]";
    lines_.push_back(head);
    h = static_cast<int>(lines_.size()) - 1;
  }
  const int end = sectionEnd(h);
  int lastEntry = h;
  for (int i = h + 1; i < end; ++i) {
    Line &l = lines_[static_cast<size_t>(i)];
    if (l.kind != Line::Entry) continue;
    if (profileNamesEqual(l.name, k)) {
      if (value) {
        l.text = l.name + "=" + oneLine(*value);
      } else {
        lines_.erase(lines_.begin() + i);
      }
      return;
    }
    lastEntry = i;
  }
  if (!value) return;
  // A new key goes right after the section's last key (or its header).
  const int at = lastEntry + 1;
  Line entry;
  entry.kind = Line::Entry;
  entry.name = k;
  entry.text = k + "=" + oneLine(*value);
  lines_.insert(lines_.begin() + at, entry);
}

void ProfileDocument::removeSection(std::string_view section) {
  for (int h = findSection(section); h >= 0; h = findSection(section))
    lines_.erase(lines_.begin() + h, lines_.begin() + sectionEnd(h));
}

std::vector<std::string> ProfileDocument::sections() const {
  std::vector<std::string> out;
  for (const Line &l : lines_)
    if (l.kind == Line::Section &&
        std::none_of(out.begin(), out.end(), [&](const std::string &s) { return profileNamesEqual(s, l.name); }))
      out.push_back(l.name);
  return out;
}

std::vector<std::string> ProfileDocument::keys(std::string_view section) const {
  std::vector<std::string> out;
  const int h = findSection(section);
  if (h < 0) return out;
  const int end = sectionEnd(h);
  for (int i = h + 1; i < end; ++i) {
    const Line &l = lines_[static_cast<size_t>(i)];
    if (l.kind == Line::Entry &&
        std::none_of(out.begin(), out.end(), [&](const std::string &s) { return profileNamesEqual(s, l.name); }))
      out.push_back(l.name);
  }
  return out;
}

// ---- file level ------------------------------------------------------------

std::string profileString(std::string_view section, std::string_view key, std::string_view def,
                          const QString &fileName) {
  const ProfileDocument doc = readDocument(profilePath(fileName), nullptr);
  if (auto v = doc.value(section, key)) return *v;
  return std::string(def);
}

bool writeProfileString(std::string_view section, std::string_view key,
                        std::optional<std::string_view> value, const QString &fileName) {
  const QString path = profilePath(fileName);
  ReadState state;
  ProfileDocument doc = readDocument(path, &state);
  doc.setValue(section, key, value);
  if (state == ReadState::Unreadable && QFileInfo(path).isFile()) {
    // What could not be read is kept beside the new file rather than lost.
    const QString kept = path + QStringLiteral(".alt");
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
    const int room = size - 2 - pos;  // keep two bytes for the terminators
    if (room <= 0) break;
    const int len = std::min<int>(static_cast<int>(n.size()), room);
    std::memcpy(buffer + pos, n.data(), static_cast<size_t>(len));
    pos += len;
    buffer[pos++] = '\0';
  }
  buffer[pos] = '\0';
  if (pos == 0) buffer[1] = '\0';
  return pos;
}

}  // namespace

int GetPrivateProfileString(const char *section, const char *key, const char *def, char *buffer,
                            int size, const char *fileName) {
  const QString file = fromCp1252(fileName ? fileName : "");
  const ProfileDocument doc = readDocument(profilePath(file), nullptr);
  if (!section) return copyList(doc.sections(), buffer, size);
  if (!key) return copyList(doc.keys(section), buffer, size);
  if (auto v = doc.value(section, key)) return copyOut(*v, buffer, size);
  return copyOut(trim(def ? def : ""), buffer, size);
}

int GetPrivateProfileInt(const char *section, const char *key, int def, const char *fileName) {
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

bool WritePrivateProfileString(const char *section, const char *key, const char *value,
                               const char *fileName) {
  if (!section) return false;
  const QString file = fromCp1252(fileName ? fileName : "");
  if (!key) return removeProfileSection(section, file);
  return writeProfileString(section, key,
                            value ? std::optional<std::string_view>(value) : std::nullopt, file);
}

}  // namespace platform
