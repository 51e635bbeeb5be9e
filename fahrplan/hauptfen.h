// The editor's main frame: menu "FAHRPLAN", button bar, status line, caption,
// the document commands and the database commands.
#pragma once

#include <QString>
#include <QStringList>

#include <memory>

#include "notfallkopie.h"
#include "uikit/mdiwindow.h"
#include "uikit/zuletzt.h"

class TEditorFenster;
class TEditorSitzung;
class TNetzFenster;
class QSessionManager;

// Menu command numbers of the frame, named after their handlers.
namespace Cmd {
enum : uint16_t {
  CMneu = 101,
  CMFileOpen = 102,
  CMFileSave = 103,
  CMFileSaveAs = 104,
  CMNotfallkopien = 105,
  CMDrucken = 110,
  CMDatenCheck = 120,
  CMdb_open = 151,
  CMdb_close = 152,
  CMdb_status = 153,
  CMKolmarn = 138,  // the station editor program (the database browser) on the open database
  CMDebugStandart = 42,
  CMBreakpoint = 501,
  CMZugListe = 701,
  CMZuegeVerschieben = 702,
  CMAllgOpt = 401,
  CMFpEdOpt = 402,
  CMDruckOpt = 403,
  CMHilfeInhalt = 901,
  CMHandbuch = 902,
  CMabout = 999,
  CMBahnhofDazu = 201,
  CMZugStarten = 301,
  CMZugAbbrechen = 302,
  CMZugFertig = 303,
};
}  // namespace Cmd

// The caption: "Fahrplan-Editor", with " <file>" when the file is valid.
QString FensterTitel(const QString &dateiname, bool dateinamegueltig);
// The status hint of a command; empty when the frame has none for it.
QString FahrplanMenueBeschreibung(uint16_t cm);
// The menu bar "FAHRPLAN".
const std::vector<RMenueEintrag> &FahrplanMenue();
// The button bar "ButtonZeileDef".
const RButtonZeileDef &ButtonZeileDef();
// The plan file of the debug command: $FAHRPLAN_DEBUG_PLAN, else the build setting.
QString DebugPlanDatei();

class TFenster : public TNewMDIWindow {
  Q_OBJECT
 public:
  // The frame of the session: registers with it and makes the network window.
  explicit TFenster(TEditorSitzung &sitzung);
  ~TFenster() override;

  TEditorSitzung &Sitzung() const { return sitzung_; }

  QString dateiname;
  bool dateinamegueltig = false;
  TNetzFenster *NetzFenster = nullptr;
  // The timetable window of the line with that number (1-based, plan order), or nullptr.
  TEditorFenster *EditorFenster(uint16_t nr) const;
  // The active document window when it is a timetable window, else nullptr.
  TEditorFenster *AktivesEditorFenster() const;

  QString GetClassName() const { return QStringLiteral("FahrPlan"); }
  QString GetMenueBeschreibung(uint16_t cm) override;
  // "&Rückgängig" and "&Wiederherstellen" first in every "&Bearbeiten".
  void BearbeitenMenueErgaenzen(QMenu *m) override;

  // Accepts drops, the database display, bar position and status line from the settings.
  void SetupWindow();
  // The close query: the plan may be dropped.
  bool canclose();
  // The close query when the user logs off the desktop: false keeps the session.
  // The emptied plan no longer belongs to its file, in case the session goes on.
  bool Abmelden();

  // Close the current plan: true when it may be dropped (it is then empty).
  bool Schliessen();
  bool Sichern();
  // *abgebrochen (when given) tells whether the user cancelled the dialog.
  bool SichernAls(bool *abgebrochen = nullptr);
  void ShowDateiname();
  // Menu item 152 and the network window's text for the database state.
  void UpdateDatenbank();
  // What taking over a recovery copy does in this frame.
  TNotfallkopie::RRahmen NotfallRahmen();

  void CMneu();
  void CMFileOpen();
  void CMFileSave();
  void CMFileSaveAs();
  void CMdb_open();
  void CMdb_close();
  void CMdb_status();
  void CMKolmarn();
  void CMDatenCheck();
  // Both drop the drag selection first; a confirmed dialog runs the trains-changed hook.
  void CMZugListe();
  void CMZuegeVerschieben();
  void CMDebugStandart();
  // "Datei ▸ Wiederherstellen...": the recovery copies of editors that ended
  // abnormally, offered after the current plan was closed.
  void CMNotfallkopien();
  // The status line's marker while no recovery copy can be written.
  void NotfallkopieFehlt(bool fehlt);
  void CMabout();
  void CMHilfeInhalt();
  // Train entry while no timetable window is active (the button bar, or the
  // network window active): the entry is one for the whole program.
  void CMZugStarten();
  void CMZugAbbrechen();
  void CMZugFertig();

  Q_INVOKABLE void WMUserParamLaden(const QString &datei);
  void WMDropFile(const QStringList &dateien);
  // Loading named by a posted message (the command line).
  void ParamLadenPosten(const QString &datei);

 protected:
  void closeEvent(QCloseEvent *e) override;
  void dragEnterEvent(QDragEnterEvent *e) override;
  void dropEvent(QDropEvent *e) override;

 private:
  // Drops the drag selection of the timetable windows.
  void AuswahlLoesen();
  void laden(const QString &datei);
  void commitData(QSessionManager &manager);
  // A plan file was loaded or saved under dateiname: first of the recent plans.
  void zuletztBenutzt();
  void zuletztMenue();
  TEditorSitzung &sitzung_;
  // Recent plans, the folders of plans and databases, the frame's place.
  TZuletzt zuletzt_;
  // The source of an imported plan: its save dialog starts beside it.
  QString importQuelle_;
};
