// The command-line tool as users and scripts run it: the real program on
// fixture files, standard output, standard error and exit code compared exactly.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char **environ;

namespace {

namespace fs = std::filesystem;

struct Lauf {
  std::string aus;
  std::string err;
  int code = -1;
};

std::string Lesen(const fs::path &p) {
  std::ifstream f(p, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// Runs the program; its standard output goes to ausgabe when given.
Lauf Starten(const std::vector<std::string> &args, const char *ausgabe = nullptr) {
  const fs::path dir = fs::temp_directory_path() / ("trassik_cli_" + std::to_string(getpid()));
  fs::create_directories(dir);
  const std::string aus = (dir / "aus").string(), err = (dir / "err").string();
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 1, ausgabe ? ausgabe : aus.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&fa, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<std::string> alle{TRASSIK_CLI};
  alle.insert(alle.end(), args.begin(), args.end());
  std::vector<char *> argv;
  for (auto &a : alle) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  Lauf l;
  EXPECT_EQ(posix_spawn(&pid, TRASSIK_CLI, &fa, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&fa);
  int status = 0;
  waitpid(pid, &status, 0);
  l.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  l.aus = Lesen(aus);
  l.err = Lesen(err);
  fs::remove_all(dir);
  return l;
}

std::string Daten(const char *name) { return std::string(FAHRPLAN_TEST_DATA) + "/" + name; }

TEST(TrassikCli, CheckWritesOneLinePerFindingInCheckOrder) {
  const Lauf l = Starten({"check", Daten("befunde.pln")});
  EXPECT_EQ(l.aus,
            "Warnung:  Züge RE 1 und RE 2 überschneiden sich auf Strecke zwischen Zell und Mühlbach\n"
            "Warnung:  Züge RE 1 und RE 2 fahren gleichzeitig auf der gleiche Farbe.\n"
            "Fehler:  Zug \"Güterzug\": Fahrzeit -10min zwischen 1. und 2. Datum\n"
            "Warnung:  Güterzug fährt auf violett durch Adorf, obwohl der Bahnhof diese Farbe nicht zulässt.\n"
            "Warnung:  Güterzug fährt auf violett durch Mühlbach, obwohl der Bahnhof diese Farbe nicht zulässt.\n"
            "Warnung:  Zug mit interner Nummer #4 hat keinen Namen\n"
            "SCHWERER FEHLER:  Zug \"\": Ort im 2. Datum fehlerhaft!\n");
  EXPECT_EQ(l.err, "");
  EXPECT_EQ(l.code, 1);
}

TEST(TrassikCli, CheckOfACleanPlanSaysNothing) {
  for (const char *datei : {"sauber.pln", "leer.pln"}) {
    SCOPED_TRACE(datei);
    const Lauf l = Starten({"check", Daten(datei)});
    EXPECT_EQ(l.aus, "");
    EXPECT_EQ(l.err, "");
    EXPECT_EQ(l.code, 0);
  }
}

// A failed load: nothing on standard output; each box the loader showed as
// caption, text lines and an empty line on standard error; exit code 2.
TEST(TrassikCli, FailedLoadShowsTheLoadersBoxesOnStandardError) {
  struct Fall {
    const char *datei;
    std::string err;
  };
  const Fall faelle[] = {
      {"unbekannt.pln",
       "Fehler beim Laden\nFehlerbeschreibung:\n\"Unbekanntes Schlüsselwort: \"WEICHE\"\"\nZeile #6:\n"
       "\"WEICHE 3\"\n\n"},
      {"version01.pln",
       "Wer zu spät kommt, den bestraft der Fahrplaneditor\n"
       "Dieses Dateiformat ist veraltet und kann nicht mehr von diesem Programm gelesen werden.\n"
       "Um diese Datei in ein neuere Format zu überführen benötigen Sie FAHRPLAN.EXE der Version 0.3c, "
       "WENDRIX.DLL und die Bahnhofs-Datenbank (BAHNHOF.LST), mit der Sie die PL\n\n"},
      {"nichts.pln", "Schwerer Fehler beim Laden\nKeine Daten in Datei\n\n"},
  };
  for (const std::string cmd : {"check", "info"}) {
    for (const Fall &f : faelle) {
      SCOPED_TRACE(cmd + " " + f.datei);
      const Lauf l = Starten({cmd, Daten(f.datei)});
      EXPECT_EQ(l.aus, "");
      EXPECT_EQ(l.err, f.err);
      EXPECT_EQ(l.code, 2);
    }
  }
  const Lauf fehlt = Starten({"check", Daten("gibt-es-nicht.pln")});
  EXPECT_EQ(fehlt.aus, "");
  EXPECT_EQ(fehlt.err.rfind("Schwerer Fehler beim Laden\nIO-Fehler ", 0), 0u) << fehlt.err;
  EXPECT_EQ(fehlt.code, 2);
}

TEST(TrassikCli, InfoSummarisesStationsEdgesLinesAndTrains) {
  const Lauf l = Starten({"info", Daten("befunde.pln")});
  EXPECT_EQ(l.aus,
            "Bahnhöfe: 3\n"
            "  1  Adrf  Adorf     2 Gleise\n"
            "  2  Mhlb  Mühlbach  1 Gleis\n"
            "  3  Zll   Zell      1 Gleis\n"
            "Kanten: 2\n"
            "  Mühlbach – Adorf\n"
            "  Zell – Mühlbach\n"
            "Linien: 1\n"
            "  rot \"Hauptlinie\": Adorf – Mühlbach – Zell\n"
            "Züge: 4, von 8h 00min bis 11h 50min\n");
  EXPECT_EQ(l.err, "");
  EXPECT_EQ(l.code, 0);

  // File names are the system's own bytes: umlauts and names that Windows-1252
  // cannot hold, in a folder of such a name, for both commands.
  fs::path ordner = fs::temp_directory_path() / ("trassik_cli_namen_" + std::to_string(getpid())) / "Łódź 日本";
  fs::create_directories(ordner);
  for (const char *name : {"Mühlbach.pln", "Łódź.pln"}) {
    fs::copy_file(Daten("befunde.pln"), ordner / name);
    const Lauf info = Starten({"info", (ordner / name).string()});
    EXPECT_EQ(info.aus, l.aus) << name;
    EXPECT_EQ(info.code, 0) << name;
    const Lauf check = Starten({"check", (ordner / name).string()});
    EXPECT_EQ(check.err, "") << name;
    EXPECT_EQ(check.code, 1) << name;  // the plan has findings
  }
  ordner = ordner.parent_path();
  fs::remove_all(ordner);

  const Lauf leer = Starten({"info", Daten("leer.pln")});
  EXPECT_EQ(leer.aus, "Bahnhöfe: 0\nKanten: 0\nLinien: 0\nZüge: 0\n");
  EXPECT_EQ(leer.code, 0);
}

TEST(TrassikCli, HelpAndUsageErrors) {
  const Lauf hilfe = Starten({"--help"});
  EXPECT_EQ(hilfe.aus.rfind("Aufruf: trassik check DATEI\n", 0), 0u) << hilfe.aus;
  EXPECT_EQ(hilfe.err, "");
  EXPECT_EQ(hilfe.code, 0);

  struct Fall {
    std::vector<std::string> args;
    std::string grund;
  };
  const Fall faelle[] = {
      {{}, "Befehl fehlt (check, info, import oder --help)."},
      {{"pruefe", "x.pln"}, "Unbekannter Befehl \"pruefe\" (erwartet: check, info, import oder --help)."},
      {{"check"}, "check: Dateiname fehlt."},
      {{"info", "a.pln", "b.pln"}, "info: nur eine Datei erwartet."},
      {{"check", ""}, "check: Dateiname ist leer."},
      {{"--help", "check"}, "--help erwartet keine weiteren Argumente."},
  };
  // Output that cannot be written is a failure, not a result.
  for (const std::vector<std::string> &args :
       {std::vector<std::string>{"--help"}, {"info", Daten("befunde.pln")}, {"check", Daten("befunde.pln")}}) {
    SCOPED_TRACE(args[0]);
    const Lauf voll = Starten(args, "/dev/full");
    EXPECT_EQ(voll.err, "trassik: Die Ausgabe konnte nicht geschrieben werden: Der Datenträger ist voll.\n");
    EXPECT_EQ(voll.code, 2);
  }

  for (const Fall &f : faelle) {
    SCOPED_TRACE(f.grund);
    const Lauf l = Starten(f.args);
    EXPECT_EQ(l.aus, "");
    EXPECT_EQ(l.err, "trassik: " + f.grund + "\nHilfe: trassik --help\n");
    EXPECT_EQ(l.code, 2);
  }
}

// trassik import: the report on standard error, the exit code says how it went,
// and an existing target is only replaced with --force.
TEST(TrassikCli, ImportExitCodes) {
  const std::string quelle = std::string(FAHRPLAN_SOURCE_DIR) + "/common/tests/data/import/";
  const fs::path dir = fs::temp_directory_path() / ("trassik_import_" + std::to_string(getpid()));
  fs::create_directories(dir);
  const std::string ziel = (dir / "ziel.pln").string();

  Lauf l = Starten({"import", quelle + "ohne_bericht.fpl", ziel});
  EXPECT_EQ(l.err, "");
  EXPECT_EQ(l.code, 0);
  EXPECT_EQ(Starten({"info", ziel}).code, 0);
  const std::string erster = Lesen(ziel);
  EXPECT_NE(erster.find("ZUG blau RB_2\r\nSTART 3,1 540\r\nMITTE 2,1 550 550\r\nENDE 1,1 570\r\n"), std::string::npos)
      << erster;

  l = Starten({"import", quelle + "strecke.fpl", ziel});
  EXPECT_EQ(l.err,
            "trassik import: Die Zieldatei \"" + ziel + "\" besteht schon; mit --force wird sie überschrieben.\n");
  EXPECT_EQ(l.code, 4);
  EXPECT_EQ(Lesen(ziel), erster);

  l = Starten({"import", quelle + "strecke.fpl", ziel, "--force"});
  EXPECT_EQ(l.err, "Verkehrstage kann ein Fahrplan nicht ausdrücken: Alle Züge stehen im einen Tag des Fahrplans.\n");
  EXPECT_EQ(l.code, 1);

  l = Starten({"import", "--schedule", "Sonntag", quelle + "anlage.xml", (dir / "sonntag.pln").string()});
  EXPECT_EQ(l.err, "");
  EXPECT_EQ(l.code, 0);
  EXPECT_NE(Lesen(dir / "sonntag.pln").find("ZUG keine S1\r\nSTART 1,1 600\r\nMITTE 2,1 615 615\r\nENDE 3,1 630\r\n"),
            std::string::npos);

  struct Fall {
    std::vector<std::string> args;
    std::string err;
    int code;
  };
  const std::string neu = (dir / "neu.pln").string();
  const Fall faelle[] = {
      {{quelle + "kaputt.fpl", neu},
       "trassik import: " + quelle + "kaputt.fpl: Kein gültiges XML. Zeile 5: </stations> schließt <sta> (Zeile 4).\n",
       2},
      {{quelle + "anlage.xml", neu, "--schedule", "99"},
       "trassik import: " + quelle +
           "anlage.xml: Die Datei enthält keinen Fahrplan \"99\". Vorhanden: \"Werktag\" (5), \"Sonntag\" (6).\n",
       2},
      {{quelle + "fehlt.fpl", neu}, "trassik import: " + quelle + "fehlt.fpl: Die Datei existiert nicht.\n", 2},
      {{quelle + "strecke.fpl", (dir / "kein-ordner" / "x.pln").string()},
       "trassik import: Die Datei \"" + (dir / "kein-ordner" / "x.pln").string() +
           "\" konnte nicht gespeichert werden: Der Ordner existiert nicht.\n",
       4},
      {{quelle + "strecke.fpl", quelle + "strecke.fpl", "--force"},
       "trassik import: Das Ziel \"" + quelle + "strecke.fpl\" ist die Quelldatei; sie wird nicht überschrieben.\n",
       4},
      {{quelle + "strecke.fpl", neu, "--schedule", "1"},
       "trassik import: --schedule gilt nur für JMRI-Fahrpläne (*.xml).\n"
       "Aufruf: trassik import QUELLE ZIEL.pln [--schedule ID] [--force]\n",
       2},
      {{quelle + "strecke.fpl"},
       "trassik import: Die Zieldatei fehlt.\nAufruf: trassik import QUELLE ZIEL.pln [--schedule ID] [--force]\n",
       2},
  };
  for (const Fall &f : faelle) {
    SCOPED_TRACE(f.err);
    std::vector<std::string> args{"import"};
    args.insert(args.end(), f.args.begin(), f.args.end());
    l = Starten(args);
    EXPECT_EQ(l.err, f.err);
    EXPECT_EQ(l.code, f.code);
    EXPECT_FALSE(fs::exists(neu));
  }
  fs::remove_all(dir);
}

}  // namespace
