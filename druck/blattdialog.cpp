/*
 * Shows the lines of a plan as icons in a stock and on a picture of the sheet, and writes the
 * arrangement to the job on OK. Both icon controls let the mouse through, so the dialog does
 * selection, dragging and status messages for them. A press selects an icon, a move of 20 pixels
 * lifts it out of its list into Gezogen, and the release inserts it into one of the lists again.
 * SetupWindow has to fill the lists first, and the stock's hit test relies on the centres stored
 * by its last paint.
 */
#include "blattdialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

#include "druckprogramm.h"
#include "optionendialog.h"
#include "pflichtfeld.h"
#include "trassikplan.h"
#include "platform/messagebox.h"
#include "platform/resources.h"
#include "platform/text.h"
#include "ressourcen.h"
#include "ui_fahrplan_drucken.h"
#include "uikit/gdi.h"
#include "uikit/numericedit.h"

// Mouse events go through to the parent, so that the dialog can follow a drag from one control to
// the other.
TIconListe::TIconListe(QWidget *parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

// A miss changes the selection too: Treffer then answers 0, which clears the old one.
int TIconListe::Anwaehlen(QPoint p) {
  Auswahl = Treffer(p);
  update();
  return Auswahl;
}

void TIconListe::Abwaehlen() {
  Auswahl = 0;
  update();
}

// Needs a selected icon: with Auswahl 0, Icon throws before anything is erased. The icon is copied
// out first because erasing moves the later ones up. Auswahl then names the following icon or a
// place past the end, so the caller has to clear it, as mouseMoveEvent does.
RLinienIcon TIconListe::AuswahlEntfernen() {
  RLinienIcon i = Icon(Auswahl);
  Icons.erase(Icons.begin() + (Auswahl - 1));
  update();
  return i;
}

void TIconListe::Anhaengen(const RLinienIcon &icon) {
  Icons.push_back(icon);
  update();
}

// Any point in a filled stock hits an icon; 0 means that the stock is empty. With centres 36 and
// 102, y 60 is 24 and 42 away and answers 1.
int TIconLager::Treffer(QPoint p) const {
  int best = 0, abstand = 0;
  for (int i = 1; i <= Anzahl(); ++i) {
    const int d = std::abs(Icons[static_cast<std::size_t>(i - 1)].Mitte - p.y());
    if (best == 0 || d < abstand) {
      best = i;
      abstand = d;
    }
  }
  return best;
}

std::vector<int> TIconLager::IconOben(int n, int H) {
  std::vector<int> oben;
  if (n <= 0) return oben;
  const int A = H - 4, N = 52 * n;
  // The step from one top to the next. H 204 leaves A 200: three icons need 156, so the step is 44
  // / 3 + 52 = 66. Five need 260 and overlap with a step of 52 - 60 / 4 - 1 = 36. The 1 taken off
  // makes up for the rounded-down division, so that the stack does not grow past A.
  int schritt;
  if (A >= N)
    schritt = (A - N) / n + 52;
  else
    schritt = n > 1 ? 52 - (N - A) / (n - 1) - 1 : 0;
  if (n == 1) {
    oben.push_back(schritt / 2);
    return oben;
  }
  // Centres the stack in the height: three icons with step 66 take 184 of 200, which gives the
  // tops 10, 76 and 142.
  const int erste = (A - ((n - 1) * schritt + 52)) / 2 + 2;
  for (int i = 0; i < n; ++i) oben.push_back(erste + i * schritt);
  return oben;
}

void TIconLager::paintEvent(QPaintEvent *) {
  QPainter p(this);
  gdi::DC dc(p);
  const int W = width(), H = height();
  dc.SelectBrush(gdi::Brush::solid(gdi::lightGray()));
  dc.Rectangle(0, 0, W, H);
  auto linie = [&](QColor c, std::initializer_list<QPoint> pts) {
    dc.SelectPen(gdi::Pen{gdi::PS_SOLID, 1, c});
    auto it = pts.begin();
    dc.MoveTo(it->x(), it->y());
    for (++it; it != pts.end(); ++it) dc.LineTo(it->x(), it->y());
  };
  // Light lines at the bottom and right and dark ones at the top and left make the stock look
  // sunken.
  linie(gdi::white(), {{1, H - 1}, {W - 1, H - 1}, {W - 1, 0}});
  linie(gdi::white(), {{2, H - 2}, {W - 2, H - 2}, {W - 2, 1}});
  linie(gdi::RGB(127, 127, 127), {{0, H - 2}, {0, 0}, {W - 1, 0}});
  linie(gdi::RGB(127, 127, 127), {{1, H - 3}, {1, 1}, {W - 2, 1}});
  // No icons: background and frame only.
  const int n = Anzahl();
  if (n == 0) return;
  const std::vector<int> oben = IconOben(n, H);
  const int w = W - 20;
  const QPixmap normal = DruckIcon(QStringLiteral("Fahrplan_BW"));
  const QPixmap gedreht = DruckIcon(QStringLiteral("Fahrplan_gedreht"));
  // From last to first, so that an upper icon covers the top of the one below it. The name at t +
  // 37 stays readable while the overlap is smaller than that.
  for (int i = n; i >= 1; --i) {
    RLinienIcon &icon = Icons[static_cast<std::size_t>(i - 1)];
    const int t = oben[static_cast<std::size_t>(i - 1)];
    // Half of the 52 pixels of height. Treffer measures against this value, so each paint stores
    // it anew.
    icon.Mitte = static_cast<int16_t>(t + 26);
    const QColor farbe = LinienFarbe(icon.Linie.Linie.Farbe);
    dc.SelectBrush(gdi::Brush::solid(farbe));
    dc.SelectPen(i == Auswahl ? gdi::Pen{gdi::PS_SOLID, 3, gdi::black()} : gdi::Pen{});
    dc.Rectangle(10, t, w + 10, t + 52);
    dc.SelectFont(IconSchrift);
    dc.SetBkMode(gdi::OPAQUE);
    dc.SetBkColor(farbe);
    dc.SetTextColor(gdi::black());
    dc.SetTextAlign(gdi::TA_CENTER | gdi::TA_TOP);
    dc.TextOut(w / 2 + 10, t + 37, platform::fromCp1252(icon.Linie.Linie.name));
    p.drawPixmap(w / 2 - 6, t + 4, icon.Linie.Umgedreht ? gedreht : normal);
  }
}

// The column width is rounded down, so a few pixels at the right edge can belong to no line. Width
// 100 with 3 lines gives s 33: x 40 answers 2, while x 99 comes to position 4 and answers 0.
int TPapier::Treffer(QPoint p) const {
  const int n = Anzahl();
  if (n == 0) return 0;
  const int s = width() / n;
  if (s <= 0 || p.x() < 0) return 0;
  const int pos = p.x() / s + 1;
  return pos >= 1 && pos <= n ? pos : 0;
}

// Half a column is added so that a drop goes to the nearest boundary between lines. Width 300 with
// 3 lines: x 40 answers 1, x 60 answers 2 and x 290 answers 4, behind the last line. The minimum
// of 1 for s prevents a division by zero on a very narrow sheet.
int TPapier::EinfuegePosition(int x) const {
  const int n = Anzahl();
  if (n == 0) return 1;
  const int s = std::max(1, width() / n);
  return std::clamp((x + s / 2) / s + 1, 1, n + 1);
}

void TPapier::Einfuegen(QPoint p, const RLinienIcon &icon) {
  const int pos = EinfuegePosition(p.x());
  Icons.insert(Icons.begin() + (pos - 1), icon);
  update();
}

void TPapier::paintEvent(QPaintEvent *) {
  QPainter p(this);
  gdi::DC dc(p);
  const int W = width(), H = height();
  dc.SelectPen(gdi::Pen{});
  dc.SelectBrush(gdi::Brush::solid(gdi::white()));
  dc.Rectangle(-1, -1, W + 1, H + 1);
  const int n = Anzahl();
  const QPixmap gedreht = DruckIcon(QStringLiteral("Gedreht"));
  for (int i = 1; i <= n; ++i) {
    const RLinienIcon &icon = Icons[static_cast<std::size_t>(i - 1)];
    // Multiplying before dividing spreads the rounding over the columns, and 64 bits keep the
    // product from overflowing. W 100 with 3 lines gives 1 to 30, 34 to 63 and 67 to 97. On an
    // empty sheet the loop does not run, so n is not 0 here.
    const int left = static_cast<int>(static_cast<int64_t>(i - 1) * W / n) + 1;
    const int right = static_cast<int>(static_cast<int64_t>(i) * W / n) - 3;
    dc.SelectBrush(gdi::Brush::solid(LinienFarbe(icon.Linie.Linie.Farbe)));
    dc.SelectPen(i == Auswahl ? gdi::Pen{gdi::PS_SOLID, 3, gdi::black()} : gdi::Pen{});
    dc.Rectangle(left, 1, right, H - 3);
    if (icon.Linie.Umgedreht) p.drawPixmap((left + right) / 2 - 10, H / 2 - 15, gedreht);
  }
}

TFahrplanDruckenDialog::TFahrplanDruckenDialog(QWidget *parent, RDruckAuftrag &auftrag, TTrassikPlan &plan)
    : TDialog(parent, UiTemplate<Ui::FAHRPLAN_DRUCKEN>()), auftrag_(auftrag), plan_(plan) {
  Lager = qobject_cast<TIconLager *>(Control(111));
  Papier = qobject_cast<TPapier *>(Control(110));
  QFont f = font();
  f.setWeight(QFont::Medium);
  Lager->IconSchrift = f;
  // The timer would repeat; WMTimer stops it at its first tick.
  StatusTimer.setSingleShot(false);
  StatusTimer.setInterval(5000);
  StatusTimer.setProperty("id", 42);
  connect(&StatusTimer, &QTimer::timeout, this, [this] { WMTimer(); });
  kopien_ = TNumericEdit::InitResource(this, 151, 1, 255, 3);
  platform::restrictToCp1252(ControlAs<QLineEdit>(150));
  platform::restrictToCp1252(ControlAs<QLineEdit>(20));
  connect(ControlAs<QPushButton>(200), &QPushButton::clicked, this, [this] { Drehen(); });
  connect(ControlAs<QPushButton>(504), &QPushButton::clicked, this, [this] { Optionen(); });
  // The target is written to the job at the click, not in OK. setChecked does not emit clicked, so
  // SetupWindow can set the buttons without changing the job.
  connect(ControlAs<QRadioButton>(18), &QRadioButton::clicked, this, [this] {
    Control(20)->setEnabled(false);
    Control(21)->setEnabled(false);
    auftrag_.AnDrucker = true;
    auftrag_.InDatei = false;
  });
  connect(ControlAs<QRadioButton>(19), &QRadioButton::clicked, this, [this] {
    Control(20)->setEnabled(true);
    Control(21)->setEnabled(true);
    auftrag_.AnDrucker = false;
    auftrag_.InDatei = true;
  });
  connect(ControlAs<QRadioButton>(21), &QRadioButton::clicked, this, [] { platform::MessageBeep(platform::MB_OK); });
  // Without tracking, moves arrive only while a button is held, and the cursor would not change
  // over the lists.
  setMouseTracking(true);
  bool grapsch = false;
  platform::loadCursor(QStringLiteral("Grapsch"), &grapsch);
  if (!grapsch) InfoBox(this, QStringLiteral("grapsch_cursor=0"));
}

TFahrplanDruckenDialog::~TFahrplanDruckenDialog() = default;

void TFahrplanDruckenDialog::WMTimer() {
  StatusTimer.stop();
  ControlAs<QLabel>(15)->clear();
}

QString TFahrplanDruckenDialog::StatusText() const { return ControlAs<QLabel>(15)->text(); }

// Asks the plan for the colours 0 to 5 and skips those without a line. A line found in the job
// goes onto the paper as saved there, with its turned flag; the others start unturned in the
// stock.
void TFahrplanDruckenDialog::SetupWindow() {
  OptionenLaden(auftrag_.Optionen);
  for (uint16_t farbe = 0; farbe < 6; ++farbe) {
    RLinie l{};
    if (!plan_.GetLinie(farbe, l)) continue;
    RLinienIcon icon;
    const RPapierLinie *gespeichert = nullptr;
    for (const RPapierLinie &pl : auftrag_.Linien)
      if (pl.Linie.Farbe == farbe) gespeichert = &pl;
    if (gespeichert) {
      icon.Linie = *gespeichert;
      Papier->Anhaengen(icon);
    } else {
      icon.Linie = RPapierLinie{l, false};
      Lager->Anhaengen(icon);
    }
  }
  // Set directly and not through Meldung, which would start the timer and clear this hint after 5
  // seconds.
  ControlAs<QLabel>(15)->setText(
      QStringLiteral("Ziehen Sie die Icons der zu druckenden Fahrplan-Linien auf das Papier!"));
  ControlAs<QLineEdit>(150)->setText(platform::fromCp1252(auftrag_.Titel));
  kopien_->SetValue(auftrag_.Kopien);
  OkFreigeben();
  ControlAs<QRadioButton>(18)->setChecked(auftrag_.AnDrucker);
  ControlAs<QRadioButton>(19)->setChecked(!auftrag_.AnDrucker);
  Control(20)->setEnabled(!auftrag_.AnDrucker);
  Control(21)->setEnabled(!auftrag_.AnDrucker);
  ControlAs<QLineEdit>(20)->setText(platform::fromCp1252(auftrag_.DateiName));
}

void TFahrplanDruckenDialog::OkFreigeben() { Control(IDOK)->setEnabled(Papier->Anzahl() > 0); }

void TFahrplanDruckenDialog::Meldung(const QString &text) {
  StatusTimer.stop();
  ControlAs<QLabel>(15)->setText(text);
  StatusTimer.start();
}

QString TFahrplanDruckenDialog::LinienMeldung(const RLinienIcon &icon, const char *ende) const {
  return QStringLiteral("Linie \"") + platform::fromCp1252(icon.Linie.Linie.name) + QLatin1Char('"') +
         QString::fromUtf8(ende);
}

// Clears both lists first, so that at most one icon is selected in the dialog. Aktuell follows
// from the area alone: after a click on empty paper it points to the paper with Auswahl 0, which
// is why its users test both. A left press also prepares a drag.
void TFahrplanDruckenDialog::Waehlen(QPoint punkt, bool links) {
  Lager->Abwaehlen();
  Papier->Abwaehlen();
  Aktuell = nullptr;
  int pos = 0;
  if (Lager->geometry().contains(punkt))
    Aktuell = Lager;
  else if (Papier->geometry().contains(punkt))
    Aktuell = Papier;
  if (Aktuell) {
    pos = Aktuell->Anwaehlen(Aktuell->mapFrom(this, punkt));
    if (pos) Meldung(LinienMeldung(Aktuell->Icon(pos), " wurde angewählt."));
  }
  if (!links) return;
  if (pos) {
    Gedrueckt = true;
    DruckPunkt = mapToGlobal(punkt);  // the press keeps the mouse with the dialog
  } else {
    platform::MessageBeep(platform::MB_ICONHAND);
    Meldung(QStringLiteral("-- da ist keine Linie zum Anwählen --"));
  }
}

// A right press does not select while a drag is pending or running, as it would change Aktuell
// under it.
void TFahrplanDruckenDialog::mousePressEvent(QMouseEvent *e) {
  const QPoint p = e->position().toPoint();
  if (e->button() == Qt::LeftButton)
    Waehlen(p, true);
  else if (e->button() == Qt::RightButton && !Gedrueckt && !Gezogen)
    Waehlen(p, false);
  else
    TDialog::mousePressEvent(e);
}

void TFahrplanDruckenDialog::CursorSetzen(QPoint p) {
  if (Gezogen) return;
  if (Lager->geometry().contains(p) || Papier->geometry().contains(p))
    setCursor(platform::loadCursor(QStringLiteral("Grapsch")));
  else
    unsetCursor();
}

void TFahrplanDruckenDialog::mouseMoveEvent(QMouseEvent *e) {
  const QPoint p = e->position().toPoint();
  if (Gedrueckt && Aktuell && Aktuell->Auswahl) {
    const QPoint d = mapToGlobal(p) - DruckPunkt;
    // Both distances are added: 12 and 8 start a drag, 10 and 9 still count as a click.
    if (std::abs(d.x()) + std::abs(d.y()) >= 20) {
      // Asked before Aktuell is reset. AuswahlEntfernen needs the selection, so Abwaehlen comes
      // after it.
      const bool ausLager = Aktuell == Lager;
      Gezogen = Aktuell->AuswahlEntfernen();
      Meldung(LinienMeldung(*Gezogen, ausLager ? " wurde aufgenommen." : " wurde wieder vom Papier entfernt."));
      Gedrueckt = false;
      setCursor(platform::loadCursor(QStringLiteral("Fahrplan")));
      Lager->Abwaehlen();
      Papier->Abwaehlen();
      Aktuell = nullptr;
    }
  }
  CursorSetzen(p);
  TDialog::mouseMoveEvent(e);
}

// A release anywhere but on the paper, even outside the dialog, returns the dragged line to the
// stock, so that it is not lost.
void TFahrplanDruckenDialog::mouseReleaseEvent(QMouseEvent *e) {
  if (e->button() != Qt::LeftButton) return TDialog::mouseReleaseEvent(e);
  Gedrueckt = false;
  if (Gezogen) {
    const QPoint p = e->position().toPoint();
    if (Papier->geometry().contains(p)) {
      Papier->Einfuegen(Papier->mapFrom(this, p), *Gezogen);
      Meldung(LinienMeldung(*Gezogen, " wurde auf dem Papier plaziert."));
    } else {
      Lager->Anhaengen(*Gezogen);
      Meldung(LinienMeldung(*Gezogen, " wurde wieder auf Halde gelegt"));
    }
    Gezogen.reset();
    setCursor(Qt::ArrowCursor);
    OkFreigeben();
  }
}

// Works in either list. The flag is part of the icon and goes along when it is dragged later.
void TFahrplanDruckenDialog::Drehen() {
  TIconListe *c = Aktuell && Aktuell->Auswahl ? Aktuell : nullptr;
  if (!c) {
    Meldung(QStringLiteral("-- Erst muß eine Linie angewählt sein! --"));
    return;
  }
  RLinienIcon &icon = c->Icon(c->Auswahl);
  icon.Linie.Umgedreht = !icon.Linie.Umgedreht;
  Meldung(LinienMeldung(icon, icon.Linie.Umgedreht ? " wurde UMGEDREHT." : " wurde ZURÜCKGEDREHT."));
  c->update();
}

void TFahrplanDruckenDialog::Optionen() {
  platform::MessageBeep(platform::MB_OK);
  OptionenDialogAusfuehren(this, auftrag_.Optionen);
}

void TFahrplanDruckenDialog::IDHilfe() { ZeigeHilfe(this, 0); }

// Checks first and writes afterwards, so that a refused entry leaves title, file name, copies and
// lines of the job unchanged and the dialog open. The file name is checked for printer output too.
void TFahrplanDruckenDialog::OK() {
  const std::optional<std::string> t = AuftragsTitel(this, ControlAs<QLineEdit>(150));
  if (!t) return;
  const std::optional<std::string> d = PflichtFeld(
      this, ControlAs<QLineEdit>(20), QStringLiteral("Der Dateiname darf nicht leer sein!!!"), MaxDateiName);
  if (!d) return;
  if (!CanClose()) return;
  int32_t kopien = 1;
  kopien_->GetValue(kopien);
  auftrag_.Titel = *t;
  auftrag_.DateiName = *d;
  auftrag_.Kopien = static_cast<uint16_t>(kopien);
  // Rebuilt in the paper's order from left to right; lines in the stock are left out.
  auftrag_.Linien.clear();
  for (const RLinienIcon &i : Papier->Icons) auftrag_.Linien.push_back(i.Linie);
  done(IDOK);
}
