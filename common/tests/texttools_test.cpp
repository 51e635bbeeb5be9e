/*
 * Tests the text helpers: splitting at a separator, trimming, padding, reading numbers and
 * fixed-size text fields. The number readers accept a text only as a whole and only if the value
 * fits the target type. The field helpers keep reads and writes inside the field, with or without
 * a terminating zero.
 */
#include <gtest/gtest.h>

#include "records.h"
#include "texttools.h"

TEST(SplitString, FirstSeparatorTrimmedHalves) {
  struct Fall {
    const char *s;
    char t;
    bool gefunden;
    const char *a;
    const char *b;
  };
  // Only the first separator splits, and both halves are trimmed. Without a separator the whole
  // text goes to the first result as it is and the second becomes empty.
  const Fall faelle[] = {
      {"eins zwei drei", ' ', true, "eins", "zwei drei"},
      {"eins", ' ', false, "eins", ""},
      {" eins", ' ', true, "", "eins"},
      {"  a  ,  b c  ", ',', true, "a", "b c"},
      {"  a  ", ',', false, "  a  ", ""},  // not found: untrimmed
      {"3,", ',', true, "3", ""},
      {"", ' ', false, "", ""},
  };
  for (const Fall &f : faelle) {
    // Old contents in both results show that they are overwritten even when nothing is found.
    std::string a = "x", b = "y";
    EXPECT_EQ(SplitString(f.s, f.t, a, b), f.gefunden) << f.s;
    EXPECT_EQ(a, f.a) << f.s;
    EXPECT_EQ(b, f.b) << f.s;
  }
  std::string a, b;
  // The last two arguments limit the lengths of the first and second half, here to 5 and 3
  // characters.
  EXPECT_TRUE(SplitString("abcdef,ghijk", ',', a, b, 5, 3));
  EXPECT_EQ(a, "abcde");
  EXPECT_EQ(b, "ghi");
}

// The text split may be one of the results, as in splitting off word after word.
TEST(SplitString, TextMayBeOneOfTheResults) {
  std::string rest = "  rot  Haupt_bahn 1 4", wort;
  // The text begins with the separator, so the first word is empty; trimming the rest removes the
  // second blank as well.
  EXPECT_TRUE(SplitString(rest, ' ', wort, rest));
  EXPECT_EQ(wort, "");
  EXPECT_EQ(rest, "rot  Haupt_bahn 1 4");
  EXPECT_TRUE(SplitString(rest, ' ', wort, rest));
  EXPECT_EQ(wort, "rot");
  EXPECT_EQ(rest, "Haupt_bahn 1 4");

  std::string vorn = "links , rechts", hinten = "alt";
  EXPECT_TRUE(SplitString(vorn, ',', vorn, hinten));
  EXPECT_EQ(vorn, "links");
  EXPECT_EQ(hinten, "rechts");
  // The view points into vorn, which is also a result. The text must be read out before either
  // result is overwritten, or "inks" would be lost.
  EXPECT_FALSE(SplitString(std::string_view(vorn).substr(1), ',', hinten, vorn));
  EXPECT_EQ(hinten, "inks");
  EXPECT_EQ(vorn, "");
}

TEST(TextTools, TrimUpperReplaceNumber) {
  EXPECT_EQ(SpaceWeg("  a b  "), "a b");
  // Only blanks are trimmed; a tab stays and shields the blank beside it.
  EXPECT_EQ(SpaceWeg("\ta \t"), "\ta \t");
  EXPECT_EQ(SpaceWeg("   "), "");
  // Only the letters a to z change; umlaut bytes stay as they are.
  EXPECT_EQ(grossStr("bahnhof \xE4\xF6\xFC\xDF z"), "BAHNHOF \xE4\xF6\xFC\xDF Z");
  EXPECT_EQ(Ersetzen('_', ' ', "Gleis_1_a"), "Gleis 1 a");
  EXPECT_EQ(ZahlStr(42, 1), "42");
  // The width is a minimum, filled with blanks on the left. Longer numbers are not cut.
  EXPECT_EQ(ZahlStr(42, 5), "   42");
  EXPECT_EQ(ZahlStr(-7, 3), " -7");
  EXPECT_EQ(ZahlStr(123456, 2), "123456");
}

TEST(TextTools, IntegersConvertCompletelyAndFitTheirField) {
  struct Fall {
    const char *s;
    bool ok;
    long long wert;
  };
  // The limits are those of 64 bits, with the first value beyond each one refused. Leading zeros
  // do not count towards an overflow, and blanks are not skipped.
  const Fall faelle[] = {
      {"0", true, 0},
      {"+17", true, 17},
      {"-32768", true, -32768},
      {"007", true, 7},
      {"", false, 0},
      {"-", false, 0},
      {"12a", false, 0},
      {" 1", false, 0},
      {"1 ", false, 0},
      {"1.0", false, 0},
      {"0x10", false, 0},
      {"99999999999999999999999", false, 0},
      {"9223372036854775807", true, 9223372036854775807LL},
      {"9223372036854775808", false, 0},
      {"-9223372036854775808", true, -9223372036854775807LL - 1},
      {"-9223372036854775809", false, 0},
      {"18446744073709551626", false, 0},  // wraps to 10 in 64 bits
      {"-0000000000000000000000042", true, -42},
      {"+", false, 0},
      {"--1", false, 0},
  };
  for (const Fall &f : faelle) {
    long long w = -99;
    EXPECT_EQ(ZahlLesenLL(f.s, w), f.ok) << f.s;
    if (f.ok) {
      EXPECT_EQ(w, f.wert) << f.s;
    }
  }
  uint16_t u = 9;
  EXPECT_TRUE(ZahlLesen("65535", u));
  EXPECT_EQ(u, 65535);
  EXPECT_FALSE(ZahlLesen("65536", u));
  EXPECT_FALSE(ZahlLesen("-1", u));
  EXPECT_EQ(u, 65535);  // unchanged on failure
  int16_t s = 0;
  // One below the smallest 16-bit value.
  EXPECT_FALSE(ZahlLesen("-32769", s));
}

TEST(TextTools, DecimalNumbers) {
  struct Fall {
    const char *s;
    bool ok;
    double wert;
  };
  // A digit is needed before or after the point and after the exponent sign. Infinity, nan and
  // hexadecimal forms, which strtod would accept, are refused, as is a value too large for a
  // double.
  const Fall faelle[] = {
      {"0.25000", true, 0.25}, {"1", true, 1},       {"-.5", true, -0.5}, {"+2.", true, 2},
      {"1e-2", true, 0.01},    {"2.5E+1", true, 25}, {"", false, 0},      {".", false, 0},
      {"e5", false, 0},        {"1e", false, 0},     {"0,5", false, 0},   {"inf", false, 0},
      {"nan", false, 0},       {"1e999", false, 0},  {"0x1p3", false, 0}, {"1.5 ", false, 0},
  };
  for (const Fall &f : faelle) {
    double w = -99;
    EXPECT_EQ(RealLesen(f.s, w), f.ok) << f.s;
    if (f.ok) {
      EXPECT_DOUBLE_EQ(w, f.wert) << f.s;
    }
  }
  float x = 0;
  // 1e300 fits a double but not a float, so the target type decides.
  EXPECT_FALSE(RealLesen("1e300", x));
  EXPECT_TRUE(RealLesen("0.75", x));
  EXPECT_FLOAT_EQ(x, 0.75f);
}

TEST(TextTools, FixedFieldsStayInsideTheirBytes) {
  RZugDaten z;
  // Filled with x, so any byte the setter leaves alone would show.
  std::memset(&z, 'x', sizeof z);
  FeldSetzen(z.name, std::string(80, 'A'));
  EXPECT_EQ(FeldLesen(z.name), std::string(50, 'A'));
  EXPECT_EQ(z.name[50], '\0');
  FeldSetzen(z.name, "IC");
  // A short text clears the rest of the field, so nothing of the longer name before it remains.
  for (std::size_t i = 2; i < sizeof z.name; ++i) EXPECT_EQ(z.name[i], '\0');
  EXPECT_EQ(FeldLesen(z.name), "IC");

  // A caller's record whose name has no terminating zero reads as all 51 bytes.
  std::memset(z.name, 'B', sizeof z.name);
  EXPECT_EQ(FeldLesen(z.name), std::string(51, 'B'));
}
