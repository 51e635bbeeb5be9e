// Entering a train, driven with cursor positions on a recording sheet.
#include <QTest>

#include "insertzug.h"
#include "platform/messagebox.h"
#include "platform/tests/testregistry.h"
#include "testplan.h"

namespace {

struct Eingabe {
  // A - B - C in a chain, 2, 1 and 3 tracks; D hangs off C.
  TTestPlan plan{{2, 1, 3, 1}};
  TFesteEinstellungen einst;
  TUmgebungsRecorder umg;
  TSheetRecorder sheet;
  TInsertZug zug{plan.Zugriff, einst, umg};

  RFahrplanCursor gleis(uint16_t bf, uint16_t g, int t) { return RFahrplanCursor{plan.Ort(bf, g), nullptr, TZeit(t)}; }
  RFahrplanCursor strecke(uint16_t bf, int t) { return RFahrplanCursor{plan.Ort(bf, 0), plan.K(bf + 1), TZeit(t)}; }
  void klick(const RFahrplanCursor &c) {
    zug.MouseDown(sheet, c);
    zug.MouseUp(sheet);
  }
};

}  // namespace

class InsertZugTest : public QObject {
  Q_OBJECT
 private slots:
  void rastern_data() {
    QTest::addColumn<int>("zeit");
    QTest::addColumn<int>("raster");
    QTest::addColumn<int>("ergebnis");
    QTest::newRow("3 / 2: half to even") << 3 << int(Raster_2) << 4;
    QTest::newRow("5 / 2: half to even") << 5 << int(Raster_2) << 4;
    QTest::newRow("25 / 10") << 25 << int(Raster_10) << 20;
    QTest::newRow("7:12 / 5") << 432 << int(Raster_5) << 430;
    QTest::newRow("7:13 / 5") << 433 << int(Raster_5) << 435;
    QTest::newRow("raster 1") << 433 << int(Raster_1) << 433;
    QTest::newRow("no time stays invalid") << int(keineZeit) << int(Raster_5) << int(keineZeit);
  }
  void rastern() {
    QFETCH(int, zeit);
    QFETCH(int, raster);
    QFETCH(int, ergebnis);
    QCOMPARE(TInsertZug::Rastern(zeit, static_cast<TZeitRaster>(raster)), ergebnis);
  }

  void startWirdGerastert() {
    Eingabe e;
    e.einst.Raster = Raster_5;
    e.zug.Start(rf_blau, "Zug #1");
    e.zug.MouseDown(e.sheet, e.gleis(1, 1, 432));
    QCOMPARE(e.zug.Status, es_startA);
    QCOMPARE(e.zug.EditierterZug.Halte.front().abZeit, TZeit(430));
    QCOMPARE(e.sheet.Zeiger, TZeiger::start);
    QCOMPARE(e.umg.LetzterStatus(), QStringLiteral("Start: A auf Gleis 1 um 7h 10min"));
    e.zug.MouseUp(e.sheet);
    QCOMPARE(e.zug.Status, es_ziel);
    QCOMPARE(e.umg.LetzterStatus(), QStringLiteral("Start in A auf Gleis 1 um 7h 10min"));
  }

  void startAufStreckeWirdAbgelehnt() {
    Eingabe e;
    e.zug.Start(rf_blau, "Z");
    e.zug.MouseDown(e.sheet, e.strecke(1, 400));
    QCOMPARE(e.sheet.Zeiger, TZeiger::totenkopf);
    e.umg.Antworten = {platform::IDRETRY};
    e.zug.MouseUp(e.sheet);
    QCOMPARE(int(e.umg.Boxen.size()), 1);
    QCOMPARE(QString::fromStdString(e.umg.Boxen[0].caption), QStringLiteral("Letzten Klick wiederholen!!?"));
    QCOMPARE(U(e.umg.Boxen[0].text), QStringLiteral("Ungültige Startposition (Strecke hinter A um 6h 40min)"));
    QCOMPARE(e.umg.Boxen[0].style & 0xF, unsigned(platform::MB_RETRYCANCEL));
    QCOMPARE(e.zug.Status, es_start);
    QVERIFY(e.zug.EditierterZug.Halte.empty());
    // Cancel ends the entry with the error beep.
    e.zug.MouseDown(e.sheet, e.gleis(1, 1, 2000));
    e.umg.Antworten = {platform::IDCANCEL};
    e.zug.MouseUp(e.sheet);
    QCOMPARE(e.zug.Status, es_nix);
    QCOMPARE(e.umg.Beeps, 1);
  }

  void zielPruefungen_data() {
    QTest::addColumn<int>("bf");
    QTest::addColumn<int>("gleis");
    QTest::addColumn<int>("zeit");
    QTest::addColumn<bool>("gueltig");
    QTest::addColumn<QString>("status");
    const QString nachbar = QStringLiteral("Zug muß in benachbartem Bahnhof zu späterer Zeit ankommen!!!");
    QTest::newRow("not adjacent") << 3 << 1 << 500 << false << nachbar;
    QTest::newRow("same time as the departure") << 2 << 1 << 480 << false << nachbar;
    QTest::newRow("the same station") << 1 << 2 << 490 << false << nachbar;
    QTest::newRow("one minute later") << 2 << 1 << 481 << true
                                      << QStringLiteral("Fahrzeit: 1min;  Ziel: B auf Gleis 1 um 8h 01min");
    QTest::newRow("after midnight") << 2 << 1 << 1441 << false
                                    << QStringLiteral("Eingabe ungültig (was machst du da eigentlich???)");
    QTest::newRow("on a section") << 1 << 0 << 490 << false
                                  << QStringLiteral("Eingabe ungültig (was machst du da eigentlich???)");
  }
  void zielPruefungen() {
    QFETCH(int, bf);
    QFETCH(int, gleis);
    QFETCH(int, zeit);
    QFETCH(bool, gueltig);
    QFETCH(QString, status);
    Eingabe e;
    e.zug.Start(rf_blau, "Z");
    e.klick(e.gleis(1, 1, 480));
    RFahrplanCursor c = e.gleis(uint16_t(bf), uint16_t(gleis), zeit);
    if (gleis == 0) c.ZweitKnoten = e.plan.K(uint16_t(bf + 1));
    e.zug.MouseDown(e.sheet, c);
    QCOMPARE(e.umg.LetzterStatus(), status);
    QCOMPARE(e.sheet.Zeiger, gueltig ? TZeiger::ziel : TZeiger::totenkopf);
    // The rubber band: drawn only to a valid target.
    QCOMPARE(!e.sheet.Invalidierungen.empty(), gueltig);
    e.umg.Antworten = {platform::IDRETRY};
    e.zug.MouseUp(e.sheet);
    QCOMPARE(e.zug.Status, gueltig ? es_weiter : es_ziel);
    QCOMPARE(int(e.zug.EditierterZug.Halte.size()), gueltig ? 2 : 1);
    if (!gueltig) QVERIFY(U(e.umg.Boxen.back().text).startsWith(QStringLiteral("Ungültige Zielposition (")));
  }

  void gummibandLoeschtDasAlteBand() {
    Eingabe e;
    e.zug.Start(rf_blau, "Z");
    e.klick(e.gleis(1, 1, 480));
    e.zug.MouseDown(e.sheet, e.gleis(2, 1, 490));
    e.zug.MouseMove(e.sheet, e.gleis(2, 1, 495));
    // press: band to 490 (no old one); move: erase to 490, draw to 495
    QCOMPARE(int(e.sheet.Invalidierungen.size()), 3);
    const auto &alt = e.sheet.Invalidierungen[1];
    QVERIFY(alt.erase);
    QCOMPARE(alt.p1.Zeit, TZeit(480));
    QCOMPARE(alt.p2.Zeit, TZeit(490));
    QVERIFY(!e.sheet.Invalidierungen[2].erase);
    QCOMPARE(e.sheet.Invalidierungen[2].p2.Zeit, TZeit(495));
  }

  void weiterfahrt() {
    Eingabe e;
    e.zug.Start(rf_blau, "Z");
    e.klick(e.gleis(1, 1, 480));
    e.klick(e.gleis(2, 1, 490));
    e.zug.MouseDown(e.sheet, e.gleis(2, 1, 490));
    QCOMPARE(e.umg.LetzterStatus(), QStringLiteral("Durchfahrt in B auf Gleis 1 um 8h 10min"));
    e.zug.MouseMove(e.sheet, e.gleis(2, 1, 493));
    QCOMPARE(e.umg.LetzterStatus(), QStringLiteral("Aufenthalt 3min in B auf Gleis 1 um 8h 13min"));
    e.zug.MouseMove(e.sheet, e.gleis(1, 2, 493));
    QCOMPARE(e.umg.LetzterStatus(),
             QStringLiteral("Zug kann nur von gleichem Gleis zu späterer Zeit weiterfahren!!! (Blödmann)"));
    e.zug.MouseMove(e.sheet, e.gleis(2, 1, 489));
    QCOMPARE(e.sheet.Zeiger, TZeiger::totenkopf);
    e.umg.Antworten = {platform::IDRETRY};
    e.zug.MouseUp(e.sheet);
    QCOMPARE(U(e.umg.Boxen.back().text),
             QStringLiteral("Ungültige Startposition für Weiterfahrt (B auf Gleis 1 um 8h 09min)"));
    QCOMPARE(e.zug.Status, es_weiter);
    QCOMPARE(e.zug.EditierterZug.Halte.back().abZeit, TZeit(490));  // back to the arrival
    e.zug.MouseDown(e.sheet, e.gleis(2, 1, 495));
    e.zug.MouseUp(e.sheet);
    QCOMPARE(e.zug.Status, es_ziel);
    QCOMPARE(e.umg.LetzterStatus(), QStringLiteral("Weiterfahrt von B auf Gleis 1 um 8h 15min"));
  }

  void fertig() {
    Eingabe e;
    e.einst.Check = true;
    e.zug.Start(rf_blau, "Neu");
    e.klick(e.gleis(1, 1, 480));
    e.klick(e.gleis(2, 1, 490));
    e.klick(e.gleis(2, 1, 495));  // a dwell that the end removes
    e.zug.Accept(&e.sheet);
    QVERIFY(e.umg.Boxen.empty());
    QCOMPARE(e.zug.Status, es_nix);
    QCOMPARE(e.plan.Daten.ZuegeGetAnzahl(), uint16_t(1));
    const auto h = e.plan.Halte(1);
    QCOMPARE(int(h.size()), 2);
    QCOMPARE(h[1].anZeit, TZeit(490));
    QCOMPARE(h[1].abZeit, TZeit(490));
    QCOMPARE(QString::fromStdString(e.plan.Zugriff.GetZugName(1)), QStringLiteral("Neu"));
    QCOMPARE(e.plan.Zugriff.GetZugRegler(1), uint8_t(rf_blau));
    QVERIFY(e.plan.Daten.GetVeraendert());
  }

  void fertigMitBefund() {
    for (int antwort : {platform::IDCANCEL, platform::IDOK}) {
      Eingabe e;
      e.plan.Zug(rf_blau, "Alt", {{1, 1, 470, 470}, {2, 1, 500, 500}});  // same regulator at the same time
      e.zug.Start(rf_blau, "Neu");
      e.klick(e.gleis(2, 1, 480));
      e.klick(e.gleis(3, 1, 490));
      e.umg.Antworten = {antwort};
      e.zug.Accept(&e.sheet);
      QCOMPARE(int(e.umg.Boxen.size()), 1);
      QCOMPARE(U(e.umg.Boxen[0].caption), QStringLiteral("Daten inkonsistent! Trotzdem nehmen?"));
      QVERIFY(U(e.umg.Boxen[0].text).contains(QStringLiteral("fahren gleichzeitig")));
      QCOMPARE(e.plan.Daten.ZuegeGetAnzahl(), uint16_t(antwort == platform::IDOK ? 2 : 1));
      QCOMPARE(e.zug.Status, es_nix);
    }
  }

  void fertigOhnePlatz() {
    // More stops than a train holds: the train is refused with a message, never cut short.
    Eingabe e;
    e.einst.Check = false;
    e.zug.Start(rf_blau, "Lang");
    e.klick(e.gleis(1, 1, 0));
    e.klick(e.gleis(2, 1, 1));
    auto &h = e.zug.EditierterZug.Halte;
    while (h.size() <= MaxWaypoints) h.push_back(h[h.size() - 2]);
    e.zug.Accept(&e.sheet);
    QCOMPARE(int(e.umg.Boxen.size()), 1);
    QCOMPARE(U(e.umg.Boxen[0].caption), QStringLiteral("Fehler!"));
    QVERIFY(U(e.umg.Boxen[0].text).startsWith(QStringLiteral("Der Zug kann nicht übernommen werden")));
    QCOMPARE(e.plan.Daten.ZuegeGetAnzahl(), uint16_t(0));
    QCOMPARE(e.zug.Status, es_nix);
    QVERIFY(!e.plan.Daten.GetVeraendert());
  }

  void fertigZuFrueh_data() {
    QTest::addColumn<int>("klicks");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("text");
    QTest::newRow("idle") << -1 << "Eingabefehler!"
                          << "Sie haben doch gar keinen Zug in der Mache!?!";
    QTest::newRow("nothing drawn") << 0 << "Eingabefehler"
                                   << "Erst Zug zuende malen!";
    QTest::newRow("only the start") << 1 << "Eingabefehler"
                                    << "Erst Zug zuende malen!";
  }
  void fertigZuFrueh() {
    QFETCH(int, klicks);
    QFETCH(QString, caption);
    QFETCH(QString, text);
    Eingabe e;
    if (klicks >= 0) e.zug.Start(rf_blau, "Z");
    if (klicks >= 1) e.klick(e.gleis(1, 1, 480));
    e.zug.Accept(&e.sheet);
    QCOMPARE(U(e.umg.Boxen.at(0).caption), caption);
    QCOMPARE(U(e.umg.Boxen.at(0).text), text);
    QCOMPARE(e.zug.Status, es_nix);
    QVERIFY(e.zug.EditierterZug.Halte.empty());
    QCOMPARE(e.plan.Daten.ZuegeGetAnzahl(), uint16_t(0));
  }

  void startenWaehrendEingabe() {
    Eingabe e;
    e.zug.Start(rf_blau, "Eins");
    e.klick(e.gleis(1, 1, 480));
    e.zug.Start(rf_gelb, std::string(60, 'x'));
    QVERIFY(e.umg.Boxen.empty());
    QCOMPARE(e.zug.Status, es_start);
    QVERIFY(e.zug.EditierterZug.Halte.empty());
    QCOMPARE(e.zug.EditierterZug.Name, std::string(50, 'x'));  // what the plan can keep
    QCOMPARE(e.zug.NeuerZugName(), std::string("Zug #1"));
    QCOMPARE(e.zug.NeuerZugName(), std::string("Zug #2"));
  }

  // Escape while held takes the press back, whichever click it was; the
  // release then changes nothing and the entry goes on from there.
  void abbrechenWaehrendGedrueckt_data() {
    QTest::addColumn<int>("klicks");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("halte");
    QTest::newRow("Start") << 0 << int(es_start) << 0;
    QTest::newRow("Ziel") << 1 << int(es_ziel) << 1;
    QTest::newRow("Aufenthalt") << 2 << int(es_weiter) << 2;
  }
  void abbrechenWaehrendGedrueckt() {
    QFETCH(int, klicks);
    QFETCH(int, status);
    QFETCH(int, halte);
    Eingabe e;
    e.zug.Start(rf_blau, "Z");
    const RFahrplanCursor orte[] = {e.gleis(1, 1, 480), e.gleis(2, 1, 490)};
    for (int i = 0; i < klicks; ++i) e.klick(orte[i]);
    QVERIFY(!e.zug.Abbrechen(e.sheet));  // nothing held
    const std::vector<RHalt> vorher = e.zug.EditierterZug.Halte;
    e.zug.MouseDown(e.sheet, klicks == 2 ? e.gleis(2, 1, 490) : e.gleis(2, 1, 500));
    e.zug.MouseMove(e.sheet, e.gleis(2, 1, 497));
    QVERIFY(e.zug.Abbrechen(e.sheet));
    e.zug.MouseUp(e.sheet);
    QCOMPARE(int(e.zug.Status), status);
    QCOMPARE(int(e.zug.EditierterZug.Halte.size()), halte);
    for (std::size_t i = 0; i < vorher.size(); ++i) {
      QCOMPARE(e.zug.EditierterZug.Halte[i].anZeit, vorher[i].anZeit);
      QCOMPARE(e.zug.EditierterZug.Halte[i].abZeit, vorher[i].abZeit);
    }
    QVERIFY(e.umg.Boxen.empty());
    QVERIFY(!e.zug.Konflikt);
  }

  void fertigWaehrendGedrueckt() {
    Eingabe e;
    e.zug.Start(rf_blau, "Z");
    e.zug.MouseDown(e.sheet, e.gleis(1, 1, 480));
    e.zug.Accept(&e.sheet);
    QCOMPARE(e.zug.Status, es_startA);  // ignored until the release
    QVERIFY(e.umg.Boxen.empty());
  }
};

REGISTER_TEST(InsertZugTest);
#include "insertzug_test.moc"
