/*
 * Checks the library's file dialog calls through its function table: filling the record, running
 * it for open and save, and releasing it. The tests share one string table, registered before the
 * first of them, and build their records from its messages. Where a dialog is run, the answer is
 * scripted first, and the request the library made is inspected afterwards. The language is state
 * inside the library, so tests that depend on it set it before they fill a record.
 */
#include <QDir>
#include <QFile>
#include <QTest>

#include <cstring>

#include "library.h"
#include "platform/filedialog.h"

using testsupport::mervak;

class FileDialogTest : public QObject {
  Q_OBJECT
  uint16_t table_ = 0;

 private slots:
  void initTestCase() {
    // Handle 0 means the table was refused. A failed check here makes Qt Test skip the test
    // functions, which would otherwise work with a handle that names no table.
    table_ = mervak().registerStringFile(FAHRPLAN_TEST_DATA "/strings.txt", nullptr);
    QVERIFY(table_ != 0);
  }
  // Qt Test runs this after each test function, even a failed one, so an English setting cannot
  // leak into the next test.
  void cleanup() { mervak().setLanguage(TOOL_SPRACHE_DEUTSCH); }

  void filterBecomesZeroSeparatedListAndIsReleased() {
    char name[64] = "alt.pln";
    TOOL_OPENFILENAME ofn;
    // The junk bytes make every pointer non-null beforehand, so the null checks below prove that
    // initFileDialog writes those fields itself.
    std::memset(&ofn, 0x5A, sizeof ofn);
    mervak().initFileDialog(&ofn, nullptr, table_, 400, name, sizeof name);
    QCOMPARE(ofn.lStructSize, uint32_t(sizeof ofn));
    QCOMPARE(ofn.Flags, TOOL_OFN_HIDEREADONLY | TOOL_OFN_ENABLEHOOK | TOOL_OFN_ENABLETEMPLATE | TOOL_OFN_PATHMUSTEXIST);
    QCOMPARE(ofn.nFilterIndex, 1u);
    QCOMPARE(ofn.lpstrFile, name);
    QCOMPARE(ofn.nMaxFile, uint32_t(sizeof name));
    QVERIFY(ofn.lpfnHook != nullptr);
    QCOMPARE(ofn.lpfnHook(nullptr, 0, 0, 0), uint16_t(0));
    QCOMPARE(QByteArray(ofn.lpTemplateName), QByteArray("FileCommDlg_deu"));
    // The literal is split because a hex escape takes in all hex digits that follow: unsplit, the
    // two f's would become part of \xF6.
    QCOMPARE(QByteArray(ofn.lpstrTitle), QByteArray("Fahrpl\xE4ne \xF6"
                                                    "ffnen"));
    QVERIFY(ofn.lpstrCustomFilter == nullptr && ofn.lpstrFileTitle == nullptr && ofn.lpstrDefExt == nullptr);
    // "Fahrpläne (*.pln)$*.pln$$": one entry and a closing zero.
    const QByteArray list(ofn.lpstrFilter, 26);
    // 17 characters and a zero, 5 characters and a zero make 24 bytes; the last "$" gives byte 25
    // and the text's own terminator byte 26. The explicit length is needed because QByteArray
    // would otherwise stop at the first zero.
    QCOMPARE(list, QByteArray("Fahrpl\xE4ne (*.pln)\0*.pln\0\0\0", 26));

    mervak().doneFileDialog(&ofn);
    QVERIFY(ofn.lpstrFilter == nullptr && ofn.lpstrTitle == nullptr && ofn.lpfnHook == nullptr);
    // The table's own text keeps its "$".
    char text[64];
    QVERIFY(mervak().loadString(table_, 408, text, sizeof text));
    QCOMPARE(QByteArray(text), QByteArray("Fahrpl\xE4ne (*.pln)$*.pln$$"));
    mervak().doneFileDialog(&ofn);  // a second release does no harm
  }

  void missingMessagesGiveNoTitleOrFilter() {
    mervak().setLanguage(TOOL_SPRACHE_ENGLISCH);
    TOOL_OPENFILENAME ofn;
    // In English the title is looked up as 151, then 150, and the filter as 159, then 158; the
    // pointers stay null only if all of these are missing or empty.
    mervak().initFileDialog(&ofn, nullptr, table_, 150, nullptr, 0);
    QVERIFY(ofn.lpstrTitle == nullptr);
    QVERIFY(ofn.lpstrFilter == nullptr);
    QCOMPARE(QByteArray(ofn.lpTemplateName), QByteArray("FileCommDlg_eng"));
    mervak().doneFileDialog(&ofn);
  }

  void templateGivesTheLabelsOfTheLanguage() {
    struct Case {
      uint16_t language;
      const char *fileName, *directories, *fileTypes, *accept, *reject;
    };
    const Case cases[] = {
        {TOOL_SPRACHE_DEUTSCH, "Datei&name", "&Verzeichnisse", "Datei&typen", "&ok", "&abbruch"},
        {TOOL_SPRACHE_ENGLISCH, "&Filename", "&Directories", "File &types", "&ok", "&Cancel"},
    };
    platform::ScriptedFileDialogs dialogs;
    for (const Case &c : cases) {
      // The language has to be set before initFileDialog, which picks the template name and texts
      // for the record.
      mervak().setLanguage(c.language);
      char name[256] = "";
      TOOL_OPENFILENAME ofn;
      mervak().initFileDialog(&ofn, nullptr, table_, 400, name, sizeof name);
      dialogs.cancel();
      QCOMPARE(mervak().getSaveFileName(&ofn), uint16_t(0));
      const platform::FileDialogRequest &r = dialogs.last();
      QCOMPARE(r.fileNameLabel, QString::fromUtf8(c.fileName));
      QCOMPARE(r.directoriesLabel, QString::fromUtf8(c.directories));
      QCOMPARE(r.fileTypesLabel, QString::fromUtf8(c.fileTypes));
      QCOMPARE(r.acceptLabel, QString::fromUtf8(c.accept));
      QCOMPARE(r.rejectLabel, QString::fromUtf8(c.reject));

      // Without the template flag the dialog keeps its own texts.
      ofn.Flags &= ~TOOL_OFN_ENABLETEMPLATE;
      dialogs.cancel();
      mervak().getSaveFileName(&ofn);
      QVERIFY(dialogs.last().fileNameLabel.isEmpty() && dialogs.last().rejectLabel.isEmpty());
      mervak().doneFileDialog(&ofn);
    }
  }

  void runningTheRecord() {
    QTemporaryDir dir;
    QFile existing(dir.filePath(QStringLiteral("netz.pln")));
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.close();

    platform::ScriptedFileDialogs dialogs;
    dialogs.answer(dir.filePath(QStringLiteral("netz.pln")));
    mervak().setLanguage(TOOL_SPRACHE_ENGLISCH);
    char name[256] = "";
    char title[16];
    TOOL_OPENFILENAME ofn;
    mervak().initFileDialog(&ofn, nullptr, table_, 400, name, sizeof name);
    // Set after initFileDialog, which resets these optional fields to null.
    ofn.lpstrFileTitle = title;
    ofn.nMaxFileTitle = sizeof title;
    ofn.lpstrDefExt = "pln";
    QCOMPARE(mervak().getOpenFileName(&ofn), uint16_t(1));
    const platform::FileDialogRequest &r = dialogs.last();
    QCOMPARE(r.mode, platform::FileDialogRequest::Open);
    QCOMPARE(r.title, QStringLiteral("Open timetables"));
    // The closing "$$" of the filter text must not produce a second, empty entry.
    QCOMPARE(r.filters.size(), 1);
    QCOMPARE(r.filters[0].name, QStringLiteral("Timetables (*.pln)"));
    QCOMPARE(r.filters[0].patterns, QStringList{QStringLiteral("*.pln")});
    QCOMPARE(r.defaultExtension, QStringLiteral("pln"));
    const QByteArray path = dir.filePath(QStringLiteral("netz.pln")).toLocal8Bit();
    QCOMPARE(QByteArray(name), path);
    // Both offsets count from the start of name, and the extension starts after the dot:
    // "/tmp/x/netz.pln" would give 7 and 12.
    QCOMPARE(QByteArray(name + ofn.nFileOffset), QByteArray("netz.pln"));
    QCOMPARE(QByteArray(name + ofn.nFileExtension), QByteArray("pln"));
    QCOMPARE(QByteArray(title), QByteArray("netz.pln"));

    // File names cross as the system's bytes, both ways, whatever Windows-1252 holds.
    const QString fremd = dir.filePath(QString::fromUtf8("Łódź 日本.pln"));
    dialogs.answer(fremd);
    QCOMPARE(mervak().getSaveFileName(&ofn), uint16_t(1));
    QCOMPARE(QByteArray(name), QFile::encodeName(fremd));
    // The cut counts bytes, not characters: in UTF-8 the name has 18 bytes, and the first 15 end
    // with the dot. A shortened title still lets the call answer 1.
    QCOMPARE(QByteArray(title), QFile::encodeName(QString::fromUtf8("Łódź 日本.pln")).left(15));  // the buffer's 16
    dialogs.answer(fremd);
    // name still holds the path from the save, so this run also shows those bytes being decoded
    // into the request's initial name.
    QCOMPARE(mervak().getOpenFileName(&ofn), uint16_t(1));
    QCOMPARE(dialogs.last().fileName, fremd);

    // A path longer than the caller's buffer is not written; cancel answers 0.
    char small[8] = "x";
    ofn.lpstrFile = small;
    ofn.nMaxFile = sizeof small;
    // The file name alone has 8 characters and needs 9 bytes with its zero, so the path cannot
    // fit, whatever the temporary folder is called.
    dialogs.answer(dir.filePath(QStringLiteral("netz.pln")));
    QCOMPARE(mervak().getOpenFileName(&ofn), uint16_t(0));
    QCOMPARE(QByteArray(small), QByteArray("x"));
    dialogs.cancel();
    QCOMPARE(mervak().getSaveFileName(&ofn), uint16_t(0));
    mervak().doneFileDialog(&ofn);
  }
};

// Runs during static initialization and stores only a factory; the test object is created when
// that factory is called.
MERVAK_TEST(FileDialogTest);
#include "filedialog_test.moc"
