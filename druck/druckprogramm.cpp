/*
 * Starts druck from its command line: batch calls go to BatchMain, any other call loads one plan
 * file and lets the user put print jobs together in windows. The status window opens the job list
 * once it is up; the list's OK turns the jobs into printouts of the shared TDrucker, and a queued
 * call then prints them and leaves the event loop. TDruckProgramm holds plan and printer by
 * reference, so both must outlive the windows. After the loop a handed-over plan file is removed
 * and the printouts are dropped before the plan object goes.
 */
#include "druckprogramm.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>

#include <cstdlib>

#include "batch.h"
#include "vorschau.h"
#include "blattdialog.h"
#include "drucker.h"
#include "gleisbelegungdruck.h"
#include "trassikplan.h"
#include "platform/coreuihooks.h"
#include "platform/messagebox.h"
#include "platform/qtsprache.h"
#include "platform/resources.h"
#include "platform/text.h"
#include "ressourcen.h"
#include "tabellendialog.h"
#include "tabellenplan.h"
#include "ui_printersetupb.h"
#include "ui_druckmain.h"
#include "ui_druckwahl.h"

void InfoBox(QWidget *owner, const QString &text) {
  const int r = platform::MessageBox(owner, text, QStringLiteral("Info"),
                                     platform::MB_OKCANCEL | platform::MB_ICONINFORMATION | platform::MB_SYSTEMMODAL);
  // _Exit leaves without destructors and without the steps after the event loop, so a handed-over
  // plan file is not removed in this case.
  if (r == platform::IDCANCEL) std::_Exit(0);
}

bool IstUebergebenePlanDatei(const QString &datei) {
  // The result decides whether DruckFensterLauf deletes the file, so every condition has to hold.
  // Case does not matter: "pln12.tmp" fits, "plan.tmp" does not.
  const QFileInfo fi(datei);
  if (!fi.fileName().startsWith(QLatin1String("PLN"), Qt::CaseInsensitive)) return false;
  if (fi.suffix().compare(QLatin1String("TMP"), Qt::CaseInsensitive) != 0) return false;
  // Canonical paths resolve symbolic links, so two spellings of the temporary folder compare
  // equal. Only the folder itself counts, not its subfolders, and a folder that does not exist
  // gives an empty path and so false.
  const QString ordner = QFileInfo(fi.absolutePath()).canonicalFilePath();
  const QString temp = QFileInfo(QDir::tempPath()).canonicalFilePath();
  return !ordner.isEmpty() && ordner == temp;
}

// ---------------------------------------------------------------- printer choice

TDruckerWahlDialog::TDruckerWahlDialog(QWidget *parent, TDrucker &drucker)
    : TDialog(parent, UiTemplate<Ui::PRINTERSETUPB>()), drucker_(drucker) {
  connect(ControlAs<QPushButton>(101), &QPushButton::clicked, this, [this] { Setup(); });
  connect(ControlAs<QListWidget>(100), &QListWidget::itemDoubleClicked, this, [this] { OK(); });
}

TDruckerWahlDialog::~TDruckerWahlDialog() = default;

void TDruckerWahlDialog::SetupWindow() {
  auto *l = ControlAs<QListWidget>(100);
  liste_ = TDrucker::Liste();
  // Rows of the list box, liste_ and einstellungen_ share one index. A null entry means Setup was
  // not opened for that printer.
  einstellungen_.resize(liste_.size());
  const RDruckerEintrag aktuell = drucker_.Aktuell();
  for (std::size_t i = 0; i < liste_.size(); ++i) {
    l->addItem(DruckerZeile(liste_[i]));
    if (liste_[i] == aktuell) l->setCurrentRow(static_cast<int>(i));
  }
  // The current printer may be missing from the list, for instance when its queue is gone; the
  // first row is then preselected.
  if (l->currentRow() < 0 && l->count() > 0) l->setCurrentRow(0);
}

// Settings are made at the first press for a row and kept for later presses, so changes survive
// switching between printers. They stay in this dialog until OK hands them over, and Cancel drops
// them.
void TDruckerWahlDialog::Setup() {
  const int i = ControlAs<QListWidget>(100)->currentRow();
  if (i < 0) return;
  auto &e = einstellungen_[static_cast<std::size_t>(i)];
  if (!e) {
    const RDruckerEintrag &d = liste_[static_cast<std::size_t>(i)];
    e = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // The printer in use starts from its present page layout, so the page setup shows the size and
    // orientation chosen before.
    if (d == drucker_.Aktuell() && drucker_.Einstellungen()) e->setPageLayout(drucker_.Einstellungen()->pageLayout());
    if (d.PdfDatei)
      e->setOutputFormat(QPrinter::PdfFormat);
    else
      e->setPrinterName(d.Device);
  }
  QPageSetupDialog s(e.get(), this);
  s.exec();
}

void TDruckerWahlDialog::OK() {
  const int i = ControlAs<QListWidget>(100)->currentRow();
  if (i >= 0) {
    // Waehlen makes new default settings, so those from the page setup must follow it; the other
    // way round they would be overwritten. Without a selected row the old printer stays.
    drucker_.Waehlen(liste_[static_cast<std::size_t>(i)]);
    if (einstellungen_[static_cast<std::size_t>(i)] && drucker_.Status == 0)
      drucker_.EinstellungenUebernehmen(std::move(einstellungen_[static_cast<std::size_t>(i)]));
  }
  done(IDOK);
}

// ---------------------------------------------------------------- job list

TDruckWahlDialog::TDruckWahlDialog(QWidget *parent, TDruckProgramm &programm)
    : TDialog(parent, UiTemplate<Ui::DRUCKWAHL>()), p_(programm) {
  connect(ControlAs<QPushButton>(501), &QPushButton::clicked, this, [this] { Neu(); });
  connect(ControlAs<QPushButton>(502), &QPushButton::clicked, this, [this] { Mod(); });
  connect(ControlAs<QPushButton>(503), &QPushButton::clicked, this, [this] { Loeschen(); });
  connect(ControlAs<QPushButton>(500), &QPushButton::clicked, this, [this] { Druckerwahl(); });
  connect(ControlAs<QPushButton>(107), &QPushButton::clicked, this, [this] { Buch(); });
  connect(ControlAs<QPushButton>(108), &QPushButton::clicked, this, [this] { Spezial(); });
  connect(ControlAs<QListWidget>(505), &QListWidget::itemDoubleClicked, this, [this] { Mod(); });
}

void TDruckWahlDialog::SetupWindow() { ListeZeigen(); }

// Rebuilds the list so that row numbers equal indexes in Auftraege, which Mod and Loeschen depend
// on; call it after every change to the jobs. The old row is chosen again if it still exists:
// after deleting row 2 of rows 0 to 2, none is.
void TDruckWahlDialog::ListeZeigen() {
  auto *l = ControlAs<QListWidget>(505);
  const int zeile = l->currentRow();
  l->clear();
  for (const RDruckAuftrag &a : Auftraege) l->addItem(platform::fromCp1252(a.Titel));
  if (zeile >= 0 && zeile < l->count()) l->setCurrentRow(zeile);
  Control(502)->setEnabled(!Auftraege.empty());
  Control(503)->setEnabled(!Auftraege.empty());
}

// Shows the message itself, so callers just return on false.
bool TDruckWahlDialog::ZuegeVorhanden() {
  if (p_.Plan.ZuegeGetAnzahl() > 0) return true;
  platform::MessageBox(
      this, QStringLiteral("Um Fahrpläne zu drucken, müssen Sie erst Fahrplan-Linien und Züge definiert sein!"),
      QStringLiteral("Drucken noch nicht möglich"), platform::MB_OK | platform::MB_ICONHAND);
  return false;
}

void TDruckWahlDialog::Neu() {
  RDruckAuftrag a = p_.Zaehler.Neu();
  if (!ZuegeVorhanden()) return;
  // The dialog edits the local job through a reference, and only OK adds it to the list; Cancel
  // leaves the list as it was.
  TFahrplanDruckenDialog d(this, a, p_.Plan);
  if (d.Execute() == IDOK) {
    Auftraege.push_back(std::move(a));
    ListeZeigen();
  }
}

void TDruckWahlDialog::Buch() {
  RDruckAuftrag a = NeuerTabellenAuftrag(p_.Zaehler, tabellen::TArt::Buchfahrplan);
  if (!ZuegeVorhanden()) return;
  // The dialog works on this table form of the plan, which is read anew for each dialog and must
  // be declared before it to outlive it.
  const tabellen::RPlan plan = TabellenPlanLesen(p_.Plan);
  TTabellenDialog d(this, a, plan);
  if (d.Execute() == IDOK) {
    Auftraege.push_back(std::move(a));
    ListeZeigen();
  }
}

void TDruckWahlDialog::Mod() {
  auto *l = ControlAs<QListWidget>(505);
  const int i = l->currentRow();
  // A list box can have a current row without a selection, so both are tested before the index is
  // used.
  if (i < 0 || i >= static_cast<int>(Auftraege.size()) || l->selectedItems().isEmpty()) {
    platform::MessageBeep(platform::MB_ICONHAND);
    return;
  }
  // A reference into the vector: the dialog changes the job in place, so no job may be added or
  // removed while it is open.
  RDruckAuftrag &a = Auftraege[static_cast<std::size_t>(i)];
  // Handled before the train check, because occupancy charts need only stations, the same
  // condition as in Spezial.
  if (a.Gleisbelegung) {
    TGleisbelegungDialog d(this, a, p_.Plan);
    d.Execute();
    ListeZeigen();
    return;
  }
  if (!ZuegeVorhanden()) return;
  if (a.Tabelle) {
    const tabellen::RPlan plan = TabellenPlanLesen(p_.Plan);
    TTabellenDialog d(this, a, plan);
    d.Execute();
  } else {
    TFahrplanDruckenDialog d(this, a, p_.Plan);
    d.Execute();
  }
  // Redrawn whatever the dialog answered, since the job's title may have changed.
  ListeZeigen();
}

void TDruckWahlDialog::Loeschen() {
  auto *l = ControlAs<QListWidget>(505);
  const int i = l->currentRow();
  if (i < 0 || i >= static_cast<int>(Auftraege.size()) || l->selectedItems().isEmpty()) {
    platform::MessageBeep(platform::MB_ICONHAND);
    return;
  }
  Auftraege.erase(Auftraege.begin() + i);
  ListeZeigen();
}

void TDruckWahlDialog::Spezial() {
  RDruckAuftrag a = NeuerGleisbelegungsAuftrag(p_.Zaehler);
  if (p_.Plan.NodesGetAnzahl() == 0) {
    platform::MessageBox(this, QStringLiteral("Um Gleisbelegungen zu drucken, muss der Fahrplan Bahnhöfe enthalten!"),
                         QStringLiteral("Drucken noch nicht möglich"), platform::MB_OK | platform::MB_ICONHAND);
    return;
  }
  TGleisbelegungDialog d(this, a, p_.Plan);
  if (d.Execute() == IDOK) {
    Auftraege.push_back(std::move(a));
    ListeZeigen();
  }
}

void TDruckWahlDialog::Druckerwahl() {
  // Always offered: with the PDF file printer in the list there is always a usable choice.
  TDruckerWahlDialog d(this, p_.Drucker);
  d.Execute();
}

void TDruckWahlDialog::OK() {
  // Without jobs OK acts as Cancel, which asks nothing for an empty list and so ends the program.
  if (Auftraege.empty()) {
    Cancel();
    return;
  }
  for (RDruckAuftrag &a : Auftraege) {
    // Jobs not meant for the printer get no printout and are dropped with the list below. If that
    // leaves no printout at all, the status window ends the program without printing.
    if (!a.AnDrucker) continue;
    if (a.Tabelle) {
      p_.Drucker.Ausdrucke.push_back(std::make_unique<TTabellenDruck>(std::move(a), p_.Plan, p_.DateiName));
    } else if (a.Gleisbelegung) {
      p_.Drucker.Ausdrucke.push_back(std::make_unique<TGleisbelegungDruck>(std::move(a), p_.Plan));
    } else {
      auto d = std::make_unique<TBildfahrplanDruck>(std::move(a), p_.Plan);
      if (!p_.Uebergeben) d->PlanName = p_.DateiName;
      p_.Drucker.Ausdrucke.push_back(std::move(d));
    }
  }
  // The jobs used above have been moved from, so their entries must not be read again.
  Auftraege.clear();
  done(IDOK);
}

void TDruckWahlDialog::Cancel() {
  // Asks only when jobs would be lost; any answer but yes returns without done and keeps the
  // dialog open.
  if (!Auftraege.empty() && platform::MessageBox(this, QStringLiteral("Soll der Druckvorgang abgebrochen werden"),
                                                 QStringLiteral("Abbrechen ??"),
                                                 platform::MB_YESNO | platform::MB_ICONQUESTION) != platform::IDYES)
    return;
  done(IDCANCEL);
}

void TDruckWahlDialog::IDHilfe() {
  platform::MessageBox(this, QStringLiteral("Hilf dir selbst !!"), QStringLiteral("DIE HILFE"),
                       platform::MB_OK | platform::MB_ICONHAND);
}

// ---------------------------------------------------------------- status window

TDruckStatusFenster::TDruckStatusFenster(TDruckProgramm &programm)
    : TDialog(nullptr, UiTemplate<Ui::DRUCKMAIN>()), p_(programm) {
  setWindowIcon(platform::loadIcon(QStringLiteral("FAHRDRUCKICON")));
  setObjectName(QStringLiteral("druckwindow"));
  setModal(false);
}

void TDruckStatusFenster::StatusSetzen(const QString &text) { ControlAs<QLabel>(20)->setText(text); }

void TDruckStatusFenster::SetupWindow() {
  // The job list runs once the window is up.
  QTimer::singleShot(0, this, [this] {
    TDruckWahlDialog wahl(this, p_);
    // The queued call runs after this function has returned, so the job list dialog is destroyed
    // before printing starts.
    if (wahl.Execute() == IDOK)
      QMetaObject::invokeMethod(
          this, [this] { Drucken(); }, Qt::QueuedConnection);
    else
      QCoreApplication::exit(0);
  });
}

void TDruckStatusFenster::Drucken() {
  if (!p_.Drucker.Ausdrucke.empty()) {
    StatusSetzen(QStringLiteral("Übermittelle Daten an Drucker..."));
    // False covers a failed document, an abort and a cancelled folder choice alike, so the box
    // appears for all of them. The program then ends with code 0 as after a success.
    if (!p_.Drucker.Print(this)) InfoBox(this, QStringLiteral("Fehler bei Druckvorbereitung"));
  }
  StatusSetzen(QStringLiteral("terminiere Programm"));
  QCoreApplication::exit(0);
}

// Only sets the flag and leaves the window open. TDrucker looks at it after each page, so the page
// being drawn is still finished, but its document is not delivered.
void TDruckStatusFenster::Cancel() { p_.Drucker.Abbruch = true; }

// ---------------------------------------------------------------- program run

namespace {

// The parameter list points into cp and at locals of this function, so these must live until
// AbortParam returns.
void Abbruch(const std::string &text) {
  const std::string cp = text;
  TOOL_PARAM p{TOOL_PARAM_TEXT, 0, cp.c_str()};
  TOOL_PARAMLIST l{&p, 1};
  DruckImporte().AbortParam(nullptr, DruckStrings(), 64, &l);
}

}  // namespace

int DruckFensterLauf(const QStringList &argumente) {
  DruckRessourcenLaden();
  platform::installCoreUiHooks();
  // Has to succeed before the first plan call; a value other than 0 is the number of the import
  // that was not found.
  if (const uint16_t fehlt = DruckImporteBinden()) {
    platform::MessageBox(nullptr, QString::fromStdString(FehlendeOrdinalMeldung("libtrassik.so / libmervak.so", fehlt)),
                         QStringLiteral("Fahrplandrucker"),
                         platform::MB_OK | platform::MB_ICONHAND | platform::MB_TASKMODAL);
    return 1;
  }
  DruckStrings();

  TDrucker drucker;
  // A start without a file shows the hint and still answers 0; with several arguments only the
  // first is used.
  if (argumente.isEmpty()) {
    platform::MessageBox(
        nullptr,
        QStringLiteral("Hier erscheint irgendwann mal eine File-Selectorbox !\rbis dahin wäre ich sehr "
                       "dankbar, wenn du im nächsten Versuch\reinen gültigen Dateinamen inner "
                       "Komandozeile angeben würdest !"),
        QStringLiteral("Fehlerhafte Komandozeile"), platform::MB_OK | platform::MB_TASKMODAL);
    return 0;
  }
  const QString datei = argumente.first();
  TTrassikPlan plan;
  if (!plan.DateiLaden(QFile::encodeName(datei).toStdString())) {
    platform::MessageBox(nullptr, QStringLiteral("Datei laden fehlgeschlagen"), QStringLiteral("Scheisse aber auch"),
                         platform::MB_OK | platform::MB_TASKMODAL);
  } else {
    TDruckProgramm programm{plan, drucker, {}, PlanDateiName(datei), IstUebergebenePlanDatei(datei)};
    {
      // The inner block destroys the window before the plan file is removed and the plan is
      // closed.
      TDruckStatusFenster fenster(programm);
      fenster.show();
      // Runs until the status window calls exit: after printing, or when the job list is
      // cancelled.
      QApplication::exec();
    }
    // Only a plan the editor handed over is removed after use.
    if (IstUebergebenePlanDatei(datei)) {
      platform::MessageBeep(platform::MB_OK);
      QFile::remove(datei);
    }
  }
  plan.Close();
  // drucker is declared before plan and so outlives it. Printouts keep references to the plan and
  // are therefore dropped while that object still exists.
  drucker.Ausdrucke.clear();
  return 0;
}

int DruckMain(int argc, char **argv) {
  QStringList argumente;
  for (int i = 1; i < argc; ++i) argumente << QString::fromLocal8Bit(argv[i]);
  if (IstBatchAufruf(argumente)) {
    // The switches are read before any application exists: a bad command
    // line needs no display.
    RBatchAuftrag auftrag;
    // A command line that cannot be read ends here with the exit code BatchAufruf.
    if (!BatchAufrufLesen(argumente, auftrag)) return BatchAufruf;
    if (auftrag.Hilfe || auftrag.Werte.count(QStringLiteral("--version"))) return BatchMain(auftrag);
    // A preview runs for a file manager, often without a display: never a window.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || IstVorschau(auftrag)) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt reads QT_QPA_PLATFORM when the application object is made, so the variable must be set
    // before this line. Batch runs need no widgets, hence no QApplication.
    QGuiApplication app(argc, argv);
    if (const uint16_t fehlt = DruckImporteBinden()) {
      std::fprintf(stderr, "druck: %s\n", FehlendeOrdinalMeldung("libtrassik.so / libmervak.so", fehlt).c_str());
      return 1;
    }
    return BatchMain(auftrag);
  }
  QApplication app(argc, argv);
  platform::installQtTranslations();
  QApplication::setApplicationName(QStringLiteral("Fahrplandrucker"));
  QApplication::setDesktopFileName(QStringLiteral("druck"));
  // Otherwise Qt could leave the event loop when the last visible window closes; the status window
  // ends it with exit instead.
  QApplication::setQuitOnLastWindowClosed(false);
  // Must be in place before the windowed run makes its first plan call, so that a fatal error is
  // reported through Abbruch.
  SetFatalerFehler(Abbruch);
  return DruckFensterLauf(argumente);
}
