// The train-path assistant in the editor: the dialog over a timetable window,
// its candidates as ghost trains in the sheet, OK inserting one undoable
// train, Cancel leaving the plan alone; "Konflikt lösen" on the marked train.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>

#include <functional>

#include "editorfenster.h"
#include "modul.h"
#include "platform/messagebox.h"
#include "platform/tests/testregistry.h"
#include "testhilfe.h"
#include "testzuege.h"
#include "trassendialog.h"
#include "undo.h"
#include "undomenue.h"
#include "uikit/numericedit.h"

using namespace platform;

namespace {

// A - B (two tracks) - C - D on the red line; the model train runs
// A 5:00 - B 5:10 - C 5:20 - D 5:30, X comes the other way at 8:00 from D and
// crosses in B at 8:20/8:21 (track 1); Q stands in D 7:58..8:06.
void PlanSchreiben(const QString &datei) {
  TFahrplanDaten plan;
  BahnhoefeDazu(plan, {1, 2, 1, 1, 1});
  plan.LinieDazu(1, 4, "Hauptlinie", rot);
  ZugDazu(plan, 0, "Vorbild", {{1, 1, 300, 300}, {2, 1, 310, 310}, {3, 1, 320, 320}, {4, 1, 330, 330}});
  ZugDazu(plan, 0, "X", {{4, 1, 480, 480}, {3, 1, 490, 490}, {2, 1, 500, 501}, {1, 1, 511, 511}});
  ZugDazu(plan, 0, "Q", {{5, 1, 470, 470}, {4, 1, 478, 486}, {5, 1, 496, 496}});
  QVERIFY(plan.DateiSichern(datei.toStdString()));
}

// Pixels that differ between two pictures within a band of 2 pixels around
// the line from a to b.
int Abweichungen(const QImage &vorher, const QImage &nachher, QPoint a, QPoint b) {
  int n = 0;
  for (int y = std::min(a.y(), b.y()); y <= std::max(a.y(), b.y()); ++y)
    for (int x = std::min(a.x(), b.x()); x <= std::max(a.x(), b.x()); ++x) {
      // Distance from the line a-b.
      const double dx = b.x() - a.x(), dy = b.y() - a.y();
      const double d = std::abs(dy * (x - a.x()) - dx * (y - a.y())) / std::hypot(dx, dy);
      if (d <= 2.0 && vorher.pixel(x, y) != nachher.pixel(x, y)) ++n;
    }
  return n;
}

}  // namespace

class TrassenTest : public EditorProgrammTest {
  Q_OBJECT
  QTemporaryDir dir;
  TEditorFenster *f = nullptr;

  QImage bild() {
    QApplication::processEvents();
    return f->Sheet->Client()->grab().toImage();
  }
  // Marks a train as a click on its stop does.
  void markieren(uint16_t zug) {
    TDragZug &d = modul().DragZug;
    d.DragZug_Cursor = TDragZug_Cursor{zug, 2, Aufenthalt, f->Sheet};
  }
  // Runs the command with the dialog driven by bedienen.
  void imDialog(const std::function<void(TTrassenDialog &)> &bedienen) {
    bool gesehen = false;
    QTimer::singleShot(0, [&] {
      auto *d = qobject_cast<TTrassenDialog *>(QApplication::activeModalWidget());
      QVERIFY(d);
      gesehen = true;
      bedienen(*d);
      if (d->isVisible()) d->reject();
    });
    fenster->SendCommand(CM_TRASSESUCHEN);
    QVERIFY(gesehen);
  }

 private slots:
  void init() {
    starten();
    const QString datei = dir.filePath(QStringLiteral("trasse.pln"));
    PlanSchreiben(datei);
    oeffnen(datei);
    f = aktivieren(1);
    QVERIFY(f);
  }
  void cleanup() {
    f = nullptr;
    beenden();
  }

  void sucheZeigtGeisterUndOkFuegtEinenZugEin() {
    markieren(1);
    // The picture without ghosts where they will appear.
    f->Vertical->SetPosition(8);
    const QImage ohne = bild();
    f->Vertical->SetPosition(0);
    const uint16_t vorher = daten->ZuegeGetAnzahl();
    imDialog([&](TTrassenDialog &d) {
      // The marked train is the model: its ends and its departure.
      QCOMPARE(d.Von->currentText(), QStringLiteral("A"));
      QCOMPARE(d.Nach->currentText(), QStringLiteral("D"));
      QCOMPARE(d.Vorbild->currentText(), QStringLiteral("Vorbild"));
      QCOMPARE(d.Ab->time(), QTime(5, 0));
      QCOMPARE(d.Von->count(), 4);  // the stations of the line
      d.Ab->setTime(QTime(8, 0));
      d.Warten->Edit()->setText(QStringLiteral("15"));
      KlickKnopf(&d, 101);
      QCOMPARE(d.Liste->count(), 5);
      QCOMPARE(d.Liste->item(0)->text(), QStringLiteral("ab 08:10 an 08:41 warten 1"));
      QCOMPARE(d.Liste->item(1)->text(), QStringLiteral("ab 08:32 an 09:02 warten 0"));
      QCOMPARE(d.Status->text(), QStringLiteral("5 Trassen gefunden."));
      QCOMPARE(modul().Geister().Zuege.size(), std::size_t(5));
      // The window shows the chosen one: from 8:00 on.
      QCOMPARE(f->Umrechner.GetFensterObenZeit(), int16_t(480));

      // The chosen ghost runs thick from A 8:10 to B 8:20, the next one thin from 8:32.
      const QPoint a0 = punkt(f, 1, 1, 490), b0 = punkt(f, 2, 2, 500);
      const QPoint a1 = punkt(f, 1, 1, 512), b1 = punkt(f, 2, 1, 522);
      const QImage erst = bild();
      const int dick0 = Abweichungen(ohne, erst, a0, b0), duenn1 = Abweichungen(ohne, erst, a1, b1);
      QVERIFY2(dick0 > 100 && duenn1 > 50, qPrintable(QStringLiteral("%1 %2").arg(dick0).arg(duenn1)));
      // Choosing the second moves the highlight: the first gets thin, the second thick.
      d.Liste->setCurrentRow(1);
      QCOMPARE(modul().Geister().Markiert, 1);
      const QImage zweit = bild();
      const int duenn0 = Abweichungen(ohne, zweit, a0, b0), dick1 = Abweichungen(ohne, zweit, a1, b1);
      QVERIFY2(duenn0 > 30 && duenn0 * 3 < dick0 * 2, qPrintable(QStringLiteral("%1 %2").arg(duenn0).arg(dick0)));
      QVERIFY2(dick1 > duenn1, qPrintable(QStringLiteral("%1 %2").arg(dick1).arg(duenn1)));
      d.Liste->setCurrentRow(0);
      d.Name->setText(QStringLiteral("Eilzug Süd"));
      KlickKnopf(&d, 1);
    });
    QVERIFY(modul().Geister().Leer());
    QCOMPARE(daten->ZuegeGetAnzahl(), uint16_t(vorher + 1));
    const TZug &z = *daten->ZugArray.GetZug(daten->ZuegeGetAnzahl());
    QCOMPARE(z.GetName(), std::string("Eilzug S\xFC"
                                      "d"));
    QCOMPARE(z.GetAnzahl(), uint16_t(4));
    QCOMPARE(z.GetRec(2)->Ort.Gleis, uint16_t(2));
    QCOMPARE(z.GetRec(2)->anZeit, TZeit(500));
    QCOMPARE(z.GetRec(2)->abZeit, TZeit(501));
    QCOMPARE(z.GetRec(4)->anZeit, TZeit(521));
    QVERIFY(daten->GetVeraendert());
    // The new train meets nobody; ghosts are gone from the picture.
    RDatenFehler fehler{};
    QCOMPARE(daten->ErsterFehlerInZug(daten->ZuegeGetAnzahl(), fehler), 0);

    // One undo step takes it out again.
    QApplication::processEvents();
    QCOMPARE(daten->Verlauf().RueckgaengigName(), std::string("Zug \x84"
                                                              "Eilzug S\xFC"
                                                              "d\x93 eingef\xFCgt"));
    const std::size_t schritte = daten->Verlauf().Schritte();
    fenster->SendCommand(Cmd::CMRueckgaengig);
    QApplication::processEvents();
    QCOMPARE(daten->ZuegeGetAnzahl(), vorher);
    QCOMPARE(daten->Verlauf().Schritte(), schritte);
    QVERIFY(!daten->Verlauf().KannRueckgaengig());
  }

  void abbrechenLaesstDenPlanWieErWar() {
    QVERIFY(!daten->GetVeraendert());
    imDialog([&](TTrassenDialog &d) {
      d.Ab->setTime(QTime(8, 0));
      KlickKnopf(&d, 101);
      QVERIFY(d.Liste->count() > 0);
      QVERIFY(!modul().Geister().Leer());
      KlickKnopf(&d, 2);
    });
    QVERIFY(modul().Geister().Leer());
    QCOMPARE(daten->ZuegeGetAnzahl(), uint16_t(3));
    QVERIFY(!daten->GetVeraendert());
    QVERIFY(!daten->Verlauf().KannRueckgaengig());
  }

  // A train being entered stays being entered while a path is inserted.
  void eingabeBleibt() {
    modul().InsertZug.Start(0, "Neu");
    imDialog([&](TTrassenDialog &d) {
      d.Ab->setTime(QTime(8, 0));
      KlickKnopf(&d, 101);
      KlickKnopf(&d, 1);
    });
    QCOMPARE(daten->ZuegeGetAnzahl(), uint16_t(4));
    QCOMPARE(modul().InsertZug.Status, es_start);
    QCOMPARE(daten->Verlauf().RueckgaengigName(), std::string("Zug \x84Zug #4\x93 eingef\xFCgt"));
  }

  void sucheOhneErgebnisUndFehler() {
    ScriptedMessageBoxes boxen;
    imDialog([&](TTrassenDialog &d) {
      d.Ab->setTime(QTime(23, 40));
      KlickKnopf(&d, 101);
      QCOMPARE(d.Liste->count(), 0);
      QCOMPARE(d.Status->text(), QStringLiteral("Keine konfliktfreie Trasse bis 23:59 gefunden."));
      d.Nach->setCurrentIndex(0);  // from A to A
      KlickKnopf(&d, 101);
      QCOMPARE(boxen.last().text, QStringLiteral("Start- und Zielbahnhof sind gleich."));
      // OK without a candidate is refused.
      KlickKnopf(&d, 1);
      QCOMPARE(boxen.last().text, QStringLiteral("Erst eine Trasse suchen und auswählen!"));
      QVERIFY(d.isVisible());
    });
    QCOMPARE(daten->ZuegeGetAnzahl(), uint16_t(3));
  }

  void konfliktLoesenVerschiebtDenMarkiertenZug() {
    ScriptedMessageBoxes boxen;
    // Q stands in D while X leaves there at 8:00: three minutes later it is clear.
    markieren(3);
    boxen.answer(IDOK);
    fenster->SendCommand(CM_KONFLIKTLOESEN);
    QCOMPARE(boxen.last().caption, QStringLiteral("Konflikt lösen"));
    QCOMPARE(boxen.last().text, QStringLiteral("Zug um +3 min verschieben löst alle Konflikte."));
    QCOMPARE(daten->ZugArray.GetZug(3)->GetRec(1)->abZeit, TZeit(473));
    RDatenFehler fehler{};
    QCOMPARE(daten->ErsterFehlerInZug(3, fehler), 0);
    QApplication::processEvents();
    QCOMPARE(daten->Verlauf().RueckgaengigName(), std::string("Zug \x84Q\x93 verschoben"));
    fenster->SendCommand(Cmd::CMRueckgaengig);
    QApplication::processEvents();
    QCOMPARE(daten->ZugArray.GetZug(3)->GetRec(1)->abZeit, TZeit(470));

    // Cancel changes nothing; a train without conflicts and no marked train are told so.
    markieren(3);
    boxen.answer(IDCANCEL);
    fenster->SendCommand(CM_KONFLIKTLOESEN);
    QCOMPARE(daten->ZugArray.GetZug(3)->GetRec(1)->abZeit, TZeit(470));
    markieren(1);
    fenster->SendCommand(CM_KONFLIKTLOESEN);
    QCOMPARE(boxen.last().text, QStringLiteral("Zug „Vorbild“ hat keine Konflikte."));
    modul().DragZug.KillCursor();
    fenster->SendCommand(CM_KONFLIKTLOESEN);
    QCOMPARE(boxen.last().text, QStringLiteral("Erst einen Zug anwählen, dann seine Konflikte lösen!"));
  }

  void keineVerschiebungHilft() {
    ScriptedMessageBoxes boxen;
    // Two "blau" trains, one of them all day: no shift helps.
    ZugDazu(*daten, rf_blau, "Tag", {{1, 1, 0, 0}, {5, 1, 1440, 1440}});
    const uint16_t z = ZugDazu(*daten, rf_blau, "Nacht", {{3, 1, 100, 100}, {4, 1, 110, 110}});
    daten->ZuegeVeraendert();
    markieren(z);
    fenster->SendCommand(CM_KONFLIKTLOESEN);
    QCOMPARE(boxen.last().text, QStringLiteral("Keine Verschiebung innerhalb des Tages löst alle Konflikte von Zug "
                                               "„Nacht“."));
    QCOMPARE(daten->ZugArray.GetZug(z)->GetRec(1)->abZeit, TZeit(100));
  }
};

REGISTER_TEST(TrassenTest);
#include "trassen_test.moc"
