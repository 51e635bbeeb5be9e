/*
 * Turns a timetable file into a plan file in one run: parse the command line, check the source and
 * target names, import into a plan in memory, save it, then report. The checks all come before
 * PlanImportieren, and DateiSichern runs only after a successful import, so a refused or failed
 * import leaves the target alone. Messages are UTF-8 here and Windows-1252 in the plan library,
 * hence the conversions; file names are passed on as given.
 */
#include "import.h"

#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "cp1252.h"
#include "planimport.h"

namespace trassikcli {

namespace {

void Fehlerausgabe(const std::string &utf8) {
  // Empties standard output first, so that the messages keep their order when both streams share a
  // terminal.
  std::fflush(stdout);
  std::fwrite(utf8.data(), 1, utf8.size(), stderr);
}

int Aufruffehler(const std::string &grund) {
  Fehlerausgabe("trassik import: " + grund + "\nAufruf: trassik import QUELLE ZIEL.pln [--schedule ID] [--force]\n");
  return ImportNichtLesbar;
}

bool GleicheDatei(const std::string &a, const std::string &b) {
  struct stat sa {
  }, sb{};
  // Compares device and inode after following links, so another spelling of the path or a link to
  // the source counts as the same file. If stat fails for either name, the answer is false.
  return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

}  // namespace

int Import(int argc, const char *const *argv) {
  std::string quelle, ziel, fahrplan;
  bool force = false, fahrplanGesetzt = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (a == "--force") {
      force = true;
    } else if (a == "--schedule") {
      if (i + 1 >= argc) return Aufruffehler("--schedule erwartet die Nummer oder den Namen eines Fahrplans.");
      fahrplan = argv[++i];
      fahrplanGesetzt = true;
    } else if (a.substr(0, 11) == "--schedule=") {
      fahrplan = std::string(a.substr(11));
      fahrplanGesetzt = true;
    } else if (a.size() > 1 && a[0] == '-') {
      // A lone "-" has size 1, so it is no option and counts as a file name.
      return Aufruffehler("Unbekannte Option \"" + std::string(a) + "\".");
    } else if (quelle.empty()) {
      quelle = a;
    } else if (ziel.empty()) {
      ziel = a;
    } else {
      return Aufruffehler("Nur eine Quelle und ein Ziel erwartet.");
    }
  }
  if (quelle.empty()) return Aufruffehler("Die Quelldatei fehlt.");
  if (ziel.empty()) return Aufruffehler("Die Zieldatei fehlt.");
  const TImportFormat format = ImportFormatVonDateiname(quelle);
  if (format == TImportFormat::Keines)
    return Aufruffehler("Die Quelle \"" + quelle +
                        "\" ist weder ein FPLedit-Fahrplan (*.fpl) noch ein JMRI-Fahrplan (*.xml).");
  if (fahrplanGesetzt && format != TImportFormat::JMRI)
    return Aufruffehler("--schedule gilt nur für JMRI-Fahrpläne (*.xml).");

  struct stat st {};
  // lstat does not follow links, so a link that points nowhere still counts as an existing target.
  const bool vorhanden = ::lstat(ziel.c_str(), &st) == 0;
  // Tested before force is looked at, so not even --force overwrites the source.
  if (vorhanden && GleicheDatei(quelle, ziel)) {
    Fehlerausgabe("trassik import: Das Ziel \"" + ziel + "\" ist die Quelldatei; sie wird nicht überschrieben.\n");
    return ImportZielNichtSchreibbar;
  }
  if (vorhanden && !force) {
    Fehlerausgabe("trassik import: Die Zieldatei \"" + ziel +
                  "\" besteht schon; mit --force wird sie überschrieben.\n");
    return ImportZielNichtSchreibbar;
  }

  TFahrplanDaten plan;
  TImportBericht bericht;
  std::string fehler;
  if (PlanImportieren(quelle, format, cp1252::fromUtf8(fahrplan), plan, bericht, fehler) != TImportErgebnis::Ok) {
    Fehlerausgabe("trassik import: " + quelle + ": " + cp1252::toUtf8(fehler) + "\n");
    return ImportNichtLesbar;
  }
  std::string grund;
  if (!plan.DateiSichern(ziel, &grund)) {
    Fehlerausgabe("trassik import: " + cp1252::toUtf8(grund) + "\n");
    return ImportZielNichtSchreibbar;
  }
  std::string zeilen;
  for (const std::string &z : bericht.Zeilen()) zeilen += cp1252::toUtf8(z) + "\n";
  Fehlerausgabe(zeilen);
  return bericht.Leer() ? ImportOk : ImportMitBericht;
}

}  // namespace trassikcli
