/*
 * Checks the station code at three levels: a station on its own, the plan that reaches its
 * stations by number, and the parser for the station lines of the text format. The byte tests fix
 * the exchange block as header, tracks, info text, track sections and grid atoms, in that order,
 * and then import the same block to see that nothing was lost. The refusal tests alter a good
 * block or exceed its 65535 bytes and expect failure. A block belongs to the test that made it,
 * which frees it after export or import.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "globalmem.h"
#include "planbahnhof.h"
#include "testplan.h"

namespace {

// Puts the value together byte by byte, low byte first, so it works at odd offsets such as 69 and
// does not depend on the host's byte order.
uint16_t U16(const unsigned char *p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

// The bytes of a memory block.
std::vector<unsigned char> Bytes(uint16_t h) {
  // The bytes are copied out between lock and unlock, so the lock count returns to its old value
  // and the copy outlives the block.
  const auto *p = static_cast<const unsigned char *>(GlobalLockBlock(h));
  std::vector<unsigned char> b(p, p + GlobalSizeBlock(h));
  GlobalUnlockBlock(h);
  return b;
}

// A new block holding the bytes.
uint16_t Block(const std::vector<unsigned char> &b) {
  // The bytes must not be empty, because an allocation of size 0 answers 0. The caller frees the
  // block.
  const uint16_t h = GlobalAllocBlock(static_cast<uint32_t>(b.size()));
  std::memcpy(GlobalLockBlock(h), b.data(), b.size());
  GlobalUnlockBlock(h);
  return h;
}

// Low byte first, as the header stores it: 2048 = 0x0800 becomes 00 08.
void SetU16(std::vector<unsigned char> &b, std::size_t off, uint16_t v) {
  b[off] = static_cast<unsigned char>(v & 0xFF);
  b[off + 1] = static_cast<unsigned char>(v >> 8);
}

// The sample station of the block tests. The track length 0x0102 has two different bytes, so a
// swapped byte order would show; colour set 14 is bits 1 to 3.
void Bahnhof(TBahnhof &b) {
  FeldSetzen(b.Daten.Name, "Adorf");
  FeldSetzen(b.Daten.KurzName, "Adrf");
  FeldSetzen(b.Daten.Eigner, "Verein");
  b.Daten.Strecken = 3;
  b.Daten.ReglerFarben = 14;
  b.AppendGleis("Gleis 1", 120);
  b.AppendGleis("Gleis 2", 0x0102);
  b.SetInfo(std::string("Endbahnhof\r\nmit Lok-Schuppen"));
}

}  // namespace

TEST(Bahnhof, CreateKurzname) {
  // The first character stays, later vowels of either case are dropped, and the result ends at
  // five characters. "Hauptbahnhof" keeps H, p, t, b, h and stops there; in "Bad Ems" the space
  // counts as a character and the E is dropped, which gives "Bd ms".
  const std::pair<const char *, const char *> faelle[] = {
      {"Adorf", "Adrf"},
      {"Bestadt", "Bstdt"},
      {"Erle", "Erl"},
      {"Aue", "A"},
      {"", ""},
      {"Hauptbahnhof", "Hptbh"},
      {"\xDC"
       "berlingen",
       "\xDC"
       "brln"},                      // Überlingen: the leading vowel stays
      {"B\xE4renthal", "B\xE4rnt"},  // Bärenthal: lower-case ä is kept
      {"M\xD6"
       "\xC4"
       "\xDC"
       "xyz",
       "Mxyz"},  // upper-case umlauts are skipped
      {"Bad Ems", "Bd ms"},
  };
  for (auto [name, kurz] : faelle) EXPECT_EQ(CreateKurzname(name), kurz) << name;
}

// A count n sets the bits 1 to n and leaves bit 0 clear: 3 gives 2 + 4 + 8 = 14. Counts above 15
// act like 15, since the set has only 16 bits.
TEST(Bahnhof, ReglerFarbenAnzahl2Set) {
  EXPECT_EQ(ReglerFarbenAnzahl2Set(3), 14);
  EXPECT_EQ(ReglerFarbenAnzahl2Set(4), 30);
  EXPECT_EQ(ReglerFarbenAnzahl2Set(5), 62);
  EXPECT_EQ(ReglerFarbenAnzahl2Set(15), 0xFFFE);
  EXPECT_EQ(ReglerFarbenAnzahl2Set(99), 0xFFFE);
}

TEST(Bahnhof, TracksAndInfo) {
  TBahnhof b;
  EXPECT_EQ(b.GetInfo(), nullptr);
  // The answer is the number of the new track, counted from 1.
  EXPECT_EQ(b.AppendGleis(std::string(40, 'g'), 5), 1);
  EXPECT_TRUE(b.InsertGleis("vorn", 7, 1));
  EXPECT_FALSE(b.InsertGleis("x", 1, 0));
  // Two tracks exist by now, so position 4 would leave a gap; position 0 lies before the first
  // track.
  EXPECT_FALSE(b.InsertGleis("x", 1, 4));
  ASSERT_EQ(b.AnzahlGleise(), 2);
  EXPECT_EQ(FeldLesen(b.GetGleis(1)->Bezeichnung), "vorn");
  // The name field has 30 bytes and the last is kept for the zero, so 40 characters are cut to 29.
  EXPECT_EQ(FeldLesen(b.GetGleis(2)->Bezeichnung), std::string(29, 'g'));
  EXPECT_EQ(b.GetGleis(3), nullptr);
  EXPECT_EQ(b.GetGleis(0), nullptr);
  b.SetInfo(std::string("x"));
  b.SetSpurplan(std::make_unique<TSpurplan>(2, 2));
  b.Free();
  EXPECT_EQ(b.AnzahlGleise(), 0);
  EXPECT_EQ(b.GetInfo(), nullptr);
  EXPECT_EQ(b.GetSpurplan(), nullptr);
}

TEST(Bahnhof, ExportWithoutTrackPlanByteByByte) {
  TBahnhof b;
  Bahnhof(b);
  const std::string info = *b.GetInfo();
  const uint16_t h = b.ExportToMemBlock();
  ASSERT_NE(h, 0);
  const std::vector<unsigned char> m = Bytes(h);
  // 83 header bytes, two tracks of 32 bytes, then the info text with its zero.
  ASSERT_EQ(m.size(), 83 + 64 + info.size() + 1);
  // The first 73 bytes of the header are the station data exactly as they lie in memory; the
  // counts follow from offset 73.
  EXPECT_EQ(std::memcmp(m.data(), &b.Daten, 73), 0);
  EXPECT_EQ(std::string(reinterpret_cast<const char *>(&m[30])), "Adrf");
  EXPECT_EQ(U16(&m[69]), 3);
  EXPECT_EQ(U16(&m[71]), 14);
  EXPECT_EQ(U16(&m[73]), 2);
  // The stored info length includes the terminating zero, so 0 means no info at all.
  EXPECT_EQ(U16(&m[75]), info.size() + 1);
  EXPECT_EQ(U16(&m[77]), 0);
  EXPECT_EQ(U16(&m[79]), 0);
  EXPECT_EQ(U16(&m[81]), 0);
  // A track is its length in two bytes and its name in 30. The first starts at 83, the second at
  // 83 + 32 = 115, and the info text at 115 + 32 = 147.
  EXPECT_EQ(U16(&m[83]), 120);
  EXPECT_EQ(std::string(reinterpret_cast<const char *>(&m[85])), "Gleis 1");
  EXPECT_EQ(U16(&m[115]), 0x0102);
  EXPECT_EQ(m[115], 0x02);  // little-endian
  EXPECT_EQ(std::string(reinterpret_cast<const char *>(&m[117])), "Gleis 2");
  EXPECT_EQ(std::string(reinterpret_cast<const char *>(&m[147])), info);
  EXPECT_EQ(m.back(), 0);

  TBahnhof c;
  // The target starts with a track and a track plan of its own, to show that an import replaces
  // the old contents and does not add to them.
  c.AppendGleis("alt", 1);
  c.SetSpurplan(std::make_unique<TSpurplan>(1, 1));
  ASSERT_TRUE(c.ImportFromMemBlock(h));
  EXPECT_EQ(std::memcmp(&c.Daten, &b.Daten, sizeof b.Daten), 0);
  ASSERT_EQ(c.AnzahlGleise(), 2);
  EXPECT_EQ(std::memcmp(c.GetGleis(2), b.GetGleis(2), sizeof(RGleisDaten)), 0);
  ASSERT_NE(c.GetInfo(), nullptr);
  EXPECT_EQ(*c.GetInfo(), info);
  EXPECT_EQ(c.GetSpurplan(), nullptr);
  EXPECT_EQ(GlobalSizeBlock(h), m.size());  // the block stays the caller's
  EXPECT_EQ(GlobalLockCount(h), 0);
  GlobalFreeBlock(h);
}

TEST(Bahnhof, ExportWithTrackPlanByteByByte) {
  TBahnhof b;
  b.AppendGleis("1", 0);
  auto sp = std::make_unique<TSpurplan>(3, 2);
  for (uint16_t y = 0; y < 2; ++y)
    for (uint16_t x = 0; x < 3; ++x)
      sp->SetAtom(x, y, TspAtom{{static_cast<uint8_t>(x), static_cast<uint8_t>(y), sp_dick, sp_edit}});
  RspStrecke s{};
  s.x = -2;
  s.y = 7;
  FeldSetzen(s.name, "Ausfahrt");
  sp->AppendStrecke(s);
  // The station takes over the track plan; sp is empty afterwards.
  b.SetSpurplan(std::move(sp));

  const uint16_t h = b.ExportToMemBlock();
  ASSERT_NE(h, 0);
  const std::vector<unsigned char> m = Bytes(h);
  // The atoms come after the header, one track of 32 bytes and one section of 105 bytes, so they
  // start at 220.
  const std::size_t atome = 83 + 32 + 105;
  ASSERT_EQ(m.size(), atome + 4 * 6);
  EXPECT_EQ(U16(&m[75]), 0);  // no info
  EXPECT_EQ(U16(&m[77]), 1);
  EXPECT_EQ(U16(&m[79]), 3);
  EXPECT_EQ(U16(&m[81]), 2);
  EXPECT_EQ(U16(&m[115]), 0xFFFE);  // x = -2
  EXPECT_EQ(U16(&m[117]), 7);
  EXPECT_EQ(std::string(reinterpret_cast<const char *>(&m[119])), "Ausfahrt");
  for (uint16_t y = 0; y < 2; ++y)
    for (uint16_t x = 0; x < 3; ++x) {
      // Atom (2, 1) lies at 220 + 4 * (2 + 3 * 1) = 240, the last four bytes of the 244.
      const unsigned char *a = &m[atome + 4 * (x + 3 * y)];  // row by row
      EXPECT_EQ(a[0], x);
      EXPECT_EQ(a[1], y);
      EXPECT_EQ(a[2], sp_dick);
      EXPECT_EQ(a[3], sp_edit);
    }

  TBahnhof c;
  ASSERT_TRUE(c.ImportFromMemBlock(h));
  ASSERT_NE(c.GetSpurplan(), nullptr);
  EXPECT_EQ(c.GetSpurplan()->GetXDim(), 3);
  EXPECT_EQ(c.GetSpurplan()->GetYDim(), 2);
  EXPECT_EQ(c.GetSpurplan()->GetAtom(2, 1).Dicke[0], 2);
  EXPECT_EQ(c.GetSpurplan()->GetAtom(2, 1).Dicke[1], 1);
  ASSERT_EQ(c.GetSpurplan()->AnzahlStrecken(), 1);
  // The plus turns the field into a plain int. EXPECT_EQ takes its arguments by reference, and a
  // reference cannot be bound to a field of a packed record.
  EXPECT_EQ(+c.GetSpurplan()->GetStrecke(1)->x, -2);
  EXPECT_EQ(FeldLesen(c.GetSpurplan()->GetStrecke(1)->name), "Ausfahrt");
  GlobalFreeBlock(h);
}

TEST(Bahnhof, ExportRefusesWhatTheBlockCannotHold) {
  {
    TBahnhof b;
    for (int i = 0; i < 2047; ++i) b.AppendGleis("g", 1);
    EXPECT_EQ(b.ExportToMemBlock(), 0);  // 83 + 32 * 2047 bytes exceed 65535
  }
  {
    TBahnhof b;
    // 83 header bytes, 65451 characters and the zero make 65535. One character more would need
    // 65536, which the 16-bit size limit does not allow.
    b.SetInfo(std::string(65535 - 83 - 1, 'i'));
    const uint16_t h = b.ExportToMemBlock();
    EXPECT_NE(h, 0);  // exactly 65535 bytes
    EXPECT_EQ(GlobalSizeBlock(h), 65535u);
    GlobalFreeBlock(h);
    b.SetInfo(std::string(65535 - 83, 'i'));
    EXPECT_EQ(b.ExportToMemBlock(), 0);
  }
  {
    TBahnhof b;
    auto sp = std::make_unique<TSpurplan>(1, 1);
    // The sections alone take 625 * 105 = 65625 bytes, already too many before the header and the
    // atom are added.
    for (int i = 0; i < 625; ++i) sp->AppendStrecke(RspStrecke{});
    b.SetSpurplan(std::move(sp));
    EXPECT_EQ(b.ExportToMemBlock(), 0);
  }
}

TEST(Bahnhof, ImportRefusesBadBlocksAndKeepsTheStation) {
  TBahnhof quelle;
  Bahnhof(quelle);
  const uint16_t h = quelle.ExportToMemBlock();
  // Keeps the good bytes and lets the block go. Every case below changes a fresh copy, so a
  // refusal comes from its own fields only.
  const std::vector<unsigned char> gut = Bytes(h);
  GlobalFreeBlock(h);

  struct Fall {
    const char *was;
    std::size_t off;
    uint16_t wert;
  };
  // The good block has 176 bytes. Three tracks would need 83 + 96 + 29 = 208, and 2000 info bytes
  // even more. In the grid case the section count stays 0, yet the block is still refused.
  const Fall faelle[] = {
      {"2048 tracks", 73, 2048},
      {"625 sections", 77, 625},
      {"more atoms than a grid holds", 79, 200},  // with spDataY below: 200 * 100
      {"more tracks than the block holds", 73, 3},
      {"more info than the block holds", 75, 2000},
  };
  for (const Fall &f : faelle) {
    std::vector<unsigned char> m = gut;
    SetU16(m, f.off, f.wert);
    if (f.off == 79) SetU16(m, 81, 100);
    const uint16_t hb = Block(m);
    TBahnhof b;
    // The station already has a track, which must survive. An import therefore has to check the
    // whole block before it changes anything.
    b.AppendGleis("bleibt", 9);
    EXPECT_FALSE(b.ImportFromMemBlock(hb)) << f.was;
    EXPECT_EQ(b.AnzahlGleise(), 1) << f.was;
    EXPECT_EQ(FeldLesen(b.Daten.Name), "") << f.was;
    // A refused import must give back its lock too.
    EXPECT_EQ(GlobalLockCount(hb), 0) << f.was;
    GlobalFreeBlock(hb);
  }

  {
    // A track plan the header claims but the block does not carry.
    std::vector<unsigned char> m = gut;
    // One section and a 2 x 2 grid need 105 + 16 more bytes than the 176 present.
    SetU16(m, 77, 1);
    SetU16(m, 79, 2);
    SetU16(m, 81, 2);
    const uint16_t hb = Block(m);
    TBahnhof b;
    EXPECT_FALSE(b.ImportFromMemBlock(hb));
    GlobalFreeBlock(hb);
  }
  {
    const uint16_t hb = Block(std::vector<unsigned char>(82, 0));  // shorter than the header
    TBahnhof b;
    EXPECT_FALSE(b.ImportFromMemBlock(hb));
    GlobalFreeBlock(hb);
  }
  TBahnhof b;
  // Number 0 means no block, and 60000 stands for a number that has none. Both are refused like a
  // bad block.
  EXPECT_FALSE(b.ImportFromMemBlock(0));
  EXPECT_FALSE(b.ImportFromMemBlock(60000));
}

TEST(Bahnhof, ImportWithoutInfoOrTrackPlan) {
  // Info length 1 (only the zero), no sections but a 3 x 2 grid.
  std::vector<unsigned char> m(83 + 1 + 24, 0);
  // Copies the 30 characters without the zero, so the name fills its field and the short name
  // begins right behind it. A read that looked only for a zero would leave the field.
  std::memcpy(&m[0], "Ende ohne Null im Namensfeld!!", 30);  // a name without its zero
  // An info text that is only its zero is imported as no info.
  SetU16(m, 75, 1);
  // The 24 bytes at the end are the 3 * 2 atoms of four bytes. Without a section they do not
  // become a track plan.
  SetU16(m, 79, 3);
  SetU16(m, 81, 2);
  const uint16_t h = Block(m);
  TBahnhof b;
  // Old info and an old track plan, which the import has to remove.
  b.SetInfo(std::string("alt"));
  b.SetSpurplan(std::make_unique<TSpurplan>(1, 1));
  ASSERT_TRUE(b.ImportFromMemBlock(h));
  EXPECT_EQ(b.GetInfo(), nullptr);
  EXPECT_EQ(b.GetSpurplan(), nullptr);
  EXPECT_EQ(b.AnzahlGleise(), 0);
  EXPECT_EQ(b.GetName(), "Ende ohne Null im Namensfeld!!");  // stays inside its 30 bytes
  EXPECT_EQ(b.GetKurzName(), "");
  GlobalFreeBlock(h);
}

TEST(Bahnhof, PlanStationOperations) {
  TFahrplanDaten p;
  Kette(p, 2);
  // Building the chain changed the plan, so the flag is cleared to make the checks below see only
  // what follows.
  p.ResetVeraendert();

  RBahnhofsDaten d{};
  FeldSetzen(d.Name, "Bestadt");
  d.ReglerFarben = 6;
  EXPECT_EQ(p.SetBahnhofsDaten(2, d), 0);
  EXPECT_FALSE(p.GetVeraendert());  // replacing the data does not count as a change
  RBahnhofsDaten r{};
  ASSERT_EQ(p.GetBahnhofsDaten(2, r), 0);
  EXPECT_EQ(std::memcmp(&r, &d, sizeof d), 0);
  // Stations are numbered from 1 and the chain has two, so 0 and 3 are both outside.
  EXPECT_EQ(p.SetBahnhofsDaten(3, d), UngueltigerParameter);
  EXPECT_EQ(p.GetBahnhofsDaten(0, r), UngueltigerParameter);

  EXPECT_EQ(p.KnotenAppendGleis(2, std::string(35, 'b'), 140), 0);
  EXPECT_TRUE(p.GetVeraendert());
  EXPECT_EQ(p.GetAnzahlGleise(2), 1);
  RGleisDaten g{};
  ASSERT_EQ(p.GetGleisDaten(2, 1, g), 0);
  EXPECT_EQ(+g.Nutzlaenge, 140);
  EXPECT_EQ(FeldLesen(g.Bezeichnung), std::string(29, 'b'));
  EXPECT_EQ(p.GetGleisDaten(2, 2, g), UngueltigerParameter);
  EXPECT_EQ(p.GetGleisDaten(2, 0, g), UngueltigerParameter);
  // Count and error code share one return value, so a caller must test for UngueltigerParameter
  // before using the answer as a count.
  EXPECT_EQ(p.GetAnzahlGleise(3), UngueltigerParameter);
  EXPECT_EQ(p.KnotenAppendGleis(3, "x", 1), UngueltigerParameter);

  EXPECT_EQ(p.KnotenSetInfo(1, "Zeile 1\r\nZeile 2"), 0);
  EXPECT_EQ(*p.NetzGraph.GetKnoten(1)->Bahnhof.GetInfo(), "Zeile 1\r\nZeile 2");
  EXPECT_EQ(p.KnotenSetInfo(1, ""), 0);
  // An empty text is still an info text; only nullopt removes it.
  ASSERT_NE(p.NetzGraph.GetKnoten(1)->Bahnhof.GetInfo(), nullptr);
  EXPECT_EQ(p.KnotenSetInfo(1, std::nullopt), 0);
  EXPECT_EQ(p.NetzGraph.GetKnoten(1)->Bahnhof.GetInfo(), nullptr);
  EXPECT_EQ(p.KnotenSetInfo(0, "x"), UngueltigerParameter);

  RRelPunkt rp{};
  // Both coordinates must lie from 0 to 1, limits included. The two refused calls leave the stored
  // point alone, as the read below shows.
  EXPECT_EQ(p.SetBahnhofsRelPunkt(1, RRelPunkt{1.0f, 0.0f}), 0);
  EXPECT_EQ(p.SetBahnhofsRelPunkt(1, RRelPunkt{1.5f, 0.0f}), UngueltigerParameter);
  EXPECT_EQ(p.SetBahnhofsRelPunkt(1, RRelPunkt{0.5f, -0.5f}), UngueltigerParameter);
  ASSERT_EQ(p.GetBahnhofsRelPunkt(1, rp), 0);
  EXPECT_FLOAT_EQ(rp.x, 1.0f);
  EXPECT_FLOAT_EQ(rp.y, 0.0f);
  EXPECT_EQ(p.GetBahnhofsRelPunkt(9, rp), UngueltigerParameter);
}

TEST(Bahnhof, PlanMemoryBlockExchange) {
  TFahrplanDaten p;
  Kette(p, 2);
  Bahnhof(p.NetzGraph.GetKnoten(1)->Bahnhof);
  // A marker value: a wrong station number must leave the caller's handle untouched.
  uint16_t h = 77;
  EXPECT_EQ(p.BahnhofExportToMemBlock(3, h), UngueltigerParameter);
  EXPECT_EQ(h, 77);
  // Here 1 means success and 0 failure, the reverse of the operations that answer 0 when all went
  // well.
  ASSERT_EQ(p.BahnhofExportToMemBlock(1, h), 1);
  p.ResetVeraendert();
  EXPECT_EQ(p.BahnhofImportFromMemBlock(2, h), 1);
  EXPECT_TRUE(p.GetVeraendert());
  EXPECT_EQ(p.NetzGraph.GetKnoten(2)->Bahnhof.GetName(), "Adorf");
  EXPECT_EQ(p.GetAnzahlGleise(2), 2);
  EXPECT_EQ(p.GetNachbarAnzahl(2), 1);  // the node and its edges stay
  GlobalFreeBlock(h);
  // The block is freed, so the import fails with 0. With a wrong station number as well, the
  // number decides the answer.
  EXPECT_EQ(p.BahnhofImportFromMemBlock(2, h), 0);
  EXPECT_EQ(p.BahnhofImportFromMemBlock(0, h), UngueltigerParameter);

  for (int i = 0; i < 2047; ++i) p.KnotenAppendGleis(1, "g", 1);
  EXPECT_EQ(p.BahnhofExportToMemBlock(1, h), 0);
  // When a valid station is too big for a block, the handle is set to 0, unlike after a wrong
  // station number.
  EXPECT_EQ(h, 0);
}

TEST(Bahnhof, StationBlockText) {
  TDiskBahnhof b;
  TPCharArray info;
  std::string fehler;
  struct Zeile {
    const char *schluessel;
    const char *parameter;
  };
  // All lines go into the same station in this order, so the GLEIS lines become tracks 1 to 4. A
  // track without a number at its end gets length 0, and "ca. 95" gives 95.
  const Zeile zeilen[] = {
      {"EIGNER", "Verein_der Freunde"},
      {"STRECKEN", "3"},
      {"REGLERFARBEN", "4"},
      {"INFO", "erste"},
      {"INFO", ""},
      {"GLEIS", "Gleis_1 120"},
      {"GLEIS", "2"},
      {"GLEIS", "3 lang"},
      {"GLEIS", "4 ca. 95"},
      {"SP_ZEILE", "###"},
  };
  for (const Zeile &z : zeilen) EXPECT_TRUE(b.Parser_Rest(z.schluessel, z.parameter, info, fehler)) << z.schluessel;
  EXPECT_EQ(b.GetEigner(), "Verein der Freunde");
  EXPECT_EQ(+b.Daten.ReglerFarben, 30);
  // INFO lines are gathered in the caller's list, and an empty one counts as a line.
  ASSERT_EQ(info.GetAnzahl(), 2);
  ASSERT_EQ(b.AnzahlGleise(), 4);
  const std::pair<const char *, uint16_t> gleise[] = {{"Gleis 1", 120}, {"2", 0}, {"3", 0}, {"4", 95}};
  for (uint16_t i = 1; i <= 4; ++i) {
    EXPECT_EQ(FeldLesen(b.GetGleis(i)->Bezeichnung), gleise[i - 1].first);
    EXPECT_EQ(+b.GetGleis(i)->Nutzlaenge, gleise[i - 1].second);
  }

  EXPECT_TRUE(b.Parser_Rest("REGLERFARBENSET", "", info, fehler));
  EXPECT_EQ(+b.Daten.ReglerFarben, 0);
  // Blanks around the commas are ignored and a colour named twice sets its bit once.
  EXPECT_TRUE(b.Parser_Rest("REGLERFARBENSET", "15 , 3,3", info, fehler));
  EXPECT_EQ(+b.Daten.ReglerFarben, (1 << 15) | (1 << 3));

  // An empty colour list is allowed above, but an empty part beside a comma is an error. 70000
  // fails because the field holds 16 bits. "1 ca. lang" fails although "3 lang" passes: only the
  // longer form demands a number.
  const std::pair<Zeile, const char *> falsch[] = {
      {{"REGLERFARBEN", "x"}, "Numerisches Format der Reglerfarbenanzahl falsch!"},
      {{"REGLERFARBEN", "6"}, "Reglerfarbenanzahl ist nicht zwischen 3 und 5!"},
      {{"REGLERFARBENSET", "1, a"}, "Syntaxfehler in Reglerfarbenset"},
      {{"REGLERFARBENSET", "1,"}, "Syntaxfehler in Reglerfarbenset"},
      {{"REGLERFARBENSET", "1,,2"}, "Syntaxfehler in Reglerfarbenset"},
      {{"REGLERFARBENSET", "0"}, "Reglerfarbe in Reglerfarbenset ist nicht zwischen 1 und 15!"},
      {{"REGLERFARBENSET", "16"}, "Reglerfarbe in Reglerfarbenset ist nicht zwischen 1 und 15!"},
      {{"STRECKEN", "zwei"}, "Streckenanzahl fehlerhaft"},
      {{"STRECKEN", "70000"}, "Streckenanzahl fehlerhaft"},
      {{"GLEIS", "1 ca. lang"}, "Fehlerhafte  Nutzl\xE4nge"},
      {{"WEICHE", "3"}, "Unbekanntes Schl\xFCsselwort: \"WEICHE\""},
  };
  for (const auto &[z, text] : falsch) {
    // Cleared each time, so the text compared below comes from this line.
    fehler.clear();
    EXPECT_FALSE(b.Parser_Rest(z.schluessel, z.parameter, info, fehler)) << z.parameter;
    EXPECT_EQ(fehler, text) << z.parameter;
  }
  // The two wrong STRECKEN lines have not touched the value read earlier.
  EXPECT_EQ(+b.Daten.Strecken, 3);
}

TEST(Bahnhof, StationNameLine) {
  struct Fall {
    const char *rest;
    const char *name;
    const char *kurz;
  };
  // A leading number is skipped if a name follows; alone it is the name. Underscores become
  // blanks, the name is cut to 29 characters and the short name to 8. Without a second word the
  // short name is derived, as in "Bestadt" to "Bstdt".
  const Fall faelle[] = {
      {"Adorf", "Adorf", "Adrf"},
      {"Adorf Ad", "Adorf", "Ad"},
      {"12 Bestadt", "Bestadt", "Bstdt"},
      {"12 Bad_Ems BEms", "Bad Ems", "BEms"},
      {"Ober_Unter_Mittel_Hinter_Vorderdorf Kurzname_lang", "Ober Unter Mittel Hinter Vord", "Kurzname"},
      {"12", "12", "12"},
  };
  for (const Fall &f : faelle) {
    TDiskBahnhof b;
    b.Parser_BAHNHOF(f.rest);
    EXPECT_EQ(b.GetName(), f.name) << f.rest;
    EXPECT_EQ(b.GetKurzName(), f.kurz) << f.rest;
  }
}
