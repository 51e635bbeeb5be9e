#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tabellen/tabellen.h"
#include "testplan.h"

using namespace tabellen;
using tabellen::test::h;

namespace {

// A driver's timetable row as text: station, track, an, ab, dwell, running time.
std::vector<std::string> Zeile(const RBuchZeile &r) {
  return {r.BahnhofsName,
          r.Gleis,
          r.an == KeineZeit ? "" : ZeitText(r.an),
          r.ab == KeineZeit ? "" : ZeitText(r.ab),
          r.Halt < 0 ? "" : std::to_string(r.Halt),
          r.HatFahrzeit ? std::to_string(r.Fahrzeit) : "",
          r.Durchfahrt ? "durch" : ""};
}

std::vector<std::string> Begegnungen(const RBuchZeile &r) {
  std::vector<std::string> t;
  for (const RBegegnung &b : r.Begegnungen) t.push_back(BegegnungsText(b));
  return t;
}

std::vector<std::string> Aushang(const std::vector<RAushangZeile> &l) {
  std::vector<std::string> t;
  for (const RAushangZeile &r : l) {
    std::string s = ZeitText(r.Zeit) + " " + r.Name + " Gl " + r.Gleis + " " + r.Ort;
    for (const std::string &u : r.Ueber) s += " /" + u;
    t.push_back(s);
  }
  return t;
}

}  // namespace

TEST(Tabellen, ZeitTextOverTheWholeDay) {
  const std::pair<TZeit, const char *> faelle[] = {{0, "00:00"},    {5, "00:05"},        {h(8, 7), "08:07"},
                                                   {1439, "23:59"}, {1440, "24:00"},     {-1, "--:--"},
                                                   {1441, "--:--"}, {KeineZeit, "--:--"}};
  for (const auto &[t, text] : faelle) EXPECT_EQ(ZeitText(t), text) << t;
}

TEST(Tabellen, BuchfahrplanRowsDwellAndRunningTimes) {
  const RPlan p = test::KleinerPlan();
  const TTabellenRechner r(p);
  const RBuchfahrplan b = r.Buchfahrplan(6);
  EXPECT_EQ(b.Name, "D 6");
  EXPECT_EQ(ReglerName(b.Regler), "violett");
  EXPECT_EQ(b.Von, "Altdorf");
  EXPECT_EQ(b.Nach, "Dorfen");
  EXPECT_EQ(b.Ab, h(10, 0));
  EXPECT_EQ(b.An, h(10, 20));
  const std::vector<std::vector<std::string>> erwartet = {
      {"Altdorf", "1", "", "10:00", "", "5", ""},
      {"Bergheim", "1", "10:05", "10:06", "1", "6", ""},
      {"Cstadt", "1", "10:12", "10:14", "2", "6", ""},
      {"Dorfen", "1", "10:20", "", "", "", ""},
  };
  ASSERT_EQ(b.Zeilen.size(), erwartet.size());
  for (std::size_t i = 0; i < erwartet.size(); ++i) EXPECT_EQ(Zeile(b.Zeilen[i]), erwartet[i]) << i;
  // A pass shows one time, no dwell.
  const RBuchfahrplan ic = r.Buchfahrplan(4);
  EXPECT_EQ(Zeile(ic.Zeilen[1]), (std::vector<std::string>{"Bergheim", "1", "", "09:12", "", "6", "durch"}));
}

TEST(Tabellen, BuchfahrplanMeetingsCrossingOvertakingEndStation) {
  const RPlan p = test::KleinerPlan();
  const TTabellenRechner r(p);
  struct Fall {
    uint16_t zug;
    std::size_t zeile;
    std::vector<std::string> begegnungen;
  };
  const Fall faelle[] = {
      // Opposite directions over the line: a crossing, seen from both trains.
      {1,
       1,
       {"Kreuzung P 2 (Gl. 2, 08:09\x96"
        "08:11)"}},
      {2,
       1,
       {"Kreuzung P 1 (Gl. 1, 08:10\x96"
        "08:12)"}},
      // The waiting train is overtaken; the one passing through meets it.
      {3,
       1,
       {"\xdc"
        "berholung IC 4 (Gl. 1, 09:12)"}},
      {4,
       1,
       {"Begegnung G 3 (Gl. 3, 09:10\x96"
        "09:20)"}},
      // The end station: the train leaving at the minute of arrival is met
      // (touching counts); at the start station the same from the other side.
      {1, 2, {"Begegnung N 5 (Gl. 2, ab 08:20)"}},
      {5, 0, {"Begegnung P 1 (Gl. 1, an 08:20)"}},
      // Nobody else in the stations.
      {6, 0, {}},
      {6, 3, {}},
  };
  for (const Fall &f : faelle) {
    const RBuchfahrplan b = r.Buchfahrplan(f.zug);
    ASSERT_LT(f.zeile, b.Zeilen.size());
    EXPECT_EQ(Begegnungen(b.Zeilen[f.zeile]), f.begegnungen) << "Zug " << f.zug << " Zeile " << f.zeile;
  }
}

// A train of the same direction that was ahead all along and leaves first
// does not overtake.
TEST(Tabellen, BuchfahrplanTrainAheadIsNoOvertaking) {
  RPlan p = test::KleinerPlan();
  p.Zuege.push_back(
      test::Zug("N 7", 0, {{1, 2, h(9, 2), h(9, 2)}, {2, 2, h(9, 8), h(9, 11)}, {3, 2, h(9, 25), h(9, 25)}}));
  const RBuchfahrplan g3 = TTabellenRechner(p).Buchfahrplan(3);
  EXPECT_EQ(Begegnungen(g3.Zeilen[1]), (std::vector<std::string>{"Begegnung N 7 (Gl. 2, 09:08\x96"
                                                                 "09:11)",
                                                                 "\xdc"
                                                                 "berholung IC 4 (Gl. 1, 09:12)"}));
}

TEST(Tabellen, BuchfahrplanOfOneWaypointAndOfNone) {
  RPlan p = test::KleinerPlan();
  p.Zuege.push_back(test::Zug("Solo", 0, {{5, 1, h(23, 59), h(23, 59)}}));
  p.Zuege.push_back(test::Zug("Leer", 0, {}));
  const TTabellenRechner r(p);
  const RBuchfahrplan solo = r.Buchfahrplan(7);
  ASSERT_EQ(solo.Zeilen.size(), 1u);
  EXPECT_EQ(Zeile(solo.Zeilen[0]), (std::vector<std::string>{"Einsam", "1", "", "23:59", "", "", ""}));
  EXPECT_EQ(solo.An, KeineZeit);
  EXPECT_TRUE(r.Buchfahrplan(8).Zeilen.empty());
  // The one-waypoint train neither departs nor arrives on the station sheet.
  const RAushang e = r.Aushang(5);
  EXPECT_TRUE(e.Abfahrten.empty());
  EXPECT_TRUE(e.Ankuenfte.empty());
}

TEST(Tabellen, AushangDeparturesArrivalsAndPasses) {
  const RPlan p = test::KleinerPlan();
  const TTabellenRechner r(p);
  const RAushang b = r.Aushang(2);
  EXPECT_EQ(b.Name, "Bergheim");
  // IC 4 passes through and does not depart.
  EXPECT_EQ(Aushang(b.Abfahrten), (std::vector<std::string>{"08:11 P 2 Gl 2 Altdorf", "08:12 P 1 Gl 1 Cstadt",
                                                            "09:20 G 3 Gl 3 Cstadt", "10:06 D 6 Gl 1 Dorfen /Cstadt"}));
  EXPECT_TRUE(b.Ankuenfte.empty());
  const RAushang c = r.Aushang(3);
  EXPECT_EQ(Aushang(c.Abfahrten), (std::vector<std::string>{"08:02 P 2 Gl 2 Altdorf /Bergheim", "08:20 N 5 Gl 2 Dorfen",
                                                            "10:14 D 6 Gl 1 Dorfen"}));
  EXPECT_EQ(Aushang(c.Ankuenfte),
            (std::vector<std::string>{"08:20 P 1 Gl 1 Altdorf", "09:18 IC 4 Gl 2 Altdorf", "09:30 G 3 Gl 1 Altdorf"}));
  // A station of no line and without trains.
  const RAushang e = r.Aushang(5);
  EXPECT_TRUE(e.Abfahrten.empty() && e.Ankuenfte.empty());
  const RBlatt blatt = BlattAushang(e);
  ASSERT_EQ(blatt.Abschnitte.size(), 1u);
  EXPECT_EQ(blatt.Abschnitte[0].Leer, "In Einsam h\xe4lt kein Zug.");
}

TEST(Tabellen, StreckenfahrplanColumnsCellsAndDirections) {
  const RPlan p = test::KleinerPlan();
  const TTabellenRechner r(p);
  auto spalten = [](const RStreckenfahrplan &s) {
    std::vector<std::string> t;
    for (const RStreckenZug &z : s.Zuege) {
      std::string c = z.Name + ":";
      for (std::size_t i = 0; i < s.Bahnhoefe.size(); ++i) c += " " + z.an[i] + "/" + z.ab[i];
      t.push_back(c);
    }
    return t;
  };
  const RStreckenfahrplan rot = r.Streckenfahrplan(0, false);
  EXPECT_EQ(rot.BahnhofsNamen, (std::vector<std::string>{"Altdorf", "Bergheim", "Cstadt"}));
  // Ordered by the time at their first station; D 6 leaves the line in Cstadt
  // and keeps its departure there.
  EXPECT_EQ(spalten(rot), (std::vector<std::string>{"P 1: /08:00 08:10/08:12 08:20/", "G 3: /09:00 09:10/09:20 09:30/",
                                                    "IC 4: /09:05 |/| 09:18/", "D 6: /10:00 10:05/10:06 10:12/10:14"}));
  const RStreckenfahrplan gegen = r.Streckenfahrplan(0, true);
  EXPECT_EQ(gegen.BahnhofsNamen, (std::vector<std::string>{"Cstadt", "Bergheim", "Altdorf"}));
  EXPECT_EQ(spalten(gegen), (std::vector<std::string>{"P 2: /08:02 08:09/08:11 08:20/"}));
  // The train over two lines continues on the second; the blue line against
  // its direction has no train at all.
  EXPECT_EQ(spalten(r.Streckenfahrplan(2, false)),
            (std::vector<std::string>{"N 5: /08:20 08:30/", "D 6: 10:12/10:14 10:20/"}));
  const RStreckenfahrplan leer = r.Streckenfahrplan(2, true);
  EXPECT_TRUE(leer.Zuege.empty());
  EXPECT_EQ(BlattStreckenfahrplan(leer).Abschnitte[0].Leer, "Kein Zug bef\xe4hrt die Linie in dieser Richtung.");
}

TEST(Tabellen, StreckenfahrplanTiesByNameAndTrainsAtMidnight) {
  RPlan p;
  p.Bahnhoefe = {{"A", {"1"}}, {"B", {"1"}}};
  p.Linien = {{1, "Kurz", {1, 2}}};
  p.Zuege = {test::Zug("Z", 0, {{1, 1, 0, 0}, {2, 1, 5, 5}}), test::Zug("Y", 0, {{1, 1, 0, 0}, {2, 1, 7, 7}}),
             test::Zug("Sp\xe4t", 0, {{1, 1, 1430, 1430}, {2, 1, 1440, 1440}})};
  const RStreckenfahrplan s = TTabellenRechner(p).Streckenfahrplan(1, false);
  ASSERT_EQ(s.Zuege.size(), 3u);
  EXPECT_EQ(s.Zuege[0].Name, "Y");
  EXPECT_EQ(s.Zuege[1].Name, "Z");
  EXPECT_EQ(s.Zuege[0].ab[0], "00:00");
  EXPECT_EQ(s.Zuege[2].an[1], "24:00");
}
