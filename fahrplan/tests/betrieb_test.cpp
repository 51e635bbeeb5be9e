// An operating session in the editor: the model clock over a hand-moved time
// source, departure boards leaving with their trains and following the plan,
// the trains under way, the time line's two-band repaint; the plan stays as it
// was, unsaved changes included.
#include <QFile>
#include <QPaintEvent>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include "abfahrtsfenster.h"
#include "betrieb.h"
#include "betriebbefehle.h"
#include "schritt.h"
#include "platform/tests/testregistry.h"
#include "testhilfe.h"
#include "undo.h"
#include "unterwegsfenster.h"
#include "zeitlinie.h"

namespace {

QString demo() { return QStringLiteral(FAHRPLAN_SOURCE_DIR "/samples/demo.pln"); }

bool aufTafel(const TAbfahrtsFenster &t, uint16_t zug) {
  for (const betrieb::RTafelZeile &r : t.Stand().Abfahrten)
    if (r.Zeile->Zug == zug) return true;
  return false;
}

// Collects the areas the sheet repaints.
class Malbereiche : public QObject {
 public:
  QRegion Bereich;
  int Anzahl = 0;
  bool eventFilter(QObject *, QEvent *e) override {
    if (e->type() == QEvent::Paint) {
      Bereich += static_cast<QPaintEvent *>(e)->region();
      ++Anzahl;
    }
    return false;
  }
};

int orangePunkte(const QImage &bild, int y) {
  int n = 0;
  for (int x = 0; x < bild.width(); ++x)
    if (bild.pixelColor(x, y) == TZeitLinie::Farbe()) ++n;
  return n;
}

}  // namespace

class BetriebTest : public EditorProgrammTest {
  Q_OBJECT
  QTemporaryDir dir;
  betrieb::TStellbareZeit quelle;

  TBetrieb &betrieb() {
    TBetrieb &b = TBetrieb::Von(*sitzung);
    b.SetZeitquelle(quelle);
    return b;
  }
  // Real time that makes the model clock run on by minuten at ratio 1:6.
  void vorruecken(TBetrieb &b, int minuten) {
    quelle.Vorruecken(minuten * betrieb::MsProMinute / 6);
    b.Tick();
    QApplication::processEvents();
  }

 private slots:
  void init() {
    starten();
    fenster->show();
    oeffnen(demo());
    QVERIFY(daten->ZuegeGetAnzahl() > 0);
  }
  void cleanup() { beenden(); }

  void BoardLosesTheDepartedTrainAndPlanStaysUnchanged() {
    // An unsaved change first: train 1 one minute later.
    {
      const TSchritt schritt(*sitzung, "Zug verschoben");
      QCOMPARE(daten->VerschiebZug(1, 1), 1);
      daten->ZuegeVeraendert();
    }
    QVERIFY(daten->GetVeraendert());
    const std::size_t schritte = daten->Verlauf().Schritte();
    const QString vorher = dir.filePath(QStringLiteral("vorher.pln")),
                  nachher = dir.filePath(QStringLiteral("nachher.pln"));
    QVERIFY(daten->DateiSichern(vorher));
    daten->Veraendert = true;

    TBetrieb &b = betrieb();
    QVERIFY(b.Einstellen(5 * 60, 6.0));
    b.Starten();
    QCOMPARE(b.Minute(), 300);
    QCOMPARE(fenster->StatusZeile->HintText, QStringLiteral("Modellzeit 05:00 (1:6)"));
    QPointer<TAbfahrtsFenster> tafel = TAbfahrtsFenster::Oeffnen(b, 1);
    QVERIFY(tafel);
    QCOMPARE(tafel->windowTitle(), QStringLiteral("Abfahrten – Lindenhafen Hbf"));
    QVERIFY(!tafel->Stand().Abfahrten.empty());
    const betrieb::RTafelZeile erste = tafel->Stand().Abfahrten.front();
    const uint16_t zug = erste.Zeile->Zug;
    const int ab = erste.Zeile->Zeit;
    QVERIFY(ab >= 300);

    // Three minutes before: listed, not yet due; at its minute: due; a minute later: gone.
    QVERIFY(b.Stellen(ab - 3));
    QVERIFY(aufTafel(*tafel, zug));
    QVERIFY(!tafel->Stand().Abfahrten.front().Bald);
    vorruecken(b, 1);
    QCOMPARE(b.Minute(), ab - 2);
    QVERIFY(tafel->Stand().Abfahrten.front().Bald);
    vorruecken(b, 2);
    QVERIFY(aufTafel(*tafel, zug));
    vorruecken(b, 1);
    QCOMPARE(b.Minute(), ab + 1);
    QVERIFY(!aufTafel(*tafel, zug));

    // The trains under way at that minute include the one that just left.
    TUnterwegsFenster *liste = TUnterwegsFenster::Zeigen(b);
    QVERIFY(liste);
    bool dabei = false;
    for (const betrieb::RUnterwegs &u : liste->Modell().Zeilen()) dabei = dabei || u.Zug == zug;
    QVERIFY(dabei);
    QCOMPARE(TUnterwegsFenster::Zeigen(b), liste);

    // The session changed nothing: same bytes, still unsaved, no undo step.
    QVERIFY(daten->GetVeraendert());
    QCOMPARE(daten->Verlauf().Schritte(), schritte);
    QVERIFY(daten->DateiSichern(nachher));
    QFile a(vorher), c(nachher);
    QVERIFY(a.open(QIODevice::ReadOnly) && c.open(QIODevice::ReadOnly));
    QCOMPARE(a.readAll(), c.readAll());
  }

  void BoardsFollowPlanChangesAndCloseWithTheirStation() {
    TBetrieb &b = betrieb();
    b.Starten();
    QVERIFY(b.Stellen(5 * 60));
    QPointer<TAbfahrtsFenster> tafel = TAbfahrtsFenster::Oeffnen(b, 1);
    QVERIFY(tafel);
    const uint16_t zug = tafel->Stand().Abfahrten.front().Zeile->Zug;
    const int vorher = tafel->Stand().Abfahrten.front().Zeile->Zeit;
    // A train moved: the board shows its new time at once.
    {
      const TSchritt schritt(*sitzung, "Zug verschoben");
      QCOMPARE(daten->VerschiebZug(zug, 1), 1);
      daten->ZuegeVeraendert();
    }
    bool neu = false;
    for (const betrieb::RTafelZeile &r : tafel->Stand().Abfahrten)
      neu = neu || (r.Zeile->Zug == zug && r.Zeile->Zeit == vorher + 1);
    QVERIFY(neu);
    // The same plan loaded again: the board stays with its station.
    daten->Veraendert = false;
    oeffnen(demo());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(tafel);
    QCOMPARE(tafel->Bahnhof(), uint16_t(1));
    // A new, empty plan: the board closes.
    daten->Veraendert = false;
    fenster->SendCommand(Cmd::CMneu);
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!tafel);
  }

  void TimeLineRepaintsTwoBandsAndFollows() {
    TEditorFenster *f = aktivieren(1);
    QVERIFY(f);
    TBetrieb &b = betrieb();
    const int oben = f->Umrechner.GetFensterObenZeit();
    b.Starten();
    QVERIFY(b.Stellen(oben + 60));
    QApplication::processEvents();
    TZeitLinie *linie = TZeitLinie::Von(*f, false);
    QVERIFY(linie);
    QCOMPARE(linie->Minute(), oben + 60);

    Malbereiche malen;
    f->Sheet->Client()->installEventFilter(&malen);
    vorruecken(b, 10);
    f->Sheet->Client()->removeEventFilter(&malen);
    const int alt = linie->Y(oben + 60), neu = linie->Y(oben + 70);
    QCOMPARE(linie->LetzterBereich(), QRegion(linie->Band(alt)) + linie->Band(neu));
    QVERIFY(malen.Anzahl >= 1);
    QVERIFY(linie->LetzterBereich().contains(malen.Bereich.boundingRect()) || malen.Bereich == linie->LetzterBereich());
    QVERIFY(malen.Bereich.boundingRect().height() < f->Sheet->Client()->height());

    const QImage bild = f->Sheet->Client()->grab().toImage();
    QVERIFY(orangePunkte(bild, neu) > bild.width() / 2);
    QVERIFY(orangePunkte(bild, alt) < bild.width() / 4);

    // Followed: a time far below the view scrolls the window to it.
    b.SetMitlaufen(true);
    QVERIFY(b.Stellen(11 * 60 + 30));
    QApplication::processEvents();
    const int y = linie->Y(11 * 60 + 30);
    QVERIFY2(y >= 0 && y < linie->height(), qPrintable(QString::number(y)));
    b.SetMitlaufen(false);
  }

  void ClockRefusesBadSettings() {
    TBetrieb &b = betrieb();
    QString fehler;
    QVERIFY(!b.Einstellen(24 * 60, 4, &fehler));
    QCOMPARE(fehler, QStringLiteral("Die Uhrzeit muss zwischen 00:00 und 23:59 liegen."));
    QVERIFY(!b.Einstellen(6 * 60, 0, &fehler));
    QCOMPARE(fehler, QStringLiteral("Das Verhältnis muss zwischen 1:1 und 1:12 liegen."));
    // Good ones are kept in the settings file.
    QVERIFY(b.Einstellen(7 * 60 + 15, 4.5));
    QCOMPARE(QString::fromStdString(einst->ModellzeitStart.GetValue()), QStringLiteral("07:15"));
    QCOMPARE(QString::fromStdString(einst->ModellzeitVerhaeltnis.GetValue()), QStringLiteral("1:4,5"));
    QVERIFY(!fenster->MenuAction(CM_MODELLZEIT_ANHALTEN)->isEnabled());
    b.Starten();
    QVERIFY(fenster->MenuAction(CM_MODELLZEIT_ANHALTEN)->isEnabled());
    QCOMPARE(fenster->GetMenueBeschreibung(CM_ABFAHRTEN), QStringLiteral("Abfahrtstafel eines Bahnhofs öffnen"));
  }
};

REGISTER_TEST(BetriebTest);
#include "betrieb_test.moc"
