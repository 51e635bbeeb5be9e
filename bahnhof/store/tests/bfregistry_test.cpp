// Handles, shared databases, closing and unloading.
#include <gtest/gtest.h>
#include <unistd.h>

#include <bfregistry.h>

#include "bftesthelp.h"

using namespace bf;

class BfRegistry : public ::testing::Test {
 protected:
  bftest::TempDir dir;
  bftest::Recorder rec;
  std::string ho = dir / "ho.bf";

  void SetUp() override { bftest::Schreib(ho, "BAHNHOF 1 Bergstadt\r\nBAHNHOF 2 Adorf\r\n"); }
};

TEST_F(BfRegistry, EineDateiZweiHandlesEineDatenbank) {
  TBfRegistry reg(rec);
  char alt[4096];
  ASSERT_NE(getcwd(alt, sizeof alt), nullptr);
  ASSERT_EQ(chdir(dir.pfad().c_str()), 0);
  uint16_t h1 = reg.Oeffnen("ho.bf");
  uint16_t h2 = reg.Oeffnen(dir.pfad() + "/./sub/../ho.bf");
  ASSERT_EQ(chdir(alt), 0);
  EXPECT_EQ(h1, 1);
  EXPECT_EQ(h2, 2);
  ASSERT_NE(reg.Datei(h1), nullptr);
  EXPECT_EQ(reg.Datei(h1), reg.Datei(h2));
  EXPECT_EQ(reg.Datei(h1)->DateiName(), std::filesystem::canonical(ho).string());

  // A change through one handle is seen through the other.
  reg.Datei(h1)->BahnhofLoeschen(1);
  EXPECT_EQ(reg.Datei(h2)->Bahnhof(1), nullptr);

  auto status = reg.Status();
  ASSERT_EQ(status.size(), 1u);
  EXPECT_EQ(status[0].Benutzer, 2);
}

TEST_F(BfRegistry, SymlinkUndGrossKleinschreibung) {
  TBfRegistry reg(rec);
  std::filesystem::create_symlink(ho, dir / "verweis.bf");
  bftest::Schreib(dir / "HO.bf", "BAHNHOF 1 Anders\r\n");
  uint16_t h1 = reg.Oeffnen(ho);
  uint16_t h2 = reg.Oeffnen(dir / "verweis.bf");
  uint16_t h3 = reg.Oeffnen(dir / "HO.bf");
  EXPECT_EQ(reg.Datei(h1), reg.Datei(h2));
  ASSERT_NE(reg.Datei(h3), nullptr);
  EXPECT_NE(reg.Datei(h1), reg.Datei(h3));
  EXPECT_EQ(GetName(reg.Datei(h3)->Bahnhof(1)->Daten), "Anders");
  EXPECT_EQ(reg.Datei(h3)->DateiName(), dir / "HO.bf");
  EXPECT_EQ(reg.Status().size(), 2u);
}

TEST_F(BfRegistry, SchliessenSchreibtNachDenRegeln) {
  TBfRegistry reg(rec);
  uint16_t h1 = reg.Oeffnen(ho);
  uint16_t h2 = reg.Oeffnen(ho);
  // Closing while another handle remains writes even without changes.
  EXPECT_TRUE(reg.Schliessen(h1));
  EXPECT_EQ(bftest::Lies(ho),
            "BAHNHOF 1 Bergstadt Brgstd\r\nSTRECKEN 2\r\nREGLERFARBEN 5\r\n"
            "BAHNHOF 2 Adorf Adrf\r\nSTRECKEN 2\r\nREGLERFARBEN 5\r\n");
  EXPECT_EQ(reg.Datei(h1), nullptr);
  EXPECT_FALSE(reg.Schliessen(h1));
  ASSERT_NE(reg.Datei(h2), nullptr);

  // The last handle writes only when something changed.
  bftest::Schreib(ho, "BAHNHOF 1 Fremd\r\n");
  EXPECT_TRUE(reg.Schliessen(h2));
  EXPECT_EQ(bftest::Lies(ho), "BAHNHOF 1 Fremd\r\n");
  EXPECT_FALSE(reg.Schliessen(h2));

  uint16_t h3 = reg.Oeffnen(ho);
  EXPECT_EQ(h3, 3);  // never reused
  reg.Datei(h3)->BahnhofDazu();
  EXPECT_TRUE(reg.Schliessen(h3));
  EXPECT_EQ(bftest::Lies(ho),
            "BAHNHOF 1 Fremd Frmd\r\nSTRECKEN 2\r\nREGLERFARBEN 5\r\n"
            "BAHNHOF 2 \r\nSTRECKEN 2\r\nREGLERFARBEN 5\r\n");
  EXPECT_TRUE(rec.liste.empty());
  for (uint16_t h : {0, 1, 2, 3, 4, 65535}) {
    EXPECT_EQ(reg.Datei(h), nullptr) << h;
    EXPECT_FALSE(reg.Schliessen(h)) << h;
    EXPECT_FALSE(reg.Aufzaehlung(h, [](uint16_t) {})) << h;
  }
}

TEST_F(BfRegistry, FehlgeschlagenesSchliessen) {
  TBfRegistry reg(rec);
  uint16_t h1 = reg.Oeffnen(ho);
  uint16_t h2 = reg.Oeffnen(ho);
  reg.Datei(h1)->BahnhofDazu();
  // The file's folder disappears: the writes fail, and the close still completes.
  std::filesystem::remove_all(dir.pfad());
  EXPECT_FALSE(reg.Schliessen(h1));
  ASSERT_EQ(rec.liste.size(), 1u);
  EXPECT_EQ(rec.liste[0].Text, bftest::W("Erzeugen einer neuen Datei zum schreiben; Fehlercode=2"));
  EXPECT_EQ(reg.Datei(h1), nullptr);
  EXPECT_TRUE(reg.Datei(h2)->Veraendert());
  // The last handle's write fails too: the answer is false, and the handle
  // stays open with the database and its change.
  EXPECT_FALSE(reg.Schliessen(h2));
  EXPECT_EQ(rec.liste.size(), 2u);
  ASSERT_NE(reg.Datei(h2), nullptr);
  EXPECT_TRUE(reg.Datei(h2)->Veraendert());
  EXPECT_EQ(reg.Status().size(), 1u);
  // Once the folder is back, closing again writes the change and ends the handle.
  std::filesystem::create_directory(dir.pfad());
  EXPECT_TRUE(reg.Schliessen(h2));
  EXPECT_EQ(rec.liste.size(), 2u);
  EXPECT_TRUE(reg.Status().empty());
  EXPECT_EQ(bftest::Lies(ho),
            "BAHNHOF 1 Bergstadt Brgstd\r\nSTRECKEN 2\r\nREGLERFARBEN 5\r\n"
            "BAHNHOF 2 Adorf Adrf\r\nSTRECKEN 2\r\nREGLERFARBEN 5\r\n"
            "BAHNHOF 3 \r\nSTRECKEN 2\r\nREGLERFARBEN 5\r\n");
}

TEST_F(BfRegistry, OeffnenFehlerUndErzeugen) {
  TBfRegistry reg(rec);
  EXPECT_EQ(reg.Oeffnen(dir / "fehlt.bf"), 0);
  EXPECT_EQ(reg.Oeffnen(""), 0);
  EXPECT_EQ(rec.liste.size(), 2u);

  uint16_t h = reg.Erzeugen(dir / "neu.bf");
  EXPECT_EQ(h, 1);
  EXPECT_TRUE(std::filesystem::exists(dir / "neu.bf"));
  EXPECT_EQ(bftest::Lies(dir / "neu.bf"), "");
  // Already open: 0 without a message; an existing file that is not open is emptied.
  EXPECT_EQ(reg.Erzeugen(dir / "neu.bf"), 0);
  EXPECT_EQ(reg.Erzeugen(dir / "./neu.bf"), 0);
  EXPECT_EQ(rec.liste.size(), 2u);
  uint16_t h2 = reg.Erzeugen(ho);
  EXPECT_EQ(h2, 2);
  EXPECT_EQ(bftest::Lies(ho), "");
  EXPECT_EQ(reg.Erzeugen(dir / "gibtsnicht/neu.bf"), 0);
  EXPECT_EQ(rec.liste.size(), 3u);
}

TEST_F(BfRegistry, AufzaehlungMitRueckrufInDieRegistry) {
  TBfRegistry reg(rec);
  uint16_t h = reg.Oeffnen(ho);
  TBahnhofsDatei *db = reg.Datei(h);
  db->BahnhofDazu();
  db->BahnhofDazu();
  db->BahnhofDazu();  // slots 1..5
  db->BahnhofLoeschen(3);

  std::vector<uint16_t> besucht;
  EXPECT_TRUE(reg.Aufzaehlung(h, [&](uint16_t nr) {
    besucht.push_back(nr);
    if (nr == 1) {
      reg.Datei(h)->BahnhofLoeschen(4);           // not yet visited: skipped
      EXPECT_EQ(reg.Datei(h)->BahnhofDazu(), 3);  // below the walk: visited
      EXPECT_EQ(reg.Datei(h)->BahnhofDazu(), 4);
      EXPECT_EQ(reg.Datei(h)->BahnhofDazu(), 6);  // beyond the initial count: not visited
      reg.Datei(h)->BahnhofLoeschen(4);
    }
  }));
  EXPECT_EQ(besucht, (std::vector<uint16_t>{1, 2, 3, 5}));

  // Closing the handle inside the callback ends the walk safely.
  besucht.clear();
  EXPECT_TRUE(reg.Aufzaehlung(h, [&](uint16_t nr) {
    besucht.push_back(nr);
    reg.Schliessen(h);
  }));
  EXPECT_EQ(besucht, (std::vector<uint16_t>{1}));
}

TEST_F(BfRegistry, EntladenSchreibtGeaenderteDatenbanken) {
  bftest::Schreib(dir / "b.bf", "BAHNHOF 1 Unveraendert\r\n");
  {
    TBfRegistry reg(rec);
    uint16_t ha = reg.Oeffnen(ho);
    reg.Oeffnen(ho);
    reg.Oeffnen(dir / "b.bf");
    reg.Datei(ha)->BahnhofLoeschen(2);
    auto status = reg.Status();
    ASSERT_EQ(status.size(), 2u);
    EXPECT_EQ(status[0].Benutzer, 2);
    EXPECT_EQ(status[1].Benutzer, 1);
  }
  EXPECT_EQ(bftest::Lies(ho), "BAHNHOF 1 Bergstadt Brgstd\r\nSTRECKEN 2\r\nREGLERFARBEN 5\r\n");
  EXPECT_EQ(bftest::Lies(dir / "b.bf"), "BAHNHOF 1 Unveraendert\r\n");
  EXPECT_TRUE(rec.liste.empty());
}
