// Opening timetables of other programs as plans: FPLedit files (*.fpl) and the
// timetable data of JMRI (*.xml). The source is read, turned into a plan, and
// everything the plan could not take as it was is listed in the report.
//
// Messages and report lines are Windows-1252; file names are passed to the
// system as they are.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "fahrplandaten.h"
#include "importbericht.h"
#include "importplan.h"
#include "xmllesen.h"

// One schedule of a JMRI file: a timetable of its own.
struct RJmriFahrplan {
  int Id = 0;
  std::string Name;  // Windows-1252
};

// Fills the description from a parsed FPLedit document; false and the reason
// (UTF-8) when the document is no FPLedit timetable or cannot be placed.
bool FplLesen(const xmllesen::XmlDokument &dok, TImportQuelle &q, TImportBericht &bericht, std::string &fehler);

// Fills the description from one schedule of a parsed JMRI document: the one
// whose id (a number) or name is fahrplan, the first in the file when fahrplan is
// empty. False and the reason (UTF-8) when the document is no JMRI timetable, a
// table is broken, or there is no such schedule.
bool JmriLesen(const xmllesen::XmlDokument &dok, std::string_view fahrplan, TImportQuelle &q, TImportBericht &bericht,
               std::string &fehler);
// The schedules of a parsed JMRI document in file order; false and the reason
// (UTF-8) when it is no JMRI timetable.
bool JmriFahrplaene(const xmllesen::XmlDokument &dok, std::vector<RJmriFahrplan> &liste, std::string &fehler);

// Imports the text of a source into the plan (emptied first); the root element
// decides the format, the one given only when it is neither. Ok: the plan is
// built and the report lists the changes. NichtLesbar: the plan is empty and
// fehler (Windows-1252) tells why.
TImportErgebnis PlanImportierenText(std::string_view inhalt, TImportFormat format, std::string_view fahrplan,
                                    TFahrplanDaten &plan, TImportBericht &bericht, std::string &fehler);
// The same from a file; the format is told by the extension when Keines.
TImportErgebnis PlanImportieren(const std::string &dateiname, TImportFormat format, std::string_view fahrplan,
                                TFahrplanDaten &plan, TImportBericht &bericht, std::string &fehler);
// The schedules of a JMRI file; false and fehler (Windows-1252) when it cannot be read.
bool JmriFahrplaeneDerDatei(const std::string &dateiname, std::vector<RJmriFahrplan> &liste, std::string &fehler);
