/*
 * Checks how minute counts are turned into text and range-tested, with 0 and 1440 as the outermost
 * valid values and their outer neighbours refused.
 */
#include <gtest/gtest.h>

#include "zeit.h"

TEST(Zeit, Zeit2hmin) {
  struct Fall {
    int t;
    bool immer_h;
    const char *text;
  };
  // 475 is 7 * 60 + 55. With the flag set, 5 shows a zero hour and padded minutes.
  const Fall faelle[] = {
      {75, false, "1h 15min"},
      {60, false, "1h 00min"},
      {5, false, "5min"},
      {5, true, "0h 05min"},
      {59, false, "59min"},
      {0, false, "0min"},
      {1440, false, "24h 00min"},
      {475, true, "7h 55min"},
      {1441, false, "[keine Zeit]"},
      {-1, true, "[keine Zeit]"},
      {keineZeit, false, "[keine Zeit]"},
  };
  for (const Fall &f : faelle) EXPECT_EQ(Zeit2hmin(f.t, f.immer_h), f.text) << f.t;
}

TEST(Zeit, RangeCheckZeitIncludesBothEnds) {
  EXPECT_TRUE(RangeCheckZeit(0));
  EXPECT_TRUE(RangeCheckZeit(1440));
  EXPECT_FALSE(RangeCheckZeit(-1));
  EXPECT_FALSE(RangeCheckZeit(1441));
  EXPECT_FALSE(RangeCheckZeit(keineZeit));
}
