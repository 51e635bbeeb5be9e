/*
 * Carries out "trassik trasse": it reads the options, checks them as far as possible without the
 * plan, loads the plan and then either looks for the shift that frees one train of conflicts or
 * searches paths for a new train. Station and train names are turned into numbers first, where 0
 * means that the lookup failed and has already reported why. Command-line texts are UTF-8 and plan
 * texts Windows-1252, so names are converted inwards by PlanName and outwards by U. Results are
 * printed before the optional saving, which adds the first path as a train and writes the plan to
 * another file.
 */
#include "trassenbefehl.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "cp1252.h"
#include "datei.h"
#include "fahrplandaten.h"
#include "texttools.h"
#include "trasse.h"

namespace trassikcli {

namespace {

constexpr const char *Aufruf =
    "Aufruf: trassik trasse PLAN.pln --von BAHNHOF --nach BAHNHOF --ab HH:MM [--wie ZUG]\n"
    "                       [--farbe REGLER] [--warten MIN] [--anzahl N] [--name NAME --schreiben ZIEL.pln]\n"
    "        trassik trasse PLAN.pln --verschieben ZUG\n";

// Flushes stdout first so that messages and results keep their order on a shared terminal.
void Fehlerausgabe(const std::string &utf8) {
  std::fflush(stdout);
  std::fwrite(utf8.data(), 1, utf8.size(), stderr);
}

// Hands the code back unchanged, so that reporting and returning fit into one statement.
int Meldung(int code, const std::string &utf8) {
  Fehlerausgabe("trassik trasse: " + utf8 + "\n");
  return code;
}

// Adds the short usage text and answers TrasseAufruffehler, unlike the function of the same name
// in cli.cpp, which answers ExitFehler.
int Aufruffehler(const std::string &utf8) {
  Fehlerausgabe("trassik trasse: " + utf8 + "\n" + Aufruf);
  return TrasseAufruffehler;
}

// The text of the plan (Windows-1252) for standard output and error.
std::string U(const std::string &w1252) { return cp1252::toUtf8(w1252); }

// Minutes since midnight with both parts padded to two digits: 65 gives "01:05". Hours are not
// wrapped at 24, so 1445 would give "24:05".
std::string Zeit(int t) {
  const std::string h = std::to_string(t / 60), m = std::to_string(t % 60);
  return (h.size() < 2 ? "0" : "") + h + (m.size() < 2 ? ":0" : ":") + m;
}

// "H:MM" or "HH:MM" within the day; -1 otherwise.
int ZeitLesen(std::string_view s) {
  // Asks for one or two characters before the colon and exactly two after it: "7:05" has the colon
  // at 1 and length 4 and passes, "7:5" does not.
  const auto doppelpunkt = s.find(':');
  if (doppelpunkt == std::string_view::npos || doppelpunkt == 0 || doppelpunkt > 2 || s.size() != doppelpunkt + 3)
    return -1;
  // Keeps out signs and spaces, so "-1:30" is refused although its length fits.
  for (char c : s)
    if (c != ':' && (c < '0' || c > '9')) return -1;
  int h = 0, m = 0;
  if (!ZahlLesen(s.substr(0, doppelpunkt), h) || !ZahlLesen(s.substr(doppelpunkt + 1), m)) return -1;
  if (h > 23 || m > 59) return -1;
  // "7:05" becomes 7 * 60 + 5 = 425; the largest possible value is 1439.
  return h * 60 + m;
}

// A regulator colour by its name in plan files or its number 0..15; -1 otherwise.
int FarbeLesen(std::string_view s) {
  for (int f = 0; f < AnzahlReglerFarben; ++f)
    if (s == ReglerFarbenNamen[f]) return f;
  // The digit test comes before the conversion, so "+3" and "-1" are refused whatever ZahlLesen
  // would make of them.
  int n = -1;
  if (!s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos && ZahlLesen(s, n) &&
      n < AnzahlReglerFarben)
    return n;
  return -1;
}

// Compares device and inode instead of the names, so another spelling of the path or a link to the
// same file is recognised. If either file does not exist, as with a new target, the answer is
// false.
bool GleicheDatei(const std::string &a, const std::string &b) {
  struct stat sa {
  }, sb{};
  return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// A name from the command line as the plan holds it; false when Windows-1252
// cannot hold it (then no station or train of the plan has it).
bool PlanName(const std::string &utf8, std::string &w1252) {
  bool verlustfrei = false;
  // w1252 is filled even when the conversion loses characters, so it must not be used after an
  // answer of false.
  w1252 = cp1252::fromUtf8(utf8, &verlustfrei);
  return verlustfrei;
}

// The number of the station or train named name; 0 and the exit code in code
// when there is none or more than one.
template <class Anzahl, class NameVon>
uint16_t Finden(const std::string &utf8, const char *was, Anzahl anzahl, NameVon nameVon, int &code) {
  std::string name;
  // gefunden keeps the first match while treffer goes on counting. Two trains of the same name
  // give treffer 2, and the name is refused as ambiguous instead of the first one being taken.
  uint16_t gefunden = 0, treffer = 0;
  if (PlanName(utf8, name))
    for (uint16_t i = 1; i <= anzahl; ++i)
      if (nameVon(i) == name && treffer++ == 0) gefunden = i;
  if (treffer == 1) return gefunden;
  // was opens the sentence of the message and therefore comes in the accusative, such as "Den
  // Zug".
  code = Meldung(TrasseAufruffehler, treffer == 0
                                         ? std::string(was) + " „" + utf8 + "“ gibt es im Fahrplan nicht."
                                         : std::string("Der Name „") + utf8 + "“ ist im Fahrplan nicht eindeutig.");
  return 0;
}

uint16_t Bahnhof(const TFahrplanDaten &plan, const std::string &utf8, int &code) {
  return Finden(
      utf8, "Den Bahnhof", plan.NodesGetAnzahl(),
      [&](uint16_t i) { return plan.NetzGraph.GetKnoten(i)->Bahnhof.GetName(); }, code);
}

uint16_t ZugNr(const TFahrplanDaten &plan, const std::string &utf8, int &code) {
  return Finden(
      utf8, "Den Zug", plan.ZuegeGetAnzahl(), [&](uint16_t i) { return plan.ZugArray.GetZug(i)->GetName(); }, code);
}

// Standard output that did not arrive is no result.
bool AusgabeSchreiben(const std::string &s) {
  std::fwrite(s.data(), 1, s.size(), stdout);
  // fwrite's own result is not needed: fflush reports what fails now, ferror what failed before.
  return std::fflush(stdout) == 0 && !std::ferror(stdout);
}

// Has to be called directly after AusgabeSchreiben has failed, since it reads errno. Ausfuehren
// keeps this exit code for "trasse" and adds no second message.
int AusgabeFehler() {
  const int fehler = errno;
  return Meldung(TrasseNichtSchreibbar,
                 fehler == ENOSPC
                     ? "Die Ausgabe konnte nicht geschrieben werden: Der Datenträger ist voll."
                     : "Die Ausgabe konnte nicht geschrieben werden (Fehler " + std::to_string(fehler) + ").");
}

// Separates a valid request that the plan cannot satisfy from a wrong request; any fault not
// listed counts as the latter.
int Code(TTrassenFehler f) {
  switch (f) {
    case TTrassenFehler::KeinWeg:
    case TTrassenFehler::KeineFahrzeit:
    case TTrassenFehler::FarbeNichtZugelassen:
    case TTrassenFehler::KeinGleis: return TrasseNichtsGefunden;
    default: return TrasseAufruffehler;
  }
}

// A head line such as "ab 08:00 an 08:40 warten 0", then one tab-separated line per stop. The
// station and track numbers are looked up unchecked, so t must come from a search on this same
// plan.
std::string Block(const TFahrplanDaten &plan, const RTrasse &t) {
  std::string s = "ab " + Zeit(t.Ab) + " an " + Zeit(t.An) + " warten " + std::to_string(t.Warten) + "\n";
  for (const RTrassenHalt &h : t.Halte) {
    const TBahnhof &b = plan.NetzGraph.GetKnoten(h.Bf)->Bahnhof;
    s += U(b.GetName()) + "\t" + U(FeldLesen(b.GetGleis(h.Gleis)->Bezeichnung)) + "\t" + Zeit(h.an) + "\t" +
         Zeit(h.ab) + "\n";
  }
  return s;
}

}  // namespace

// All checks that need no plan come first, so a wrong option is reported before anything is
// loaded. argv[0] is the command word, hence the loop from 1.
int Trasse(int argc, const char *const *argv) {
  static const char *const Optionen[] = {"--von",    "--nach",   "--ab",   "--wie",       "--farbe",
                                         "--warten", "--anzahl", "--name", "--schreiben", "--verschieben"};
  std::string planDatei;
  std::map<std::string, std::string> wert;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    std::string option = a, w;
    bool mitWert = false;
    // Splits at the first equals sign, so "--name=A=B" gives the value "A=B".
    if (a.rfind("--", 0) == 0 && a.find('=') != std::string::npos) {
      option = a.substr(0, a.find('='));
      w = a.substr(a.find('=') + 1);
      mitWert = true;
    }
    bool bekannt = false;
    for (const char *o : Optionen) bekannt = bekannt || option == o;
    if (bekannt) {
      if (!mitWert) {
        if (i + 1 >= argc) return Aufruffehler(option + " erwartet einen Wert.");
        // The next word is taken as the value even if it begins with a dash, and the loop then
        // skips it.
        w = argv[++i];
      }
      // emplace does not replace an existing entry, which is how a repeated option is noticed.
      if (!wert.emplace(option, w).second) return Aufruffehler(option + " ist mehrfach angegeben.");
    } else if (a.size() > 1 && a[0] == '-') {
      return Aufruffehler("Unbekannte Option „" + a + "“.");
    } else if (planDatei.empty()) {
      planDatei = a;
    } else {
      return Aufruffehler("Nur ein Fahrplan erwartet.");
    }
  }
  // Ask this before using wert[...] on an optional entry: the index operator inserts a missing
  // key, and hat would then answer true for it.
  auto hat = [&](const char *o) { return wert.count(o) != 0; };
  if (planDatei.empty()) return Aufruffehler("Der Fahrplan fehlt.");

  const bool verschieben = hat("--verschieben");
  RTrassenAnfrage anf;
  if (verschieben) {
    // The map holds one entry per option given, so more than one means that something stands
    // beside --verschieben.
    if (wert.size() > 1) return Aufruffehler("--verschieben steht allein.");
  } else {
    for (const char *o : {"--von", "--nach", "--ab"})
      if (!hat(o)) return Aufruffehler(std::string(o) + " fehlt.");
    anf.Ab = ZeitLesen(wert["--ab"]);
    if (anf.Ab < 0)
      return Aufruffehler("Die früheste Abfahrt „" + wert["--ab"] + "“ ist keine Uhrzeit von 0:00 bis 23:59 (HH:MM).");
    if (hat("--farbe")) {
      anf.Farbe = FarbeLesen(wert["--farbe"]);
      if (anf.Farbe < 0)
        return Aufruffehler("Die Reglerfarbe „" + wert["--farbe"] +
                            "“ gibt es nicht (keine, blau, braun, grau, gelb, violett, rf6 … rf15 oder 0 … 15).");
    }
    if (hat("--warten") &&
        (!ZahlLesen(wert["--warten"], anf.Warten) || anf.Warten < 0 || anf.Warten > TrassenTagesende))
      return Aufruffehler("--warten erwartet Minuten von 0 bis " + std::to_string(TrassenTagesende) + ", nicht „" +
                          wert["--warten"] + "“.");
    if (hat("--anzahl") && (!ZahlLesen(wert["--anzahl"], anf.Anzahl) || anf.Anzahl < 1 || anf.Anzahl > 1440))
      return Aufruffehler("--anzahl erwartet eine Zahl von 1 bis 1440, nicht „" + wert["--anzahl"] + "“.");
    // The two answers differ exactly when one option is given without the other.
    if (hat("--name") != hat("--schreiben")) return Aufruffehler("--name und --schreiben gehören zusammen.");
  }
  std::string zugName;
  if (hat("--name")) {
    if (!PlanName(wert["--name"], zugName))
      return Aufruffehler("Der Zugname „" + wert["--name"] +
                          "“ enthält Zeichen, die Windows-1252 nicht darstellen kann.");
    if (zugName.empty()) return Aufruffehler("Der Zugname ist leer.");
    // Measured after the conversion, where a character is one byte; in UTF-8 an "ö" would count
    // twice.
    if (zugName.size() > MaxZugName) return Aufruffehler("Der Zugname ist länger als 50 Zeichen.");
  }
  // From here on an empty ziel means that nothing is to be saved, so an empty value given
  // explicitly is refused.
  const std::string ziel = hat("--schreiben") ? wert["--schreiben"] : std::string();
  if (hat("--schreiben") && ziel.empty()) return Aufruffehler("Die Zieldatei ist leer.");
  if (!ziel.empty() && GleicheDatei(planDatei, ziel))
    return Meldung(TrasseNichtSchreibbar,
                   "Das Ziel „" + ziel + "“ ist der Fahrplan selbst; er wird nicht überschrieben.");

  // The loader tells why on standard error.
  TFahrplanDaten plan;
  if (!plan.DateiLaden(planDatei)) return TrassePlanFehler;

  // Set by the lookups only when they answer 0, so it is read only in that case.
  int code = 0;
  if (verschieben) {
    const uint16_t zug = ZugNr(plan, wert["--verschieben"], code);
    if (zug == 0) return code;
    const RKonfliktLoesung l = KonfliktLoesen(plan, zug);
    // Only conflicts without a solution end here; a train that has none goes on and gets its shift
    // printed as well.
    if (l.Konflikte && !l.Gefunden) {
      if (!AusgabeSchreiben("Keine Verschiebung innerhalb des Tages löst alle Konflikte.\n")) return AusgabeFehler();
      return TrasseNichtsGefunden;
    }
    // to_string writes the minus itself, so only the plus is added: 5 gives "+5", -3 stays "-3"
    // and 0 gives "+0".
    std::string delta = std::to_string(l.Delta);
    if (l.Delta >= 0) delta.insert(0, 1, '+');
    if (!AusgabeSchreiben(delta + "\n")) return AusgabeFehler();
    return TrasseGefunden;
  }

  anf.Von = Bahnhof(plan, wert["--von"], code);
  if (anf.Von == 0) return code;
  anf.Nach = Bahnhof(plan, wert["--nach"], code);
  if (anf.Nach == 0) return code;
  if (hat("--wie")) {
    anf.Vorbild = ZugNr(plan, wert["--wie"], code);
    if (anf.Vorbild == 0) return code;
  }
  const RTrassenErgebnis e = TrasseSuchen(plan, anf);
  if (e.Fehler != TTrassenFehler::Keiner) return Meldung(Code(e.Fehler), U(e.Text));
  // The search ran without a fault but found nothing, so the answer goes to standard output and
  // not to standard error.
  if (e.Trassen.empty()) {
    if (!AusgabeSchreiben("Keine konfliktfreie Trasse bis 23:59 gefunden.\n")) return AusgabeFehler();
    return TrasseNichtsGefunden;
  }
  std::string aus;
  for (std::size_t i = 0; i < e.Trassen.size(); ++i) {
    // A blank line separates the blocks, with none before the first or after the last.
    if (i > 0) aus += '\n';
    aus += Block(plan, e.Trassen[i]);
  }
  if (!AusgabeSchreiben(aus)) return AusgabeFehler();
  if (ziel.empty()) return TrasseGefunden;

  RZugDaten daten{};
  // Taken from the result and not from the request, because without --farbe the colour comes from
  // the model train.
  daten.Regler = e.Regler;
  FeldSetzen(daten.name, zugName);
  // front() is valid because an empty list has returned above.
  const std::vector<RWaypoint> wps = TrassenWaypoints(e.Trassen.front());
  const int r = plan.ZugHinzufuegen(wps.data(), static_cast<uint16_t>(wps.size()), daten);
  // Tested before the general failure so that a full train list gets its own message.
  if (r == KeineResourcen) return Meldung(TrasseNichtSchreibbar, U(ZuVieleZuegeMeldung));
  if (r < 0) return Meldung(TrasseNichtSchreibbar, "Der Zug konnte nicht eingefügt werden.");
  std::string grund;
  // The train was added to the plan in memory; saving goes to ziel, which was checked above not to
  // be the source file.
  if (!plan.DateiSichern(ziel, &grund)) return Meldung(TrasseNichtSchreibbar, U(grund));
  return TrasseGefunden;
}

}  // namespace trassikcli
