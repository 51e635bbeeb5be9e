// The command-line tool as users and scripts run it: the real program on
// fixture files, standard output, standard error and exit code compared exactly.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

// posix_spawn takes the environment as an argument, and POSIX leaves it to the program to declare
// this variable. Handing it on gives the tool the same environment as the test, the folder for
// temporary files included.
extern char **environ;

namespace {

namespace fs = std::filesystem;

// What is left of one finished run. The texts are copies, since Starten removes the files they
// came from.
struct Lauf {
  std::string aus;
  std::string err;
  // No exit status can be -1, so the value marks a run whose code has not been filled in.
  int code = -1;
};

// Reads in binary, so that CR LF in plan files stays visible to the comparisons. A file that
// cannot be opened gives an empty string and no error; an empty result therefore does not prove
// that the file exists.
std::string Lesen(const fs::path &p) {
  std::ifstream f(p, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// Runs the program; its standard output goes to ausgabe when given.
Lauf Starten(const std::vector<std::string> &args, const char *ausgabe = nullptr) {
  // The process number keeps test programs that run at the same time apart. Within one process the
  // calls share the folder, so they have to run one after the other, as they do here.
  const fs::path dir = fs::temp_directory_path() / ("trassik_cli_" + std::to_string(getpid()));
  fs::create_directories(dir);
  const std::string aus = (dir / "aus").string(), err = (dir / "err").string();
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  // Descriptors 1 and 2 go to files and not to pipes: nobody has to read while the program runs,
  // and large output cannot block it. With ausgabe given, the file "aus" is not created at all.
  posix_spawn_file_actions_addopen(&fa, 1, ausgabe ? ausgabe : aus.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&fa, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<std::string> alle{TRASSIK_CLI};
  alle.insert(alle.end(), args.begin(), args.end());
  std::vector<char *> argv;
  // The pointers lead into the strings of alle, which must not grow or change from here on. The
  // null pointer added after the loop ends the list, as posix_spawn requires.
  for (auto &a : alle) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  Lauf l;
  // No shell stands between, so names with spaces, quotes or umlauts arrive byte for byte.
  // posix_spawn returns its error number instead of setting errno, hence the comparison with 0.
  EXPECT_EQ(posix_spawn(&pid, TRASSIK_CLI, &fa, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&fa);
  int status = 0;
  // Only after the program has ended are both files complete, so the reading has to come after
  // this.
  waitpid(pid, &status, 0);
  // A program killed by a signal counts as a shell would count it: signal 11 gives 139. That lies
  // far from the codes 0 to 4 which the tests expect, so a crash cannot pass for a result.
  l.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  // For a run with its own ausgabe this is empty, because Lesen finds no file; such tests look at
  // err and code only.
  l.aus = Lesen(aus);
  l.err = Lesen(err);
  fs::remove_all(dir);
  return l;
}

std::string Daten(const char *name) { return std::string(FAHRPLAN_TEST_DATA) + "/" + name; }

// Compares the whole text, so order, spacing and the last line end are part of what is fixed. The
// findings are not sorted by weight: a "Fehler" stands between warnings, and the "SCHWERER FEHLER"
// comes last.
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
  // Findings are the result of the command and belong on standard output; standard error stays
  // free for the tool's own messages.
  EXPECT_EQ(l.err, "");
  // 1 says that the check ran and found something. A plan that could not be read gives 2, so a
  // script can tell the two apart.
  EXPECT_EQ(l.code, 1);
}

TEST(TrassikCli, CheckOfACleanPlanSaysNothing) {
  // Two ways to have no findings: a plan without conflicts and a plan without content. Neither may
  // print so much as an empty line.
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
  // The text for version01.pln stops in the middle of a word ("die PL"). That is the output as it
  // is expected, so the string must not be completed.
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
  // Both commands have to treat a failed load alike, so each file runs through each of them.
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
  // rfind with position 0 asks whether the text starts this way. What follows "IO-Fehler " is left
  // open here and shown only when the test fails.
  EXPECT_EQ(fehlt.err.rfind("Schwerer Fehler beim Laden\nIO-Fehler ", 0), 0u) << fehlt.err;
  EXPECT_EQ(fehlt.code, 2);
}

// Uses the plan with findings on purpose: info describes and does not judge, so it ends with 0
// where check ends with 1.
TEST(TrassikCli, InfoSummarisesStationsEdgesLinesAndTrains) {
  const Lauf l = Starten({"info", Daten("befunde.pln")});
  // The columns are padded by characters, not by bytes: "Mühlbach" has 8 characters in 9 bytes and
  // gets 2 spaces, "Adorf" gets 5 and "Zell" 6, which makes 10 places each. Padding by bytes would
  // push the line with the umlaut out of step.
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
  // Makes two levels at once, the folder with the process number and the one with the foreign name
  // inside it.
  fs::create_directories(ordner);
  for (const char *name : {"Mühlbach.pln", "Łódź.pln"}) {
    fs::copy_file(Daten("befunde.pln"), ordner / name);
    const Lauf info = Starten({"info", (ordner / name).string()});
    // The summary does not contain the file name, so a copy under any name has to give exactly the
    // text from above.
    EXPECT_EQ(info.aus, l.aus) << name;
    EXPECT_EQ(info.code, 0) << name;
    const Lauf check = Starten({"check", (ordner / name).string()});
    EXPECT_EQ(check.err, "") << name;
    EXPECT_EQ(check.code, 1) << name;  // the plan has findings
  }
  // Back to the outer folder, so that remove_all takes both levels away.
  ordner = ordner.parent_path();
  fs::remove_all(ordner);

  const Lauf leer = Starten({"info", Daten("leer.pln")});
  // Without trains the line ends after the 0, since there is no first or last time to give.
  EXPECT_EQ(leer.aus, "Bahnhöfe: 0\nKanten: 0\nLinien: 0\nZüge: 0\n");
  EXPECT_EQ(leer.code, 0);
}

// One line per station and track, a start at 0:00 and a stay up to 24:00 among
// them; the switch may stand after the file.
TEST(TrassikCli, InfoGleiseListsEveryTrackOfEveryStation) {
  // Fields are separated by tabs and there is no heading line. An unused track keeps its row of
  // zeros, such as track 2 of Mühlbach, so a script can count on every track being there.
  const std::string erwartet =
      "Adorf\t1\t1\t3\t0\t0\n"
      "Mühlbach\t1\t1\t2\t15\t1\n"
      "Mühlbach\t2\t2\t0\t0\t0\n"
      "Mühlbach\t3\tGl 3\t1\t19\t0\n"
      "Zell\t1\t1\t1\t0\t0\n"
      "Zell\t2\t2\t2\t0\t0\n";
  // Runs the same request with the switch before and after the file name and expects the same
  // bytes.
  for (const auto &args : {std::vector<std::string>{"info", "--gleise", Daten("gleise.pln")},
                           std::vector<std::string>{"info", Daten("gleise.pln"), "--gleise"}}) {
    const Lauf l = Starten(args);
    EXPECT_EQ(l.aus, erwartet);
    EXPECT_EQ(l.err, "");
    EXPECT_EQ(l.code, 0);
  }
  // The check names the same overlap.
  EXPECT_EQ(Starten({"check", Daten("gleise.pln")}).aus,
            "Warnung:  Züge RE 1 und RE 2 überschneiden sich in Mühlbach in Gleis 1\n");
  EXPECT_EQ(Starten({"info", "--gleise", Daten("leer.pln")}).aus, "");
  // The switch must not be taken for the file name: with nothing else given, the missing file is
  // reported.
  const Lauf ohne = Starten({"info", "--gleise"});
  EXPECT_EQ(ohne.err, "trassik: info: Dateiname fehlt.\nHilfe: trassik --help\n");
  EXPECT_EQ(ohne.code, 2);
}

// The help and the man page name the same switches and the editor the same way.
TEST(TrassikCli, HelpMatchesManPage) {
  const Lauf hilfe = Starten({"--help"});
  std::ifstream f(std::string(FAHRPLAN_SOURCE_DIR) + "/packaging/man/trassik.1");
  // Stops the test here, since otherwise every search below would run over an empty text and hide
  // the real cause.
  ASSERT_TRUE(f);
  std::string man((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  // Manual pages write a hyphen as "\-". Erasing one character at the find removes just the
  // backslash, so "\-\-gleise" becomes "--gleise" after two rounds; the loop ends when no pair is
  // left.
  for (std::size_t i; (i = man.find("\\-")) != std::string::npos;) man.erase(i, 1);
  // Walks from one "--" in the help to the next and looks each switch up in the man page. The
  // search runs in this direction only: a switch added to the help needs its entry in the page.
  for (std::size_t i = hilfe.aus.find("--"); i != std::string::npos; i = hilfe.aus.find("--", i + 2)) {
    // The name ends at the first character that is neither a small letter nor a hyphen, so "--von
    // BAHNHOF" gives "--von". At the very end of the text ende is npos, and substr then takes the
    // rest.
    const std::size_t ende = hilfe.aus.find_first_not_of("abcdefghijklmnopqrstuvwxyz-", i + 2);
    const std::string schalter = hilfe.aus.substr(i, ende - i);
    EXPECT_NE(man.find(schalter), std::string::npos) << schalter;
  }
  EXPECT_NE(man.find("Fahrplan-Editor"), std::string::npos);
  EXPECT_NE(hilfe.aus.find("Fahrplan-Editor"), std::string::npos);
  // Only the spelling with the hyphen is allowed in the help. The loader's box for version01.pln
  // is a text of its own and does say "Fahrplaneditor".
  EXPECT_EQ(hilfe.aus.find("Fahrplaneditor"), std::string::npos);
}

TEST(TrassikCli, HelpAndUsageErrors) {
  const Lauf hilfe = Starten({"--help"});
  EXPECT_EQ(hilfe.aus.rfind("Aufruf: trassik check DATEI\n", 0), 0u) << hilfe.aus;
  EXPECT_EQ(hilfe.err, "");
  EXPECT_EQ(hilfe.code, 0);

  // Holds the reason alone; the frame around it, "trassik: " in front and the pointer to --help
  // behind, is the same for each case and added in the loop below.
  struct Fall {
    std::vector<std::string> args;
    std::string grund;
  };
  const Fall faelle[] = {
      {{}, "Befehl fehlt (check, info, import, trasse oder --help)."},
      {{"pruefe", "x.pln"}, "Unbekannter Befehl \"pruefe\" (erwartet: check, info, import, trasse oder --help)."},
      {{"check"}, "check: Dateiname fehlt."},
      {{"info", "a.pln", "b.pln"}, "info: nur eine Datei erwartet."},
      {{"check", ""}, "check: Dateiname ist leer."},
      {{"--help", "check"}, "--help erwartet keine weiteren Argumente."},
  };
  // Output that cannot be written is a failure, not a result.
  for (const std::vector<std::string> &args :
       {std::vector<std::string>{"--help"}, {"info", Daten("befunde.pln")}, {"check", Daten("befunde.pln")}}) {
    SCOPED_TRACE(args[0]);
    // /dev/full can be opened, but every write to it fails with "no space left". The error may
    // thus show up only when buffered output is flushed, and the tool has to notice it there.
    const Lauf voll = Starten(args, "/dev/full");
    EXPECT_EQ(voll.err, "trassik: Die Ausgabe konnte nicht geschrieben werden: Der Datenträger ist voll.\n");
    // Replaces the code the run would have had otherwise: 0 for --help and info, 1 for check on
    // this plan.
    EXPECT_EQ(voll.code, 2);
  }

  for (const Fall &f : faelle) {
    SCOPED_TRACE(f.grund);
    const Lauf l = Starten(f.args);
    EXPECT_EQ(l.aus, "");
    EXPECT_EQ(l.err, "trassik: " + f.grund + "\nHilfe: trassik --help\n");
    // For these commands 2 covers a bad command line as well as a failed load, which keeps 1 free
    // for findings. trasse numbers differently and uses 1 for a bad command line.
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
  // Kept for the next step, which has to prove that a refused import leaves the target byte for
  // byte as it was.
  const std::string erster = Lesen(ziel);
  // Searches for the whole block of one train, so that the order of its stops and the CR LF line
  // ends are checked along with the times.
  EXPECT_NE(erster.find("ZUG blau RB_2\r\nSTART 3,1 540\r\nMITTE 2,1 550 550\r\nENDE 1,1 570\r\n"), std::string::npos)
      << erster;

  l = Starten({"import", quelle + "strecke.fpl", ziel});
  EXPECT_EQ(l.err,
            "trassik import: Die Zieldatei \"" + ziel + "\" besteht schon; mit --force wird sie überschrieben.\n");
  EXPECT_EQ(l.code, 4);
  EXPECT_EQ(Lesen(ziel), erster);

  l = Starten({"import", quelle + "strecke.fpl", ziel, "--force"});
  EXPECT_EQ(l.err, "Verkehrstage kann ein Fahrplan nicht ausdrücken: Alle Züge stehen im einen Tag des Fahrplans.\n");
  // The report on standard error is what makes this 1 and not 0: the import went through, but
  // something in the source had no place in a plan.
  EXPECT_EQ(l.code, 1);

  // The schedule is chosen by its name here. The message expected below for "99" lists each
  // schedule with a number as well.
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
  // The codes fall into two groups: 2 for a source that cannot be used or a bad command line, 4
  // for a target that is not written.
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
    // neu is shared by the cases and must not appear after any of them, so each request that fails
    // has to fail before it creates the file.
    EXPECT_FALSE(fs::exists(neu));
  }
  fs::remove_all(dir);
}

// trassik trasse on a line A - Mühlbach (two tracks) - Zell - Öhringen with
// single tracks elsewhere: X crosses it at 8:00 from Öhringen, Q stands in
// Öhringen 7:58..8:06, "Güterzug" drives blau all day.
const std::vector<std::string> Suche{
    "trasse", Daten("trasse.pln"), "--von", "Adorf", "--nach", "Öhringen", "--ab", "08:00", "--wie", "Vorbild"};

// Takes the list by value, so the shared Suche and the other base lists stay as they are and each
// case adds only what it is about.
std::vector<std::string> Mit(std::vector<std::string> a, const std::vector<std::string> &mehr) {
  a.insert(a.end(), mehr.begin(), mehr.end());
  return a;
}

TEST(TrassikCli, TrasseWritesOneBlockPerCandidate) {
  const Lauf starr = Starten(Mit(Suche, {"--anzahl", "2"}));
  // Three legs of 10 minutes: 08:32 plus 30 gives 09:02. The next candidate starts just one minute
  // later, and the empty line stands between blocks but not after the last.
  EXPECT_EQ(starr.aus,
            "ab 08:32 an 09:02 warten 0\n"
            "Adorf\t1\t08:32\t08:32\n"
            "Mühlbach\tGleis 1\t08:42\t08:42\n"
            "Zell\t1\t08:52\t08:52\n"
            "Öhringen\t1\t09:02\t09:02\n"
            "\n"
            "ab 08:33 an 09:03 warten 0\n"
            "Adorf\t1\t08:33\t08:33\n"
            "Mühlbach\tGleis 1\t08:43\t08:43\n"
            "Zell\t1\t08:53\t08:53\n"
            "Öhringen\t1\t09:03\t09:03\n");
  EXPECT_EQ(starr.err, "");
  EXPECT_EQ(starr.code, 0);

  // With waiting: one minute in Mühlbach's second track while X passes.
  const Lauf warten = Starten(Mit(Suche, {"--warten=15"}));
  // The same 30 minutes plus 1 of waiting: 08:10 to 08:41, with Mühlbach reached at 08:20 and left
  // at 08:21. Allowing a wait brings the start forward by 22 minutes against 08:32. The value is
  // joined with "=" here and given as a separate argument in a later test, so both forms are
  // covered.
  EXPECT_EQ(warten.aus,
            "ab 08:10 an 08:41 warten 1\n"
            "Adorf\t1\t08:10\t08:10\n"
            "Mühlbach\tGleis 2\t08:20\t08:21\n"
            "Zell\t1\t08:31\t08:31\n"
            "Öhringen\t1\t08:41\t08:41\n");
  EXPECT_EQ(warten.code, 0);

  const Lauf blau = Starten(Mit(Suche, {"--farbe", "blau"}));
  // Finding nothing is an answer, so the sentence goes to standard output and only the code 3
  // marks it.
  EXPECT_EQ(blau.aus, "Keine konfliktfreie Trasse bis 23:59 gefunden.\n");
  EXPECT_EQ(blau.code, 3);

  struct Fall {
    const char *zug;
    const char *aus;
    int code;
  };
  // Q stands in Öhringen from 7:58 to 8:06 and X is there at 8:00: with +2 the stay would still
  // begin at 8:00, with +3 it runs from 8:01 to 8:09. A train without conflicts gives "+0" and
  // code 0, not "nothing found".
  const Fall faelle[] = {{"Q", "+3\n", 0},
                         {"Vorbild", "+0\n", 0},
                         {"Nachtzug", "Keine Verschiebung innerhalb des Tages löst alle Konflikte.\n", 3}};
  for (const Fall &f : faelle) {
    SCOPED_TRACE(f.zug);
    const Lauf l = Starten({"trasse", Daten("trasse.pln"), "--verschieben", f.zug});
    EXPECT_EQ(l.aus, f.aus);
    EXPECT_EQ(l.err, "");
    EXPECT_EQ(l.code, f.code);
  }

  // Output that cannot be written is exit 4.
  const Lauf voll = Starten(Suche, "/dev/full");
  EXPECT_EQ(voll.err, "trassik trasse: Die Ausgabe konnte nicht geschrieben werden: Der Datenträger ist voll.\n");
  // 4 here, where check and info give 2 for the same failure, because 2 means for trasse that the
  // plan could not be loaded.
  EXPECT_EQ(voll.code, 4);
}

TEST(TrassikCli, TrasseWritesThePlanWithTheNewTrainAndNeverOverItself) {
  const fs::path dir = fs::temp_directory_path() / ("trassik_trasse_" + std::to_string(getpid()));
  fs::create_directories(dir);
  const fs::path plan = dir / "plan.pln", ziel = dir / "Ziel ä.pln";
  // Works on a copy, so that a failing test can never damage the fixture.
  fs::copy_file(Daten("trasse.pln"), plan);
  const std::string vorher = Lesen(plan);

  const Lauf l = Starten(Mit(Suche, {"--warten", "15", "--name", "Eilzug Süd", "--schreiben", ziel.string()}));
  EXPECT_EQ(l.code, 0) << l.err;
  EXPECT_EQ(l.aus.rfind("ab 08:10 an 08:41 warten 1\n", 0), 0u);
  // The new train is in the plan written, and meets nobody.
  const Lauf neu = Starten({"trasse", ziel.string(), "--verschieben", "Eilzug Süd"});
  // Proves two things: the name with its space and umlaut survived writing and loading, and the
  // stored times are free of conflicts.
  EXPECT_EQ(neu.aus, "+0\n");
  EXPECT_EQ(neu.code, 0);
  const Lauf danach =
      Starten({"trasse", ziel.string(), "--von", "Adorf", "--nach", "Öhringen", "--ab", "08:10", "--wie", "Vorbild"});
  // Without --warten the start at 08:10 is not possible, and the answer is 08:32, the same as in
  // the plan without the new train.
  EXPECT_EQ(danach.aus.rfind("ab 08:32 ", 0), 0u) << danach.aus;

  // ZIEL is PLAN, by its name, another spelling or a link: refused, the plan untouched.
  fs::create_symlink(plan, dir / "link.pln");
  // Comparing the two names as text would catch only the first of these; the others need the files
  // themselves compared.
  for (const fs::path &z : {plan, dir / "." / "plan.pln", dir / "link.pln"}) {
    SCOPED_TRACE(z.string());
    const Lauf r = Starten({"trasse", plan.string(), "--von", "Adorf", "--nach", "Zell", "--ab", "08:00", "--name", "N",
                            "--schreiben", z.string()});
    // The message names the target as it was typed, not the file it leads to.
    EXPECT_EQ(r.err,
              "trassik trasse: Das Ziel „" + z.string() + "“ ist der Fahrplan selbst; er wird nicht überschrieben.\n");
    EXPECT_EQ(r.code, 4);
    // Read through the plan's own name, so a write that followed the link would show here, too.
    EXPECT_EQ(Lesen(plan), vorher);
  }
  fs::remove_all(dir);
}

// Every bad request: its message and code, nothing on standard output, no file.
TEST(TrassikCli, TrasseBadInput) {
  const fs::path dir = fs::temp_directory_path() / ("trassik_trasse_bad_" + std::to_string(getpid()));
  fs::create_directories(dir);
  const std::string ziel = (dir / "ziel.pln").string();
  // The usage text as printed after the message when the form of the command line is wrong. It has
  // to match to the last space.
  const std::string aufruf =
      "Aufruf: trassik trasse PLAN.pln --von BAHNHOF --nach BAHNHOF --ab HH:MM [--wie ZUG]\n"
      "                       [--farbe REGLER] [--warten MIN] [--anzahl N] [--name NAME --schreiben ZIEL.pln]\n"
      "        trassik trasse PLAN.pln --verschieben ZUG\n";
  struct Fall {
    std::vector<std::string> args;
    int code;
    std::string err;
    // Says whether the usage text follows. It does for a missing, repeated or malformed option; a
    // station or train the plan does not know gets its message alone, because the usage would not
    // help there.
    bool mitAufruf;
  };
  const std::string plan = Daten("trasse.pln");
  // The shortest complete request between two stations, which the cases below then spoil in one
  // point each.
  auto von = [&](const char *a, const char *b) {
    return std::vector<std::string>{"trasse", plan, "--von", a, "--nach", b, "--ab", "08:00"};
  };
  // Code 1 stands for a request that makes no sense as given. Code 3 is for a valid request
  // without a possible path: nobody drives to Waldhaus, so the time is unknown, and Adorf does not
  // allow rf6.
  const Fall faelle[] = {
      {von("Adorf", "Adorf"), 1, "Start- und Zielbahnhof sind gleich.", false},
      {von("Adorf", "Nirgendwo"), 1, "Den Bahnhof „Nirgendwo“ gibt es im Fahrplan nicht.", false},
      {von("Adorf", "Łódź"), 1, "Den Bahnhof „Łódź“ gibt es im Fahrplan nicht.", false},
      {Mit(von("Adorf", "Zell"), {"--wie", "Unbekannt"}), 1, "Den Zug „Unbekannt“ gibt es im Fahrplan nicht.", false},
      {Mit(von("Adorf", "Zell"), {"--wie", "Q"}), 1,
       "Der Vorbildzug „Q“ fährt nicht über die Strecke zwischen „Adorf“ und „Mühlbach“.", false},
      {von("Adorf", "Waldhaus"), 3,
       "Kein Zug fährt über die Strecke zwischen „Zell“ und „Waldhaus“; ihre Fahrzeit ist unbekannt.", false},
      {Mit(von("Adorf", "Zell"), {"--farbe", "rf6"}), 3, "Der Bahnhof „Adorf“ lässt die Reglerfarbe rf6 nicht zu.",
       false},
      {Mit(von("Adorf", "Zell"), {"--farbe", "16"}), 1,
       "Die Reglerfarbe „16“ gibt es nicht (keine, blau, braun, grau, gelb, violett, rf6 … rf15 oder 0 … 15).", true},
      {{"trasse", plan, "--von", "Adorf", "--nach", "Zell", "--ab", "24:00"},
       1,
       "Die früheste Abfahrt „24:00“ ist keine Uhrzeit von 0:00 bis 23:59 (HH:MM).",
       true},
      {Mit(von("Adorf", "Zell"), {"--warten", "-5"}), 1, "--warten erwartet Minuten von 0 bis 1439, nicht „-5“.", true},
      {Mit(von("Adorf", "Zell"), {"--anzahl", "0"}), 1, "--anzahl erwartet eine Zahl von 1 bis 1440, nicht „0“.", true},
      {{"trasse", plan, "--von", "Adorf", "--nach", "Zell"}, 1, "--ab fehlt.", true},
      {Mit(von("Adorf", "Zell"), {"--von", "Zell"}), 1, "--von ist mehrfach angegeben.", true},
      {Mit(von("Adorf", "Zell"), {"--schnell"}), 1, "Unbekannte Option „--schnell“.", true},
      {Mit(von("Adorf", "Zell"), {"--name", "N"}), 1, "--name und --schreiben gehören zusammen.", true},
      {{"trasse", plan, "--verschieben", "Q", "--ab", "08:00"}, 1, "--verschieben steht allein.", true},
      {{"trasse", plan, "--verschieben", "Z"}, 1, "Den Zug „Z“ gibt es im Fahrplan nicht.", false},
      {{"trasse", plan, "--nach", "Zell", "--von"}, 1, "--von erwartet einen Wert.", true},
  };
  for (const Fall &f : faelle) {
    SCOPED_TRACE(f.err);
    // The target is refused with everything else: a failed request writes nothing.
    std::vector<std::string> args = f.args;
    // Adds a target wherever that does not change what is tested. A case with its own --name or
    // --verschieben stays as it is, and so does one that ends in a switch: after "--von" the added
    // "--name" could be taken for the missing value.
    if (std::find(args.begin(), args.end(), "--name") == args.end() &&
        std::find(args.begin(), args.end(), "--verschieben") == args.end() && args.back().rfind("--", 0) != 0)
      args = Mit(args, {"--name", "Neu", "--schreiben", ziel});
    const Lauf l = Starten(args);
    EXPECT_EQ(l.aus, "");
    EXPECT_EQ(l.err, "trassik trasse: " + f.err + "\n" + (f.mitAufruf ? aufruf : ""));
    EXPECT_EQ(l.code, f.code);
    EXPECT_FALSE(fs::exists(ziel));
  }
  const Lauf fehlt = Starten({"trasse", (dir / "fehlt.pln").string(), "--verschieben", "Q"});
  // The loader reports this in its own box, without the prefix "trassik trasse: " that the cases
  // above carry.
  EXPECT_EQ(fehlt.err.rfind("Schwerer Fehler beim Laden\nIO-Fehler ", 0), 0u) << fehlt.err;
  EXPECT_EQ(fehlt.code, 2);

  // A plan at the limit of 16,383 trains: the path is shown, the plan with it not written.
  const fs::path voll = dir / "voll.pln";
  {
    // The inner block closes the stream at its end. Without it the last trains could still sit in
    // the buffer when the tool reads the file.
    std::ofstream f(voll, std::ios::binary);
    // The least that a search needs: two stations with one track each and the edge between them.
    f << "Fahrplan-Dateiformat V0.2\r\n\r\n[Knoten]\r\nBAHNHOF 0.1/0.5 A\r\nGLEIS 1\r\n\r\nBAHNHOF 0.9/0.5 B\r\n"
         "GLEIS 1\r\n\r\n[Kanten]\r\nLibEdge 2 1\r\n\r\n[Linien]\r\n\r\n[Zuege]\r\n";
    // All trains are alike and run from minute 10 to minute 20. They supply the running time of 10
    // minutes for the edge and stay far away from 08:00, so the path found is 08:00 to 08:10.
    for (int i = 0; i < 16383; ++i) f << "ZUG keine Z\r\nSTART 1,1 10\r\nENDE 2,1 20\r\n\r\n";
  }
  const Lauf l = Starten(
      {"trasse", voll.string(), "--von", "A", "--nach", "B", "--ab", "08:00", "--name", "Neu", "--schreiben", ziel});
  // The path is on standard output even though the call fails with 4 afterwards, so a script has
  // to look at the code before it relies on the file.
  EXPECT_EQ(l.aus, "ab 08:00 an 08:10 warten 0\nA\t1\t08:00\t08:00\nB\t1\t08:10\t08:10\n");
  EXPECT_EQ(l.err, "trassik trasse: Zu viele Züge im Fahrplan\n");
  EXPECT_EQ(l.code, 4);
  EXPECT_FALSE(fs::exists(ziel));
  fs::remove_all(dir);
}

}  // namespace
