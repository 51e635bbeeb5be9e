/*
 * Tests the file choice rules twice: through scripted dialogs, which answer at once from a queue,
 * and through the real Qt dialog. Since the real dialog blocks in its own event loop, a timer is
 * set before run() and inspects or operates the dialog from inside that loop. Message boxes raised
 * by the rules are caught by ScriptedMessageBoxes, which must exist before the dialog runs. The
 * tests share one temporary folder, in which alt.pln is the file that already exists.
 */
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QListView>
#include <QTreeView>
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

// Runs the step once the program's modal file dialog is open; gives up (the
// test then fails on what the step did not do) after about five seconds.
void whenDialogOpen(std::function<void(QFileDialog *)> step, int triesLeft = 500) {
  // The first try comes as soon as the event loop turns, later ones 10 ms apart, so 500 retries
  // make the five seconds. The lambda is mutable because the step is moved on into the next timer;
  // a const capture would be copied instead.
  QTimer::singleShot(triesLeft == 500 ? 0 : 10, [step = std::move(step), triesLeft]() mutable {
    if (auto *dlg = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
      step(dlg);
      return;
    }
    if (triesLeft > 0) whenDialogOpen(std::move(step), triesLeft - 1);
  });
}

class FileDialogTest : public QObject {
  Q_OBJECT
  QTemporaryDir dir_;

  // The common starting point: one *.pln filter, default extension pln, and the temporary folder.
  // Tests change single fields of the returned copy.
  FileDialogRequest request(FileDialogRequest::Mode mode) const {
    FileDialogRequest r;
    r.mode = mode;
    r.title = mode == FileDialogRequest::Open ? QStringLiteral("Fahrplan Laden") : QStringLiteral("Fahrplan Sichern");
    r.filters = {FileFilter{QStringLiteral("Fahrplan-Dateien"), {QStringLiteral("*.pln")}}};
    r.defaultExtension = QStringLiteral("pln");
    r.directory = dir_.path();
    return r;
  }

  // The texts the Qt dialog shows for a request: its labels and buttons.
  static QStringList shownLabels(const FileDialogRequest &r) {
    QStringList texts;
    // Must be queued before run() below, which does not return until the dialog closes. Capturing
    // texts by reference works because the timer fires while this function is still waiting.
    QTimer::singleShot(0, [&] {
      if (auto *dlg = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
        for (auto role : {QFileDialog::LookIn, QFileDialog::FileName, QFileDialog::FileType, QFileDialog::Accept,
                          QFileDialog::Reject})
          texts << dlg->labelText(role);
        // A label's "&" marks a key only when the label has a buddy.
        for (const char *name : {"lookInLabel", "fileNameLabel", "fileTypeLabel"}) {
          auto *l = dlg->findChild<QLabel *>(QLatin1String(name));
          // A missing buddy adds an extra entry, so the comparison with the five expected texts
          // fails and names the label.
          if (!l || !l->buddy()) texts << QStringLiteral("<no buddy: %1>").arg(QLatin1String(name));
        }
        // Ends run() without a choice; otherwise the test would wait for a user.
        dlg->reject();
      }
    });
    QtFileDialogs qt;
    if (qt.run(r)) texts << QStringLiteral("<chosen>");
    return texts;
  }

 private slots:
  void initTestCase() {
    // Opening for writing creates the file, and it stays empty. The tests of overwriting, opening
    // and the file list count on it.
    QFile f(dir_.filePath("alt.pln"));
    QVERIFY(f.open(QIODevice::WriteOnly));
  }

  void defaultExtensionOnlyWhenNoneTyped() {
    const auto r = request(FileDialogRequest::Save);
    // The folder comes from the request and the extension is added, because neither was typed.
    QCOMPARE(completeFileChoice(r, "neu"), dir_.filePath("neu.pln"));
    QCOMPARE(completeFileChoice(r, "neu.txt"), dir_.filePath("neu.txt"));
    // An absolute path overrides the request's folder but still gets the extension.
    QCOMPARE(completeFileChoice(r, "/x/y/plan"), QStringLiteral("/x/y/plan.pln"));
    // Blanks alone count as no name, so no file called .pln results.
    QCOMPARE(completeFileChoice(r, "  "), QString());
  }

  void openRequiresAnExistingFile() {
    ScriptedMessageBoxes boxes;
    ScriptedFileDialogs dialogs;
    dialogs.answer("fehlt");  // refused: the dialog stays open
    dialogs.answer("alt");
    // The first answer becomes fehlt.pln, which does not exist, so a message appears and the next
    // answer is taken. The second becomes alt.pln and ends the run.
    QCOMPARE(fileDialogService().run(request(FileDialogRequest::Open)),
             std::optional<QString>(dir_.filePath("alt.pln")));
    QCOMPARE(boxes.boxes().size(), size_t(1));
    QCOMPARE(boxes.last().caption, QStringLiteral("Fahrplan Laden"));
    QVERIFY(
        boxes.last().text.startsWith(QDir::toNativeSeparators(dir_.filePath("fehlt.pln")) + "\nDatei nicht gefunden."));
    QCOMPARE(dialogs.last().title, QStringLiteral("Fahrplan Laden"));
    // Both answers belong to one request: a refused name continues the same run and does not
    // record a new one.
    QCOMPARE(dialogs.requests().size(), size_t(1));
  }

  void saveAsksBeforeOverwriting() {
    ScriptedMessageBoxes boxes;
    ScriptedFileDialogs dialogs;
    // One reply for each attempt: IDNO sends the user back to the dialog, IDYES accepts the same
    // file at the second attempt.
    boxes.answer({IDNO, IDYES});
    dialogs.answer("alt");
    dialogs.answer("alt.pln");
    QCOMPARE(fileDialogService().run(request(FileDialogRequest::Save)),
             std::optional<QString>(dir_.filePath("alt.pln")));
    QCOMPARE(boxes.boxes().size(), size_t(2));
    QCOMPARE(boxes.last().buttons(), unsigned(MB_YESNO));
    QVERIFY(boxes.last().text.contains(QStringLiteral("existiert bereits")));
    // A new name needs no question; a folder that does not exist is refused.
    boxes.clear();
    // Refused because the folder nichtda is missing. This gives the single message counted below,
    // since the free name frisch that follows raises none.
    dialogs.answer("nichtda/x");
    dialogs.answer("frisch");
    QCOMPARE(fileDialogService().run(request(FileDialogRequest::Save)),
             std::optional<QString>(dir_.filePath("frisch.pln")));
    QCOMPARE(boxes.boxes().size(), size_t(1));
    QVERIFY(boxes.last().text.contains(QStringLiteral("Pfad nicht gefunden")));
  }

  void cancelAndEmptyScript() {
    ScriptedFileDialogs dialogs;
    dialogs.cancel();
    QCOMPARE(getOpenFileName(nullptr, "T", {}, "pln"), QString());
    // No answer is left in the script here, and the result is the same as for a cancelled dialog.
    QCOMPARE(getSaveFileName(nullptr, "T", {}, "pln", dir_.filePath("x.pln")), QString());
    QCOMPARE(dialogs.requests().size(), size_t(2));
    QCOMPARE(dialogs.last().mode, FileDialogRequest::Save);
    QCOMPARE(dialogs.last().fileName, dir_.filePath("x.pln"));
    // The folder was not passed separately: it is taken from the path of the suggested file.
    QCOMPARE(dialogs.last().directory, dir_.path());
    // A folder given as the name: the dialog starts in it, with an empty name.
    getOpenFileName(nullptr, "T", {}, "pln", dir_.path() + "/");
    QCOMPARE(dialogs.last().fileName, QString());
    QCOMPARE(dialogs.last().directory, dir_.path() + "/");
  }

  // The Qt dialog shows the template's German texts, or the ones the request asks for.
  void qtDialogLabels() {
    // The request sets no labels, so the defaults must appear, in the order in which shownLabels
    // collects them: the three labels, then accept and reject.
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

  // German dates and sizes in the file list, whatever the system's locale.
  void fileListTexts() {
    QCOMPARE(fileListDate(QDateTime(QDate(2026, 3, 5), QTime(14, 7))), QStringLiteral("5. März 2026 14:07"));
    QCOMPARE(fileListDate(QDateTime(QDate(2026, 12, 25), QTime(9, 30))), QStringLiteral("25. Dez. 2026 09:30"));
    QCOMPARE(fileListSize(0), QStringLiteral("0 Bytes"));
    QCOMPARE(fileListSize(1023), QStringLiteral("1023 Bytes"));
    // 1536 / 1024 = 1.5, written with a decimal comma. The unit changes at 1024, as 1023 above
    // still counts in bytes.
    QCOMPARE(fileListSize(1536), QStringLiteral("1,5 KB"));
    QCOMPARE(fileListSize(qint64(5) << 20), QStringLiteral("5,0 MB"));
  }

  // The Qt dialog shows every column and place uncut, the dates in German.
  void qtDialogWideEnough() {
    QFile f(dir_.filePath("alt.pln"));
    QVERIFY(f.open(QIODevice::ReadWrite));
    // A fixed time makes the date column predictable. Setting it needs the file open, and
    // ReadWrite leaves the contents alone.
    QVERIFY(f.setFileTime(QDateTime(QDate(2026, 3, 5), QTime(14, 7)), QFileDevice::FileModificationTime));
    f.close();
    QString datum, zuSchmal;
    bool geprueft = false;
    whenDialogOpen([&](QFileDialog *dlg) {
      auto *liste = dlg->findChild<QTreeView *>(QStringLiteral("treeView"));
      QVERIFY(liste);
      // Wait (a bounded time) for the folder's entries.
      QTRY_VERIFY(liste->model()->rowCount(liste->rootIndex()) > 0);
      QApplication::processEvents();
      // Column 3 of the Qt file system model is the modification date. Row 0 is alt.pln as long as
      // no other test leaves a file in the folder.
      const QModelIndex zeile = liste->model()->index(0, 3, liste->rootIndex());
      datum = zeile.data().toString();
      // QTreeView narrows sizeHintForColumn to protected; through the base class it is public and
      // still reaches the override.
      auto *view = static_cast<QAbstractItemView *>(liste);
      for (int c = 0; c < 4; ++c)
        if (liste->header()->sectionSize(c) < view->sizeHintForColumn(c)) zuSchmal += QString::number(c);
      auto *orte = dlg->findChild<QListView *>(QStringLiteral("sidebar"));
      QVERIFY(orte);
      for (int i = 0; i < orte->model()->rowCount(); ++i)
        if (orte->viewport()->width() < orte->sizeHintForIndex(orte->model()->index(i, 0)).width())
          zuSchmal += QStringLiteral(" sidebar");
      geprueft = true;
      dlg->reject();
    });
    QtFileDialogs qt;
    QVERIFY(!qt.run(request(FileDialogRequest::Open)));
    // Checks made in the timer cannot stop this function, so the flag proves that the lambda ran
    // to its end.
    QVERIFY(geprueft);
    QCOMPARE(datum, QStringLiteral("5. März 2026 14:07"));
    QCOMPARE(zuSchmal, QString());
  }

  // The Qt dialog applies the same rules before it closes.
  void qtDialogAppliesTheRules() {
    ScriptedMessageBoxes boxes;
    boxes.answer(IDNO);
    boxes.answer(IDYES);
    int tries = 0;
    whenDialogOpen([&](QFileDialog *dlg) {
      auto *edit = dlg->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
      QVERIFY(edit);
      edit->setText(QStringLiteral("alt"));
      // accept is a protected slot of QFileDialog, so it is called by name. The scripted box
      // answers within the call, and the result can be checked on the next line.
      QMetaObject::invokeMethod(dlg, "accept");  // "Nein" to the question: stays open
      QVERIFY(dlg->isVisible());
      ++tries;
      QMetaObject::invokeMethod(dlg, "accept");  // "Ja"
    });
    QtFileDialogs qt;
    const auto chosen = qt.run(request(FileDialogRequest::Save));
    // Reached only if the dialog was still visible after the first accept.
    QCOMPARE(tries, 1);
    QCOMPARE(chosen, std::optional<QString>(dir_.filePath("alt.pln")));
    QCOMPARE(boxes.boxes().size(), size_t(2));
  }
};

REGISTER_TEST(FileDialogTest);
#include "filedialog_test.moc"
