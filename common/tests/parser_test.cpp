/*
 * Tests the section parser from opening a file up to handing lines to sections. LiesZeile yields
 * the next significant line and counts physical ones; DoParse uses the headings to walk through an
 * ordered list of sections, calling start, Line and stop on each. Recording subclasses of the
 * parser and the section capture error texts and calls. The reader is also compared with a simple
 * in-memory model, on random bytes and on pieces placed around its block boundaries. Oeffnen must
 * succeed before lines can be read.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <unistd.h>

#include "parser.h"

namespace {

namespace fs = std::filesystem;

// A parser that keeps the texts it would show.
class TestParser : public TFileParser {
 public:
  using TFileParser::TFileParser;
  // The text is built at once, because the line number and line it quotes change with the next
  // read.
  void Fehler(std::string_view grund) override { Texte.push_back(LadeFehlerText(grund, ZeilenZaehler, Zeile)); }
  std::vector<std::string> Texte;
};

// A section that records its calls; its Line fails at a chosen line.
class Sammler : public TAbschnitt {
 public:
  Sammler(const char *u, TFileParser *p) : TAbschnitt(u, p) {}
  bool start() override {
    ++starts;
    return true;
  }
  bool Line(const std::string &z) override {
    // A refused line is reported here and not recorded; DoParse only sees the false.
    if (z == failAt) {
      Parser->Fehler("kaputt");
      return false;
    }
    zeilen.push_back(z);
    return true;
  }
  bool stop() override {
    ++stops;
    return true;
  }
  std::vector<std::string> zeilen;
  std::string failAt = "\x01";
  int starts = 0, stops = 0;
};

class TempDir {
 public:
  TempDir() {
    // mkdtemp replaces the six X in the buffer itself, so it needs a writable string.
    std::string muster = (fs::temp_directory_path() / "parserXXXXXX").string();
    pfad = mkdtemp(muster.data());
  }
  ~TempDir() { fs::remove_all(pfad); }
  std::string datei(const std::string &name, const std::string &inhalt) const {
    const std::string p = (pfad / name).string();
    // Binary mode keeps CR and LF as given. The temporary stream closes at the end of the
    // statement, so the content is on file before a parser opens it.
    std::ofstream(p, std::ios::binary) << inhalt;
    return p;
  }
  fs::path pfad;
};

struct Vier {
  // The array points at this object's own members, so a copied Vier would still refer to the
  // sections of the original.
  explicit Vier(TFileParser *p) : a("[A]", p), b("[B]", p), c("[C]", p), d("[D]", p), arr{&a, &b, &c, &d} {}
  Sammler a, b, c, d;
  TAbschnittArray arr;
};

TEST(DoParse, HandsEachSectionItsLines) {
  TestParser p(FAHRPLAN_TEST_DATA "/vier_abschnitte.txt");
  Vier s(&p);
  ASSERT_TRUE(p.Oeffnen());
  // The second argument is the index of the last section: 3 for four sections.
  EXPECT_TRUE(p.DoParse(s.arr, 3));
  EXPECT_TRUE(p.Texte.empty());
  EXPECT_EQ(s.a.zeilen, (std::vector<std::string>{"a1", "  a2 mit Leerzeichen  "}));
  EXPECT_TRUE(s.b.zeilen.empty());
  // An earlier heading inside a later section is an ordinary line.
  EXPECT_EQ(s.c.zeilen, (std::vector<std::string>{"c1", "[A]"}));
  EXPECT_EQ(s.d.zeilen, (std::vector<std::string>{"d1", "[B]", "d3"}));
  for (const Sammler *x : {&s.a, &s.b, &s.c, &s.d}) {
    EXPECT_EQ(x->starts, 1);
    EXPECT_EQ(x->stops, 1);
  }
  // Four headings and seven section lines make 11; the other 5 physical lines were skipped but
  // still count.
  EXPECT_EQ(p.ZeilenZaehler, 16u);
  EXPECT_TRUE(p.Schliessen());
}

TEST(DoParse, ErrorsNameTheReasonAndThePhysicalLine) {
  struct Fall {
    const char *inhalt;
    const char *failAt;  // line at which section [B] refuses
    const char *text;
  };
  const Fall faelle[] = {
      {"\n  # nur\n;Kommentar\n   ;  auch\n\n", "", "Fehlerbeschreibung:\r\"Keine Daten in Datei\"\rZeile #5:\r\"\""},
      {" [A]\n[B]\n[C]\n[D]\n", "",
       "Fehlerbeschreibung:\r\"Dateianfang fehlerhaft;\r\"[A]\" erwartet!\"\rZeile #1:\r\" [A]\""},
      {"#\n[a]\n", "", "Fehlerbeschreibung:\r\"Dateianfang fehlerhaft;\r\"[A]\" erwartet!\"\rZeile #2:\r\"[a]\""},
      {"[A]\nx\n[B]\ny\n# Schluss", "",
       "Fehlerbeschreibung:\r\"Unerwartetes Ende der Datei;\r\"[C]\" erwartet!\"\rZeile #5:\r\"# Schluss\""},
      // 3rd significant line after 5 comment lines is physical line 8.
      {"#1\n#2\n#3\n#4\n#5\n[A]\n[B]\nb1\n", "b1", "Fehlerbeschreibung:\r\"kaputt\"\rZeile #8:\r\"b1\""},
  };
  TempDir t;
  for (const Fall &f : faelle) {
    TestParser p(t.datei("f.txt", f.inhalt));
    Vier s(&p);
    s.b.failAt = f.failAt;
    ASSERT_TRUE(p.Oeffnen());
    EXPECT_FALSE(p.DoParse(s.arr, 3)) << f.inhalt;
    // One failure gives one text: DoParse adds none of its own when the section has already
    // reported.
    ASSERT_EQ(p.Texte.size(), 1u) << f.inhalt;
    EXPECT_EQ(p.Texte[0], f.text);
  }
}

TEST(DoParse, AbortingSectionStopsTheWalk) {
  class Nein : public Sammler {
   public:
    using Sammler::Sammler;
    bool stop() override { return false; }
  };
  TempDir t;
  TestParser p(t.datei("f.txt", "[A]\na\n[B]\nb\n"));
  Nein a("[A]", &p);
  Sammler b("[B]", &p);
  ASSERT_TRUE(p.Oeffnen());
  EXPECT_FALSE(p.DoParse({&a, &b}, 1));
  EXPECT_EQ(b.starts, 0);
  EXPECT_TRUE(p.Texte.empty());  // the section itself says why
}

TEST(LiesZeile, LineEndsLongLinesAndOddBytes) {
  TempDir t;
  const std::string lang(300, 'x');
  const std::string genau(255, 'y');
  std::string inhalt = "lf\ncrlf\r\n" + lang + "\r\n" + genau + "\r\n";
  // The explicit length 9 keeps the bytes after the NUL, where a plain literal would end.
  inhalt += std::string("nul\0byte\n", 9);
  inhalt += "innen\rcr\nz\x1A\x1Amitten\n\x1A\n";
  inhalt += "letzte ohne Ende\x1A\x1A";  // DOS end-of-file mark
  TestParser p(t.datei("z.txt", inhalt));
  ASSERT_TRUE(p.Oeffnen());
  // The tail of the 300-character line is dropped, not returned as a line of its own. Ctrl-Z
  // survives inside the file, even alone on a line, and is removed only at the very end.
  const std::vector<std::string> erwartet = {"lf",
                                             "crlf",
                                             std::string(255, 'x'),
                                             genau,
                                             std::string("nul\0byte", 8),
                                             "innen\rcr",
                                             "z\x1A\x1Amitten",
                                             "\x1A",
                                             "letzte ohne Ende"};
  for (std::size_t i = 0; i < erwartet.size(); ++i) {
    ASSERT_TRUE(p.LiesZeile()) << i;
    EXPECT_EQ(p.Zeile, erwartet[i]) << i;
    EXPECT_EQ(p.ZeilenZaehler, i + 1);
  }
  EXPECT_FALSE(p.LiesZeile());
  EXPECT_EQ(p.ZeilenZaehler, erwartet.size());
  EXPECT_EQ(p.IOresultCp, 0);
  EXPECT_TRUE(p.Schliessen());
}

// A plain model of the reader: Ctrl-Z bytes at the end are dropped; lines end at
// LF, one CR before it (or before the end) belongs to the line end; lines are
// cut to 255. Gives the significant lines with their numbers and the count of
// physical lines.
struct Modell {
  explicit Modell(std::string rest) {
    while (!rest.empty() && rest.back() == '\x1A') rest.pop_back();
    std::size_t pos = 0;
    // A final LF opens no further line: "a\n" is one physical line.
    while (pos < rest.size()) {
      std::size_t ende = rest.find('\n', pos);
      std::string zeile = rest.substr(pos, ende == std::string::npos ? std::string::npos : ende - pos);
      pos = ende == std::string::npos ? rest.size() : ende + 1;
      ++physisch;
      // The CR must go before the cut. With 254 characters, a CR and one more character, cutting
      // first would leave that inner CR last and wrongly remove it.
      if (!zeile.empty() && zeile.back() == '\r') zeile.pop_back();
      zeile = zeile.substr(0, 255);
      // Blanks are removed only in the copy used for the test; the stored line keeps its spaces.
      const std::string kopie = SpaceWeg(zeile);
      if (!kopie.empty() && kopie[0] != '#' && kopie[0] != ';') zeilen.emplace_back(physisch, zeile);
    }
  }
  std::vector<std::pair<uint32_t, std::string>> zeilen;
  uint32_t physisch = 0;
};

// The file must already hold exactly the given content. A failed ASSERT leaves only this helper,
// so the calling loop goes on with its next case.
void WieDasModell(const std::string &datei, const std::string &inhalt, const std::string &fall) {
  const Modell m(inhalt);
  TestParser p(datei);
  ASSERT_TRUE(p.Oeffnen());
  for (const auto &[n, z] : m.zeilen) {
    ASSERT_TRUE(p.LiesZeile()) << fall;
    ASSERT_EQ(p.Zeile, z) << fall;
    ASSERT_EQ(p.ZeilenZaehler, n) << fall;
  }
  // This last call runs over trailing comments and blank lines, so only after it does the counter
  // equal the physical total.
  EXPECT_FALSE(p.LiesZeile()) << fall;
  EXPECT_EQ(p.ZeilenZaehler, m.physisch) << fall;
  EXPECT_EQ(p.IOresultCp, 0) << fall;
  EXPECT_TRUE(p.Schliessen()) << fall;
}

// The reader against the model, on random bytes.
TEST(LiesZeile, AgreesWithAModelOnRandomBytes) {
  TempDir t;
  // The fixed seed and plain modulo, in place of a distribution, repeat the same files on every
  // run.
  std::mt19937 zufall(4711);
  const char alphabet[] = {'a', ' ', '#', ';', '\r', '\n', '\x1A', '\0', '\xFC', 'x'};
  // The first 200 files have at most 699 bytes; the last ten range from one block to just under
  // three.
  for (int runde = 0; runde < 210; ++runde) {
    std::string inhalt;
    // A few files span several blocks of the reader.
    const std::size_t laenge =
        runde < 200 ? zufall() % 700 : TFileParser::PufferGroesse + zufall() % (2 * TFileParser::PufferGroesse);
    for (std::size_t i = 0; i < laenge; ++i) {
      // Half of the draws pick one of the ten alphabet entries, the other half give 'b'.
      const unsigned w = zufall() % 20;
      inhalt += w < 10 ? alphabet[w] : 'b';  // long runs without a line end, too
    }
    WieDasModell(t.datei("r.txt", inhalt), inhalt, "Runde " + std::to_string(runde));
  }
}

// Line ends, cut lines and the end-of-file mark where the reader's blocks meet.
TEST(LiesZeile, AgreesWithAModelAtBlockBoundaries) {
  const std::size_t B = TFileParser::PufferGroesse;
  struct Fall {
    const char *name;
    std::string stueck;  // placed so that it starts just before a block boundary
    std::string schluss;
  };
  const std::string z255(255, 'y'), lang(300, 'x');
  const Fall faelle[] = {
      {"CR LF", "ab\r\ncd\r\n", "ende\n"},
      {"255 + CR", z255 + "\r\n", "ende\r\n"},
      {"255 + CR am Ende", z255 + "\r", ""},
      {"lange Zeile", lang + "\n", "ende"},
      {"Strg-Z innen", "a\x1A\x1A\x1A\n", "b\n"},
      {"Strg-Z am Ende", "a\r\x1A\x1A\x1A\x1A\x1A\x1A", ""},
      {"nur Strg-Z", "a\n" + std::string(B + 100, '\x1A'), ""},
      {"Strg-Z vor Byte", "a" + std::string(B + 100, '\x1A') + "b", ""},
      {"Zeile ueber zwei Bloecke", std::string(2 * B + 10, 'k') + "\r\n", "   ;Kommentar\nz"},
      {"Kommentar", "   # " + lang + "\n", "  x  \n"},
  };
  TempDir t;
  for (const Fall &f : faelle) {
    // The offsets move the boundary through the piece. With "ab\r\n" at B - 3, the CR is the last
    // byte of the first block and the LF the first of the next. B must be at least 257, or the
    // unsigned subtraction wraps.
    for (std::size_t vorher : {B - 1, B - 2, B - 3, B - 5, B - 256, B - 257, B + B - 1}) {
      // Filler lines of 9 bytes, then the piece at the chosen offset.
      std::string inhalt;
      while (inhalt.size() + 9 <= vorher) inhalt += "zeile 12\n";
      // These 0 to 8 bytes have no line end, so they become the beginning of the piece's first
      // line.
      inhalt += std::string(vorher - inhalt.size(), 'f');
      inhalt += f.stueck + f.schluss;
      WieDasModell(t.datei("b.txt", inhalt), inhalt, std::string(f.name) + " bei " + std::to_string(vorher));
    }
  }
}

TEST(Oeffnen, RefusesWhatIsNoReadableFile) {
  TempDir t;
  struct Fall {
    std::string name;
    int16_t io;
  };
  std::vector<Fall> faelle = {
      {t.pfad.string(), io_ZugriffVerweigert},  // a folder
      {(t.pfad / "fehlt.pln").string(), io_DateiNichtGefunden},
      {t.datei("a", "x") + "/b", io_PfadNichtGefunden},  // a file as folder
      {t.datei("c", "x") + std::string(1, '\0') + "d", io_DateiNichtGefunden},
      {"", io_DateiNichtGefunden},
  };
  const std::string fifo = (t.pfad / "fifo").string();
  // Opening a FIFO for reading normally blocks until a writer comes, so the refusal must not wait
  // for one.
  if (mkfifo(fifo.c_str(), 0600) == 0) faelle.push_back({fifo, io_ZugriffVerweigert});
  // Root bypasses permission bits, so the locked file would open and the case would fail.
  if (geteuid() != 0) {
    const std::string gesperrt = t.datei("gesperrt", "x");
    fs::permissions(gesperrt, fs::perms::none);
    faelle.push_back({gesperrt, io_ZugriffVerweigert});
  }
  for (const Fall &f : faelle) {
    TestParser p(f.name);
    EXPECT_FALSE(p.Oeffnen()) << f.name;
    // Check the code before the next calls: after LiesZeile and Schliessen on the unopened parser
    // it is io_DateiNichtOffen.
    EXPECT_EQ(p.IOresultCp, f.io) << f.name;
    EXPECT_FALSE(p.LiesZeile());
    EXPECT_FALSE(p.Schliessen());
    EXPECT_EQ(p.IOresultCp, io_DateiNichtOffen);
  }
}

// The process's own memory is a regular file whose first bytes cannot be read.
TEST(LiesZeile, ReadErrorEndsReadingWithItsNumber) {
  TestParser p("/proc/self/mem");
  if (!p.Oeffnen()) GTEST_SKIP() << "/proc/self/mem not readable here";
  EXPECT_FALSE(p.LiesZeile());
  EXPECT_EQ(p.IOresultCp, io_LesefehlerDatentraeger);
  EXPECT_EQ(p.ZeilenZaehler, 0u);
  // A repeated call must keep reporting the read error, not turn it into a normal end of file.
  EXPECT_FALSE(p.LiesZeile());
  EXPECT_EQ(p.IOresultCp, io_LesefehlerDatentraeger);
  EXPECT_TRUE(p.Schliessen());
}

TEST(TAbschnitt, HeadingIsCutTo42Characters) {
  TestParser p("x");
  // The temporary string dies with this statement, so the heading compared next cannot rely on its
  // buffer.
  Sammler s(std::string(50, 'h').c_str(), &p);
  EXPECT_EQ(s.ueberschrift, std::string(42, 'h'));
}

}  // namespace
