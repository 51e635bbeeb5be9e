// Station slots and the changes of a database in memory.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "bftesthelp.h"

using namespace bf;

// The record is checked as raw bytes, so a stray value in a field that no other test reads would
// show too.
TEST(BfSpeicher, NeuerBahnhofHatDieVorgaben) {
  RBfBahnhofsDaten leer = NeueBahnhofsDaten();
  const unsigned char *p = reinterpret_cast<const unsigned char *>(&leer);
  // Offsets 69 and 71 hold the only nonzero defaults. Byte 70, the high half of Strecken, stays in
  // the loop because 2 fits in the low byte.
  for (size_t i = 0; i < sizeof leer; ++i)
    if (i != 69 && i != 71) {
      EXPECT_EQ(p[i], 0) << "byte " << i;
    }
  EXPECT_EQ(p[69] | p[70] << 8, 2);  // little-endian Strecken
  EXPECT_EQ(p[71], 5);
}

// A station's number is its slot and must survive the deletion of others. After 2 and 4 go, slots
// 1, 3 and 5 are still occupied, so five slots hold three stations.
TEST(BfSpeicher, SlotsBleibenStabil) {
  TBahnhofsDatei db("/x.bf");
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(db.BahnhofDazu(), i);
  EXPECT_TRUE(db.BahnhofLoeschen(2));
  EXPECT_TRUE(db.BahnhofLoeschen(4));
  EXPECT_FALSE(db.BahnhofLoeschen(4));
  EXPECT_EQ(db.SlotAnzahl(), 5);
  EXPECT_EQ(db.BahnhofAnzahl(), 3);
  EXPECT_EQ(db.Bahnhof(2), nullptr);
  EXPECT_EQ(db.BahnhofDazu(), 2);  // lowest empty slot first
  EXPECT_EQ(db.BahnhofDazu(), 4);
  EXPECT_EQ(db.BahnhofDazu(), 6);  // then appended
  // Slots count from 1, so 0 is invalid; 7 is one past the six slots now present, and 65535 is the
  // largest number the type holds.
  for (uint16_t ungueltig : {0, 7, 65535}) {
    EXPECT_EQ(db.Bahnhof(ungueltig), nullptr);
    EXPECT_FALSE(db.BahnhofLoeschen(ungueltig));
    EXPECT_FALSE(db.SetDaten(ungueltig, NeueBahnhofsDaten()));
    EXPECT_FALSE(db.SetInfo(ungueltig, "x"));
    EXPECT_EQ(db.GleisDazu(ungueltig, MacheGleis("1", 1)), 0);
    EXPECT_FALSE(db.GleiseLoeschen(ungueltig));
  }
}

TEST(BfSpeicher, JedeAenderungSetztVeraendert) {
  TBahnhofsDatei db("/x.bf");
  // Setting an empty info or deleting tracks on a station that has none still counts as a change:
  // the flag follows the successful call, not a comparison of contents.
  const std::function<bool(TBahnhofsDatei &)> aenderungen[] = {
      [](TBahnhofsDatei &d) { return d.BahnhofDazu() != 0; },
      [](TBahnhofsDatei &d) { return d.BahnhofLoeschen(1); },
      [](TBahnhofsDatei &d) { return d.SetDaten(1, NeueBahnhofsDaten()); },
      [](TBahnhofsDatei &d) { return d.SetInfo(1, "Info"); },
      [](TBahnhofsDatei &d) { return d.SetInfo(1, ""); },
      [](TBahnhofsDatei &d) { return d.GleisDazu(1, MacheGleis("1", 80)) == 1; },
      [](TBahnhofsDatei &d) { return d.GleiseLoeschen(1); },
  };
  bftest::Recorder rec;
  bftest::TempDir dir;
  for (const auto &aendern : aenderungen) {
    TBahnhofsDatei d(dir / "a.bf");
    d.BahnhofDazu();
    // BahnhofDazu has already set the flag. Only a successful write clears it, so without this
    // step the check after aendern would pass whatever the call did.
    ASSERT_TRUE(d.Schreiben(rec));
    ASSERT_FALSE(d.Veraendert());
    EXPECT_TRUE(aendern(d));
    EXPECT_TRUE(d.Veraendert());
  }
  EXPECT_TRUE(rec.liste.empty());
}

TEST(BfSpeicher, InfoUndGleise) {
  TBahnhofsDatei db("/x.bf");
  uint16_t nr = db.BahnhofDazu();
  db.SetInfo(nr, "a\r\nb");
  EXPECT_EQ(db.Bahnhof(nr)->Info, "a\r\nb");
  // Text that is too long is cut to MaxInfoLaenge, not refused.
  db.SetInfo(nr, std::string(70000, 'x'));
  EXPECT_EQ(db.Bahnhof(nr)->Info.size(), MaxInfoLaenge);
  db.SetInfo(nr, "");
  EXPECT_TRUE(db.Bahnhof(nr)->Info.empty());
  EXPECT_EQ(db.GleisDazu(nr, MacheGleis("1", 120)), 1);
  EXPECT_EQ(db.GleisDazu(nr, MacheGleis("2", 90)), 2);
  EXPECT_TRUE(db.GleiseLoeschen(nr));
  // Deleting again with no tracks left still succeeds; the call fails for a station that doesn't
  // exist.
  EXPECT_TRUE(db.GleiseLoeschen(nr));
  EXPECT_TRUE(db.Bahnhof(nr)->Gleise.empty());
}

// The file reads everything from ";" on as a comment: no field takes one, and
// a refused change leaves the station as it was.
TEST(BfSpeicher, SemikolonWirdAbgelehnt) {
  // Each entry returns true if its change was accepted, and puts the semicolon in just one field
  // so that a failure points to one check.
  const std::function<bool(TBahnhofsDatei &, uint16_t)> aenderungen[] = {
      [](TBahnhofsDatei &db, uint16_t nr) {
        RBfBahnhofsDaten d = NeueBahnhofsDaten();
        SetName(d, "Berg;stadt");
        return db.SetDaten(nr, d);
      },
      [](TBahnhofsDatei &db, uint16_t nr) {
        RBfBahnhofsDaten d = NeueBahnhofsDaten();
        SetKurzName(d, "B;s");
        return db.SetDaten(nr, d);
      },
      [](TBahnhofsDatei &db, uint16_t nr) {
        RBfBahnhofsDaten d = NeueBahnhofsDaten();
        SetEigner(d, "Verein; Nord");
        return db.SetDaten(nr, d);
      },
      [](TBahnhofsDatei &db, uint16_t nr) { return db.SetInfo(nr, "Tel.\r\n1234; ab 18 Uhr"); },
      [](TBahnhofsDatei &db, uint16_t nr) { return db.GleisDazu(nr, MacheGleis("Gl;1", 120)) != 0; },
  };
  for (size_t i = 0; i < std::size(aenderungen); ++i) {
    TBahnhofsDatei db("/x.bf");
    const uint16_t nr = db.BahnhofDazu();
    RBfBahnhofsDaten d = NeueBahnhofsDaten();
    SetName(d, "Bergstadt");
    // The old values must really be in place, or the comparisons after the refused change would
    // prove nothing.
    ASSERT_TRUE(db.SetDaten(nr, d));
    ASSERT_TRUE(db.SetInfo(nr, "alt"));
    EXPECT_FALSE(aenderungen[i](db, nr)) << "case " << i;
    EXPECT_EQ(GetName(db.Bahnhof(nr)->Daten), "Bergstadt") << "case " << i;
    EXPECT_EQ(db.Bahnhof(nr)->Info, "alt") << "case " << i;
    EXPECT_TRUE(db.Bahnhof(nr)->Gleise.empty()) << "case " << i;
  }
}

// Writing keeps the slot numbers, reading assigns new ones from 1. Neustadt fills the freed slot
// 2, then Adorf is deleted, so the file starts with number 2; read back, Neustadt is 1 and Cdorf
// 2.
TEST(BfSpeicher, NachLoeschenUndNeuLesenDurchnummeriert) {
  bftest::Recorder rec;
  bftest::TempDir dir;
  TBahnhofsDatei db(dir / "drei.bf");
  const char *namen[] = {"Adorf", "Bdorf", "Cdorf"};
  for (const char *n : namen) {
    RBfBahnhofsDaten d = NeueBahnhofsDaten();
    SetName(d, n);
    db.SetDaten(db.BahnhofDazu(), d);
  }
  db.BahnhofLoeschen(2);
  uint16_t neu = db.BahnhofDazu();
  EXPECT_EQ(neu, 2);
  RBfBahnhofsDaten d = NeueBahnhofsDaten();
  SetName(d, "Neustadt");
  db.SetDaten(neu, d);
  db.BahnhofLoeschen(1);
  ASSERT_TRUE(db.Schreiben(rec));
  // Those 20 characters are exactly the first line with its line end, which also shows that no
  // short name follows the name here.
  EXPECT_EQ(bftest::Lies(dir / "drei.bf").substr(0, 20), "BAHNHOF 2 Neustadt\r\n");

  // A second object makes the names come from the file and not from db's memory.
  TBahnhofsDatei wieder(dir / "drei.bf");
  ASSERT_TRUE(wieder.Lesen(rec));
  ASSERT_EQ(wieder.SlotAnzahl(), 2);
  EXPECT_EQ(GetName(wieder.Bahnhof(1)->Daten), "Neustadt");
  EXPECT_EQ(GetName(wieder.Bahnhof(2)->Daten), "Cdorf");
}
