#include "planimport.h"

#include "cp1252.h"

namespace {

TImportErgebnis NichtLesbar(TFahrplanDaten &plan, TImportBericht &bericht, std::string &fehler, const std::string &utf8) {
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
  bool ok = false;
  switch (format) {
    case TImportFormat::FPLedit: ok = FplLesen(dok, q, bericht, grund); break;
    case TImportFormat::JMRI: ok = JmriLesen(dok, cp1252::toUtf8(fahrplan), q, bericht, grund); break;
    case TImportFormat::Keines:
      // Told by the root element.
      if (dok.wurzel.name == "timetable-data")
        ok = JmriLesen(dok, cp1252::toUtf8(fahrplan), q, bericht, grund);
      else
        ok = FplLesen(dok, q, bericht, grund);
      break;
  }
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
  if (!xmllesen::XmlDateiLesen(dateiname, inhalt, grund) ||
      (!xmllesen::XmlLesen(inhalt, dok, grund) && (grund = "Kein gültiges XML. " + grund, true)) ||
      !JmriFahrplaene(dok, liste, grund)) {
    fehler = cp1252::fromUtf8(grund);
    return false;
  }
  return true;
}
