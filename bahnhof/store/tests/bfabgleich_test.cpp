// Meeting another program in the file: reading a changed file again, and the
// question before a save overwrites a file changed since it was read.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bfregistry.h>

#include <optional>

#include "bftesthelp.h"

using namespace bf;

namespace {

// Records messages and questions; answers questions from antwort, or, when
// none is set, as a program without windows does.
struct Frager : bftest::Recorder {
  std::optional<BfAntwort> antwort;
  std::vector<BfMeldung> fragen;
  BfAntwort Fragen(const BfMeldung &frage, const BfMeldung &ohneFenster) override {
    fragen.push_back(frage);
    if (antwort) return *antwort;
    return TBfMeldungen::Fragen(frage, ohneFenster);
  }
};

std::string Name(TBfRegistry &reg, uint16_t h, uint16_t nr) {
  const TBfBahnhof *b = reg.Datei(h)->Bahnhof(nr);
  return b ? GetName(b->Daten) : "<leer>";
}

}  // namespace

class BfAbgleich : public ::testing::Test {
 protected:
  bftest::TempDir dir;
  Frager rec;
  std::string ho = dir / "ho.bf";
  // What the other program writes: its own safe save, a new file renamed over the old one.
  void AndererSchreibt(const std::string &inhalt) {
    bftest::Schreib(ho + ".neu", inhalt);
    std::filesystem::rename(ho + ".neu", ho);
  }
  void SetUp() override { bftest::Schreib(ho, "BAHNHOF 1 Bergstadt\r\nBAHNHOF 2 Adorf\r\n"); }
};

TEST_F(BfAbgleich, GeaenderteDateiWirdVorDerAntwortNeuGelesen) {
  TBfRegistry reg(rec);
  const uint16_t h = reg.Oeffnen(ho);
  EXPECT_FALSE(reg.Abgleichen(h));  // unchanged: nothing to read

  AndererSchreibt("BAHNHOF 1 Bergstadt\r\nBAHNHOF 3 Neudorf\r\nBAHNHOF 2 Adorf\r\n");
  EXPECT_TRUE(reg.Abgleichen(h));
  EXPECT_EQ(reg.Datei(h)->BahnhofAnzahl(), 3);
  EXPECT_EQ(Name(reg, h, 2), "Neudorf");
  EXPECT_FALSE(reg.Abgleichen(h));

  // The same file changed in place, with the same size.
  bftest::Schreib(ho, "BAHNHOF 1 Bergstadt\r\nBAHNHOF 3 Neuderf\r\nBAHNHOF 2 Adorf\r\n");
  EXPECT_TRUE(reg.Abgleichen(h));
  EXPECT_EQ(Name(reg, h, 2), "Neuderf");

  // A change of mode or owner changes no content: nothing is read, and a save
  // asks nobody.
  ASSERT_EQ(::chmod(ho.c_str(), 0640), 0);
  ASSERT_EQ(::chown(ho.c_str(), ::geteuid(), ::getegid()), 0);
  EXPECT_FALSE(reg.Abgleichen(h));
  reg.Datei(h)->BahnhofDazu();
  ASSERT_EQ(::chmod(ho.c_str(), 0644), 0);
  EXPECT_TRUE(reg.Sichern(h));
  EXPECT_TRUE(rec.fragen.empty());
  AndererSchreibt("BAHNHOF 1 Bergstadt\r\nBAHNHOF 3 Neuderf\r\nBAHNHOF 2 Adorf\r\n");
  EXPECT_TRUE(reg.Abgleichen(h));

  // Changes of its own keep the memory copy.
  reg.Datei(h)->BahnhofLoeschen(1);
  AndererSchreibt("BAHNHOF 1 Anders\r\n");
  EXPECT_FALSE(reg.Abgleichen(h));
  EXPECT_EQ(Name(reg, h, 1), "<leer>");
  EXPECT_TRUE(rec.liste.empty());
}

TEST_F(BfAbgleich, UnlesbarOderVerschwundenBehaeltDenSpeicher) {
  TBfRegistry reg(rec);
  const uint16_t h = reg.Oeffnen(ho);
  AndererSchreibt("BAHNHOF 1 A\r\nREGLERFARBEN 9\r\n");
  EXPECT_FALSE(reg.Abgleichen(h));
  ASSERT_EQ(rec.liste.size(), 1u);
  EXPECT_EQ(rec.liste[0].Titel, TitelSyntaxfehler());
  // Reported once, not at every enumeration.
  EXPECT_FALSE(reg.Abgleichen(h));
  EXPECT_EQ(rec.liste.size(), 1u);
  EXPECT_EQ(Name(reg, h, 2), "Adorf");

  std::filesystem::remove(ho);
  EXPECT_FALSE(reg.Abgleichen(h));
  EXPECT_EQ(reg.Datei(h)->BahnhofAnzahl(), 2);
  EXPECT_EQ(rec.liste.size(), 1u);
}

TEST_F(BfAbgleich, SichernUeberEineFremdeAenderungFragt) {
  const std::string fremd = "BAHNHOF 1 Fremd\r\n";
  struct Fall {
    std::optional<BfAntwort> antwort;
    bool ergebnis;
    std::string datei;     // the file afterwards
    std::string station1;  // station 1 in memory afterwards
    bool veraendert;
  };
  const Fall faelle[] = {
      {BfAntwort::ja, true,
       "BAHNHOF 1 Eigen Brgstd\r\nSTRECKEN 2\r\nREGLERFARBEN 5\r\nBAHNHOF 2 Adorf Adrf\r\nSTRECKEN 2\r\n"
       "REGLERFARBEN 5\r\n",
       "Eigen", false},
      {BfAntwort::nein, true, fremd, "Fremd", false},
      {BfAntwort::abbrechen, false, fremd, "Eigen", true},
      {std::nullopt, false, fremd, "Eigen", true},  // no window: refused with a message
  };
  for (const Fall &f : faelle) {
    SCOPED_TRACE(f.antwort ? int(*f.antwort) : -1);
    SetUp();
    rec = Frager{};
    rec.antwort = f.antwort;
    TBfRegistry reg(rec);
    const uint16_t h = reg.Oeffnen(ho);
    RBfBahnhofsDaten d = reg.Datei(h)->Bahnhof(1)->Daten;
    SetName(d, "Eigen");
    reg.Datei(h)->SetDaten(1, d);
    AndererSchreibt(fremd);
    EXPECT_EQ(reg.Sichern(h), f.ergebnis);
    ASSERT_EQ(rec.fragen.size(), 1u);
    EXPECT_EQ(rec.fragen[0].Titel, TitelKonflikt());
    EXPECT_EQ(rec.fragen[0].Knoepfe, BfKnoepfe::janeinabbrechen);
    EXPECT_NE(rec.fragen[0].Text.find(ho), std::string::npos);
    EXPECT_EQ(bftest::Lies(ho), f.datei);
    EXPECT_EQ(Name(reg, h, 1), f.station1);
    EXPECT_EQ(reg.Datei(h)->Veraendert(), f.veraendert);
    if (!f.antwort) {
      ASSERT_EQ(rec.liste.size(), 1u);
      EXPECT_EQ(rec.liste[0].Text, KonfliktOhneFenster(ho));
    }
    if (!f.ergebnis) {
      // The change stays in memory; the end asks again rather than overwrite.
      rec.antwort = BfAntwort::abbrechen;
      reg.Entladen();
      EXPECT_EQ(rec.fragen.size(), 2u);
      EXPECT_EQ(bftest::Lies(ho), f.datei);
    }
    if (!f.ergebnis) {
      // The unload of the library asks nobody: its report goes where it is told.
      TBfRegistry zweite(rec);
      const uint16_t h2 = zweite.Oeffnen(ho);
      zweite.Datei(h2)->BahnhofDazu();
      bftest::Schreib(ho, f.datei + "BAHNHOF Noch einer\r\n");
      Frager unterwegs;
      const size_t vorher = rec.fragen.size();
      zweite.Entladen(&unterwegs);
      EXPECT_EQ(rec.fragen.size(), vorher);
      ASSERT_EQ(unterwegs.liste.size(), 1u);
      EXPECT_EQ(unterwegs.liste[0].Text, KonfliktOhneFenster(ho));
      EXPECT_EQ(bftest::Lies(ho), f.datei + "BAHNHOF Noch einer\r\n");
    }
  }
}

TEST_F(BfAbgleich, EigeneSicherungenFragenNicht) {
  TBfRegistry reg(rec);
  const uint16_t h = reg.Oeffnen(ho);
  const uint16_t h2 = reg.Oeffnen(ho);
  for (int i = 0; i < 3; ++i) {
    reg.Datei(h)->BahnhofDazu();
    EXPECT_TRUE(reg.Sichern(h));
  }
  EXPECT_TRUE(reg.Sichern(h));  // nothing changed: nothing to write
  EXPECT_EQ(reg.Datei(h)->BahnhofAnzahl(), 5);
  // Closing one of two handles writes, but not over another program's file
  // when there is nothing of its own to keep.
  AndererSchreibt("BAHNHOF 1 Fremd\r\n");
  EXPECT_TRUE(reg.Schliessen(h2));
  EXPECT_EQ(bftest::Lies(ho), "BAHNHOF 1 Fremd\r\n");
  EXPECT_TRUE(rec.fragen.empty());
  EXPECT_TRUE(rec.liste.empty());
}
