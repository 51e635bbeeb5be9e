/*
 * Fixes the byte offsets of the station block's header and the way colour numbers turn into names
 * and into bits of a 16-bit set.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "records.h"

TEST(Records, FieldsLieAtTheirByteOffsets) {
  RBahnhofsMemBlock m{};
  m.Daten.Strecken = 0x0102;
  m.Daten.ReglerFarben = 0x0304;
  m.AnzahlGleise = 0x0506;
  m.spDataY = 0x0708;
  unsigned char b[sizeof m];
  // Copying into bytes shows the layout itself; padding before a field would shift the offsets
  // below.
  std::memcpy(b, &m, sizeof m);
  EXPECT_EQ(b[69], 0x02);  // little-endian
  EXPECT_EQ(b[70], 0x01);
  EXPECT_EQ(b[71], 0x04);
  EXPECT_EQ(b[73], 0x06);
  EXPECT_EQ(b[74], 0x05);
  EXPECT_EQ(b[81], 0x08);
  EXPECT_EQ(b[82], 0x07);
}

TEST(Records, ColourNamesAndSets) {
  EXPECT_EQ(GetReglerFarbeName(0), "keine");
  EXPECT_EQ(GetReglerFarbeName(5), "violett");
  EXPECT_EQ(GetReglerFarbeName(15), "rf15");
  EXPECT_EQ(GetReglerFarbeName(200), "200");  // unvalidated byte from a caller
  EXPECT_EQ(GetLinienFarbeName(gruen), "gr\xFCn");
  EXPECT_EQ(GetLinienFarbeName(tuerkis), "t\xFCrkis");
  EXPECT_EQ(GetLinienFarbeName(6), "");
  EXPECT_EQ(ReglerFarbe2Set(0), 1);
  EXPECT_EQ(ReglerFarbe2Set(15), 0x8000);
  // Numbers above 15 have no bit and give the empty set, so they are not found even in the full
  // set 0xFFFF.
  EXPECT_EQ(ReglerFarbe2Set(16), 0);
  EXPECT_EQ(ReglerFarbe2Set(255), 0);
  EXPECT_TRUE(ReglerFarbeInSet(5, StandardReglerFarben));
  EXPECT_FALSE(ReglerFarbeInSet(0, StandardReglerFarben));
  EXPECT_FALSE(ReglerFarbeInSet(6, StandardReglerFarben));
  EXPECT_FALSE(ReglerFarbeInSet(17, 0xFFFF));
}
