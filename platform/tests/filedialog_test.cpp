#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

#include "platform/filedialog.h"
#include "platform/messagebox.h"
#include "testregistry.h"

using namespace platform;

class FileDialogTest : public QObject {
  Q_OBJECT
  QTemporaryDir dir_;

  FileDialogRequest request(FileDialogRequest::Mode mode) const {
    FileDialogRequest r;
    r.mode = mode;
    r.title = mode == FileDialogRequest::Open ? QStringLiteral("Fahrplan Laden")
                                              : QStringLiteral("Fahrplan Sichern");
    r.filters = {FileFilter{QStringLiteral("Fahrplan-Dateien"), {QStringLiteral("*.pln")}}};
    r.defaultExtension = QStringLiteral("pln");
    r.directory = dir_.path();
    return r;
  }

  // The texts the Qt dialog shows for a request: its labels and buttons.
  static QStringList shownLabels(const FileDialogRequest &r) {
    QStringList texts;
    QTimer::singleShot(0, [&] {
      if (auto *dlg = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
        for (auto role : {QFileDialog::LookIn, QFileDialog::FileName, QFileDialog::FileType, QFileDialog::Accept,
                          QFileDialog::Reject})
          texts << dlg->labelText(role);
        // A label's "&" marks a key only when the label has a buddy.
        for (const char *name : {"lookInLabel", "fileNameLabel", "fileTypeLabel"}) {
          auto *l = dlg->findChild<QLabel *>(QLatin1String(name));
          if (!l || !l->buddy()) texts << QStringLiteral("<no buddy: %1>").arg(QLatin1String(name));
        }
        dlg->reject();
      }
    });
    QtFileDialogs qt;
    if (qt.run(r)) texts << QStringLiteral("<chosen>");
    return texts;
  }

 private slots:
  void initTestCase() {
    QFile f(dir_.filePath("alt.pln"));
    QVERIFY(f.open(QIODevice::WriteOnly));
  }

  void defaultExtensionOnlyWhenNoneTyped() {
    const auto r = request(FileDialogRequest::Save);
    QCOMPARE(completeFileChoice(r, "neu"), dir_.filePath("neu.pln"));
    QCOMPARE(completeFileChoice(r, "neu.txt"), dir_.filePath("neu.txt"));
    QCOMPARE(completeFileChoice(r, "/x/y/plan"), QStringLiteral("/x/y/plan.pln"));
    QCOMPARE(completeFileChoice(r, "  "), QString());
  }

  void openRequiresAnExistingFile() {
    ScriptedMessageBoxes boxes;
    ScriptedFileDialogs dialogs;
    dialogs.answer("fehlt");  // refused: the dialog stays open
    dialogs.answer("alt");
    QCOMPARE(fileDialogService().run(request(FileDialogRequest::Open)), std::optional<QString>(dir_.filePath("alt.pln")));
    QCOMPARE(boxes.boxes().size(), size_t(1));
    QCOMPARE(boxes.last().caption, QStringLiteral("Fahrplan Laden"));
    QVERIFY(boxes.last().text.startsWith(QDir::toNativeSeparators(dir_.filePath("fehlt.pln")) + "\nDatei nicht gefunden."));
    QCOMPARE(dialogs.last().title, QStringLiteral("Fahrplan Laden"));
    QCOMPARE(dialogs.requests().size(), size_t(1));
  }

  void saveAsksBeforeOverwriting() {
    ScriptedMessageBoxes boxes;
    ScriptedFileDialogs dialogs;
    boxes.answer({IDNO, IDYES});
    dialogs.answer("alt");
    dialogs.answer("alt.pln");
    QCOMPARE(fileDialogService().run(request(FileDialogRequest::Save)), std::optional<QString>(dir_.filePath("alt.pln")));
    QCOMPARE(boxes.boxes().size(), size_t(2));
    QCOMPARE(boxes.last().buttons(), unsigned(MB_YESNO));
    QVERIFY(boxes.last().text.contains(QStringLiteral("existiert bereits")));
    // A new name needs no question; a folder that does not exist is refused.
    boxes.clear();
    dialogs.answer("nichtda/x");
    dialogs.answer("frisch");
    QCOMPARE(fileDialogService().run(request(FileDialogRequest::Save)), std::optional<QString>(dir_.filePath("frisch.pln")));
    QCOMPARE(boxes.boxes().size(), size_t(1));
    QVERIFY(boxes.last().text.contains(QStringLiteral("Pfad nicht gefunden")));
  }

  void cancelAndEmptyScript() {
    ScriptedFileDialogs dialogs;
    dialogs.cancel();
    QCOMPARE(getOpenFileName(nullptr, "T", {}, "pln"), QString());
    QCOMPARE(getSaveFileName(nullptr, "T", {}, "pln", dir_.filePath("x.pln")), QString());
    QCOMPARE(dialogs.requests().size(), size_t(2));
    QCOMPARE(dialogs.last().mode, FileDialogRequest::Save);
    QCOMPARE(dialogs.last().fileName, dir_.filePath("x.pln"));
    QCOMPARE(dialogs.last().directory, dir_.path());
    // A folder given as the name: the dialog starts in it, with an empty name.
    getOpenFileName(nullptr, "T", {}, "pln", dir_.path() + "/");
    QCOMPARE(dialogs.last().fileName, QString());
    QCOMPARE(dialogs.last().directory, dir_.path() + "/");
  }

  // The Qt dialog shows the template's German texts, or the ones the request asks for.
  void qtDialogLabels() {
    QCOMPARE(shownLabels(request(FileDialogRequest::Open)),
             QStringList({"&Verzeichnisse", "Datei&name", "Datei&typen", "&ok", "&abbruch"}));
    FileDialogRequest english = request(FileDialogRequest::Save);
    english.directoriesLabel = QStringLiteral("&Directories");
    english.fileNameLabel = QStringLiteral("&Filename");
    english.fileTypesLabel = QStringLiteral("File &types");
    english.acceptLabel = QStringLiteral("&ok");
    english.rejectLabel = QStringLiteral("&Cancel");
    QCOMPARE(shownLabels(english), QStringList({"&Directories", "&Filename", "File &types", "&ok", "&Cancel"}));
  }

  // The Qt dialog applies the same rules before it closes.
  void qtDialogAppliesTheRules() {
    ScriptedMessageBoxes boxes;
    boxes.answer(IDNO);
    boxes.answer(IDYES);
    int tries = 0;
    std::function<void()> typeName = [&] {
      auto *dlg = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
      if (!dlg) {
        QTimer::singleShot(10, typeName);
        return;
      }
      auto *edit = dlg->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
      QVERIFY(edit);
      edit->setText(QStringLiteral("alt"));
      QMetaObject::invokeMethod(dlg, "accept");  // "Nein" to the question: stays open
      QVERIFY(dlg->isVisible());
      ++tries;
      QMetaObject::invokeMethod(dlg, "accept");  // "Ja"
    };
    QTimer::singleShot(0, typeName);
    QtFileDialogs qt;
    const auto chosen = qt.run(request(FileDialogRequest::Save));
    QCOMPARE(tries, 1);
    QCOMPARE(chosen, std::optional<QString>(dir_.filePath("alt.pln")));
    QCOMPARE(boxes.boxes().size(), size_t(2));
  }
};

REGISTER_TEST(FileDialogTest);
#include "filedialog_test.moc"
