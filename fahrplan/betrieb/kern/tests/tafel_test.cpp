/*
 * Checks the departure board and the list of trains under way against a small shared test plan.
 * The board tests build a station's sheet with the calculator, ask for its state at chosen minutes
 * and compare train names, order and waiting times. The last test asks the list for single minutes
 * and compares complete text lines, so position, next stop and time are checked together.
 */
#include <gtest/gtest.h>

#include "abfahrtstafel.h"
#include "testplan.h"
#include "unterwegs.h"

namespace betrieb {
namespace {

using tabellen::test::h;

// Reduces rows to train names, with "*" marking those flagged Bald, so order and flag are compared
// in one step.
std::vector<std::string> namen(const std::vector<RTafelZeile> &z) {
  std::vector<std::string> r;
  for (const RTafelZeile &t : z) r.push_back(t.Zeile->Name + (t.Bald ? "*" : ""));
  return r;
}

// plan is declared before rechner because rechner is constructed from it.
struct TafelTest : ::testing::Test {
  tabellen::RPlan plan = tabellen::test::KleinerPlan();
  tabellen::TTabellenRechner rechner{plan};
};

TEST_F(TafelTest, DueDepartedAndPastMidnight) {
  // Bergheim: departures P 2 8:11, P 1 8:12, G 3 9:20, D 6 10:06 (IC 4 passes at 9:12).
  const TAbfahrtstafel tafel(rechner.Aushang(2));
  struct Fall {
    int minute;
    std::vector<std::string> ab;
  } faelle[] = {
      {h(8, 0), {"P 2", "P 1", "G 3", "D 6"}},
      {h(8, 9), {"P 2*", "P 1", "G 3", "D 6"}},
      {h(8, 10), {"P 2*", "P 1*", "G 3", "D 6"}},
      {h(8, 11), {"P 2*", "P 1*", "G 3", "D 6"}},  // due in this minute: still shown
      {h(8, 12), {"P 1*", "G 3", "D 6", "P 2"}},   // P 2 gone, back tomorrow at the end
      {h(10, 7), {"P 2", "P 1", "G 3", "D 6"}},    // all gone today: tomorrow's in order
      {h(23, 59), {"P 2", "P 1", "G 3", "D 6"}},
  };
  for (const Fall &f : faelle) {
    const RTafelStand s = tafel.Stand(f.minute, 4);
    EXPECT_EQ(namen(s.Abfahrten), f.ab) << tabellen::ZeitText(static_cast<tabellen::TZeit>(f.minute));
  }
  const RTafelStand s = tafel.Stand(h(8, 12), 2);
  ASSERT_EQ(s.Abfahrten.size(), 2u);
  EXPECT_EQ(s.Abfahrten[0].InMinuten, 0);
  EXPECT_EQ(s.Abfahrten[1].Zeile->Ort, "Cstadt");  // G 3's last station
  // From 8:12 to 9:20 is 68 minutes.
  EXPECT_EQ(s.Abfahrten[1].InMinuten, 68);
  // Copies the row out of a temporary result. Its Zeile still points into tafel, which lives to
  // the end of the test.
  const RTafelZeile d6 = tafel.Stand(h(9, 30), 1).Abfahrten.at(0);
  EXPECT_EQ(d6.Zeile->Ort, "Dorfen");
  EXPECT_EQ(UeberText(*d6.Zeile), "Cstadt");
  // A limit above the number of rows repeats none, so D 6 is last. From 23:00 it is 60 minutes to
  // midnight and 10:06 hours more, 666 in all.
  EXPECT_EQ(tafel.Stand(h(23, 0), 10).Abfahrten.back().InMinuten, h(10, 6) + 60);
}

TEST_F(TafelTest, ArrivalsOfTrainsEndingThereAndEmptyStations) {
  // Dorfen: N 5 and D 6 end there, nothing leaves.
  const TAbfahrtstafel dorfen(rechner.Aushang(4));
  const RTafelStand s = dorfen.Stand(h(8, 29), 5);
  EXPECT_TRUE(s.Abfahrten.empty());
  // N 5 is one minute away and flagged; D 6 is due much later.
  EXPECT_EQ(namen(s.Ankuenfte), (std::vector<std::string>{"N 5*", "D 6"}));
  EXPECT_EQ(s.Ankuenfte[0].Zeile->Ort, "Cstadt");  // origin
  // The board is a temporary here, so its rows could not be read after this statement; only the
  // emptiness of the lists is used.
  const RTafelStand leer = TAbfahrtstafel(rechner.Aushang(5)).Stand(h(8, 0), 5);
  EXPECT_TRUE(leer.Abfahrten.empty() && leer.Ankuenfte.empty());
  EXPECT_TRUE(TAbfahrtstafel().Stand(0, 5).Abfahrten.empty());
}

// The cases pin down the edges: a train is listed from its first departure minute, counts as in a
// station during the minute it leaves, and is gone in the minute it reaches its last stop.
TEST_F(TafelTest, TrainsUnderWay) {
  const TUnterwegsListe liste(plan);
  struct Fall {
    int minute;
    std::vector<std::string> zeilen;  // train: where; next stop and time
  } faelle[] = {
      {h(7, 59), {}},
      {h(8, 0), {"P 1: in Altdorf, Gl. 1; Bergheim 08:10"}},
      {h(8, 5),
       {"P 1: zwischen Altdorf und Bergheim; Bergheim 08:10", "P 2: zwischen Cstadt und Bergheim; Bergheim 08:09"}},
      {h(8, 11), {"P 1: in Bergheim, Gl. 1; Cstadt 08:20", "P 2: in Bergheim, Gl. 2; Altdorf 08:20"}},
      {h(8, 20), {"N 5: in Cstadt, Gl. 2; Dorfen 08:30"}},  // P 1 and P 2 have arrived at their last stop
      {h(9, 12), {"G 3: in Bergheim, Gl. 3; Cstadt 09:30", "IC 4: in Bergheim, Gl. 1; Cstadt 09:18"}},
      {h(10, 19), {"D 6: zwischen Cstadt und Dorfen; Dorfen 10:20"}},
      {h(10, 20), {}},
  };
  for (const Fall &f : faelle) {
    std::vector<std::string> ist;
    // Zug counts from 1, while the plan's vector starts at 0.
    for (const RUnterwegs &u : liste.Bei(f.minute))
      ist.push_back(plan.Zuege[u.Zug - 1u].Name + ": " + liste.OrtText(u) + "; " + liste.NaechsterText(u) + " " +
                    tabellen::ZeitText(u.NaechsteZeit));
    EXPECT_EQ(ist, f.zeilen) << tabellen::ZeitText(static_cast<tabellen::TZeit>(f.minute));
  }
}

}  // namespace
}  // namespace betrieb
