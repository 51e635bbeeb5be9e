/*
 * Builds station networks, partly through a whole plan and partly on the bare graph, and checks
 * that the plan keeps them trees. A plan attaches a new station to an existing one and deletes
 * unused leaves, which cannot create a cycle or a split; such shapes are therefore put together
 * from nodes and edges directly and handed to CheckGraph. Stations and edges are numbered from 1
 * without gaps, so a deletion moves later numbers down and numbers taken before it no longer hold.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "graph.h"
#include "testplan.h"

namespace {

// Copies the messages into plain strings so that a whole list can be compared at once, and checks
// on the way that each one is fatal.
std::vector<std::string> Befunde(const TFehlerArray &f) {
  std::vector<std::string> r;
  for (uint16_t i = 1; i <= f.GetAnzahl(); ++i) {
    EXPECT_EQ(f.GetRec(i)->Schwere, static_cast<uint8_t>(TFehlerSchwere::fatal));
    r.push_back(FeldLesen(f.GetRec(i)->Beschreibung));
  }
  return r;
}

}  // namespace

TEST(Netz, KnotenDazuAttachesEveryLaterStationToAnExistingOne) {
  TFahrplanDaten p;
  const RRelPunkt mitte{0.5f, 0.5f};
  EXPECT_EQ(p.KnotenDazu(mitte, 1), 0);  // no station 1 yet
  // The result is the new station's number, or 0 when the attachment is refused. Attaching to 0
  // means having no neighbour, which is accepted for the first station but would split the network
  // for a second.
  EXPECT_EQ(p.KnotenDazu(mitte, 0), 1);
  EXPECT_EQ(p.KnotenDazu(mitte, 0), 0);  // a second unattached station
  EXPECT_EQ(p.KnotenDazu(mitte, 3), 0);
  EXPECT_EQ(p.KnotenDazu(RRelPunkt{0.0f, 1.0f}, 1), 2);  // the limits 0 and 1 are valid
  EXPECT_EQ(p.KnotenDazu(mitte, 1), 3);
  EXPECT_EQ(p.NodesGetAnzahl(), 3);
  ASSERT_EQ(p.KantenGetAnzahl(), 2);

  REdge e{};
  ASSERT_EQ(p.GetKante(2, e), 0);
  // The new station is the first end of its edge, the station it was attached to the second. Unary
  // plus passes the macro a value instead of a reference to the field.
  EXPECT_EQ(+e.n1, 3);
  EXPECT_EQ(+e.n2, 1);
  for (uint8_t f : e.Faerbung) EXPECT_EQ(f, 0);

  // Station 1 lists its edges in the order they were attached.
  EXPECT_EQ(p.GetNachbarAnzahl(1), 2);
  EXPECT_EQ(p.GetNachbarKnoten(1, 1), 2);
  EXPECT_EQ(p.GetNachbarKnoten(1, 2), 3);
  EXPECT_EQ(p.GetNachbarKnoten(2, 1), 1);
  ASSERT_EQ(p.GetNachbarKante(1, 2, e), 0);
  EXPECT_EQ(+e.n1, 3);

  // Each station's data starts as a fresh station.
  RBahnhofsDaten d{};
  ASSERT_EQ(p.GetBahnhofsDaten(3, d), 0);
  EXPECT_EQ(+d.Strecken, 2);
  EXPECT_EQ(+d.ReglerFarben, 62);
  EXPECT_EQ(FeldLesen(d.Name), "");
  EXPECT_EQ(p.GetAnzahlGleise(3), 0);
}

TEST(Netz, KnotenDazuRefusesPositionsOutsideTheWindow) {
  // NaN makes every ordered comparison false, so a check asking whether x is below 0 or above 1
  // would let it through. The range check has to ask whether x lies inside.
  const float nan = std::nanf("");
  for (RRelPunkt rp : {RRelPunkt{-0.01f, 0.5f}, RRelPunkt{0.5f, 1.01f}, RRelPunkt{nan, 0.5f}, RRelPunkt{0.5f, nan}}) {
    TFahrplanDaten p;
    EXPECT_EQ(p.KnotenDazu(rp, 0), UngueltigerParameter);
    EXPECT_EQ(p.NodesGetAnzahl(), 0);
    EXPECT_TRUE(p.GetVeraendert());
  }
}

TEST(Netz, BadNumbersAreInvalidParameters) {
  TFahrplanDaten p;
  Kette(p, 2);
  REdge e{};
  EXPECT_EQ(p.GetKante(0, e), UngueltigerParameter);
  EXPECT_EQ(p.GetKante(2, e), UngueltigerParameter);
  EXPECT_EQ(p.GetNachbarAnzahl(0), UngueltigerParameter);
  EXPECT_EQ(p.GetNachbarAnzahl(3), UngueltigerParameter);
  EXPECT_EQ(p.GetNachbarKante(1, 0, e), UngueltigerParameter);
  EXPECT_EQ(p.GetNachbarKante(1, 2, e), UngueltigerParameter);
  EXPECT_EQ(p.GetNachbarKante(3, 1, e), UngueltigerParameter);
  EXPECT_EQ(p.GetNachbarKnoten(1, 0), UngueltigerParameter);
  EXPECT_EQ(p.GetNachbarKnoten(1, 2), UngueltigerParameter);
  EXPECT_EQ(p.GetNachbarKnoten(0, 1), UngueltigerParameter);
  EXPECT_TRUE(p.KanteZwischenKnoten(1, 2));
  EXPECT_TRUE(p.KanteZwischenKnoten(2, 1));
  EXPECT_FALSE(p.KanteZwischenKnoten(1, 1));
  EXPECT_FALSE(p.KanteZwischenKnoten(0, 2));
  EXPECT_FALSE(p.KanteZwischenKnoten(2, 7));
}

TEST(Netz, KnotenLoeschenRemovesOnlyFreeLeaves) {
  {
    TFahrplanDaten p;
    Kette(p, 1);
    EXPECT_FALSE(p.KnotenLoeschen(1));  // the only station has no edge
    EXPECT_FALSE(p.KnotenLoeschen(0));
    EXPECT_FALSE(p.KnotenLoeschen(2));
    EXPECT_EQ(p.NodesGetAnzahl(), 1);
  }
  {
    TFahrplanDaten p;
    Kette(p, 3);
    EXPECT_FALSE(p.KnotenLoeschen(2));  // two edges
    EXPECT_TRUE(p.KnotenLoeschen(3));
    EXPECT_EQ(p.NodesGetAnzahl(), 2);
    EXPECT_EQ(p.KantenGetAnzahl(), 1);
    EXPECT_TRUE(p.KanteZwischenKnoten(1, 2));
  }
  {
    TFahrplanDaten p;
    Kette(p, 2);
    // Station 2 moves down to number 1. Its x position is what identifies it, as the number no
    // longer does.
    EXPECT_TRUE(p.KnotenLoeschen(1));
    ASSERT_EQ(p.NodesGetAnzahl(), 1);
    RRelPunkt rp{};
    p.GetBahnhofsRelPunkt(1, rp);
    EXPECT_FLOAT_EQ(rp.x, 0.02f);  // the former station 2
    EXPECT_EQ(p.GetNachbarAnzahl(1), 0);
    EXPECT_EQ(p.KantenGetAnzahl(), 0);
  }
}

TEST(Netz, KnotenLoeschenRenumbersStationsAndEdges) {
  // A star: 1 in the middle, 2..5 around it.
  TFahrplanDaten p;
  p.KnotenDazu(RRelPunkt{0.5f, 0.5f}, 0);
  for (int i = 2; i <= 5; ++i) p.KnotenDazu(RRelPunkt{i / 10.0f, 0.1f}, 1);
  // Deleting station 3 takes edge 3-1 with it. Old stations 4 and 5 become 3 and 4, so edges 4-1
  // and 5-1 now read 3-1 and 4-1 and move to places 2 and 3.
  ASSERT_TRUE(p.KnotenLoeschen(3));
  ASSERT_EQ(p.NodesGetAnzahl(), 4);
  ASSERT_EQ(p.KantenGetAnzahl(), 3);
  const uint16_t erwartet[][2] = {{2, 1}, {3, 1}, {4, 1}};
  for (uint16_t i = 1; i <= 3; ++i) {
    REdge e{};
    ASSERT_EQ(p.GetKante(i, e), 0);
    EXPECT_EQ(+e.n1, erwartet[i - 1][0]) << i;
    EXPECT_EQ(+e.n2, erwartet[i - 1][1]) << i;
  }
  RRelPunkt rp{};
  p.GetBahnhofsRelPunkt(3, rp);
  EXPECT_FLOAT_EQ(rp.x, 0.4f);  // the former station 4
  EXPECT_EQ(p.GetNachbarAnzahl(1), 3);
  EXPECT_EQ(p.GetNachbarKnoten(1, 2), 3);
  for (uint16_t i = 1; i <= 4; ++i) EXPECT_EQ(p.NetzGraph.GetKnoten(i)->Index, i);
}

TEST(Netz, KnotenLoeschenRefusesStationsInUse) {
  TFahrplanDaten p;
  Kette(p, 4);
  ASSERT_EQ(p.LinieDazu(2, 3, "Mitte", rot), 1);
  EXPECT_TRUE(p.KnotenLoeschen(4));        // its edge carries no line
  p.KnotenDazu(RRelPunkt{0.9f, 0.9f}, 3);  // station 4 again, attached to 3
  ASSERT_EQ(p.LinieDazu(3, 4, "Ende", blau), 1);
  EXPECT_FALSE(p.KnotenLoeschen(4));  // the blue line runs over its edge
  // The line goes first, so that the next refusal can come from the train alone.
  p.LinieLoeschen(blau);
  Zug(p, rf_blau, "RE 1", {Wp(4, 1, 480, 480), Wp(3, 1, 490, 490)});
  EXPECT_FALSE(p.KnotenLoeschen(4));  // a train stops there
  p.ZugLoeschen(1);
  EXPECT_TRUE(p.KnotenLoeschen(4));
  // Station 1 is a leaf as well, and the red line from 2 to 3 does not use its edge.
  EXPECT_TRUE(p.KnotenLoeschen(1));
  EXPECT_EQ(p.NodesGetAnzahl(), 2);
}

TEST(Netz, CheckGraphFindsEverythingThatIsNoTree) {
  struct Fall {
    const char *was;
    int knoten;
    std::vector<std::pair<int, int>> kanten;
    std::vector<std::string> befunde;
  };
  // The count comes first: if stations differ from edges plus 1, that is the sole message, even
  // with a double edge. With a matching count, the edges 1-2, 2-3, 3-1 among four stations give
  // both a cycle and a split. With 1-2 and a double edge 3-4, the cycle is out of reach from
  // station 1 and just the split is reported.
  const std::vector<Fall> faelle = {
      {"empty", 0, {}, {}},
      {"single station", 1, {}, {}},
      {"chain", 3, {{1, 2}, {2, 3}}, {}},
      {"too few edges", 3, {{1, 2}}, {"Netzgraph ist kein Baum! Es gilt nicht Knotenzahl=Kantenzahl+1!"}},
      {"too many edges", 2, {{1, 2}, {2, 1}}, {"Netzgraph ist kein Baum! Es gilt nicht Knotenzahl=Kantenzahl+1!"}},
      {"cycle and split", 4, {{1, 2}, {2, 3}, {3, 1}}, {"Netzgraph hat Zyklus!", "Graph ist gespalten!"}},
      {"double edge", 3, {{1, 2}, {2, 1}}, {"Netzgraph hat Zyklus!", "Graph ist gespalten!"}},
      {"cycle away from station 1", 4, {{1, 2}, {3, 4}, {4, 3}}, {"Graph ist gespalten!"}},
  };
  for (const Fall &f : faelle) {
    TGraph g;
    for (int i = 0; i < f.knoten; ++i) g.KnotenArrayAppend(std::make_unique<Tnode>());
    for (auto [a, b] : f.kanten) ASSERT_NE(g.KantenArrayAppend(g.GetKnoten(a), g.GetKnoten(b)), nullptr);
    TFehlerArray fehler;
    // An earlier message must survive, since CheckGraph appends to the list it is given.
    fehler.DazuString(TFehlerSchwere::fatal, "vorher");
    g.CheckGraph(fehler);
    std::vector<std::string> erwartet = {"vorher"};
    erwartet.insert(erwartet.end(), f.befunde.begin(), f.befunde.end());
    EXPECT_EQ(Befunde(fehler), erwartet) << f.was;
    EXPECT_EQ(g.GetKantenAnzahl(), f.kanten.size()) << f.was;  // the check changes nothing
  }
}

TEST(Netz, KantenArrayAppendRefusesLoopsAndMissingEnds) {
  TGraph g;
  g.KnotenArrayAppend(std::make_unique<Tnode>());
  EXPECT_EQ(g.KantenArrayAppend(g.GetKnoten(1), g.GetKnoten(1)), nullptr);
  EXPECT_EQ(g.KantenArrayAppend(g.GetKnoten(1), nullptr), nullptr);
  EXPECT_EQ(g.GetKantenAnzahl(), 0);
  EXPECT_EQ(g.GetKnoten(1)->GetAnzahl(), 0);
}

TEST(Netz, GraphenFaerbungColoursExactlyThePath) {
  //      1
  //     / \        edges: 1: 2-1, 2: 3-1, 3: 4-2, 4: 5-2, 5: 6-3
  //    2   3
  //   / \   \.
  //  4   5   6
  TGraph g;
  for (int i = 0; i < 6; ++i) g.KnotenArrayAppend(std::make_unique<Tnode>());
  const std::pair<int, int> kanten[] = {{2, 1}, {3, 1}, {4, 2}, {5, 2}, {6, 3}};
  for (auto [a, b] : kanten) g.KantenArrayAppend(g.GetKnoten(a), g.GetKnoten(b));
  // The path 5-2-1-3-6 runs over edges 4, 1, 2 and 5 and leaves out edge 3. Red then takes edge 3
  // alone, which shows that the colours are kept apart.
  ASSERT_TRUE(g.GraphenFaerbung(g.GetKnoten(5), g.GetKnoten(6), gelb));
  ASSERT_TRUE(g.GraphenFaerbung(g.GetKnoten(4), g.GetKnoten(2), rot));
  const bool gelbErwartet[] = {true, true, false, true, true};
  for (uint16_t i = 1; i <= 5; ++i) {
    EXPECT_EQ(g.GetKante(i)->Faerbung[gelb], gelbErwartet[i - 1]) << i;
    EXPECT_EQ(g.GetKante(i)->Faerbung[rot], i == 3) << i;
  }
  g.FarbeLoeschen(gelb);
  for (uint16_t i = 1; i <= 5; ++i) EXPECT_FALSE(g.GetKante(i)->Faerbung[gelb]);
  EXPECT_TRUE(g.GetKante(3)->Faerbung[rot]);

  // Two stations without a path between them: nothing is coloured.
  g.KnotenArrayAppend(std::make_unique<Tnode>());
  // Node 7 has no edge. A search that coloured while walking would leave traces, so the edges are
  // checked as well as the result.
  EXPECT_FALSE(g.GraphenFaerbung(g.GetKnoten(1), g.GetKnoten(7), blau));
  for (uint16_t i = 1; i <= 5; ++i) EXPECT_FALSE(g.GetKante(i)->Faerbung[blau]);
}

TEST(Netz, LongestChainIsWalkedWithoutRecursion) {
  TFahrplanDaten p;
  Kette(p, MaxListenEintraege);
  ASSERT_EQ(p.NodesGetAnzahl(), MaxListenEintraege);
  EXPECT_EQ(p.KnotenDazu(RRelPunkt{0.5f, 0.5f}, 1), 0);  // the station list is full
  p.CheckGraph();
  EXPECT_EQ(p.FehlerArray.GetAnzahl(), 0);
  // Drawn from the last station to the first, so position 1 of the line must be the highest
  // number. Check and line both cross the whole chain, where one nested call per station could
  // exhaust the stack.
  ASSERT_EQ(p.LinieDazu(MaxListenEintraege, 1, "lang", braun), 1);
  EXPECT_EQ(p.LinieGetKnotenAnzahl(braun), MaxListenEintraege);
  EXPECT_EQ(p.LinieGetKnoten(braun, 1), MaxListenEintraege);
  EXPECT_EQ(p.LinieGetKnoten(braun, MaxListenEintraege), 1);
}
