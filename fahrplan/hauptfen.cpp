/*
 * Runs the main window of the timetable editor: it builds the menu and button tables, binds
 * command numbers to handlers and keeps the file name in step with the plan held by the session.
 * Opening, dropping or picking a recent file goes through Schliessen, which may save and then
 * empties the plan, and on to laden, which reads a plan or hands the file to the importer.
 * dateiname counts only while dateinamegueltig is true; without it a save turns into a save under
 * a new name. After a change to either, ShowDateiname has to run so that the caption follows.
 */
#include "hauptfen.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QMenuBar>
#include <QGuiApplication>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QSessionManager>

#include "about.h"
#include "betriebbefehle.h"
#include "datenbank.h"
#include "druckstart.h"
#include "editorfenster.h"
#include "fehlerliste.h"
#include "gleisbelegungfenster.h"
#include "importieren.h"
#include "modul.h"
#include "notfallkopie.h"
#include "netzfenster.h"
#include "optionen.h"
#include "platform/filedialog.h"
#include "platform/messagebox.h"
#include "platform/resources.h"
#include "platform/text.h"
#include "trassenbefehle.h"
#include "sitzung.h"
#include "uikit/dialog.h"
#include "uikit/handbuch.h"
#include "undomenue.h"
#include "verschieben.h"
#include "zugliste.h"

#ifndef FAHRPLAN_DEBUG_PLAN
#define FAHRPLAN_DEBUG_PLAN "samples/demo.pln"
#endif

using namespace platform;

// A valid name "nord.pln" gives "Fahrplan-Editor <nord.pln>"; with the flag false the name is left
// out, even when it is not empty.
QString FensterTitel(const QString &dateiname, bool dateinamegueltig) {
  QString t = QStringLiteral("Fahrplan-Editor");
  // The title is a Windows-1252 text: what the name has beyond it shows as '?'.
  if (dateinamegueltig)
    t += QStringLiteral(" <") + platform::fromCp1252(platform::toCp1252(dateiname)) + QStringLiteral(">");
  return t;
}

// The table is built on the first call and shared by reference afterwards. Separators carry
// command 0 and no text. The frame's own items get their action from a DefineCommand with the same
// number in the constructor. Closing the database starts greyed and is switched by
// UpdateDatenbank.
const std::vector<RMenueEintrag> &FahrplanMenue() {
  static const std::vector<RMenueEintrag> menue = {
      {Cmd::CMneu, "&Datei", "&Neu\tStrg+N", MF_TASTE},
      {Cmd::CMFileOpen, "&Datei", "&Öffnen...\tStrg+O", MF_TASTE},
      {Cmd::CMFileSave, "&Datei", "&Speichern\tStrg+S", MF_TASTE},
      {Cmd::CMFileSaveAs, "&Datei", "Speichern &unter..."},
      {Cmd::CMNotfallkopien, "&Datei", "&Wiederherstellen..."},
      {0, "&Datei", nullptr, MF_SEPARATOR},
      {Cmd::CMDrucken, "&Datei", "&Drucken...\tStrg+P", MF_TASTE},
      {Cmd::CMDatenCheck, "&Datei", "Daten-&Check"},
      {0, "&Datei", nullptr, MF_SEPARATOR},
      {CM_EXIT, "&Datei", "Be&enden\tStrg+Q", MF_TASTE},
      {Cmd::CMdb_open, "Daten&bank", "&Öffnen..."},
      {Cmd::CMdb_close, "Daten&bank", "&Schließen", MF_GRAYED},
      {0, "Daten&bank", nullptr, MF_SEPARATOR},
      {Cmd::CMdb_status, "Daten&bank", "&Status"},
      {Cmd::CMKolmarn, "Daten&bank", "&Bahnhofs-Browser"},
      {Cmd::CMZugListe, "&Spezial", "Zug&liste"},
      {Cmd::CMZuegeVerschieben, "&Spezial", "Züge &verschieben"},
      {Cmd::CMAllgOpt, "&Optionen", "&allgemeines"},
      {Cmd::CMFpEdOpt, "&Optionen", "&Fahrplaneditor"},
      {Cmd::CMDruckOpt, "&Optionen", "&Druckkommando"},
      {CM_TILECHILDREN, "&Fenster", "&nebeneinander\tShift+F4"},
      {CM_CASCADECHILDREN, "&Fenster", "&überlappend\tShift+F5"},
      {CM_ARRANGEICONS, "&Fenster", "&Icons anordnen"},
      {Cmd::CMDebugStandart, "Debug", "Debug-Standart"},
      {Cmd::CMBreakpoint, "Debug", "Breakpoint"},
      {Cmd::CMHilfeInhalt, "&Hilfe", "Inde&x\tF1", MF_HELP},
      {Cmd::CMHandbuch, "&Hilfe", "&Handbuch", MF_HELP},
      {903, "&Hilfe", "&Befehle", MF_GRAYED | MF_HELP},
      {904, "&Hilfe", "&Programmpaket", MF_GRAYED | MF_HELP},
      {905, "&Hilfe", "&Hilfe verwenden", MF_GRAYED | MF_HELP},
      {0, "&Hilfe", nullptr, MF_SEPARATOR},
      {Cmd::CMabout, "&Hilfe", "&Info über Fahrplan-Editor", MF_HELP},
  };
  return menue;
}

// Entries without pictures carry command 0 and so trigger nothing. The 8 in def repeats the array
// size, so both have to change together when a button is added.
const RButtonZeileDef &ButtonZeileDef() {
  static const RZeilenButtonDef eintraege[8] = {
      {"but_bf_n", "but_bf_g", Cmd::CMBahnhofDazu},
      {nullptr, nullptr, 0},
      {"but_zugstart_n", "but_zugstart_g", Cmd::CMZugStarten},
      {"but_zugstop_n", "but_zugstop_g", Cmd::CMZugFertig},
      {"but_zugliste_n", "but_zugliste_g", Cmd::CMZugListe},
      {"but_trasse_n", "but_trasse_g", CM_TRASSESUCHEN},
      {nullptr, nullptr, 0},
      {"but_hilfe_n", "but_hilfe_g", Cmd::CMHilfeInhalt},
  };
  static const RButtonZeileDef def{eintraege, 8};
  return def;
}

// The case labels repeat the values of Cmd as plain numbers, so renumbering a command there leaves
// its hint behind: 105 here is Cmd::CMNotfallkopien. Some labels, such as 202 to 207, have no name
// in Cmd. An unknown number yields an empty string, which GetMenueBeschreibung takes as the sign
// to ask the base class.
QString FahrplanMenueBeschreibung(uint16_t cm) {
  switch (cm) {
    case 42: return QStringLiteral("Diesen Menüpunkt einfach NICHT BEACHTEN!!!!!");
    case 101: return QStringLiteral("Erzeugen eines ganz neuen Fahrplans");
    case 102: return QStringLiteral("Laden eines alten Fahrplans von Platte");
    case 103: return QStringLiteral("Sichern des Fahrplans in alte Datei");
    case 104: return QStringLiteral("Sichern des Fahrplans in neu auszuwählende Datei");
    case 105: return QStringLiteral("Ungesicherte Fahrpläne abgebrochener Fahrplan-Editoren wiederherstellen");
    case 110: return QStringLiteral("Aufruf des externen Druckprogramms");
    case 120: return QStringLiteral("Überprüfen der Datenintegrität des geladenen Fahrplans");
    case 151: return QStringLiteral("Öffnen einer Bahnhofs-Datenbank, um Bahnhöfe ins Netz einfügen zu können");
    case 152: return QStringLiteral("Schließen der Bahnhofs-Datenbank");
    case 153: return QStringLiteral("Info über internen Zustand der BAHNHOF.DLL (=Bahnhofsdatenbank-Modul)");
    case 138: return QStringLiteral("Bahnhofs-Browser starten, mit der geöffneten Bahnhofs-Datenbank");
    case 201: return QStringLiteral("Neuen Bahnhof bei Markierung ins Netz einfügen");
    case 202: return QStringLiteral("Markierten Bahnhof löschen");
    case 203: return QStringLiteral("Infofenster mit Informationen über markierten Bahnhof");
    case 204: return QStringLiteral("Fenster mit der Gleisbelegung des markierten Bahnhofs öffnen");
    case 205: return QStringLiteral("Neue Fahrplanlinie defieren (Anfangs-/Endpunkt eines Editorfensters)");
    case 206: return QStringLiteral("Markierte Linie löschen");
    case 207: return QStringLiteral("Infofenster mit Informationen über markierte Linie");
    case 209: return QStringLiteral("Reihenfolge der Bahnhöfe auf einer Linie umdrehen");
    case 301: return QStringLiteral("Zug zum Fahrplan dazufügen");
    case 302: return QStringLiteral("Eingabe des neuen Zuges abbrechen, nicht in Fahrplan übernehmen");
    case 303: return QStringLiteral("Eingabe des neuen Zuges beenden, in Fahrplan übernehmen");
    case 304: return QStringLiteral("Früheste Trasse für einen neuen Zug suchen, die keinem anderen Zug begegnet");
    case 305: return QStringLiteral("Markierten Zug so wenig wie möglich verschieben, daß er keinem Zug mehr begegnet");
    case 306: return QStringLiteral("Fenster mit der Gleisbelegung des markierten Bahnhofs öffnen");
    case 401: return QStringLiteral("Allgemeine Optionen ändern");
    case 402: return QStringLiteral("Optionen für Editorfenster ändern");
    case 403: return QStringLiteral("Ändern des Kommandos, mit dem das Druckprogramm aufgerufen wird");
    case 501: return QStringLiteral("Diesen Menüpunkt erst recht NICHT BEACHTEN!!!!!");
    case 701: return QStringLiteral("Fenster mit Liste aller Züge öffnen");
    case 702: return QStringLiteral("Züge komplett zeitlich verschieben");
    case 901:
      return QStringLiteral(
          "Öffnet die Windows-Hilfe und zeigt den Hilfeindex des Fahrplanprogramms an (sollte es zumindest...)");
    case 902: return QStringLiteral("Öffnet das Handbuch der Fahrplan-Software im Browser");
    case 999: return QStringLiteral("Informationen über Programmstatus und Author");
    case 24340: return QStringLiteral("und tschüss...");
    default: return QString();
  }
}

QString DebugPlanDatei() {
  const QString env = qEnvironmentVariable("FAHRPLAN_DEBUG_PLAN");
  return env.isEmpty() ? QStringLiteral(FAHRPLAN_DEBUG_PLAN) : env;
}

namespace {
const QList<FileFilter> &planFilter() {
  static const QList<FileFilter> f{{QStringLiteral("Fahrplan-Dateien"), {QStringLiteral("*.pln")}}};
  return f;
}
}  // namespace

TFenster::TFenster(TEditorSitzung &sitzung)
    : TNewMDIWindow(QStringLiteral("Fahrplan-Editor"), MitBetriebMenue(FahrplanMenue()), ButtonZeileDef()),
      sitzung_(sitzung),
      zuletzt_(QStringLiteral("FAHRPLAN.INI"), "Zuletzt") {
  setObjectName(GetClassName());
  setWindowIcon(platform::loadIcon(QStringLiteral("FahrPlan")));
  SetFensterMenue(QStringLiteral("&Fenster"));
  // The hook gets a node pointer, while GleisbelegungOeffnen wants the node's number, so the graph
  // is searched from 1 up to the node count. A pointer that is not in the current plan opens
  // nothing.
  sitzung_.Modul().GleisbelegungOeffnen = [this](QWidget *, PKnoten k) {
    const TFahrplanDaten &p = sitzung_.Plan();
    for (uint16_t bf = 1; bf <= p.NodesGetAnzahl(); ++bf)
      if (p.NetzGraph.GetKnoten(bf) == k) GleisbelegungOeffnen(sitzung_, bf);
  };
  DefineCommand(Cmd::CMneu, [this] { CMneu(); });
  DefineCommand(Cmd::CMFileOpen, [this] { CMFileOpen(); });
  DefineCommand(Cmd::CMFileSave, [this] { CMFileSave(); });
  DefineCommand(Cmd::CMFileSaveAs, [this] { CMFileSaveAs(); });
  DefineCommand(Cmd::CMNotfallkopien, [this] { CMNotfallkopien(); });
  DefineCommand(Cmd::CMdb_open, [this] { CMdb_open(); });
  DefineCommand(Cmd::CMdb_close, [this] { CMdb_close(); });
  DefineCommand(Cmd::CMdb_status, [this] { CMdb_status(); });
  DefineCommand(Cmd::CMKolmarn, [this] { CMKolmarn(); });
  DefineCommand(Cmd::CMDatenCheck, [this] { CMDatenCheck(); });
  DefineCommand(Cmd::CMZugListe, [this] { CMZugListe(); });
  DefineCommand(Cmd::CMZuegeVerschieben, [this] { CMZuegeVerschieben(); });
  DefineCommand(Cmd::CMDrucken, [this] { StartDruckProgramm(this, sitzung_.Plan(), sitzung_.Einstellungen()); });
  DefineCommand(Cmd::CMAllgOpt, [this] { ExecuteAllgOptionen(this, sitzung_.Einstellungen()); });
  DefineCommand(Cmd::CMFpEdOpt, [this] { ExecuteEditorOptionen(this, sitzung_); });
  DefineCommand(Cmd::CMDruckOpt, [this] { ExecuteDruckOptionen(this, sitzung_.Einstellungen()); });
  DefineCommand(Cmd::CMDebugStandart, [this] { CMDebugStandart(); });
  DefineCommand(Cmd::CMBreakpoint, [] {});
  DefineCommand(Cmd::CMabout, [this] { CMabout(); });
  DefineCommand(Cmd::CMHilfeInhalt, [this] { CMHilfeInhalt(); });
  DefineCommand(Cmd::CMHandbuch, [this] { HandbuchZeigen(this); });
  DefineCommand(Cmd::CMZugStarten, [this] { CMZugStarten(); });
  DefineCommand(Cmd::CMZugAbbrechen, [this] { CMZugAbbrechen(); });
  DefineCommand(Cmd::CMZugFertig, [this] { CMZugFertig(); });
  DefineCommand(CM_TRASSESUCHEN, [this] { CMTrasseSuchen(sitzung_, this, AktivesEditorFenster()); });
  DefineCommand(CM_KONFLIKTLOESEN, [this] { CMKonfliktLoesen(sitzung_, this); });
  // The house button while another window is active.
  DefineCommand(Cmd::CMBahnhofDazu, [this] {
    if (NetzFenster) NetzFenster->CMBahnhofDazu();
  });
  UndoBefehleAnmelden(*this, sitzung_);
  Init();
  BetriebBefehleAnmelden(*this, sitzung_);
  // The network window has to exist before SetupWindow, whose UpdateDatenbank shows the database
  // state in it; earlier, the null check there would skip the display.
  NetzFenster = new TNetzFenster(this, sitzung_);
  sitzung_.RahmenAnmelden(this);
  NetzFenster->SubWindow()->resize(560, 420);
  NetzFenster->show();
  dateinamegueltig = false;
  // Log-off requests of the desktop are signalled by the application object, not by this window,
  // hence a connection beside closeEvent.
  connect(qApp, &QGuiApplication::commitDataRequest, this, &TFenster::commitData);
  SetupWindow();
  // This size is the fallback; GeometrieLesen comes afterwards so that a stored place can replace
  // it.
  resize(800, 600);
  zuletzt_.GeometrieLesen(this);
  zuletztMenue();
  // Strg+wheel in a timetable window: the zoom setting, as the options dialog sets it.
  sitzung_.Modul().ZoomSetzen = [this](TZeitZoom z) {
    sitzung_.Einstellungen().ZeitZoom.SetValue(z);
    if (TEditorFensterVerwaltung *f = sitzung_.Plan().EditorFenster()) f->EditorenNeueDaten();
  };
}

// Both hooks capture this frame but are stored in the session's module, so they are cleared before
// the frame is gone; a later call would reach a dead object. The frame signs off only if the
// session still has it registered.
TFenster::~TFenster() {
  sitzung_.Modul().ZoomSetzen = nullptr;
  sitzung_.Modul().GleisbelegungOeffnen = nullptr;
  // The timetable windows go with their lines, before the document area.
  if (sitzung_.Rahmen() == this) sitzung_.RahmenAbmelden();
}

TEditorFenster *TFenster::EditorFenster(uint16_t nr) const { return sitzung_.EditorFenster(nr); }

TEditorFenster *TFenster::AktivesEditorFenster() const { return qobject_cast<TEditorFenster *>(ActiveChild()); }

void TFenster::BearbeitenMenueErgaenzen(QMenu *m) { UndoMenueEinfuegen(m, sitzung_.Plan()); }

// The first source with a text wins: undo, then Betrieb, then this frame's table, then the base
// class.
QString TFenster::GetMenueBeschreibung(uint16_t cm) {
  if (const QString u = UndoMenueBeschreibung(cm, sitzung_.Plan()); !u.isEmpty()) return u;
  if (const QString b = BetriebMenueBeschreibung(cm); !b.isEmpty()) return b;
  const QString s = FahrplanMenueBeschreibung(cm);
  return s.isEmpty() ? TNewMDIWindow::GetMenueBeschreibung(cm) : s;
}

void TFenster::SetupWindow() {
  setAcceptDrops(true);
  UpdateDatenbank();
  AllgOptionenAnwenden(this, sitzung_.Einstellungen());
  // The default text has to be set before the empty SetHelpText, which makes the line show it.
  StatusZeile->SetDefaultText(ProgrammBanner());
  StatusZeile->SetHelpText();
  ShowDateiname();
}

void TFenster::ShowDateiname() { setWindowTitle(FensterTitel(dateiname, dateinamegueltig)); }

// The close item is enabled just while the session reports an open database. CMdb_open calls this
// even if its dialog brings no database, because the old one has been closed by then.
void TFenster::UpdateDatenbank() {
  EnableMenuItem(Cmd::CMdb_close, sitzung_.OffeneDatenbank() != nullptr);
  if (NetzFenster) NetzFenster->UpdateDatenbankStatic();
}

// An unchanged plan is dropped without a question. For a changed one, Yes leads to Sichern, No
// drops it and Cancel keeps it; a failed or cancelled save counts like Cancel, so the plan stays
// in memory. On true the plan is empty, but dateiname and dateinamegueltig can still name the old
// file: a caller that goes on must reset them or load at once, or a save would write the empty
// plan there.
bool TFenster::Schliessen() {
  TEditorFahrplanDaten &daten = sitzung_.Plan();
  bool ergebnis = true;
  if (daten.GetVeraendert()) {
    MessageBeep(0);
    switch (MessageBox(this,
                       QStringLiteral("Sie haben noch ungesicherte Daten im Speicher! Sollen die vorher noch "
                                      "gesichert werden?"),
                       QStringLiteral("Achtung!"), MB_YESNOCANCEL | MB_ICONQUESTION)) {
      case IDYES: ergebnis = Sichern(); break;
      case IDNO: ergebnis = true; break;
      default: ergebnis = false; break;
    }
    // A save that failed leaves no valid file name behind.
    if (!ergebnis) ShowDateiname();
  }
  if (ergebnis) {
    daten.ReInit();
    if (NetzFenster) NetzFenster->NeueDaten();
  }
  return ergebnis;
}

// The result of the write becomes the new validity: after a failed write the next save asks for a
// name instead of trying the same file again.
bool TFenster::Sichern() {
  if (!dateinamegueltig) return SichernAls();
  dateinamegueltig = sitzung_.Plan().DateiSichern(dateiname);
  return dateinamegueltig;
}

bool TFenster::SichernAls(bool *abgebrochen) {
  // The plan's own file; an imported plan beside its source under its base
  // name; otherwise the folder of the last plan.
  QString vorschlag;
  // An import from /plans/nord.v2.fpl proposes /plans/nord.v2.pln, because completeBaseName cuts
  // only the last suffix. With none of the three known, the proposal stays empty.
  if (dateinamegueltig)
    vorschlag = dateiname;
  else if (!importQuelle_.isEmpty())
    vorschlag = QFileInfo(importQuelle_).absolutePath() + QLatin1Char('/') +
                QFileInfo(importQuelle_).completeBaseName() + QStringLiteral(".pln");
  else if (const QString o = zuletzt_.Ordner("Fahrplan"); !o.isEmpty())
    vorschlag = o + QLatin1Char('/');
  const QString datei =
      getSaveFileName(this, QStringLiteral("Fahrplan Sichern"), planFilter(), QStringLiteral("pln"), vorschlag);
  // Cancelling, a refused import name and a failed write all return false. Only cancelling sets
  // *abgebrochen to true, which lets a caller tell it from the other two.
  if (abgebrochen) *abgebrochen = datei.isEmpty();
  if (datei.isEmpty()) return false;
  // A plan never goes over a timetable of another program (the source of an import).
  if (IstImportDatei(datei)) return ImportZielAbgelehnt(this, datei);
  dateiname = datei;
  // The folder is remembered before the write, so the next dialog starts there even if writing
  // fails; the list of recent plans takes the file only after success.
  zuletzt_.OrdnerMerken("Fahrplan", datei);
  dateinamegueltig = sitzung_.Plan().DateiSichern(dateiname);
  if (dateinamegueltig) zuletztBenutzt();
  return dateinamegueltig;
}

// Replaces the plan without asking, so the question about unsaved data belongs before the call:
// CMFileOpen, WMDropFile and the recent plans run Schliessen first. An import returns early and
// does not enter the recent plans, since these hold files saved or loaded as plans.
void TFenster::laden(const QString &datei) {
  importQuelle_.clear();
  if (IstImportDatei(datei)) {
    // An imported plan has no file of its own: saving asks for a new name.
    dateiname.clear();
    dateinamegueltig = false;
    // The source is noted only after a successful import; otherwise the save dialog would start
    // beside a file the plan did not come from.
    if (ImportOeffnen(this, sitzung_.Plan(), datei)) importQuelle_ = datei;
    if (NetzFenster) NetzFenster->NeueDaten();
    ShowDateiname();
    return;
  }
  dateiname = datei;
  dateinamegueltig = sitzung_.Plan().DateiLaden(dateiname);
  if (NetzFenster) NetzFenster->NeueDaten();
  ShowDateiname();
  // A plan that loaded joins the recent plans. One that failed is forgotten only if the file no
  // longer exists, so a file that is there but did not load stays selectable.
  if (dateinamegueltig)
    zuletztBenutzt();
  else if (!QFileInfo::exists(datei))
    zuletzt_.DateiVergessen(datei);
  zuletztMenue();
}

void TFenster::zuletztBenutzt() {
  zuletzt_.DateiMerken(dateiname);
  zuletztMenue();
}

// Finds the file menu by looking for the one that contains the exit action, so its title and
// position may change. Without that action or menu the recent plans are left out. Picking an entry
// runs Schliessen first, and a cancel there keeps the current plan.
void TFenster::zuletztMenue() {
  QAction *ende = MenuAction(CM_EXIT);
  if (!ende) return;
  QMenu *datei = nullptr;
  for (QAction *a : menuBar()->actions())
    if (a->menu() && a->menu()->actions().contains(ende)) datei = a->menu();
  if (!datei) return;
  ZuletztMenue(datei, ende, zuletzt_.Dateien(), [this](const QString &d) {
    if (Schliessen()) laden(d);
  });
}

void TFenster::CMneu() {
  if (Schliessen()) dateinamegueltig = false;
  ShowDateiname();
}

// The current plan is closed before the dialog opens. Cancelling the dialog therefore leaves an
// empty plan without a name, and the caption is refreshed for that.
void TFenster::CMFileOpen() {
  if (!Schliessen()) return;
  dateinamegueltig = false;
  dateiname.clear();
  const QString ordner = zuletzt_.Ordner("Fahrplan");
  const QString datei =
      getOpenFileName(this, QStringLiteral("Fahrplan Laden"), planFilter() + ImportFilter(), QStringLiteral("pln"),
                      ordner.isEmpty() ? QString() : ordner + QLatin1Char('/'));
  if (!datei.isEmpty()) {
    zuletzt_.OrdnerMerken("Fahrplan", datei);
    laden(datei);
    return;
  }
  ShowDateiname();
}

void TFenster::CMFileSave() {
  dateinamegueltig = Sichern();
  ShowDateiname();
}

void TFenster::CMFileSaveAs() {
  // A cancelled dialog is a result of false as well: the plan has no valid file then.
  dateinamegueltig = SichernAls();
  ShowDateiname();
}

void TFenster::CMdb_open() {
  TBahnhofsDatenbank &db = sitzung_.Datenbank();
  if (db.IsOpen()) db.Close();
  // The library's dialog starts in the folder of the last database.
  platform::setStartFolder(QStringLiteral("bf"), zuletzt_.Ordner("Datenbank"));
  db.OpenDialog(this);
  // The start folder is meant for this one dialog and is taken back right after it.
  platform::setStartFolder(QStringLiteral("bf"), QString());
  if (db.IsOpen()) zuletzt_.OrdnerMerken("Datenbank", db.GetFileName());
  UpdateDatenbank();
}

void TFenster::CMdb_close() {
  sitzung_.Datenbank().Close();
  UpdateDatenbank();
}

void TFenster::CMdb_status() { sitzung_.Datenbank().ExecuteStatusDialog(this); }

void TFenster::CMKolmarn() {
  const TBahnhofsDatenbank &db = sitzung_.Datenbank();
  StartKolmarn(db.IsOpen() ? db.GetFileName() : QString());
}

void TFenster::CMDatenCheck() { DatenCheck(this, sitzung_.Plan()); }

void TFenster::AuswahlLoesen() { sitzung_.Modul().DragZug.KillCursor(); }

void TFenster::CMZugListe() {
  AuswahlLoesen();
  if (ExecuteZugListeDialog(this, sitzung_.Plan(), sitzung_.Einstellungen())) sitzung_.Plan().ZuegeVeraendert();
}

void TFenster::CMZuegeVerschieben() {
  AuswahlLoesen();
  if (ExecuteZuegeVerschieben(this, sitzung_.Plan())) sitzung_.Plan().ZuegeVeraendert();
}

void TFenster::CMNotfallkopien() {
  TNotfallkopie *k = sitzung_.Notfallkopie();
  // The check stands before Schliessen so that the current plan stays open when there is nothing
  // to recover.
  if (!k || k->FremdeIds().isEmpty()) {
    MessageBox(this, QStringLiteral("Es gibt keine ungesicherten Fahrpläne abgebrochener Fahrplan-Editoren."),
               QStringLiteral("Wiederherstellung"), MB_OK | MB_ICONINFORMATION);
    return;
  }
  if (!Schliessen()) return;
  dateinamegueltig = false;
  dateiname.clear();
  if (!k->Anbieten(NotfallRahmen())) ShowDateiname();
}

// The callbacks capture this frame and act on it when called, so the returned structure must not
// be used after the frame is destroyed.
TNotfallkopie::RRahmen TFenster::NotfallRahmen() {
  TNotfallkopie::RRahmen r;
  r.Fenster = this;
  r.Plan = [this](const QString &datei, bool gueltig) {
    dateiname = datei;
    dateinamegueltig = gueltig;
    if (NetzFenster) NetzFenster->NeueDaten();
    ShowDateiname();
  };
  r.Datenbank = [this](const QString &datenbank) {
    TBahnhofsDatenbank &db = sitzung_.Datenbank();
    // A path that is no longer a file is not passed to OpenDirect at all. The leading :: is needed
    // because the member StatusZeile hides the free function of the same name. UpdateDatenbank
    // runs whether or not the opening worked.
    if (!QFileInfo(datenbank).isFile() || !db.OpenDirect(datenbank))
      ::StatusZeile(QStringLiteral("Die Bahnhofsdatenbank „%1“ ließ sich nicht wieder öffnen.").arg(datenbank));
    UpdateDatenbank();
  };
  return r;
}

// The marker goes into the default text, so it shows again each time a help text is cleared.
void TFenster::NotfallkopieFehlt(bool fehlt) {
  StatusZeile->SetDefaultText(fehlt ? ProgrammBanner() + QStringLiteral(" – ohne Wiederherstellungskopie!")
                                    : ProgrammBanner());
  StatusZeile->SetHelpText();
}

void TFenster::CMDebugStandart() {
  if (!Schliessen()) return;
  laden(DebugPlanDatei());
}

void TFenster::CMabout() {
  // No help text: the line shows the banner again.
  StatusZeile->SetHelpText();
  AboutBox(this, dateiname, dateinamegueltig);
}

void TFenster::CMHilfeInhalt() { ZeigeHilfe(this, 0); }

void TFenster::CMZugStarten() { sitzung_.Modul().CMZugStarten(this); }

void TFenster::CMZugAbbrechen() { sitzung_.Modul().CMZugAbbrechen(); }

// The active timetable window is passed along; it is nullptr while another window, such as the
// network window, is active.
void TFenster::CMZugFertig() { sitzung_.Modul().CMZugFertig(AktivesEditorFenster()); }

void TFenster::WMUserParamLaden(const QString &datei) { laden(datei); }

// Returns at once and leaves the loading to the event loop. The method is looked up by its name at
// run time, so WMUserParamLaden has to stay Q_INVOKABLE with one QString, and a rename must change
// the text here too.
void TFenster::ParamLadenPosten(const QString &datei) {
  QMetaObject::invokeMethod(this, "WMUserParamLaden", Qt::QueuedConnection, Q_ARG(QString, datei));
}

// An empty list, as after a drop of web links alone, is passed over in silence, and more than one
// file is refused before the current plan is touched.
void TFenster::WMDropFile(const QStringList &dateien) {
  if (dateien.isEmpty()) return;
  if (dateien.size() > 1) {
    MessageBox(this,
               QStringLiteral("Sie wollten mehrere Dateien in den Fahrplaneditor versenken, der Fahrplaneditor "
                              "kann aber nur einen Fahrplan zu einem Zeitpunkt verkraften!!!"),
               QStringLiteral("Drag and Drop"), MB_OK);
    return;
  }
  if (Schliessen()) laden(dateien.first());
}

bool TFenster::canclose() { return Schliessen(); }

// The place is written only when closing goes ahead; after a cancel the event is ignored and the
// window stays.
void TFenster::closeEvent(QCloseEvent *e) {
  if (canclose()) {
    // The place of the frame for the next start.
    zuletzt_.GeometrieSchreiben(this);
    e->accept();
  } else {
    e->ignore();
  }
}

// Nothing is asked if the plan is unchanged, or if the session manager permits no dialog, which
// Schliessen would need. allowsInteraction grants the right to ask until release, so release
// follows on both outcomes, also after cancel has asked to stop the log-off.
void TFenster::commitData(QSessionManager &manager) {
  if (!sitzung_.Plan().GetVeraendert()) return;
  if (!manager.allowsInteraction()) return;
  if (!Abmelden()) manager.cancel();
  manager.release();
}

bool TFenster::Abmelden() {
  if (!Schliessen()) return false;
  zuletzt_.GeometrieSchreiben(this);
  // Should another program refuse the log-off, a save must not write the empty
  // plan over the file.
  dateinamegueltig = false;
  ShowDateiname();
  return true;
}

void TFenster::dragEnterEvent(QDragEnterEvent *e) {
  if (e->mimeData()->hasUrls()) e->acceptProposedAction();
}

void TFenster::dropEvent(QDropEvent *e) {
  QStringList dateien;
  // Only local files count: one plan dragged together with a web link is a single file and gets
  // loaded.
  for (const QUrl &u : e->mimeData()->urls())
    if (u.isLocalFile()) dateien << u.toLocalFile();
  e->acceptProposedAction();
  WMDropFile(dateien);
}
