/*
 * Brings timetables of FPLedit and JMRI into the editor's plan. ImportOeffnen empties the plan,
 * takes the format from the file name, lets the user pick when a JMRI file holds several
 * schedules, and fills the plan through PlanImportieren. Success marks the plan as changed and
 * opens a report if there is something to list. A false return leaves the plan empty, so unsaved
 * data must be dealt with before the call.
 */
#include "importieren.h"

#include <QFile>
#include <QFileInfo>

#include "editordaten.h"
#include "fehlerliste.h"
#include "listdialoge.h"
#include "planimport.h"
#include "platform/busycursor.h"
#include "platform/messagebox.h"
#include "platform/text.h"
#include "uikit/mdiwindow.h"

// Only the file name without its folders is judged, and the file need not exist, so SichernAls can
// test a target name too.
bool IstImportDatei(const QString &datei) {
  return ImportFormatVonDateiname(QFile::encodeName(QFileInfo(datei).fileName()).toStdString()) !=
         TImportFormat::Keines;
}

const QList<platform::FileFilter> &ImportFilter() {
  static const QList<platform::FileFilter> f{
      {QStringLiteral("FPLedit-Fahrpläne"), {QStringLiteral("*.fpl")}},
      {QStringLiteral("JMRI-Fahrpläne"), {QStringLiteral("*.xml")}},
  };
  return f;
}

namespace {

// The reason arrives as Windows-1252 text and is converted here. Both values go into one arg call,
// so a "%2" inside the file name is not taken for a placeholder.
void NichtLesbar(TNewMDIWindow *frame, const QString &datei, const std::string &grund) {
  platform::MessageBox(
      frame, QStringLiteral("Die Datei \"%1\" kann nicht geöffnet werden:\r%2").arg(datei, platform::fromCp1252(grund)),
      QStringLiteral("Fehler beim Importieren"), platform::MB_OK | platform::MB_ICONSTOP);
}

}  // namespace

bool ImportOeffnen(TNewMDIWindow *frame, TEditorFahrplanDaten &daten, const QString &datei) {
  daten.ReInit();
  const std::string pfad = QFile::encodeName(datei).toStdString();
  const TImportFormat format = ImportFormatVonDateiname(pfad);
  // fahrplan stays empty unless the user picks from several JMRI schedules.
  std::string fahrplan, fehler;
  if (format == TImportFormat::JMRI) {
    // Each schedule is a timetable of its own: the user picks one.
    std::vector<RJmriFahrplan> liste;
    bool gelesen;
    {
      platform::BusyCursor sanduhr;
      gelesen = JmriFahrplaeneDerDatei(pfad, liste, fehler);
    }
    if (!gelesen) {
      NichtLesbar(frame, datei, fehler);
      return false;
    }
    if (liste.size() > 1) {
      QStringList namen;
      for (const RJmriFahrplan &f : liste) namen << platform::fromCp1252(f.Name);
      // The choice counts from 1: picking the second name gives 2 and reads liste[1]. Cancelling
      // ends the import without an error message.
      int auswahl = 1;
      if (!MachListboxDialog(frame, QStringLiteral("JMRI-Fahrplan wählen"), auswahl, namen, 0) || auswahl < 1 ||
          auswahl > static_cast<int>(liste.size()))
        return false;
      fahrplan = std::to_string(liste[auswahl - 1].Id);
    }
  }
  TImportBericht bericht;
  TImportErgebnis ergebnis;
  {
    platform::BusyCursor sanduhr;
    ergebnis = PlanImportieren(pfad, format, fahrplan, daten, bericht, fehler);
  }
  if (ergebnis != TImportErgebnis::Ok) {
    // A failed import may have filled part of the plan, so it is emptied again.
    daten.ReInit();
    NichtLesbar(frame, datei, fehler);
    return false;
  }
  // The plan has no file and counts as changed; its history starts here, then
  // the windows take it.
  daten.AlsVeraendertMarkieren();
  daten.NetzVeraendert();
  if (!bericht.Leer()) StartImportberichtFenster(frame, bericht);
  return true;
}

bool ImportZielAbgelehnt(QWidget *owner, const QString &datei) {
  platform::MessageBox(owner,
                       QStringLiteral("Ein Fahrplan wird als *.pln gesichert. \"%1\" ist der Name eines FPLedit- oder "
                                      "JMRI-Fahrplans und wird nicht überschrieben.")
                           .arg(datei),
                       QStringLiteral("Fahrplan Sichern"), platform::MB_OK | platform::MB_ICONEXCLAMATION);
  return false;
}

TListenFenster *StartImportberichtFenster(TNewMDIWindow *frame, const TImportBericht &bericht) {
  QStringList zeilen;
  for (const std::string &z : bericht.Zeilen()) zeilen << platform::fromCp1252(z);
  // One line gives the singular heading, three give "3 Änderungen beim Öffnen:". The count is read
  // before the lines are moved into the window.
  const QString zusammenfassung = zeilen.size() == 1 ? QStringLiteral("1 Änderung beim Öffnen:")
                                                     : QStringLiteral("%1 Änderungen beim Öffnen:").arg(zeilen.size());
  auto *w = new TListenFenster(frame, QStringLiteral("Importbericht"), QStringLiteral("Importbericht"), zusammenfassung,
                               std::move(zeilen));
  w->show();
  return w;
}
