/*
 * Exercises a whole timetable plan through its own calls: which of them raise the change flag,
 * what a reset clears, and how a derived class hooks in. Beispiel fills a plan with a small
 * network, one line and two trains for the tests that need content. Setup calls raise the change
 * flag too, so it has to be cleared with ResetVeraendert before the call under test. ReInit must
 * leave nothing behind that the next plan in the same object could pick up, including data kept
 * between train checks.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "globalmem.h"
#include "testplan.h"

namespace {

// A plan of three stations (chain 1-2-3), the red line 1..3 and two trains.
void Beispiel(TFahrplanDaten &p) {
  // The order follows the dependencies: tracks, line and trains all name station numbers, so the
  // chain must exist first, and the waypoints use track 1, which the loop adds.
  Kette(p, 3);
  for (uint16_t i = 1; i <= 3; ++i) p.KnotenAppendGleis(i, "1", 100);
  p.LinieDazu(1, 3, "Hauptlinie", rot);
  Zug(p, rf_blau, "RE 1", {Wp(1, 1, 480, 480), Wp(3, 1, 500, 500)});
  Zug(p, rf_braun, "RB 2", {Wp(3, 1, 480, 480), Wp(2, 1, 490, 490)});
}

}  // namespace

TEST(FahrplanDaten, ChangeFlagOfEveryOperation) {
  using Op = std::function<void(TFahrplanDaten &)>;
  // The expected flag is about the attempt, not its success: refused calls and bad numbers are
  // listed with true as well. SetBahnhofsDaten, ZugEndenSicherstellen and the pure read calls are
  // the rows with false.
  struct Fall {
    const char *was;
    Op op;
    bool setzt;
  };
  RBahnhofsDaten bd{};
  const RRelPunkt mitte{0.5f, 0.5f};
  const std::vector<Fall> faelle = {
      {"KnotenDazu", [&](TFahrplanDaten &p) { p.KnotenDazu(mitte, 3); }, true},
      {"KnotenDazu refused", [&](TFahrplanDaten &p) { p.KnotenDazu(mitte, 0); }, true},
      {"KnotenDazu bad position",
       [&](TFahrplanDaten &p) {
         p.KnotenDazu(RRelPunkt{2, 0}, 1);
       },
       true},
      {"KnotenLoeschen refused", [](TFahrplanDaten &p) { p.KnotenLoeschen(2); }, true},
      {"KnotenAppendGleis", [](TFahrplanDaten &p) { p.KnotenAppendGleis(1, "2", 0); }, true},
      {"KnotenAppendGleis bad station", [](TFahrplanDaten &p) { p.KnotenAppendGleis(9, "2", 0); }, true},
      {"KnotenSetInfo", [](TFahrplanDaten &p) { p.KnotenSetInfo(1, "i"); }, true},
      {"SetBahnhofsRelPunkt", [&](TFahrplanDaten &p) { p.SetBahnhofsRelPunkt(1, mitte); }, true},
      {"BahnhofImportFromMemBlock bad block", [](TFahrplanDaten &p) { p.BahnhofImportFromMemBlock(1, 0); }, true},
      {"LinieDazu", [](TFahrplanDaten &p) { p.LinieDazu(1, 2, "b", blau); }, true},
      {"LinieDazu bad colour", [](TFahrplanDaten &p) { p.LinieDazu(1, 2, "b", 7); }, true},
      {"LinieUmdrehen", [](TFahrplanDaten &p) { p.LinieUmdrehen(rot); }, true},
      {"LinieLoeschen empty slot", [](TFahrplanDaten &p) { p.LinieLoeschen(gelb); }, true},
      {"ZugHinzufuegen", [](TFahrplanDaten &p) { Zug(p, 0, "c", {}); }, true},
      {"ZugObjektHinzufuegen", [](TFahrplanDaten &p) { p.ZugObjektHinzufuegen(*p.ZugArray.GetZug(1)); }, true},
      {"SetZugDaten", [](TFahrplanDaten &p) { p.SetZugDaten(1, ZugDaten(2, "x")); }, true},
      {"SetZugWaypoint", [](TFahrplanDaten &p) { p.SetZugWaypoint(1, 1, Wp(1, 1, 0, 0)); }, true},
      {"ZugLoeschen bad train", [](TFahrplanDaten &p) { p.ZugLoeschen(9); }, true},
      {"VerschiebZug", [](TFahrplanDaten &p) { p.VerschiebZug(1, 0); }, true},
      {"SetBahnhofsDaten", [&](TFahrplanDaten &p) { p.SetBahnhofsDaten(1, bd); }, false},
      {"ZugEndenSicherstellen", [](TFahrplanDaten &p) { p.ZugEndenSicherstellen(1); }, false},
      {"reading",
       [](TFahrplanDaten &p) {
         REdge e;
         RLinie l;
         RWaypoint w[2];
         TReglerFarbenSet rf;
         uint16_t h = 0;
         p.GetKante(1, e);
         p.GetNachbarKnoten(1, 1);
         p.GetLinie(rot, l);
         p.LinieGetKnoten(rot, 2);
         p.GetZugWaypoints(1, w, 2);
         p.GetReglerInBahnhof(1, rf);
         // The export returns a block handle in h that is the caller's to release.
         p.BahnhofExportToMemBlock(1, h);
         GlobalFreeBlock(h);
         p.KanteZwischenKnoten(1, 2);
         p.CheckGraph();
       },
       false},
  };
  for (const Fall &f : faelle) {
    // A fresh plan per row keeps one operation's effect out of the next. Beispiel itself raises
    // the flag, so without the reset the true rows would pass whatever the operation did.
    TFahrplanDaten p;
    Beispiel(p);
    p.ResetVeraendert();
    f.op(p);
    EXPECT_EQ(p.GetVeraendert(), f.setzt) << f.was;
  }
}

TEST(FahrplanDaten, ReInitEmptiesEverything) {
  TFahrplanDaten p;
  EXPECT_FALSE(p.GetVeraendert());
  EXPECT_FALSE(p.CallInProcess);
  Beispiel(p);
  // Puts something into the message list, so that the count of 0 after ReInit means it was
  // emptied.
  p.FehlerArray.DazuString(TFehlerSchwere::warning, "alt");
  ASSERT_TRUE(p.GetVeraendert());
  p.ReInit();
  EXPECT_FALSE(p.GetVeraendert());
  EXPECT_EQ(p.NodesGetAnzahl(), 0);
  EXPECT_EQ(p.KantenGetAnzahl(), 0);
  EXPECT_EQ(p.ZuegeGetAnzahl(), 0);
  EXPECT_EQ(p.FehlerArray.GetAnzahl(), 0);
  RLinie l{};
  for (unsigned f = 0; f < AnzahlLinienFarben; ++f) EXPECT_EQ(p.GetLinie(f, l), 0);
  // The emptied plan is fully usable again.
  Beispiel(p);
  EXPECT_EQ(p.LinieGetKnotenAnzahl(rot), 3);
  EXPECT_EQ(p.ZuegeGetAnzahl(), 2);
}

TEST(FahrplanDaten, EditorHooks) {
  // Each override logs its name and then calls the base version. The base call matters: the loop
  // below expects the change flag after each hook, and logging alone does not set it.
  struct TEditorPlan : TFahrplanDaten {
    std::vector<std::string> rufe;
    void LinienVeraendert() override {
      rufe.push_back("Linien");
      TFahrplanDaten::LinienVeraendert();
    }
    void NetzVeraendert() override {
      rufe.push_back("Netz");
      TFahrplanDaten::NetzVeraendert();
    }
    void ZuegeVeraendert() override {
      rufe.push_back("Zuege");
      TFahrplanDaten::ZuegeVeraendert();
    }
    void ReInit() override {
      rufe.push_back("ReInit");
      TFahrplanDaten::ReInit();
    }
  };
  TEditorPlan e;
  TFahrplanDaten &p = e;
  for (void (TFahrplanDaten::*hook)() :
       {&TFahrplanDaten::LinienVeraendert, &TFahrplanDaten::NetzVeraendert, &TFahrplanDaten::ZuegeVeraendert}) {
    p.ResetVeraendert();
    (p.*hook)();
    EXPECT_TRUE(p.GetVeraendert());
  }
  p.ReInit();
  // The list is exact, so it also shows that ReInit does not call the three change hooks on its
  // way.
  EXPECT_EQ(e.rufe, (std::vector<std::string>{"Linien", "Netz", "Zuege", "ReInit"}));
  EXPECT_EQ(&p.GetLinienArray(), &p.LinienArray);
}

TEST(FahrplanDaten, ReInitDropsTheKeptCheckIndex) {
  // Two trains in the same track at the same time, then a plan of as many
  // trains without a conflict: the check must see the new trains.
  TFahrplanDaten p;
  Kette(p, 2);
  for (uint16_t i = 1; i <= 2; ++i) p.KnotenAppendGleis(i, "1", 0);
  Zug(p, 0, "A", {Wp(1, 1, 480, 480), Wp(2, 1, 490, 490)});
  Zug(p, 0, "B", {Wp(1, 1, 480, 480), Wp(2, 1, 490, 490)});
  // From here the check may reuse its index between calls. The first CheckZug sees A and B clash
  // from 480 to 490; the second plan moves B to 600, so an index surviving ReInit would still
  // report the clash.
  p.CheckIndexBehalten(true);
  ASSERT_EQ(p.CheckZug(1, 2), 0);
  ASSERT_GT(p.GetFehlerAnzahl(), 0);

  p.ReInit();
  Kette(p, 2);
  for (uint16_t i = 1; i <= 2; ++i) p.KnotenAppendGleis(i, "1", 0);
  Zug(p, 0, "A", {Wp(1, 1, 480, 480), Wp(2, 1, 490, 490)});
  Zug(p, 0, "B", {Wp(1, 1, 600, 600), Wp(2, 1, 610, 610)});
  ASSERT_EQ(p.CheckZug(1, 2), 0);
  EXPECT_EQ(p.GetFehlerAnzahl(), 0);
  p.CheckIndexBehalten(false);
}
