/*
 * Checks the findings for one train in two layers. The first builds small plans directly as
 * TCheckDaten and runs each check through three searches (a literal one written here, the index
 * and the walk over all entries), which must give the same texts and severities in the same order.
 * Fixed cases give the expected wording, random plans the breadth. The second layer goes through
 * TFahrplanDaten: its findings list, which grows from call to call until ResetCheck, the train
 * being entered as number 0, and an index kept between checks that has to be told of changes.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "check.h"
#include "texttools.h"

namespace {

// A finding as a plain value. The tests compare whole vectors of it, so a wrong order or a missing
// or doubled finding fails just like a wrong text.
struct Befund {
  int Schwere;
  std::string Text;
  bool operator==(const Befund &o) const { return Schwere == o.Schwere && Text == o.Text; }
};

// Positions in the list run from 1 to GetAnzahl; GetRec answers null outside them, so the bounds
// of the loop must hold.
std::vector<Befund> Befunde(const TFehlerArray &f) {
  std::vector<Befund> v;
  for (uint16_t i = 1; i <= f.GetAnzahl(); ++i)
    v.push_back({f.GetRec(i)->Schwere, FeldLesen(f.GetRec(i)->Beschreibung)});
  return v;
}

// GoogleTest finds this through the namespace of Befund, so it has to stay beside the type;
// without it a failed comparison would show raw bytes instead of severity and text.
void PrintTo(const Befund &b, std::ostream *os) { *os << b.Schwere << " " << b.Text; }

// Everything but regulator and name starts as zero, so a test depends on nothing it did not set.
RZugDaten Daten(uint8_t regler, std::string_view name) {
  RZugDaten d{};
  d.Regler = regler;
  FeldSetzen(d.name, name);
  return d;
}

// Station and track count from 1, times are minutes of the day: 475 appears in the findings as 7h
// 55min, 480 as 8h 00min.
struct Wp {
  uint16_t bf, gl;
  int16_t an, ab;
};
// Holds no number of its own: in Plan the position in the list decides, the first train being
// number 1.
struct Zug {
  uint8_t regler;
  std::string name;
  std::vector<Wp> wps;
};

// Stations A-dorf (tracks "1", "2"), B-stadt (tracks "1", "2"), C-hausen (track
// "1", admits only blau and braun).
TCheckDaten Plan(const std::vector<Zug> &zuege, const Zug *eingabe = nullptr) {
  TCheckDaten d;
  // The second argument has one bit for each colour number. 62 is bits 1 to 5 and 6 is bits 1 and
  // 2, so colour 3 (grau) may pass Adorf and Bestadt but not Chausen, and 16 may pass none of
  // them.
  d.BahnhofDazu("Adorf", 62, {"1", "2"});
  d.BahnhofDazu("Bestadt", 62, {"1", "2"});
  d.BahnhofDazu("Chausen", 6, {"1"});
  auto zug = [&](uint16_t nr, const Zug &z) {
    d.ZugBeginnen(nr, Daten(z.regler, z.name));
    for (const Wp &w : z.wps) d.WaypointDazu(w.bf, w.gl, w.an, w.ab);
  };
  // The train being entered is begun first, as number 0. The listed trains keep the numbers from 1
  // up whether or not it is there.
  if (eingabe) zug(0, *eingabe);
  for (std::size_t i = 0; i < zuege.size(); ++i) zug(static_cast<uint16_t>(i + 1), zuege[i]);
  return d;
}

// The reference search: the literal reading of the pair rules, every waypoint
// of every train compared with the query.
class TDirekteSuche : public TCheckSuche {
 public:
  explicit TDirekteSuche(const TCheckDaten &d) : D(d) {}
  // Appends every hit in ascending train and waypoint order. The queried train is found as well if
  // it matches, since nothing here knows who asks. Both interval ends are inclusive: a stay
  // 480-482 is hit by a query 482-482.
  void Suchen(TCheckArt art, uint32_t schluessel, int32_t A, int32_t B,
              std::vector<TCheckEintrag> &treffer) const override {
    // For tracks the upper half of the key is the station and the lower half the track, so
    // 0x00020001 is station 2, track 1. For sections the halves are the two stations. For colours
    // the whole key is the colour number and x and y go unused.
    const uint16_t x = static_cast<uint16_t>(schluessel >> 16), y = static_cast<uint16_t>(schluessel & 0xFFFF);
    for (uint16_t i = 1; i <= D.ZuegeAnzahl(); ++i) {
      const TCheckZug &zi = D.Zuege[i];
      // A colour is occupied by the whole run, from the departure at the first waypoint to the
      // arrival at the last, so a train gives one hit at most, with waypoint 0. Regulator 0 never
      // counts. A run 490-500 is still hit by a query ending at 490; that merely touching runs
      // yield no finding is therefore settled outside this search.
      if (art == TCheckArt::Farbe) {
        if (zi.Regler == 0 || zi.Regler != schluessel || zi.Anzahl == 0) continue;
        const int iStart = D.Wp(zi, 1).ab, iStop = D.Wp(zi, zi.Anzahl).an;
        if (iStart <= B && A <= iStop) treffer.push_back({schluessel, iStart, iStop, i, 0});
        continue;
      }
      for (uint16_t l = 1; l <= zi.Anzahl; ++l) {
        const TCheckWaypoint &wl = D.Wp(zi, l);
        // Station 0 marks a bad place. It is skipped here as a stay and as the end of a section,
        // and below, as predecessor, also as the start of one.
        if (wl.Bf == 0) continue;
        if (art == TCheckArt::Gleis) {
          if (wl.Bf == x && wl.Gleis == y && wl.an <= B && A <= wl.ab)
            treffer.push_back({schluessel, wl.an, wl.ab, i, l});
          continue;
        }
        // A section needs a predecessor, which the first waypoint does not have.
        if (l == 1) continue;
        const TCheckWaypoint &vl = D.Wp(zi, l - 1);
        if (vl.Bf == 0) continue;
        // Direction does not matter, nor do the tracks. The section is occupied from the departure
        // at the predecessor to the arrival here: a run from 1 to 2 at 480-490 meets one from 2 to
        // 1 at 485-495, because 485 <= 490 and 480 <= 495. The hit is listed under the later
        // waypoint.
        const bool gleicheStrecke = (wl.Bf == x && vl.Bf == y) || (wl.Bf == y && vl.Bf == x);
        if (gleicheStrecke && vl.ab <= B && A <= wl.an) treffer.push_back({schluessel, vl.ab, wl.an, i, l});
      }
    }
  }
  // Answers every train of that name in ascending order, the asking one and those before the start
  // number included; leaving these out is up to CheckZug.
  void Namensgleiche(const std::string &name, std::vector<uint16_t> &zuege) const override {
    for (uint16_t i = 1; i <= D.ZuegeAnzahl(); ++i)
      if (D.Zuege[i].Name == name) zuege.push_back(i);
  }

 private:
  // Only a reference, so the data must outlive the search.
  const TCheckDaten &D;
};

// The findings of CheckZug(z, s) through the reference search; the index and
// the walk over all entries must find the same.
std::vector<Befund> Pruefe(const TCheckDaten &d, uint16_t z, uint16_t s) {
  TFehlerArray direkt, index, durchlauf;
  CheckZug(d, TDirekteSuche(d), z, s, direkt);
  TCheckIndex(d).CheckZug(z, s, index);
  CheckZug(d, TCheckDurchlauf(d), z, s, durchlauf);
  EXPECT_EQ(Befunde(direkt), Befunde(index)) << "z=" << z << " s=" << s;
  EXPECT_EQ(Befunde(direkt), Befunde(durchlauf)) << "z=" << z << " s=" << s;
  return Befunde(direkt);
}

// The values expected in Schwere. In these tests 0 goes with conflicts between trains, doubled or
// empty names and colours a station does not admit, 1 with times that do not fit and an overlong
// name, 2 with too few waypoints, bad places and a colour out of range.
constexpr int W = 0, E = 1, F = 2;

// Train z is checked by itself and against the trains from number s on. With z=1 and s=2 only
// later trains count; with z=s=1 the train meets its own number, which must give no finding
// against itself.
struct Fall {
  const char *was;
  std::vector<Zug> zuege;
  uint16_t z, s;
  std::vector<Befund> erwartet;
};

class CheckZugFall : public ::testing::TestWithParam<Fall> {};

// Pruefe has already compared the three searches with each other. If only this comparison fails,
// they agree on something the table does not expect.
TEST_P(CheckZugFall, Findings) {
  const Fall &f = GetParam();
  EXPECT_EQ(Pruefe(Plan(f.zuege), f.z, f.s), f.erwartet) << f.was;
}

// A train without findings of its own: the minimum of two waypoints, equal arrival and departure
// at both ends, and a positive travel time.
const std::vector<Wp> ok = {{1, 1, 480, 480}, {2, 1, 490, 490}};

// Expected texts are Windows-1252. A literal is split after \xFC or \xDC where a letter such as b
// or e follows, since the compiler would otherwise read it as a further hex digit. Travel time
// runs from departure to next arrival: 498 to 470 gives -28min. Names are compared before the
// waypoints are counted, so a train with one waypoint still gets the same-name finding. Cases are
// named by position, so inserting one renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    Train, CheckZugFall,
    ::testing::Values(
        Fall{"clean train", {{1, "RE 1", ok}}, 1, 2, {}},
        Fall{"travel time 0",
             {{0, "RE 1", {{1, 1, 480, 480}, {2, 1, 480, 482}, {3, 1, 490, 490}}}},
             1,
             2,
             {{E, "Zug \"RE 1\": Fahrzeit 0min zwischen 1. und 2. Datum"}}},
        Fall{"negative travel time and departure before arrival",
             {{0, "RE 1", {{1, 1, 480, 480}, {2, 1, 500, 498}, {3, 1, 470, 470}}}},
             1,
             2,
             {{E, "Zug \"RE 1\": Abfahrt vor Ankunft im 2. Datum"},
              {E, "Zug \"RE 1\": Fahrzeit -28min zwischen 2. und 3. Datum"}}},
        Fall{"first and last stop with different times",
             {{0, "RE 1", {{1, 1, 475, 480}, {2, 1, 490, 491}}}},
             1,
             2,
             {{E, "Zug \"RE 1\": An-/Abzeit im ersten Bahnhof sind nicht identisch, An=7h 55min Ab=8h 00min"},
              {E, "Zug \"RE 1\": An-/Abzeit im letzten Bahnhof sind nicht identisch, An=8h 10min Ab=8h 11min"}}},
        Fall{"no waypoints ends the check",
             {{1, "RE 1", {}}, {1, "RE 2", ok}},
             1,
             2,
             {{F, "Zug \"RE 1\": Keine Daten vorhanden (Minimum ist zwei)"}}},
        Fall{"one waypoint ends the check",
             {{1, "RE 1", {{1, 1, 480, 480}}}, {1, "RE 1", ok}},
             1,
             2,
             {{W, "Z\xFCge mit internen Nummern #1 und #2 haben den selben Namen: \"RE 1\""},
              {F, "Zug \"RE 1\": Nur ein Datum vorhanden (Minimum ist zwei)"}}},
        Fall{"empty name", {{0, "x", {}}, {0, "", ok}}, 2, 1, {{W, "Zug mit interner Nummer #2 hat keinen Namen"}}},
        Fall{"colour out of range, named by its number",
             {{16, "RE 1", ok}},
             1,
             2,
             {{F, "Zug \"RE 1\": Reglerfarbe out of range"},
              {W, "RE 1 f\xE4hrt auf 16 durch Adorf, obwohl der Bahnhof diese Farbe nicht zul\xE4sst."},
              {W, "RE 1 f\xE4hrt auf 16 durch Bestadt, obwohl der Bahnhof diese Farbe nicht zul\xE4sst."}}},
        Fall{"colour not admitted",
             {{3, "G 7", {{2, 1, 480, 480}, {3, 1, 490, 490}}}},
             1,
             2,
             {{W, "G 7 f\xE4hrt auf grau durch Chausen, obwohl der Bahnhof diese Farbe nicht zul\xE4sst."}}},
        Fall{"bad places: track 0, track above the count, no station",
             {{2, "RE 1", {{1, 1, 480, 480}, {3, 0, 490, 490}, {3, 2, 500, 500}, {9, 1, 510, 510}}}},
             1,
             2,
             {{F, "Zug \"RE 1\": Ort im 2. Datum fehlerhaft!"},
              {F, "Zug \"RE 1\": Ort im 3. Datum fehlerhaft!"},
              {F, "Zug \"RE 1\": Ort im 4. Datum fehlerhaft!"}}},
        Fall{"touching stays in one track",
             {{0, "A", {{1, 1, 470, 470}, {2, 1, 480, 482}, {3, 1, 499, 499}}},
              {0, "B", {{2, 1, 482, 482}, {1, 2, 600, 600}}}},
             1,
             2,
             {{W,
               "Z\xFCge A und B \xFC"
               "berschneiden sich in Bestadt in Gleis 1"}}},
        Fall{"stays in different tracks",
             {{0, "A", {{1, 1, 470, 470}, {2, 1, 480, 482}, {3, 1, 499, 499}}},
              {0, "B", {{2, 2, 482, 482}, {1, 2, 600, 600}}}},
             1,
             2,
             {}},
        Fall{"opposite runs on one section; tracks do not matter",
             {{0, "A", {{1, 1, 480, 480}, {2, 1, 490, 490}}}, {0, "B", {{2, 2, 485, 485}, {1, 2, 495, 495}}}},
             1,
             2,
             {{W,
               "Z\xFCge A und B \xFC"
               "berschneiden sich auf Strecke zwischen Bestadt und Adorf"}}},
        Fall{"a bad place takes no part as predecessor",
             {{0, "A", {{1, 0, 480, 480}, {2, 1, 490, 490}}}, {0, "B", {{2, 2, 485, 485}, {1, 2, 495, 495}}}},
             1,
             2,
             {{F, "Zug \"A\": Ort im 1. Datum fehlerhaft!"}}},
        Fall{"one colour: touching runs", {{1, "A", ok}, {1, "B", {{2, 2, 490, 490}, {3, 1, 500, 500}}}}, 1, 2, {}},
        Fall{"one colour: overlapping runs",
             {{1, "A", {{1, 1, 480, 480}, {2, 1, 491, 491}}}, {1, "B", {{2, 2, 490, 490}, {3, 1, 500, 500}}}},
             1,
             2,
             {{W, "Z\xFCge A und B fahren gleichzeitig auf der gleiche Farbe."}}},
        Fall{"no regulator never counts",
             {{0, "A", {{1, 1, 480, 480}, {2, 1, 491, 491}}}, {0, "B", {{2, 2, 490, 490}, {3, 1, 500, 500}}}},
             1,
             2,
             {}},
        Fall{"same names from Start on, in number order",
             {{0, "X", ok}, {0, "X", {}}, {0, "X", {}}},
             1,
             2,
             {{W, "Z\xFCge mit internen Nummern #1 und #2 haben den selben Namen: \"X\""},
              {W, "Z\xFCge mit internen Nummern #1 und #3 haben den selben Namen: \"X\""}}},
        Fall{"same names after Start only",
             {{0, "X", {}}, {0, "X", ok}, {0, "X", {}}},
             2,
             3,
             {{W, "Z\xFCge mit internen Nummern #2 und #3 haben den selben Namen: \"X\""}}},
        Fall{"findings per waypoint in train order, track before section",
             {{1, "A", {{1, 1, 480, 480}, {2, 1, 490, 490}}},
              {0, "B", {{1, 2, 470, 470}, {2, 1, 489, 491}}},
              {0, "C", {{1, 1, 480, 480}, {2, 2, 490, 490}}},
              {1, "D", {{1, 1, 470, 482}, {3, 1, 500, 500}}}},
             1,
             1,
             {{W,
               "Z\xFCge A und C \xFC"
               "berschneiden sich in Adorf in Gleis 1"},
              {W,
               "Z\xFCge A und D \xFC"
               "berschneiden sich in Adorf in Gleis 1"},
              {W,
               "Z\xFCge A und B \xFC"
               "berschneiden sich in Bestadt in Gleis 1"},
              {W,
               "Z\xFCge A und B \xFC"
               "berschneiden sich auf Strecke zwischen Bestadt und Adorf"},
              {W,
               "Z\xFCge A und C \xFC"
               "berschneiden sich auf Strecke zwischen Bestadt und Adorf"},
              {W, "Z\xFCge A und D fahren gleichzeitig auf der gleiche Farbe."}}}),
    [](const ::testing::TestParamInfo<Fall> &i) { return "case" + std::to_string(i.index); });

TEST(CheckZug, NameWithoutZeroStaysInsideItsField) {
  TCheckDaten d;
  d.BahnhofDazu("Adorf", 62, {"1"});
  d.BahnhofDazu("Bestadt", 62, {"1"});
  RZugDaten lang;
  lang.Regler = 0;
  // Fills the field to its last byte, so no terminating zero limits the reading.
  std::memset(lang.name, 'N', sizeof lang.name);
  for (uint16_t i = 1; i <= 2; ++i) {
    d.ZugBeginnen(i, lang);
    // The trains run at 100-110 and 200-210 and have no regulator, so neither tracks, section nor
    // colour add a finding and only the names remain.
    d.WaypointDazu(1, 1, static_cast<int16_t>(100 * i), static_cast<int16_t>(100 * i));
    d.WaypointDazu(2, 1, static_cast<int16_t>(100 * i + 10), static_cast<int16_t>(100 * i + 10));
  }
  // The two texts cut the name differently: the same-name finding shows 51 characters, the prefix
  // of a train's own findings only 50.
  const std::string n51(51, 'N'), p = "Zug \"" + std::string(50, 'N') + "\": ";
  EXPECT_EQ(
      Pruefe(d, 1, 2),
      (std::vector<Befund>{{E, p + "Zugname hat \xDC"
                                   "berlaenge"},
                           {W, "Z\xFCge mit internen Nummern #1 und #2 haben den selben Namen: \"" + n51 + "\""}}));
}

TEST(CheckZug, TrainBeingEnteredIsComparedWithAllTrains) {
  // Both trains called Neu run from Adorf to Bestadt, at 480-490 and 485-495, on different tracks:
  // the section finding comes even for the same direction. B stands in Bestadt on track 1 at 490,
  // the minute the entered train is there, but has no regulator and so no colour finding.
  const Zug eingabe{1, "Neu", {{1, 1, 480, 480}, {2, 1, 490, 490}}};
  const TCheckDaten d = Plan(
      {{1, "Neu", {{1, 2, 485, 485}, {2, 2, 495, 495}}}, {0, "B", {{2, 1, 490, 490}, {3, 1, 500, 500}}}}, &eingabe);
  ASSERT_TRUE(d.HatEingabeZug());
  EXPECT_EQ(Pruefe(d, 0, 1),
            (std::vector<Befund>{{W, "Z\xFCge mit internen Nummern #0 und #1 haben den selben Namen: \"Neu\""},
                                 {W,
                                  "Z\xFCge Neu und Neu \xFC"
                                  "berschneiden sich auf Strecke zwischen Bestadt und Adorf"},
                                 {W,
                                  "Z\xFCge Neu und B \xFC"
                                  "berschneiden sich in Bestadt in Gleis 1"},
                                 {W, "Z\xFCge Neu und Neu fahren gleichzeitig auf der gleiche Farbe."}}));
  // Starting at number 2 drops all findings with train 1; only the shared track with B is left.
  EXPECT_EQ(Pruefe(d, 0, 2).size(), 1u);
}

// When the findings list fills up, the check stops early; what the list holds
// must be the same through either search.
TEST(CheckZug, FullFindingsListHoldsTheSameFindings) {
  // 200 equal trains make 200 * 199 / 2 = 19900 pairs. The same-name finding alone would exceed
  // the 16383 entries the list can hold.
  std::vector<Zug> zuege(200, Zug{1, "Gleich", {{1, 1, 480, 490}, {2, 1, 500, 510}}});
  const TCheckDaten d = Plan(zuege);
  const TCheckIndex index(d);
  const TDirekteSuche direkteSuche(d);
  TFehlerArray direkt, schnell;
  for (uint16_t i = 1; i <= d.ZuegeAnzahl(); ++i) {
    // Starting at i + 1 compares each pair once. For the last train the start lies past the end,
    // so only its own data are checked.
    CheckZug(d, direkteSuche, i, i + 1, direkt);
    index.CheckZug(i, i + 1, schnell);
  }
  EXPECT_EQ(direkt.GetAnzahl(), MaxListenEintraege);
  EXPECT_EQ(Befunde(direkt), Befunde(schnell));
}

// Random plans: small networks, many overlapping trains, bad places, colours
// above 15, names without their zero, extreme times, the train being entered. The index and
// the walk over all entries must find exactly what the literal reading finds.
TEST(CheckZug, IndexAndWalkGiveTheFindingsOfTheLiteralReading) {
  // The fixed seed makes the plans repeatable with the same standard library, so the plan number,
  // z and s in a failure message lead back to the case.
  std::mt19937 rnd(20261222);
  auto zahl = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rnd); };
  const char *namen[] = {"", "RE 1", "RE 2", "G 7", "Lok"};
  int verglichen = 0;
  for (int plan = 0; plan < 300; ++plan) {
    TCheckDaten d;
    const int bahnhoefe = zahl(1, 6);
    for (int b = 1; b <= bahnhoefe; ++b) {
      std::vector<std::string> gleise;
      for (int g = zahl(1, 3); g > 0; --g) gleise.push_back("Gleis " + std::to_string(g));
      d.BahnhofDazu("Bf" + std::to_string(b), static_cast<TReglerFarbenSet>(zahl(0, 0xFFFF)), gleise);
    }
    const int zuege = zahl(0, 40);
    // Starts at 0 in about half of the plans, which then have a train being entered. Numbers must
    // be begun in ascending order from there.
    for (int i = zahl(0, 1) ? 0 : 1; i <= zuege; ++i) {
      RZugDaten z{};
      const int r = zahl(0, 9);
      // Eight of ten draws give the colours 0 to 3, so that many trains share one (6 becomes 2);
      // the other two give a colour above the valid range.
      z.Regler = static_cast<uint8_t>(r < 8 ? r % 4 : zahl(16, 255));
      if (zahl(0, 9) == 0)
        std::memset(z.name, 'L', sizeof z.name);
      else
        FeldSetzen(z.name, namen[zahl(0, 4)]);
      d.ZugBeginnen(static_cast<uint16_t>(i), z);
      const int wps = zahl(0, 6);
      int t = zahl(0, 60);
      for (int w = 0; w < wps; ++w) {
        // About one draw in thirteen may name a station that does not exist, 0 or above the count.
        // Tracks 1 to 3 can also exceed what a station has, so bad places arise there too.
        const uint16_t bf = static_cast<uint16_t>(zahl(0, 12) == 0 ? zahl(0, 9) : zahl(1, bahnhoefe));
        const uint16_t gl = static_cast<uint16_t>(zahl(0, 12) == 0 ? zahl(0, 5) : zahl(1, 3));
        // The departure may lie up to two minutes before the arrival, and the next arrival before
        // this departure, so the time findings occur as well.
        int an = t + zahl(-3, 6), ab = an + zahl(-2, 5);
        // Now and then the extremes of a time field.
        if (zahl(0, 40) == 0) an = zahl(0, 1) ? INT16_MIN : INT16_MAX;
        if (zahl(0, 40) == 0) ab = zahl(0, 1) ? INT16_MIN : INT16_MAX;
        d.WaypointDazu(bf, gl, static_cast<int16_t>(an), static_cast<int16_t>(ab));
        // An extreme departure must not become the base of the next times, or the rest of the
        // train would sit at the edge of the field and the casts would wrap around.
        t = (ab < 0 || ab > 2000 ? t : ab) + zahl(-2, 8);
      }
    }
    const TCheckIndex index(d);
    const TDirekteSuche direkt(d);
    const TCheckDurchlauf durchlauf(d);
    const uint16_t k = d.ZuegeAnzahl();
    // The ASSERT macros leave only this lambda, so the loops go on after a difference.
    auto vergleiche = [&](uint16_t z, uint16_t s) {
      TFehlerArray a, b, c;
      CheckZug(d, direkt, z, s, a);
      index.CheckZug(z, s, b);
      CheckZug(d, durchlauf, z, s, c);
      ASSERT_EQ(Befunde(a), Befunde(b)) << "plan " << plan << " z=" << z << " s=" << s;
      ASSERT_EQ(Befunde(a), Befunde(c)) << "plan " << plan << " z=" << z << " s=" << s;
      // Reached only when both comparisons held.
      ++verglichen;
    };
    for (uint16_t z = 1; z <= k; ++z) vergleiche(z, z + 1);
    // Random pairs also cover start numbers at or below z and one past the last train, which the
    // loop above does not produce.
    for (int n = 0; n < 20 && k > 0; ++n)
      vergleiche(static_cast<uint16_t>(zahl(1, k)), static_cast<uint16_t>(zahl(0, k + 1)));
    if (d.HatEingabeZug()) vergleiche(0, static_cast<uint16_t>(zahl(0, 3)));
  }
  // Guards against a change to the generator that leaves the plans nearly empty and the test
  // passing without having compared much.
  EXPECT_GT(verglichen, 5000);
}

}  // namespace

// ---------------------------------------------------------------------------
// The checks of the plan document

#include "fahrplandaten.h"

namespace {

// Stations 1-2-3 in a chain, two tracks each; station 3 admits only blau.
void Netz(TFahrplanDaten &p) {
  for (uint16_t b = 1; b <= 3; ++b) {
    p.KnotenDazu(RRelPunkt{0.25f * b, 0.5f}, static_cast<uint16_t>(b - 1));
    RBahnhofsDaten d{};
    // The data are read, changed and written back, so the fields not named here keep the values
    // the new station got.
    p.GetBahnhofsDaten(b, d);
    FeldSetzen(d.Name, std::string("Bf") + static_cast<char>('0' + b));
    // Bit 1 alone, that is colour number 1.
    if (b == 3) d.ReglerFarben = 2;
    p.SetBahnhofsDaten(b, d);
    p.KnotenAppendGleis(b, "1", 0);
    p.KnotenAppendGleis(b, "2", 0);
  }
}

// The train goes to the end of the plan, so the count after adding is its number.
uint16_t PlanZug(TFahrplanDaten &p, uint8_t regler, std::string_view name, std::vector<RWaypoint> wps) {
  p.ZugHinzufuegen(wps.data(), static_cast<uint16_t>(wps.size()), Daten(regler, name));
  return p.ZuegeGetAnzahl();
}

// GetFehler answers 0 on success and takes positions from 1.
std::vector<Befund> PlanBefunde(const TFahrplanDaten &p) {
  std::vector<Befund> v;
  for (uint16_t i = 1; i <= p.GetFehlerAnzahl(); ++i) {
    RDatenFehler f{};
    EXPECT_EQ(p.GetFehler(i, f), 0);
    v.push_back({f.Schwere, FeldLesen(f.Beschreibung)});
  }
  return v;
}

TEST(PlanCheck, InvalidTrainNumbersChangeNothing) {
  TFahrplanDaten p;
  Netz(p);
  // The empty name gives exactly one finding, so the list has something that a refused call could
  // wrongly change.
  PlanZug(p, 0, "", {{{1, 1}, 480, 480}, {{2, 1}, 490, 490}});
  ASSERT_EQ(p.CheckZug(1, 2), 0);
  ASSERT_EQ(p.GetFehlerAnzahl(), 1);
  RDatenFehler f{};
  // 7 is no severity in use here; if it is still there afterwards, the refused call did not write
  // to the record.
  f.Schwere = 7;
  // 0 is invalid because no train is being entered, 2 because the plan has one train.
  for (uint16_t z : {0, 2}) {
    EXPECT_EQ(p.CheckZug(z, 1), UngueltigerParameter) << z;
    EXPECT_EQ(p.ErsterFehlerInZug(z, f), UngueltigerParameter) << z;
  }
  EXPECT_EQ(p.GetFehlerAnzahl(), 1);
  EXPECT_EQ(f.Schwere, 7);
  EXPECT_EQ(p.GetFehler(0, f), UngueltigerParameter);
  EXPECT_EQ(p.GetFehler(2, f), UngueltigerParameter);
  EXPECT_EQ(f.Schwere, 7);
  p.ResetCheck();
  EXPECT_EQ(p.GetFehlerAnzahl(), 0);
}

TEST(PlanCheck, FirstFindingOfATrainLeavesTheListEmpty) {
  TFahrplanDaten p;
  Netz(p);
  PlanZug(p, 1, "A", {{{1, 1}, 480, 480}, {{2, 1}, 490, 490}});
  PlanZug(p, 1, "B", {{{1, 2}, 485, 485}, {{2, 2}, 495, 495}});
  PlanZug(p, 0, "C", {{{3, 1}, 600, 600}, {{2, 1}, 610, 610}});
  p.CheckZug(3, 1);
  RDatenFehler f{};
  // Train 2 against all others, train 1 included: the section finding comes first.
  EXPECT_EQ(p.ErsterFehlerInZug(2, f), 1);
  // Both trains also run on colour 1 at overlapping times (480-490 and 485-495). Only the first
  // finding is handed out.
  EXPECT_EQ(f.Schwere, W);
  EXPECT_EQ(FeldLesen(f.Beschreibung),
            "Z\xFCge B und A \xFC"
            "berschneiden sich auf Strecke zwischen Bf2 und Bf1");
  EXPECT_EQ(p.GetFehlerAnzahl(), 0);
  // Train 3 has no finding: the answer is 0 and the record must keep its marker.
  f.Schwere = 7;
  EXPECT_EQ(p.ErsterFehlerInZug(3, f), 0);
  EXPECT_EQ(f.Schwere, 7);
  EXPECT_EQ(p.GetFehlerAnzahl(), 0);
}

TEST(PlanCheck, TrainBeingEnteredIsTrainZero) {
  TFahrplanDaten p;
  Netz(p);
  PlanZug(p, 1, "A", {{{1, 1}, 480, 480}, {{3, 1}, 500, 500}});
  TZug neu(2, "Neu");
  neu.DoAppend(RLibOrt{p.NetzGraph.GetKnoten(3), 1}, 500, 500);
  neu.DoAppend(RLibOrt{p.NetzGraph.GetKnoten(2), 1}, 505, 505);
  // A place without a station node counts as a bad place and gives the finding for the 3rd
  // waypoint.
  neu.DoAppend(RLibOrt{nullptr, 1}, 510, 510);
  p.SetEingabeZug(&neu);
  EXPECT_EQ(p.CheckZug(0, 1), 0);
  // The findings follow the waypoints: colour 2 is not admitted in Bf3, A is there on track 1 at
  // 500 too, then comes the bad place. The sections 3-2 and 1-3 differ, so they do not meet.
  EXPECT_EQ(
      PlanBefunde(p),
      (std::vector<Befund>{{W, "Neu f\xE4hrt auf braun durch Bf3, obwohl der Bahnhof diese Farbe nicht zul\xE4sst."},
                           {W,
                            "Z\xFCge Neu und A \xFC"
                            "berschneiden sich in Bf3 in Gleis 1"},
                           {F, "Zug \"Neu\": Ort im 3. Datum fehlerhaft!"}}));
  RDatenFehler f{};
  EXPECT_EQ(p.ErsterFehlerInZug(0, f), 1);
  EXPECT_EQ(FeldLesen(f.Beschreibung).substr(0, 9), "Neu f\xE4hrt");
  // Without a train being entered, number 0 is invalid again.
  p.SetEingabeZug(nullptr);
  EXPECT_EQ(p.CheckZug(0, 1), UngueltigerParameter);
}

TEST(PlanCheck, StationNameWithoutZeroStaysInsideItsField) {
  TFahrplanDaten p;
  Netz(p);
  RBahnhofsDaten d{};
  p.GetBahnhofsDaten(3, d);
  // No terminating zero is left in the field; the finding must end after its 30 characters.
  std::memset(d.Name, 'S', sizeof d.Name);
  p.SetBahnhofsDaten(3, d);
  PlanZug(p, 3, "G", {{{2, 1}, 480, 480}, {{3, 1}, 490, 490}});
  p.CheckZug(1, 2);
  EXPECT_EQ(PlanBefunde(p), (std::vector<Befund>{{W, "G f\xE4hrt auf grau durch " + std::string(30, 'S') +
                                                         ", obwohl der Bahnhof diese Farbe nicht zul\xE4sst."}}));
}

// A plan with every kind of finding, long trains included (they take the index
// even for a single check).
void GemischterPlan(TFahrplanDaten &p) {
  Netz(p);
  // Seeded anew in each call, so two calls build the same plan. KeptIndexForOneChangingTrain
  // depends on that for its two plans.
  std::mt19937 rnd(7);
  auto zahl = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rnd); };
  for (int i = 0; i < 60; ++i) {
    std::vector<RWaypoint> wps;
    int t = zahl(0, 200);
    // Every tenth train, numbers 1, 11, 21 and so on, may have up to 50 waypoints, the others up
    // to 5. Stations 0 and 4 and track 0 do not exist in Netz and give bad places.
    for (int j = zahl(0, i % 10 == 0 ? 50 : 5); j > 0; --j) {
      const int an = t + zahl(-1, 5), ab = an + zahl(-1, 3);
      wps.push_back({{static_cast<uint16_t>(zahl(0, 4)), static_cast<uint16_t>(zahl(0, 2))},
                     static_cast<int16_t>(an),
                     static_cast<int16_t>(ab)});
      t = ab + zahl(0, 6);
    }
    // Nine of the 60 trains share one name, which supplies the same-name findings.
    PlanZug(p, static_cast<uint8_t>(zahl(0, 3)), i % 7 == 0 ? "Doppelt" : "Z" + std::to_string(i), wps);
  }
}

TEST(PlanCheck, FullCheckGivesTheFindingsOfSingleCalls) {
  TFahrplanDaten p;
  GemischterPlan(p);
  TFehlerArray alle;
  p.CheckAll(alle);
  ASSERT_GT(alle.GetAnzahl(), 50);

  const TCheckDaten d = CheckDatenAusPlan(p, nullptr);
  TFehlerArray direkt;
  for (uint16_t i = 1; i <= p.ZuegeGetAnzahl(); ++i) CheckZug(d, TDirekteSuche(d), i, i + 1, direkt);
  // The graph findings come after those of the trains; the comparison depends on this order.
  p.NetzGraph.CheckGraph(direkt);
  EXPECT_EQ(Befunde(alle), Befunde(direkt));

  for (bool behalten : {false, true}) {
    p.CheckIndexBehalten(behalten);
    // Without this the second round would add to the findings of the first.
    p.ResetCheck();
    for (uint16_t i = 1; i <= p.ZuegeGetAnzahl(); ++i) ASSERT_EQ(p.CheckZug(i, i + 1), 0);
    p.CheckGraph();
    EXPECT_EQ(PlanBefunde(p), Befunde(alle)) << behalten;
  }
}

TEST(PlanCheck, KeptIndexFollowsTheChangesItIsToldOf) {
  TFahrplanDaten p;
  Netz(p);
  PlanZug(p, 0, "A", {{{1, 1}, 480, 480}, {{2, 1}, 490, 490}});
  PlanZug(p, 0, "B", {{{1, 1}, 600, 600}, {{2, 1}, 610, 610}});
  p.CheckIndexBehalten(true);
  p.CheckZug(1, 2);
  EXPECT_EQ(p.GetFehlerAnzahl(), 0);
  // A new train changes the count: the index is made again.
  PlanZug(p, 0, "C", {{{1, 1}, 480, 480}, {{2, 2}, 490, 490}});
  p.CheckZug(1, 2);
  EXPECT_EQ(p.GetFehlerAnzahl(), 2);
  // Other changes need the word of whoever keeps the index.
  p.ResetCheck();
  p.SetZugWaypoint(2, 1, RWaypoint{{1, 1}, 480, 480});
  // The number of trains has not changed, so the kept index would not notice the new times by
  // itself. B now leaves station 1 at 480 and meets A on the track and on the section: two more
  // findings, four in all.
  p.CheckIndexVerwerfen();
  p.CheckZug(1, 2);
  EXPECT_EQ(p.GetFehlerAnzahl(), 4);
  p.CheckIndexBehalten(false);
}

// The index kept through a drag: only the dragged train is taken anew at each
// move, and its findings (and those of the train being entered) are those of
// a check without a kept index; another train's check then builds it anew.
TEST(PlanCheck, KeptIndexForOneChangingTrain) {
  TFahrplanDaten p, q;  // the same plan: p keeps its index, q does not
  GemischterPlan(p);
  GemischterPlan(q);
  std::mt19937 rnd(11);
  // Empties the list first, so the answer holds the findings of this one check only.
  auto befundeVon = [](TFahrplanDaten &plan, uint16_t z) {
    plan.ResetCheck();
    EXPECT_EQ(plan.CheckZug(z, 1), 0);
    return PlanBefunde(plan);
  };
  p.CheckIndexBehalten(true);
  for (uint16_t z : {1, 2, 11, 31}) {
    befundeVon(p, z);  // the index of this moment
    for (int schritt = 0; schritt < 5; ++schritt) {
      for (uint16_t j = 1; j <= p.GetZugWaypointsAnzahl(z); ++j) {
        RWaypoint w{};
        p.GetZugWaypoint(z, j, w);
        w.anZeit = static_cast<int16_t>(w.anZeit + std::uniform_int_distribution<int>(-3, 3)(rnd));
        w.abZeit = static_cast<int16_t>(w.abZeit + std::uniform_int_distribution<int>(-3, 3)(rnd));
        // Both plans get the same shifted times, so any difference in the findings comes from the
        // kept index.
        p.SetZugWaypoint(z, j, w);
        q.SetZugWaypoint(z, j, w);
      }
      // Must follow the last changed waypoint and precede the check, otherwise the check would
      // meet old times of this train.
      p.CheckIndexZugErneuern(z);
      EXPECT_EQ(befundeVon(p, z), befundeVon(q, z)) << z << " " << schritt;
    }
    // The next train, with the last one followed by 1: of 60 trains, 31 is followed by 32.
    const uint16_t anderer = static_cast<uint16_t>(z % p.ZuegeGetAnzahl() + 1);
    EXPECT_EQ(befundeVon(p, anderer), befundeVon(q, anderer)) << anderer;
  }
  TZug neu(1, "Doppelt");
  for (uint16_t bf : {1, 2, 3})
    neu.DoAppend(RLibOrt{p.NetzGraph.GetKnoten(bf), 1}, int16_t(100 + 10 * bf), int16_t(102 + 10 * bf));
  // Each plan needs its own train, because the places point to nodes of that plan's graph.
  TZug neuQ(1, "Doppelt");
  for (uint16_t bf : {1, 2, 3})
    neuQ.DoAppend(RLibOrt{q.NetzGraph.GetKnoten(bf), 1}, int16_t(100 + 10 * bf), int16_t(102 + 10 * bf));
  p.SetEingabeZug(&neu);
  q.SetEingabeZug(&neuQ);
  for (int schritt = 0; schritt < 3; ++schritt) {
    // Moves the last stop to 130, 150 and 170 without any call that renews the index.
    for (TZug *z : {&neu, &neuQ}) z->GetRec(3)->anZeit = z->GetRec(3)->abZeit = int16_t(130 + 20 * schritt);
    EXPECT_EQ(befundeVon(p, 0), befundeVon(q, 0)) << schritt;
  }
  // The trains are declared after the plans and destroyed before them, so they are taken out while
  // they still exist.
  p.SetEingabeZug(nullptr);
  q.SetEingabeZug(nullptr);
  p.CheckIndexBehalten(false);
}

}  // namespace
