// The database file grammar, the reader and the writer.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>

#include "bftesthelp.h"
#include "dateilesen.h"

using namespace bf;
using bftest::W;

namespace {

BfLeseErgebnis Parse(const std::string &text) { return ParseBahnhofsText(text); }

// The reference points into e, so e must outlive it; a temporary lasts only to the end of its full
// expression. On an empty result at(0) throws, which is why callers check ok first.
const TBfBahnhof &Erster(const BfLeseErgebnis &e) { return *e.Bahnhoefe.at(0); }

}  // namespace

struct BahnhofFall {
  const char *zeile, *name, *kurz;
};

// The number in the line is skipped, even one too large for any integer, and the station lands at
// index 0. A lone word is taken as the name even when it is a number: "BAHNHOF 5" gives the name
// "5". Underscores become spaces, and a missing short name is derived: "Bad Adorf" loses A and o
// and gives "Bd drf".
TEST(BfGrammatik, BahnhofZeile) {
  const BahnhofFall faelle[] = {
      {"BAHNHOF 7 Bergstadt", "Bergstadt", "Brgstd"},
      {"BAHNHOF 3 Adorf Adf", "Adorf", "Adf"},
      {"BAHNHOF Bad_Adorf", "Bad Adorf", "Bd drf"},
      {"BAHNHOF Bergstadt Bgs", "Bergstadt", "Bgs"},
      {"BAHNHOF Nord Kurzname_lang", "Nord", "Kurzna"},
      {"BAHNHOF Nord Ab_Cd", "Nord", "Ab Cd"},
      {"BAHNHOF 5", "5", "5"},
      {"bahnhof 2 Au", "Au", "A"},
      {"BAHNHOF   12    Am_See    AmS  ", "Am See", "AmS"},
      {"BAHNHOF 99999999999999999999 Weit", "Weit", "Wt"},
      {"BAHNHOF 1 Ober_Ühlingen", "Ober Ühlingen", "Obr hl"},
      {"BAHNHOF 1 Öxüaä", "Öxüaä", "Öxüä"},
      {"BAHNHOF 1 Oberuntermittelhausenfeldweilerdorf", "Oberuntermittelhausenfeldweile", "Obrntr"},
      {"BAHNHOF 1 Nord Sued ; Kommentar", "Nord", "Sued"},
  };
  for (const auto &f : faelle) {
    auto e = Parse(W(f.zeile));
    ASSERT_TRUE(e.ok) << f.zeile << ": " << e.Fehler;
    ASSERT_EQ(e.Bahnhoefe.size(), 1u);
    const auto &d = Erster(e).Daten;
    EXPECT_EQ(GetName(d), W(f.name)) << f.zeile;
    EXPECT_EQ(GetKurzName(d), W(f.kurz)) << f.zeile;
    // None of the lines sets these two fields, so the defaults of a new station must show. The
    // unary plus hands the macro a promoted copy, so no reference to the record's field is bound.
    EXPECT_EQ(+d.Strecken, 2) << f.zeile;
    EXPECT_EQ(d.ReglerFarben, 5) << f.zeile;
  }
}

struct GleisFall {
  const char *zeile, *bezeichnung;
  uint16_t laenge;
};

// The first word is the designation, even when it is a number, so "GLEIS 1" has length 0. A second
// word counts as the length only if it is numeric; with three words the third is the length and
// the middle one is dropped, so "A B 120" gives "A" and 120. The last case keeps 37 of its 43
// characters.
TEST(BfGrammatik, GleisZeile) {
  const GleisFall faelle[] = {
      {"GLEIS Gl_3 120", "Gl 3", 120},
      {"GLEIS Gl 3", "Gl", 3},
      {"GLEIS A B 120", "A", 120},
      {"GLEIS A B", "A", 0},
      {"GLEIS 1", "1", 0},
      {"GLEIS 2 65535", "2", 65535},
      {"gleis Ladegleis_am_Schuppen_neben_der_alten_Rampe 80", "Ladegleis am Schuppen neben der alten", 80},
  };
  for (const auto &f : faelle) {
    // The station line comes first because a track line at the start of a text is refused.
    auto e = Parse("BAHNHOF X\r\n" + W(f.zeile) + "\r\n");
    ASSERT_TRUE(e.ok) << f.zeile << ": " << e.Fehler;
    ASSERT_EQ(Erster(e).Gleise.size(), 1u) << f.zeile;
    EXPECT_EQ(GetBezeichnung(Erster(e).Gleise[0]), W(f.bezeichnung)) << f.zeile;
    EXPECT_EQ(+Erster(e).Gleise[0].Nutzlaenge, f.laenge) << f.zeile;
  }
}

struct FehlerFall {
  const char *text, *fehler;
};

// The cases also fix which check wins. A leading INFO without text reports the missing station
// line, not the missing parameter, and a comment line before it does not count as the first line.
// "GLEIS A B C" fails although "GLEIS A B" is accepted with length 0. For REGLERFARBEN a sign is a
// format error, while 2 and 6 are range errors.
TEST(BfGrammatik, Fehler) {
  const FehlerFall faelle[] = {
      {"BAHNHOF X\ninfo", "Zeile ohne Parameter: info"},
      {"BAHNHOF X\n  EIGNER   ; leer", "Zeile ohne Parameter: EIGNER"},
      {"BAHNHOF", "Zeile ohne Parameter: BAHNHOF"},
      {"EIGNER Verein", "Erste Zeile muss \"BAHNHOF\"-Zeile sein!"},
      {"; Kopf\nINFO", "Erste Zeile muss \"BAHNHOF\"-Zeile sein!"},
      {"FOO bar", "Erste Zeile muss \"BAHNHOF\"-Zeile sein!"},
      {"BAHNHOF X\nStrecken zwei", "Streckenanzahl fehlerhaft"},
      {"BAHNHOF X\nSTRECKEN -1", "Streckenanzahl fehlerhaft"},
      {"BAHNHOF X\nSTRECKEN 65536", "Streckenanzahl fehlerhaft"},
      {"BAHNHOF X\nSTRECKEN 123456789012345678901234567890", "Streckenanzahl fehlerhaft"},
      {"BAHNHOF X\nREGLERFARBEN 6", "Reglerfarbenanzahl ist nicht zwischen 3 und 5!"},
      {"BAHNHOF X\nREGLERFARBEN 2", "Reglerfarbenanzahl ist nicht zwischen 3 und 5!"},
      {"BAHNHOF X\nREGLERFARBEN drei", "Numerisches Format der Reglerfarbenanzahl falsch!"},
      {"BAHNHOF X\nREGLERFARBEN -4", "Numerisches Format der Reglerfarbenanzahl falsch!"},
      {"BAHNHOF X\nGLEIS A B C", "Fehlerhafte  Nutzlänge"},
      {"BAHNHOF X\nGLEIS A 70000", "Fehlerhafte  Nutzlänge"},
      {"BAHNHOF X\nGLEIS A B -3", "Fehlerhafte  Nutzlänge"},
      {"BAHNHOF X\nspurplan 1 2", "Unbekanntes Schlüsselwort: \"SPURPLAN\""},
  };
  for (const auto &f : faelle) {
    auto e = Parse(W(f.text));
    EXPECT_FALSE(e.ok) << f.text;
    EXPECT_EQ(e.Fehler, W(f.fehler)) << f.text;
    // Stations read before the faulty line must be gone too: most of the cases have a valid
    // "BAHNHOF X" in front.
    EXPECT_TRUE(e.Bahnhoefe.empty()) << f.text;
  }
}

// Repeated EIGNER and STRECKEN lines overwrite, so the last one counts, while INFO lines add up
// even with track lines between them. The file numbers 7, 3 and 9 play no part: the stations get
// the indexes 0, 1 and 2 in file order.
TEST(BfGrammatik, StationsblockFelderUndInfo) {
  auto e =
      Parse(W("; Bahnhöfe der Nordstrecke\r\n"
              "BAHNHOF 7 Bergstadt\r\n"
              "EIGNER Erster\r\n"
              "EIGNER Modulgruppe Nord ; Verein\r\n"
              "STRECKEN 3\r\n"
              "STRECKEN +4\r\n"
              "INFO erste Zeile\r\n"
              "GLEIS 1 120\r\n"
              "INFO\r\n"
              "info  Text; abgeschnitten\r\n"
              "REGLERFARBEN 3\r\n"
              "GLEIS 2\r\n"
              "\r\n"
              "   \r\n"
              "BAHNHOF 3 Adorf Adf\r\n"
              "INFO   \r\n"
              "BAHNHOF 9 Celle_Süd\r\n"
              "INFO a\r\n"));
  ASSERT_TRUE(e.ok) << e.Fehler;
  ASSERT_EQ(e.Bahnhoefe.size(), 3u);
  const auto &b = *e.Bahnhoefe[0];
  EXPECT_EQ(GetEigner(b.Daten), "Modulgruppe Nord");
  EXPECT_EQ(+b.Daten.Strecken, 4);
  EXPECT_EQ(b.Daten.ReglerFarben, 3);
  // Three INFO lines: the bare one in the middle gives an empty line, and the third loses its
  // leading blanks and everything from the ";" on.
  EXPECT_EQ(b.Info, "erste Zeile\r\n\r\nText");
  ASSERT_EQ(b.Gleise.size(), 2u);
  EXPECT_EQ(GetBezeichnung(b.Gleise[1]), "2");
  // A single empty info line is no info at all.
  EXPECT_EQ(e.Bahnhoefe[1]->Info, "");
  EXPECT_EQ(GetName(e.Bahnhoefe[1]->Daten), "Adorf");
  EXPECT_EQ(e.Bahnhoefe[2]->Info, "a");
  EXPECT_EQ(GetName(e.Bahnhoefe[2]->Daten), W("Celle Süd"));
}

TEST(BfGrammatik, ZeilenEndenLaengeUndDateiende) {
  // LF alone, CR alone and CR LF all end a line; a DOS end-of-file mark is dropped.
  auto e = Parse("BAHNHOF A\nGLEIS 1\rGLEIS 2\r\nGLEIS 3\x1A\x1A");
  ASSERT_TRUE(e.ok) << e.Fehler;
  // A line ending that was not recognised would merge two track lines and lower this count.
  ASSERT_EQ(Erster(e).Gleise.size(), 3u);
  EXPECT_EQ(GetBezeichnung(Erster(e).Gleise[2]), "3");
  // Inside the text it is an ordinary byte.
  e = Parse(
      "BAHNHOF A\r\nINFO a\x1A"
      "b\r\nGLEIS 1\r\n");
  ASSERT_TRUE(e.ok) << e.Fehler;
  // The literal is split because a hex escape swallows every hex digit after it: "\x1Ab" would be
  // read as one escape.
  EXPECT_EQ(Erster(e).Info,
            "a\x1A"
            "b");
  EXPECT_EQ(Erster(e).Gleise.size(), 1u);

  // A line is cut after 255 characters.
  std::string lang = "INFO " + std::string(260, 'x');
  // The keyword and its blank take 5 of the 255 characters, so 250 of the 260 x remain.
  e = Parse("BAHNHOF A\r\n" + lang + "\r\n");
  ASSERT_TRUE(e.ok);
  EXPECT_EQ(Erster(e).Info, std::string(250, 'x'));
  // "EIGNER " and 250 blanks make 257 characters, so FOO lies wholly behind the cut. What is left
  // is a keyword without a parameter, hence the error.
  e = Parse("BAHNHOF A\r\nEIGNER " + std::string(250, ' ') + "FOO\r\n");
  EXPECT_FALSE(e.ok);
  EXPECT_EQ(e.Fehler, "Zeile ohne Parameter: EIGNER");

  // A text with nothing but comments and blank lines is a valid database without stations, not an
  // error.
  e = Parse("; nur Kommentar\r\n\r\n   ; noch einer\r\n\r\n");
  EXPECT_TRUE(e.ok);
  EXPECT_TRUE(e.Bahnhoefe.empty());
}

TEST(BfSchreiber, StationsblockExakt) {
  TBfBahnhof b;
  SetName(b.Daten, "Bad Adorf");
  SetKurzName(b.Daten, "Bd drf");
  SetEigner(b.Daten, "Modulgruppe  Nord");
  b.Daten.Strecken = 3;
  b.Daten.ReglerFarben = 4;
  b.Info = "Zeile eins\r\n\r\nZeile drei";
  b.Gleise = {MacheGleis("Gl 1", 120), MacheGleis("2", 0)};
  // Names and designations get underscores because blanks separate the words of their lines. The
  // owner takes the rest of its line and keeps its double blank. A track length of 0 is left out,
  // and an empty info line is written as the bare keyword.
  EXPECT_EQ(BahnhofsBlock(4, b),
            "BAHNHOF 4 Bad_Adorf Bd_drf\r\n"
            "EIGNER Modulgruppe  Nord\r\n"
            "STRECKEN 3\r\n"
            "REGLERFARBEN 4\r\n"
            "INFO Zeile eins\r\n"
            "INFO\r\n"
            "INFO Zeile drei\r\n"
            "GLEIS Gl_1 120\r\n"
            "GLEIS 2\r\n");

  // A new station: number only, no owner, no tracks.
  EXPECT_EQ(BahnhofsBlock(3, TBfBahnhof{}), "BAHNHOF 3 \r\nSTRECKEN 2\r\nREGLERFARBEN 5\r\n");
  // No line connections is written too, else it would read back as the default 2.
  TBfBahnhof ohne;
  ohne.Daten.Strecken = 0;
  EXPECT_EQ(BahnhofsBlock(3, ohne), "BAHNHOF 3 \r\nSTRECKEN 0\r\nREGLERFARBEN 5\r\n");
  // An unnamed station does not come back unnamed: the number is then the only word of its line,
  // and the reader takes it as name and short name.
  auto e = Parse(BahnhofsBlock(3, TBfBahnhof{}));
  ASSERT_TRUE(e.ok);
  EXPECT_EQ(GetName(Erster(e).Daten), "3");
  EXPECT_EQ(GetKurzName(Erster(e).Daten), "3");
}

TEST(BfSchreiber, InfoZeilenWerdenAuf255Gekuerzt) {
  TBfBahnhof b;
  // One character more than fits: 5 for "INFO " plus 250 make 255, so the last a is dropped and
  // the next line must follow untouched.
  b.Info = std::string(251, 'a') + "\r\nkurz";
  std::string block = BahnhofsBlock(1, b);
  EXPECT_NE(block.find("INFO " + std::string(250, 'a') + "\r\nINFO kurz\r\n"), std::string::npos);
  // A ";" in an info line is written but cut away when read.
  b.Info = "Tel. 1234; abends";
  auto e = Parse(BahnhofsBlock(1, b));
  ASSERT_TRUE(e.ok);
  EXPECT_EQ(Erster(e).Info, "Tel. 1234");
}

TEST(BfSchreiber, SchreibtNurWasDerLeserAnnimmt) {
  // Data that only BF_SETDATA / BF_GLEISDAZU / BF_SETINFO can produce.
  TBfBahnhof b;
  SetName(b.Daten, "Zwei\nZeilen");
  SetEigner(b.Daten, "   ");
  b.Daten.ReglerFarben = 0;
  b.Info = "eins\ndrei\rvier";
  // Without some word for the empty designation, the reader would take the length 100 as the
  // designation. The ";" would start a comment, so ";x" comes back as a blank too. In the third
  // track CR and LF each become a blank, which gives the two blanks in "B  C".
  b.Gleise = {MacheGleis("", 100), MacheGleis(";x", 0), MacheGleis("B\r\nC", 7)};
  auto e = Parse(BahnhofsBlock(1, b));
  ASSERT_TRUE(e.ok) << e.Fehler;
  const auto &r = Erster(e);
  EXPECT_EQ(GetName(r.Daten), "Zwei Zeilen");
  EXPECT_EQ(GetEigner(r.Daten), "");
  // The writer brings the value into the range 3 to 5 that the reader accepts: 0 becomes 3, and
  // 200 below becomes 5.
  EXPECT_EQ(r.Daten.ReglerFarben, 3);
  EXPECT_EQ(r.Info, "eins\r\ndrei\r\nvier");
  ASSERT_EQ(r.Gleise.size(), 3u);
  EXPECT_EQ(GetBezeichnung(r.Gleise[0]), " ");
  EXPECT_EQ(+r.Gleise[0].Nutzlaenge, 100);
  EXPECT_EQ(GetBezeichnung(r.Gleise[1]), " ");
  EXPECT_EQ(GetBezeichnung(r.Gleise[2]), "B  C");
  EXPECT_EQ(+r.Gleise[2].Nutzlaenge, 7);

  b.Daten.ReglerFarben = 200;
  EXPECT_EQ(Erster(Parse(BahnhofsBlock(1, b))).Daten.ReglerFarben, 5);

  // A length byte beyond the field is taken as the field's capacity.
  b.Daten.Name[0] = 250;
  EXPECT_EQ(GetName(b.Daten).size(), 30u);
}

TEST(BfSchreiber, RueckweglesenErhaeltDieDaten) {
  TBfBahnhof a;
  SetName(a.Daten, W("Mühlbach Ost"));
  SetKurzName(a.Daten, "MhlO");
  SetEigner(a.Daten, W("Jörg's Truppe"));
  a.Daten.Strecken = 1;
  a.Daten.ReglerFarben = 3;
  a.Info = W("Kopfbahnhof\r\nGüterschuppen");
  a.Gleise = {MacheGleis("Gleis 1", 90), MacheGleis("Gleis 2", 85), MacheGleis("Abstellgleis", 0)};
  BahnhofsSlots slots;
  // An empty slot is skipped when writing, so the gap closes on reading: the stations from indexes
  // 1 and 2 come back at 0 and 1.
  slots.push_back(nullptr);
  slots.push_back(std::make_unique<TBfBahnhof>(a));
  slots.push_back(std::make_unique<TBfBahnhof>());
  slots.back()->Daten.ReglerFarben = 4;
  auto e = Parse(BahnhofsText(slots));
  ASSERT_TRUE(e.ok);
  ASSERT_EQ(e.Bahnhoefe.size(), 2u);
  const auto &r = *e.Bahnhoefe[0];
  // Comparing whole records byte by byte also covers the unused rest of the short strings, so it
  // holds only while the setters fill the fields with zeros.
  EXPECT_EQ(0, std::memcmp(&r.Daten, &a.Daten, sizeof a.Daten));
  EXPECT_EQ(r.Info, a.Info);
  ASSERT_EQ(r.Gleise.size(), 3u);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(0, std::memcmp(&r.Gleise[i], &a.Gleise[i], sizeof(RBfGleisDaten)));
  // Only this field is compared, because the station has no name and comes back with its number as
  // the name.
  EXPECT_EQ(e.Bahnhoefe[1]->Daten.ReglerFarben, 4);
  EXPECT_EQ(BahnhofsText({}), "");
}

// PruefeRueckweg answers with an empty string for refused text too. A new case must therefore be
// text the reader accepts, or it passes without testing anything.
TEST(BfSchreiber, GeschriebenesLiestSichGleichZurueck) {
  const std::string faelle[] = {
      bftest::Lies(FAHRPLAN_TEST_DATA "/nord.bf"),
      bftest::Lies(FAHRPLAN_SOURCE_DIR "/samples/demo.bf"),
      "BAHNHOF 1 A bcdef gh\r\nBAHNHOF B  c  d\r\nBAHNHOF 3 _x_ _y_\r\n",
      "BAHNHOF 1 A\r\nEIGNER " + std::string(29, 'e') + "  Rest\r\n",
      "BAHNHOF 1 A\r\nINFO\r\nINFO\r\ninfo  x\r\nGLEIS 7\r\nGLEIS _ 0\r\nGLEIS A B 00120\r\n",
      "BAHNHOF 1 " + std::string(40, 'N') + " " + std::string(10, 'K') + "\r\nGLEIS " + std::string(45, 'g') + " 9\r\n",
      "BAHNHOF 0 Null\nSTRECKEN 0\nREGLERFARBEN 3\nBAHNHOF 65535\n",
      "BAHNHOF 1 A\r\nINFO " + std::string(300, 'i') + "\r\n",
  };
  for (const std::string &f : faelle) EXPECT_EQ(PruefeRueckweg(f), "") << f.substr(0, 60);
  // Refused text has nothing to compare.
  EXPECT_EQ(PruefeRueckweg("GLEIS 1"), "");
}

TEST(BfGrammatik, LangeInfoEndetNichtMitHalbemZeilenumbruch) {
  // 600 lines of 126 characters: the cut at 65535 falls between CR and LF.
  std::string text = "BAHNHOF A\r\n";
  for (int i = 0; i < 600; ++i) text += "INFO " + std::string(126, 'x') + "\r\n";
  auto e = Parse(text);
  ASSERT_TRUE(e.ok);
  // Each line takes 128 bytes with its break. 511 lines fill 65408 bytes, and the 126 characters
  // of the next one reach 65534. Byte 65535 would be its CR without the LF, so that is dropped as
  // well.
  EXPECT_EQ(Erster(e).Info.size(), 65534u);
  EXPECT_EQ(Erster(e).Info.substr(65534 - 128), "\r\n" + std::string(126, 'x'));
}

// GoogleTest builds a new fixture object for each test, so the message counts in rec start at zero
// every time.
class BfDateien : public ::testing::Test {
 protected:
  bftest::TempDir dir;
  bftest::Recorder rec;
};

TEST_F(BfDateien, LesenUndSchreibenEinerEchtenDatei) {
  std::string pfad = dir / "nord.bf";
  // The test works on a copy, as Schreiben below replaces the file it was read from.
  bftest::Schreib(pfad, bftest::Lies(FAHRPLAN_TEST_DATA "/nord.bf"));
  TBahnhofsDatei db(pfad);
  ASSERT_TRUE(db.Lesen(rec));
  EXPECT_TRUE(rec.liste.empty());
  EXPECT_FALSE(db.Veraendert());
  ASSERT_EQ(db.SlotAnzahl(), 3);
  EXPECT_EQ(GetName(db.Bahnhof(1)->Daten), "Bergstadt");
  EXPECT_EQ(GetKurzName(db.Bahnhof(1)->Daten), "Brgstd");
  EXPECT_EQ(GetName(db.Bahnhof(2)->Daten), "Adorf");
  EXPECT_EQ(db.Bahnhof(3)->Daten.ReglerFarben, 3);

  ASSERT_TRUE(db.Schreiben(rec));
  // The written text differs in form from what was read, so it is compared with a file of its own,
  // which has to follow any change of the writer's format.
  EXPECT_EQ(bftest::Lies(pfad), bftest::Lies(FAHRPLAN_TEST_DATA "/nord_geschrieben.bf"));
  // No temporary file is left behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.pfad()), {}), 1);
}

TEST_F(BfDateien, LesefehlerZeigenIhreMeldungUndBehaltenNichts) {
  TBahnhofsDatei fehlt(dir / "fehlt.bf");
  EXPECT_FALSE(fehlt.Lesen(rec));
  ASSERT_EQ(rec.liste.size(), 1u);
  EXPECT_EQ(rec.liste[0].Titel, "Dateizugriffsfehler bei Bahnhofsdatei");
  EXPECT_EQ(rec.liste[0].Text, W("Öffnen der Datei; Fehlercode=2"));

  // A directory is reported at the reading step, not at opening; 21 is EISDIR on Linux, as 2 above
  // is ENOENT.
  TBahnhofsDatei verzeichnis(dir.pfad());
  EXPECT_FALSE(verzeichnis.Lesen(rec));
  ASSERT_EQ(rec.liste.size(), 2u);
  EXPECT_EQ(rec.liste[1].Text, "Datei lesen; Fehlercode=21");

  bftest::Schreib(dir / "kaputt.bf", "BAHNHOF A\r\nGLEIS 1\r\nREGLERFARBEN 7\r\n");
  TBahnhofsDatei kaputt(dir / "kaputt.bf");
  EXPECT_FALSE(kaputt.Lesen(rec));
  ASSERT_EQ(rec.liste.size(), 3u);
  EXPECT_EQ(rec.liste[2].Titel, "Syntaxfehler in Bahnhofsdatei");
  EXPECT_EQ(rec.liste[2].Text, "Reglerfarbenanzahl ist nicht zwischen 3 und 5!");
  // The station and its track before the faulty line were valid, yet no slot may remain.
  EXPECT_EQ(kaputt.SlotAnzahl(), 0);

  // A FIFO would hang the reader, a file far beyond any database exhaust the memory.
  const std::string fifo = dir / "fifo.bf", riesig = dir / "riesig.bf";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  bftest::Schreib(riesig, "BAHNHOF A\r\n");
  // Growing the file by resizing avoids writing 64 MB of content. One byte over the limit is
  // enough, and the message then shows the same rounded figure twice.
  std::filesystem::resize_file(riesig, fplesen::MaxBahnhofsGroesse + 1);
  for (const std::string &name : {fifo, riesig}) {
    rec.liste.clear();
    TBahnhofsDatei db(name);
    EXPECT_FALSE(db.Lesen(rec));
    ASSERT_EQ(rec.liste.size(), 1u);
    EXPECT_EQ(rec.liste[0].Titel, "Dateizugriffsfehler bei Bahnhofsdatei");
    EXPECT_EQ(rec.liste[0].Text,
              W(name == fifo ? "Die Datei kann nicht gelesen werden: sie ist keine gewöhnliche Datei."
                             : "Die Datei ist zu groß (64 MB; höchstens 64 MB werden gelesen)."));
  }
}

TEST_F(BfDateien, FehlgeschlagenesSchreibenBehaeltDieAlteDatei) {
  std::string pfad = dir / "alt.bf";
  const std::string alt = "BAHNHOF 1 Alt\r\nREGLERFARBEN 5\r\n";
  bftest::Schreib(pfad, alt);
  TBahnhofsDatei db(pfad);
  ASSERT_TRUE(db.Lesen(rec));
  // BahnhofDazu returns the new slot's number, which SetInfo takes at once. 200 info texts of 200
  // characters make over 40000 bytes, far beyond the 4096 allowed below.
  for (int i = 0; i < 200; ++i) db.SetInfo(db.BahnhofDazu(), std::string(200, 'i'));
  ASSERT_TRUE(db.Veraendert());

  // The file size limit makes the write fail half-way (as a full disk would).
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit alt_limit;
  getrlimit(RLIMIT_FSIZE, &alt_limit);
  rlimit klein = alt_limit;
  // Only the soft limit is lowered; with the hard limit unchanged the process may raise it again
  // afterwards.
  klein.rlim_cur = 4096;
  setrlimit(RLIMIT_FSIZE, &klein);
  bool ok = db.Schreiben(rec);
  // The limit is restored before any check, because a failing ASSERT leaves the function and later
  // writes of the whole test program would still be limited.
  setrlimit(RLIMIT_FSIZE, &alt_limit);

  EXPECT_FALSE(ok);
  ASSERT_EQ(rec.liste.size(), 1u);
  EXPECT_EQ(rec.liste[0].Titel, "Dateizugriffsfehler bei Bahnhofsdatei");
  EXPECT_EQ(rec.liste[0].Text, "Schreiben eines Bahnhofsblocks; Fehlercode=27");
  EXPECT_EQ(bftest::Lies(pfad), alt);
  EXPECT_TRUE(db.Veraendert());
  EXPECT_EQ(db.SlotAnzahl(), 201);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.pfad()), {}), 1);

  // The same object must be able to save once the obstacle is gone, which shows that the failure
  // left its stations intact.
  ASSERT_TRUE(db.Schreiben(rec));
  EXPECT_FALSE(db.Veraendert());
}

TEST_F(BfDateien, ErzeugenUndSchliessenFehler) {
  TBahnhofsDatei ohneOrdner(dir / "gibtsnicht/neu.bf");
  EXPECT_FALSE(ohneOrdner.Schreiben(rec));
  ASSERT_EQ(rec.liste.size(), 1u);
  EXPECT_EQ(rec.liste[0].Text, "Erzeugen einer neuen Datei zum schreiben; Fehlercode=2");

  std::filesystem::create_directory(dir / "ordner.bf");
  bftest::Schreib(dir / "ordner.bf/x", "x");
  TBahnhofsDatei ordner(dir / "ordner.bf");
  ordner.BahnhofDazu();
  EXPECT_FALSE(ordner.Schreiben(rec));
  ASSERT_EQ(rec.liste.size(), 2u);
  // A folder of that name cannot be created as a file: the step of creating it fails.
  EXPECT_EQ(rec.liste[1].Text, "Erzeugen einer neuen Datei zum schreiben; Fehlercode=21");
  EXPECT_TRUE(ordner.Veraendert());
  // The one entry is the folder itself: neither attempt may leave a temporary file or create the
  // missing folder.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.pfad()), {}), 1);
}

TEST_F(BfDateien, SchreibenBehaeltDieRechteDerDatei) {
  std::string pfad = dir / "rechte.bf";
  bftest::Schreib(pfad, "");
  ::chmod(pfad.c_str(), 0640);
  // The new content arrives in a temporary file that takes the old one's place, so the mode 0640
  // survives only if Schreiben carries it over.
  TBahnhofsDatei db(pfad);
  ASSERT_TRUE(db.Lesen(rec));
  EXPECT_EQ(db.SlotAnzahl(), 0);
  db.BahnhofDazu();
  ASSERT_TRUE(db.Schreiben(rec));
  struct stat st;
  ASSERT_EQ(::stat(pfad.c_str(), &st), 0);
  // The mask keeps the permission bits and drops the file type that st_mode also holds.
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST_F(BfDateien, SchreibgeschuetzteDateiBleibtUnveraendert) {
  if (::geteuid() == 0) GTEST_SKIP() << "the super-user may write every file";
  std::string pfad = dir / "fest.bf";
  const std::string alt = "BAHNHOF 1 Fest\r\nREGLERFARBEN 5\r\n";
  bftest::Schreib(pfad, alt);
  ::chmod(pfad.c_str(), 0444);
  TBahnhofsDatei db(pfad);
  ASSERT_TRUE(db.Lesen(rec));
  db.BahnhofDazu();
  // Renaming over a file needs write permission for the folder only, so a read-only file would be
  // replaced without complaint. Schreiben has to refuse by itself, with 13 (EACCES).
  EXPECT_FALSE(db.Schreiben(rec));
  ASSERT_EQ(rec.liste.size(), 1u);
  EXPECT_EQ(rec.liste[0].Text, "Erzeugen einer neuen Datei zum schreiben; Fehlercode=13");
  EXPECT_EQ(bftest::Lies(pfad), alt);
  EXPECT_TRUE(db.Veraendert());
}

TEST(BfDemo, DemoDatenbankIstLesbarUndVollstaendig) {
  bftest::Recorder rec;
  TBahnhofsDatei db(FAHRPLAN_SOURCE_DIR "/samples/demo.bf");
  ASSERT_TRUE(db.Lesen(rec)) << (rec.liste.empty() ? "" : cp1252::toUtf8(rec.liste[0].Text));
  EXPECT_GE(db.BahnhofAnzahl(), 25);
  for (uint16_t nr = 1; nr <= db.SlotAnzahl(); ++nr) {
    const TBfBahnhof &b = *db.Bahnhof(nr);
    const std::string name = cp1252::toUtf8(GetName(b.Daten));
    EXPECT_FALSE(GetKurzName(b.Daten).empty()) << name;
    EXPECT_FALSE(GetEigner(b.Daten).empty()) << name;
    EXPECT_GE(b.Gleise.size(), 1u) << name;
    EXPECT_LE(b.Gleise.size(), 8u) << name;
    // The reader gives length 0 when a track line names none, so this requires a length for every
    // track of the demo.
    for (const RBfGleisDaten &g : b.Gleise) EXPECT_GT(+g.Nutzlaenge, 0) << name;
    // Breaks only separate lines, hence the plus one. An empty info would count as one line too,
    // so it is checked separately below.
    const size_t zeilen = std::count(b.Info.begin(), b.Info.end(), '\n') + 1;
    EXPECT_TRUE(!b.Info.empty() && zeilen <= 3) << name;
    // Comparing with the earlier stations only still covers each pair once.
    for (uint16_t andere = 1; andere < nr; ++andere) EXPECT_NE(GetName(db.Bahnhof(andere)->Daten), GetName(b.Daten));
  }
}
