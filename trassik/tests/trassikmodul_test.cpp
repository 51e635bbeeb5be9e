/*
 * Checks the handle table, the guarded call protocol and the exit list of the plan module. A stub
 * plan stands in for the document; its static members let a test make construction fail, run code
 * in the middle of a load and count living plans. Most tests go through the module's public calls
 * and compare the answer with the result codes, then look at the table or the counter for what was
 * left behind. The last two cover exit procedures, alone and when a module is destroyed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <string>
#include <vector>

#include "trassikmodul.h"

namespace {

// A plan document with just what the table and the protocol use.
struct StubPlan {
  // Static because the module constructs the plans itself: a test has to set the behaviour before
  // any instance exists.
  static inline bool erzeugenScheitert = false;
  static inline int lebend = 0;
  static inline std::function<void()> waehrendLaden;

  StubPlan() {
    // Thrown before the count goes up: no destructor runs for an object whose constructor failed,
    // so lebend stays balanced.
    if (erzeugenScheitert) throw std::bad_alloc();
    ++lebend;
  }
  ~StubPlan() { --lebend; }
  bool DateiLaden(const std::string &name) {
    if (waehrendLaden) waehrendLaden();
    return name == "gut.pln";
  }
  bool DateiSichern(const std::string &name) { return name == "gut.pln"; }
  bool GetVeraendert() const { return false; }

  // The stub only supplies the flag; tests read it to see that the guard is down after a call.
  bool CallInProcess = false;
};

using Modul = TTrassikModul<StubPlan>;
using Aufruf = Modul::Aufruf;

class TrassikModul : public ::testing::Test {
 protected:
  // The statics outlive the fixture, and waehrendLaden may hold references to locals of the
  // finished test.
  void TearDown() override {
    StubPlan::erzeugenScheitert = false;
    StubPlan::waehrendLaden = nullptr;
  }
  Modul m;
};

TEST_F(TrassikModul, LowestFreeSlotFirstAndAtMost42Plans) {
  for (int i = 1; i <= 42; ++i) ASSERT_EQ(m.Create(), i);
  EXPECT_EQ(m.Create(), 0);
  // 17 is closed before 5, yet 5 comes back first, so the order of closing does not decide.
  EXPECT_EQ(m.Close(17), 0);
  EXPECT_EQ(m.Close(5), 0);
  EXPECT_EQ(m.Create(), 5);
  EXPECT_EQ(m.Create(), 17);
  EXPECT_EQ(m.Create(), 0);
  EXPECT_EQ(m.DateiLaden("gut.pln"), TRASSIK_OutOfResources);  // no free slot
  EXPECT_EQ(StubPlan::lebend, 42);
}

TEST_F(TrassikModul, CloseOfNoOpenPlanAnswersInvalidHandle) {
  const hPLN h = m.Create();
  // 0 and 43 lie just outside the table, 2 is in range but empty, 65535 is the largest handle
  // value.
  for (hPLN bad : {hPLN(0), hPLN(43), hPLN(2), hPLN(65535)}) EXPECT_EQ(m.Close(bad), TRASSIK_InvalidHandle);
  EXPECT_EQ(m.Close(h), 0);
  EXPECT_EQ(m.Close(h), TRASSIK_InvalidHandle);
  EXPECT_EQ(StubPlan::lebend, 0);
}

TEST_F(TrassikModul, FailedCreationLeavesTheSlotEmpty) {
  StubPlan::erzeugenScheitert = true;
  EXPECT_EQ(m.Create(), 0);
  // The same failure answers 0 from Create but -3 here, because 0 from a load means that the file
  // could not be loaded.
  EXPECT_EQ(m.DateiLaden("gut.pln"), TRASSIK_OutOfResources);
  StubPlan::erzeugenScheitert = false;
  EXPECT_EQ(m.Create(), 1);
}

TEST_F(TrassikModul, FailedLoadFreesItsSlot) {
  EXPECT_EQ(m.DateiLaden("schlecht.pln"), 0);
  EXPECT_EQ(m.FpArray.GetBelegt(), 0);
  EXPECT_EQ(m.DateiLaden("gut.pln"), 1);
  EXPECT_EQ(m.DateiLaden("schlecht.pln"), 0);
  EXPECT_EQ(m.Create(), 2);  // the slot tried by the failed load is free again
  EXPECT_EQ(m.DateiSichern(1, "gut.pln"), 1);
  EXPECT_EQ(m.DateiSichern(1, "anders.pln"), 0);
  // The name alone would succeed, so the answer comes from the empty slot 3.
  EXPECT_EQ(m.DateiSichern(3, "gut.pln"), TRASSIK_InvalidHandle);
  EXPECT_EQ(m.GetVeraendert(1), 0);
}

TEST_F(TrassikModul, PlanIsGuardedWhileItLoads) {
  std::vector<TtrassikResult> innen;
  // The handle 1 can be used before DateiLaden returns it, as a fresh module fills its lowest slot
  // first.
  StubPlan::waehrendLaden = [&] {
    innen.push_back(m.Close(1));
    innen.push_back(m.GetVeraendert(1));
  };
  EXPECT_EQ(m.DateiLaden("gut.pln"), 1);
  EXPECT_EQ(innen, (std::vector<TtrassikResult>{TRASSIK_ReentrantCall, TRASSIK_ReentrantCall}));
  EXPECT_EQ(m.GetVeraendert(1), 0);  // guard released afterwards
}

TEST_F(TrassikModul, NestedCallOnTheSamePlanIsRefusedOthersNest) {
  const hPLN a = m.Create(), b = m.Create();
  // 99 is none of the expected answers, so a nested call that never ran would show up.
  TtrassikResult gleich = 99, anders = 99, schliessen = 99;
  const TtrassikResult aussen = m.MitPlan(a, [&](Aufruf &r, StubPlan &) {
    // Set before the nested calls, so the 7 checked below also proves that they leave the outer
    // result alone.
    r.return_setword(7);
    gleich = m.MitPlan(a, [](Aufruf &r2, StubPlan &) { r2.return_setword(1); });
    schliessen = m.Close(a);
    // A nested call on another plan keeps its own result and flags.
    anders = m.MitPlan(b, [](Aufruf &r2, StubPlan &) { r2.return_setInvalidParameter(); });
  });
  EXPECT_EQ(gleich, TRASSIK_ReentrantCall);
  EXPECT_EQ(schliessen, TRASSIK_ReentrantCall);
  EXPECT_EQ(anders, TRASSIK_InvalidParameter);
  EXPECT_EQ(aussen, 7);
  EXPECT_FALSE(m.FpArray.FpArray_Get(a)->CallInProcess);
  EXPECT_FALSE(m.FpArray.FpArray_Get(b)->CallInProcess);
}

TEST_F(TrassikModul, FailureFlagsAndTheirPrecedence) {
  const hPLN h = m.Create();
  struct Fall {
    bool ip, oor;
    TtrassikResult erwartet;
  };
  const Fall faelle[] = {
      {false, false, 1},
      {false, true, TRASSIK_OutOfResources},
      {true, false, TRASSIK_InvalidParameter},
      {true, true, TRASSIK_InvalidParameter},
  };
  for (const Fall &f : faelle) {
    EXPECT_EQ(m.MitPlan(h,
                        [&](Aufruf &r, StubPlan &) {
                          // The value is set in every case, so a raised flag has to override it.
                          r.return_setboolean(true);
                          if (f.oor) r.return_setOutOfResources();
                          if (f.ip) r.return_setInvalidParameter();
                        }),
              f.erwartet);
  }
  // Flags of one call do not reach the next one.
  EXPECT_EQ(m.MitPlan(h, [](Aufruf &r, StubPlan &) { r.return_sethandle(16383); }), 16383);
  // Running out of memory inside an operation answers -3 and frees the guard.
  EXPECT_EQ(m.MitPlan(h, [](Aufruf &, StubPlan &) { throw std::bad_alloc(); }), TRASSIK_OutOfResources);
  // A guard still held after the exception would answer -4 instead of 0.
  EXPECT_EQ(m.MitPlan(h, [](Aufruf &r, StubPlan &) { r.return_setword(0); }), 0);
  // An unknown handle runs nothing.
  bool lief = false;
  // 9 is within the table's range, but only one plan is open.
  EXPECT_EQ(m.MitPlan(9, [&](Aufruf &, StubPlan &) { lief = true; }), TRASSIK_InvalidHandle);
  EXPECT_FALSE(lief);
}

TEST(ExitProcs, TheLastRegisteredRunsFirst) {
  std::string spur;
  TExitProcListe l;
  l.RegisterExitProc([&] { spur += "a"; });
  l.RegisterExitProc([&] {
    spur += "b";
    l.RegisterExitProc([&] { spur += "c"; });
  });
  // b runs first and registers c, which is then the newest entry and runs before a: "bca".
  l.Terminater();
  EXPECT_EQ(spur, "bca");
  EXPECT_TRUE(l.IstLeer());
  // Each procedure runs once; a second pass finds the list empty and adds nothing.
  l.Terminater();
  EXPECT_EQ(spur, "bca");
}

TEST(ExitProcs, UnloadDestroysEveryOpenPlan) {
  {
    // The inner block ends the module's life, so its cleanup has finished when the counter is
    // read.
    Modul m;
    m.Create();
    m.Create();
    m.Exits.RegisterExitProc([&] { EXPECT_EQ(StubPlan::lebend, 2); });  // runs before ExitFpArray
  }
  EXPECT_EQ(StubPlan::lebend, 0);
}

}  // namespace
