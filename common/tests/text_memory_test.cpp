/*
 * Tests the conversion between UTF-8 and code page 1252, where each unconvertible piece becomes a
 * question mark and clears the lossless flag, and the memory blocks that are reached through
 * 16-bit numbers.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "cp1252.h"
#include "globalmem.h"

TEST(Cp1252, EveryByteSurvivesTheRoundTrip) {
  std::string all;
  // Includes the zero byte and the bytes the code page leaves undefined.
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  bool lossless = false;
  EXPECT_EQ(cp1252::fromUtf8(cp1252::toUtf8(all), &lossless), all);
  EXPECT_TRUE(lossless);
}

TEST(Cp1252, HighTableAndReplacement) {
  struct Case {
    const char *utf8;
    const char *bytes;
    bool lossless;
  };
  const Case cases[] = {
      {"\u20AC", "\x80", true},  // euro sign
      {"gr\u00FCn",
       "gr\xFC"
       "n",
       true},
      {"\u201Eja\u201C", "\x84ja\x93", true},
      {"\u0081", "\x81", true},   // undefined byte passes as control character
      {"\u4E2D", "?", false},     // not in the table
      {"a\xC3", "a?", false},     // cut sequence
      {"\xC0\xAF", "??", false},  // overlong form
  };
  for (const auto &c : cases) {
    // Starts with the opposite of the expected answer, so a call that never sets the flag fails.
    bool lossless = !c.lossless;
    EXPECT_EQ(cp1252::fromUtf8(c.utf8, &lossless), c.bytes) << c.utf8;
    EXPECT_EQ(lossless, c.lossless) << c.utf8;
  }
  EXPECT_TRUE(cp1252::canEncode(U'\u00C4'));
  EXPECT_FALSE(cp1252::canEncode(U'\u0100'));
}

TEST(GlobalMem, AllocateLockUnlockFree) {
  EXPECT_EQ(GlobalAllocBlock(0), 0);
  const uint16_t h = GlobalAllocBlock(83);
  ASSERT_NE(h, 0);
  EXPECT_EQ(GlobalSizeBlock(h), 83u);
  auto *p = static_cast<unsigned char *>(GlobalLockBlock(h));
  ASSERT_NE(p, nullptr);
  for (int i = 0; i < 83; ++i) EXPECT_EQ(p[i], 0);
  std::memset(p, 0xAB, 83);
  EXPECT_EQ(GlobalLockCount(h), 1);
  EXPECT_TRUE(GlobalUnlockBlock(h));
  // The single lock is already gone, so a second unlock reports false.
  EXPECT_FALSE(GlobalUnlockBlock(h));
  // The content survives between locks. This lock is not released, and the block can be freed all
  // the same.
  EXPECT_EQ(static_cast<unsigned char *>(GlobalLockBlock(h))[82], 0xAB);
  EXPECT_TRUE(GlobalFreeBlock(h));
  EXPECT_FALSE(GlobalFreeBlock(h));
  // A freed number answers null and size 0.
  EXPECT_EQ(GlobalLockBlock(h), nullptr);
  EXPECT_EQ(GlobalSizeBlock(h), 0u);
  EXPECT_NE(GlobalAllocBlock(1), h);  // a freed number is not handed out at once
}
