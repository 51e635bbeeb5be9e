/*
 * Shows one station's stops as bars in track columns and lets the user drag a bar to another
 * track. Stops are read from the plan into daten_, the model is built from them, and geometrie
 * derives the picture's measures from sheet size, zoom and scroll bars. The sheet passes its mouse
 * events to the window, where a drag swaps in a model with the stop moved while daten_ keeps the
 * plan's state. The plan is reached through TBelegungsUmgebung, which TSitzungsBelegung implements
 * over the editor session. When the session reports a change, the window reads its data anew, or
 * closes if the station is gone.
 */
#include "gleisbelegungfenster.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMenu>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>

#include "belegungausplan.h"
#include "editoren.h"
#include "fahrplandaten.h"
#include "modul.h"
#include "sitzung.h"
#include "texttools.h"
#include "platform/resources.h"
#include "platform/text.h"
#include "schritt.h"
#include "zeichnen.h"
#include "zeit.h"

namespace {

// "Zug „NAME“" in Windows-1252.
std::string ZugName(const std::string &name) { return "Zug \x84" + name + "\x93"; }

}  // namespace

// The editor session as the window needs it.
class TSitzungsBelegung : public TBelegungsUmgebung {
 public:
  explicit TSitzungsBelegung(TEditorSitzung &s) : s_(s) {}
  const TFahrplanDaten *Plan() const override { return &s_.Plan(); }
  // Read from the settings at each call, so a changed zoom takes effect with the next run of
  // geometrie.
  TZeitZoom ZeitZoom() const override { return TEditorOptionen(s_.Einstellungen()).ZeitZoom(); }
  std::string Probe(uint16_t zug, uint16_t datum, uint16_t gleis) override {
    TEditorFahrplanDaten &p = s_.Plan();
    TZug *z = p.ZugArray.GetZug(zug);
    RLibWaypoint *w = z != nullptr ? z->GetRec(datum) : nullptr;
    if (w == nullptr) return std::string();
    // The stop on the track for the one check, without a hook: the plan is
    // as before when it returns. The index is kept for the drag's checks.
    const uint16_t alt = w->Ort.Gleis;
    w->Ort.Gleis = gleis;
    p.CheckIndexBehalten(true);
    // The kept index must be renewed for this train after the track is written and before the
    // check, or the check would work with the track of an earlier probe.
    p.CheckIndexZugErneuern(zug);
    RDatenFehler f{};
    const bool da = p.ErsterFehlerInZug(zug, f) == 1;
    w->Ort.Gleis = alt;
    return da ? FeldLesen(f.Beschreibung) : std::string();
  }
  void ProbeEnde() override { s_.Plan().CheckIndexBehalten(false); }
  void GleisSetzen(uint16_t zug, uint16_t datum, uint16_t gleis, const std::string &name) override {
    TEditorFahrplanDaten &p = s_.Plan();
    RWaypoint w{};
    // Returns before the undo step is opened, so a stop that cannot be read leaves no step behind.
    if (p.GetZugWaypoint(zug, datum, w) < 0) return;
    // The step object lives to the end of the function and so spans both the change and the notice
    // that follows it.
    TSchritt schritt(p, "");
    schritt.Benennen1252(name);
    w.Ort.Gleis = gleis;
    p.SetZugWaypoint(zug, datum, w);
    p.ZuegeVeraendert();
  }
  void ZugMarkieren(uint16_t zug, int zeit) override {
    s_.Modul().ZugMarkieren(zug, zeit);
    StatusZeile1252(ZugName(s_.Plan().ZugArray.GetZug(zug)->GetName()) + " markiert");
  }
  void Status(const std::string &text) override { StatusZeile1252(text); }

 private:
  TEditorSitzung &s_;
};

// ---------------------------------------------------------------- sheet

TBelegungsSheet::TBelegungsSheet(TGleisbelegungFenster *fenster) : QWidget(fenster), f_(fenster) {
  // Without tracking, Qt sends move events only while a button is held, and the status line could
  // not follow the free mouse.
  setMouseTracking(true);
  // Qt no longer clears the background, so paintEvent has to cover the whole exposed rectangle;
  // its fillRect does that.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void TBelegungsSheet::paintEvent(QPaintEvent *e) {
  QPainter p(this);
  const QRect r = e->rect();
  p.fillRect(r, QColor(192, 192, 192));
  const bool ganz = r.contains(rect());
  BelegungZeichnen(p, f_->Modell(), f_->Geometrie(), f_->Stil(), ganz ? QRect() : r, f_->Gezogen());
}

void TBelegungsSheet::mousePressEvent(QMouseEvent *e) {
  if (e->button() == Qt::LeftButton) f_->MausDruck(e->position().toPoint());
}

void TBelegungsSheet::mouseMoveEvent(QMouseEvent *e) { f_->MausZug(e->position().toPoint()); }

void TBelegungsSheet::mouseReleaseEvent(QMouseEvent *e) {
  if (e->button() == Qt::LeftButton) f_->MausLos(e->position().toPoint());
}

void TBelegungsSheet::mouseDoubleClickEvent(QMouseEvent *e) {
  if (e->button() == Qt::LeftButton) f_->MausDoppel(e->position().toPoint());
}

// ---------------------------------------------------------------- window

TGleisbelegungFenster::TGleisbelegungFenster(TNewMDIWindow *frame, TEditorSitzung &sitzung, uint16_t bf)
    : TGleisbelegungFenster(frame, *new TSitzungsBelegung(sitzung), bf) {
  // The delegated constructor knows the environment only as a reference; ownership is taken here,
  // once that constructor is done. The destructor body can still use u_, because the members are
  // destroyed after it.
  eigene_.reset(&u_);
  connect(&sitzung, &TEditorSitzung::PlanGeaendert, this, [this] {
    // NeueDaten answers false when the station is no longer in the plan.
    if (!NeueDaten()) CloseWindow();
  });
  connect(&sitzung, &TEditorSitzung::PlanSchliesst, this, [this] {
    // The node belongs to the plan that is going away. With a null pointer Bahnhof answers 0 at
    // once instead of looking for it.
    knoten_ = nullptr;
    CloseWindow();
  });
}

TGleisbelegungFenster *GleisbelegungOeffnen(TEditorSitzung &sitzung, uint16_t bf) {
  if (sitzung.Rahmen() == nullptr || sitzung.Plan().NetzGraph.GetKnoten(bf) == nullptr) return nullptr;
  auto *f = new TGleisbelegungFenster(sitzung.Rahmen(), sitzung, bf);
  // Cascaded from the document area's top left, so that each new one is in view.
  if (QMdiSubWindow *sub = f->SubWindow())
    if (QMdiArea *mdi = sub->mdiArea()) {
      int andere = 0;
      for (QMdiSubWindow *w : mdi->subWindowList())
        if (w != sub && qobject_cast<TGleisbelegungFenster *>(w->widget())) ++andere;
      // Each step is 24 pixels: with three other such windows open the new one goes to (72, 72),
      // with eight the cascade starts again at (0, 0).
      const int schritt = 24 * (andere % 8);
      sub->move(schritt, schritt);
    }
  TEditorSitzung::FensterZeigen(f);
  return f;
}

TGleisbelegungFenster::TGleisbelegungFenster(TNewMDIWindow *frame, TBelegungsUmgebung &umgebung, uint16_t bf)
    : TFahrplanMDIchild(frame, QString()), u_(umgebung), knoten_(nullptr) {
  if (const TFahrplanDaten *plan = u_.Plan()) knoten_ = plan->NetzGraph.GetKnoten(bf);
  Vertical = new TVerticalScrollBar(this, 100, 100, 100, 100, 1);
  // The vertical bar counts in hours: 24 for the day, with Position as the hour at the top edge.
  // The horizontal bar counts in pixels.
  Vertical->Gesammt = 24;
  Vertical->Seite = 4;
  Vertical->Position = 0;
  Vertical->Empfaenger = [this](uint16_t, uint16_t, int32_t) { NeuZeichnen(); };
  Horizontal = new THorizontalScrollBar(this, 100, 100, 100, 100, 2);
  Horizontal->Gesammt = 10;
  Horizontal->Seite = 4;
  Horizontal->Position = 0;
  Horizontal->Empfaenger = [this](uint16_t, uint16_t, int32_t) { NeuZeichnen(); };
  Sheet = new TBelegungsSheet(this);
  Hintergrund = QColor(192, 192, 192);
  setFocusPolicy(Qt::StrongFocus);
  SetSchliessbar();
  // The model has to exist before the window is sized and shown below, since geometrie and the
  // painting dereference modell_.
  modellMit(std::nullopt);
  titel();
  // Start at the first stop's hour, as far as the page allows.
  int erste = MinutenProTag;
  // Arrivals before midnight of the day count as 0. A first arrival at minute 377 gives position
  // 6; without stops erste keeps its start value and the position stays 0.
  for (const RBelegungsHalt &h : daten_.Halte) erste = std::min<int>(erste, std::max<int>(0, h.an));
  if (erste < MinutenProTag) Vertical->Position = static_cast<uint16_t>(erste / 60);
  if (SubWindow()) {
    SubWindow()->resize(760, 520);
    SubWindow()->show();
  }
}

TGleisbelegungFenster::~TGleisbelegungFenster() {
  // A window closed in the middle of a drag must still end its row of checks, or the session would
  // go on keeping the check index.
  if (zieh_) u_.ProbeEnde();
}

QIcon TGleisbelegungFenster::GetIcon() { return platform::loadIcon(QStringLiteral("Fahrplan")); }

QMenu *TGleisbelegungFenster::LoadBearbeitenMenu() { return eigene_ ? new QMenu : nullptr; }

// The station is held by its node and its number is looked up each time, because a number may come
// to mean another station when the plan changes. Numbers start at 1, which leaves 0 free for
// "gone".
uint16_t TGleisbelegungFenster::Bahnhof() const {
  const TFahrplanDaten *plan = u_.Plan();
  if (plan == nullptr || knoten_ == nullptr) return 0;
  for (uint16_t b = 1; b <= plan->NetzGraph.GetKnotenAnzahl(); ++b)
    if (plan->NetzGraph.GetKnoten(b) == knoten_) return b;
  return 0;
}

void TGleisbelegungFenster::titel() {
  const QString t = QStringLiteral("Gleisbelegung \u2013 ") + platform::fromCp1252(daten_.Name);
  setWindowTitle(t);
  if (SubWindow()) SubWindow()->setWindowTitle(t);
}

// Without an argument, daten_ and the model are both read anew from the plan. With a pair of stop
// and track, only a copy of daten_ is changed, so each preview starts from the plan's state and
// not from the preview before it. The stop number comes from the model but indexes daten_.Halte,
// so both must number the stops alike.
void TGleisbelegungFenster::modellMit(std::optional<std::pair<uint32_t, uint16_t>> verlegt) {
  if (!verlegt) {
    const TFahrplanDaten *plan = u_.Plan();
    const uint16_t bf = Bahnhof();
    daten_ = plan != nullptr && bf != 0 ? BelegungAusPlan(*plan, bf) : TBelegungsDaten{};
    modell_.emplace(daten_);
    return;
  }
  TBelegungsDaten d = daten_;
  d.Halte[verlegt->first].Gleis = verlegt->second;
  modell_.emplace(std::move(d));
}

bool TGleisbelegungFenster::NeueDaten() {
  // A running drag is dropped first: its stop number refers to the old data and may mean another
  // stop, or none, in the new.
  if (zieh_) {
    u_.ProbeEnde();
    zieh_.reset();
    unsetCursor();
  }
  if (Bahnhof() == 0) {
    knoten_ = nullptr;
    return false;
  }
  modellMit(std::nullopt);
  titel();
  geometrie();
  NeuZeichnen();
  return true;
}

RBelegungsStil TGleisbelegungFenster::Stil() const {
  RBelegungsStil s;
  for (int i = 0; i < 16; ++i) s.Regler[static_cast<std::size_t>(i)] = ZeichenFarbeRegler(i);
  s.Schrift = font();
  // geometrie measures the header with this same font, so header height and drawn text fit
  // together.
  s.Schrift.setPixelSize(11);
  s.Bildschirm = true;
  return s;
}

// Derives the whole of geo_ from the present state and corrects the scroll bars on the way. It
// must run after a change of sheet size, model, zoom or scroll position, because painting and
// mouse handling read geo_ as it stands.
void TGleisbelegungFenster::geometrie() {
  const QFontMetrics fm(Stil().Schrift);
  RBelegungsGeometrie &g = geo_;
  g.SkalaBreite = SkalaBreite;
  g.Links = SkalaBreite;
  g.KopfHoehe = 4 * fm.height() + 6;
  g.Oben = g.KopfHoehe;
  g.Breite = std::max(0, Sheet->width() - g.Links);
  g.Hoehe = std::max(0, Sheet->height() - g.Oben);
  // At least one column, so that the division below holds for a station without columns too.
  const int spalten = std::max(1, BelegungsSpalten(*modell_));
  // With 700 pixels, 4 columns become 175 wide each. 10 columns would get 70 and are raised to 90,
  // so their 900 pixels need the horizontal bar.
  g.Spaltenbreite = std::max(MinSpaltenbreite, g.Breite / spalten);
  // The zoom must be set before the two scale values are copied from Umrechner.
  Umrechner.SetZoom(u_.ZeitZoom());
  g.Pixel = Umrechner.d_Pixel;
  g.Zeit = Umrechner.d_Zeit;
  g.ObenZeit = Vertical->Position * 60;
  Umrechner.SetFensterObenZeit(static_cast<int16_t>(g.ObenZeit));
  // ObenZeit is a multiple of 60. Position 6 gives 360, and (360 + 62) / 60 is 7, the hour after
  // the one at the top edge.
  g.StundeVon = (g.ObenZeit + 62) / 60;
  g.StundeBis = 23;
  // The vertical bar as in the timetable windows: 24 hours, a page of the hours in view.
  const int seite = std::max(0, (Umrechner.Y2Zeit(g.Hoehe) - Umrechner.Y2Zeit(0)) / 60);
  Vertical->SetSeite(static_cast<uint16_t>(seite));
  // A taller window or a smaller scale can leave the position too far down: with a page of 8,
  // position 20 goes back to 16. The values derived from the position are then computed again.
  if (Vertical->Position + Vertical->Seite > Vertical->Gesammt) {
    Vertical->Position = static_cast<uint16_t>(std::max(0, Vertical->Gesammt - Vertical->Seite));
    g.ObenZeit = Vertical->Position * 60;
    Umrechner.SetFensterObenZeit(static_cast<int16_t>(g.ObenZeit));
    g.StundeVon = (g.ObenZeit + 62) / 60;
  }
  Vertical->NeuZeichnen();
  const int gesamt = spalten * g.Spaltenbreite;
  Horizontal->Gesammt = static_cast<uint16_t>(std::max(gesamt, 1));
  Horizontal->SetSeite(static_cast<uint16_t>(std::clamp(g.Breite, 1, 65535)));
  if (Horizontal->Position + Horizontal->Seite > Horizontal->Gesammt)
    Horizontal->Position = static_cast<uint16_t>(std::max(0, Horizontal->Gesammt - Horizontal->Seite));
  Horizontal->NeuZeichnen();
  // Columns that fit into the sheet are drawn without an offset, whatever the bar's position.
  g.Versatz = gesamt > g.Breite ? Horizontal->Position : 0;
}

void TGleisbelegungFenster::Size(int W, int H) {
  const int b = 21;
  Sheet->setGeometry(0, 0, std::max(0, W - b), std::max(0, H - b));
  // Runs twice: this first pass works out the header height that places the bars, the second
  // brings the bars up to date at their new size. The sheet must have its size before either.
  geometrie();
  Vertical->MoveWindow(W - b + 2, geo_.KopfHoehe, 18, std::max(0, H - b - geo_.KopfHoehe));
  Horizontal->MoveWindow(SkalaBreite, H - b + 2, std::max(0, W - b - SkalaBreite), 18);
  geometrie();
  Sheet->update();
}

void TGleisbelegungFenster::NeuZeichnen() {
  geometrie();
  Sheet->update();
}

// Tracks are numbered from 1. A number the station does not have is shown as the number itself.
std::string TGleisbelegungFenster::gleisName(uint16_t gleis) const {
  if (gleis >= 1 && gleis <= daten_.Gleise.size()) return daten_.Gleise[gleis - 1u].Bezeichnung;
  return std::to_string(gleis);
}

// Tells four places apart: left of the columns (no text), outside the time range (the column's
// totals), on a bar (train and times) and on a free spot of a track (track and time under the
// mouse).
std::string TGleisbelegungFenster::StatusText(QPoint p) const {
  const TGleisbelegung &b = *modell_;
  const int spalte = geo_.SpalteBei(p.x(), BelegungsSpalten(b));
  if (spalte == 0) return std::string();
  // The column after the last track collects stops on tracks the station lacks: with 5 tracks it
  // is column 6. It has no totals of its own, so it must be sorted out before Summe is asked.
  const bool fehlerhaft = spalte > b.AnzahlGleise();
  if (!geo_.ImZeitbereich(p.y())) {
    if (fehlerhaft) return platform::toCp1252(QStringLiteral("Halte an Gleisen, die der Bahnhof nicht hat"));
    const RGleisSumme &s = b.Summe(static_cast<uint16_t>(spalte));
    QString t = QStringLiteral("Gleis %1: %2 belegt, %3 Halte")
                    .arg(platform::fromCp1252(gleisName(static_cast<uint16_t>(spalte))), BelegungsAnteilText(s.Minuten))
                    .arg(s.Halte);
    if (s.Konflikte > 0) t += QStringLiteral(", ") + BelegungsKonfliktText(s.Konflikte);
    return platform::toCp1252(t);
  }
  const int64_t h = BelegungsHaltBei(b, geo_, p);
  if (h < 0) {
    if (fehlerhaft) return std::string();
    return "Gleis " + gleisName(static_cast<uint16_t>(spalte)) + ", " + Zeit2hmin(geo_.Y2Zeit(p.y()), true);
  }
  const RBelegungsHalt &halt = b.Halt(static_cast<uint32_t>(h));
  // The stop's own track is named, not the column, so a bar in the extra column shows the track
  // number stored in the plan.
  std::string t = ZugName(b.ZugVon(static_cast<uint32_t>(h)).Name) + " auf Gleis " + gleisName(halt.Gleis);
  // Equal arrival and departure mean that the train passes through.
  if (halt.an == halt.ab) return t + ", durch " + Zeit2hmin(halt.an, true);
  return t + ", an " + Zeit2hmin(halt.an, true) + ", ab " + Zeit2hmin(halt.ab, true);
}

std::string TGleisbelegungFenster::zugText(uint16_t gleis) const {
  return ZugName(modell_->ZugVon(zieh_->Halt).Name) + " in " + daten_.Name + " auf Gleis " + gleisName(gleis);
}

QRegion TGleisbelegungFenster::schrittRegion(uint16_t von, uint16_t nach) const {
  // Both columns over the stop's time and every stop there that meets it (its
  // conflict colour may change), and both headers.
  QRegion r;
  const TGleisbelegung &b = *modell_;
  int a = 0, e = 0;
  TGleisbelegung::Spanne(b.Halt(zieh_->Halt), a, e);
  for (uint16_t g : {von, nach}) {
    // A track the station lacks is mapped to the extra column; the stops of that column are asked
    // for below with track 0.
    const int spalte = g >= 1 && g <= b.AnzahlGleise() ? g : b.AnzahlGleise() + 1;
    const int x = geo_.SpaltenX(spalte);
    r += QRect(x, 0, geo_.Spaltenbreite, geo_.Oben);
    r += BelegungsBalken(b, geo_, zieh_->Halt, spalte).adjusted(-4, -4, 4, 4);
    for (uint32_t h : b.HalteAufGleis(spalte <= b.AnzahlGleise() ? g : 0)) {
      int ha = 0, he = 0;
      TGleisbelegung::Spanne(b.Halt(h), ha, he);
      // Ranges that merely touch count as meeting: 600 to 610 and 610 to 620 both contain 610. The
      // 4 pixels around each bar take in what is drawn at its edge.
      if (ha <= e && he >= a) r += BelegungsBalken(b, geo_, h).adjusted(-4, -4, 4, 4);
    }
  }
  return r;
}

void TGleisbelegungFenster::ziehenZu(uint16_t gleis) {
  // Moves within the same column end here, so the plan check runs once per change of track and not
  // with each mouse event.
  if (!zieh_ || gleis == zieh_->Ziel) return;
  const uint16_t alt = zieh_->Ziel;
  // The region is taken before and after the model changes, since conflicts that vanish and
  // conflicts that arise both need repainting.
  QRegion r = schrittRegion(alt, gleis);
  modellMit(std::make_pair(zieh_->Halt, gleis));
  zieh_->Ziel = gleis;
  r += schrittRegion(alt, gleis);
  // Back on its own track the stop is as in the plan, so the finding is cleared without a check.
  zieh_->Befund = gleis == zieh_->Original ? std::string() : u_.Probe(zieh_->Zug, zieh_->Datum, gleis);
  Sheet->update(r);
}

void TGleisbelegungFenster::MausDruck(QPoint p) {
  if (zieh_ || !modell_) return;
  const int64_t h = BelegungsHaltBei(*modell_, geo_, p);
  if (h < 0) return;
  const RBelegungsHalt &halt = modell_->Halt(static_cast<uint32_t>(h));
  // Original and target start out equal; a press without a sideways move therefore changes
  // nothing.
  zieh_ = RZiehen{static_cast<uint32_t>(h),
                  modell_->ZugVon(static_cast<uint32_t>(h)).Nr,
                  halt.Datum,
                  halt.Gleis,
                  halt.Gleis,
                  std::string()};
  setCursor(Qt::SizeHorCursor);
  u_.Status(zugText(halt.Gleis));
}

void TGleisbelegungFenster::MausZug(QPoint p) {
  if (!zieh_) {
    u_.Status(StatusText(p));
    return;
  }
  // Over a track of the station: the stop there; anywhere else it is shown
  // where it was.
  const int spalte = geo_.SpalteBei(p.x(), BelegungsSpalten(*modell_));
  // The extra column does not count as a track, so a stop cannot be dropped there. Over the header
  // or beside the columns it goes back to its own track as well.
  const bool gleis = geo_.ImZeitbereich(p.y()) && spalte >= 1 && spalte <= modell_->AnzahlGleise();
  ziehenZu(gleis ? static_cast<uint16_t>(spalte) : zieh_->Original);
  std::string t = zugText(zieh_->Ziel);
  if (!zieh_->Befund.empty()) t += " \x97 " + zieh_->Befund;
  u_.Status(t);
}

void TGleisbelegungFenster::MausLos(QPoint p) {
  // A release can come without a drag, for instance after Escape or as the last event of a double
  // click.
  if (!zieh_) return;
  // The release point is handled like a move, so the target is right even if no move event came
  // before it.
  MausZug(p);
  const RZiehen z = *zieh_;
  u_.ProbeEnde();
  zieh_.reset();
  unsetCursor();
  // Dropped on its own track or outside the tracks: the plan stays untouched and no undo step
  // arises.
  if (z.Ziel == z.Original) {
    u_.Status(StatusText(p));
    return;
  }
  const std::string name = zugText(z.Ziel);
  // The plan's change hook brings every chart, this one too, up to date.
  u_.GleisSetzen(z.Zug, z.Datum, z.Ziel, name);
}

void TGleisbelegungFenster::ZiehenAbbrechen() {
  if (!zieh_) return;
  // Must come before the reset, because ziehenZu does nothing without a drag. It puts the preview
  // back and repaints both columns.
  ziehenZu(zieh_->Original);
  u_.ProbeEnde();
  zieh_.reset();
  unsetCursor();
  u_.Status(std::string());
}

void TGleisbelegungFenster::MausDoppel(QPoint p) {
  // The first press of the double click may have left a drag open. Ending it first makes the
  // search below work on the plan's state.
  ZiehenAbbrechen();
  const int64_t h = BelegungsHaltBei(*modell_, geo_, p);
  if (h < 0) return;
  int von = 0, bis = 0;
  TGleisbelegung::Spanne(modell_->Halt(static_cast<uint32_t>(h)), von, bis);
  u_.ZugMarkieren(modell_->ZugVon(static_cast<uint32_t>(h)).Nr, von);
}

void TGleisbelegungFenster::keyPressEvent(QKeyEvent *e) {
  // Outside a drag Escape goes to the base class like other keys.
  if (e->key() == Qt::Key_Escape && zieh_) {
    ZiehenAbbrechen();
    return;
  }
  TFahrplanMDIchild::keyPressEvent(e);
}

void TGleisbelegungFenster::wheelEvent(QWheelEvent *e) {
  // Adds up small turns until a full notch of 120 is reached: three events of 40 move the view one
  // hour up. A sum of -150 moves it one hour down and keeps -30 for the next event.
  radRest_ += e->angleDelta().y();
  const int stunden = -radRest_ / 120;
  radRest_ %= 120;
  if (stunden == 0) return;
  // The last position that still fills the page: with 24 hours and a page of 8 it is 16.
  const int max = std::max(0, Vertical->Gesammt - Vertical->Seite);
  Vertical->SetPosition(static_cast<uint16_t>(std::clamp(int(Vertical->Position) + stunden, 0, max)));
}
