/*
 * Builds and drives the main window over one open database. Refresh is the hub: it has the library
 * enumerate the stations through a plain callback into BfNummern, sorts them by name and fills the
 * list, so that row i of Liste and BfNummern[i] denote the same station. The add and edit commands
 * work on a local copy, write it to the database, save through Sichern and refresh with the number
 * that returns. Station numbers may change when the file is read again, so after a save by another
 * program NachLesen finds the selected station by its name.
 */
#include "browser.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QTimer>

#include "browserlogik.h"
#include "platform/messagebox.h"
#include "platform/resources.h"
#include "platform/text.h"
#include "ui_infogondrel.h"
#include "uikit/dialog.h"

#ifndef GONDREL_VERSION
// Has to be a string literal, since GondrelVersion hands it to QStringLiteral; the build may
// define its own value.
#define GONDREL_VERSION "0.2"
#endif

namespace {

// The window that receives the enumerated numbers, needed because the callback is a free function
// and gets nothing but the number. The constructor sets it, Refresh redirects it for the length of
// one enumeration, and the destructor clears it.
TBahnhofsBrowser *g_browser = nullptr;

// The enumeration's callback: the private message to the main window.
void AufzaehlungsRueckruf(uint16_t nr) {
  if (g_browser) g_browser->WMUserBahnhof(nr);
}

}  // namespace

// The exit item carries CM_EXIT, while the Alt+X in its text is bound in the constructor's key
// table and arrives as CMAltX. A key changed in a text here has to be changed in that table too.
const std::vector<RMenueEintrag> &GondrelMenue() {
  static const std::vector<RMenueEintrag> menue = {
      {GCmd::CMNeu, "&Datei", "&Neu..."},
      {GCmd::CMOeffnen, "&Datei", "&Öffnen...\tF3"},
      {GCmd::CMAuffrischen, "&Datei", "Auf&frischen"},
      {0, "&Datei", nullptr, MF_SEPARATOR},
      {CM_EXIT, "&Datei", "&Beenden\tAlt+X"},
      {GCmd::CMHinzufuegen, "&Bearbeiten", "&hinzufügen\tIns"},
      {GCmd::CMLoeschen, "&Bearbeiten", "&löschen\tDel"},
      {GCmd::CMEditieren, "&Bearbeiten", "&editieren\tEnter"},
      {GCmd::CMHilfe, "&Hilfe", "Hilfe über Gondrel\tF1", MF_HELP},
      {GCmd::CMHilfeIndex, "&Hilfe", "Hilfeindex Fahrplansoftware", MF_HELP},
      {0, "&Hilfe", nullptr, MF_SEPARATOR},
      {GCmd::CMInfo, "&Hilfe", "Info über Gondrel", MF_HELP},
      {GCmd::CMStatus, "&Hilfe", "Status der Datenbank", MF_HELP},
  };
  return menue;
}

// The buttons reuse the menu's command numbers, by which KnoepfeZeigen finds them. Array and
// definition are both static because the caller keeps only a reference; the count 5 includes the
// entry without a bitmap.
const RButtonZeileDef &GondrelButtonZeileDef() {
  static const RZeilenButtonDef eintraege[5] = {
      {"but_open_n", "but_open_g", GCmd::CMOeffnen},     {nullptr, nullptr, 0},
      {"but_plus_n", "but_plus_g", GCmd::CMHinzufuegen}, {"but_minus_n", "but_minus_g", GCmd::CMLoeschen},
      {"but_edit_n", "but_edit_g", GCmd::CMEditieren},
  };
  static const RButtonZeileDef def{eintraege, 5};
  return def;
}

QString GondrelMenueBeschreibung(uint16_t cm) {
  switch (cm) {
    case GCmd::CMNeu: return QStringLiteral("Erzeugen einer neuen Bahnhofsdatenbank");
    case GCmd::CMOeffnen: return QStringLiteral("Öffnen einer bestehenden Bahnhofsdatenbank");
    case GCmd::CMAuffrischen: return QStringLiteral("Neuanzeige der Datensätze");
    case CM_EXIT: return QStringLiteral("Und tschüss..");
    case GCmd::CMHinzufuegen: return QStringLiteral("Hinzufügen eines Datensatzes (=Bahnhofs)");
    case GCmd::CMLoeschen: return QStringLiteral("angewählten Datensatz (=Bahnhof) löschen");
    case GCmd::CMEditieren: return QStringLiteral("angewählten Datensatz (=Bahnhof) bearbeiten");
    case GCmd::CMInfo: return QStringLiteral("Informationen über Bahnhofs-Browser anzeigen");
    case GCmd::CMStatus: return QStringLiteral("Informationen über internen Zustand von BAHNHOF.DLL anzeigen");
    default: return QString();
  }
}

QString GondrelVersion() { return QStringLiteral(GONDREL_VERSION); }

void InfoGondrel(QWidget *parent) {
  ExecuteSetupDialog(parent, UiTemplate<Ui::InfoGondrel>(), [](QDialog *d) {
    if (auto *l = qobject_cast<QLabel *>(FindControl(d, 101))) l->setText(GondrelVersion());
    if (auto *l = d->findChild<QLabel *>(QStringLiteral("gondrel_grau")))
      l->setPixmap(platform::loadIcon(QStringLiteral("gondrel_grau")).pixmap(48, 48));
    // Binds the dialog to its layout's size hint, so it fits the version text and icon set above
    // and the user cannot resize it.
    if (QLayout *l = d->layout()) l->setSizeConstraint(QLayout::SetFixedSize);
  });
}

TBahnhofsBrowser *TBahnhofsBrowser::Instanz() { return g_browser; }

TBahnhofsBrowser::TBahnhofsBrowser(TBfDatenbank &db, TEditor editor)
    : TNewMDIWindow(QStringLiteral("Bahnhofs-Browser"), GondrelMenue(), GondrelButtonZeileDef()),
      Datenbank(db),
      BahnhofsEditor(std::move(editor)) {
  g_browser = this;
  setObjectName(QStringLiteral("Gondrel"));
  setWindowIcon(platform::loadIcon(QStringLiteral("gondrel")));
  resize(450, 400);

  // One window instead of document windows: the controls fill the client area.
  ClientWindow()->hide();
  QWidget *area = ClientArea();
  DateiTextFeld = new QLabel(area);
  DateiTextFeld->setTextFormat(Qt::PlainText);
  Liste = new QListWidget(area);
  Liste->setProperty("id", 42);
  Liste->setSelectionMode(QAbstractItemView::SingleSelection);
  Liste->setUniformItemSizes(true);
  InfoGruppe = new QGroupBox(QStringLiteral("angewählter Datensatz"), area);
  ZusammenfassungFeld = new QLabel(InfoGruppe);
  ZusammenfassungFeld->setTextFormat(Qt::PlainText);
  ZusammenfassungFeld->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  ZusammenfassungFeld->setWordWrap(true);
  InfoFeld = new QPlainTextEdit(InfoGruppe);
  InfoFeld->setReadOnly(true);
  InfoFeld->setFrameShape(QFrame::NoFrame);
  // Text on the group's grey, as a static text; the box scrolls a long info.
  InfoFeld->viewport()->setAutoFillBackground(false);
  InfoFeld->setStyleSheet(QStringLiteral("QPlainTextEdit { background: transparent; }"));

  // The selected station, not the current entry: the list makes its first
  // entry current without selecting it when it takes the focus.
  connect(Liste, &QListWidget::itemSelectionChanged, this, [this] {
    const QList<QListWidgetItem *> gewaehlt = Liste->selectedItems();
    const int zeile = gewaehlt.isEmpty() ? -1 : Liste->row(gewaehlt.front());
    // Translates the row into a station number. No selection, or a row beyond BfNummern, becomes
    // 0, which clears the info group.
    InfoGroupDisplayData(zeile >= 0 && static_cast<size_t>(zeile) < BfNummern.size() ? BfNummern[zeile] : 0);
  });
  connect(Liste, &QListWidget::itemDoubleClicked, this, [this] { SendCommand(GCmd::CMEditieren); });
  connect(&Waechter, &platform::DateiWaechter::geaendert, this, [this] { FremdeSicherung(); });

  DefineCommand(GCmd::CMNeu, [this] { CMNeu(); });
  DefineCommand(GCmd::CMOeffnen, [this] { CMOeffnen(); });
  DefineCommand(GCmd::CMAuffrischen, [this] { Refresh(); });
  DefineCommand(GCmd::CMHinzufuegen, [this] { CMHinzufuegen(); });
  DefineCommand(GCmd::CMLoeschen, [this] { CMLoeschen(); });
  DefineCommand(GCmd::CMEditieren, [this] { CMEditieren(); });
  DefineCommand(GCmd::CMInfo, [this] { CMInfo(); });
  DefineCommand(GCmd::CMStatus, [this] { Datenbank.ExecuteStatusDialog(this); });
  DefineCommand(GCmd::CMHilfe, [this] { ZeigeHilfe(this, 0); });
  DefineCommand(GCmd::CMHilfeIndex, [this] { ZeigeHilfe(this, 0); });
  DefineCommand(GCmd::CMHoch, [this] { CMHoch(); });
  DefineCommand(GCmd::CMRunter, [this] { CMRunter(); });
  // Alt+X, as the menu item names it, ends the program.
  DefineCommand(GCmd::CMAltX, [this] { close(); });

  // The accelerator table "Gondrel".
  const std::pair<QKeySequence, uint16_t> tasten[] = {
      {QKeySequence(Qt::Key_F1), GCmd::CMHilfe},           {QKeySequence(Qt::Key_Up), GCmd::CMHoch},
      {QKeySequence(Qt::Key_Down), GCmd::CMRunter},        {QKeySequence(Qt::Key_F3), GCmd::CMOeffnen},
      {QKeySequence(Qt::Key_Insert), GCmd::CMHinzufuegen}, {QKeySequence(Qt::Key_Delete), GCmd::CMLoeschen},
      {QKeySequence(Qt::Key_Return), GCmd::CMEditieren},   {QKeySequence(Qt::Key_Enter), GCmd::CMEditieren},
      {QKeySequence(Qt::ALT | Qt::Key_X), GCmd::CMAltX},
  };
  for (const auto &[taste, cm] : tasten) {
    auto *s = new QShortcut(taste, this);
    s->setContext(Qt::WindowShortcut);
    // The init capture copies the command number; C++17 does not let a lambda capture a structured
    // binding directly.
    connect(s, &QShortcut::activated, this, [this, cm = cm] { SendCommand(cm); });
  }

  // From here on the controls and commands exist. StatusZeile and ButtonZeile are touched only
  // after Init(), and the first Refresh() comes last because it writes to the labels, the list and
  // the buttons.
  Init();
  StatusZeile->SetSichtbar(true);
  ButtonZeile->SetPosition(oben);
  Refresh();
}

TBahnhofsBrowser::~TBahnhofsBrowser() {
  // Another browser may have registered itself since, and its entry must survive this window's
  // end.
  if (g_browser == this) g_browser = nullptr;
}

QString TBahnhofsBrowser::GetMenueBeschreibung(uint16_t cm) { return GondrelMenueBeschreibung(cm); }

void TBahnhofsBrowser::SizeClient(int x, int y, int w, int h) {
  // A size change can arrive before the constructor has made the controls, for instance from its
  // own resize().
  if (!Liste) return;
  const RBrowserLayout l = BrowserLayout(x, y, w, h);
  DateiTextFeld->setGeometry(l.DateiText);
  Liste->setGeometry(l.Liste);
  InfoGruppe->setGeometry(l.InfoGruppe);
  // Both fields are children of the group, so their rectangles are computed from its size alone
  // and not from its place in the client area.
  ZusammenfassungFeld->setGeometry(ZusammenfassungRect(l.InfoGruppe.width(), l.InfoGruppe.height()));
  InfoFeld->setGeometry(InfoTextRect(l.InfoGruppe.width(), l.InfoGruppe.height()));
}

bool TBahnhofsBrowser::Start(const QStringList &argumente) {
  if (argumente.size() > 1) {
    platform::MessageBox(
        this, QStringLiteral("Sie haben Gondrel mit mehr als einem Parameter aufgerufen, das ist nicht erlaubt!"),
        QStringLiteral("Kommandozeilenparameter"), platform::MB_OK | platform::MB_ICONSTOP);
    return false;
  }
  // Without an argument OpenDirect is skipped and the window starts with no database; with one
  // argument a failed opening ends the program.
  if (argumente.size() == 1 && !Datenbank.OpenDirect(this, argumente.front())) {
    platform::MessageBox(this,
                         QStringLiteral("Die Datei, die als Kommandozeilenparameter angegeben war, konnte nicht "
                                        "geöffnet werden."),
                         QStringLiteral("Kommandozeilenparameter"), platform::MB_OK | platform::MB_ICONSTOP);
    return false;
  }
  Refresh();
  return true;
}

void TBahnhofsBrowser::WMUserBahnhof(uint16_t nr) { BfNummern.push_back(nr); }

void TBahnhofsBrowser::Refresh(uint16_t s) {
  // The callback only appends, so the old numbers have to go first. The parameter s is a station
  // number and not a row, because sorting can move the station to another row.
  BfNummern.clear();
  {
    // Keeps the selection handler quiet while the list and BfNummern do not match.
    const QSignalBlocker b(Liste);
    Liste->clear();
  }
  if (!Datenbank.IsOpen()) {
    Waechter.beobachten(QString());
    DateiTextFeld->setText(DateiText(QString(), false));
    InfoGroupDisplayData(0);
    KnoepfeZeigen(false);
    return;
  }
  // The file as the list shows it (the enumeration reads it again when it changed).
  const QString datei = Datenbank.GetFileName();
  // Settled before the enumeration: if the file were marked as seen only afterwards, a save
  // arriving in between would pass unnoticed.
  if (datei != Waechter.datei())
    Waechter.beobachten(datei);
  else
    Waechter.gesehen();
  TBahnhofsBrowser *vorher = g_browser;
  g_browser = this;
  const TBfError e = Datenbank.Aufzaehlung(&AufzaehlungsRueckruf);
  g_browser = vorher;
  // An error is reported but does not end the rebuild; the numbers delivered up to then are still
  // listed.
  if (e != KeinFehler) InternerFehler(QStringLiteral("Aufbauen"));
  DateiTextFeld->setText(DateiText(datei, true));

  std::vector<std::string> namen;
  namen.reserve(BfNummern.size());
  for (uint16_t nr : BfNummern) {
    RBfBahnhofsDaten d{};
    // An unreadable record gets an empty name instead of being skipped, so that namen and
    // BfNummern stay parallel and one index serves both.
    namen.push_back(Datenbank.GetData(nr, d) == KeinFehler ? bf::GetName(d) : std::string());
  }
  // Sorts positions, not names, and does so on the raw CP1252 bytes; the conversion to QString
  // below is for display only.
  const std::vector<size_t> reihe = NamensReihenfolge(namen);
  std::vector<uint16_t> sortiert;
  sortiert.reserve(reihe.size());
  QStringList eintraege;
  eintraege.reserve(static_cast<qsizetype>(reihe.size()));
  int auswahl = -1;
  // The selected row is the count of entries placed so far. Example: numbers 1, 2, 3 named Ulm,
  // Aalen, Köln give reihe 1, 2, 0 and sortiert 2, 3, 1; with s = 3 auswahl becomes 1.
  for (size_t i : reihe) {
    if (s != 0 && BfNummern[i] == s) auswahl = static_cast<int>(sortiert.size());
    sortiert.push_back(BfNummern[i]);
    eintraege << platform::fromCp1252(namen[i]);
  }
  // Not before the loop has ended, as it still indexes the unsorted numbers, and before the rows
  // are added, so that they match from the start.
  BfNummern.swap(sortiert);
  {
    const QSignalBlocker b(Liste);
    Liste->addItems(eintraege);
    if (auswahl >= 0) Liste->setCurrentRow(auswahl);
  }
  // The list's signals were blocked above, so the info group is filled here, once. A station s
  // that was not found clears it.
  InfoGroupDisplayData(auswahl >= 0 ? s : 0);
  KnoepfeZeigen(true);
}

void TBahnhofsBrowser::InfoGroupDisplayData(uint16_t nr) {
  if (nr == 0) {
    ZusammenfassungFeld->clear();
    InfoFeld->clear();
    return;
  }
  RBfBahnhofsDaten d{};
  if (Datenbank.GetData(nr, d) != KeinFehler) {
    InternerFehler(QStringLiteral("InfoGroup.DisplayData"));
    return;
  }
  ZusammenfassungFeld->setText(Zusammenfassung(d, Datenbank.GetGleisAnzahl(nr)));
  Datenbank.Info2Window(nr, InfoFeld);
}

void TBahnhofsBrowser::FremdeSicherung() {
  // Not under a dialog: a command that runs holds its station's number. Its
  // own refresh at the end shows the file; else look again a little later.
  if (QApplication::activeModalWidget() != nullptr) {
    // With this as context the call is dropped when the window is destroyed first. The second look
    // at veraendert() ends the waiting once the running command's own Refresh has shown the file.
    QTimer::singleShot(200, this, [this] {
      if (Waechter.veraendert()) FremdeSicherung();
    });
    return;
  }
  NachLesen(GewaehlterBahnhof());
}

uint16_t TBahnhofsBrowser::NachLesen(uint16_t nr) {
  RBfBahnhofsDaten d{};
  // The name has to be fetched before Refresh, whose enumeration may read a changed file and give
  // the number to another station. Example: station 3, Ulm, comes back as 2 after a deletion
  // elsewhere, and 2 is the answer. Among equal names the first row counts.
  const bool benannt = nr != 0 && Datenbank.GetData(nr, d) == KeinFehler;
  const QString name = benannt ? platform::fromCp1252(bf::GetName(d)) : QString();
  Refresh();
  if (!benannt) return 0;
  for (int zeile = 0; zeile < Liste->count(); ++zeile)
    if (Liste->item(zeile)->text() == name) {
      Waehlen(zeile);
      return BfNummern[static_cast<size_t>(zeile)];
    }
  return 0;
}

uint16_t TBahnhofsBrowser::GewaehlterBahnhof() const {
  const int zeile = Liste->currentRow();
  // A current entry need not be selected, so both are checked; the range test comes first because
  // item() gives null outside the list.
  if (zeile < 0 || static_cast<size_t>(zeile) >= BfNummern.size() || !Liste->item(zeile)->isSelected()) return 0;
  return BfNummern[zeile];
}

void TBahnhofsBrowser::Waehlen(int zeile) {
  if (zeile < 0 || zeile >= Liste->count()) return;
  if (zeile == Liste->currentRow()) {
    Liste->item(zeile)->setSelected(true);
    // Selecting an entry that is already selected signals no change, so the info group is filled
    // directly.
    InfoGroupDisplayData(BfNummern[zeile]);
  } else {
    Liste->setCurrentRow(zeile);  // shows the station through currentRowChanged
  }
}

void TBahnhofsBrowser::CMHoch() {
  // Counts as no selection when the current entry is not selected, so the keys then start from -1.
  const int alt = GewaehlterBahnhof() ? Liste->currentRow() : -1;
  const int neu = HochAuswahl(alt, Liste->count());
  if (neu != alt) Waehlen(neu);
}

void TBahnhofsBrowser::CMRunter() {
  const int alt = GewaehlterBahnhof() ? Liste->currentRow() : -1;
  const int neu = RunterAuswahl(alt, Liste->count());
  if (neu != alt) Waehlen(neu);
}

void TBahnhofsBrowser::KnoepfeZeigen(bool offen) {
  // While no database is open the menu items are disabled, but the matching buttons vanish from
  // the bar altogether.
  for (uint16_t cm : {GCmd::CMHinzufuegen, GCmd::CMLoeschen, GCmd::CMEditieren}) {
    EnableMenuItem(cm, offen);
    if (!ButtonZeile) continue;
    for (TSpeedButton *b : ButtonZeile->ButtonArray)
      if (b && b->cm == cm) b->setVisible(offen);
  }
}

void TBahnhofsBrowser::InternerFehler(const QString &text) {
  platform::MessageBox(this, text, QStringLiteral("Interner Fehler"), platform::MB_OK | platform::MB_TASKMODAL);
}

uint16_t TBahnhofsBrowser::Sichern(uint16_t nr, const bf::TBfBahnhof *station) {
  // A failed save has been reported by the library; the change stays in memory.
  if (Datenbank.IsOpen()) Datenbank.Sichern();
  // When the user chose to read the other program's file instead, the numbers
  // are those of that file: nr stays selected only while it is still this station.
  RBfBahnhofsDaten d{};
  // The null tests stand before the uses, and GetData fills d before the names are compared.
  // Example: 7 was stored as Ulm, but in the file read instead 7 is Aalen; the answer is 0 and
  // nothing gets selected.
  if (nr == 0 || !station || Datenbank.GetData(nr, d) != KeinFehler || bf::GetName(d) != bf::GetName(station->Daten))
    return 0;
  return nr;
}

bool TBahnhofsBrowser::Schliessen() {
  bool ok = true;
  if (Datenbank.IsOpen()) {
    ok = Datenbank.Close();
    if (!ok) InternerFehler(QStringLiteral("Schliessen"));
  }
  // Runs after a failure too, since the handle may be gone or kept and the list has to show which.
  Refresh();
  return ok;
}

void TBahnhofsBrowser::CMNeu() {
  // Gives up only when the old database is still open. A close that failed but released the handle
  // was reported, and the command goes on.
  if (!Schliessen() && Datenbank.IsOpen()) return;
  Datenbank.CreateDialog(this);
  Refresh();
}

void TBahnhofsBrowser::CMOeffnen() {
  if (!Schliessen() && Datenbank.IsOpen()) return;
  Datenbank.OpenDialog(this);
  Refresh();
}

void TBahnhofsBrowser::CMHinzufuegen() {
  if (!Datenbank.IsOpen() || !BahnhofsEditor) return;
  // Station numbers are 16 bits: a full database takes no further station.
  if (BfNummern.size() >= bf::MaxBahnhoefe) {
    platform::MessageBox(this,
                         QStringLiteral("Die Bahnhofsdatenbank ist voll, sie kann höchstens %1 Bahnhöfe "
                                        "aufnehmen.")
                             .arg(bf::MaxBahnhoefe),
                         QStringLiteral("Bahnhofs-Browser"), platform::MB_OK | platform::MB_ICONEXCLAMATION);
    return;
  }
  bf::TBfBahnhof station;
  // The editor changes only the local station, so cancelling leaves the database untouched.
  if (!BahnhofsEditor(this, station, 0)) return;
  const uint16_t nr = CopyToDatabase(Datenbank, 0, station);
  if (nr == 0) InternerFehler(QStringLiteral("CopyToDatabase in BfNeu"));
  // Sichern runs first, as the argument, so the list is rebuilt from the state after saving. After
  // a failed add nr is 0 and no entry is selected.
  Refresh(Sichern(nr, &station));
}

void TBahnhofsBrowser::CMLoeschen() {
  uint16_t nr = GewaehlterBahnhof();
  if (nr == 0 || !Datenbank.IsOpen()) return;
  // What another program saved counts: the station as the file has it now.
  if (Waechter.veraendert() && (nr = NachLesen(nr)) == 0) return;
  RBfBahnhofsDaten d{};
  if (Datenbank.GetData(nr, d) != KeinFehler) {
    InternerFehler(QStringLiteral("Datensatz verschwunden in CMDel"));
    Refresh();
    return;
  }
  if (platform::MessageBox(this, LoeschFrage(platform::fromCp1252(bf::GetName(d))), QStringLiteral("Echt jetzt?"),
                           platform::MB_YESNO | platform::MB_ICONQUESTION) != platform::IDYES)
    return;
  if (Datenbank.BahnhofLoeschen(nr) != KeinFehler) InternerFehler(QStringLiteral("Loeschen fehlgeschlagen in CMDel"));
  // A deleted station cannot be selected again, hence 0 and no station to compare.
  Sichern(0, nullptr);
  Refresh();
}

void TBahnhofsBrowser::CMEditieren() {
  uint16_t nr = GewaehlterBahnhof();
  if (nr == 0 || !Datenbank.IsOpen() || !BahnhofsEditor) return;
  if (Waechter.veraendert() && (nr = NachLesen(nr)) == 0) return;
  bf::TBfBahnhof station;
  if (!CopyFromDatabase(Datenbank, nr, station)) {
    InternerFehler(QStringLiteral("CopyFromDatabase in Kolmarn"));
    Refresh(nr);
    return;
  }
  if (!BahnhofsEditor(this, station, 0)) return;
  // Writing back under an existing number must return that same number; anything else, 0 included,
  // is a failure.
  if (CopyToDatabase(Datenbank, nr, station) != nr) InternerFehler(QStringLiteral("CopyToDatabase in Kolmarn"));
  Refresh(Sichern(nr, &station));
}

void TBahnhofsBrowser::CMInfo() { InfoGondrel(this); }

bool TBahnhofsBrowser::CanClose() {
  // The order matters: IsOpen() is asked after the attempt to close. The question below appears
  // only when unsaved changes are still held, with No as the default button.
  if (Schliessen() || !Datenbank.IsOpen()) return true;
  // The library kept the database open because it could not be written.
  return platform::MessageBox(this,
                              QStringLiteral("Die Bahnhofsdatenbank konnte nicht gesichert werden, die letzten "
                                             "Änderungen sind nicht in der Datei.\rGondrel trotzdem beenden?"),
                              QStringLiteral("Bahnhofs-Browser"),
                              platform::MB_YESNO | platform::MB_ICONEXCLAMATION | platform::MB_DEFBUTTON2) ==
         platform::IDYES;
}
