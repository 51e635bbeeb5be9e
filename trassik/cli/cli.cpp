/*
 * Carries out the trassik command line: picks the command, checks its arguments, and either
 * answers directly or hands over to Import or Trasse. The check and info commands load the file
 * into a Plan object, whose destructor closes it on every return, and read it by handle through
 * the PLN_ functions; unexpected negative results become a message and ExitFehler through
 * Fehlschlag. Plan texts are Windows-1252 and are converted to UTF-8 on their way out. info
 * collects its whole text and writes it last, so a failed call leaves no partial overview, while
 * check writes after each step. Ausfuehren finally looks at the state of standard output, because
 * the writing helper does not report errors.
 */
#include "cli.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>
#include <cerrno>
#include <cstring>

#include "cp1252.h"
#include "fpversion.h"
#include "gleisbelegung.h"
#include "import.h"
#include "trassenbefehl.h"
#include "trassik.h"
#include "zeit.h"

namespace trassikcli {

namespace {

// The exit codes described in this text repeat the constants in cli.h and import.h, so a change
// there has to be made here as well.
constexpr const char *Hilfetext =
    "Aufruf: trassik check DATEI\n"
    "        trassik info [--gleise] DATEI\n"
    "        trassik import QUELLE ZIEL.pln [--schedule ID] [--force]\n"
    "        trassik trasse PLAN.pln --von BAHNHOF --nach BAHNHOF --ab HH:MM [--wie ZUG]\n"
    "                [--farbe REGLER] [--warten MIN] [--anzahl N] [--name NAME --schreiben ZIEL.pln]\n"
    "        trassik trasse PLAN.pln --verschieben ZUG\n"
    "        trassik --help\n"
    "        trassik --version\n"
    "\n"
    "Prüft oder beschreibt eine Fahrplandatei (*.pln).\n"
    "\n"
    "  check DATEI   lädt den Fahrplan, prüft alle Züge und den Netzgraphen wie\n"
    "                \"Daten-Check\" im Fahrplan-Editor und schreibt jeden Befund als\n"
    "                eine Zeile auf die Standardausgabe\n"
    "  info DATEI    zeigt eine Übersicht: Bahnhöfe, Kanten, Linien und Züge\n"
    "  info --gleise DATEI\n"
    "                zeigt die Gleisbelegung: je Bahnhof und Gleis eine Zeile mit\n"
    "                Bahnhof, Gleisnummer, Gleisbezeichnung, Zahl der Halte,\n"
    "                belegten Minuten des Tages und Überschneidungen, durch\n"
    "                Tabulatoren getrennt; Halte an einem Gleis, das der Bahnhof\n"
    "                nicht hat, stehen in einer Zeile mit der Gleisnummer \"?\"\n"
    "  import QUELLE ZIEL.pln\n"
    "                öffnet einen FPLedit-Fahrplan (*.fpl) oder JMRI-Fahrplan (*.xml)\n"
    "                und speichert ihn als Fahrplandatei; jede Änderung, die der\n"
    "                Fahrplan verlangt, steht als eine Zeile auf der\n"
    "                Standardfehlerausgabe. --schedule ID wählt den JMRI-Fahrplan\n"
    "                (Nummer oder Name, sonst der erste), --force überschreibt ZIEL.\n"
    "                Rückgabewert: 0 ohne Änderung, 1 mit Änderungen, 2 Quelle nicht\n"
    "                lesbar, 4 Ziel nicht schreibbar oder schon vorhanden.\n"
    "  trasse PLAN.pln --von BAHNHOF --nach BAHNHOF --ab HH:MM\n"
    "                sucht die früheste Trasse eines neuen Zuges, die keinem Zug des\n"
    "                Fahrplans im Gleis, auf der Strecke oder auf der Reglerfarbe\n"
    "                begegnet, mit einem Halt in jedem Bahnhof des Weges, und\n"
    "                schreibt je Trasse eine Zeile \"ab HH:MM an HH:MM warten N\" und\n"
    "                je Halt Bahnhof, Gleis, Ankunft und Abfahrt (durch Tabulatoren\n"
    "                getrennt). --wie ZUG nimmt Fahrzeiten, Aufenthalte und Gleise\n"
    "                des Zuges (sonst die kürzeste Fahrzeit jedes Abschnitts, ohne\n"
    "                Aufenthalt), --farbe REGLER die Reglerfarbe (Name oder 0 bis 15;\n"
    "                sonst die des Vorbildzuges), --warten MIN erlaubt so viele\n"
    "                Minuten Warten in den Bahnhöfen unterwegs (dann die früheste\n"
    "                Ankunft), --anzahl N zeigt N Trassen (sonst eine). --name NAME\n"
    "                --schreiben ZIEL.pln speichert den Fahrplan mit der ersten\n"
    "                Trasse als Zug NAME unter ZIEL (nicht über PLAN).\n"
    "  trasse PLAN.pln --verschieben ZUG\n"
    "                zeigt die kleinste Verschiebung (+N oder -N Minuten), nach der\n"
    "                der Zug keinem anderen mehr begegnet.\n"
    "                Rückgabewert: 0 gefunden, 1 Aufruf fehlerhaft oder Name\n"
    "                unbekannt, 2 Fahrplan nicht ladbar, 3 nichts gefunden, 4 Ziel\n"
    "                oder Ausgabe nicht schreibbar.\n"
    "  --help, -h    zeigt diese Hilfe\n"
    "  --version     zeigt die Version des Programms und der Fahrplan-Bibliothek\n"
    "\n"
    "Meldungen beim Laden gehen auf die Standardfehlerausgabe.\n"
    "Rückgabewert von check und info: 0 ohne Befund, 1 mit Befunden, 2 wenn die\n"
    "Datei nicht geladen werden konnte, der Aufruf fehlerhaft ist oder die Ausgabe\n"
    "nicht geschrieben werden konnte.\n";

// The result of fwrite is dropped on purpose of brevity at the call sites: a failed write stays
// recorded in the error flag of stdout, which Ausfuehren reads at the end.
void Aus(std::string_view s) { std::fwrite(s.data(), 1, s.size(), stdout); }

// Flushes stdout first so that, where both streams share a terminal, the message comes after the
// output already produced. Answers ExitFehler so that a caller can return the call itself.
int Aufruffehler(const std::string &grund) {
  std::fflush(stdout);
  const std::string s = "trassik: " + grund + "\nHilfe: trassik --help\n";
  std::fwrite(s.data(), 1, s.size(), stderr);
  return ExitFehler;
}

// Works like Aufruffehler but without the pointer to the help, for failures that the wording of
// the command line did not cause.
int Abbruch(const std::string &grund) {
  std::fflush(stdout);
  const std::string s = "trassik: " + grund + "\n";
  std::fwrite(s.data(), 1, s.size(), stderr);
  return ExitFehler;
}

// strnlen stops at n, so a field filled to its last byte, without a terminating zero, is read
// without running past it.
std::string Utf8(const char *feld, std::size_t n) { return cp1252::toUtf8(std::string_view(feld, strnlen(feld, n))); }

// A Windows-1252 text padded with spaces to breite characters, then as UTF-8.
std::string Spalte(const char *feld, std::size_t n, std::size_t breite) {
  // Padding happens before the conversion because one byte is one character in Windows-1252.
  // "Köln" has 4 bytes here but 5 in UTF-8, so padding to 6 afterwards would add one space instead
  // of two.
  std::string s(feld, strnlen(feld, n));
  if (s.size() < breite) s.append(breite - s.size(), ' ');
  return cp1252::toUtf8(s);
}

// Right-aligns a number: Zahl(7, 3) gives two spaces and "7". A number wider than breite is kept
// whole.
std::string Zahl(long n, int breite) {
  std::string s = std::to_string(n);
  if (static_cast<int>(s.size()) < breite) s.insert(0, breite - s.size(), ' ');
  return s;
}

// The plan of one run: loaded on construction, closed on destruction.
class Plan {
 public:
  explicit Plan(const std::string &datei) : h_(PLN_DATEILADEN(datei.c_str())) {}
  ~Plan() {
    // A result that is not positive is an error and not a handle, so there is nothing to close.
    if (h_ > 0) PLN_CLOSE(static_cast<hPLN>(h_));
  }
  // A copy would hold the same handle and close it a second time.
  Plan(const Plan &) = delete;
  Plan &operator=(const Plan &) = delete;
  TtrassikResult Ergebnis() const { return h_; }
  // Meaningful only after Laden has answered true; before that the value may be an error result
  // cast to a handle.
  hPLN h() const { return static_cast<hPLN>(h_); }

 private:
  // Either the handle (positive) or the error result of loading, which is why it keeps the signed
  // result type.
  TtrassikResult h_;
};

// Loads the file; false (and the exit code in code) when it failed. The
// loader has already told why on standard error.
bool Laden(const Plan &plan, int &code) {
  if (plan.Ergebnis() > 0) return true;
  // This one result gets a message of its own here; the other failures just set the code.
  if (plan.Ergebnis() == TRASSIK_OutOfResources)
    code = Abbruch("Kein Speicher für einen weiteren Fahrplan.");
  else
    code = ExitFehler;
  return false;
}

// A result of the library that no valid call gives.
int Fehlschlag(const char *was, TtrassikResult r) {
  // Names the library function and its result, and answers ExitFehler through Abbruch so that
  // callers can return it directly.
  return Abbruch(std::string("Unerwartetes Ergebnis ") + std::to_string(r) + " von " + was + ".");
}

// Every severity from 2 upwards falls into the default, so an unknown higher value is shown as the
// gravest kind.
const char *SchwerePraefix(uint8_t s) {
  switch (s) {
    case 0: return "Warnung:  ";
    case 1: return "Fehler:  ";
    default: return "SCHWERER FEHLER:  ";
  }
}

// Writes the findings gathered so far and empties the list; false on a library failure.
bool BefundeAusgeben(hPLN h, long &anzahl, int &code) {
  // A negative count has to be caught before the cast below, which would turn -1 into 65535
  // findings.
  const TtrassikResult n = PLN_GETFEHLERANZAHL(h);
  if (n < 0) {
    code = Fehlschlag("PLN_GETFEHLERANZAHL", n);
    return false;
  }
  std::string zeilen;
  // Findings are numbered from 1, so the loop includes n itself.
  for (uint16_t nr = 1; nr <= static_cast<uint16_t>(n); ++nr) {
    RDatenFehler f;
    const TtrassikResult r = PLN_GETFEHLER(h, nr, &f);
    if (r < 0) {
      code = Fehlschlag("PLN_GETFEHLER", r);
      return false;
    }
    zeilen += SchwerePraefix(f.Schwere);
    zeilen += Utf8(f.Beschreibung, sizeof f.Beschreibung);
    zeilen += '\n';
  }
  // Written only once all findings of this step have been read; if PLN_GETFEHLER fails midway, the
  // lines of this step are not shown.
  Aus(zeilen);
  anzahl += n;
  // Without emptying the list, the next step would print and count the same findings again.
  PLN_RESETCHECK(h);
  return true;
}

// The full check: every train i against the trains after it, then the network.
// The findings are written after each step, so their number is not bounded by
// the capacity of the findings list.
int Check(const std::string &datei) {
  Plan plan(datei);
  int code = ExitFehler;
  if (!Laden(plan, code)) return code;
  const hPLN h = plan.h();
  const TtrassikResult k = PLN_ZUEGEGETANZAHL(h);
  if (k < 0) return Fehlschlag("PLN_ZUEGEGETANZAHL", k);
  // Starts from an empty list so that entries already in it are not counted as results of this
  // check.
  PLN_RESETCHECK(h);
  long befunde = 0;
  for (uint16_t i = 1; i <= static_cast<uint16_t>(k); ++i) {
    // The third argument is the first train to compare with, so each pair is visited once: with
    // three trains the calls start at (1, 2), (2, 3) and (3, 4), the last having no partner left.
    const TtrassikResult r = PLN_CHECKZUG(h, i, static_cast<uint16_t>(i + 1));
    if (r < 0) return Fehlschlag("PLN_CHECKZUG", r);
    if (!BefundeAusgeben(h, befunde, code)) return code;
  }
  // The network is checked once, after the trains, and its findings go through the same output and
  // count.
  const TtrassikResult r = PLN_CHECKGRAPH(h);
  if (r < 0) return Fehlschlag("PLN_CHECKGRAPH", r);
  if (!BefundeAusgeben(h, befunde, code)) return code;
  std::fflush(stdout);
  return befunde == 0 ? ExitOk : ExitBefunde;
}

// Gives a printable name in any case: if the station cannot be read, an edge or line still shows
// its number, such as "#7", and the overview goes on.
std::string Stationsname(hPLN h, uint16_t bf) {
  RBahnhofsDaten d;
  if (PLN_GETBAHNHOFSDATEN(h, bf, &d) < 0) return "#" + std::to_string(bf);
  return Utf8(d.Name, sizeof d.Name);
}

// Indexed by the line number 0 to 5, so the order must match the library's numbering and the size
// must match the loop in Info.
const char *const LinienFarben[6] = {"rot", "grün", "blau", "türkis", "gelb", "braun"};

// Builds the overview in the order stations, edges, lines, trains. The text goes out only at the
// end, so an early return prints nothing but the error message.
int Info(const std::string &datei) {
  Plan plan(datei);
  int code = ExitFehler;
  if (!Laden(plan, code)) return code;
  const hPLN h = plan.h();
  std::string s;

  const TtrassikResult n = PLN_NODESGETANZAHL(h);
  if (n < 0) return Fehlschlag("PLN_NODESGETANZAHL", n);
  s += "Bahnhöfe: " + std::to_string(n) + "\n";
  struct Zeile {
    RBahnhofsDaten d;
    TtrassikResult gleise;
  };
  // All stations are read before the first is printed, because the column widths depend on the
  // longest names.
  std::vector<Zeile> bahnhoefe;
  // Widths are counted in Windows-1252 bytes, the unit that Spalte pads in.
  std::size_t breiteKurz = 0, breiteName = 0;
  for (uint16_t bf = 1; bf <= static_cast<uint16_t>(n); ++bf) {
    Zeile z;
    const TtrassikResult r = PLN_GETBAHNHOFSDATEN(h, bf, &z.d);
    if (r < 0) return Fehlschlag("PLN_GETBAHNHOFSDATEN", r);
    z.gleise = PLN_GETANZAHLGLEISE(h, bf);
    if (z.gleise < 0) return Fehlschlag("PLN_GETANZAHLGLEISE", z.gleise);
    breiteKurz = std::max(breiteKurz, strnlen(z.d.KurzName, sizeof z.d.KurzName));
    breiteName = std::max(breiteName, strnlen(z.d.Name, sizeof z.d.Name));
    bahnhoefe.push_back(z);
  }
  // The highest number sets the width: with 12 stations it is 2, and station 7 is printed with a
  // leading space.
  const int breiteNr = static_cast<int>(std::to_string(n).size());
  for (std::size_t i = 0; i < bahnhoefe.size(); ++i) {
    const Zeile &z = bahnhoefe[i];
    s += "  " + Zahl(static_cast<long>(i + 1), breiteNr) + "  " +
         Spalte(z.d.KurzName, sizeof z.d.KurzName, breiteKurz) + "  " + Spalte(z.d.Name, sizeof z.d.Name, breiteName) +
         "  " + std::to_string(z.gleise) + (z.gleise == 1 ? " Gleis" : " Gleise") + "\n";
  }

  const TtrassikResult e = PLN_KANTENGETANZAHL(h);
  if (e < 0) return Fehlschlag("PLN_KANTENGETANZAHL", e);
  s += "Kanten: " + std::to_string(e) + "\n";
  for (uint16_t i = 1; i <= static_cast<uint16_t>(e); ++i) {
    REdge k;
    const TtrassikResult r = PLN_GETKANTE(h, i, &k);
    if (r < 0) return Fehlschlag("PLN_GETKANTE", r);
    s += "  " + Stationsname(h, k.n1) + " – " + Stationsname(h, k.n2) + "\n";
  }

  // Collected apart from s because the number of lines stands before the list but is known only
  // after the loop.
  std::string linien;
  int anzahlLinien = 0;
  for (uint16_t f = 0; f < 6; ++f) {
    RLinie l;
    const TtrassikResult r = PLN_GETLINIE(h, f, &l);
    if (r < 0) return Fehlschlag("PLN_GETLINIE", r);
    // Zero means that there is no line under this number; it is skipped and not counted, unlike a
    // negative result, which is a failure.
    if (r == 0) continue;
    ++anzahlLinien;
    const TtrassikResult m = PLN_LINIEGETKNOTENANZAHL(h, f);
    if (m < 0) return Fehlschlag("PLN_LINIEGETKNOTENANZAHL", m);
    linien += std::string("  ") + LinienFarben[f] + " \"" + Utf8(l.name, sizeof l.name) + "\": ";
    for (uint16_t nr = 1; nr <= static_cast<uint16_t>(m); ++nr) {
      const TtrassikResult bf = PLN_LINIEGETKNOTEN(h, f, nr);
      if (bf < 0) return Fehlschlag("PLN_LINIEGETKNOTEN", bf);
      // The dash goes in front of every station but the first, so none is left over at the end.
      if (nr > 1) linien += " – ";
      linien += Stationsname(h, static_cast<uint16_t>(bf));
    }
    linien += "\n";
  }
  s += "Linien: " + std::to_string(anzahlLinien) + "\n" + linien;

  const TtrassikResult z = PLN_ZUEGEGETANZAHL(h);
  if (z < 0) return Fehlschlag("PLN_ZUEGEGETANZAHL", z);
  // The range over all trains. The first train with times sets both ends and later ones widen it:
  // 360 to 420 followed by 300 to 400 gives 300 to 420.
  int von = 0, bis = 0;
  bool zeiten = false;
  for (uint16_t i = 1; i <= static_cast<uint16_t>(z); ++i) {
    int16_t start = 0, stop = 0;
    if (PLN_GETZEITRANGE(h, i, &start, &stop) < 0) continue;  // a train without waypoints
    von = zeiten ? std::min<int>(von, start) : start;
    bis = zeiten ? std::max<int>(bis, stop) : stop;
    zeiten = true;
  }
  s += "Züge: " + std::to_string(z);
  // When no train has times, von and bis are still their initial 0, so the range is left out.
  if (zeiten) s += ", von " + Zeit2hmin(von, true) + " bis " + Zeit2hmin(bis, true);
  s += "\n";
  Aus(s);
  std::fflush(stdout);
  return ExitOk;
}

// A plan read through the library for the track occupancy; a failed call ends
// the reading with the library's result.
struct TBelegungsPlan {
  using TWaypoints = std::vector<RWaypoint>;
  // was points to a string literal, so it stays valid while the exception leaves the frames that
  // threw it.
  struct Fehler {
    const char *was;
    TtrassikResult r;
  };
  hPLN h;
  // Lets results from zero upwards through, so calls can be wrapped in place; a negative one is
  // thrown and ends up in the catch of InfoGleise.
  static TtrassikResult Pruefen(const char *was, TtrassikResult r) {
    if (r < 0) throw Fehler{was, r};
    return r;
  }
  int Bahnhoefe() const { return Pruefen("PLN_NODESGETANZAHL", PLN_NODESGETANZAHL(h)); }
  int Zuege() const { return Pruefen("PLN_ZUEGEGETANZAHL", PLN_ZUEGEGETANZAHL(h)); }
  // Names stay in Windows-1252 here; InfoGleise converts them when it writes. Tracks are appended
  // to gleise without clearing it, so the caller has to pass an empty vector.
  void BahnhofLesen(uint16_t bf, std::string &name, std::string &kurz, std::vector<RBelegungsGleis> &gleise) const {
    RBahnhofsDaten d;
    Pruefen("PLN_GETBAHNHOFSDATEN", PLN_GETBAHNHOFSDATEN(h, bf, &d));
    name.assign(d.Name, strnlen(d.Name, sizeof d.Name));
    kurz.assign(d.KurzName, strnlen(d.KurzName, sizeof d.KurzName));
    const TtrassikResult n = Pruefen("PLN_GETANZAHLGLEISE", PLN_GETANZAHLGLEISE(h, bf));
    for (uint16_t g = 1; g <= static_cast<uint16_t>(n); ++g) {
      RGleisDaten gd;
      Pruefen("PLN_GETGLEISDATEN", PLN_GETGLEISDATEN(h, bf, g, &gd));
      gleise.push_back({std::string(gd.Bezeichnung, strnlen(gd.Bezeichnung, sizeof gd.Bezeichnung)), gd.Nutzlaenge});
    }
  }
  void ZugLesen(uint16_t nr, std::string &name, uint8_t &regler, TWaypoints &wps) const {
    RZugDaten d;
    Pruefen("PLN_GETZUGDATEN", PLN_GETZUGDATEN(h, nr, &d));
    name.assign(d.name, strnlen(d.name, sizeof d.name));
    regler = d.Regler;
    // The vector takes exactly the size the library reports, because the next call fills it in
    // place and is told that size as its capacity.
    wps.resize(static_cast<std::size_t>(Pruefen("PLN_GETZUGWAYPOINTSANZAHL", PLN_GETZUGWAYPOINTSANZAHL(h, nr))));
    // A train without waypoints is valid and simply leaves the vector empty.
    if (!wps.empty())
      Pruefen("PLN_GETZUGWAYPOINTS", PLN_GETZUGWAYPOINTS(h, nr, wps.data(), static_cast<uint16_t>(wps.size())));
  }
};

// A text as one field of a tab-separated line.
std::string Feld(const std::string &s) {
  // Tabs and line breaks inside a name would shift the columns or split the line, so they become
  // spaces. The copy leaves the plan's text untouched.
  std::string f = s;
  for (char &c : f)
    if (c == '\t' || c == '\r' || c == '\n') c = ' ';
  return cp1252::toUtf8(f);
}

int InfoGleise(const std::string &datei) {
  Plan plan(datei);
  int code = ExitFehler;
  if (!Laden(plan, code)) return code;
  // Borrows the handle; plan stays the owner and has to outlive p.
  TBelegungsPlan p{plan.h()};
  std::vector<TBelegungsDaten> bahnhoefe;
  try {
    bahnhoefe = BelegungSammeln(p);
  } catch (const TBelegungsPlan::Fehler &f) {
    return Fehlschlag(f.was, f.r);
  }
  std::string s;
  for (TBelegungsDaten &d : bahnhoefe) {
    // Takes the data out of the vector element, which is not read again afterwards.
    const TGleisbelegung b(std::move(d));
    const std::string name = Feld(b.Daten().Name);
    // Writes one line of six fields for a real track as well as for the faulty stops, so both keep
    // the same column order.
    auto zeile = [&](const std::string &nr, const std::string &bez, const RGleisSumme &summe) {
      s += name + '\t' + nr + '\t' + bez + '\t' + std::to_string(summe.Halte) + '\t' + std::to_string(summe.Minuten) +
           '\t' + std::to_string(summe.Konflikte) + '\n';
    };
    for (uint16_t g = 1; g <= b.AnzahlGleise(); ++g)
      zeile(std::to_string(g), Feld(b.Daten().Gleise[g - 1].Bezeichnung), b.Summe(g));
    // Index 0 holds the stops whose track the station does not have; the line appears only if
    // there are such stops.
    if (b.HatFehlerhafte()) zeile("?", "Ort fehlerhaft", b.Summe(0));
  }
  Aus(s);
  std::fflush(stdout);
  return ExitOk;
}

int Befehl(int argc, const char *const *argv) {
  if (argc < 2) return Aufruffehler("Befehl fehlt (check, info, import, trasse oder --help).");
  const std::string befehl = argv[1];
  if (befehl == "--help" || befehl == "-h") {
    if (argc > 2) return Aufruffehler("--help erwartet keine weiteren Argumente.");
    Aus(Hilfetext);
    std::fflush(stdout);
    return ExitOk;
  }
  if (befehl == "--version") {
    if (argc > 2) return Aufruffehler("--version erwartet keine weiteren Argumente.");
    Aus(std::string("trassik (Fahrplan) ") + FAHRPLAN_SUITE_VERSION + ", libtrassik " + VERSION() + "\n");
    std::fflush(stdout);
    return ExitOk;
  }
  // Shifting by one makes the command word argv[0] of the subcommand, which then reads its own
  // arguments from index 1.
  if (befehl == "import") return Import(argc - 1, argv + 1);
  if (befehl == "trasse") return Trasse(argc - 1, argv + 1);
  if (befehl != "check" && befehl != "info")
    return Aufruffehler("Unbekannter Befehl \"" + befehl + "\" (erwartet: check, info, import, trasse oder --help).");
  std::vector<std::string> rest(argv + 2, argv + argc);
  bool gleise = false;
  if (befehl == "info") {
    // The switch may stand before or after the file name. Only the first one is removed, so "info
    // --gleise --gleise a.pln" still has two words left and is refused below. For check it is not
    // removed at all.
    const auto g = std::find(rest.begin(), rest.end(), "--gleise");
    if (g != rest.end()) {
      gleise = true;
      rest.erase(g);
    }
  }
  if (rest.empty()) return Aufruffehler(befehl + ": Dateiname fehlt.");
  if (rest.size() > 1) return Aufruffehler(befehl + ": nur eine Datei erwartet.");
  const std::string datei = rest.front();
  if (datei.empty()) return Aufruffehler(befehl + ": Dateiname ist leer.");
  // The library takes file names as the system spells them.
  if (befehl == "check") return Check(datei);
  return gleise ? InfoGleise(datei) : Info(datei);
}

}  // namespace

int Ausfuehren(int argc, const char *const *argv) {
  const int code = Befehl(argc, argv);
  // Output that did not arrive (a full disk, a closed pipe) is no result.
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    // Copied at once, because later library calls may change errno.
    const int fehler = errno;
    // "trasse" has told it already, with its own code.
    if (argc >= 2 && std::string_view(argv[1]) == "trasse") return code;
    return Abbruch(fehler == ENOSPC
                       ? "Die Ausgabe konnte nicht geschrieben werden: Der Datenträger ist voll."
                       : "Die Ausgabe konnte nicht geschrieben werden (Fehler " + std::to_string(fehler) + ").");
  }
  return code;
}

}  // namespace trassikcli
