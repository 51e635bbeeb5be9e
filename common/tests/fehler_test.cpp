/*
 * Checks that the message list counts from 1, answers nullptr outside its range, cuts a text of
 * 300 characters to 255 and is empty after Free.
 */
#include <gtest/gtest.h>

#include "fehler.h"
#include "texttools.h"

TEST(TFehlerArray, AppendReadEmpty) {
  TFehlerArray f;
  EXPECT_EQ(f.GetRec(1), nullptr);
  EXPECT_TRUE(f.DazuString(TFehlerSchwere::fatal, "Graph ist gespalten!"));
  EXPECT_TRUE(f.DazuString(TFehlerSchwere::warning, std::string(300, 'w')));
  ASSERT_EQ(f.GetAnzahl(), 2);
  EXPECT_EQ(f.GetRec(1)->Schwere, 2);
  EXPECT_EQ(FeldLesen(f.GetRec(1)->Beschreibung), "Graph ist gespalten!");
  EXPECT_EQ(FeldLesen(f.GetRec(2)->Beschreibung), std::string(255, 'w'));
  EXPECT_EQ(f.GetRec(0), nullptr);
  EXPECT_EQ(f.GetRec(3), nullptr);
  f.Free();
  EXPECT_EQ(f.GetAnzahl(), 0);
}
