// Importing FPLedit and JMRI timetables: each mapping rule and each report line
// from a small source snippet. Every imported plan is also saved, loaded back
// and compared, and must pass the network check.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cp1252.h"
#include "datei.h"
#include "planimport.h"
#include "uihooks.h"

namespace {

namespace fs = std::filesystem;

// Holds the outcome of one import in a form the tests can compare with their UTF-8 literals. code
// starts as NichtLesbar, so a result that was never filled in can't pass for a success. plan stays
// empty when the source was refused.
struct Ergebnis {
  TImportErgebnis code = TImportErgebnis::NichtLesbar;
  std::string fehler;                // UTF-8
  std::vector<std::string> bericht;  // UTF-8
  std::string plan;                  // the plan file, UTF-8
  // A plain substring search. A fragment that ends in \r\n also pins the end of its line, and one
  // that spans several lines also checks that they follow each other directly, such as a ZUG line
  // with its START and ENDE.
  bool hat(const std::string &teil) const { return plan.find(teil) != std::string::npos; }
  // True when at least one report line contains the fragment; neither the position nor the number
  // of lines matters. Tests that care about order or completeness compare bericht itself or the
  // text from Alle.
  bool berichtet(const std::string &teil) const {
    for (const std::string &z : bericht)
      if (z.find(teil) != std::string::npos) return true;
    return false;
  }
};

// Ends each line with \n, the last one too, so an exact comparison with this text must end in \n
// as well. An empty report gives an empty string.
std::string Alle(const std::vector<std::string> &zeilen) {
  std::string s;
  for (const std::string &z : zeilen) s += z + "\n";
  return s;
}

// The common path of nearly all tests here: imports from memory, converts the results to UTF-8 and
// then puts the plan through checks that hold for any source. A test that calls this therefore
// also covers the round trip through a file and the network check. fahrplan names the schedule to
// take; left empty, the importer chooses.
Ergebnis Importieren(const std::string &text, TImportFormat format, const std::string &fahrplan = {}) {
  Ergebnis e;
  TFahrplanDaten plan;
  TImportBericht bericht;
  std::string fehler;
  // The source goes in byte for byte, because its encoding is part of what is tested. The schedule
  // name, the message and the report are Windows-1252 on the importer's side, so each is converted
  // on its way in or out.
  e.code = PlanImportierenText(text, format, cp1252::fromUtf8(fahrplan), plan, bericht, fehler);
  e.fehler = cp1252::toUtf8(fehler);
  for (const std::string &z : bericht.Zeilen()) e.bericht.push_back(cp1252::toUtf8(z));
  // A refusal must leave the plan without nodes and must give a reason. The early return keeps the
  // empty plan away from the round trip below, and e.plan stays empty.
  if (e.code != TImportErgebnis::Ok) {
    EXPECT_EQ(plan.NodesGetAnzahl(), 0) << "a refused source leaves no half-built plan";
    EXPECT_FALSE(e.fehler.empty());
    return e;
  }
  // This text is the reference for the round trip, so it is taken before the plan is saved or
  // checked.
  const std::string text1252 = PlanDateiText(plan);
  e.plan = cp1252::toUtf8(text1252);
  // Saved and loaded back, the plan is the same; its network is one tree.
  const fs::path datei = fs::temp_directory_path() / ("import_test_" + std::to_string(getpid()) + ".pln");
  // The process id in the file name keeps test processes that run side by side from overwriting
  // each other's file. Within one process the name is used again for each import, which works
  // because the file is removed before the function returns.
  EXPECT_TRUE(plan.DateiSichern(datei.string()));
  // Must exist before the load, so that a message raised while loading can be quoted in the
  // failure output. Meldungen may be empty even then, hence the test before element 0 is read.
  fpui::TUiRecorder rec;
  TFahrplanDaten zurueck;
  EXPECT_TRUE(zurueck.DateiLaden(datei.string())) << (rec.Meldungen.empty() ? "" : rec.Meldungen[0].Text) << "\n"
                                                  << e.plan;
  // Compares the two plans through their file text, so a difference shows up as readable lines. It
  // covers what the file format stores and nothing beyond that.
  EXPECT_EQ(cp1252::toUtf8(PlanDateiText(zurueck)), e.plan);
  fs::remove(datei);
  // The error count is read after this call, as it is the check that looks through the network. It
  // runs after the comparison, so the check can't influence the text that was compared.
  plan.CheckGraph();
  EXPECT_EQ(plan.GetFehlerAnzahl(), 0) << e.plan;
  return e;
}

Ergebnis Fpl(const std::string &koerper, const std::string &kopf = "version=\"012\"") {
  return Importieren("<?xml version=\"1.0\" encoding=\"utf-8\"?><jTrainGraph_timetable " + kopf + ">" + koerper +
                         "</jTrainGraph_timetable>",
                     TImportFormat::FPLedit);
}

// Three stations A, B, C of a linear file at km 0, 1, 3.
const std::string AbcLinear =
    "<stations><sta name=\"A\" kml=\"0.0\" kmr=\"0.0\"/><sta name=\"B\" kml=\"1.0\" kmr=\"1.0\"/>"
    "<sta name=\"C\" kml=\"3.0\" kmr=\"3.0\"/></stations>";

// Takes the finished ti, ta or tr elements; a case with several trains passes them joined in one
// string.
std::string Trains(const std::string &s) { return "<trains>" + s + "</trains>"; }

// One row of the mapping table. kopf comes last and has a default, so that most rows can end after
// the report list and still be read as version 012.
struct FplFall {
  const char *was;
  std::string koerper;
  // Each fragment is searched for on its own, so the order in this list doesn't matter. Order
  // within the plan is tested by putting several lines into one fragment.
  std::vector<std::string> plan;     // fragments of the plan file
  // An empty list is an expectation too: the import must then report nothing at all.
  std::vector<std::string> bericht;  // fragments of report lines, one each, in order
  std::string kopf = "version=\"012\"";
};

// Carries no state of its own; each row runs as a separate test with its own import.
class FplAbbildung : public ::testing::TestWithParam<FplFall> {};

// Plan fragments may be found anywhere, but the report is compared line by line. A new report line
// in the importer therefore fails every row whose source triggers it, until the row lists it.
TEST_P(FplAbbildung, SnippetGivesPlanAndReport) {
  const FplFall &f = GetParam();
  const Ergebnis e = Fpl(f.koerper, f.kopf);
  // Stops the row here, since a refused source has neither plan nor report and the checks below
  // would only bury the real message under missing fragments.
  ASSERT_EQ(e.code, TImportErgebnis::Ok) << e.fehler;
  for (const std::string &t : f.plan) EXPECT_TRUE(e.hat(t)) << "missing:\n" << t << "\nin:\n" << e.plan;
  // Has to be an ASSERT: the loop below uses the index of the expected list on the actual one, and
  // with fewer actual lines it would read past the end.
  ASSERT_EQ(e.bericht.size(), f.bericht.size()) << Alle(e.bericht);
  for (std::size_t i = 0; i < f.bericht.size(); ++i)
    EXPECT_NE(e.bericht[i].find(f.bericht[i]), std::string::npos) << e.bericht[i] << "\nexpected: " << f.bericht[i];
}

// fpl-rt lists the routes of a station and km gives one route:km pair for each. Route 0 runs A 0,
// B 2; route 1 runs B 0, C 2, G 3; route 2 runs C 0, A 4 and would close the circle. A train from
// C at 08:00 to A at 08:20 is thus led over B. Both legs are 2 km, so it passes B at 480 + 20 * 2
// / 4 = 490.
const std::string Netz3Routen =
    // A triangle A-B-C from three routes, and G beyond C.
    "<stations>"
    "<sta name=\"A\" fpl-id=\"1\" fpl-rt=\"0,2\" km=\"0:0.0;2:4.0\" fpl-pos=\"0;0\"/>"
    "<sta name=\"B\" fpl-id=\"2\" fpl-rt=\"0,1\" km=\"0:2.0;1:0.0\" fpl-pos=\"200;0\"/>"
    "<sta name=\"C\" fpl-id=\"3\" fpl-rt=\"1,2\" km=\"1:2.0;2:0.0\" fpl-pos=\"100;100\"/>"
    "<sta name=\"G\" fpl-id=\"4\" fpl-rt=\"1\" km=\"1:3.0\" fpl-pos=\"100;200\"/>"
    "</stations>";

// Times in the plan are minutes of the day and a stop reads station,track minute, both counted
// from 1: START 1,1 480 leaves the first station on its first track at 08:00. In the linear cases
// x is 0.05 + 0.9 * km / length, which puts B at km 1 of 3 at 0.35. Pass-throughs are spread by
// distance in the same way: from 08:00 to 08:30 over 3 km, B is passed at 480 + 30 * 1 / 3 = 490.
// Across midnight the count starts again, so 23:58 is 1438 and 00:05 is 5.
INSTANTIATE_TEST_SUITE_P(
    Faelle, FplAbbildung,
    ::testing::Values(
        FplFall{"linear: ti runs in line order, ta against it; x from km; the line from the root name",
                AbcLinear + Trains("<ti name=\"T1\"><t d=\"08:00\"/><t a=\"08:10\" d=\"08:12\"/><t a=\"08:30\"/></ti>"
                                   "<ta name=\"T2\"><t a=\"09:30\"/><t a=\"09:10\" d=\"09:11\"/><t d=\"09:00\"/></ta>"),
                {"BAHNHOF 0.05000/0.50000 A A\r\n", "BAHNHOF 0.35000/0.50000 B B\r\n",
                 "BAHNHOF 0.95000/0.50000 C C\r\n", "[Kanten]\r\nLibEdge 1 2 \r\nLibEdge 2 3 \r\n",
                 "LINE rot Talbahn 1 3", "ZUG keine T1\r\nSTART 1,1 480\r\nMITTE 2,1 490 492\r\nENDE 3,1 510\r\n",
                 "ZUG keine T2\r\nSTART 3,1 540\r\nMITTE 2,1 550 551\r\nENDE 1,1 570\r\n"},
                {},
                "version=\"012\" name=\"Talbahn\""},
        FplFall{"an entry without time inside the run becomes a pass-through, its minute by km",
                AbcLinear + Trains("<ti name=\"T\"><t d=\"08:00\"/><t/><t a=\"08:30\"/></ti>"),
                {"START 1,1 480\r\nMITTE 2,1 490 490\r\nENDE 3,1 510\r\n"},
                {}},
        FplFall{
            "only one time of an entry: both take it; 00:00 reads as no time; seconds and hundredths",
            AbcLinear + Trains("<ti name=\"T\"><t a=\"00:00\" d=\"8:0\"/><t a=\"08:10:30\"/><t a=\"08:30,75\"/></ti>"),
            {"START 1,1 480\r\nMITTE 2,1 490 490\r\nENDE 3,1 510\r\n"},
            {"Zug \"T\": Sekunden in den Zeiten entfallen."}},
        FplFall{"an arrival at the first and a departure at the last entry are lost",
                AbcLinear + Trains("<ti name=\"T\"><t a=\"07:55\" d=\"08:00\"/><t/><t a=\"08:30\" d=\"08:40\"/></ti>"),
                {"START 1,1 480\r\n", "ENDE 3,1 510\r\n"},
                {"Zug \"T\": Die Ankunft 7h 55min in A entfällt", "Zug \"T\": Die Abfahrt 8h 40min in C entfällt"}},
        FplFall{"a train with one stop or none is dropped",
                AbcLinear + Trains("<ti name=\"Eins\"><t d=\"08:00\"/></ti><ti name=\"Keiner\"><t/><t/></ti>"),
                {"GLEIS 1\r\n\r\n[Kanten]"},
                {"Zug \"Eins\" entfällt: Er hat nur einen Halt (A)",
                 "Zug \"Keiner\" entfällt: Er hat keinen Halt mit Zeit."}},
        FplFall{
            "a stay across midnight ends part 1 with its arrival and starts part 2 with its departure",
            AbcLinear + Trains("<ti name=\"N\"><t d=\"23:50\"/><t a=\"23:58\" d=\"00:05\"/><t a=\"00:10\"/></ti>"),
            {"ZUG keine N/1\r\nSTART 1,1 1430\r\nENDE 2,1 1438\r\n", "ZUG keine N/2\r\nSTART 2,1 5\r\nENDE 3,1 10\r\n"},
            {"Zug \"N\" fährt über Mitternacht und wird geteilt in N/1 und N/2."}},
        FplFall{"a run across midnight is lost, a part of one waypoint dropped",
                AbcLinear + Trains("<ti name=\"N\"><t d=\"23:55\"/><t a=\"00:05\" d=\"00:06\"/><t a=\"00:20\"/></ti>"),
                {"ZUG keine N/2\r\nSTART 2,1 6\r\nENDE 3,1 20\r\n"},
                {"wird geteilt in N/1 und N/2.", "Zug \"N\": Die Fahrt A – B über Mitternacht entfällt.",
                 "Zug \"N/1\" entfällt: Nach der Teilung bleibt nur ein Halt."}},
        FplFall{"hours of a later day (copies of a train link) move into the plan's day",
                AbcLinear + Trains("<ti name=\"L\" islink=\"true\"><t d=\"24:10\"/><t/><t a=\"24:40\"/></ti>"),
                {"ZUG keine L\r\nSTART 1,1 10\r\nMITTE 2,1 20 20\r\nENDE 3,1 40\r\n"},
                {"Zug \"L\" fährt ganz nach Mitternacht"}},
        FplFall{"too few minutes for the pass-throughs: the jump stays",
                AbcLinear + Trains("<ti name=\"J\"><t d=\"08:00\"/><t/><t a=\"08:01\"/></ti>"),
                {"START 1,1 480\r\nENDE 3,1 481\r\n"},
                {"Zug \"J\": Zwischen A (ab 8h 00min) und C (an 8h 01min) reicht die Zeit nicht für 1 Durchfahrt"}},
        FplFall{"double track: tracks 1 and 2 at both ends of the section, against the line on 2",
                "<stations><sta name=\"A\" km=\"0.0\" tr=\"2\"/><sta name=\"B\" km=\"1.0\"/><sta name=\"C\" "
                "km=\"2.0\"/></stations>" +
                    Trains("<ta name=\"T\"><t a=\"08:20\"/><t a=\"08:10\" d=\"08:11\"/><t d=\"08:00\"/></ta>"),
                {"BAHNHOF 0.05000/0.50000 A A\r\nSTRECKEN 2\r\nREGLERFARBENSET 1, 2, 3, 4, 5\r\nGLEIS 1\r\nGLEIS 2\r\n",
                 "BAHNHOF 0.50000/0.50000 B B\r\nSTRECKEN 2\r\nREGLERFARBENSET 1, 2, 3, 4, 5\r\nGLEIS 1\r\nGLEIS 2\r\n",
                 "GLEIS 1\r\n\r\n[Kanten]", "START 3,1 480\r\nMITTE 2,2 490 491\r\nENDE 1,2 500\r\n"},
                {}},
        FplFall{"named tracks: at/dt first, then the default of the direction",
                "<stations><sta name=\"A\" km=\"0.0\" dTa=\"West\"><track name=\"Ost\"/><track name=\"West\"/></sta>"
                "<sta name=\"B\" km=\"1.0\"><track name=\"a\"/><track name=\"b\"/></sta></stations>" +
                    Trains("<ti name=\"T\"><t d=\"08:00\"/><t a=\"08:10\" at=\"b\"/></ti>"
                           "<ti name=\"U\"><t d=\"09:00\" dt=\"Ost\"/><t a=\"09:10\" at=\"c\"/></ti>"),
                {"GLEIS Ost\r\nGLEIS West\r\n", "ZUG keine T\r\nSTART 1,2 480\r\nENDE 2,2 490\r\n",
                 "ZUG keine U\r\nSTART 1,1 540\r\nENDE 2,1 550\r\n"},
                {}},
        FplFall{"locomotives get colours in order of appearance; above five every station admits them",
                AbcLinear + Trains("<ti name=\"a\" fpl-tfz=\"L1\"><t d=\"01:00\"/><t a=\"01:10\"/></ti>"
                                   "<ti name=\"b\" fpl-tfz=\"L2\"><t d=\"02:00\"/><t a=\"02:10\"/></ti>"
                                   "<ti name=\"c\" fpl-tfz=\"L3\"><t d=\"03:00\"/><t a=\"03:10\"/></ti>"
                                   "<ti name=\"d\" fpl-tfz=\"L4\"><t d=\"04:00\"/><t a=\"04:10\"/></ti>"
                                   "<ti name=\"e\" fpl-tfz=\"L5\"><t d=\"05:00\"/><t a=\"05:10\"/></ti>"
                                   "<ti name=\"f\" fpl-tfz=\"L6\"><t d=\"06:00\"/><t a=\"06:10\"/></ti>"
                                   "<ti name=\"g\" fpl-tfz=\"L1\"><t d=\"07:00\"/><t a=\"07:10\"/></ti>"
                                   "<ti name=\"h\"><t d=\"08:00\"/><t a=\"08:10\"/></ti>"),
                {"REGLERFARBENSET 1, 2, 3, 4, 5, 6\r\n", "ZUG blau a\r\n", "ZUG rf6 f\r\n", "ZUG blau g\r\n",
                 "ZUG keine h\r\n"},
                {}},
        FplFall{"names: characters outside Windows-1252, underscores, over-long names",
                "<stations><sta name=\"Zürich → Nord\" km=\"0.0\"/><sta name=\"Ein_sehr_langer_Bahnhofsname_mit_Rest\" "
                "km=\"1.0\"/>"
                "</stations>" +
                    Trains("<ti name=\"  IC   1 \"><t d=\"08:00\"/><t a=\"08:10\"/></ti>"
                           "<ti name=\"S&#1;&#x81;\"><t d=\"09:00\"/><t a=\"09:10\"/></ti>"),
                {"BAHNHOF 0.05000/0.50000 Zürich_?_Nord", "BAHNHOF 0.95000/0.50000 Ein_sehr_langer_Bahnhofsname ",
                 "ZUG keine IC_1\r\n", "ZUG keine S??\r\n"},
                {"Bahnhof \"Zürich ? Nord\": Zeichen, die Windows-1252 nicht kennt, sind durch \"?\" ersetzt.",
                 "Bahnhof \"Ein_sehr_langer_Bahnhofsname_mit_Rest\": \"_\" ist durch ein Leerzeichen ersetzt",
                 "Bahnhof \"Ein_sehr_langer_Bahnhofsname_mit_Rest\": auf 29 Zeichen gekürzt.",
                 "Zeichen, die Windows-1252 nicht kennt, sind durch \"?\" ersetzt."}},
        FplFall{"days of operation are reported once",
                AbcLinear + Trains("<ti name=\"a\" d=\"1111100\"><t d=\"01:00\"/><t a=\"01:10\"/></ti>"
                                   "<ti name=\"b\" d=\"0000011\"><t d=\"02:00\"/><t a=\"02:10\"/></ti>"),
                {"ZUG keine a\r\n", "ZUG keine b\r\n"},
                {"Verkehrstage kann ein Fahrplan nicht ausdrücken"}},
        FplFall{"network: routes in km order, the edge closing a cycle dropped, the train led along the tree",
                Netz3Routen + Trains("<tr name=\"R\"><t fpl-id=\"3\" d=\"08:00\"/><t fpl-id=\"1\" a=\"08:20\"/></tr>"),
                {"BAHNHOF 0.50000/0.50000 C C\r\nSTRECKEN 2\r\n", "BAHNHOF 0.95000/0.05000 B B\r\nSTRECKEN 2\r\n",
                 "[Kanten]\r\nLibEdge 1 2 \r\nLibEdge 2 3 \r\nLibEdge 3 4 \r\n",
                 "[Linien]\r\nLINE rot Strecke_0 1 2\r\nLINE grün Strecke_1 2 4\r\n\r\n",
                 "ZUG keine R\r\nSTART 3,1 480\r\nMITTE 2,1 490 490\r\nENDE 1,1 500\r\n"},
                {"Strecke \"Strecke 2\": Die Verbindung C – A würde das Streckennetz zu einem Kreis schließen",
                 "Zug \"R\": Die Verbindung C – A entfällt; der Zug fährt dort über das übrige Streckennetz."},
                "version=\"101\""},
        FplFall{
            "network: a station on no connected route is left out with its stops",
            "<stations><sta name=\"A\" fpl-id=\"1\" fpl-rt=\"0\" km=\"0:0.0\"/><sta name=\"B\" fpl-id=\"2\" "
            "fpl-rt=\"0\" km=\"0:1.0\"/>"
            "<sta name=\"Insel\" fpl-id=\"3\" fpl-rt=\"1\" km=\"1:0.0\"/></stations>" +
                Trains("<tr name=\"R\"><t fpl-id=\"1\" d=\"08:00\"/><t fpl-id=\"2\" a=\"08:10\"/><t fpl-id=\"3\" "
                       "a=\"08:20\"/>"
                       "<t fpl-id=\"9\" a=\"08:30\"/></tr>"),
            {"ZUG keine R\r\nSTART 1,1 480\r\nENDE 2,1 490\r\n"},
            {"Zug \"R\": 1 Zeiteintrag nennt einen unbekannten Bahnhof und entfällt.",
             "Das Streckennetz ist nicht zusammenhängend: 1 Bahnhof ohne Verbindung zum übrigen Netz entfällt: Insel.",
             "Zug \"R\": 1 Halt in einem Bahnhof außerhalb des Streckennetzes entfällt."},
            "version=\"101\""},
        FplFall{"an edge two routes both make is made once; a seventh route gets no line",
                "<stations>"
                "<sta name=\"Z\" fpl-id=\"0\" fpl-rt=\"0,1,2,3,4,5,6\" km=\"0:0;1:0;2:0;3:0;4:0;5:0;6:0\"/>"
                "<sta name=\"Y\" fpl-id=\"1\" fpl-rt=\"0,1\" km=\"0:1;1:1\"/>"
                "<sta name=\"b\" fpl-id=\"2\" fpl-rt=\"2\" km=\"2:1\"/><sta name=\"c\" fpl-id=\"3\" fpl-rt=\"3\" "
                "km=\"3:1\"/>"
                "<sta name=\"d\" fpl-id=\"4\" fpl-rt=\"4\" km=\"4:1\"/><sta name=\"e\" fpl-id=\"5\" fpl-rt=\"5\" "
                "km=\"5:1\"/>"
                "<sta name=\"f\" fpl-id=\"6\" fpl-rt=\"6\" km=\"6:1\"/></stations>",
                {"STRECKEN 6\r\n", "LINE grün Strecke_1 1 2\r\n", "LINE braun Strecke_5 1 6\r\n\r\n[Zuege]"},
                {"Strecke \"Strecke 1\": Die Verbindung Z – Y besteht schon durch eine frühere Strecke",
                 "Strecke \"Strecke 6\" erhält keine Linie: Ein Fahrplan hat höchstens sechs Linien."},
                "version=\"101\""},
        FplFall{"an unknown version is read by the same rule and said so; namespaces by their local names",
                AbcLinear + "<x:ext xmlns:x=\"urn:x\"/>",
                {"LINE rot Strecke_0 1 3"},
                {"Die Datei verwendet XML-Namensräume", "Die Version 013 ist unbekannt"},
                "version=\"013\""}),
    [](const ::testing::TestParamInfo<FplFall> &i) { return "Fall" + std::to_string(i.index); });

// One source that must be refused. text is the complete file content, not a body for Fpl, because
// many of these cases break the root element, the prolog or the encoding.
struct Fehlerfall {
  const char *was;
  std::string text;
  // Long enough to tell the intended reason from another refusal. Where it names a line, the line
  // counting of the reader is tested as well.
  std::string fehler;  // fragment of the message
};

// Separate from FplAbbildung because its rows have another type; it holds no state either.
class Unlesbar : public ::testing::TestWithParam<Fehlerfall> {};

// ASCII text as UTF-16 little-endian with its byte-order mark.
std::string Utf16Le(const std::string &ascii) {
  // In little-endian order the mark U+FEFF is written as the bytes FF FE.
  std::string s = "\xFF\xFE";
  // ASCII characters have a zero high byte, which comes second here. The braces build a string of
  // exactly two characters; a literal with the zero byte would end at it.
  for (char c : ascii) s += std::string{c, '\0'};
  return s;
}

// An element with n attributes a0 .. a(n-1); the last one named "a" + dup when dup >= 0.
std::string VieleAttribute(std::size_t n, int dup = -1) {
  // The version attribute comes on top of the n numbered ones, so the element has n + 1 attributes
  // in all.
  std::string s = "<jTrainGraph_timetable version=\"012\"";
  // The last number is replaced when dup is given: n = 3 and dup = 0 yields a0 a1 a0, and n = 40
  // and dup = 3 yields a0 to a38 followed by a3. The cast of dup is reached only after dup >= 0
  // has held, so the default of -1 never turns into a huge number.
  for (std::size_t i = 0; i < n; ++i)
    s += " a" + std::to_string(i + 1 == n && dup >= 0 ? std::size_t(dup) : i) + "=\"\"";
  return s + "/>";
}

// A root element with n - 1 empty children.
std::string VieleElemente(std::size_t n) {
  std::string s = "<a>";
  // Starts at 1 because the root counts as an element too. With n one above the limit, the source
  // exceeds it by exactly one element.
  for (std::size_t i = 1; i < n; ++i) s += "<b/>";
  return s + "</a>";
}

// No format is given, so the root element alone decides how a source is read. That is why the JMRI
// case gets a JMRI message, while a foreign root is reported as not being an FPLedit file.
// Importieren adds the check that the plan stayed empty.
TEST_P(Unlesbar, SourceIsRefusedWithAMessage) {
  const Fehlerfall &f = GetParam();
  const Ergebnis e = Importieren(f.text, TImportFormat::Keines);
  // Names the case, since the generated test names contain nothing but an index.
  ASSERT_EQ(e.code, TImportErgebnis::NichtLesbar) << f.was;
  EXPECT_NE(e.fehler.find(f.fehler), std::string::npos) << e.fehler;
}

// Some cases depend on exact bytes. 0xFC is ü in Windows-1252 but can't occur in UTF-8, and C0 AF
// is a two-byte spelling of "/", which UTF-8 forbids. The lone surrogate is D800 followed directly
// by "/"; that string contains zero bytes, so its length of 12 is passed explicitly, as it would
// otherwise end after "<". The cases for the limits use the reader's own constants plus one, but
// their messages spell out the numbers, so changing a limit means changing the text here.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Unlesbar,
    ::testing::Values(
        Fehlerfall{"malformed", "<jTrainGraph_timetable version=\"012\">\n<stations>\n</trains>",
                   "Kein gültiges XML. Zeile 3: </trains> schließt <stations> (Zeile 2)."},
        Fehlerfall{"empty", "", "Die Datei enthält kein XML-Element."},
        Fehlerfall{"foreign XML", "<html><body/></html>", "Keine FPLedit-Datei: Das Wurzelelement ist <html>"},
        Fehlerfall{"recursive entities are never expanded",
                   "<?xml version=\"1.0\"?><!DOCTYPE t [<!ENTITY a \"&b;&b;\"><!ENTITY b \"&a;&a;\">]>"
                   "<jTrainGraph_timetable version=\"012\" name=\"&a;\"/>",
                   "Verweis auf die Entität \"&a;\": Entitäten werden nicht ersetzt."},
        Fehlerfall{"external entities are never read",
                   "<!DOCTYPE t [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><jTrainGraph_timetable version=\"012\">"
                   "<stations><sta name=\"&e;\" km=\"0\"/></stations></jTrainGraph_timetable>",
                   "Entitäten werden nicht ersetzt"},
        Fehlerfall{"nesting too deep", std::string(100000, '<'), "Zeile 1:"},
        Fehlerfall{"too many elements", VieleElemente(xmllesen::MaxXmlElemente + 1),
                   "Die Datei enthält mehr als 2000000 Elemente."},
        Fehlerfall{"no version", "<jTrainGraph_timetable/>", "nennt keine Version"},
        Fehlerfall{"too many attributes", VieleAttribute(xmllesen::MaxXmlAttribute + 1),
                   "Zeile 1: Das Element <jTrainGraph_timetable> hat mehr als 1024 Attribute."},
        Fehlerfall{"a duplicate among many attributes", VieleAttribute(40, 3),
                   "Attribut \"a3\" doppelt in <jTrainGraph_timetable>."},
        Fehlerfall{"a duplicate among few attributes", VieleAttribute(3, 0),
                   "Attribut \"a0\" doppelt in <jTrainGraph_timetable>."},
        Fehlerfall{"invalid UTF-8 is named as such",
                   "<?xml version=\"1.0\"?>\n<jTrainGraph_timetable version=\"012\">\n<stations><sta "
                   "name=\"M\xFCnchen\" km=\"0\"/></stations></jTrainGraph_timetable>",
                   "Zeile 3: Die Datei ist kein gültiges UTF-8 (Byte 0xFC)"},
        Fehlerfall{"an overlong UTF-8 form", "<jTrainGraph_timetable version=\"012\" name=\"\xC0\xAF\"/>",
                   "kein gültiges UTF-8 (Byte 0xC0)"},
        Fehlerfall{"UTF-16 declared as UTF-8", Utf16Le("<?xml version='1.0' encoding='utf-8'?><a/>"),
                   "nennt eine andere Kodierung"},
        Fehlerfall{"UTF-16 with a lone surrogate", std::string("\xFF\xFE<\0a\0\x00\xD8/\0>\0", 12),
                   "kein gültiges UTF-16"},
        Fehlerfall{
            "duplicate station ids",
            "<jTrainGraph_timetable version=\"101\"><stations><sta name=\"A\" fpl-id=\"1\" fpl-rt=\"0\" km=\"0:0\"/>"
            "<sta name=\"B\" fpl-id=\"1\" fpl-rt=\"0\" km=\"0:1\"/></stations></jTrainGraph_timetable>",
            "Zeile 1: Bahnhof \"B\": Die Bahnhofsnummer fpl-id=1 kommt doppelt vor."},
        Fehlerfall{
            "network km without route",
            "<jTrainGraph_timetable version=\"101\"><stations><sta name=\"A\" fpl-id=\"1\" fpl-rt=\"0\" km=\"0.0\"/>"
            "</stations></jTrainGraph_timetable>",
            "nennt nicht zu jedem Wert die Strecke"},
        Fehlerfall{"km not a number",
                   "<jTrainGraph_timetable version=\"012\"><stations><sta name=\"A\" "
                   "km=\"x\"/></stations></jTrainGraph_timetable>",
                   "Bahnhof \"A\": Die km-Angabe \"x\" ist keine Zahl."},
        Fehlerfall{"JMRI table missing", "<timetable-data><layouts/></timetable-data>",
                   "JMRI-Fahrplandatei ohne Tabelle <train_types>."}),
    [](const ::testing::TestParamInfo<Fehlerfall> &i) { return "Fall" + std::to_string(i.index); });

// A UTF-16 file with its byte-order mark reads as its UTF-8 twin, in either
// byte order; two stations whose names give one short name get distinct ones.
TEST(ImportKodierung, Utf16AndDistinctShortNames) {
  // The declaration says UTF-16, which becomes true once the text is converted below. The ü takes
  // two bytes in UTF-8 and the giraffe four, so the conversion meets both a multi-byte character
  // and one that needs a surrogate pair.
  const std::string utf8 =
      "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<jTrainGraph_timetable version=\"012\"><stations>"
      "<sta name=\"Bergstadt Nord\" km=\"0\"/><sta name=\"Bergstadt Süd\" km=\"1\"/>"
      "<sta name=\"Bergstadt Ost\" km=\"2\"/><sta name=\"Zoo 🦒\" km=\"3\"/></stations></jTrainGraph_timetable>";
  std::u16string u16;
  for (std::size_t i = 0; i < utf8.size();) {  // UTF-8 to UTF-16, enough for this text
    // The cast matters where char is signed: bytes from 0x80 up would be negative, the comparisons
    // below would fail and each byte would be taken for a character.
    const auto b = static_cast<unsigned char>(utf8[i]);
    char32_t cp = b;
    std::size_t n = 1;
    // The lead byte tells the length, tested from the longest form down because a four-byte lead
    // also satisfies the lower bounds. Its mask keeps the payload bits.
    if (b >= 0xF0)
      cp = b & 0x07, n = 4;
    else if (b >= 0xE0)
      cp = b & 0x0F, n = 3;
    else if (b >= 0xC0)
      cp = b & 0x1F, n = 2;
    // Each following byte adds six bits. For ü, C3 BC gives (0x03 << 6) | 0x3C = 0xFC.
    for (std::size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    i += n;
    // Code points from 0x10000 up don't fit one unit and are split into two halves of ten bits.
    // The giraffe is 0x1F992, less 0x10000 it is 0xF992, which gives D83E and DD92.
    if (cp >= 0x10000) {
      u16 += char16_t(0xD800 + ((cp - 0x10000) >> 10));
      u16 += char16_t(0xDC00 + ((cp - 0x10000) & 0x3FF));
    } else {
      u16 += char16_t(cp);
    }
  }
  // Both byte orders must lead to the same plan, so the expectations stand inside the loop.
  for (const bool be : {false, true}) {
    std::string bytes = be ? "\xFE\xFF" : "\xFF\xFE";
    for (char16_t c : u16) {
      const char hi = char(c >> 8), lo = char(c & 0xFF);
      // The order of the two bytes has to agree with the mark written at the start of bytes, as
      // the mark is what tells the reader which order to use.
      bytes += be ? std::string{hi, lo} : std::string{lo, hi};
    }
    const Ergebnis e = Importieren(bytes, TImportFormat::Keines);
    ASSERT_EQ(e.code, TImportErgebnis::Ok) << e.fehler;
    // All three Bergstadt names shorten to Brgst. The first station in the file keeps it and later
    // ones get 2 and 3 appended. The space in front and the \r\n behind pin the whole pair of
    // names, so Brgst can't match within Brgst2.
    EXPECT_TRUE(e.hat(" Bergstadt_Süd Brgst2\r\n")) << e.plan;
    EXPECT_TRUE(e.hat(" Bergstadt_Nord Brgst\r\n")) << e.plan;
    EXPECT_TRUE(e.hat(" Bergstadt_Ost Brgst3\r\n")) << e.plan;
    // One "?" and not two: the surrogate pair has to be joined into one character before it is
    // replaced for Windows-1252.
    EXPECT_TRUE(e.hat(" Zoo_? Z_?\r\n")) << e.plan;
    // The report shows the name with its space, while the plan file writes an underscore in its
    // place.
    EXPECT_TRUE(e.berichtet("Der Bahnhof \"Bergstadt Süd\" heißt kurz \"Brgst2\", da \"Brgst\" schon vergeben ist."))
        << Alle(e.bericht);
  }
}

TEST(ImportGrenzen, ATrainLongerThanAPlanTrainMayBeIsDropped) {
  std::string st = "<stations>", t;
  // Gives one station and one entry per round. Just the entries 0, 7999 and 8001 have times; the
  // others would become pass-throughs, so the train would have 8002 waypoints against the 8000
  // allowed.
  for (int i = 0; i < 8002; ++i) {
    st += "<sta name=\"S" + std::to_string(i) + "\" km=\"" + std::to_string(i) + "\"/>";
    t += i == 0      ? "<t d=\"01:00\"/>"
         : i == 8001 ? "<t a=\"23:00\"/>"
         : i == 7999 ? "<t a=\"22:00\" d=\"22:01\"/>"
                     : "<t/>";
  }
  const Ergebnis e = Fpl(st + "</stations><trains><ti name=\"Lang\">" + t +
                         "</ti><ti name=\"Kurz\"><t d=\"01:00\"/>"
                         "<t a=\"01:10\"/></ti></trains>");
  ASSERT_EQ(e.code, TImportErgebnis::Ok) << e.fehler;
  // An exact comparison, so the length has to be the sole complaint. Between S0 and S7999 there
  // are 7998 stations but just 1260 minutes, and even so no line about too little time for the
  // pass-throughs may appear.
  EXPECT_EQ(Alle(e.bericht), "Zug \"Lang\" entfällt: Er hätte mehr als 8000 Halte und Durchfahrten.\n");
  // Dropping one train must not affect the next. Kurz also shows that a train may have fewer
  // entries than the line has stations.
  EXPECT_TRUE(e.hat("ZUG keine Kurz\r\n"));
}

TEST(ImportDatei, TooLargeOrMissingFileIsRefusedBeforeReading) {
  const fs::path datei = fs::temp_directory_path() / ("import_gross_" + std::to_string(getpid()) + ".fpl");
  // resize_file needs an existing file, so the comma expression first opens a stream, which
  // creates it, and then yields the path. Nothing is written through the stream, so closing it at
  // the end of the statement leaves the size alone. The result is one byte over the limit, too
  // little to show in the rounded 64 MB of the message.
  fs::resize_file((std::ofstream(datei), datei), xmllesen::MaxXmlGroesse + 1);
  TFahrplanDaten plan;
  TImportBericht bericht;
  std::string fehler;
  EXPECT_EQ(PlanImportieren(datei.string(), TImportFormat::Keines, "", plan, bericht, fehler),
            TImportErgebnis::NichtLesbar);
  EXPECT_EQ(cp1252::toUtf8(fehler), "Die Datei ist zu groß (64 MB; höchstens 64 MB werden gelesen).");
  // Removing the file sets up the second half: the same path now serves as the missing file.
  fs::remove(datei);
  EXPECT_EQ(PlanImportieren(datei.string(), TImportFormat::Keines, "", plan, bericht, fehler),
            TImportErgebnis::NichtLesbar);
  // fehler still held the message about the size before this call, so the exact comparison also
  // proves that the old text was replaced.
  EXPECT_EQ(cp1252::toUtf8(fehler), "Die Datei existiert nicht.");
}

// ---- JMRI ----

std::string Jmri(const std::string &stationen, const std::string &zuege, const std::string &halte,
                 const std::string &layout = "<throttles>0</throttles>") {
  // A complete JMRI file around the given rows. It fixes the ids the rows must refer to: layout 1,
  // segment 1 Haupt, segment 2 Neben and schedule 7 Tag. layout is inserted into the layout
  // element, for settings such as throttles or metric.
  return "<timetable-data><layouts><layout><layout_id>1</layout_id><layout_name>L</layout_name>" + layout +
         "</layout></layouts><train_types/>"
         "<segments><segment><segment_id>1</segment_id><layout_id>1</layout_id><segment_name>Haupt</segment_name></"
         "segment>"
         "<segment><segment_id>2</segment_id><layout_id>1</layout_id><segment_name>Neben</segment_name></segment></"
         "segments>"
         "<stations>" +
         stationen +
         "</stations><schedules><schedule><schedule_id>7</schedule_id><layout_id>1</layout_id>"
         "<schedule_name>Tag</schedule_name></schedule></schedules><trains>" +
         zuege + "</trains><stops>" + halte + "</stops></timetable-data>";
}

// seg must be 1 or 2 to match the segments of Jmri, and dist is the distance along that segment.
// mehr takes further child elements, such as staging or double_track.
std::string St(int id, int seg, const std::string &name, int dist, const std::string &mehr = "") {
  return "<station><station_id>" + std::to_string(id) + "</station_id><segment_id>" + std::to_string(seg) +
         "</segment_id><station_name>" + name + "</station_name><distance>" + std::to_string(dist) + "</distance>" +
         mehr + "</station>";
}
// The default schedule is the one Jmri defines, so a train belongs to the plan unless a test
// assigns it elsewhere. The name may be empty; the importer then calls the train after its id, as
// in "Zug 2".
std::string Zg(int id, const std::string &name, int throttle = 0, int schedule = 7) {
  return "<train><train_id>" + std::to_string(id) + "</train_id><schedule_id>" + std::to_string(schedule) +
         "</schedule_id><train_name>" + name + "</train_name><throttle>" + std::to_string(throttle) +
         "</throttle></train>";
}
// an and ab are minutes of the day and are both always written, also at the ends of a run, where
// one of them has no use. abstell 0 means no staging track; 1 is the first one of the station.
std::string Ht(int zug, int station, int seq, int an, int ab, int abstell = 0) {
  return "<stop><train_id>" + std::to_string(zug) + "</train_id><station_id>" + std::to_string(station) +
         "</station_id><seq>" + std::to_string(seq) + "</seq><arrive_time>" + std::to_string(an) +
         "</arrive_time><depart_time>" + std::to_string(ab) + "</depart_time><staging_track>" +
         std::to_string(abstell) + "</staging_track></stop>";
}

// B stands here twice, with id 2 on Haupt and id 4 on Neben. The shared name makes them one
// station of the plan, so D, which has id 5 here, becomes number 4 there. B lies at 40 of 100 on
// Haupt, hence x = 0.05 + 0.9 * 40 / 100 = 0.41.
const std::string JmriNetz = St(1, 1, "A", 0, "<staging>1</staging>") +
                             St(2, 1, "B", 40, "<double_track>yes</double_track>") + St(3, 1, "C", 100) +
                             St(4, 2, "B", 0) + St(5, 2, "D", 10);

TEST(JmriImport, SegmentsJoinAtTheSharedNameAndTrainsRunTheTree) {
  // The trains cover different rules in one import, which also shows that a bad stop of one train
  // leaves the others intact. Stop times are chosen so that pass-throughs fall on whole minutes.
  const Ergebnis e =
      Importieren(Jmri(JmriNetz, Zg(1, "T", 3) + Zg(2, "", 0) + Zg(3, "Yard") + Zg(4, "U", 20),
                       // T: A (staging 1) to D over B; 2: C to A through midnight with the wrap in a stop;
                       // Yard: one stop; U: a throttle beyond the colours, stops on an unknown station.
                       Ht(1, 1, 1, 600, 600, 1) + Ht(1, 5, 2, 650, 655) + Ht(2, 3, 1, 1400, 1400) +
                           Ht(2, 2, 2, 1430, 10) + Ht(2, 1, 3, 40, 40) + Ht(3, 2, 1, 0, 1439) + Ht(4, 1, 1, 100, 100) +
                           Ht(4, 99, 2, 110, 110) + Ht(4, 3, 3, 2000, 2000) + Ht(4, 3, 4, 200, 200),
                       "<throttles>8</throttles><metric>yes</metric>"),
                  TImportFormat::JMRI);
  ASSERT_EQ(e.code, TImportErgebnis::Ok) << e.fehler;
  // T runs 40 to B and 10 on to D in 50 minutes, so it passes B at 600 + 50 * 40 / 50 = 640. U has
  // lost two stops and passes B at 100 + 100 * 40 / 100 = 140. Train 2 arrives at B at 1430 and
  // leaves at 10, which ends its first part and starts the second. It runs towards smaller
  // distances and so uses track 2 there, the Gegengleis.
  for (const char *t : {
           "BAHNHOF 0.05000/0.20000 A A\r\nSTRECKEN 2\r\nREGLERFARBENSET 1, 2, 3, 4, 5, 6, 7, 8\r\nINFO Haupt 0 m\r\n"
           "GLEIS Hauptgleis\r\nGLEIS Abstellgleis_1\r\n",
           "BAHNHOF 0.41000/0.20000 B B\r\nSTRECKEN 3\r\nREGLERFARBENSET 1, 2, 3, 4, 5, 6, 7, 8\r\nINFO Haupt 40 m\r\n"
           "INFO Neben 0 m\r\nGLEIS Hauptgleis\r\nGLEIS Gegengleis\r\n",
           "BAHNHOF 0.50000/0.80000 D D\r\n",
           "[Linien]\r\nLINE rot Haupt 1 3\r\nLINE grün Neben 2 4\r\n",
           // Staging track 1 at A, B on its main track towards larger distance.
           "ZUG grau T\r\nSTART 1,2 600\r\nMITTE 2,1 640 640\r\nENDE 4,1 650\r\n",
           "ZUG keine Zug_2/1\r\nSTART 3,1 1400\r\nENDE 2,2 1430\r\n",
           "ZUG keine Zug_2/2\r\nSTART 2,2 10\r\nENDE 1,1 40\r\n",
           "ZUG keine U\r\nSTART 1,1 100\r\nMITTE 2,1 140 140\r\nENDE 3,1 200\r\n",
       })
    EXPECT_TRUE(e.hat(t)) << "missing:\n" << t << "\nin:\n" << e.plan;
  // Compared as a whole, so the order counts: the three lines about U come before the one about T,
  // although T stands first in the train table. 655 minutes, the departure lost at D, read as 10h
  // 55min.
  EXPECT_EQ(
      Alle(e.bericht),
      "Zug \"U\": Den Regler 20 gibt es als Reglerfarbe nicht (höchstens 15); der Zug fährt ohne Reglerfarbe (keine).\n"
      "Zug \"U\": Der Halt in Zeile 1 hat eine Zeit außerhalb von 0..1439 Minuten und entfällt.\n"
      "Zug \"U\": 1 Halt nennt einen Bahnhof außerhalb der Anlage und entfällt.\n"
      "Zug \"T\": Die Abfahrt 10h 55min in D entfällt; ein Zug endet mit seiner Ankunft.\n"
      "Zug \"Zug 2\" fährt über Mitternacht und wird geteilt in Zug 2/1 und Zug 2/2.\n"
      "Zug \"Yard\" entfällt: Er hat nur einen Halt (B); ein Zug braucht mindestens zwei.\n");
}

// Two schedules with one train each, so the train found in the plan tells which schedule was
// taken.
TEST(JmriImport, ScheduleChosenByIdOrNameDefaultFirst) {
  const std::string zwei =
      "<schedules><schedule><schedule_id>7</schedule_id><layout_id>1</layout_id><schedule_name>Tag</schedule_name></"
      "schedule>"
      "<schedule><schedule_id>8</schedule_id><layout_id>1</layout_id><schedule_name>Nacht</schedule_name></schedule></"
      "schedules>";
  // N1 refers to schedule 8, which doesn't exist until the table is replaced in the next step.
  std::string text = Jmri(St(1, 1, "A", 0) + St(2, 1, "B", 10), Zg(1, "T1") + Zg(2, "N1", 0, 8),
                          Ht(1, 1, 1, 60, 60) + Ht(1, 2, 2, 70, 70) + Ht(2, 2, 1, 80, 80) + Ht(2, 1, 2, 90, 90));
  // Replaces the whole table including its closing tag; 12 is the length of </schedules>. The tag
  // with the plural s can't be confused with the single <schedule> entries inside.
  text.replace(text.find("<schedules>"), text.find("</schedules>") + 12 - text.find("<schedules>"), zwei);

  // An empty choice takes the first schedule of the table. Otherwise the id and the name both
  // work, as 8 and Nacht pick the same train.
  for (const auto &[wahl, zug] : std::vector<std::pair<std::string, std::string>>{{"", "ZUG keine T1\r\n"},
                                                                                  {"8", "ZUG keine N1\r\n"},
                                                                                  {"Nacht", "ZUG keine N1\r\n"},
                                                                                  {"7", "ZUG keine T1\r\n"}}) {
    const Ergebnis e = Importieren(text, TImportFormat::JMRI, wahl);
    ASSERT_EQ(e.code, TImportErgebnis::Ok) << e.fehler;
    EXPECT_TRUE(e.hat(zug)) << wahl;
    // Searches again from one character after the first ZUG, so a second train would be found.
    // That there is a first one is covered by the check above.
    EXPECT_EQ(e.plan.find("ZUG", e.plan.find("ZUG") + 1), std::string::npos) << "only the chosen schedule's trains";
  }
  const Ergebnis e = Importieren(text, TImportFormat::JMRI, "Feiertag");
  EXPECT_EQ(e.code, TImportErgebnis::NichtLesbar);
  // An unknown name is refused instead of falling back to the first schedule, and the message
  // lists the names with their ids, either of which would be accepted.
  EXPECT_EQ(e.fehler, "Die Datei enthält keinen Fahrplan \"Feiertag\". Vorhanden: \"Tag\" (7), \"Nacht\" (8).");

  // Goes past Importieren, as the list of schedules is read from the parsed document without
  // building a plan. The entries come in the order of the table.
  xmllesen::XmlDokument dok;
  std::string fehler;
  ASSERT_TRUE(xmllesen::XmlLesen(text, dok, fehler));
  std::vector<RJmriFahrplan> liste;
  ASSERT_TRUE(JmriFahrplaene(dok, liste, fehler));
  // An ASSERT, because element 1 is read right after it.
  ASSERT_EQ(liste.size(), 2u);
  EXPECT_EQ(liste[1].Id, 8);
  EXPECT_EQ(liste[1].Name, "Nacht");
}

// Covers damage within the rows of a JMRI file whose tables are all present: ids used twice and
// values that aren't numbers. Such a source is refused as a whole, unlike a stop with an unknown
// station, which is merely dropped and reported.
TEST(JmriImport, BrokenTablesAreRefused) {
  for (const auto &[text, fehler] : std::vector<std::pair<std::string, std::string>>{
           {Jmri(St(1, 1, "A", 0) + St(1, 1, "B", 10), "", ""), "Die station_id 1 kommt doppelt vor."},
           {Jmri(St(1, 1, "A", 0), Zg(1, "T") + Zg(1, "U"), ""), "Die train_id 1 kommt doppelt vor."},
           {Jmri(St(1, 1, "A", 0), "<train><train_id>x1</train_id></train>", ""),
            "<train_id> \"x1\" ist keine ganze Zahl."},
           {Jmri("<station><station_id>1</station_id><distance>weit</distance></station>", "", ""),
            "<distance> \"weit\" ist keine Zahl."},
       }) {
    const Ergebnis e = Importieren(text, TImportFormat::JMRI);
    EXPECT_EQ(e.code, TImportErgebnis::NichtLesbar);
    EXPECT_NE(e.fehler.find(fehler), std::string::npos) << e.fehler;
  }
}

TEST(ImportFormat, TheRootElementWinsOverTheExtension) {
  // Written without an XML declaration, so the root element comes first in the text.
  const std::string fpl = "<jTrainGraph_timetable version=\"012\">" + AbcLinear + "</jTrainGraph_timetable>";
  // The caller says JMRI, yet the source is read as FPLedit because of its root. The LINE fragment
  // is the one a linear file with these three stations gives.
  EXPECT_TRUE(Importieren(fpl, TImportFormat::JMRI).hat("LINE rot Strecke_0 1 3"));
  const Ergebnis fremd = Importieren("<gpx/>", TImportFormat::JMRI);
  // The given format still matters when the root belongs to neither: it decides which kind of file
  // the message says was expected.
  EXPECT_EQ(fremd.fehler, "Keine JMRI-Fahrplandatei: Das Wurzelelement ist <gpx>, erwartet wird <timetable-data>.");
}

// The case of the extension is ignored, and any .xml counts as JMRI whatever its name. A dot in a
// directory name is no extension, so the last path has none. A plan file gives Keines, as it is no
// source for an import.
TEST(ImportFormat, ToldByTheExtension) {
  EXPECT_EQ(ImportFormatVonDateiname("/a/b.FPL"), TImportFormat::FPLedit);
  EXPECT_EQ(ImportFormatVonDateiname("TimeTableData.xml"), TImportFormat::JMRI);
  EXPECT_EQ(ImportFormatVonDateiname("plan.pln"), TImportFormat::Keines);
  EXPECT_EQ(ImportFormatVonDateiname("ordner.fpl/plan"), TImportFormat::Keines);
}

}  // namespace
