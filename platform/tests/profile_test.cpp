/*
 * Runs the profile functions against real files in a temporary folder and compares both the values
 * they answer and the exact bytes they leave on disk. init() gives each test a new folder and
 * points FAHRPLAN_CONFIG_DIR at it, so a test sees no files of the one before. Most tests write a
 * file raw, call the functions with names in other spellings, and read the file back raw. Failures
 * are provoked with a file system object that cannot serve as a profile; ScriptedMessageBoxes then
 * holds the messages to be counted.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include <memory>

#include "dateilesen.h"

#include "platform/messagebox.h"
#include "platform/profile.h"
#include "testregistry.h"

namespace {

// A file that cannot be opened reads as empty, so a missing file shows up as a failed comparison
// in the caller.
QByteArray readAll(const QString &path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The bytes are on disk when this returns, because the QFile closes at the end of the scope. A
// failing QVERIFY leaves only this helper; the calling test runs on.
void writeAll(const QString &path, const QByteArray &data) {
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(data);
}

}  // namespace

class ProfileTest : public QObject {
  Q_OBJECT
  std::unique_ptr<QTemporaryDir> dir_;
  QString path(const QString &name) const { return dir_->filePath(name); }

 private slots:
  // Qt Test calls this before every test function. Setting the variable each time matters because
  // folderRule() unsets it and unusableFolderIsReportedOnce() bends it.
  void init() {
    dir_ = std::make_unique<QTemporaryDir>();
    qputenv("FAHRPLAN_CONFIG_DIR", dir_->path().toLocal8Bit());
  }

  // Takes the sources away one by one to show their rank: FAHRPLAN_CONFIG_DIR is used as it
  // stands, XDG_CONFIG_HOME gets "/fahrplan" appended, and the home folder's .config comes last.
  void folderRule() {
    QCOMPARE(platform::profileDir(), QDir::cleanPath(dir_->path()));
    qunsetenv("FAHRPLAN_CONFIG_DIR");
    qputenv("XDG_CONFIG_HOME", "/tmp/xdg-test");
    QCOMPARE(platform::profileDir(), QStringLiteral("/tmp/xdg-test/fahrplan"));
    qunsetenv("XDG_CONFIG_HOME");
    QCOMPARE(platform::profileDir(), QDir::homePath() + QStringLiteral("/.config/fahrplan"));
  }

  void readsCaseInsensitivelyAndLiterally() {
    QFile::copy(QStringLiteral(FAHRPLAN_TEST_DATA "/mixed.ini"), path("fahrplan.ini"));
    const QString file = QStringLiteral("FAHRPLAN.INI");
    // The answer carries the spelling found on disk, not the one asked for.
    QCOMPARE(platform::profilePath(file), path("fahrplan.ini"));
    // The line in the file is "  zeitzoom =  1,5  ": blanks around key and value do not count.
    QCOMPARE(platform::profileString("Fahrplan", "ZeitZoom", "1", file), std::string("1,5"));
    QCOMPARE(platform::profileString("FAHRPLAN", "druckkommando", "", file), std::string("Ivrast %s"));
    QCOMPARE(platform::profileString("fremd", "SCHL\xDCSSEL", "", file), std::string("gr\xFCn \x80"));
    QCOMPARE(platform::profileString("Fahrplan", "fehlt", "vorgabe", file), std::string("vorgabe"));
    QCOMPARE(platform::profileString("Keine", "ZeitZoom", "x", file), std::string("x"));
  }

  // Changing one key rewrites that line only; everything else stays, now CR LF.
  void writeKeepsUnknownContent() {
    const QByteArray original = readAll(QStringLiteral(FAHRPLAN_TEST_DATA "/mixed.ini"));
    writeAll(path("FAHRPLAN.INI"), original);
    QVERIFY(platform::writeProfileString("fahrPLAN", "ZEITZOOM", std::string_view("2"), "fahrplan.ini"));
    QByteArray expected = original;
    // The key keeps the file's spelling although the call says ZEITZOOM, and the blanks around key
    // and value go.
    expected.replace("  zeitzoom =  1,5  ", "zeitzoom=2");
    // This relies on the test data ending its lines in a bare LF; a CR already there would be
    // doubled in the expected text.
    expected.replace("\n", "\r\n");
    QCOMPARE(readAll(path("FAHRPLAN.INI")), expected);
    QVERIFY(!QFile::exists(path("fahrplan.ini")));  // one file, not two
  }

  void newKeysSectionsAndRemoval() {
    const QString f = QStringLiteral("t.ini");
    QVERIFY(platform::writeProfileString("A", "x", std::string_view("1"), f));
    QVERIFY(platform::writeProfileString("B", "y", std::string_view("2"), f));
    QVERIFY(platform::writeProfileString("a", "z", std::string_view("3"), f));  // after A's last key
    // z stands directly after x, before the blank line that separates the sections, not at the end
    // of the file.
    QCOMPARE(readAll(path(f)), QByteArray("[A]\r\nx=1\r\nz=3\r\n\r\n[B]\r\ny=2\r\n"));
    // A null value removes the key, a null key the whole section. The blank line that stood before
    // [B] stays.
    QVERIFY(platform::WritePrivateProfileString("A", "x", nullptr, "t.ini"));
    QVERIFY(platform::WritePrivateProfileString("b", nullptr, nullptr, "t.ini"));
    QCOMPARE(readAll(path(f)), QByteArray("[A]\r\nz=3\r\n\r\n"));
    // A value never breaks its line.
    QVERIFY(platform::writeProfileString("A", "z", std::string_view("a\r\n[B]\nb=1"), f));
    // CR and LF each become one blank, hence two after "a" and one before "b=1".
    QCOMPARE(platform::profileString("A", "z", "", f), std::string("a  [B] b=1"));
    QCOMPARE(platform::ProfileDocument::parse(readAll(path(f)).toStdString()).sections().size(), size_t(1));
  }

  void originalCallForms() {
    writeAll(path("w.ini"), "[S]\nlang=abcdefgh\nzahl=  -42xy\n[T]\n");
    char buf[6];
    // Six bytes hold five characters and the closing NUL; the count leaves the NUL out.
    QCOMPARE(platform::GetPrivateProfileString("s", "LANG", "", buf, sizeof buf, "W.INI"), 5);
    QCOMPARE(QByteArray(buf), QByteArray("abcde"));
    QCOMPARE(platform::GetPrivateProfileString("s", "none", "  def  ", buf, sizeof buf, "w.ini"), 3);
    QCOMPARE(QByteArray(buf), QByteArray("def"));
    char list[32];
    // A null section lists the section names, each closed by a NUL, with one more NUL at the end.
    // The count 4 is S, NUL, T, NUL; n + 1 takes in the last one.
    const int n = platform::GetPrivateProfileString(nullptr, nullptr, "", list, sizeof list, "w.ini");
    QCOMPARE(n, 4);
    QCOMPARE(QByteArray(list, n + 1), QByteArray("S\0T\0\0", 5));
    // Reading the number skips the blanks, takes the sign and stops at the "x".
    QCOMPARE(platform::GetPrivateProfileInt("S", "zahl", 7, "w.ini"), -42);
    QCOMPARE(platform::GetPrivateProfileInt("S", "fehlt", 7, "w.ini"), 7);
  }

  // Junk, binary lines and foreign encodings give defaults where needed and are
  // repaired on the next write; readable lines survive.
  void junkAndForeignEncodings() {
    // The length is given because the text contains NUL bytes, at which a plain C string would
    // end.
    writeAll(path("junk.ini"),
             QByteArray("\x00\x01\x02\xff\xfe\x00garbage\n[S]\nk=v\nnur text\n\x00\x00\x00\x07\n", 36));
    QCOMPARE(platform::profileString("S", "k", "d", "junk.ini"), std::string("v"));
    QVERIFY(platform::writeProfileString("S", "neu", std::string_view("1"), "junk.ini"));
    // The two lines with control bytes are gone, "nur text" stays though it has no "=", and the
    // new key goes behind the last key, not behind that line.
    QCOMPARE(readAll(path("junk.ini")), QByteArray("[S]\r\nk=v\r\nneu=1\r\nnur text\r\n"));

    // UTF-8 is converted only behind its byte-order mark: without one the bytes
    // are Windows-1252 and stay as they are, even where they would form UTF-8.
    writeAll(path("utf8.ini"), QByteArray("\xEF\xBB\xBF[Farbe]\nwort=grün\n"));
    QCOMPARE(platform::profileString("Farbe", "wort", "", "utf8.ini"), std::string("gr\xFCn"));
    writeAll(path("ansi2.ini"), QByteArray("[Farbe]\nwort=\xC3\xA4\n"));
    QCOMPARE(platform::profileString("Farbe", "wort", "", "ansi2.ini"), std::string("\xC3\xA4"));
    QVERIFY(platform::writeProfileString("Farbe", "x", std::string_view("1"), "ansi2.ini"));
    QCOMPARE(readAll(path("ansi2.ini")), QByteArray("[Farbe]\r\nwort=\xC3\xA4\r\nx=1\r\n"));
    QString u16 = QStringLiteral("[Farbe]\r\nwort=türkis\r\n");
    QByteArray raw("\xFF\xFE");
    // utf16() gives the host's byte order, so the mark FF FE fits a little-endian machine.
    raw.append(reinterpret_cast<const char *>(u16.utf16()), u16.size() * 2);
    writeAll(path("utf16.ini"), raw);
    QCOMPARE(platform::profileString("Farbe", "wort", "", "utf16.ini"), std::string("t\xFCrkis"));
    QVERIFY(platform::writeProfileString("Farbe", "x", std::string_view("1"), "utf16.ini"));
    QCOMPARE(readAll(path("utf16.ini")), QByteArray("[Farbe]\r\nwort=t\xFCrkis\r\nx=1\r\n"));
    // UTF-16 big-endian, with a character beyond Windows-1252 and one beyond the BMP.
    QString be = QStringLiteral("[Farbe]\nwort=\u20AC\u0416") + QString::fromUcs4(U"\U0001F682") + QStringLiteral("\n");
    QByteArray rawBe("\xFE\xFF");
    // High byte first. The character beyond the BMP goes out as its two surrogates.
    for (QChar c : be) rawBe.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
    writeAll(path("utf16be.ini"), rawBe);
    // The euro sign has the byte 80; the Cyrillic letter becomes one "?", and the surrogate pair
    // also just one, not two.
    QCOMPARE(platform::profileString("Farbe", "wort", "", "utf16be.ini"), std::string("\x80??"));
  }

  void unusableFolderIsReportedOnce() {
    writeAll(path("datei"), "x");
    // A folder below a plain file cannot be created, whatever rights the user has.
    qputenv("FAHRPLAN_CONFIG_DIR", path("datei/unter").toLocal8Bit());
    platform::ScriptedMessageBoxes boxes;
    QCOMPARE(platform::profileString("S", "k", "d", "fahrplan.ini"), std::string("d"));
    QVERIFY(!platform::writeProfileString("S", "k", std::string_view("1"), "fahrplan.ini"));
    QVERIFY(!platform::writeProfileString("S", "k", std::string_view("2"), "fahrplan.ini"));
    QCOMPARE(boxes.boxes().size(), size_t(1));
    QCOMPARE(boxes.last().caption, QStringLiteral("Einstellungen"));
    QVERIFY(boxes.last().text.contains(QStringLiteral("kann nicht angelegt werden")));
    QVERIFY(boxes.last().text.contains(path("datei/unter")));
  }

  // A FIFO would hang the reader, a huge file exhaust the memory: neither is read,
  // the defaults hold, one message says why, and nothing replaces the FIFO.
  void hostileFilesAreNotRead() {
    const QString fifo = path("fifo.ini"), riesig = path("riesig.ini");
    // Opening a FIFO for reading blocks until someone writes to it.
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    writeAll(riesig, "[S]\r\nk=gelesen\r\n");
    // One byte over the limit. The start is still a valid profile, so reading it anyway would
    // answer "gelesen" instead of "d".
    QVERIFY(QFile::resize(riesig, qint64(fplesen::MaxProfilGroesse) + 1));
    for (const char *name : {"fifo.ini", "riesig.ini"}) {
      platform::ScriptedMessageBoxes boxes;
      QCOMPARE(platform::profileString("S", "k", "d", name), std::string("d"));
      QCOMPARE(platform::profileString("S", "k", "d", name), std::string("d"));
      QCOMPARE(boxes.boxes().size(), size_t(1));
      QVERIFY(boxes.last().text.contains(QStringLiteral("wird nicht gelesen")));
    }
    platform::ScriptedMessageBoxes boxes;
    QVERIFY(!platform::writeProfileString("S", "k", std::string_view("1"), "fifo.ini"));
    // Saving by renaming a new file over the name would leave a regular file here.
    QVERIFY(!QFileInfo(fifo).isFile());
  }

  void unwritableFileIsReportedOnce() {
    QVERIFY(QDir(dir_->path()).mkdir("belegt.ini"));  // a folder where the file should be
    platform::ScriptedMessageBoxes boxes;
    QVERIFY(!platform::writeProfileString("S", "k", std::string_view("1"), "belegt.ini"));
    QVERIFY(!platform::writeProfileString("S", "k", std::string_view("2"), "belegt.ini"));
    QCOMPARE(boxes.boxes().size(), size_t(1));
    QVERIFY(boxes.last().text.contains(QStringLiteral("geschrieben werden")));
    QVERIFY(QFileInfo(path("belegt.ini")).isDir());
  }
};

// The factory is registered before main() starts. The moc file is included below because the
// Q_OBJECT class stands in a source file.
REGISTER_TEST(ProfileTest);
#include "profile_test.moc"
