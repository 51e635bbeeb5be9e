/*
 * Tests loading and saving of plan files, from the exact bytes written to the message boxes shown
 * on failure. The fixture gives a test its own temporary folder, an empty plan and a recorder for
 * messages, cursors and the busy depth; helpers write a text into the folder and load it, or save
 * the plan there. Two parameterised suites run through faulty texts and expect one message and an
 * empty plan. The remaining tests save difficult, randomly generated or collected plans, load them
 * again and compare data and bytes, or make saving fail and check that the old file survives.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <csignal>
#include <random>
#include <sys/resource.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "cp1252.h"
#include "dateilesen.h"
#include "datei.h"
#include "uihooks.h"

namespace {

namespace fs = std::filesystem;

// The literals in this source are UTF-8, while plan files and messages use Windows-1252. An "ü" is
// two bytes here and one byte there, so expected texts with umlauts must pass through this before
// a comparison.
std::string W(std::string_view utf8) { return cp1252::fromUtf8(utf8); }

// Binary mode keeps CR LF as it is, so two files can be compared byte for byte. A file that cannot
// be opened gives an empty string.
std::string Lesen(const fs::path &p) {
  std::ifstream f(p, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// Text lines joined with CR LF, each line ended by CR LF.
std::string Zeilen(std::initializer_list<std::string_view> zeilen) {
  std::string s;
  for (std::string_view z : zeilen) {
    s += z;
    s += "\r\n";
  }
  return s;
}

// Line n (1-based) of a text, without its line end.
std::string ZeileNr(const std::string &text, int n) {
  std::istringstream s(text);
  std::string z;
  // getline splits at the line feed and leaves the CR in the string, which is why it is removed
  // afterwards.
  for (int i = 0; i < n; ++i) std::getline(s, z);
  if (!z.empty() && z.back() == '\r') z.pop_back();
  return z;
}

// Holds what the tests share: a fresh folder, a plan and the recorder. GoogleTest builds a new
// object for each test, so nothing carries over from one test to the next.
class DateiTest : public ::testing::Test {
 protected:
  // mkdtemp replaces the six X in place, so it needs the writable buffer of muster and not a
  // constant. The returned pointer refers to that buffer; the assignment to ordner copies the
  // text.
  void SetUp() override {
    std::string muster = (fs::temp_directory_path() / "dateiXXXXXX").string();
    ordner = mkdtemp(muster.data());
  }
  // One test takes the write permission from the folder. It is given back first, since the entries
  // could not be deleted otherwise if that test stopped early. The error code variants keep a
  // failed cleanup from throwing.
  void TearDown() override {
    std::error_code ec;
    fs::permissions(ordner, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(ordner, ec);
  }
  // The stream is a temporary that is destroyed at the end of its statement, so the file is
  // flushed and closed before the path is handed out. NUL bytes in the text are written as well,
  // because the string carries its length.
  std::string schreiben(const std::string &inhalt, const std::string &name = "plan.pln") {
    const std::string p = (ordner / name).string();
    std::ofstream(p, std::ios::binary) << inhalt;
    return p;
  }
  // Loads the text into plan; the messages shown are in rec.
  bool laden(const std::string &inhalt) { return PlanDateiLaden(plan, schreiben(inhalt)); }
  bool sichern(const std::string &name = "out.pln", std::string *grund = nullptr) {
    return plan.DateiSichern((ordner / name).string(), grund);
  }
  // A negative node count is taken as "no line of this colour". Red and green stand in for the
  // other colours here.
  bool leer() const {
    return plan.NodesGetAnzahl() == 0 && plan.KantenGetAnzahl() == 0 && plan.ZuegeGetAnzahl() == 0 &&
           plan.LinieGetKnotenAnzahl(rot) < 0 && plan.LinieGetKnotenAnzahl(gruen) < 0;
  }
  // The record starts zeroed, so a call that does not fill it gives an empty name instead of
  // leftover memory.
  std::string bfName(uint16_t bf) const {
    RBahnhofsDaten d{};
    plan.GetBahnhofsDaten(bf, d);
    return FeldLesen(d.Name);
  }
  std::string bfKurz(uint16_t bf) const {
    RBahnhofsDaten d{};
    plan.GetBahnhofsDaten(bf, d);
    return FeldLesen(d.KurzName);
  }

  fs::path ordner;
  // Messages and cursors pile up over several loads and saves. A test that expects exactly one
  // message from a further load has to clear Meldungen before it.
  fpui::TUiRecorder rec;
  TFahrplanDaten plan;
};

// A small plan through the plan operations: two stations, one edge, a red line,
// one train. Station names are set through the station record.
void ZweiBahnhoefe(TFahrplanDaten &p, std::string_view name1 = "Adorf", std::string_view kurz1 = "Adrf") {
  // KnotenDazu returns the number of the new station, counted from 1. Its second argument is the
  // station to join it to, with 0 for the first one, so this leaves 1 and 2 connected. Lines and
  // trains are added by the tests that need them.
  ASSERT_EQ(p.KnotenDazu({0.25f, 0.5f}, 0), 1);
  ASSERT_EQ(p.KnotenDazu({0.75f, 0.5f}, 1), 2);
  RBahnhofsDaten d{};
  // The record is read, changed and written back so that the fields not set here keep the values
  // they got on creation.
  p.GetBahnhofsDaten(1, d);
  FeldSetzen(d.Name, name1);
  FeldSetzen(d.KurzName, kurz1);
  p.SetBahnhofsDaten(1, d);
  p.GetBahnhofsDaten(2, d);
  FeldSetzen(d.Name, "Bestadt");
  FeldSetzen(d.KurzName, "Bstdt");
  p.SetBahnhofsDaten(2, d);
  p.KnotenAppendGleis(1, "Gleis 1", 120);
  p.KnotenAppendGleis(2, "1", 140);
}

// A result of 0 means the train was added. An empty waypoint list is allowed and used on purpose
// to get a train without stops.
void Zug(TFahrplanDaten &p, std::string_view name, uint8_t farbe, std::vector<RWaypoint> w) {
  RZugDaten d{};
  d.Regler = farbe;
  FeldSetzen(d.name, name);
  ASSERT_EQ(p.ZugHinzufuegen(w.data(), static_cast<uint16_t>(w.size()), d), 0);
}

// ---------------------------------------------------------------------------

TEST_F(DateiTest, BeispielDateiWirdGelesenUndGenauSoWiederGeschrieben) {
  const fs::path beispiel = fs::path(FAHRPLAN_TEST_DATA) / "datei" / "beispiel.pln";
  ASSERT_TRUE(plan.DateiLaden(beispiel.string()));
  EXPECT_TRUE(rec.Meldungen.empty());
  EXPECT_FALSE(plan.GetVeraendert());
  // One cursor was shown, and a busy depth of 0 means that each start of the busy state was
  // matched by an end.
  EXPECT_EQ(rec.Cursor, std::vector<std::string>{"Diskette"});
  EXPECT_EQ(rec.BusyTiefe, 0);

  ASSERT_EQ(plan.NodesGetAnzahl(), 2);
  EXPECT_EQ(bfName(1), "Adorf");
  EXPECT_EQ(bfKurz(1), "Adrf");
  RBahnhofsDaten d{};
  plan.GetBahnhofsDaten(1, d);
  EXPECT_EQ(+d.Strecken, 2);
  // The colours are a bit set with the colour number as bit position: 14 is 2 + 4 + 8, so colours
  // 1, 2 and 3. The unary plus hands the macro a copied value instead of a reference to the
  // record's field.
  EXPECT_EQ(+d.ReglerFarben, 14);
  EXPECT_EQ(*plan.NetzGraph.GetKnoten(1)->Bahnhof.GetInfo(), "Endbahnhof");
  // A station without info text gives a null pointer, not an empty string, so callers must check
  // before dereferencing.
  EXPECT_EQ(plan.NetzGraph.GetKnoten(2)->Bahnhof.GetInfo(), nullptr);
  RGleisDaten g{};
  plan.GetGleisDaten(1, 1, g);
  EXPECT_EQ(FeldLesen(g.Bezeichnung), "Gleis 1");
  EXPECT_EQ(+g.Nutzlaenge, 120);
  EXPECT_EQ(plan.GetAnzahlGleise(1), 2);
  RRelPunkt o{};
  plan.GetBahnhofsRelPunkt(2, o);
  EXPECT_FLOAT_EQ(o.x, 0.75f);
  REdge e{};
  plan.GetKante(1, e);
  EXPECT_EQ(+e.n1, 2);
  EXPECT_EQ(+e.n2, 1);
  // The red line runs between stations 1 and 2, so the edge joining them carries its colour.
  EXPECT_EQ(e.Faerbung[rot], 1);
  RLinie l{};
  ASSERT_EQ(plan.GetLinie(rot, l), 1);
  EXPECT_STREQ(l.name, "Hauptlinie");
  EXPECT_EQ(+l.anfang, 1);
  EXPECT_EQ(+l.ende, 2);
  ASSERT_EQ(plan.ZuegeGetAnzahl(), 1);
  RZugDaten z{};
  plan.GetZugDaten(1, z);
  EXPECT_EQ(z.Regler, rf_blau);
  EXPECT_STREQ(z.name, "RE 1");
  RWaypoint w[2]{};
  // The 1 is a success result and not a count: both waypoints asked for are filled.
  ASSERT_EQ(plan.GetZugWaypoints(1, w, 2), 1);
  EXPECT_EQ(+w[0].Ort.Knoten, 1);
  // Times are minutes since midnight, so 480 is 08:00 and 495 is 08:15. The first and the last
  // stop have equal arrival and departure because START and ENDE lines hold a single time.
  EXPECT_EQ(+w[0].anZeit, 480);
  EXPECT_EQ(+w[0].abZeit, 480);
  EXPECT_EQ(+w[1].Ort.Knoten, 2);
  EXPECT_EQ(+w[1].anZeit, 495);
  EXPECT_EQ(+w[1].abZeit, 495);

  ASSERT_TRUE(sichern());
  // The strictest check of the writer: spacing, number format and order must all match the sample,
  // so a change in any of them shows up here even if the reader would still accept the file.
  EXPECT_EQ(Lesen(ordner / "out.pln"), Lesen(beispiel));
  EXPECT_EQ(rec.Cursor.size(), 2u);
  EXPECT_EQ(rec.BusyTiefe, 0);
}

TEST_F(DateiTest, NurUeberschriftenGebenLeerenPlan) {
  plan.KnotenDazu({0.5f, 0.5f}, 0);  // emptied by the load
  ASSERT_TRUE(laden(Zeilen({"Fahrplan-Dateiformat V0.2", "[Knoten]", "[Kanten]", "[Linien]", "[Zuege]"})));
  EXPECT_TRUE(rec.Meldungen.empty());
  EXPECT_TRUE(leer());
  EXPECT_FALSE(plan.GetVeraendert());
  // The input had no blank lines, so the expected text pins the layout the writer chooses itself:
  // a blank line before [Knoten], [Linien] and [Zuege], but none before [Kanten].
  ASSERT_TRUE(sichern());
  EXPECT_EQ(Lesen(ordner / "out.pln"),
            Zeilen({"Fahrplan-Dateiformat V0.2", "", "[Knoten]", "[Kanten]", "", "[Linien]", "", "[Zuege]"}));
}

TEST_F(DateiTest, KleinbuchstabenUndAlteReglerfarbenImBahnhofsblock) {
  // Keywords of the station block count in any case, and underscores in names stand for spaces.
  // The 7 before the name does not become part of it. This leniency ends with the block: "line"
  // and "zug" in small letters are refused in the table of load errors.
  ASSERT_TRUE(
      laden(Zeilen({"; Kommentar", "Fahrplan-Dateiformat   V0.2", "[Knoten]", "  bahnhof 0.5/0.5 7 Cedorf  Ce_Do  ",
                    "eigner Max_Muster", "reglerfarben 4", "info  erste  ", "INFO", "Gleis 3 x", "GLEIS 4 alt 55",
                    "sp_zeile egal", "[Kanten]", "[Linien]", "[Zuege]"})));
  ASSERT_TRUE(rec.Meldungen.empty()) << rec.Meldungen[0].Text;
  EXPECT_EQ(bfName(1), "Cedorf");
  EXPECT_EQ(bfKurz(1), "Ce Do");
  RBahnhofsDaten d{};
  plan.GetBahnhofsDaten(1, d);
  EXPECT_EQ(FeldLesen(d.Eigner), "Max Muster");
  // The old keyword gives a number of colours instead of a set. 4 turns into the colours 1 to 4,
  // so 2 + 4 + 8 + 16 = 30.
  EXPECT_EQ(+d.ReglerFarben, 30);
  // Info lines are trimmed and joined with CR LF. The empty INFO line adds an empty second line,
  // which leaves the line break at the end.
  EXPECT_EQ(*plan.NetzGraph.GetKnoten(1)->Bahnhof.GetInfo(), "erste\r\n");
  RGleisDaten g{};
  plan.GetGleisDaten(1, 1, g);
  EXPECT_EQ(+g.Nutzlaenge, 0);  // a rest without space that is no number is dropped
  plan.GetGleisDaten(1, 2, g);
  // In "4 alt 55" the first word is the designation and the last one the usable length; the word
  // between them is dropped.
  EXPECT_EQ(FeldLesen(g.Bezeichnung), "4");
  EXPECT_EQ(+g.Nutzlaenge, 55);

  ASSERT_TRUE(sichern());
  const std::string aus = Lesen(ordner / "out.pln");
  // The line breaks around the searched text make sure a whole line matches. The old keyword is
  // searched with a space behind it below, because REGLERFARBENSET begins with the same letters.
  EXPECT_NE(aus.find("\r\nREGLERFARBENSET 1, 2, 3, 4\r\n"), std::string::npos);
  EXPECT_EQ(aus.find("REGLERFARBEN "), std::string::npos);
  EXPECT_NE(aus.find("\r\nEIGNER Max Muster\r\nSTRECKEN 2\r\n"), std::string::npos);
  // A length of 0 is left out, so track 3 has no number behind it while track 4 keeps its 55.
  EXPECT_NE(aus.find("\r\nINFO erste\r\nINFO\r\nGLEIS 3\r\nGLEIS 4 55\r\n"), std::string::npos);
}

// ---- load errors of the sections: one "Fehler beim Laden" box each -------

struct LadeFehler {
  // Becomes the last part of the test name, so it may hold letters, digits and underscores and
  // must not occur twice in the table.
  const char *name;
  std::string text;
  std::string grund;  // UTF-8
  // Counted from 1 with blank and comment lines included. It is both the number expected in the
  // message and the line that ZeileNr takes from the text for the quotation in it.
  int zeile;
};

std::string Kopf(std::string_view knoten) {
  return "Fahrplan-Dateiformat V0.2\r\n\r\n[Knoten]\r\n" + std::string(knoten);
}
// Stations 1 (one track) and 2 (two tracks), joined; the sections behind
// [Kanten] follow. Lines: 1 identification, 3 [Knoten], 4-8 stations,
// 9 [Kanten], 10 the edge, 11 [Linien].
std::string Netz(std::string_view linien, std::string_view zuege) {
  return Kopf(
             "BAHNHOF 0.1/0.5 Adorf\r\nGLEIS 1\r\nBAHNHOF 0.9/0.5 Bestadt\r\nGLEIS 1 100\r\nGLEIS 2\r\n"
             "[Kanten]\r\nEDGE 2 1\r\n[Linien]\r\n") +
         std::string(linien) + "[Zuege]\r\n" + std::string(zuege);
}
std::string Zuege(std::string_view zuege) { return Netz("", zuege); }  // [Zuege] is line 12

std::vector<LadeFehler> LadeFehlerFaelle() {
  // The empty remaining sections, for cases where the text should have no other fault than the one
  // under test.
  const std::string ende = "[Kanten]\r\n[Linien]\r\n[Zuege]\r\n";
  return {
      {"KeineDaten", "Fahrplan-Dateiformat V0.2\r\n\r\n# nur Kommentar\r\n", "Keine Daten in Datei", 3},
      {"Dateianfang", "Fahrplan-Dateiformat V0.2\r\n [Knoten]\r\n", "Dateianfang fehlerhaft;\r\"[Knoten]\" erwartet!",
       2},
      {"EndeImAbschnitt", Kopf("[Kanten]\r\n"), "Unerwartetes Ende der Datei;\r\"[Linien]\" erwartet!", 4},
      {"OhneParameter", Kopf("BAHNHOF 0.1/0.1 A\r\ngleis   \r\n" + ende), "Zeile ohne Parameter: GLEIS", 5},
      {"XKoordinate", Kopf("BAHNHOF 0,1/0.1 A\r\n"), "Num. Format in x-Koordinate falsch", 4},
      {"YKoordinate", Kopf("BAHNHOF 0.1 A\r\n"), "Num. Format in y-Koordinate falsch", 4},
      {"OhneParameterBahnhof", Kopf("BAHNHOF   \r\n"), "Zeile ohne Parameter: BAHNHOF", 4},
      {"KeinName", Kopf("BAHNHOF 0.1/0.1   \r\n"), "Bahnhof hat keinen Namen!", 4},
      {"YKoordinateRest", Kopf("BAHNHOF 0.1/0.1x\r\nGLEIS 1\r\n" + ende), "Num. Format in y-Koordinate falsch", 4},
      {"ErsteZeile", Kopf("GLEIS 1\r\n"), "Erste Zeile in Knotenabschnitt muss \"BAHNHOF\"-Zeile sein!", 4},
      {"Schluesselwort", Kopf("BAHNHOF 0.1/0.1 A\r\nGleise 2\r\n"), "Unbekanntes Schlüsselwort: \"GLEISE\"", 5},
      {"ReglerfarbenFormat", Kopf("BAHNHOF 0.1/0.1 A\r\nREGLERFARBEN drei\r\n"),
       "Numerisches Format der Reglerfarbenanzahl falsch!", 5},
      {"ReglerfarbenBereich", Kopf("BAHNHOF 0.1/0.1 A\r\nREGLERFARBEN 6\r\n"),
       "Reglerfarbenanzahl ist nicht zwischen 3 und 5!", 5},
      {"ReglerfarbensetSyntax", Kopf("BAHNHOF 0.1/0.1 A\r\nREGLERFARBENSET 1, x\r\n"),
       "Syntaxfehler in Reglerfarbenset", 5},
      {"ReglerfarbensetBereich", Kopf("BAHNHOF 0.1/0.1 A\r\nREGLERFARBENSET 3,16\r\n"),
       "Reglerfarbe in Reglerfarbenset ist nicht zwischen 1 und 15!", 5},
      {"Strecken", Kopf("BAHNHOF 0.1/0.1 A\r\nSTRECKEN 70000\r\n"), "Streckenanzahl fehlerhaft", 5},
      {"Nutzlaenge", Kopf("BAHNHOF 0.1/0.1 A\r\nGLEIS 1 lang x\r\n"), "Fehlerhafte  Nutzlänge", 5},
      {"KeineGleiseBeiBahnhof", Kopf("BAHNHOF 0.1/0.1 A\r\n# x\r\nBAHNHOF 0.2/0.1 B\r\n"), "Bahnhof hat keine Gleise!",
       6},
      {"KeineGleiseBeiKanten", Kopf("BAHNHOF 0.1/0.1 A\r\n" + ende), "Bahnhof hat keine Gleise!", 5},
      {"ErsterKnoten", Kopf("BAHNHOF 0.1/0.1 A\r\nGLEIS 1\r\n[Kanten]\r\nEDGE\r\n"),
       "Erster Knoten fehlt in Kantendefinition!", 7},
      {"ZweiterKnoten", Kopf("BAHNHOF 0.1/0.1 A\r\nGLEIS 1\r\n[Kanten]\r\nEDGE 1 \r\n"),
       "Zweiter Knoten fehlt in Kantendefinition!", 7},
      {"KnotenFormat", Kopf("BAHNHOF 0.1/0.1 A\r\nGLEIS 1\r\n[Kanten]\r\nEDGE 1 zwei\r\n"),
       "Numerisches Format der Knotennummer fehlerhaft!", 7},
      {"KnotenGleich", Kopf("BAHNHOF 0.1/0.1 A\r\nGLEIS 1\r\n[Kanten]\r\nEDGE 1 1\r\n"),
       "Knotennummer in Kantendefinition ist ungültig!", 7},
      {"KnotenFehlt", Kopf("BAHNHOF 0.1/0.1 A\r\nGLEIS 1\r\n[Kanten]\r\nEDGE 1 2\r\n"),
       "Knotennummer in Kantendefinition ist ungültig!", 7},
      {"KnotenNull", Kopf("BAHNHOF 0.1/0.1 A\r\nGLEIS 1\r\n[Kanten]\r\nEDGE 0 1\r\n"),
       "Knotennummer in Kantendefinition ist ungültig!", 7},
      {"KeinBaum", Kopf("BAHNHOF 0.1/0.1 A\r\nGLEIS 1\r\nBAHNHOF 0.2/0.1 B\r\nGLEIS 1\r\n" + ende),
       "Netzgraph ist kein Baum! Es gilt nicht Knotenzahl=Kantenzahl+1!", 9},
      {"Zyklus",
       Kopf("BAHNHOF 0.1/0.1 A\r\nGLEIS 1\r\nBAHNHOF 0.2/0.1 B\r\nGLEIS 1\r\nBAHNHOF 0.3/0.1 C\r\nGLEIS 1\r\n"
            "BAHNHOF 0.4/0.1 D\r\nGLEIS 1\r\n[Kanten]\r\nEDGE 1 2\r\nEDGE 2 3\r\nEDGE 3 1\r\n[Linien]\r\n"),
       "Netzgraph hat Zyklus!", 16},
      {"LineErwartet", Netz("line rot L 1 2\r\n", ""), "`LINE` erwartet!", 12},
      {"LinienFarbe", Netz("LINE Rot L 1 2\r\n", ""), "unbekannte Linien-Farbe", 12},
      {"Anfangsbf", Netz("LINE grün L eins 2\r\n", ""), "Num. Format von Anfangsbf. falsch", 12},
      {"LeererLinienName", Netz("LINE blau 1 2\r\n", ""), "Num. Format von Endebf. falsch", 12},
      {"LinieGleicheEnden", Netz("LINE rot L 2 2\r\n", ""), "Linie konnte nicht erzeugt werden", 12},
      {"LinieDoppelt", Netz("LINE rot L 1 2\r\nLINE rot M 2 1\r\n", ""), "Linie konnte nicht erzeugt werden", 13},
      {"Reglerfarbe", Zuege("ZUG Blau RE\r\n"), "unbekannte Reglerfarbe \"Blau\"", 13},
      {"ZugKlein", Zuege("zug blau RE\r\n"), "unbekanntes Schlüsselwort in [Zuege]", 13},
      {"StartErwartet", Zuege("ZUG blau RE\r\nMITTE 1,1 1 2\r\n"), "START-Zeile erwartet", 14},
      {"EndeFehlt", Zuege("ZUG blau RE\r\nSTART 1,1 480\r\nZUG blau RB\r\n"), "MITTE- oder STOP-Zeile erwartet", 15},
      {"ZugErwartet", Zuege("START 1,1 480\r\n"), "ZUG-Zeile oder Ende des Abschnitts erwartet", 13},
      {"BahnhofsnrFormat", Zuege("ZUG blau RE\r\nSTART x,1 480\r\n"), "Bahnhofsnr. hat ungültiges num. Format", 14},
      {"BahnhofsnrZuLang", Zuege("ZUG blau RE\r\nSTART 000001,1 480\r\n"), "Bahnhofsnr. hat ungültiges num. Format",
       14},
      {"BahnhofFehlt", Zuege("ZUG blau RE\r\nSTART 3,1 480\r\n"), "Bahnhof nicht in Fahrplan", 14},
      {"BahnhofNull", Zuege("ZUG blau RE\r\nSTART 0,1 480\r\n"), "Bahnhof nicht in Fahrplan", 14},
      {"GleisnrFormat", Zuege("ZUG blau RE\r\nSTART 1 480\r\n"), "Gleisnr. hat ungültiges num. Format", 14},
      {"Gleisnummer", Zuege("ZUG blau RE\r\nSTART 1,2 480\r\n"), "Ungültige Gleisnummer", 14},
      {"Zeit1441", Zuege("ZUG blau RE\r\nSTART 1,1 480\r\nENDE 2,1 1441\r\n"),
       "Ungültige Zeitangabe (erlaubt sind 0 bis 1440 Minuten)", 15},
      {"ZeitNegativ", Zuege("ZUG blau RE\r\nSTART 1,1 -1\r\n"),
       "Ungültige Zeitangabe (erlaubt sind 0 bis 1440 Minuten)", 14},
      {"AbfahrtFehlt", Zuege("ZUG blau RE\r\nSTART 1,1 480\r\nMITTE 2,2 490\r\n"),
       "Ungültige Zeitangabe (erlaubt sind 0 bis 1440 Minuten)", 15},
      {"ZuegeEnde", Zuege("ZUG blau RE\r\nSTART 1,1 480\r\n\r\n"), "Unerwartetes Ende des [Zuege]-Abschnitts", 15},
  };
}

class LadeFehlerTest : public DateiTest, public ::testing::WithParamInterface<LadeFehler> {};

TEST_P(LadeFehlerTest, EineMeldungMitGrundUndZeileUndLeererPlan) {
  const LadeFehler &f = GetParam();
  // Text and reason are converted before use, so the line quoted in the message is compared in the
  // same encoding as the file.
  const std::string text = W(f.text);
  EXPECT_FALSE(laden(text));
  ASSERT_EQ(rec.Meldungen.size(), 1u);
  EXPECT_EQ(rec.Meldungen[0].Titel, "Fehler beim Laden");
  EXPECT_EQ(rec.Meldungen[0].Text, LadeFehlerText(W(f.grund), f.zeile, ZeileNr(text, f.zeile)));
  // Stations read before the error must be gone as well: a failed load leaves no half-filled plan
  // behind. The busy state has to be closed on this path too.
  EXPECT_TRUE(leer());
  EXPECT_EQ(rec.BusyTiefe, 0);
  EXPECT_EQ(rec.Cursor, std::vector<std::string>{"Diskette"});
}

INSTANTIATE_TEST_SUITE_P(Datei, LadeFehlerTest, ::testing::ValuesIn(LadeFehlerFaelle()),
                         [](const auto &info) { return std::string(info.param.name); });

// ---- fatal errors: "Schwerer Fehler beim Laden" ----------------------------

struct SchwererFehler {
  const char *name;
  std::string text;
  // The complete text of the box. Unlike the load errors above, these carry neither a line number
  // nor a quoted line.
  std::string meldung;  // UTF-8
};

class SchwererFehlerTest : public DateiTest, public ::testing::WithParamInterface<SchwererFehler> {};

TEST_P(SchwererFehlerTest, MeldungUndLeererPlan) {
  // The plan gets a station first, so the check for an empty plan proves that a failed load also
  // discards what was there before.
  plan.KnotenDazu({0.5f, 0.5f}, 0);
  EXPECT_FALSE(laden(GetParam().text));
  ASSERT_EQ(rec.Meldungen.size(), 1u);
  EXPECT_EQ(rec.Meldungen[0].Titel, "Schwerer Fehler beim Laden");
  EXPECT_EQ(rec.Meldungen[0].Text, W(GetParam().meldung));
  EXPECT_TRUE(leer());
  EXPECT_EQ(rec.BusyTiefe, 0);
}

// The identification must start in the first column and its version is case-sensitive. A file of
// blank and comment lines fails here, whereas one that has a valid identification but nothing
// behind it is the ordinary error KeineDaten with a line number.
INSTANTIATE_TEST_SUITE_P(
    Datei, SchwererFehlerTest,
    ::testing::Values(
        SchwererFehler{"LeereDatei", "", "Keine Daten in Datei"},
        SchwererFehler{"NurKommentare", "\r\n  # a\r\n;b\r\n   \r\n", "Keine Daten in Datei"},
        SchwererFehler{"Kennung", "Fahrplandatei V0.2\r\n", "Dateiformat-Identifikation fehlt"},
        SchwererFehler{"KennungEingerueckt", " Fahrplan-Dateiformat V0.2\r\n", "Dateiformat-Identifikation fehlt"},
        SchwererFehler{"Version", "Fahrplan-Dateiformat V0.3\r\n[Knoten]\r\n", "Unbekannte Version des Dateiformates"},
        SchwererFehler{"VersionKlein", "Fahrplan-Dateiformat v0.2\r\n", "Unbekannte Version des Dateiformates"},
        SchwererFehler{"OhneVersion", "Fahrplan-Dateiformat\r\n", "Unbekannte Version des Dateiformates"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(DateiTest, DateiNichtZuOeffnen) {
  struct Fall {
    std::string pfad;
    std::string meldung;
  };
  // A FIFO would hang the open, a sparse file far beyond any plan exhaust the memory.
  const std::string fifo = (ordner / "fifo.pln").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string riesig = schreiben("Fahrplan-Dateiformat V0.2\r\n", "riesig.pln");
  // Growing the file by resizing usually leaves a hole, so it takes little disk space. One byte
  // above the limit is enough to be refused, and the message still rounds the size to 512 MB.
  std::filesystem::resize_file(riesig, fplesen::MaxPlanGroesse + 1);
  // The expected numbers separate three causes: 2 for a missing file or folder, 5 for something
  // that cannot be read as a file, 8 for one that is too large. Some of them add a sentence of
  // explanation behind a further CR.
  const std::vector<Fall> faelle = {
      {(ordner / "fehlt.pln").string(), "IO-Fehler 2\r beim Öffnen der Datei"},
      {ordner.string(), "IO-Fehler 5\r beim Öffnen der Datei"},  // a folder
      {(ordner / "fehlt" / "x.pln").string(), "IO-Fehler 2\r beim Öffnen der Datei"},
      {fifo,
       "IO-Fehler 5\r beim Öffnen der Datei\rDie Datei kann nicht gelesen werden: sie ist keine gewöhnliche Datei."},
      {"/dev/zero",
       "IO-Fehler 5\r beim Öffnen der Datei\rDie Datei kann nicht gelesen werden: sie ist keine gewöhnliche Datei."},
      {riesig, "IO-Fehler 8\r beim Öffnen der Datei\rDie Datei ist zu groß (512 MB; höchstens 512 MB werden gelesen)."},
  };
  for (const Fall &f : faelle) {
    rec.Meldungen.clear();
    EXPECT_FALSE(PlanDateiLaden(plan, f.pfad));
    // Stops before Meldungen[0] is touched if no box was shown.
    ASSERT_EQ(rec.Meldungen.size(), 1u) << f.pfad;
    EXPECT_EQ(rec.Meldungen[0].Titel, "Schwerer Fehler beim Laden");
    EXPECT_EQ(rec.Meldungen[0].Text, W(f.meldung)) << f.pfad;
  }
  EXPECT_EQ(rec.BusyTiefe, 0);
}

TEST_F(DateiTest, UnlesbareDatei) {
  // Root is not bound by the permission bits, so the load would succeed and the test would prove
  // nothing.
  if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
  const std::string p = schreiben(Zeilen({"Fahrplan-Dateiformat V0.2"}));
  chmod(p.c_str(), 0);
  EXPECT_FALSE(PlanDateiLaden(plan, p));
  ASSERT_EQ(rec.Meldungen.size(), 1u);
  EXPECT_EQ(rec.Meldungen[0].Text, W("IO-Fehler 5\r beim Öffnen der Datei"));
}

TEST_F(DateiTest, AltesFormatWirdAbgelehnt) {
  EXPECT_FALSE(laden(Zeilen(
      {"Fahrplan-Dateiformat V0.1", "[Knoten]", "BAHNHOF 0.1/0.1 A", "GLEIS 1", "[Kanten]", "[Linien]", "[Zuege]"})));
  ASSERT_EQ(rec.Meldungen.size(), 1u);
  const fpui::Meldung &m = rec.Meldungen[0];
  EXPECT_EQ(m.Titel, W("Wer zu spät kommt, den bestraft der Fahrplaneditor"));
  // The expected text breaks off at "die PL" and is compared exactly, so completing the sentence
  // here would make the test fail.
  EXPECT_EQ(m.Text, W("Dieses Dateiformat ist veraltet und kann nicht mehr von diesem Programm gelesen werden.\r"
                      "Um diese Datei in ein neuere Format zu überführen benötigen Sie FAHRPLAN.EXE der Version "
                      "0.3c, WENDRIX.DLL und die Bahnhofs-Datenbank (BAHNHOF.LST), mit der Sie die PL"));
  EXPECT_EQ(m.symbol, fpui::Symbol::Stop);
  EXPECT_EQ(m.knoepfe, fpui::Knoepfe::Ok);
  EXPECT_TRUE(leer());
}

TEST_F(DateiTest, LangeZeilenUndNulBytes) {
  // A 300-character comment counts as one line; a NUL byte inside a keyword
  // makes it unknown; a NUL byte inside a name ends the name.
  const std::string lang(300, 'x');
  // The NUL byte is added as a string of length 1, since inside a literal it would end the text.
  // The faulty line is number 6: three lines from Kopf, the comment, the station, the track. If
  // the long comment were counted as two lines, the message would say 7.
  EXPECT_FALSE(laden(Kopf("#" + lang + "\r\nBAHNHOF 0.1/0.1 A\r\nGLE" + std::string(1, '\0') + "IS 1\r\n")));
  ASSERT_EQ(rec.Meldungen.size(), 1u);
  EXPECT_NE(rec.Meldungen[0].Text.find("Zeile #6:"), std::string::npos);
  EXPECT_TRUE(leer());

  rec.Meldungen.clear();
  ASSERT_TRUE(laden(Kopf("BAHNHOF 0.1/0.1 A" + std::string(1, '\0') + "B\r\nGLEIS " + lang +
                         " 17\r\n[Kanten]\r\n[Linien]\r\n[Zuege]\r\n")));
  EXPECT_TRUE(rec.Meldungen.empty());
  EXPECT_EQ(bfName(1), "A");
  RGleisDaten g{};
  plan.GetGleisDaten(1, 1, g);
  // The designation keeps 29 characters; the rest of the long word is dropped without a message.
  EXPECT_EQ(FeldLesen(g.Bezeichnung), std::string(29, 'x'));
  EXPECT_EQ(+g.Nutzlaenge, 0);  // the line was cut at 255 characters, inside the designation
}

TEST_F(DateiTest, ZuVieleBahnhoefe) {
  std::string knoten;
  // The loop includes the limit itself, so the text holds one station more than allowed.
  for (int i = 0; i <= MaxListenEintraege; ++i) knoten += "BAHNHOF 0.5/0.5 B\r\nGLEIS 1\r\n";
  EXPECT_FALSE(laden(Kopf(knoten)));
  ASSERT_EQ(rec.Meldungen.size(), 1u);
  // Three header lines and two lines per accepted station come first, so the surplus BAHNHOF line
  // is the next one. The error is raised there and not at its track.
  EXPECT_EQ(rec.Meldungen[0].Text,
            LadeFehlerText(W("Zu viele Bahnhöfe im Fahrplan"), 3 + 2 * MaxListenEintraege + 1, "BAHNHOF 0.5/0.5 B"));
  EXPECT_TRUE(leer());
}

TEST_F(DateiTest, ZuVieleZuegeUndDaten) {
  const std::string netz = Kopf("BAHNHOF 0.1/0.5 A\r\nGLEIS 1\r\n[Kanten]\r\n[Linien]\r\n[Zuege]\r\n");  // 8 lines
  std::string zuege;
  // A train takes three lines, and the surplus one is refused at its ENDE line, when it is
  // complete. That gives 8 + 3 * (limit + 1) as the line number.
  for (int i = 0; i <= MaxListenEintraege; ++i) zuege += "ZUG blau Z\r\nSTART 1,1 1\r\nENDE 1,1 2\r\n";
  EXPECT_FALSE(laden(netz + zuege));
  ASSERT_EQ(rec.Meldungen.size(), 1u);
  EXPECT_EQ(rec.Meldungen[0].Text,
            LadeFehlerText(W("Zu viele Züge im Fahrplan"), 8 + 3 * (MaxListenEintraege + 1), "ENDE 1,1 2"));
  EXPECT_TRUE(leer());

  rec.Meldungen.clear();
  std::string lang = "ZUG blau Z\r\nSTART 1,1 1\r\n";
  // The START line is already the first waypoint, so as many MITTE lines as the limit make one too
  // many. The last of them is reported, behind the 8 lines of the network and the ZUG and START
  // lines.
  for (int i = 0; i < MaxWaypoints; ++i) lang += "MITTE 1,1 1 1\r\n";
  EXPECT_FALSE(laden(netz + lang));
  ASSERT_EQ(rec.Meldungen.size(), 1u);
  EXPECT_EQ(rec.Meldungen[0].Text, LadeFehlerText("Zu viele Daten im Zug", 8 + 2 + MaxWaypoints, "MITTE 1,1 1 1"));
}

// ---- writing what the reader would refuse or read as other data -----------

TEST_F(DateiTest, NamenDieDerLeserSonstZerlegt) {
  // Empty texts are the first difficult case: the reader refuses a station without a name, so the
  // writer must put something in its place. A single space comes back.
  ZweiBahnhoefe(plan, "", "");
  RBahnhofsDaten d{};
  plan.GetBahnhofsDaten(2, d);
  // A name of digits alone could be taken for the number that may stand before a station name, as
  // in the line with 7 Cedorf above. It has to survive as a name.
  FeldSetzen(d.Name, "4711");
  FeldSetzen(d.KurzName, "");
  FeldSetzen(d.Eigner, "   ");
  plan.SetBahnhofsDaten(2, d);
  plan.KnotenAppendGleis(2, "", 80);
  ASSERT_EQ(plan.KnotenDazu({0.5f, 0.9f}, 2), 3);
  plan.GetBahnhofsDaten(3, d);
  FeldSetzen(d.Name, "");
  FeldSetzen(d.KurzName, "K 3");
  plan.SetBahnhofsDaten(3, d);
  // Two spaces come back as two spaces, while the empty designation of station 2 comes back as
  // one. Blank is thus not treated like empty here.
  plan.KnotenAppendGleis(3, "  ", 0);
  ASSERT_EQ(plan.LinieDazu(1, 3, "", blau), 1);
  Zug(plan, "", rf_keine, {{{1, 1}, 480, 480}, {{3, 1}, 490, 490}});
  // fields set by a caller without their terminating zero
  ASSERT_EQ(plan.KnotenDazu({0.5f, 0.1f}, 2), 4);
  plan.GetBahnhofsDaten(4, d);
  // Fills the whole field including the place of the terminating zero. Reading must stop at the
  // end of the field and not run on into the next one; after loading, 29 characters are left of
  // the name and 8 of the short name.
  std::memset(d.Name, 'N', sizeof d.Name);
  std::memset(d.KurzName, 'K', sizeof d.KurzName);
  std::memset(d.Eigner, 'E', sizeof d.Eigner);
  plan.SetBahnhofsDaten(4, d);
  plan.KnotenAppendGleis(4, "1", 0);

  ASSERT_TRUE(sichern());
  // Loads into the same plan object, so the values checked below come from the file and not from
  // the calls above.
  ASSERT_TRUE(PlanDateiLaden(plan, (ordner / "out.pln").string()));
  ASSERT_TRUE(rec.Meldungen.empty()) << rec.Meldungen[0].Text;
  EXPECT_EQ(bfName(1), " ");
  EXPECT_EQ(bfName(2), "4711");
  EXPECT_EQ(bfKurz(2), "4711");  // made from the name, as for any station without short name
  EXPECT_EQ(bfName(3), " ");
  EXPECT_EQ(bfKurz(3), "K 3");
  plan.GetBahnhofsDaten(2, d);
  EXPECT_EQ(FeldLesen(d.Eigner), "");
  RGleisDaten g{};
  plan.GetGleisDaten(2, 2, g);
  EXPECT_EQ(FeldLesen(g.Bezeichnung), " ");
  EXPECT_EQ(+g.Nutzlaenge, 80);
  plan.GetGleisDaten(3, 1, g);
  EXPECT_EQ(FeldLesen(g.Bezeichnung), "  ");
  RLinie l{};
  ASSERT_EQ(plan.GetLinie(blau, l), 1);
  EXPECT_STREQ(l.name, " ");
  EXPECT_EQ(+l.anfang, 1);
  EXPECT_EQ(+l.ende, 3);
  RZugDaten z{};
  plan.GetZugDaten(1, z);
  EXPECT_STREQ(z.name, "");
  plan.GetBahnhofsDaten(4, d);
  EXPECT_EQ(FeldLesen(d.Name), std::string(29, 'N'));
  EXPECT_EQ(FeldLesen(d.KurzName), std::string(8, 'K'));
  EXPECT_EQ(FeldLesen(d.Eigner), std::string(29, 'E'));
  // what was read back saves to the same bytes
  EXPECT_EQ(PlanDateiText(plan), Lesen(ordner / "out.pln"));
}

TEST_F(DateiTest, WasDasFormatNichtKennt) {
  ZweiBahnhoefe(plan);
  // a waypoint without station (number 99) is left out, a train without any is left out
  Zug(plan, "Mit Luecke", rf_blau, {{{1, 1}, 480, 480}, {{99, 1}, 485, 486}, {{2, 1}, 495, 495}});
  Zug(plan, "Leer", rf_blau, {});
  Zug(plan, "Nirgends", rf_blau, {{{99, 1}, 480, 480}});
  // colour outside 0..15, a track the station lacks, times outside the day
  Zug(plan, "Kaputt", rf_braun, {{{1, 1}, 500, 500}, {{2, 1}, 510, 510}, {{1, 1}, 520, 520}});
  RZugDaten z{};
  plan.GetZugDaten(4, z);
  // 20 lies outside the sixteen colours and is expected back as rf_keine.
  z.Regler = 20;
  std::memset(z.name, 'N', sizeof z.name);  // no terminating zero
  plan.SetZugDaten(4, z);
  // Three values the reader would refuse. Track 7 does not exist in station 2 and becomes 0, -30
  // minutes is raised to 0 and 2000 is lowered to 1440.
  plan.SetZugWaypoint(4, 2, {{2, 7}, -30, 2000});
  // one waypoint: written in both the START and the ENDE line
  Zug(plan, "Einer", rf_grau, {{{2, 1}, 600, 600}});
  // a station without tracks
  ASSERT_EQ(plan.KnotenDazu({0.5f, 0.5f}, 1), 3);
  // an info line longer than the reader keeps
  const std::string lang = std::string(200, 'a') + " " + std::string(100, 'b');
  // The long line has 301 characters. It is divided at its space, so it comes back as two info
  // lines with the space replaced by the line break and no letter lost.
  plan.KnotenSetInfo(1, "kurz\r\n" + lang);

  ASSERT_TRUE(sichern());
  ASSERT_TRUE(PlanDateiLaden(plan, (ordner / "out.pln").string()));
  ASSERT_TRUE(rec.Meldungen.empty()) << rec.Meldungen[0].Text;
  // Five trains were added and two of them had no usable waypoint. The remaining ones move up:
  // number 2 is now the damaged train and number 3 the one with a single stop.
  ASSERT_EQ(plan.ZuegeGetAnzahl(), 3);
  EXPECT_EQ(plan.GetZugWaypointsAnzahl(1), 2);
  plan.GetZugDaten(2, z);
  EXPECT_EQ(z.Regler, rf_keine);
  EXPECT_EQ(FeldLesen(z.name), std::string(50, 'N'));
  RWaypoint w{};
  plan.GetZugWaypoint(2, 2, w);
  EXPECT_EQ(+w.Ort.Knoten, 2);
  EXPECT_EQ(+w.Ort.Gleis, 0);
  EXPECT_EQ(+w.anZeit, 0);
  EXPECT_EQ(+w.abZeit, 1440);
  // The single waypoint was written in both the START and the ENDE line and therefore comes back
  // twice.
  ASSERT_EQ(plan.GetZugWaypointsAnzahl(3), 2);
  plan.GetZugWaypoint(3, 2, w);
  EXPECT_EQ(+w.Ort.Knoten, 2);
  EXPECT_EQ(+w.anZeit, 600);
  EXPECT_EQ(*plan.NetzGraph.GetKnoten(1)->Bahnhof.GetInfo(),
            "kurz\r\n" + std::string(200, 'a') + "\r\n" + std::string(100, 'b'));
  // The reader refuses a station without tracks, so the writer gave it one blank track.
  ASSERT_EQ(plan.GetAnzahlGleise(3), 1);
  RGleisDaten g{};
  plan.GetGleisDaten(3, 1, g);
  EXPECT_EQ(FeldLesen(g.Bezeichnung), " ");
}

// ---- failed saves keep the old file ---------------------------------------

TEST_F(DateiTest, MisslungenesSichernLaesstAlteDateiStehen) {
  ZweiBahnhoefe(plan);
  // Building the plan marked it as changed. The failed saves below must not clear this mark, or
  // the user could close the plan and lose the changes.
  ASSERT_TRUE(plan.GetVeraendert());
  fs::create_directory(ordner / "ordner.pln");
  const std::string alt = schreiben("alter Inhalt", "alt.pln");
  std::string grund;
  // a folder as target
  EXPECT_FALSE(sichern("ordner.pln", &grund));
  EXPECT_EQ(grund, W("Die Datei \"") + (ordner / "ordner.pln").string() +
                       W("\" konnte nicht gespeichert werden: Der Name bezeichnet einen Ordner."));
  EXPECT_TRUE(fs::is_directory(ordner / "ordner.pln"));
  // a folder that does not exist
  EXPECT_FALSE(sichern("fehlt/x.pln", &grund));
  EXPECT_NE(grund.find(W("Der Ordner existiert nicht.")), std::string::npos);
  EXPECT_TRUE(plan.GetVeraendert());
  EXPECT_EQ(rec.BusyTiefe, 0);
  if (geteuid() != 0) {
    // a read-only file
    fs::permissions(alt, fs::perms::owner_read);
    EXPECT_FALSE(sichern("alt.pln", &grund));
    EXPECT_NE(grund.find(W("Keine Berechtigung zum Schreiben.")), std::string::npos);
    fs::permissions(alt, fs::perms::owner_all);
  } else {
    // As root a read-only file could still be written, so this branch needs a target that refuses
    // new files from root as well. The process folder under /proc does that.
    EXPECT_FALSE(PlanDateiSichern(plan, "/proc/self/plan.pln", &grund));
  }
  EXPECT_EQ(Lesen(alt), "alter Inhalt");
  // nothing else was left behind
  int eintraege = 0;
  for ([[maybe_unused]] const auto &e : fs::directory_iterator(ordner)) ++eintraege;
  EXPECT_EQ(eintraege, 2);  // ordner.pln and alt.pln, no temporary file
  EXPECT_TRUE(plan.GetVeraendert());

  // a successful save replaces the file and keeps its permissions
  fs::permissions(alt, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  ASSERT_TRUE(sichern("alt.pln"));
  EXPECT_FALSE(plan.GetVeraendert());
  EXPECT_EQ(Lesen(alt), PlanDateiText(plan));
  // Replacing a file by a new one would normally give it fresh permissions, so the mode 0640 set
  // above has to be carried over.
  EXPECT_EQ(fs::status(alt).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  // through a symbolic link the target is replaced and the link stays
  fs::create_symlink("alt.pln", ordner / "link.pln");
  ASSERT_TRUE(sichern("link.pln"));
  EXPECT_TRUE(fs::is_symlink(ordner / "link.pln"));
  // a link without target is no place to save: the save fails and the link stays
  fs::create_symlink("weg.pln", ordner / "tot.pln");
  // The saves before this succeeded and cleared the changed mark. The new info text sets it again,
  // so the check after the failed save has something to show.
  plan.KnotenSetInfo(1, "x");
  EXPECT_FALSE(sichern("tot.pln", &grund));
  EXPECT_NE(grund.find(W("Der symbolische Verweis zeigt auf keine Datei.")), std::string::npos) << grund;
  EXPECT_TRUE(fs::is_symlink(ordner / "tot.pln"));
  EXPECT_FALSE(fs::exists(ordner / "weg.pln"));
  EXPECT_TRUE(plan.GetVeraendert());
  // a folder nobody may write into: an existing file is written in place, a new one fails
  if (geteuid() != 0) {
    // Without write permission on the folder no temporary file can be created beside the target.
    // An existing file can still be opened for writing, a new one cannot be created.
    fs::permissions(ordner, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_TRUE(sichern("alt.pln"));
    plan.KnotenSetInfo(1, "y");
    EXPECT_FALSE(sichern("neu.pln", &grund));
    fs::permissions(ordner, fs::perms::owner_all);
    EXPECT_NE(grund.find(W("Keine Berechtigung zum Schreiben.")), std::string::npos);
    EXPECT_FALSE(fs::exists(ordner / "neu.pln"));
    // The text x reached the file through the save in place. The later y was meant for neu.pln and
    // must not appear as a change of the old file.
    EXPECT_NE(Lesen(alt).find("INFO x"), std::string::npos);
  }
}

TEST_F(DateiTest, SchreibfehlerMittenImSichern) {
  ZweiBahnhoefe(plan);
  const std::string alt = schreiben("alter Inhalt", "alt.pln");
  // Files may grow to 64 bytes only: the write fails halfway, as on a full disk.
  std::signal(SIGXFSZ, SIG_IGN);
  // Writing past the limit raises SIGXFSZ, which ends the process by default. With the signal
  // ignored the write call returns an error instead, and the save can report it.
  rlimit vorher{};
  getrlimit(RLIMIT_FSIZE, &vorher);
  rlimit klein = vorher;
  // Lowers the soft limit alone. The hard limit stays, so the old value can be set again without
  // special rights.
  klein.rlim_cur = 64;
  setrlimit(RLIMIT_FSIZE, &klein);
  std::string grund;
  const bool ok = sichern("alt.pln", &grund);
  // Limit and signal are restored before the first check, because output of the test program to a
  // file would be subject to the limit too.
  setrlimit(RLIMIT_FSIZE, &vorher);
  std::signal(SIGXFSZ, SIG_DFL);
  EXPECT_FALSE(ok);
  EXPECT_NE(grund.find(W("Die Datei wird für den Datenträger zu groß.")), std::string::npos) << grund;
  EXPECT_EQ(Lesen(alt), "alter Inhalt");
  int eintraege = 0;
  for ([[maybe_unused]] const auto &e : fs::directory_iterator(ordner)) ++eintraege;
  // alt.pln is the one entry left, so the half-written temporary file was removed.
  EXPECT_EQ(eintraege, 1);
  EXPECT_TRUE(plan.GetVeraendert());
}

// ---- round trip of generated plans -----------------------------------------

// A random plan: a tree of stations with random texts, lines along random
// paths, trains over neighbouring stations.
void ZufallsPlan(TFahrplanDaten &p, uint32_t saat) {
  // The seed fixes the sequence of numbers, so a failing plan can be built again from its seed
  // with the same standard library.
  std::mt19937 rng(saat);
  auto zahl = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  // Converted to one byte per character, so a random index cannot cut an umlaut in half. Besides
  // letters the set holds what the format uses itself: separators, comment signs, quotes,
  // underscores and line breaks. Spaces occur several times to make blank edges and double spaces
  // likely.
  const std::string zeichen = W("abcdefghijklmnopqrstuvwxyzäöüßABCXYZ0123456789   __-.,#;/\"'€") + "\r\n\t\x1A\x7F";
  auto text = [&](int max) {
    std::string s;
    const int n = zahl(0, max);
    for (int i = 0; i < n; ++i) s += zeichen[zahl(0, static_cast<int>(zeichen.size()) - 1)];
    return s;
  };
  const int n = zahl(1, 25);
  for (int i = 1; i <= n; ++i) {
    // x has five decimal places and is usually not exact as a float, y is a multiple of 1/4096 and
    // is: 2048 gives 0.5. Both kinds must be written so that the next save yields the same digits.
    const RRelPunkt o{static_cast<float>(zahl(0, 100000)) / 100000.0f,
                      std::ldexp(static_cast<float>(zahl(0, 4096)), -12)};
    // A new station is joined to one with a smaller number. That gives n - 1 edges and no ring,
    // which is the tree the reader demands.
    ASSERT_EQ(p.KnotenDazu(o, i == 1 ? 0 : static_cast<uint16_t>(zahl(1, i - 1))), i);
    RBahnhofsDaten d{};
    p.GetBahnhofsDaten(static_cast<uint16_t>(i), d);
    // About one name in six is a plain number, negative ones included, to repeat the case of
    // digits that could be taken for something else.
    std::string name = zahl(0, 5) == 0 ? std::to_string(zahl(-50, 5000)) : text(29);
    FeldSetzen(d.Name, name);
    // One in four is empty. The others end in k, so a short name never consists of blanks alone.
    FeldSetzen(d.KurzName, zahl(0, 3) == 0 ? std::string() : text(8) + "k");
    FeldSetzen(d.Eigner, zahl(0, 1) ? text(29) : "");
    d.Strecken = static_cast<uint16_t>(zahl(0, 65535));
    // Clears bit 0, because colour numbers in the file run from 1 to 15 and that bit could not be
    // written.
    d.ReglerFarben = static_cast<uint16_t>(zahl(0, 65535) & ~1);
    p.SetBahnhofsDaten(static_cast<uint16_t>(i), d);
    const int gleise = zahl(0, 5);
    for (int g = 0; g < gleise; ++g)
      p.KnotenAppendGleis(static_cast<uint16_t>(i), text(29), static_cast<uint16_t>(zahl(0, 3) ? zahl(0, 65535) : 0));
    if (zahl(0, 1)) {
      std::string info;
      const int zeilen = zahl(1, 4);
      // About one line in four may grow to 400 characters, more than the reader keeps of a line,
      // so the division of long info lines is exercised as well.
      for (int z = 0; z < zeilen; ++z) info += (z ? "\r\n" : "") + text(zahl(0, 3) ? 40 : 400);
      p.KnotenSetInfo(static_cast<uint16_t>(i), info);
    }
  }
  // A line needs two different ends, so a plan with one station gets none.
  for (int f = 0; f < AnzahlLinienFarben && n > 1; ++f) {
    if (zahl(0, 2) == 0) continue;
    const int a = zahl(1, n);
    int b = zahl(1, n);
    // Equal ends are moved apart to station 1, or to 2 if both were 1; with at least two stations
    // both numbers exist.
    if (a == b) b = a == 1 ? 2 : 1;
    ASSERT_EQ(p.LinieDazu(static_cast<uint16_t>(a), static_cast<uint16_t>(b), text(80), static_cast<unsigned>(f)), 1);
  }
  const int zuege = zahl(0, 30);
  for (int z = 0; z < zuege; ++z) {
    std::vector<RWaypoint> w;
    uint16_t bf = static_cast<uint16_t>(zahl(1, n));
    int t = zahl(0, 1200);
    const int anzahl = zahl(2, 8);
    for (int j = 0; j < anzahl; ++j) {
      const int gleise = p.GetAnzahlGleise(bf);
      const int an = t, ab = std::min(1440, t + zahl(0, 5));
      // Track 0 is drawn too and stands for a waypoint without a track, which the format can hold.
      w.push_back({{bf, static_cast<uint16_t>(zahl(0, gleise))},
                   static_cast<int16_t>(an),
                   static_cast<int16_t>(j == 0 || j + 1 == anzahl ? an : ab)});
      // The START line has one time, so the first stop gets its departure for both. With t = 600
      // and 3 minutes drawn, it holds 603 and 603; the last stop keeps its arrival twice.
      if (j == 0) w.back().anZeit = w.back().abZeit = static_cast<int16_t>(ab);
      t = std::min(1440, ab + zahl(1, 20));
      const int nachbarn = p.GetNachbarAnzahl(bf);
      // Moves on to a neighbour, counted from 1. In a plan with one station there is none, and the
      // train stays where it is.
      if (nachbarn > 0) bf = static_cast<uint16_t>(p.GetNachbarKnoten(bf, static_cast<uint16_t>(zahl(1, nachbarn))));
    }
    Zug(p, text(50), static_cast<uint8_t>(zahl(0, 15)), w);
  }
}

TEST_F(DateiTest, ErzeugtePlaeneUeberstehenSichernLadenSichern) {
  for (uint32_t saat = 1; saat <= 200; ++saat) {
    // Adds the seed to a failure message, which is what is needed to build the same plan again.
    SCOPED_TRACE(saat);
    TFahrplanDaten erster;
    ZufallsPlan(erster, saat);
    const std::string a = (ordner / "a.pln").string(), b = (ordner / "b.pln").string();
    ASSERT_TRUE(PlanDateiSichern(erster, a));
    TFahrplanDaten zweiter;
    ASSERT_TRUE(PlanDateiLaden(zweiter, a));
    ASSERT_TRUE(rec.Meldungen.empty()) << rec.Meldungen[0].Text;
    ASSERT_TRUE(PlanDateiSichern(zweiter, b));
    // The first save may change texts the format cannot hold. The second one must not change
    // anything further, so equal bytes show that one pass through the file reaches a stable form.
    ASSERT_EQ(Lesen(a), Lesen(b));
    // the loaded plan holds the same data
    ASSERT_EQ(zweiter.NodesGetAnzahl(), erster.NodesGetAnzahl());
    ASSERT_EQ(zweiter.ZuegeGetAnzahl(), erster.ZuegeGetAnzahl());
    for (uint16_t i = 1; i <= erster.NodesGetAnzahl(); ++i) {
      RBahnhofsDaten d1{}, d2{};
      erster.GetBahnhofsDaten(i, d1);
      zweiter.GetBahnhofsDaten(i, d2);
      const std::string name = FeldLesen(d1.Name);
      // underscores and line breaks in names come back as spaces
      const std::string erwartet = Ersetzen('\n', ' ', Ersetzen('\r', ' ', Ersetzen('_', ' ', name)));
      // An empty name is the exception, since it was written as a space.
      EXPECT_EQ(FeldLesen(d2.Name), name.empty() ? " " : erwartet);
      EXPECT_EQ(+d2.Strecken, +d1.Strecken);
      EXPECT_EQ(+d2.ReglerFarben, +d1.ReglerFarben);
      ASSERT_EQ(zweiter.GetAnzahlGleise(i), std::max(1, erster.GetAnzahlGleise(i)));  // one blank track at least
    }
    for (uint16_t z = 1; z <= erster.ZuegeGetAnzahl(); ++z) {
      ASSERT_EQ(zweiter.GetZugWaypointsAnzahl(z), erster.GetZugWaypointsAnzahl(z));
      for (uint16_t j = 1; j <= erster.GetZugWaypointsAnzahl(z); ++j) {
        RWaypoint w1{}, w2{};
        erster.GetZugWaypoint(z, j, w1);
        zweiter.GetZugWaypoint(z, j, w2);
        // Compares station, track and both times in one step. The records start zeroed, so bytes
        // that no call fills are equal on both sides.
        EXPECT_EQ(std::memcmp(&w1, &w2, sizeof w1), 0);
      }
    }
  }
}

// Inputs the fuzzer found: each loads or fails with exactly one message; a
// loaded plan saves to a file that loads back and saves to the same bytes.
TEST_F(DateiTest, FuzzerFundeLadenUndSpeichernStabil) {
  int dateien = 0;
  for (const auto &e : fs::directory_iterator(fs::path(FAHRPLAN_TEST_DATA) / "datei" / "fuzz")) {
    SCOPED_TRACE(e.path().string());
    ++dateien;
    rec.Meldungen.clear();
    TFahrplanDaten erster;
    // A refused file is a valid outcome as long as the user sees one message; the saving part then
    // has nothing to work on.
    if (!PlanDateiLaden(erster, e.path().string())) {
      EXPECT_EQ(rec.Meldungen.size(), 1u);
      continue;
    }
    ASSERT_TRUE(rec.Meldungen.empty());
    const std::string a = (ordner / "a.pln").string();
    ASSERT_TRUE(PlanDateiSichern(erster, a));
    TFahrplanDaten zweiter;
    ASSERT_TRUE(PlanDateiLaden(zweiter, a));
    ASSERT_TRUE(rec.Meldungen.empty()) << rec.Meldungen[0].Text;
    EXPECT_EQ(PlanDateiText(zweiter), Lesen(a));
  }
  // Without this the test would pass unnoticed if the folder were empty.
  EXPECT_GT(dateien, 0);
}

TEST_F(DateiTest, DemoPlanLaedt) {
  const fs::path demo = fs::path(FAHRPLAN_SOURCE_DIR) / "samples" / "demo.pln";
  ASSERT_TRUE(PlanDateiLaden(plan, demo.string()));
  EXPECT_TRUE(rec.Meldungen.empty());
  // Ranges instead of exact numbers leave room to edit the demo plan without touching the test.
  EXPECT_GE(plan.NodesGetAnzahl(), 8);
  EXPECT_LE(plan.NodesGetAnzahl(), 12);
  EXPECT_GE(plan.ZuegeGetAnzahl(), 30);
  EXPECT_LE(plan.ZuegeGetAnzahl(), 60);
  // the full check finds the three warnings built into the demo, nothing worse
  for (uint16_t i = 1; i <= plan.ZuegeGetAnzahl(); ++i) plan.CheckZug(i, static_cast<uint16_t>(i + 1));
  plan.CheckGraph();
  // Stops here if the number differs, as the loop below reads exactly the entries 1 to 3.
  // GetFehler reports success with 0, unlike GetLinie, which returns 1.
  ASSERT_EQ(plan.GetFehlerAnzahl(), 3);
  for (uint16_t i = 1; i <= 3; ++i) {
    RDatenFehler f{};
    ASSERT_EQ(plan.GetFehler(i, f), 0);
    EXPECT_EQ(f.Schwere, static_cast<uint8_t>(TFehlerSchwere::warning)) << f.Beschreibung;
  }
}

}  // namespace
