/*
 * Drives the list dialogs, with and without a name field, through their controls and checks what
 * they hand back. The dialogs are opened with show() rather than run modally, so the test keeps
 * control, clicks by control number and then reads result(), Edit and editstring. Entries count
 * from 1 in the preselection and in Edit, with 0 for no preselection, while list rows count from 0
 * with -1 for none.
 */
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include "listdialoge.h"
#include "platform/messagebox.h"
#include "testhilfe.h"
#include "platform/tests/testregistry.h"

using namespace platform;

namespace {
const QStringList Farben{"rot", "grün", "blau"};

// Item rectangles are in viewport coordinates, so the events go to the viewport and not to the
// list. The single click comes first, as with a real double click. The list must be shown before,
// or the rectangle has no proper layout.
void doppelklick(QListWidget *l, int zeile) {
  const QRect r = l->visualItemRect(l->item(zeile));
  QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, r.center());
  QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, r.center());
}
}  // namespace

class ListDialogeTest : public QObject {
  Q_OBJECT
 private slots:
  void ohneAuswahlBleibtOffen() {
    ScriptedMessageBoxes boxen;
    TListboxDialog d(nullptr, "Wahl", Farben, 0, 0);
    d.show();
    QCOMPARE(d.windowTitle(), QStringLiteral("Wahl"));
    auto *l = d.ControlAs<QListWidget>(104);
    QCOMPARE(l->count(), 3);
    QCOMPARE(l->currentRow(), -1);
    // Confirming without a choice must give one message and leave the dialog open.
    KlickKnopf(&d, 1);
    QVERIFY(d.isVisible());
    QCOMPARE(boxen.boxes().size(), size_t(1));
    QCOMPARE(boxen.last().caption, QStringLiteral("Sekunde!"));
    QCOMPARE(boxen.last().text, QStringLiteral("Erstmal etwas in der Listbox auswählen!!!"));
    QCOMPARE(boxen.last().icon(), unsigned(MB_ICONSTOP));
  }

  void vorauswahlUndOk() {
    TListboxDialog d(nullptr, "Wahl", Farben, 2, 0);
    d.show();
    // Preselection 2 is row 1, "grün", and OK gives the same 2 back in Edit.
    QCOMPARE(d.ControlAs<QListWidget>(104)->currentRow(), 1);
    KlickKnopf(&d, 1);
    QCOMPARE(d.result(), int(TDialog::IDOK));
    QCOMPARE(d.Edit, 2);
  }

  void doppelklickBestaetigt() {
    ScriptedMessageBoxes boxen;
    TListboxDialog d(nullptr, "Wahl", Farben, 0, 0);
    d.show();
    // Row 2 is "blau", so Edit becomes 3. The click selects the row before the confirmation, hence
    // no refusal.
    doppelklick(d.ControlAs<QListWidget>(104), 2);
    QVERIFY(!d.isVisible());
    QCOMPARE(d.result(), int(TDialog::IDOK));
    QCOMPARE(d.Edit, 3);
    QVERIFY(boxen.boxes().empty());
  }

  void editNurLeerzeichen() {
    ScriptedMessageBoxes boxen;
    TEditListboxDialog d(nullptr, "Neue Linie definieren", "Name der Linie:", "Linie #1", 255, "Farbe im Netz:", Farben,
                         0, 0);
    d.show();
    QCOMPARE(d.ControlAs<QLabel>(101)->text(), QStringLiteral("Name der Linie:"));
    QCOMPARE(d.ControlAs<QLabel>(102)->text(), QStringLiteral("Farbe im Netz:"));
    auto *e = d.ControlAs<QLineEdit>(103);
    QCOMPARE(e->text(), QStringLiteral("Linie #1"));
    e->setText("    ");
    // With a colour chosen, only the blank name is left to be refused.
    d.ControlAs<QListWidget>(104)->setCurrentRow(0);
    KlickKnopf(&d, 1);
    QVERIFY(d.isVisible());
    QCOMPARE(boxen.boxes().size(), size_t(1));
    QCOMPARE(boxen.last().caption, QStringLiteral("Mooooment"));
    QCOMPARE(boxen.last().text, QStringLiteral("Einen Namen sollte das Kind schon haben"));
    QCOMPARE(boxen.last().icon(), unsigned(MB_ICONSTOP));

    // A name but no colour: the list's refusal.
    e->setText("  Nordbahn  ");
    d.ControlAs<QListWidget>(104)->setCurrentRow(-1);
    KlickKnopf(&d, 1);
    QVERIFY(d.isVisible());
    QCOMPARE(boxen.last().caption, QStringLiteral("Sekunde!"));

    // Double click confirms with the name trimmed.
    doppelklick(d.ControlAs<QListWidget>(104), 1);
    // The click supplied the missing colour and confirmed at once: row 1 gives Edit 2, and the
    // name typed before loses its outer spaces.
    QCOMPARE(d.result(), int(TDialog::IDOK));
    QCOMPARE(d.editstring, QStringLiteral("Nordbahn"));
    QCOMPARE(d.Edit, 2);
  }

  void hilfe() {
    ScriptedMessageBoxes boxen;
    TListboxDialog d(nullptr, "Wahl", Farben, 0, 7);
    d.show();
    KlickKnopf(&d, 998);
    QCOMPARE(boxen.last().caption, QStringLiteral("Hilfe? Hihihi..."));
    QVERIFY(boxen.last().taskModal());
    // Help only shows a message and does not end the dialog.
    QVERIFY(d.isVisible());
  }
};

REGISTER_TEST(ListDialogeTest);
#include "listdialoge_test.moc"
