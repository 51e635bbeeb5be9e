/*
 * Simulated clicks and keystrokes drive the train list dialog, and the tests compare its rows,
 * labels, message boxes and effect on the plan with fixed expectations. Edits first gather in the
 * dialog's Kopie; they reach the plan through button 1, while button 2 drops them. Questions are
 * answered from a ScriptedMessageBoxes queue, so an answer has to be queued before the click that
 * raises its box. Rows and Kopie count from 0, whereas Angewaehlt and the plan's train numbers
 * count from 1, with Angewaehlt 0 for no selection.
 */
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QTest>
#include <QTimer>

#include "uikit/buttonzeile.h"
#include "listdialoge.h"
#include "platform/messagebox.h"
#include "platform/text.h"
#include "platform/tests/testregistry.h"
#include "testhilfe.h"
#include "testzuege.h"
#include "zugliste.h"

using namespace platform;

namespace {
// visualRect() gives viewport coordinates, so the click has to go to the viewport and not to the
// view itself.
void klickZeile(QListView *v, int zeile) {
  const QRect r = v->visualRect(v->model()->index(zeile, 0));
  QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, r.center());
}
// Replaces the name edit's text as the user types it.
void tippen(QLineEdit *e, const QString &text) {
  // Clearing by Backspace makes an empty text work too: keyClicks() then types nothing and the
  // edit stays empty, which namen() uses.
  e->setFocus();
  e->selectAll();
  QTest::keyClick(e, Qt::Key_Backspace);
  QTest::keyClicks(e, text);
}
// Reads the row from the list's model, so it shows what the user sees and not what the plan holds.
QString zeile(const TZugListe &d, int r) { return d.ListBox->model()->index(r, 0).data().toString(); }
}  // namespace

class ZugListeTest : public EditorProgrammTest {
  Q_OBJECT

  // Three trains: 1 "IC 1" blau 8:00-8:30 A-B-C, 2 "RE 2" blau 8:20-8:50, 3 "Gueter" keine.
  void plan() {
    BahnhoefeDazu(*daten, {1, 1, 1});
    // Times are minutes since midnight: 480 is 8:00 and 510 is 8:30. Train 2 runs from 500 to 530,
    // so it shares 8:20 to 8:30 with train 1, and both are "blau"; farbe() builds on this overlap.
    // Train 3 starts at 600 (10:00) and meets neither.
    ZugDazu(*daten, rf_blau, "IC 1", {{1, 1, 480, 480}, {2, 1, 490, 492}, {3, 1, 510, 510}});
    ZugDazu(*daten, rf_blau, "RE 2", {{3, 1, 500, 500}, {1, 1, 530, 530}});
    ZugDazu(*daten, rf_keine, "Gueter", {{1, 1, 600, 600}, {2, 1, 620, 620}});
    // Clears the change flag, so that GetVeraendert() later tells only of what the dialog did.
    daten->ResetVeraendert();
  }

 private slots:
  void init() {
    starten();
    // The duplicate name questions depend on this setting. Qt Test runs init() before each test
    // function, so namen() may switch it off without affecting the others.
    einst->AutoCheck.SetValue(true);
  }
  void cleanup() { beenden(); }

  // The name is padded to 20 characters before the tab: "IC 1" gets 16 blanks, a name of 20 gets
  // none and one of 25 is not cut. The brackets of a marked train count towards the 20, so "(Ab)"
  // also gets 16. "ü" counts as one character and gets 19. Colour 7 has no name and shows as
  // "rf7".
  void listenZeile_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("farbe");
    QTest::addColumn<bool>("geloescht");
    QTest::addColumn<QString>("zeile");
    QTest::newRow("kurz") << "IC 1" << 1 << false << "IC 1                \tblau";
    QTest::newRow("20 Zeichen") << "12345678901234567890" << 0 << false << "12345678901234567890\tkeine";
    QTest::newRow("25 Zeichen") << "1234567890123456789012345" << 5 << false << "1234567890123456789012345\tviolett";
    QTest::newRow("markiert") << "Ab" << 2 << true << "(Ab)                \tbraun";
    QTest::newRow("aus Datei") << "ü" << 7 << false << "ü                   \trf7";
  }
  void listenZeile() {
    QFETCH(QString, name);
    QFETCH(int, farbe);
    QFETCH(bool, geloescht);
    QFETCH(QString, zeile);
    QCOMPARE(ZugListenZeile(TListenZug{uint8_t(farbe), toCp1252(name), geloescht}), zeile);
  }

  void farbDialog() {
    auto d = ReglerfarbeDialog(nullptr, rf_grau);
    d->show();
    QCOMPARE(d->windowTitle(), QStringLiteral("Reglerfarbe ändern"));
    auto *l = d->ControlAs<QListWidget>(104);
    QStringList namen;
    for (int i = 0; i < l->count(); ++i) namen << l->item(i)->text();
    QCOMPARE(namen, (QStringList{"keine", "blau", "braun", "grau", "gelb", "violett"}));
    // The row equals the colour's number, as in listenZeile_data(), where 2 is "braun" and 5 is
    // "violett".
    QCOMPARE(l->currentRow(), 3);
    // A colour from a file beyond the six: nothing chosen.
    auto e = ReglerfarbeDialog(nullptr, rf9);
    e->show();
    QCOMPARE(e->ControlAs<QListWidget>(104)->currentRow(), -1);
  }

  void leererPlan() {
    ScriptedMessageBoxes boxen;
    // Without plan() there are no trains, so the command ends in this one message.
    fenster->SendCommand(Cmd::CMZugListe);
    QCOMPARE(boxen.boxes().size(), size_t(1));
    QCOMPARE(boxen.last().caption, QStringLiteral("- keine Zugliste -"));
    QCOMPARE(boxen.last().text,
             QStringLiteral("Malen sie erst einmal ein paar Züge in den Fahrplan, dann sehen wir weiter..."));
    QCOMPARE(boxen.last().icon(), unsigned(MB_ICONSTOP));
  }

  // Selecting shows the entry; the name edit takes 50 characters.
  void anzeige() {
    plan();
    // The dialog is opened with show(), which returns at once, so the test can click and check in
    // turn.
    TZugListe d(fenster.get(), *daten, *einst);
    d.show();
    QCOMPARE(d.windowTitle(), QStringLiteral("Liste aller Züge im Fahrplan"));
    QCOMPARE(d.ListBox->model()->rowCount(), 3);
    QCOMPARE(zeile(d, 0), QStringLiteral("IC 1                \tblau"));
    QCOMPARE(d.Angewaehlt, 0);
    QVERIFY(!d.ZugName->isEnabled() && !d.Control(103)->isEnabled() && !d.LoeschZug->isEnabled());
    klickZeile(d.ListBox, 0);
    QCOMPARE(d.Angewaehlt, 1);
    QCOMPARE(d.ZugName->text(), QStringLiteral("IC 1"));
    QCOMPARE(d.ReglerFarbe->text(), QStringLiteral("blau"));
    QCOMPARE(d.ControlAs<QLabel>(113)->text(), QStringLiteral("AA - BB - CC"));
    // The span runs from the first departure, 480, to the last arrival, 510.
    QCOMPARE(d.ControlAs<QLabel>(114)->text(), QStringLiteral("8h 00min - 8h 30min"));
    QVERIFY(d.ZugName->isEnabled() && d.Control(103)->isEnabled() && d.LoeschZug->isEnabled());
    QCOMPARE(d.ZugName->maxLength(), 50);
  }

  // The name edit: an empty name comes back after "Hopla", a duplicate is asked for per train.
  void namen() {
    plan();
    ScriptedMessageBoxes boxen;
    TZugListe d(fenster.get(), *daten, *einst);
    d.show();
    klickZeile(d.ListBox, 0);
    tippen(d.ZugName, QString());
    // The typed name is checked when another row is chosen, so this click raises the box. The
    // selection still moves on to train 2.
    klickZeile(d.ListBox, 1);
    QCOMPARE(boxen.boxes().size(), size_t(1));
    QCOMPARE(boxen.last().caption, QStringLiteral("Hopla"));
    QCOMPARE(boxen.last().text,
             QStringLiteral("Zugname darf nicht eine Länge von 0 haben!\rDer vorherige Name wird restauriert."));
    QCOMPARE(boxen.last().icon(), unsigned(MB_ICONSTOP));
    QCOMPARE(d.Kopie[0].name, std::string("IC 1"));
    QCOMPARE(d.Angewaehlt, 2);
    QCOMPARE(d.ZugName->text(), QStringLiteral("RE 2"));

    // Train 3 gets the name of 1, then 2 the same: one question per train of that name.
    klickZeile(d.ListBox, 2);
    tippen(d.ZugName, QStringLiteral("IC 1"));
    boxen.answer(IDOK);
    klickZeile(d.ListBox, 1);
    QCOMPARE(boxen.boxes().size(), size_t(2));
    QCOMPARE(boxen.last().caption, QStringLiteral("Daten inkonsistent!"));
    QCOMPARE(boxen.last().text,
             QStringLiteral("Züge #1 und #3 haben jetzt den gleichen Namen.\rWoll'n wa dat nu so lassen?"));
    QCOMPARE(boxen.last().buttons(), unsigned(MB_OKCANCEL));
    QCOMPARE(zeile(d, 2), QStringLiteral("IC 1                \tkeine"));
    tippen(d.ZugName, QStringLiteral("IC 1"));
    // Train 2 now clashes with trains 1 and 3, which gives two questions in that order. One Cancel
    // is enough to bring "RE 2" back, even after an OK. The box count runs through the whole test:
    // 2 before, 4 after.
    boxen.answer({IDOK, IDCANCEL});
    klickZeile(d.ListBox, 0);
    QCOMPARE(boxen.boxes().size(), size_t(4));
    QCOMPARE(boxen.boxes()[2].text.left(21), QStringLiteral("Züge #1 und #2 haben "));
    QCOMPARE(boxen.boxes()[3].text.left(21), QStringLiteral("Züge #3 und #2 haben "));
    QCOMPARE(d.Kopie[1].name, std::string("RE 2"));

    // Without AutoCheck nobody asks; the longest name fits whole.
    einst->AutoCheck.SetValue(false);
    const QString lang(50, QLatin1Char('n'));
    // Row 0 was selected by the last click, so this edits train 1. Of the 53 characters typed, the
    // edit keeps the first 50.
    tippen(d.ZugName, lang + "xyz");
    klickZeile(d.ListBox, 2);
    QCOMPARE(d.Kopie[0].name, toCp1252(lang));
    QCOMPARE(boxen.boxes().size(), size_t(4));
    // Nothing reached the plan yet; Cancel keeps it so.
    KlickKnopf(&d, 2);
    QCOMPARE(d.result(), int(TDialog::IDCANCEL));
    QCOMPARE(daten->ZugArray.GetZug(1)->GetName(), std::string("IC 1"));
    QVERIFY(!daten->GetVeraendert());
  }

  // The colour: the overlap question with the plan's names; not for "keine".
  void farbe() {
    plan();
    // Set in the plan before the dialog is built, so the dialog starts with train 2 in "gelb" and
    // train 1 in "blau".
    daten->ZugArray.GetZug(2)->Daten.Regler = rf_gelb;
    ScriptedMessageBoxes boxen;
    TZugListe d(fenster.get(), *daten, *einst);
    std::vector<uint8_t> wahl;
    // Stands in for the colour dialog: each call hands out the next entry of wahl, and with none
    // left it returns false, meaning no choice.
    d.FarbWahl = [&wahl](QWidget *, uint8_t &f) {
      if (wahl.empty()) return false;
      f = wahl.front();
      wahl.erase(wahl.begin());
      return true;
    };
    d.show();
    klickZeile(d.ListBox, 0);
    // "gelb" for train 1 (8:00-8:30) meets train 2 (8:20-8:50): Cancel keeps "blau".
    wahl = {rf_gelb};
    boxen.answer(IDCANCEL);
    KlickKnopf(&d, 103);
    QCOMPARE(boxen.boxes().size(), size_t(1));
    QCOMPARE(boxen.last().caption, QStringLiteral("Daten inkonsistent!"));
    QCOMPARE(boxen.last().text, QStringLiteral("Jetzt überschneiden sich \"IC 1\" und \"RE 2\", zeitlich, obwohl sie "
                                               "die gleiche Farbe haben!\rAber, wenn das so sein muß..."));
    QCOMPARE(d.Kopie[0].Regler, uint8_t(rf_blau));
    // OK takes it.
    wahl = {rf_gelb};
    boxen.answer(IDOK);
    KlickKnopf(&d, 103);
    QCOMPARE(d.Kopie[0].Regler, uint8_t(rf_gelb));
    QCOMPARE(d.ReglerFarbe->text(), QStringLiteral("gelb"));
    QCOMPARE(zeile(d, 0), QStringLiteral("IC 1                \tgelb"));
    // Trains without a regulator are never asked about; train 3 keeps "keine".
    klickZeile(d.ListBox, 1);
    wahl = {rf_keine};
    KlickKnopf(&d, 103);
    // Still 2, the count from the two "gelb" attempts: choosing "keine" raised no question.
    QCOMPARE(boxen.boxes().size(), size_t(2));
    QCOMPARE(d.Kopie[1].Regler, uint8_t(rf_keine));
    KlickKnopf(&d, 1);
    QCOMPARE(d.result(), int(TDialog::IDOK));
    QCOMPARE(daten->ZugArray.GetZug(1)->GetRegler(), uint8_t(rf_gelb));
    QCOMPARE(daten->ZugArray.GetZug(2)->GetRegler(), uint8_t(rf_keine));
  }

  // Marks: the question keeps the dialog open on Cancel; OK deletes from the back.
  void loeschen() {
    plan();
    ScriptedMessageBoxes boxen;
    TZugListe d(fenster.get(), *daten, *einst);
    d.show();
    klickZeile(d.ListBox, 0);
    QTest::mouseClick(d.LoeschZug, Qt::LeftButton);
    QCOMPARE(zeile(d, 0), QStringLiteral("(IC 1)              \tblau"));
    klickZeile(d.ListBox, 1);
    // The button shows the mark of the selected train, so it has to come up unchecked for train 2
    // although train 1 is marked.
    QVERIFY(!d.LoeschZug->isChecked());
    QTest::mouseClick(d.LoeschZug, Qt::LeftButton);
    boxen.answer(IDCANCEL);
    KlickKnopf(&d, 1);
    QCOMPARE(boxen.last().caption, QStringLiteral("Wiiiiiirklich?"));
    QCOMPARE(boxen.last().text, QStringLiteral("Sie haben 2 Züge zum löschen markiert! Löschen druchführen?"));
    QCOMPARE(boxen.last().style & (MB_TYPEMASK | MB_ICONMASK), unsigned(MB_OKCANCEL | MB_ICONQUESTION));
    QVERIFY(d.isVisible());
    QCOMPARE(daten->ZuegeGetAnzahl(), uint16_t(3));
    // The marks outlive the Cancel: a second OK deletes both trains without marking them again.
    boxen.answer(IDOK);
    KlickKnopf(&d, 1);
    QCOMPARE(d.result(), int(TDialog::IDOK));
    QCOMPARE(daten->ZuegeGetAnzahl(), uint16_t(1));
    // The remaining train moves up from number 3 to number 1.
    QCOMPARE(daten->ZugArray.GetZug(1)->GetName(), std::string("Gueter"));
  }

  // From the button bar: the list opens, every train deleted gives an empty, valid plan.
  void ausDerButtonZeile() {
    plan();
    // Brings the history up to date with the three trains, the state that the undo below has to
    // return to.
    daten->Abgleichen();
    fenster->show();
    ScriptedMessageBoxes boxen;
    boxen.answer(IDOK);
    bool gesehen = false;
    // Has to be set up before the click on the button, which does not return while the modal
    // dialog is open; the lambda runs inside the dialog's event loop. If another widget or none is
    // modal, it returns without a word, and gesehen then makes the test fail.
    QTimer::singleShot(0, this, [&] {
      auto *d = qobject_cast<TZugListe *>(QApplication::activeModalWidget());
      if (!d) return;
      gesehen = true;
      for (int i = 0; i < 3; ++i) {
        klickZeile(d->ListBox, i);
        QTest::mouseClick(d->LoeschZug, Qt::LeftButton);
      }
      // Three marked trains raise the delete question, answered by the IDOK queued above.
      KlickKnopf(d, 1);
    });
    TSpeedButton *knopf = nullptr;
    // The button is found by the command it carries, so its place in the bar does not matter.
    for (TSpeedButton *b : fenster->ButtonZeile->findChildren<TSpeedButton *>())
      if (b->cm == Cmd::CMZugListe) knopf = b;
    QVERIFY(knopf && knopf->isEnabled());
    QTest::mouseClick(knopf, Qt::LeftButton);
    QVERIFY(gesehen);
    QCOMPARE(daten->ZuegeGetAnzahl(), uint16_t(0));
    QVERIFY(daten->GetVeraendert());
    // The whole OK is one step of the history.
    daten->Abgleichen();
    // A single undo has to bring back all three trains, and a single redo has to remove them
    // again.
    QVERIFY(daten->Rueckgaengig());
    QCOMPARE(daten->ZuegeGetAnzahl(), uint16_t(3));
    QVERIFY(daten->Wiederherstellen());
    QCOMPARE(daten->ZuegeGetAnzahl(), uint16_t(0));
    // Forgets the delete question, so last() can only be the box raised by the next command.
    boxen.clear();
    fenster->SendCommand(Cmd::CMZugListe);
    QCOMPARE(boxen.last().caption, QStringLiteral("- keine Zugliste -"));
  }
};

REGISTER_TEST(ZugListeTest);
#include "zugliste_test.moc"
