/*
 * Checks the German texts that platform::installGermanQtTexts() gives to Qt's own widgets.
 * initTestCase() runs before the other slots, so the widgets of both tests are built after the
 * installation and show what Qt then makes of its texts. REGISTER_TEST puts the class on the list
 * that runAll() works through.
 */
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

#include <memory>

#include "platform/qttexts.h"
#include "testregistry.h"

namespace {

// Cuts a text at the first tab, where Qt appends the shortcut: "&Kopieren\tCtrl+C" becomes
// "&Kopieren".
QStringList texts(const QList<QAction *> &actions) {
  QStringList out;
  for (QAction *a : actions)
    if (!a->isSeparator()) out << a->text().section(QLatin1Char('\t'), 0, 0);
  return out;
}

}  // namespace

// Qt's own widgets show the German texts: the table's source texts must be
// the ones Qt really asks for.
class QtTextsTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    platform::installGermanQtTexts();
    platform::installGermanQtTexts();  // once is enough
  }

  void textFieldMenus() {
    QLineEdit line(QStringLiteral("x"));
    // Qt hands the menu over to the caller, which must delete it. Declared after the line edit, it
    // is destroyed before it.
    std::unique_ptr<QMenu> m(line.createStandardContextMenu());
    QCOMPARE(texts(m->actions()), QStringList({"&Rückgängig", "Wieder&herstellen", "&Ausschneiden", "&Kopieren",
                                               "Einf&ügen", "Löschen", "Alles markieren"}));
    QPlainTextEdit plain(QStringLiteral("x"));
    std::unique_ptr<QMenu> pm(plain.createStandardContextMenu());
    QVERIFY(texts(pm->actions()).contains(QStringLiteral("&Kopieren")));
    QVERIFY(texts(pm->actions()).contains(QStringLiteral("Alles markieren")));
  }

  void fileDialogWords() {
    QFileSystemModel model;
    QStringList headers;
    for (int i = 0; i < model.columnCount(); ++i) headers << model.headerData(i, Qt::Horizontal).toString();
    QCOMPARE(headers, QStringList({"Name", "Größe", "Typ", "Geändert am"}));
    QFileDialog dlg;
    // findChild() below needs the dialog built from Qt widgets; the platform's own has no
    // QToolButton to find.
    dlg.setOption(QFileDialog::DontUseNativeDialog, true);
    QStringList tips;
    // A button that is not found adds nothing, so the list comes out shorter and the comparison
    // fails.
    for (const char *name :
         {"backButton", "forwardButton", "toParentButton", "newFolderButton", "listModeButton", "detailModeButton"})
      if (auto *b = dlg.findChild<QToolButton *>(QLatin1String(name))) tips << b->toolTip();
    QCOMPARE(tips, QStringList({"Zurück", "Vor", "Übergeordnetes Verzeichnis", "Neues Verzeichnis anlegen", "Liste",
                                "Details"}));
    QCOMPARE(platform::germanQtText("QFileDialog", "nichts davon"), QString());
  }
};

REGISTER_TEST(QtTextsTest);
#include "qttexts_test.moc"
