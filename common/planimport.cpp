/*
 * Turns a foreign timetable into a plan in three steps: the bytes are parsed as XML, a
 * format-specific reader fills a TImportQuelle, and ImportPlanAufbauen builds the plan from it.
 * The file variant only loads the bytes, guesses a format from the name and hands over to the text
 * variant. Reasons arrive from the readers as UTF-8 and leave here as Windows-1252.
 */
#include "planimport.h"

#include "cp1252.h"

namespace {

TImportErgebnis NichtLesbar(TFahrplanDaten &plan, TImportBericht &bericht, std::string &fehler,
                            const std::string &utf8) {
  // The report is emptied too, since a reader may have added lines before it failed.
  plan.ReInit();
  bericht.Leeren();
  fehler = cp1252::fromUtf8(utf8);
  return TImportErgebnis::NichtLesbar;
}

}  // namespace

TImportErgebnis PlanImportierenText(std::string_view inhalt, TImportFormat format, std::string_view fahrplan,
                                    TFahrplanDaten &plan, TImportBericht &bericht, std::string &fehler) {
  bericht.Leeren();
  fehler.clear();
  xmllesen::XmlDokument dok;
  std::string grund;
  if (!xmllesen::XmlLesen(inhalt, dok, grund)) return NichtLesbar(plan, bericht, fehler, "Kein gültiges XML. " + grund);
  TImportQuelle q;
  // The root element tells the format; the extension only when it is neither.
  if (dok.wurzel.name == "timetable-data")
    format = TImportFormat::JMRI;
  else if (dok.wurzel.name == "jTrainGraph_timetable" || format == TImportFormat::Keines)
    format = TImportFormat::FPLedit;
  // The schedule name comes in as Windows-1252, but the parsed document is compared in UTF-8.
  const bool ok = format == TImportFormat::JMRI ? JmriLesen(dok, cp1252::toUtf8(fahrplan), q, bericht, grund)
                                                : FplLesen(dok, q, bericht, grund);
  if (!ok) return NichtLesbar(plan, bericht, fehler, grund);
  ImportPlanAufbauen(q, plan, bericht);
  return TImportErgebnis::Ok;
}

TImportErgebnis PlanImportieren(const std::string &dateiname, TImportFormat format, std::string_view fahrplan,
                                TFahrplanDaten &plan, TImportBericht &bericht, std::string &fehler) {
  std::string inhalt, grund;
  if (!xmllesen::XmlDateiLesen(dateiname, inhalt, grund)) {
    bericht.Leeren();
    plan.ReInit();
    fehler = cp1252::fromUtf8(grund);
    return TImportErgebnis::NichtLesbar;
  }
  if (format == TImportFormat::Keines) format = ImportFormatVonDateiname(dateiname);
  return PlanImportierenText(inhalt, format, fahrplan, plan, bericht, fehler);
}

bool JmriFahrplaeneDerDatei(const std::string &dateiname, std::vector<RJmriFahrplan> &liste, std::string &fehler) {
  std::string inhalt, grund;
  liste.clear();
  xmllesen::XmlDokument dok;
  // The comma expression puts the prefix on parse errors only; its closing true keeps the
  // condition true, so JmriFahrplaene is skipped after a failed parse.
  if (!xmllesen::XmlDateiLesen(dateiname, inhalt, grund) ||
      (!xmllesen::XmlLesen(inhalt, dok, grund) && (grund = "Kein gültiges XML. " + grund, true)) ||
      !JmriFahrplaene(dok, liste, grund)) {
    fehler = cp1252::fromUtf8(grund);
    return false;
  }
  return true;
}
