/*
 * Drives TTrassikPlan's result checks into their failures by binding a table of fake library
 * functions, then reads a fixture plan through the real library. Most fakes answer with the shared
 * g_antwort, and Fatal turns the exception thrown by the fatal handler into a text to compare. The
 * bindings are one process-wide set, so a test that binds something else has to bind the default
 * tables again before it ends. The handler set by DruckTestsEinrichten must be in place, since
 * without it a failed check ends in Laufzeitfehler instead of an exception.
 */
#include <QTest>

#include <vector>

#include "trassikplan.h"
#include "platform/tests/testregistry.h"
#include "testhilfe.h"

namespace {

// A plan library whose answers the test chooses.
int16_t g_antwort = 0;
TtrassikResult Antwort0(hPLN) { return g_antwort; }
TtrassikResult Antwort1(hPLN, uint16_t) { return g_antwort; }
// A fixed answer between 1 and 16383 passes the check in DateiLaden and counts as a loaded plan,
// whatever g_antwort holds.
TtrassikResult Laden(const char *) { return 7; }
TtrassikResult ZugDaten(hPLN, uint16_t, RZugDaten *) { return g_antwort; }
TtrassikResult Waypoints(hPLN, uint16_t, RWaypoint *, uint16_t) { return g_antwort; }
// Fixed at 2 so that GetZugWaypoints gets past its count call and g_antwort decides the second
// call, the one that fills the buffer.
TtrassikResult WaypointsAnzahl(hPLN, uint16_t) { return 2; }
TtrassikResult ZeitRange(hPLN, uint16_t, int16_t *, int16_t *) { return g_antwort; }
TtrassikResult Bahnhof(hPLN, uint16_t, RBahnhofsDaten *) { return g_antwort; }
TtrassikResult Gleis(hPLN, uint16_t, uint16_t, RGleisDaten *) { return g_antwort; }
TtrassikResult Linie(hPLN, uint16_t, RLinie *) { return g_antwort; }
TtrassikResult Knoten(hPLN, uint16_t, uint16_t) { return g_antwort; }

// The position of the entries matters to fehlendeOrdinalzahl, which removes index 5. The entry
// with ordinal 0 ends the table.
std::vector<FpOrdinal> FalscheTabelle() {
  // The cast drops the signature, and the binding casts back to the type of the target field. Each
  // fake must therefore match its field exactly; the compiler reports no mismatch.
  auto e = [](uint16_t o, auto f) { return FpOrdinal{o, "", reinterpret_cast<FpProc>(f)}; };
  return {e(TRASSIK_ORD_PLN_DATEILADEN, &Laden),
          e(TRASSIK_ORD_PLN_CLOSE, &Antwort0),
          e(TRASSIK_ORD_PLN_ZUEGEGETANZAHL, &Antwort0),
          e(TRASSIK_ORD_PLN_GETZUGDATEN, &ZugDaten),
          e(TRASSIK_ORD_PLN_GETZUGWAYPOINTSANZAHL, &WaypointsAnzahl),
          e(TRASSIK_ORD_PLN_GETZUGWAYPOINTS, &Waypoints),
          e(TRASSIK_ORD_PLN_GETZEITRANGE, &ZeitRange),
          e(TRASSIK_ORD_PLN_GETBAHNHOFSDATEN, &Bahnhof),
          e(TRASSIK_ORD_PLN_GETANZAHLGLEISE, &Antwort1),
          e(TRASSIK_ORD_PLN_GETGLEISDATEN, &Gleis),
          e(TRASSIK_ORD_PLN_GETLINIE, &Linie),
          e(TRASSIK_ORD_PLN_LINIEUMDREHEN, &Antwort1),
          e(TRASSIK_ORD_PLN_LINIEGETKNOTENANZAHL, &Antwort1),
          e(TRASSIK_ORD_PLN_LINIEGETKNOTEN, &Knoten),
          e(TRASSIK_ORD_PLN_NODESGETANZAHL, &Antwort0),
          {0, nullptr, nullptr}};
}

// The fatal text of a call, empty when it went through.
template <class F>
std::string Fatal(F f) {
  try {
    f();
  } catch (const FatalAbbruch &a) {
    return a.text;
  }
  return {};
}

}  // namespace

class TrassikPlanTest : public QObject {
  Q_OBJECT
 private slots:
  // Qt Test runs checkResultTexte once for each row; the column names must match its QFETCH names.
  // The highest value is itself valid, so 16383 of 16383 gives an empty text while 2 of 1 is a
  // range error.
  void checkResultTexte_data() {
    QTest::addColumn<int>("ergebnis");
    QTest::addColumn<int>("hoechster");
    QTest::addColumn<QString>("text");
    QTest::newRow("ok 0") << 0 << 0 << "";
    QTest::newRow("ok top") << 16383 << 16383 << "";
    QTest::newRow("-1") << -1 << 0 << "CheckResult: Invalid handle in Op";
    QTest::newRow("-2") << -2 << 1 << "CheckResult: Invalid parameter in Op";
    QTest::newRow("-3") << -3 << 0 << "CheckResult: Out of resources in Op";
    QTest::newRow("-4") << -4 << 0 << "CheckResult: Reentrant call in Op";
    QTest::newRow("-5") << -5 << 0 << "CheckResult: Unknown error in Op";
    QTest::newRow("above") << 2 << 1 << "CheckResult: Range check error in Op";
  }
  void checkResultTexte() {
    QFETCH(int, ergebnis);
    QFETCH(int, hoechster);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(CheckResultText("Op", ergebnis, hoechster)), text);
  }

  // Every call checks its own range and names its operation.
  void ergebnisseAusserhalbSindFatal() {
    const std::vector<FpOrdinal> t = FalscheTabelle();
    // Only the plan functions are faked; the text functions still come from the real table.
    QCOMPARE(DruckImporteBinden(t.data(), MERVAK_ORDINALS()), uint16_t(0));
    {
      // The inner block destroys p while the fakes are still bound, so the handle 7 never reaches
      // the real library.
      TTrassikPlan p;
      QVERIFY(p.DateiLaden("x.pln"));
      // Handle is already 7, so the second load is refused before the library is called.
      QCOMPARE(Fatal([&] { p.DateiLaden("y.pln"); }), std::string("DateiLaden: Object is not idle."));
      struct Fall {
        int16_t antwort;
        std::function<void()> f;
        const char *text;
      };
      RLinie l{};
      int16_t a = 0, b = 0;
      // Where the limit allows it, the answer lies just above the highest valid one: 1 for
      // GetZugDaten (limit 0), 2 for GetLinie (limit 1), 16384 for LinieGetKnoten (limit 16383).
      // Counts with the limit 32767 fill the whole positive range of int16_t, so they are failed
      // with negative answers. Close comes last, as it clears Handle before its result is checked.
      const Fall faelle[] = {
          {-1, [&] { p.ZuegeGetAnzahl(); }, "CheckResult: Invalid handle in ZuegeGetAnzahl"},
          {1, [&] { p.GetZugDaten(1); }, "CheckResult: Range check error in GetZugDaten"},
          {2, [&] { p.GetZugWaypoints(1); }, "CheckResult: Range check error in GetZugWaypoints"},
          // "buffer too small" is no success
          {0, [&] { p.GetZugWaypoints(1); }, "CheckResult: Range check error in GetZugWaypoints"},
          {-2, [&] { p.GetZeitRange(1, a, b); }, "CheckResult: Invalid parameter in GetZeitRange"},
          {-3, [&] { p.GetBahnhofsDaten(1); }, "CheckResult: Out of resources in GetBahnhofsDaten"},
          {-4, [&] { p.GetAnzahlGleise(1); }, "CheckResult: Reentrant call in GetAnzahlGleise"},
          {-9, [&] { p.GetGleisDaten(1, 1); }, "CheckResult: Unknown error in GetGleisDaten"},
          {2, [&] { p.GetLinie(0, l); }, "CheckResult: Range check error in GetLinie"},
          {1, [&] { p.LinieUmdrehen(0); }, "CheckResult: Range check error in LinieUmdrehen"},
          {-1, [&] { p.LinieGetKnotenAnzahl(0); }, "CheckResult: Invalid handle in LinieGetKnotenAnzahl"},
          {16384, [&] { p.LinieGetKnoten(0, 1); }, "CheckResult: Range check error in LinieGetKnoten"},
          {-2, [&] { p.NodesGetAnzahl(); }, "CheckResult: Invalid parameter in NodesGetAnzahl"},
          {1, [&] { p.Close(); }, "CheckResult: Range check error in Close"},
      };
      for (const Fall &f : faelle) {
        g_antwort = f.antwort;
        QCOMPARE(Fatal(f.f), std::string(f.text));
      }
      // 0 is the one valid answer to Close, so leaving the block cannot raise a fatal error from
      // the destructor.
      g_antwort = 0;
      p.Handle = 0;
    }
    // Puts the default bindings back for the tests that follow.
    QCOMPARE(DruckImporteBinden(), uint16_t(0));
  }

  void fehlendeOrdinalzahl() {
    std::vector<FpOrdinal> t = FalscheTabelle();
    t.erase(t.begin() + 5);  // GetZugWaypoints
    // The return value is the missing ordinal itself; 0 would mean that everything was bound.
    QCOMPARE(DruckImporteBinden(t.data(), MERVAK_ORDINALS()), uint16_t(TRASSIK_ORD_PLN_GETZUGWAYPOINTS));
    // A table with nothing but its end mark. The plan table is complete here, so the search gets
    // as far as the second library and reports the first ordinal wanted from it.
    const FpOrdinal leer[] = {{0, nullptr, nullptr}};
    QCOMPARE(DruckImporteBinden(TRASSIK_ORDINALS(), leer), uint16_t(TOOL_ORD_ABORTPARAM));
    QCOMPARE(DruckImporteBinden(), uint16_t(0));
  }

  // The abort dialog's text is the CheckResult text itself.
  void meldung64IstDerText() {
    const uint16_t h = DruckStrings();
    QVERIFY(h != 0);
    // The strings are registered once; a second call returns the stored handle.
    QCOMPARE(DruckStrings(), h);
    const std::string t = CheckResultText("GetLinie", 2, 1);
    TOOL_PARAM p{TOOL_PARAM_TEXT, 0, t.c_str()};
    TOOL_PARAMLIST l{&p, 1};
    char buf[256] = {};
    // String 64 is just "%s", so the parameter must come out unchanged. p points into t, which has
    // to live until this call is done.
    QCOMPARE(int(TOOL_LOADSTRINGPARAM(h, 64, buf, sizeof buf, &l)), 1);
    QCOMPARE(std::string(buf), t);
  }

  // Through the real library: waypoints of a train as loaded.
  void echteBibliothek() {
    TTrassikPlan p;
    QVERIFY(p.DateiLaden(Fixture("klein.pln").toStdString()));
    QCOMPARE(p.ZuegeGetAnzahl(), 2);
    const auto w = p.GetZugWaypoints(1);
    QCOMPARE(int(w.size()), 3);
    QCOMPARE(int(w[1].anZeit), 520);
    QCOMPARE(int(w[1].abZeit), 525);
    RLinie l{};
    QVERIFY(p.GetLinie(0, l));
    QCOMPARE(QByteArray(l.name), QByteArray("Hauptbahn"));
    // A colour without a line gives the library result 0, which is within the limit 1: GetLinie
    // returns false and no fatal error is raised.
    QVERIFY(!p.GetLinie(5, l));
    p.Close();
    QCOMPARE(int(p.Handle), 0);
  }
};

REGISTER_TEST(TrassikPlanTest);
#include "trassikplan_test.moc"
