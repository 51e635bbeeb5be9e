/*
 * Runs the window of one line and keeps its sheet, scroll bars and colour bar in step with the
 * plan. NeueDaten fetches the station path, Size lays out the children and turns the path into
 * columns, and NeuZeichnen repaints. Scrolling is shared state: vertically the top time in
 * Umrechner, in whole hours, and horizontally the offset in the sheet's SpaltenArray, in pixels.
 * The receivers of the scroll bars bring that state up to date and repaint. After ModulWeg modul_
 * is null, so methods that need the module test it first.
 */
#include "editorfenster.h"

#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>

#include "fensterlayout.h"
#include "modul.h"
#include "platform/resources.h"
#include "platform/text.h"

TEditorFenster::TEditorFenster(TNewMDIWindow *frame, TTimetableModul &modul, TLinienFarbe farbe)
    : TFahrplanMDIchild(frame, QStringLiteral("Fahrplan - ") +
                                   platform::fromCp1252(modul.Plan.LinieDa(farbe) ? modul.Plan.LinienName(farbe) : "")),
      Farbe(farbe),
      modul_(&modul) {
  // The bounds of 100 hold only until Size lays out the children. This bar counts hours of the
  // day; the horizontal one counts pixels once there are columns.
  Vertical = new TVerticalScrollBar(this, 100, 100, 100, 100, WM_USERVERTICAL);
  Vertical->Gesammt = 24;
  Vertical->Seite = 4;
  Vertical->Position = 0;
  Vertical->Empfaenger = [this](uint16_t, uint16_t, int32_t) { WMUserVertical(); };
  Horizontal = new THorizontalScrollBar(this, 100, 100, 100, 100, WM_USERHORIZONTAL);
  Horizontal->Gesammt = 10;
  Horizontal->Seite = 4;
  Horizontal->Position = 0;
  Horizontal->Empfaenger = [this](uint16_t, uint16_t, int32_t) { WMUserHorizontal(); };
  Sheet = new TEditSheet(this, modul, Umrechner, int(farbe) + 1);
  // Reads this window's modul_ at each call, so the sheet stops using its columns as soon as the
  // line leaves the plan or the module goes.
  Sheet->Gueltig = [this] { return modul_ && modul_->Plan.LinieDa(Farbe); };
  FarbBalken = new TFarbBalken(this, modul.Plan, Umrechner, [this] { WMUserResize(); });
  // The wheel over the sheet scrolls this window.
  Sheet->Client()->installEventFilter(this);

  HintergrundFarbe = ZeichenFarbeLinie(farbe);
  Hintergrund = HintergrundFarbe;
  SchriftFarbe = SchriftWeiss(HintergrundFarbe.red(), HintergrundFarbe.green(), HintergrundFarbe.blue())
                     ? QColor(255, 255, 255)
                     : QColor(0, 0, 0);
  setFocusPolicy(Qt::StrongFocus);
  FarbBalken->UpdateVisibleness(modul.Einstellungen.FarbBalkenZeigen());

  DefineCommand(CM_ZUGSTARTEN, [this] { CMZugStarten(); });
  DefineCommand(CM_ZUGABBRECHEN, [this] { CMZugAbbrechen(); });
  DefineCommand(CM_ZUGFERTIG, [this] { CMZugFertig(); });
  DefineCommand(CM_GLEISBELEGUNG, [this] { CMGleisbelegung(); });

  // Registered only after the children exist, because NeueDaten and NeuZeichnen use them without a
  // null test. The destructor takes the registration back.
  modul.Anmelden(this);
  MinimiertZeigen();
}

TEditorFenster::~TEditorFenster() {
  // Null after ModulWeg, when there is no module left to sign off from.
  if (modul_) {
    modul_->DragZug.SheetWeg(Sheet);
    modul_->Abmelden(this);
  }
}

void TEditorFenster::ModulWeg() {
  Sheet->ModulWeg();
  modul_ = nullptr;
}

QString TEditorFenster::GetClassName() const {
  return QStringLiteral("Editor_") + platform::fromCp1252(GetLinienFarbeName(Farbe));
}

QIcon TEditorFenster::GetIcon() { return platform::loadIcon(QStringLiteral("Fahrplan")); }

QMenu *TEditorFenster::LoadBearbeitenMenu() {
  return MenueAusTabelle({{CM_ZUGSTARTEN, "", "Zug &starten"},
                          {CM_ZUGABBRECHEN, "", "Zug &abbrechen"},
                          {CM_ZUGFERTIG, "", "Zug &fertig"},
                          {0, "", nullptr, MF_SEPARATOR},
                          {CM_TRASSESUCHEN, "", "&Trasse suchen…"},
                          {CM_KONFLIKTLOESEN, "", "&Konflikt lösen"},
                          {0, "", nullptr, MF_SEPARATOR},
                          {CM_GLEISBELEGUNG, "", "&Gleisbelegung"}},
                         QStringLiteral("EDITORFENSTER"));
}

void TEditorFenster::NeueDaten() {
  if (!modul_) return;
  FarbBalken->UpdateVisibleness(modul_->Einstellungen.FarbBalkenZeigen());
  // Cleared before the test, so a line that left the plan ends with an empty path, and Size then
  // empties the columns.
  pfad_.clear();
  if (modul_->Plan.LinieDa(Farbe)) {
    pfad_ = modul_->Plan.LinieAufbauen(Farbe);
    const QString titel = QStringLiteral("Fahrplan - ") + platform::fromCp1252(modul_->Plan.LinienName(Farbe));
    setWindowTitle(titel);
    if (SubWindow()) SubWindow()->setWindowTitle(titel);
  }
  // Must follow the path, since Size builds the columns from pfad_.
  DoReSize();
  NeuZeichnen();
}

void TEditorFenster::NeuZeichnen() {
  // Hours to minutes: position 5 puts minute 300 at the top. It has to be set before the repaint,
  // as sheet and colour bar share this Umrechner.
  Umrechner.SetFensterObenZeit(static_cast<int16_t>(Vertical->Position * 60));
  update();
  Sheet->NeuZeichnen();
  // The colour bar holds a reference to the module's plan and rebuilds from it, so it is left
  // alone once the module is gone.
  if (modul_) FarbBalken->NeuZeichnen();
}

void TEditorFenster::ZeitspanneNeuZeichnen(int von, int bis) {
  const TSpaltenArray &sp = Sheet->SpaltenArray;
  // Without columns there is no first and last column to span, and a reversed time span gives no
  // usable range; both fall back to a full repaint.
  if (!Sheet->SpaltenDa() || von > bis) {
    NeuZeichnen();
    return;
  }
  // Columns count from 1, so 1 and GetAnzahl() are the outer corners of the area handed to
  // UserInvalidate.
  const RFahrplanCursor a{ROrtRef{sp.GetKnoten(1), sp.GetGleis(1)}, nullptr, TZeit(von)};
  const uint16_t n = sp.GetAnzahl();
  const RFahrplanCursor b{ROrtRef{sp.GetKnoten(n), sp.GetGleis(n)}, nullptr, TZeit(bis)};
  Sheet->UserInvalidate(a, b, true);
  if (modul_) FarbBalken->NeuZeichnen();
}

void TEditorFenster::DoReSize() { Size(width(), height()); }

void TEditorFenster::Size(int W, int H) {
  if (!modul_) return;
  const bool balken = modul_->Einstellungen.FarbBalkenZeigen();
  // The bar's width comes from this model and enters the layout, so the model is built before
  // EditorLayout.
  if (balken) FarbBalken->Modell.Aufbauen(modul_->Plan);
  const REditorLayout l = EditorLayout(W, H, balken, FarbBalken->GetWidth());
  if (balken) FarbBalken->MoveWindow(l.FarbBalken.x, l.FarbBalken.y, l.FarbBalken.w, l.FarbBalken.h);
  FarbBalken->UpdateVisibleness(balken);
  Vertical->MoveWindow(l.Vertical.x, l.Vertical.y, l.Vertical.w, l.Vertical.h);
  Horizontal->MoveWindow(l.Horizontal.x, l.Horizontal.y, l.Horizontal.w, l.Horizontal.h);
  Sheet->MoveWindow(l.Sheet.x, l.Sheet.y, l.Sheet.w, l.Sheet.h);

  Umrechner.SetZoom(modul_->Einstellungen.ZeitZoom());
  // Depends on the zoom and on the sheet's new height, hence after both. A negative count would
  // wrap in the unsigned cast.
  const int seite = std::max(0, Sheet->GetStundenAufSeite());
  Vertical->SetSeite(static_cast<uint16_t>(seite));
  // A larger page leaves no room behind the last hours: keep the end of the day in view.
  if (Vertical->Position + Vertical->Seite > Vertical->Gesammt)
    Vertical->Position = static_cast<uint16_t>(std::max(0, Vertical->Gesammt - Vertical->Seite));
  // The position may just have been pulled back: at 20 of 24 hours, a page growing from 4 to 8
  // gives 16. Position was assigned directly, so the top time is derived again here.
  Umrechner.SetFensterObenZeit(static_cast<int16_t>(Vertical->Position * 60));

  // Columns.
  TSpaltenArray &sp = Sheet->SpaltenArray;
  const bool minimiert = SubWindow() && SubWindow()->isMinimized();
  // Emptied columns make SpaltenDa false, which stops painting and mouse positions in the sheet
  // until a later layout has room and at least 2 stations.
  if (pfad_.size() < 2 || minimiert || l.SheetBreite < 1) {
    sp.Leeren();
  } else {
    Strecke2Spalten(PfadAusPlan(modul_->Plan, pfad_), sp, 0, l.SheetBreite, 15);
    // Offset and bar position go back to 0 together; otherwise the bar would show a place the
    // columns are not at. A new layout therefore loses the sideways scroll.
    sp.SetOffset(0);
    Horizontal->Gesammt = sp.GetGesammtBreite();
    Horizontal->SetSeite(static_cast<uint16_t>(l.SheetBreite));
    Horizontal->Position = 0;
    Horizontal->NeuZeichnen();
  }
  update();
  Sheet->NeuZeichnen();
}

void TEditorFenster::WMUserVertical() { NeuZeichnen(); }

void TEditorFenster::ZeitZeigen(int zeit) {
  const int oben = Vertical->Position * 60, unten = (Vertical->Position + Vertical->Seite) * 60;
  // The lower edge is excluded: position 6 with a page of 4 covers minutes 360 to 599. Minute 725
  // is outside and gives 725 / 60 - 1 = 11, so the window starts at 11:00.
  if (zeit >= oben && zeit < unten) return;
  const int max = std::max(0, Vertical->Gesammt - Vertical->Seite);
  Vertical->SetPosition(static_cast<uint16_t>(std::clamp(zeit / 60 - 1, 0, max)));
}

void TEditorFenster::WMUserHorizontal() {
  Sheet->SpaltenArray.SetOffset(static_cast<int16_t>(Horizontal->Position));
  NeuZeichnen();
}

void TEditorFenster::CMZugStarten() {
  if (modul_) modul_->CMZugStarten(this);
}

void TEditorFenster::CMZugAbbrechen() {
  if (modul_) modul_->CMZugAbbrechen();
}

void TEditorFenster::CMZugFertig() {
  if (modul_) modul_->CMZugFertig(this);
}

PKnoten TEditorFenster::KnotenImKopf(int x) const {
  const TSpaltenArray &sp = Sheet->SpaltenArray;
  PKnoten best = nullptr;
  int abstand = 0;
  for (uint16_t i = 1; i <= sp.GetAnzahl(); ++i) {
    // Columns of track 0 are no station track and cannot be picked.
    if (sp.GetGleis(i) == 0) continue;
    // Adding 20 turns sheet x into window x. At equal distance the earlier column stays, because
    // only a smaller distance replaces it.
    const int d = std::abs(sp.GetX(i) + 20 - x);
    if (best == nullptr || d < abstand) best = sp.GetKnoten(i), abstand = d;
  }
  return best;
}

void TEditorFenster::CMGleisbelegung() {
  if (!modul_ || !modul_->GleisbelegungOeffnen) return;
  PKnoten k = nullptr;
  const TDragZug &d = modul_->DragZug;
  // A selection counts only if it was made in this window's sheet. Otherwise the last mouse
  // position decides; it survives the pointer leaving the sheet, and its start value of -42 fails
  // the test for x >= 0.
  if (d.AuswahlGueltig() && d.DragZug_Cursor.Fenster == Sheet)
    k = modul_->Plan.GetHalt(d.DragZug_Cursor.zug, d.DragZug_Cursor.Datum).Ort.Knoten;
  else if (Sheet->SpaltenDa() && Sheet->MouseCursor.x() >= 0)
    k = KnotenImKopf(Sheet->MouseCursor.x() + 20);
  if (k == nullptr) {
    modul_->FehlerBeep();
    return;
  }
  modul_->GleisbelegungOeffnen(this, k);
}

void TEditorFenster::mousePressEvent(QMouseEvent *e) {
  // The band is the top 29 pixels. A click elsewhere, or one that finds no station, goes on to the
  // base class.
  if (modul_ && modul_->GleisbelegungOeffnen && e->button() == Qt::LeftButton &&
      (e->modifiers() & Qt::ControlModifier) && e->position().y() < 29) {
    if (PKnoten k = KnotenImKopf(static_cast<int>(e->position().x()))) {
      modul_->GleisbelegungOeffnen(this, k);
      return;
    }
  }
  TFahrplanMDIchild::mousePressEvent(e);
}

void TEditorFenster::paintEvent(QPaintEvent *) {
  QPainter p(this);
  // Filled before the test below, so a window whose line is gone still gets a plain background.
  p.fillRect(rect(), HintergrundFarbe);
  // After the plan was emptied the columns name stations that are gone.
  if (!modul_ || !modul_->Plan.LinieDa(Farbe)) return;
  // The same function and inputs as in Size, so the painted bands line up with the child windows.
  const REditorLayout l =
      EditorLayout(width(), height(), modul_->Einstellungen.FarbBalkenZeigen(), FarbBalken->GetWidth());
  PaintBaender(p, modul_->Mittel.DuenneSchrift, &modul_->Plan, Sheet->SpaltenArray, Umrechner, HintergrundFarbe,
               SchriftFarbe, l, height());
}

void TEditorFenster::senkrechtBlaettern(int stunden) {
  // A page longer than the day would make this negative, and std::clamp needs an upper bound not
  // below the lower one. Clamping comes before the cast, where -1 would turn into 65535.
  const int max = std::max(0, Vertical->Gesammt - Vertical->Seite);
  Vertical->SetPosition(static_cast<uint16_t>(std::clamp(int(Vertical->Position) + stunden, 0, max)));
}

void TEditorFenster::waagerechtBlaettern(int pixel) {
  const int max = std::max(0, Horizontal->Gesammt - Horizontal->Seite);
  Horizontal->SetPosition(static_cast<uint16_t>(std::clamp(int(Horizontal->Position) + pixel, 0, max)));
}

bool TEditorFenster::eventFilter(QObject *o, QEvent *e) {
  if (o == Sheet->Client() && e->type() == QEvent::Wheel) {
    wheelEvent(static_cast<QWheelEvent *>(e));
    // Consumed here, so the sheet does not handle the same wheel turn a second time.
    return true;
  }
  return TFahrplanMDIchild::eventFilter(o, e);
}

void TEditorFenster::wheelEvent(QWheelEvent *e) {
  QPoint d = e->angleDelta();
  if (e->modifiers() & Qt::ControlModifier) {
    // Strg: the zoom, one step per notch.
    zoomRest_ += d.y();
    // A notch is 120 units, and fine wheels send less. Three events of 50 add up to 150: one step,
    // with 30 kept for the next event. Division truncates towards zero, so turning back works
    // alike.
    const int schritte = zoomRest_ / 120;
    zoomRest_ -= schritte * 120;
    for (int i = 0; i < std::abs(schritte) && modul_; ++i)
      if (!modul_->ZoomSchritt(schritte)) zoomRest_ = 0;
    e->accept();
    return;
  }
  // Shift turns the wheel sideways (some systems already deliver it as x).
  if ((e->modifiers() & Qt::ShiftModifier) && d.x() == 0) d = QPoint(d.y(), 0);
  if (d.x() != 0) {
    radRestX_ += d.x();
    const int schritte = radRestX_ / 120;
    radRestX_ -= schritte * 120;
    // A positive delta moves towards the start, hence the minus sign; each notch is 30 pixels, as
    // for the arrow keys.
    if (schritte) waagerechtBlaettern(-schritte * 30);
  } else if (d.y() != 0) {
    radRest_ += d.y();
    const int schritte = radRest_ / 120;
    radRest_ -= schritte * 120;
    if (schritte) senkrechtBlaettern(-schritte);
  }
  e->accept();
}

void TEditorFenster::keyPressEvent(QKeyEvent *e) {
  if (e->modifiers() & Qt::ControlModifier) {
    switch (e->key()) {
      case Qt::Key_Plus:
      case Qt::Key_Equal:  // where Plus needs Shift
        if (modul_) modul_->ZoomSchritt(1);
        e->accept();
        return;
      case Qt::Key_Minus:
        if (modul_) modul_->ZoomSchritt(-1);
        e->accept();
        return;
      default: break;
    }
  }
  switch (e->key()) {
    case Qt::Key_Up: senkrechtBlaettern(-1); break;
    case Qt::Key_Down: senkrechtBlaettern(1); break;
    // The page may be 0 in a very low window; the key then still moves by one hour.
    case Qt::Key_PageUp: senkrechtBlaettern(-std::max(1, int(Vertical->Seite))); break;
    case Qt::Key_PageDown: senkrechtBlaettern(std::max(1, int(Vertical->Seite))); break;
    // A step of the whole day, which the clamp cuts to the first position; End does the same the
    // other way.
    case Qt::Key_Home: senkrechtBlaettern(-24); break;
    case Qt::Key_End: senkrechtBlaettern(24); break;
    case Qt::Key_Left: waagerechtBlaettern(-30); break;
    case Qt::Key_Right: waagerechtBlaettern(30); break;
    case Qt::Key_Escape:
      // Dragging is asked first, and train entry only if there was no drag to cancel. If neither
      // had one, the base class gets the key.
      if (!modul_ || !(modul_->DragZug.Abbrechen(*Sheet) || modul_->InsertZug.Abbrechen(*Sheet))) {
        TFahrplanMDIchild::keyPressEvent(e);
        return;
      }
      break;
    default: TFahrplanMDIchild::keyPressEvent(e); return;
  }
  e->accept();
}
