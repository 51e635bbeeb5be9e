/*
 * Drives the plan table with the real plan document: one test adds stations to the first of two
 * plans through MitPlan and checks that the second stays unchanged, then closes the first and
 * checks that its handle returns with fresh state.
 */
#include <gtest/gtest.h>

#include "fahrplandaten.h"
#include "trassikmodul.h"

namespace {

using Modul = TTrassikModul<TFahrplanDaten>;
using Aufruf = Modul::Aufruf;

// A negative answer of the document becomes the invalid-parameter flag; otherwise the new
// station's number is the result.
int KnotenDazu(Modul &m, hPLN h, float x, uint16_t nachbar) {
  return m.MitPlan(h, [&](Aufruf &r, TFahrplanDaten &p) {
    const int n = p.KnotenDazu(RRelPunkt{x, 0.5f}, nachbar);
    if (n < 0)
      r.return_setInvalidParameter();
    else
      r.return_sethandle(static_cast<unsigned>(n));
  });
}

TEST(PlanModul, PlansOfTheTableAreIndependentDocuments) {
  Modul m;
  const hPLN a = m.Create(), b = m.Create();
  ASSERT_EQ(a, 1);
  ASSERT_EQ(b, 2);
  EXPECT_EQ(m.GetVeraendert(a), 0);
  EXPECT_EQ(KnotenDazu(m, a, 0.25f, 0), 1);
  EXPECT_EQ(KnotenDazu(m, a, 0.75f, 1), 2);
  // x = 2.0 is refused, and the count of 2 below shows that nothing was added.
  EXPECT_EQ(KnotenDazu(m, a, 2.0f, 1), TRASSIK_InvalidParameter);
  EXPECT_EQ(m.GetVeraendert(a), 1);
  EXPECT_EQ(m.GetVeraendert(b), 0);
  EXPECT_EQ(m.FpArray.FpArray_Get(a)->NodesGetAnzahl(), 2);
  EXPECT_EQ(m.FpArray.FpArray_Get(b)->NodesGetAnzahl(), 0);

  // A closed plan's slot is handed out again with a new, empty plan.
  EXPECT_EQ(m.Close(a), 0);
  EXPECT_EQ(KnotenDazu(m, a, 0.5f, 0), TRASSIK_InvalidHandle);
  EXPECT_EQ(m.Create(), a);
  EXPECT_EQ(m.FpArray.FpArray_Get(a)->NodesGetAnzahl(), 0);
  EXPECT_EQ(m.GetVeraendert(a), 0);
  EXPECT_FALSE(m.FpArray.FpArray_Get(a)->CallInProcess);
}

}  // namespace
