/*
 * Turns mouse events on the sheet into timetable positions and repaints the timetable.
 * TAbstractSheet tracks position and button capture and calls virtual handlers; TEditSheet
 * computes a cursor from columns and time scale and passes it to InsertZug, or to DragZug while
 * InsertZug is idle. Repaint requests collect in ZeitIntervall, AusschnittZeichnen and ganz_ until
 * Paint uses and resets them. Without valid columns the cursor stays empty and no timetable is
 * drawn.
 */
#include "editsheet.h"

#include "geisterzug.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "fensterlayout.h"
#include "geisterzug.h"
#include "modul.h"
#include "umrechner.h"
#include "zeichnen.h"

// ---- TAbstractSheet -----------------------------------------------------------

TAbstractSheet::TAbstractSheet(QWidget *parent) : TPlainWindow(parent, true, QColor(255, 255, 255)) {
  // Without tracking Qt reports moves only while a button is down, and train entry could not
  // follow the free pointer.
  Client()->setMouseTracking(true);
}

void TAbstractSheet::mausPosition(QPoint p) {
  MouseCursor = p;
  // While a button is held, moves arrive from outside the sheet too, so p may be negative or
  // beyond the edge.
  MouseInWindow = Client()->rect().contains(p);
}

void TAbstractSheet::WMlButtonDown(QPoint p) {
  mausPosition(p);
  // One button holds the capture at a time. With the left one down, a right press and its release
  // only update the position.
  if (Capture != TAbstractSheetCapture::none) return;
  Capture = TAbstractSheetCapture::left;
  lButtonDown();
}

void TAbstractSheet::WMlButtonUp(QPoint p) {
  mausPosition(p);
  if (Capture != TAbstractSheetCapture::left) return;
  // Given back before the handler runs, so lButtonUp already sees no capture.
  Capture = TAbstractSheetCapture::none;
  lButtonUp();
}

void TAbstractSheet::WMrButtonDown(QPoint p) {
  mausPosition(p);
  if (Capture != TAbstractSheetCapture::none) return;
  Capture = TAbstractSheetCapture::right;
  rButtonDown();
}

void TAbstractSheet::WMrButtonUp(QPoint p) {
  mausPosition(p);
  if (Capture != TAbstractSheetCapture::right) return;
  Capture = TAbstractSheetCapture::none;
  rButtonUp();
}

void TAbstractSheet::WMButtonDblClk(QPoint p) {
  if (Capture != TAbstractSheetCapture::none) return;
  mausPosition(p);
  DoubleClick();
}

void TAbstractSheet::WMSetCursor() {
  if (!SetCursor()) Client()->unsetCursor();
}

void TAbstractSheet::WMMouseMove(QPoint p) {
  mausPosition(p);
  // The pointer request comes first, as the platform sends it before the move
  // (not while a button holds the capture).
  if (Capture == TAbstractSheetCapture::none && MouseInWindow) WMSetCursor();
  MouseMove();
}

void TAbstractSheet::ClientMousePress(QMouseEvent *e) {
  if (e->button() == Qt::LeftButton)
    WMlButtonDown(e->position().toPoint());
  else if (e->button() == Qt::RightButton)
    WMrButtonDown(e->position().toPoint());
}

void TAbstractSheet::ClientMouseRelease(QMouseEvent *e) {
  if (e->button() == Qt::LeftButton)
    WMlButtonUp(e->position().toPoint());
  else if (e->button() == Qt::RightButton)
    WMrButtonUp(e->position().toPoint());
}

void TAbstractSheet::ClientMouseMove(QMouseEvent *e) { WMMouseMove(e->position().toPoint()); }

bool TAbstractSheet::eventFilter(QObject *o, QEvent *e) {
  if (o == Client()) {
    switch (e->type()) {
      case QEvent::MouseButtonDblClick: {
        // Stands in for the second press: the release after it finds no capture.
        WMButtonDblClk(static_cast<QMouseEvent *>(e)->position().toPoint());
        return true;
      }
      // Noted before the base class handles the event, because Paint receives only the painter and
      // needs the area to decide on a partial repaint.
      case QEvent::Paint: PaintBereich = static_cast<QPaintEvent *>(e)->rect(); break;
      // MouseCursor keeps its last value; only the flag changes, which makes CursorPosAusrechnen
      // return an empty cursor.
      case QEvent::Leave: MouseInWindow = false; return false;
      default: break;
    }
  }
  return TPlainWindow::eventFilter(o, e);
}

// ---- TEditSheet ---------------------------------------------------------------

TEditSheet::TEditSheet(QWidget *parent, TTimetableModul &modul, TUmrechner &umrechner, int graphenFarbe)
    : TAbstractSheet(parent), Umrechner(umrechner), GraphenFarbe(graphenFarbe), modul_(&modul) {}

TEditSheet::~TEditSheet() {
  // DragZug can refer to this sheet through its cursor, so it is told before the sheet is gone.
  if (modul_) modul_->DragZug.SheetWeg(this);
}

RFahrplanCursor TEditSheet::CursorPosAusrechnen() const {
  RFahrplanCursor c;
  // Without columns (a line of fewer than 2 stations, a minimised window) the
  // mouse is nowhere.
  if (!MouseInWindow || !SpaltenDa()) return c;
  const uint16_t i = SpaltenArray.SpalteBeiX(MouseCursor.x());
  c.Ort.Knoten = SpaltenArray.GetKnoten(i);
  c.Ort.Gleis = SpaltenArray.GetGleis(i);
  // A hit on track 0 names two stations, its own and that of the next column: column 3 adds the
  // station of column 4. The last column has no successor, hence the bound.
  if (c.Ort.Gleis == 0 && i < SpaltenArray.GetAnzahl()) c.ZweitKnoten = SpaltenArray.GetKnoten(i + 1);
  c.Zeit = static_cast<TZeit>(Umrechner.Y2Zeit(MouseCursor.y()));
  return c;
}

// An unset Gueltig counts as valid.
bool TEditSheet::SpaltenDa() const { return SpaltenArray.GetAnzahl() >= 2 && (!Gueltig || Gueltig()); }

// The :: reaches the free function; without it the name would find this method.
int TEditSheet::GetStundenAufSeite() const { return ::GetStundenAufSeite(Umrechner, ClientSize().height()); }

void TEditSheet::NeuZeichnen() {
  if (modul_) Umrechner.SetZoom(modul_->Einstellungen.ZeitZoom());
  // Outranks a partial request: a UserInvalidate arriving before the next paint sets
  // AusschnittZeichnen again, but the paint stays a full one.
  ganz_ = true;
  AusschnittZeichnen = false;
  Client()->update();
}

void TEditSheet::UserInvalidate(const RFahrplanCursor &p1, const RFahrplanCursor &p2, bool erase) {
  (void)erase;  // every repaint starts from the background
  AusschnittZeichnen = true;
  const int x1 = Ort2X(p1.Ort), x2 = Ort2X(p2.Ort);
  const int y1 = Umrechner.Zeit2Y(p1.Zeit), y2 = Umrechner.Zeit2Y(p2.Zeit);
  int l, t, r, b;
  // Ort2X gives -1 for a place that has no column here; the area then shrinks to the other end
  // alone.
  if (x1 == -1) {
    l = r = x2;
    t = b = y2;
  } else {
    l = r = x1;
    t = b = y1;
    if (x2 != -1) {
      l = std::min(l, x2);
      r = std::max(r, x2);
      t = std::min(t, y2);
      b = std::max(b, y2);
    }
  }
  // Room for what reaches beyond the bare end points. Ends at (100, 200) and (160, 150) give left
  // 96, right 164, top 140 and bottom 210.
  l -= 4;
  r += 4;
  t -= 10;
  b += 10;
  // Only widened, never replaced, because Qt may merge several updates into one paint, which must
  // then cover all their times.
  ZeitIntervall.first = std::min(ZeitIntervall.first, Umrechner.Y2Zeit(t));
  ZeitIntervall.second = std::max(ZeitIntervall.second, Umrechner.Y2Zeit(b));
  const QRect rect(QPoint(l, t), QPoint(r - 1, b - 1));  // right and bottom excluded
  Client()->update(rect);
}

void TEditSheet::UserInvalidateFahrt(uint16_t zug, const RFahrplanCursor &von, const RFahrplanCursor &nach,
                                     bool erase) {
  UserInvalidate(von, nach, erase);
  // Train numbers run from 1. The run itself is already invalidated above, so a number outside the
  // plan only skips labels and name box.
  if (!modul_ || zug < 1 || zug > modul_->Plan.ZuegeGetAnzahl()) return;
  const int xv = Ort2X(von.Ort), xn = Ort2X(nach.Ort);
  if (xv == -1 || xn == -1) return;
  // The labels and the name box stand beside the run, as PaintZug places them.
  const RFahrtLabels l = FahrtLabels(
      RFahrtEnde{xv, Umrechner.Zeit2Y(von.Zeit), Knoten2leftX(von.Ort.Knoten), Knoten2rightX(von.Ort.Knoten)},
      RFahrtEnde{xn, Umrechner.Zeit2Y(nach.Zeit), Knoten2leftX(nach.Ort.Knoten), Knoten2rightX(nach.Ort.Knoten)});
  TZeichenMittel &m = modul_->Mittel;
  auto rechteck = [](const RRechteck &r) { return QRect(r.x, r.y, r.w, r.h); };
  const RTextBild &ab = m.Minute(von.Zeit % 60), &an = m.Minute(nach.Zeit % 60);
  QRect bereich = rechteck(RFahrtLabels::Rechteck(l.Abfahrt, ab.w, ab.h))
                      .united(rechteck(RFahrtLabels::Rechteck(l.Ankunft, an.w, an.h)));
  // A null image means there is no box to add; the minute labels are repainted all the same.
  if (const RTextBild *k = m.ZugKasten(zug, modul_->Plan.GetZugName(zug), modul_->Plan.GetZugRegler(zug)))
    bereich = bereich.united(rechteck(l.Kasten(k->w, k->h)));
  if (bereich.isEmpty()) return;
  ZeitIntervall.first = std::min(ZeitIntervall.first, Umrechner.Y2Zeit(bereich.top()));
  // QRect::bottom() is the last row inside, so 1 is added for the edge: top 100 with height 12
  // gives 111, then 112.
  ZeitIntervall.second = std::max(ZeitIntervall.second, Umrechner.Y2Zeit(bereich.bottom() + 1));
  Client()->update(bereich);
}

void TEditSheet::SetZeiger(TZeiger z) {
  if (modul_) Client()->setCursor(modul_->Zeiger(z));
}

void TEditSheet::lButtonDown() {
  if (!modul_) return;
  const RFahrplanCursor c = CursorPosAusrechnen();
  // Asked anew at each mouse event and not remembered from the press, so release and move follow
  // the state of train entry at that moment.
  if (modul_->InsertZug.Idle())
    modul_->DragZug.lMouseDown(*this, c);
  else
    modul_->InsertZug.MouseDown(*this, c);
}

void TEditSheet::lButtonUp() {
  if (!modul_) return;
  if (modul_->InsertZug.Idle())
    modul_->DragZug.lMouseUp(*this);
  else
    modul_->InsertZug.MouseUp(*this);
}

void TEditSheet::rButtonDown() {
  if (!modul_) return;
  if (modul_->InsertZug.Idle()) modul_->DragZug.rMouseDown(*this, CursorPosAusrechnen());
}

void TEditSheet::MouseMove() {
  // Moves without a button reach train entry through SetCursor instead, so they are not passed on
  // twice.
  if (!modul_ || Capture != TAbstractSheetCapture::left) return;
  const RFahrplanCursor c = CursorPosAusrechnen();
  if (modul_->InsertZug.Idle())
    modul_->DragZug.MouseMove(*this, c);
  else
    modul_->InsertZug.MouseMove(*this, c);
}

bool TEditSheet::SetCursor() {
  if (!modul_ || Capture != TAbstractSheetCapture::none || modul_->InsertZug.Idle()) return false;
  modul_->InsertZug.MouseMove(*this, CursorPosAusrechnen());
  // True keeps WMSetCursor from resetting the pointer during train entry.
  return true;
}

void TEditSheet::Paint(QPainter &p) {
  const QRect alles = Client()->rect();
  const QRect clip = PaintBereich;
  // Partial only if it was asked for, no full repaint is pending and the area is smaller than the
  // sheet. A repaint that Qt starts itself, as after uncovering the window, is therefore a full
  // one.
  const bool teil = AusschnittZeichnen && !ganz_ && !clip.isEmpty() && !clip.contains(alles);
  if (SpaltenDa() && modul_) {
    RSheetBild b;
    b.Plan = &modul_->Plan;
    b.Spalten = &SpaltenArray;
    b.Umrechner = &Umrechner;
    b.Insert = &modul_->InsertZug;
    b.Drag = &modul_->DragZug;
    b.Markiert = modul_->MarkierterZug();
    b.Sheet = this;
    b.Breite = alles.width();
    b.Hoehe = alles.height();
    b.Ausschnitt = teil;
    b.ZeitIntervall = ZeitIntervall;
    b.Clip = teil ? clip : QRect();
    // The returned interval is the starting point for the next requests to widen.
    ZeitIntervall = PaintSheet(p, modul_->Mittel, b);
    PaintGeisterzuege(p, SpaltenArray, Umrechner, modul_->Geister());
  } else {
    ZeitIntervall = KeinZeitIntervall;
  }
  AusschnittZeichnen = false;
  ganz_ = false;
}
