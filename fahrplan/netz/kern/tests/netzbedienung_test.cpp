// The network window's rules: every mode with every kind of click target and
// the state that matters, and every command's refusal, as one table.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "fahrplan/tests/testzuege.h"
#include "netzbedienung.h"

using namespace netz;

namespace {

// A chain A - B - C - D, stations at x = 0.1 (i - 1), y = 0.5; every station
// has the default of two connections, so B and C are full.
struct RNetz {
  // plan stands before b because b keeps a reference to it; members are built in this order and
  // destroyed in reverse.
  TFahrplanDaten plan;
  TNetzBedienung b{plan};
  RNetz() { BahnhoefeDazu(plan, {1, 1, 1, 1}); }
};

// Returns the exact place of a station, so a press there has distance 0 and wins over the
// neighbours a tenth away.
RRelPunkt bei(uint16_t bf) { return RRelPunkt{0.1f * float(bf - 1), 0.5f}; }
// Far from every station: the nearest, D at (0.3, 0.5), is about 0.64 away, well beyond the hit
// test's reach of 0.1.
const RRelPunkt Leer{0.8f, 0.1f};

// The drag of station bf by a tenth downwards, as the mouse does it.
void ziehen(TNetzBedienung &b, uint16_t bf) {
  // Pressing on the station's own place makes MoveDelta practically zero, so the following move
  // puts the station at y 0.6. No release follows: the case under test starts in the middle of the
  // drag.
  b.Druecken(TNetzTaste::links, bei(bf));
  b.Ziehen(RRelPunkt{bei(bf).x, 0.6f});
}

std::string ort(const TFahrplanDaten &p, uint16_t bf) {
  RRelPunkt r{};
  p.GetBahnhofsRelPunkt(bf, r);
  // Rounding to hundredths keeps float noise out of the comparison: 0.1f and 0.5f become "10,50".
  return std::to_string(int(std::lround(r.x * 100))) + "," + std::to_string(int(std::lround(r.y * 100)));
}

// A new line started at A: its end is asked for.
void linieAbA(RNetz &n) {
  // Leaves the mode at LinienEnde with AnfangBf 1, since the press hits A.
  n.b.LinieBeginnen();
  n.b.Druecken(TNetzTaste::links, bei(1));
}

// A copy of its own, so that a changed wording in the rules shows up as a failing case.
const char *const Daneben = "Danebengeklickt!!!\rZiel doch mal richtig!";

// One row of the table: vorher brings a fresh network into the state, tun fires the single event
// under test, and the remaining fields are what must hold afterwards. A row that leaves the mark
// alone still has to name the mark it expects.
struct RFall {
  const char *was;
  std::function<void(RNetz &)> vorher;  // the state (may be empty)
  std::function<RNetzWirkung(RNetz &)> tun;
  TNetzModus modus;  // afterwards
  TNetzFolge folge;
  const char *status;           // nullptr: none
  const char *meldung, *titel;  // nullptr: none
  uint16_t markiert;
};

}  // namespace

// Runs each row on a network of its own and checks both halves of the result: the record returned
// to the window and the mode and mark left behind in the object.
TEST(NetzBedienung, RegelnJeModusZielUndZustand) {
  using M = TNetzModus;
  using F = TNetzFolge;
  const RFall faelle[] = {
      // Normal
      {"Normal links auf Bahnhof: markiert, Ziehen beginnt",
       {},
       [](RNetz &n) { return n.b.Druecken(TNetzTaste::links, bei(2)); },
       M::Verschieben,
       F::keine,
       "Bahnhof \"B\" angeklickt",
       nullptr,
       nullptr,
       2},
      {"Normal links daneben", [](RNetz &n) { n.b.BfMarkiert = 3; },
       [](RNetz &n) { return n.b.Druecken(TNetzTaste::links, Leer); }, M::Normal, F::keine, "Kein Bahnhof angewählt",
       nullptr, nullptr, 0},
      {"Normal rechts auf Bahnhof: nur markiert",
       {},
       [](RNetz &n) { return n.b.Druecken(TNetzTaste::rechts, bei(3)); },
       M::Normal,
       F::keine,
       "Bahnhof \"C\" angeklickt",
       nullptr,
       nullptr,
       3},
      {"Normal mittlere Taste",
       {},
       [](RNetz &n) { return n.b.Druecken(TNetzTaste::andere, bei(3)); },
       M::Normal,
       F::keine,
       nullptr,
       nullptr,
       nullptr,
       0},
      {"Normal Doppelklick ohne Marke",
       {},
       [](RNetz &n) { return n.b.Doppelklick(); },
       M::Normal,
       F::keine,
       nullptr,
       nullptr,
       nullptr,
       0},
      {"Normal Escape", [](RNetz &n) { n.b.BfMarkiert = 1; }, [](RNetz &n) { return n.b.Escape(); }, M::Normal,
       F::keine, nullptr, nullptr, nullptr, 1},
      // Verschieben
      {"Verschieben: andere Tasten tun nichts", [](RNetz &n) { ziehen(n.b, 1); },
       [](RNetz &n) { return n.b.Druecken(TNetzTaste::rechts, bei(4)); }, M::Verschieben, F::keine, nullptr, nullptr,
       nullptr, 1},
      {"Verschieben loslassen im Blatt: bleibt", [](RNetz &n) { ziehen(n.b, 2); },
       [](RNetz &n) {
         // B was dragged to (0.1, 0.6), which is pixel (40, 180) on this sheet. With half a box of
         // 5 that lies inside the border, so the move is kept and reported.
         return n.b.Loslassen(true, RFlaeche{400, 300}, RRechteckGroesse{});
       },
       M::Normal, F::verschoben, nullptr, nullptr, nullptr, 2},
      {"Verschieben loslassen ausserhalb: zurueck", [](RNetz &n) { ziehen(n.b, 2); },
       [](RNetz &n) {
         // The same place as in the row above; only the release outside the sheet sends the
         // station back, before its border distance is looked at.
         return n.b.Loslassen(false, RFlaeche{400, 300}, RRechteckGroesse{});
       },
       M::Normal, F::keine, nullptr, nullptr, nullptr, 2},
      {"Verschieben loslassen am Rand: zurueck", [](RNetz &n) { ziehen(n.b, 1); },  // x = 0: inside half a box
       [](RNetz &n) {
         // A sits at x 0, so its pixel 0 is below half a box of 5 and it goes back although the
         // release was inside the sheet.
         return n.b.Loslassen(true, RFlaeche{400, 300}, RRechteckGroesse{});
       },
       M::Normal, F::keine, nullptr, nullptr, nullptr, 1},
      {"Verschieben Escape: zurueck", [](RNetz &n) { ziehen(n.b, 3); }, [](RNetz &n) { return n.b.Escape(); },
       M::Normal, F::keine, nullptr, nullptr, nullptr, 3},
      {"Verschieben Doppelklick: Info", [](RNetz &n) { n.b.Druecken(TNetzTaste::links, bei(2)); },
       [](RNetz &n) { return n.b.Doppelklick(); }, M::Normal, F::bahnhofInfo, nullptr, nullptr, nullptr, 2},
      // Setzen
      {"Setzen links: setzen", [](RNetz &n) { n.b.SetzenBeginnen(7); },
       [](RNetz &n) { return n.b.Druecken(TNetzTaste::links, Leer); }, M::Normal, F::setzen, nullptr, nullptr, nullptr,
       0},
      {"Setzen rechts: markiert, bleibt", [](RNetz &n) { n.b.SetzenBeginnen(7); },
       [](RNetz &n) { return n.b.Druecken(TNetzTaste::rechts, bei(4)); }, M::Setzen, F::keine,
       "Bahnhof \"D\" angeklickt", nullptr, nullptr, 4},
      {"Setzen Escape", [](RNetz &n) { n.b.SetzenBeginnen(7); }, [](RNetz &n) { return n.b.Escape(); }, M::Normal,
       F::keine, "", nullptr, nullptr, 0},
      // Linienanfang, Linienende
      {"Linienanfang auf Bahnhof", [](RNetz &n) { n.b.LinieBeginnen(); },
       [](RNetz &n) { return n.b.Druecken(TNetzTaste::links, bei(1)); }, M::LinienEnde, F::keine,
       "Linienstart in \"A\"", nullptr, nullptr, 0},
      {"Linienanfang daneben", [](RNetz &n) { n.b.LinieBeginnen(); },
       [](RNetz &n) { return n.b.Druecken(TNetzTaste::links, Leer); }, M::Normal, F::keine, nullptr, Daneben,
       "Linienanfang", 0},
      {"Linienanfang Escape", [](RNetz &n) { n.b.LinieBeginnen(); }, [](RNetz &n) { return n.b.Escape(); }, M::Normal,
       F::keine, "", nullptr, nullptr, 0},
      {"Linienende auf Bahnhof", linieAbA, [](RNetz &n) { return n.b.Druecken(TNetzTaste::links, bei(3)); }, M::Normal,
       F::linieDefinieren, "Linienende in \"C\"", nullptr, nullptr, 0},
      {"Linienende daneben", linieAbA, [](RNetz &n) { return n.b.Druecken(TNetzTaste::links, Leer); }, M::Normal,
       F::keine, nullptr, Daneben, "Lienienende", 0},
      {"Linienende Escape", linieAbA, [](RNetz &n) { return n.b.Escape(); }, M::Normal, F::keine, "", nullptr, nullptr,
       0},
      {"Linienende rechts: markiert, bleibt", linieAbA,
       [](RNetz &n) { return n.b.Druecken(TNetzTaste::rechts, bei(2)); }, M::LinienEnde, F::keine,
       "Bahnhof \"B\" angeklickt", nullptr, nullptr, 2},
  };
  for (const RFall &f : faelle) {
    SCOPED_TRACE(f.was);
    // Built anew for each row, so no mark, mode or moved station leaks into the next one.
    RNetz n;
    // Rows with {} hold an empty std::function, and calling that would throw.
    if (f.vorher) f.vorher(n);
    const RNetzWirkung w = f.tun(n);
    EXPECT_EQ(n.b.Modus, f.modus);
    EXPECT_EQ(w.Folge, f.folge);
    // Presence is checked apart from the text, because an empty status and no status are different
    // answers: Escape from a placing mode gives "", Escape in Normal gives none.
    EXPECT_EQ(w.Status.has_value(), f.status != nullptr);
    // EXPECT does not stop the test, so the optional must be tested again before it is
    // dereferenced.
    if (f.status && w.Status) {
      EXPECT_EQ(*w.Status, f.status);
    }
    EXPECT_EQ(w.Meldung.has_value(), f.meldung != nullptr);
    if (f.meldung && w.Meldung) {
      // The extra parentheses keep the macro from splitting the braces at their commas. Stop is
      // false in every row, as none of the mouse rules shows the stop icon.
      EXPECT_EQ(*w.Meldung, (RNetzMeldung{f.meldung, f.titel, false}));
    }
    EXPECT_EQ(n.b.BfMarkiert, f.markiert);
    // Unless a drag goes on or ended with a move, every station is where it was.
    if (n.b.Modus != M::Verschieben && w.Folge != F::verschoben) {
      EXPECT_EQ(ort(n.plan, 1) + " " + ort(n.plan, 2) + " " + ort(n.plan, 3), "0,50 10,50 20,50");
    }
  }
}

// Asks each command whether it is refused, again on a fresh network per row. The checks of a
// command run in a fixed order, so each row sets up a state that passes the earlier checks and
// meets the one it is named after.
TEST(NetzBedienung, VerweigerungenDerBefehle) {
  struct RVerweigerung {
    const char *was;
    std::function<void(RNetz &)> vorher;
    std::function<std::optional<RNetzMeldung>(RNetz &)> frage;
    // An empty value means that the command is allowed.
    std::optional<RNetzMeldung> erwartet;
  };
  // Wraps the expected message in an optional, so that rows with a refusal and rows with
  // std::nullopt compare in the same way.
  const auto m = [](const char *text, const char *titel, bool stop = false) {
    return std::optional<RNetzMeldung>(RNetzMeldung{text, titel, stop});
  };
  const RVerweigerung faelle[] = {
      {"Bahnhof dazu ohne Datenbank",
       {},
       [](RNetz &n) { return n.b.BahnhofDazuVerweigert(false); },
       m("Sie müssen erst eine Bahnhofs-Datenbank öffnen, befor Sie Bahnhöfe in das Netz einfügen können!", "Fehler",
         true)},
      {"Bahnhof dazu ohne Marke",
       {},
       [](RNetz &n) { return n.b.BahnhofDazuVerweigert(true); },
       m("Sie müssen erst einen Bahnhof markieren,\rzu dem der neue Bahnhof direkte Verbindung haben soll", "Fehler!")},
      {"Bahnhof dazu an vollen Bahnhof", [](RNetz &n) { n.b.BfMarkiert = 2; },
       [](RNetz &n) { return n.b.BahnhofDazuVerweigert(true); },
       m("B hat nicht genug Strecken, um den neuen Bahnhof anzufügen", "Fehler!")},
      {"Bahnhof dazu an Endbahnhof", [](RNetz &n) { n.b.BfMarkiert = 4; },
       [](RNetz &n) { return n.b.BahnhofDazuVerweigert(true); }, std::nullopt},
      {"Bahnhof dazu ins leere Netz", [](RNetz &n) { n.plan.ReInit(); },
       [](RNetz &n) { return n.b.BahnhofDazuVerweigert(true); }, std::nullopt},
      {"Loeschen ohne Marke",
       {},
       [](RNetz &n) { return n.b.LoeschenVerweigert(false); },
       m("Markieren Sie erstmal den zu löschenden Bahnhof", "Idiot!")},
      {"Loeschen eines mittleren", [](RNetz &n) { n.b.BfMarkiert = 2; },
       [](RNetz &n) { return n.b.LoeschenVerweigert(false); },
       m("Es können nur Endbahnhöfe gelöscht werden.", "nun aber mal langsam")},
      {"Loeschen an einer Linie",
       [](RNetz &n) {
         // A has only B as neighbour, so the check for end stations passes and the line's colour
         // on the edge between them is what refuses.
         n.plan.LinieDazu(1, 2, "L", rot);
         n.b.BfMarkiert = 1;
       },
       [](RNetz &n) { return n.b.LoeschenVerweigert(false); },
       m("Es können keine Bahnhöfe gelöscht werden, die an einer registrierten Strecke liegen!", "Bahnhof löschen")},
      {"Loeschen mit Zug",
       [](RNetz &n) {
         // The train uses C and D, stations 3 and 4. No line is registered, so the colour check
         // lets D through and the train is the reason for the refusal.
         ZugDazu(n.plan, rf_blau, "Z", {{3, 1, 480, 480}, {4, 1, 490, 490}});
         n.b.BfMarkiert = 4;
       },
       [](RNetz &n) { return n.b.LoeschenVerweigert(false); },
       m("Es können keine Bahnhöfe gelöscht werden, durch die Züge verkehren!", "Bahnhof löschen")},
      {"Loeschen mit haltendem Eingabezug", [](RNetz &n) { n.b.BfMarkiert = 4; },
       [](RNetz &n) { return n.b.LoeschenVerweigert(true); },
       m("Es können keine Bahnhöfe gelöscht werden, durch die Züge verkehren!", "Bahnhof löschen")},
      {"Loeschen eines freien Endbahnhofs", [](RNetz &n) { n.b.BfMarkiert = 4; },
       [](RNetz &n) { return n.b.LoeschenVerweigert(false); }, std::nullopt},
      {"Linie dazu ohne Netz",
       [](RNetz &n) {
         // The chain from the constructor is cleared first; one station alone is still too few for
         // a line.
         n.plan.ReInit();
         BahnhoefeDazu(n.plan, {1});
       },
       [](RNetz &n) { return n.b.LinieDazuVerweigert(); },
       m("malen Sie erstmal ein Streckennetz...", "ruhiger werden!")},
      {"Linie dazu ohne freie Farbe",
       [](RNetz &n) {
         n.plan.ReInit();
         BahnhoefeDazu(n.plan, {1, 1, 1, 1, 1, 1, 1});
         // Seven stations in a chain give six stretches, and each takes a line in a colour of its
         // own: i = 1 joins stations 1 and 2 with colour 0, i = 6 joins 6 and 7 with colour 5.
         // After that FreieFarben is empty.
         for (uint16_t i = 1; i <= 6; ++i) n.plan.LinieDazu(i, uint16_t(i + 1), "L", unsigned(i - 1));
       },
       [](RNetz &n) { return n.b.LinieDazuVerweigert(); }, m("Es steht keine Farbe mehr zur Verfuegung", "Fehler!")},
      {"Linie dazu", {}, [](RNetz &n) { return n.b.LinieDazuVerweigert(); }, std::nullopt},
      {"Linienende am Anfang",
       {},
       [](RNetz &) { return TNetzBedienung::LinienEndeVerweigert(2, 2); },
       m("Anfangs- und Zielbahnhof müssen unterschiedlich sein!!!", "Linienende")},
      {"Linienende woanders", {}, [](RNetz &) { return TNetzBedienung::LinienEndeVerweigert(2, 3); }, std::nullopt},
  };
  for (const RVerweigerung &f : faelle) {
    SCOPED_TRACE(f.was);
    RNetz n;
    if (f.vorher) f.vorher(n);
    // Compares text, title and stop icon at once; an unexpected refusal also fails, since a filled
    // optional never equals an empty one.
    EXPECT_EQ(f.frage(n), f.erwartet);
  }
}

// The picture's arithmetic the rules rest on: the hit test's reach and the
// border that sends a released station back.
TEST(NetzBedienung, TrefferUndRand) {
  RNetz n;
  // B is 0.04 away and C 0.06, so both are within reach and the nearer one must win.
  EXPECT_EQ(NetzHitTest(n.plan, RRelPunkt{0.14f, 0.5f}), 2);
  // The offsets from D are 0.05 and 0.1, a distance of about 0.112. C is farther still, so nothing
  // is hit.
  EXPECT_EQ(NetzHitTest(n.plan, RRelPunkt{0.35f, 0.6f}), 0);  // 0.1 away from D is too far
  const RRechteckGroesse g;
  // Half a box is 5 and y 150 lies well inside, so x alone decides in these three checks: 4 goes
  // back and 5 is the first to stay.
  EXPECT_TRUE(ZurueckLegen(RPixel{4, 150}, RFlaeche{400, 300}, g));
  EXPECT_FALSE(ZurueckLegen(RPixel{5, 150}, RFlaeche{400, 300}, g));
  // The right border excludes its limit: 400 - 5 = 395 already goes back, and 394 would be the
  // last to stay.
  EXPECT_TRUE(ZurueckLegen(RPixel{395, 150}, RFlaeche{400, 300}, g));
}
