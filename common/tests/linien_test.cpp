/*
 * Tests lines laid over the station tree: each colour holds at most one line, and adding one finds
 * the path between its ends and sets that colour's flag on the edges crossed. Route and Flags read
 * both views back through the public calls, so the cases can compare station order with edge flags
 * after adding, reversing, refusing and deleting. One case drives TLinienArray and TGraph directly
 * to get a station that no edge reaches.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "linien.h"
#include "testplan.h"

namespace {

std::vector<int> Route(const TFahrplanDaten &p, unsigned farbe) {
  std::vector<int> r;
  const int n = p.LinieGetKnotenAnzahl(farbe);
  // Positions run from 1 to n; 0 and n + 1 are refused.
  for (int i = 1; i <= n; ++i) r.push_back(p.LinieGetKnoten(farbe, static_cast<uint16_t>(i)));
  return r;
}

// The flag of colour f on every edge 1..e.
std::vector<int> Flags(const TFahrplanDaten &p, unsigned f) {
  std::vector<int> r;
  for (uint16_t i = 1; i <= p.KantenGetAnzahl(); ++i) {
    REdge e{};
    p.GetKante(i, e);
    r.push_back(e.Faerbung[f]);
  }
  return r;
}

}  // namespace

TEST(Linien, RouteFollowsTheTreeAndTurns) {
  TFahrplanDaten p;
  Kette(p, 4);  // edges: 1: 2-1, 2: 3-2, 3: 4-3
  // The path 4, 3, 2 crosses edges 3 and 2, so edge 1 (2-1) stays uncoloured.
  ASSERT_EQ(p.LinieDazu(4, 2, "Hauptlinie", rot), 1);
  EXPECT_EQ(Route(p, rot), (std::vector<int>{4, 3, 2}));
  EXPECT_EQ(Flags(p, rot), (std::vector<int>{0, 1, 1}));
  RLinie l{};
  ASSERT_EQ(p.GetLinie(rot, l), 1);
  EXPECT_EQ(FeldLesen(l.name), "Hauptlinie");
  EXPECT_EQ(l.Farbe, rot);
  // Unary plus hands EXPECT_EQ a promoted copy, so its reference parameter does not bind to the
  // record's field.
  EXPECT_EQ(+l.anfang, 4);
  EXPECT_EQ(+l.ende, 2);

  // Reversing swaps the ends and the reading order but crosses the same edges, so the flags must
  // not move.
  EXPECT_EQ(p.LinieUmdrehen(rot), 0);
  EXPECT_EQ(Route(p, rot), (std::vector<int>{2, 3, 4}));
  EXPECT_EQ(Flags(p, rot), (std::vector<int>{0, 1, 1}));
  p.GetLinie(rot, l);
  EXPECT_EQ(+l.anfang, 2);
  EXPECT_EQ(+l.ende, 4);

  // A branch: station 5 attached to 3; the line from 1 to 5 leaves the chain at 3.
  p.KnotenDazu(RRelPunkt{0.5f, 0.9f}, 3);
  ASSERT_EQ(p.LinieDazu(1, 5, "Zweig", gruen), 1);
  EXPECT_EQ(Route(p, gruen), (std::vector<int>{1, 2, 3, 5}));
  EXPECT_EQ(Flags(p, gruen), (std::vector<int>{1, 1, 0, 1}));
  EXPECT_EQ(p.LinieGetKnoten(gruen, 0), UngueltigerParameter);
  EXPECT_EQ(p.LinieGetKnoten(gruen, 5), UngueltigerParameter);
}

TEST(Linien, RefusalsLeaveLinesAndColouringAlone) {
  TFahrplanDaten p;
  Kette(p, 4);
  ASSERT_EQ(p.LinieDazu(1, 3, "rot", rot), 1);
  struct Fall {
    const char *was;
    uint16_t anfang, ende;
    unsigned farbe;
    int antwort;
  };
  // Colour 6 is out of range and gets its own answer, while bad ends or a taken colour return 0.
  const Fall faelle[] = {
      {"second red line", 2, 4, rot, 0},           {"start equals end", 2, 2, blau, 0},
      {"no start station", 0, 2, blau, 0},         {"no end station", 1, 5, blau, 0},
      {"colour 6", 1, 2, 6, UngueltigerParameter},
  };
  for (const Fall &f : faelle) {
    p.ResetVeraendert();
    EXPECT_EQ(p.LinieDazu(f.anfang, f.ende, "x", f.farbe), f.antwort) << f.was;
    // Even a refused call sets the changed mark, which is why it is reset before each case.
    EXPECT_TRUE(p.GetVeraendert()) << f.was;
    EXPECT_EQ(Route(p, rot), (std::vector<int>{1, 2, 3})) << f.was;
    EXPECT_EQ(Flags(p, rot), (std::vector<int>{1, 1, 0})) << f.was;
    EXPECT_EQ(Flags(p, blau), (std::vector<int>{0, 0, 0})) << f.was;
  }

  // Without a path between the ends (a station not yet attached, as while a
  // file is read) nothing is coloured.
  TGraph g;
  TLinienArray linien;
  for (int i = 0; i < 3; ++i) g.KnotenArrayAppend(std::make_unique<Tnode>());
  g.KantenArrayAppend(g.GetKnoten(2), g.GetKnoten(1));
  EXPECT_FALSE(linien.LinieDazu(g, g.GetKnoten(1), g.GetKnoten(3), "x", tuerkis));
  EXPECT_EQ(linien.GetLinie(tuerkis), nullptr);
  EXPECT_FALSE(g.GetKante(1)->Faerbung[tuerkis]);
}

TEST(Linien, DeletingClearsOnlyItsOwnColour) {
  TFahrplanDaten p;
  Kette(p, 3);
  ASSERT_EQ(p.LinieDazu(1, 3, "rot", rot), 1);
  // Both lines cross edges 1 and 2, so clearing whole edges instead of one colour would wipe red
  // too.
  ASSERT_EQ(p.LinieDazu(3, 1, "blau", blau), 1);
  EXPECT_EQ(p.LinieLoeschen(blau), 0);
  EXPECT_EQ(Flags(p, blau), (std::vector<int>{0, 0}));
  EXPECT_EQ(Flags(p, rot), (std::vector<int>{1, 1}));
  EXPECT_EQ(Route(p, rot), (std::vector<int>{1, 2, 3}));
  RLinie l{};
  EXPECT_EQ(p.GetLinie(blau, l), 0);
  // The slot is free again.
  EXPECT_EQ(p.LinieDazu(2, 3, "neu", blau), 1);
  EXPECT_EQ(Flags(p, blau), (std::vector<int>{0, 1}));
}

TEST(Linien, EmptySlotsAndBadColours) {
  TFahrplanDaten p;
  Kette(p, 2);
  RLinie l;
  // The fill pattern reveals any write to the record when the slot is empty.
  std::memset(&l, 0xAB, sizeof l);
  EXPECT_EQ(p.GetLinie(gelb, l), 0);
  EXPECT_EQ(l.Farbe, 0xAB);  // untouched
  EXPECT_EQ(p.GetLinie(6, l), UngueltigerParameter);
  for (unsigned farbe : {static_cast<unsigned>(gelb), 6u, 60000u}) {
    EXPECT_EQ(p.LinieUmdrehen(farbe), UngueltigerParameter) << farbe;
    EXPECT_EQ(p.LinieLoeschen(farbe), UngueltigerParameter) << farbe;
    EXPECT_EQ(p.LinieGetKnotenAnzahl(farbe), UngueltigerParameter) << farbe;
    EXPECT_EQ(p.LinieGetKnoten(farbe, 1), UngueltigerParameter) << farbe;
  }
}

TEST(Linien, NameIsCutAndNumbersStayCurrent) {
  TFahrplanDaten p;
  p.KnotenDazu(RRelPunkt{0.5f, 0.5f}, 0);
  for (int i = 2; i <= 4; ++i) p.KnotenDazu(RRelPunkt{0.1f * i, 0.1f}, 1);  // star around 1
  ASSERT_EQ(p.LinieDazu(3, 4, std::string(100, 'n'), braun), 1);
  // Deleting station 2 moves 3 and 4 down to 2 and 3, and the stored line must follow: its route
  // 3, 1, 4 now reads 2, 1, 3.
  ASSERT_TRUE(p.KnotenLoeschen(2));
  RLinie l{};
  ASSERT_EQ(p.GetLinie(braun, l), 1);
  EXPECT_EQ(FeldLesen(l.name), std::string(80, 'n'));
  EXPECT_EQ(+l.anfang, 2);
  EXPECT_EQ(+l.ende, 3);
  EXPECT_EQ(Route(p, braun), (std::vector<int>{2, 1, 3}));
}
