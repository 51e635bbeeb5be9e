// The profile document's edge cases that a write or a removal could get wrong.
#include "profildatei.h"

#include <gtest/gtest.h>

using fpprofil::ProfileDocument;

namespace {

ProfileDocument Zurueck(const ProfileDocument &doc) {
  return ProfileDocument::parse(fpprofil::ProfilBytes(fpprofil::ProfilDateiBytes(doc)));
}

TEST(ProfilDatei, EntfernenNimmtJedeZeileDesSchluessels) {
  ProfileDocument doc = ProfileDocument::parse("[S]\r\nk=1\r\nK=2\r\nx=3\r\n[s]\r\nk=4\r\n");
  doc.setValue("S", "k", std::nullopt);
  EXPECT_FALSE(doc.value("S", "k").has_value());
  EXPECT_EQ(doc.value("S", "x"), "3");
  EXPECT_EQ(doc.serialize(), "[S]\r\nx=3\r\n[s]\r\nk=4\r\n");
}

TEST(ProfilDatei, WerteUndTexteUeberstehenDasSchreiben) {
  const struct {
    const char *datei;  // the file before the change
    const char *wert;   // set as S/k
    const char *gelesen;
  } faelle[] = {
      // control characters would make the next read drop the line
      {"",
       "a\x01"
       "b\tc\x1A",
       "a b\tc"},
      {"", "zwei\r\nZeilen", "zwei  Zeilen"},
      // a file whose text begins like a byte-order mark
      {"\xFF\xFE=x\r\n", "\xE4", "\xE4"},
      {"\xEF\xBB\xBF\r\n", "\x80\x81", "\x80\x81"},
  };
  for (const auto &f : faelle) {
    ProfileDocument doc = ProfileDocument::parse(f.datei);
    doc.setValue("S", "k", f.wert);
    const ProfileDocument wieder = Zurueck(doc);
    EXPECT_EQ(wieder.value("S", "k"), f.gelesen) << f.datei;
    EXPECT_EQ(wieder.serialize(), doc.serialize()) << f.datei;
  }
}

}  // namespace
