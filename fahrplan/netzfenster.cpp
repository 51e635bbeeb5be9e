/*
 * Draws a plan's station network and lets the user edit it with mouse and menu, beside a list of
 * the plan's lines. Mouse events become relative points for the rules object Bedienung; Anwenden
 * carries out its answer, and setzen, loslassen or WMLinienEnde then do what changes the plan.
 * Placing a station and defining a line span several events: a menu command stores the choice and
 * sets the mode, and a later click completes it. Each edit opens a TSchritt before it touches the
 * plan and reports the change afterwards. The box size in the session is shared by painting,
 * dragging and dropping, so they work with the same measure.
 */
#include "netzfenster.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QHash>
#include <QPainter>
#include <QImage>

#include <cmath>

#include "bahnhofsdialoge.h"
#include "betriebbefehle.h"
#include "datenbank.h"
#include "editoren.h"
#include "gleisbelegungfenster.h"
#include "linieninfo.h"
#include "listdialoge.h"
#include "modul.h"
#include "planbahnhof.h"
#include "schritt.h"
#include "platform/messagebox.h"
#include "platform/resources.h"
#include "uikit/laufzeitfehler.h"
#include "farben.h"
#include "platform/text.h"
#include "texttools.h"
#include "uikit/tabdelegate.h"

QPoint RelZuPixel(const RRelPunkt &p, QSize sheet) {
  const netz::RPixel q = netz::RelZuPixel(p, Flaeche(sheet));
  return QPoint(q.x, q.y);
}

RRelPunkt PixelZuRel(QPoint p, QSize sheet) { return netz::PixelZuRel(netz::RPixel{p.x(), p.y()}, Flaeche(sheet)); }

// The cut is made on the Windows-1252 bytes, where one byte is one character, so five bytes are
// five characters and no umlaut is split by the decoding. An unknown station gives an empty label.
QString NetzLabel(const TFahrplanDaten &daten, uint16_t bf) {
  RBahnhofsDaten d{};
  if (daten.GetBahnhofsDaten(bf, d) < 0) return QString();
  return platform::fromCp1252(FeldLesen(d.KurzName).substr(0, 5));
}

namespace {

// Station boxes as pictures, per label, for the program run: a box is drawn
// once for its label, size and fill and then copied (a text's layout and a
// few fills cost more than the copy).
struct RBoxCache {
  QFont font;
  // Forces the first holen to measure: without it a first font equal to the default one would
  // leave hoehe at 0.
  bool bereit = false;
  int hoehe = 0;
  struct Eintrag {
    int breite = 0;
    QSize box;       // the size the pictures were made for
    QImage bild[2];  // white, marked
  };
  QHash<QString, Eintrag> eintraege;

  // Finds or creates the entry of a label, measuring its width once. A new font, or more than
  // 20000 entries, empties the cache first, since widths and pictures hold for one font only. Use
  // the returned reference before the next call: an insert or a clear can invalidate it.
  Eintrag &holen(const QString &label, const QFont &f) {
    if (!bereit || !(f == font) || eintraege.size() > 20000) {
      font = f;
      bereit = true;
      eintraege.clear();
      hoehe = QFontMetrics(font).height();
    }
    auto it = eintraege.find(label);
    if (it == eintraege.end()) {
      Eintrag e;
      e.breite = QFontMetrics(font).horizontalAdvance(label);
      it = eintraege.insert(label, e);
    }
    return *it;
  }

  // The box with half sizes hw, hh: the outline from (0, 0) to (2 hw + 1, 2 hh)
  // (right and bottom excluded), the label centred at x = hw, top at y = 2.
  const QImage &bild(Eintrag &e, const QString &label, int hw, int hh, bool markiert) {
    // Half sizes keep the box symmetric about its centre column: hw = 17 and hh = 9 give a picture
    // 35 wide and 18 high.
    const QSize groesse(2 * hw + 1, 2 * hh);
    // Both pictures go when the size changes, because the marked and the white one share the one
    // box field. Each is drawn again when it is next asked for.
    if (e.box != groesse) {
      e.box = groesse;
      e.bild[0] = e.bild[1] = QImage();
    }
    QImage &b = e.bild[markiert ? 1 : 0];
    if (b.isNull()) {
      b = QImage(groesse, QImage::Format_RGB32);
      b.fill(gdi::black());
      QPainter p(&b);
      gdi::DC dc(p);
      dc.SelectFont(font);
      dc.SelectPen(gdi::Pen{gdi::PS_SOLID, 1, gdi::black()});
      dc.SelectBrush(gdi::Brush::solid(markiert ? QColor(255, 0, 0) : gdi::white()));
      dc.Rectangle(0, 0, groesse.width(), groesse.height());
      dc.SetTextAlign(gdi::TA_CENTER | gdi::TA_TOP);
      dc.SetBkColor(markiert ? QColor(255, 0, 0) : gdi::white());
      dc.TextOut(hw, 2, label);
    }
    return b;
  }
};

// One cache for all calls of NetzZeichnen, kept until the program ends, so repaints during a drag
// reuse the pictures.
RBoxCache &boxCache() {
  static RBoxCache c;
  return c;
}

}  // namespace

void NetzZeichnen(QPainter &p, const TFahrplanDaten &daten, const TFarbWerkzeuge &farben, QSize sheet,
                  uint16_t markiert, const QFont &font, RRechteckGroesse &groesse) {
  gdi::DC dc(p);
  dc.SelectFont(font);
  const uint16_t knoten = daten.NodesGetAnzahl();
  // Stations count from 1, so slot 0 stays unused and a node number is the index itself.
  std::vector<QPoint> pixel(size_t(knoten) + 1);
  for (uint16_t i = 1; i <= knoten; ++i) {
    RRelPunkt r{};
    daten.GetBahnhofsRelPunkt(i, r);
    pixel[i] = RelZuPixel(r, sheet);
  }

  // Edges: one colour solid, two colours dotted (second on first), else black.
  // A solid one-pixel line is the painter's line with the pen of the drawing
  // conventions, so it is drawn without the helper.
  int stift = -2;  // the solid pen set on the painter (graph colour), -1 other
  for (uint16_t k = 1; k <= daten.KantenGetAnzahl(); ++k) {
    REdge e{};
    if (daten.GetKante(k, e) < 0) continue;
    int anzahl = 0, erste = -1, zweite = -1;
    // Counts every colour of the edge but remembers only the first two. An edge with colours 1, 4
    // and 6 gets anzahl 3 and is therefore drawn solid black, as is one with none.
    for (int f = 0; f < AnzahlLinienFarben; ++f) {
      if (!e.Faerbung[f]) continue;
      ++anzahl;
      if (erste < 0)
        erste = f;
      else if (zweite < 0)
        zweite = f;
    }
    const uint16_t n1 = e.n1, n2 = e.n2;
    // The ends index the pixel vector, so an edge naming a station outside 1 to knoten is skipped
    // instead of reading past it.
    if (n1 < 1 || n1 > knoten || n2 < 1 || n2 > knoten) continue;
    const QPoint a = pixel[n1], b = pixel[n2];
    if (anzahl == 2) {
      // The background colour shows in the gaps of the dotted pen, which is how both line colours
      // appear on one edge. The old background is put back after the line.
      const QColor altBk = dc.SetBkColor(GraphenFarbeRGB(LinienFarbe2GraphenFarbe(TLinienFarbe(erste))));
      dc.SelectPen(farben.Graph(LinienFarbe2GraphenFarbe(TLinienFarbe(zweite))).GepunktStift);
      dc.MoveTo(a.x(), a.y());
      dc.LineTo(b.x(), b.y());
      dc.SetBkColor(altBk);
      // The dotted pen has replaced the painter's pen, so the next solid edge must set its own
      // even if its colour was the last solid one.
      stift = -1;
      continue;
    }
    const TGraphenFarbe g = anzahl == 1 ? LinienFarbe2GraphenFarbe(TLinienFarbe(erste)) : TGraphenFarbe::schwarz;
    // The pen is changed only when the colour differs from the previous solid edge, which spares a
    // pen change for runs of equal edges.
    if (stift != int(g)) {
      p.setPen(gdi::toQPen(farben.Graph(g).Stift));
      stift = int(g);
    }
    if (a != b) p.drawLine(a, b);
  }

  // Stations: a box with a black outline, filled white or red, the label
  // centred at its top on the fill colour.
  RBoxCache &cache = boxCache();
  for (uint16_t i = 1; i <= knoten; ++i) {
    const QString label = NetzLabel(daten, i);
    RBoxCache::Eintrag &e = cache.holen(label, font);
    // The size only grows, and it does so inside the loop: a long label late in the plan leaves
    // the boxes before it smaller in this pass. A label 30 wide asks for 34, so hw is 17 and the
    // picture 35 wide.
    groesse.RechteckBreite = std::max(groesse.RechteckBreite, e.breite + 4);
    groesse.RechteckHoehe = std::max(groesse.RechteckHoehe, cache.hoehe + 4);
    const int hw = groesse.RechteckBreite / 2, hh = groesse.RechteckHoehe / 2;
    const QPoint c = pixel[i];
    // The picture's corner is set back by the half sizes so that the station's point lies at the
    // middle of its box, where the edges meet.
    p.drawImage(QPoint(c.x() - hw, c.y() - hh), cache.bild(e, label, hw, hh, i == markiert));
  }
}

namespace {
QRect qRect(const netz::RRechteck &r) { return QRect(r.x, r.y, r.w, r.h); }
netz::RPixel pixel(QPoint p) { return netz::RPixel{p.x(), p.y()}; }
}  // namespace

RNetzLayout NetzLayout(int w, int h, int t1, int t2) {
  const netz::RNetzLayout l = netz::NetzLayout(w, h, t1, t2);
  return RNetzLayout{qRect(l.Status), qRect(l.Sheet), qRect(l.Liste)};
}

QRect VerschiebeRechteck(QPoint alt, QPoint neu, const std::vector<QPoint> &nachbarn, const RRechteckGroesse &g) {
  std::vector<netz::RPixel> n;
  n.reserve(nachbarn.size());
  for (const QPoint &p : nachbarn) n.push_back(pixel(p));
  return qRect(netz::VerschiebeRechteck(pixel(alt), pixel(neu), n, g));
}

bool ZurueckLegen(QPoint p, QSize sheet, const RRechteckGroesse &g) {
  return netz::ZurueckLegen(pixel(p), Flaeche(sheet), g);
}

// GewaehlteLinie turns a row back into a colour through LinienFarbenListe, so both must give the
// same lines in the same order. Colours without a defined line take no row.
QStringList LinienListe(const TFahrplanDaten &daten) {
  QStringList l;
  for (int f = 0; f < AnzahlLinienFarben; ++f) {
    RLinie linie{};
    if (daten.GetLinie(unsigned(f), linie) != 1) continue;
    l << platform::fromCp1252(FeldLesen(linie.name)) + QStringLiteral(" \t") +
             GraphenFarbeName(LinienFarbe2GraphenFarbe(TLinienFarbe(f)));
  }
  return l;
}

QString DatenbankStatusText(bool offen, const QString &dateiname) {
  if (!offen) return QStringLiteral(" -- keine Bahnhofsdatenbank geöffnet --");
  // The limit covers the prefix too: its 12 characters leave 88 for the file name, and a longer
  // name loses its end.
  return (QStringLiteral(" Datenbank: ") + dateiname).left(100);
}

// Stands outside the namespaces because Qt's Q_INIT_RESOURCE does not work inside one.
static void resourcenLaden() { Q_INIT_RESOURCE(netz); }

namespace {

using namespace platform;

// Asks the platform for the cursor first and falls back to the picture in the resources. The
// picture is registered under the same name, so the second loadCursor finds it; hotSpot matters
// only on this second way.
QCursor netzZeiger(const char *name, QPoint hotSpot) {
  bool da = false;
  QCursor c = loadCursor(QString::fromLatin1(name), &da);
  if (da) return c;
  resourcenLaden();
  const QImage img(QStringLiteral(":/netz/cursors/%1.xpm").arg(QLatin1String(name)));
  if (img.isNull()) Laufzeitfehler(0, QStringLiteral("Mauszeiger \"%1\" fehlt").arg(QLatin1String(name)));
  registerCursor(QString::fromLatin1(name), img, hotSpot);
  return loadCursor(QString::fromLatin1(name));
}

// Gives the name undecoded, in the Windows-1252 bytes that the TSchritt titles take here. An
// unknown station gives an empty string.
std::string bfName1252(const TFahrplanDaten &daten, uint16_t bf) {
  RBahnhofsDaten d{};
  if (daten.GetBahnhofsDaten(bf, d) < 0) return std::string();
  return FeldLesen(d.Name);
}

std::string linienName1252(const TFahrplanDaten &daten, TLinienFarbe f) {
  RLinie l{};
  // A colour counts as a defined line only on the answer 1, so any other answer gives the empty
  // name.
  if (daten.GetLinie(unsigned(f), l) != 1) return std::string();
  return FeldLesen(l.name);
}

QString zitiert(const QString &s) { return QStringLiteral("\"") + s + QStringLiteral("\""); }

// A database station copied into a station outside the plan; false when the
// database cannot give it whole (record, every track, a name and a track).
bool stationHolen(const TBahnhofsDatenbank *db, uint16_t nr, TBahnhof &bf) {
  if (!db) return false;
  if (!CopyBahnhofFromDatabase(*db, nr, bf)) return false;
  return !bf.GetName().empty() && bf.AnzahlGleise() > 0;
}

// Replaces the whole content of nach. Its own tracks are removed before the copies are appended,
// otherwise the new ones would queue behind them. Tracks count from 1, and a missing info text is
// passed on as missing.
void stationUebertragen(const TBahnhof &von, TBahnhof &nach) {
  nach.Daten = von.Daten;
  nach.KillGleise();
  for (uint16_t i = 1; i <= von.AnzahlGleise(); ++i) {
    const RGleisDaten *g = von.GetGleis(i);
    nach.AppendGleis(FeldLesen(g->Bezeichnung), g->Nutzlaenge);
  }
  nach.SetInfo(von.GetInfo() ? std::optional<std::string>(*von.GetInfo()) : std::nullopt);
}

}  // namespace

// ---- dialogs ----------------------------------------------------------------

uint16_t TEchteNetzDialoge::BahnhofWaehlen(QWidget *owner, const QString &titel) {
  // Without an open database the answer is 0, the same as for no choice, so CMBahnhofDazu needs
  // one test for both.
  const TBahnhofsDatenbank *db = sitzung_.OffeneDatenbank();
  return db ? db->BahnhofsAuswahlDialog(owner, titel) : 0;
}

bool TEchteNetzDialoge::NeueLinie(QWidget *owner, QString &name, int &auswahl, const QStringList &farben) {
  return MachEditListboxDialog(owner, QStringLiteral("Neue Linie definieren"), QStringLiteral("Name der Linie:"), name,
                               255, QStringLiteral("Farbe im Netz:"), auswahl, farben, 0);
}

void TEchteNetzDialoge::BfInfo(QWidget *owner, uint16_t bf) { DoBfInfo(owner, sitzung_, bf); }

void TEchteNetzDialoge::LinienInfo(TNetzFenster *owner, uint16_t nr) { DoLinienInfo(owner, sitzung_, nr); }

// ---- sheet ------------------------------------------------------------------

TNetzSheet::TNetzSheet(TNetzFenster *fenster)
    : QWidget(fenster), Bedienung(fenster->Sitzung().Plan()), fenster_(fenster) {
  // Qt no longer clears the background before painting, so paintEvent must fill the whole sheet
  // itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // A click gives the sheet the keys (Escape during a drag).
  setFocusPolicy(Qt::ClickFocus);
  // The array is indexed by the mode's number, so each mode needs its pointer here before
  // ModusZeigen first runs at the end of the constructor.
  cursor[int(Normal)] = QCursor(Qt::ArrowCursor);
  cursor[int(Setzen)] = netzZeiger("setzen", {15, 15});
  cursor[int(Verschieben)] = netzZeiger("verschieben", {15, 15});
  cursor[int(LinienAnfang)] = netzZeiger("startlinie", {15, 15});
  cursor[int(LinienEnde)] = netzZeiger("endelinie", {15, 15});
  ModusZeigen();
}

TEditorFahrplanDaten &TNetzSheet::plan() const { return fenster_->Sitzung().Plan(); }

TEditorSitzung &TNetzSheet::sitzung() const { return fenster_->Sitzung(); }

// The message box comes last because it waits for the user: pointer, repaint request and status
// text are already in place while it is open. Fields the rules left empty change nothing.
void TNetzSheet::Anwenden(const netz::RNetzWirkung &w) {
  ModusZeigen();
  if (w.NeuZeichnen) NeuZeichnen();
  if (w.Status) StatusZeile(QString::fromUtf8(*w.Status));
  if (w.Meldung) fenster_->Melden(*w.Meldung);
}

void TNetzSheet::SetzBahnhof(uint16_t nr) {
  Bedienung.SetzenBeginnen(nr);
  // Station numbers mean something only within their database. The handle is kept so that setzen
  // can tell whether the number still belongs to the database open at the click.
  setzenHandle_ = BahnhofImporteGebunden() ? sitzung().Datenbank().Handle : 0;
  ModusZeigen();
}

// Ends the mode and resets the pointer but leaves the status text alone; a caller that wants it
// cleared does so itself.
void TNetzSheet::AbortEdit() {
  Bedienung.Abbrechen();
  ModusZeigen();
}

void TNetzSheet::StartLine() {
  Bedienung.LinieBeginnen();
  ModusZeigen();
}

void TNetzSheet::NodeInfo() {
  if (Bedienung.MarkeGueltig()) fenster_->Dialoge().BfInfo(fenster_, BfMarkiert);
}

void TNetzSheet::Zuruecksetzen() {
  Bedienung.Zuruecksetzen();
  // Forgets a held button, so moves and the release that still follow do not act on the new plan.
  gedrueckt_ = Qt::NoButton;
  ModusZeigen();
}

void TNetzSheet::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  RRechteckGroesse &g = sitzung().NetzRechteck;
  // The old size is compared after painting to ask for one more pass. With unchanged labels that
  // pass finds the same maximum, so the repaints stop there.
  const RRechteckGroesse vorher = g;
  // A mark past the last station, possible while stations have gone and NeueDaten has not yet run,
  // is painted as no mark.
  const uint16_t markiert = BfMarkiert <= plan().NodesGetAnzahl() ? BfMarkiert : 0;
  NetzZeichnen(p, plan(), sitzung().Farben(), size(), markiert, font(), g);
  // Boxes painted before the size grew are smaller; the next paint evens them out.
  if (g.RechteckBreite != vorher.RechteckBreite || g.RechteckHoehe != vorher.RechteckHoehe) update();
}

void TNetzSheet::Markieren(QPoint pixel) { Anwenden(Bedienung.Markieren(MausRel(pixel))); }

void TNetzSheet::Escape() {
  // Cleared before the rules put the station back, so the release of the still held button does
  // not count as a drop.
  gedrueckt_ = Qt::NoButton;
  Anwenden(Bedienung.Escape());
}

void TNetzSheet::mousePressEvent(QMouseEvent *e) {
  const QPoint pos = e->position().toPoint();
  const netz::TNetzTaste taste = e->button() == Qt::LeftButton    ? netz::TNetzTaste::links
                                 : e->button() == Qt::RightButton ? netz::TNetzTaste::rechts
                                                                  : netz::TNetzTaste::andere;
  // Remembers whether a drag was already running: only the press that starts one sets gedrueckt_,
  // and a further button pressed during the drag leaves it as it is.
  const bool zog = Modus == Verschieben;
  const netz::RNetzWirkung w = Bedienung.Druecken(taste, MausRel(pos));
  if (!zog && Modus == Verschieben) gedrueckt_ = Qt::LeftButton;
  Anwenden(w);
  // The follow-up runs after Anwenden, so a message or status text from setzen comes after the one
  // from the rules.
  if (w.Folge == netz::TNetzFolge::setzen) setzen(pos);
  if (w.Folge == netz::TNetzFolge::linieDefinieren) fenster_->WMLinienEnde(AnfangBf, w.Ziel);
}

void TNetzSheet::mouseMoveEvent(QMouseEvent *e) {
  if (Modus == Verschieben && gedrueckt_ == Qt::LeftButton) verschieben(e->position().toPoint());
}

void TNetzSheet::mouseReleaseEvent(QMouseEvent *e) {
  // Only the left button's release ends a drag. Releasing another button meanwhile, or the left
  // one after Escape, is ignored.
  if (e->button() != Qt::LeftButton || gedrueckt_ != Qt::LeftButton) return;
  gedrueckt_ = Qt::NoButton;
  if (Modus == Verschieben) loslassen(e->position().toPoint());
}

// Qt sends press, release, double click, release. This handler stands in place of the second
// press, and with gedrueckt_ cleared the last release does nothing.
void TNetzSheet::mouseDoubleClickEvent(QMouseEvent *e) {
  if (e->button() != Qt::LeftButton && e->button() != Qt::RightButton) return;
  const netz::RNetzWirkung w = Bedienung.Doppelklick();
  gedrueckt_ = Qt::NoButton;
  Anwenden(w);
  if (w.Folge != netz::TNetzFolge::bahnhofInfo) return;
  // With Strg: the station's track occupancy instead of its information.
  if (e->modifiers() & Qt::ControlModifier)
    GleisbelegungOeffnen(sitzung(), BfMarkiert);
  else
    fenster_->Dialoge().BfInfo(fenster_, BfMarkiert);
}

void TNetzSheet::verschieben(QPoint pixel) {
  // Outside the sheet the station stays at its last place inside; the drag itself goes on and
  // resumes when the mouse returns.
  if (!rect().contains(pixel) || BfMarkiert == 0) return;
  const netz::RNetzZug z = Bedienung.Ziehen(MausRel(pixel));
  if (!z.Bewegt) return;
  const TFahrplanDaten &daten = plan();
  std::vector<QPoint> nachbarn;
  // A negative answer counts as no neighbours, which keeps the loop below from running.
  const int n = std::max(0, daten.GetNachbarAnzahl(BfMarkiert));
  for (uint16_t i = 1; i <= n; ++i) {
    RRelPunkt p{};
    if (daten.GetBahnhofsRelPunkt(uint16_t(daten.GetNachbarKnoten(BfMarkiert, i)), p) >= 0)
      nachbarn.push_back(RelZuPixel(p, size()));
  }
  // The edges to the neighbours move with the station, so their points go into the area along with
  // the old and new place. Only this area is repainted, not the whole sheet.
  update(VerschiebeRechteck(RelZuPixel(z.Alt, size()), RelZuPixel(z.Neu, size()), nachbarn, sitzung().NetzRechteck));
}

void TNetzSheet::loslassen(QPoint pixel) {
  TEditorFahrplanDaten &daten = plan();
  // The moves changed the plan already: the step takes them, or nothing when
  // the station goes back where it was.
  const TSchritt schritt(daten, "Bahnhof „%s“ verschoben", bfName1252(daten, BfMarkiert));
  const netz::RNetzWirkung w = Bedienung.Loslassen(rect().contains(pixel), Flaeche(size()), sitzung().NetzRechteck);
  Anwenden(w);
  // Reported only when the rules kept the new place; a station that went back leaves the plan as
  // it was.
  if (w.Folge == netz::TNetzFolge::verschoben) daten.BahnhofVerschoben();
}

void TNetzSheet::setzen(QPoint pixel) {
  TEditorFahrplanDaten &daten = plan();
  // The station is read whole before the network changes; a database closed,
  // reopened or changed meanwhile gives no half station.
  TBahnhof neu;
  const TBahnhofsDatenbank *db = sitzung().OffeneDatenbank();
  // The handle is compared before the number is looked up, as the same number in another database
  // would name a different station.
  const bool da = db && db->Handle == setzenHandle_ && stationHolen(db, ZuSetzenderBf, neu);
  // In an empty network there is nothing to attach to, so a leftover mark is dropped and the first
  // station goes in without a neighbour.
  if (daten.NodesGetAnzahl() == 0) BfMarkiert = 0;
  // The mark may have moved since the command (a right click): the station
  // it names now must take the new one.
  if (da && !fenster_->AnfuegenErlaubt(BfMarkiert)) {
    StatusZeile(QString());
    NeuZeichnen();
    return;
  }
  const TSchritt schritt(daten, "Bahnhof „%s“ eingefügt", neu.GetName());
  // A station that could not be read gives 0 here, just like a refused node, so both end in the
  // one message below.
  const int nr = da ? daten.KnotenDazu(MausRel(pixel), BfMarkiert) : 0;
  Tnode *k = nr > 0 ? daten.NetzGraph.GetKnoten(uint16_t(nr)) : nullptr;
  if (!k) {
    StatusZeile(QString());
    fenster_->Melden(netz::TNetzBedienung::NichtEinfuegbar());
    NeuZeichnen();
    return;
  }
  // Fills the bare node from the copy. This and the new mark come before NetzVeraendert, so
  // whoever is told of the change finds the station complete.
  stationUebertragen(neu, k->Bahnhof);
  // The new station becomes the mark, so the next one placed is attached to it and a line of
  // stations can be built without marking in between.
  BfMarkiert = uint16_t(nr);
  daten.NetzVeraendert();
  StatusZeile(QStringLiteral("Bahnhof ") + zitiert(fromCp1252(neu.GetName())) + QStringLiteral(" gesetzt"));
  NeuZeichnen();
}

// ---- window -----------------------------------------------------------------

TNetzFenster::TNetzFenster(TNewMDIWindow *frame, TEditorSitzung &sitzung)
    : TFahrplanMDIchild(frame, QStringLiteral("Streckennetz")), sitzung_(sitzung), echteDialoge_(sitzung) {
  Hintergrund = QColor(192, 192, 192);
  DatenbankStatic = new QLabel(this);
  DatenbankStatic->setProperty("id", 20);
  DatenbankStatic->setFrameStyle(QFrame::Box | QFrame::Plain);
  DatenbankStatic->setAutoFillBackground(true);
  QPalette pal = DatenbankStatic->palette();
  pal.setColor(QPalette::Window, Qt::white);
  DatenbankStatic->setPalette(pal);
  DatenbankStatic->setIndent(0);
  DatenbankStatic->setMargin(0);
  Sheet = new TNetzSheet(this);
  ListBox = new QListWidget(this);
  ListBox->setProperty("id", 19);
  // A row number stands for a line in the plan's order, so the entries must never be sorted.
  ListBox->setSortingEnabled(false);
  ListBox->setUniformItemSizes(true);
  // The entries hold name and colour parted by a tab, which the delegate sets as columns.
  ListBox->setItemDelegate(new TTabDelegate(ListBox));
  ListBox->setFrameStyle(QFrame::Box | QFrame::Plain);
  ListBox->setStyleSheet(QStringLiteral("QListWidget::item { padding: 0px; margin: 0px; }"));
  // A double click in the line list is the line information command.
  connect(ListBox, &QListWidget::itemDoubleClicked, this, [this] { CMLinieInfo(); });
  // The numbers are the ones LoadBearbeitenMenu gives its entries; a command changed here must be
  // changed there too.
  DefineCommand(201, [this] { CMBahnhofDazu(); });
  DefineCommand(202, [this] { CMBahnhofLoeschen(); });
  DefineCommand(203, [this] { CMBahnhofInfo(); });
  DefineCommand(204, [this] { CMGleisbelegung(); });
  DefineCommand(CM_ABFAHRTEN, [this] { AbfahrtenOeffnen(sitzung_, this, Sheet->BfMarkiert); });
  DefineCommand(205, [this] { CMLinieDazu(); });
  DefineCommand(206, [this] { CMLinieLoeschen(); });
  DefineCommand(207, [this] { CMLinieInfo(); });
  DefineCommand(209, [this] { CMLinieUmdrehen(); });
  // Needs the label and the sheet to exist, as it sets the text and reads the sheet's mode.
  UpdateDatenbankStatic();
  resize(560, 400);
  // Registered last, because the calls that may arrive from now on, such as NeueDaten, use the
  // sheet and the list box.
  sitzung_.SetNetzFenster(this);
  sitzung_.Plan().SetNetzAnzeige(this);
}

TNetzFenster::~TNetzFenster() = default;

void TNetzFenster::NeueDaten() {
  // Stations may have gone (a step undone): a mark or a line start past the
  // last one is dropped.
  Sheet->Bedienung.NeueDaten();
  Sheet->ModusZeigen();
  Sheet->NeuZeichnen();
  ListBoxFuellen();
}

void TNetzFenster::PlanGewechselt() {
  Sheet->Zuruecksetzen();
  NeueDaten();
}

// Clearing also drops the selection, so after any refill the line commands ask for a new choice.
void TNetzFenster::ListBoxFuellen() {
  ListBox->clear();
  ListBox->addItems(LinienListe(sitzung_.Plan()));
}

void TNetzFenster::UpdateDatenbankStatic() {
  const TBahnhofsDatenbank *db = sitzung_.OffeneDatenbank();
  DatenbankStatic->setText(DatenbankStatusText(db != nullptr, db ? db->GetFileName() : QString()));
  // The station waiting to be placed belonged to the database before.
  if (Sheet->Modus == TNetzSheet::Setzen) {
    Sheet->AbortEdit();
    StatusZeile(QString());
  }
}

void TNetzFenster::Melden(const netz::RNetzMeldung &m) {
  MessageBox(this, QString::fromUtf8(m.Text), QString::fromUtf8(m.Titel),
             MB_OK | (m.Stop ? unsigned(MB_ICONSTOP) : 0u));
}

// The sheet takes the focus but handles no keys, so Qt passes them up to this window, which hands
// Escape back to it.
void TNetzFenster::keyPressEvent(QKeyEvent *e) {
  if (e->key() == Qt::Key_Escape) {
    Sheet->Escape();
    return;
  }
  TFahrplanMDIchild::keyPressEvent(e);
}

void TNetzFenster::CMBahnhofDazu() {
  if (auto nein = Sheet->Bedienung.BahnhofDazuVerweigert(sitzung_.OffeneDatenbank() != nullptr)) {
    Melden(*nein);
    return;
  }
  const uint16_t nr = Dialoge().BahnhofWaehlen(this, QStringLiteral("Neuer Bahnhof"));
  // No choice leaves the present mode and mark untouched.
  if (nr == 0) return;
  RBfBahnhofsDaten d{};
  // Asked for after the dialog, so a database closed while it was open shows up as null here.
  const TBahnhofsDatenbank *db = sitzung_.OffeneDatenbank();
  if (!db || db->GetData(nr, d) != KeinFehler || d.Name[0] == 0) {
    Melden(netz::TNetzBedienung::NichtEinfuegbar());
    return;
  }
  // Only the number is kept; the station itself is read at the click, in setzen.
  Sheet->SetzBahnhof(nr);
  // The first byte of the name is its length and the text starts behind it: 4, B, o, n, n gives
  // "Bonn". The length is capped at BF_NAME_LEN so that a larger value does not read past the
  // field.
  const QString name =
      fromCp1252(std::string(reinterpret_cast<const char *>(d.Name + 1), std::min<size_t>(d.Name[0], BF_NAME_LEN)));
  StatusZeile(QStringLiteral("Klicken Sie an die Stelle, wo ") + zitiert(name) +
              QStringLiteral(" eingefügt werden soll"));
}

bool TNetzFenster::AnfuegenErlaubt(uint16_t markiert) {
  if (auto nein = Sheet->Bedienung.AnfuegenVerweigert(markiert)) {
    Melden(*nein);
    return false;
  }
  return true;
}

void TNetzFenster::CMBahnhofLoeschen() {
  TEditorFahrplanDaten &daten = sitzung_.Plan();
  const uint16_t bf = Sheet->BfMarkiert;
  // The refusal is worked out before the placing mode ends but shown after it, so the box opens
  // with the normal pointer.
  const auto nein = Sheet->Bedienung.LoeschenVerweigert(sitzung_.EingabeZugHaeltIn(bf));
  // A marked station ends a placing mode, whether it may go or not.
  if (Sheet->Bedienung.MarkeGueltig()) Sheet->AbortEdit();
  if (nein) {
    Melden(*nein);
    return;
  }
  // The neighbour and, below, the station's name are read before the deletion, as the number bf no
  // longer stands for this station afterwards.
  const uint16_t nachbar = uint16_t(daten.GetNachbarKnoten(bf, 1));
  sitzung_.EingabeUndZiehenBeenden();
  const TSchritt schritt(daten, "Bahnhof „%s“ gelöscht", bfName1252(daten, bf));
  // When the plan refuses, mark and network stay as they are and no change is reported.
  if (!daten.KnotenLoeschen(bf)) return;
  // Stations behind the deleted one move up by one. Deleting 3 turns neighbour 5 into 4, while
  // neighbour 2 keeps its number.
  Sheet->BfMarkiert = nachbar > bf ? uint16_t(nachbar - 1) : nachbar;
  daten.NetzVeraendert();
}

void TNetzFenster::CMBahnhofInfo() { Sheet->NodeInfo(); }

void TNetzFenster::CMGleisbelegung() {
  if (Sheet->BfMarkiert != 0) GleisbelegungOeffnen(sitzung_, Sheet->BfMarkiert);
}

void TNetzFenster::CMLinieDazu() {
  if (auto nein = Sheet->Bedienung.LinieDazuVerweigert()) {
    Melden(*nein);
    return;
  }
  // Name and colour wait in the window's fields until the sheet reports both ends of the line to
  // WMLinienEnde.
  neuLinieName = QStringLiteral("Linie #") + QString::number(sitzung_.LinieZaehler);
  const std::vector<TLinienFarbe> frei = Sheet->Bedienung.FreieFarben();
  QStringList namen;
  for (TLinienFarbe f : frei) namen << GraphenFarbeName(LinienFarbe2GraphenFarbe(f));
  QString name = neuLinieName;
  int auswahl = 0;
  if (!Dialoge().NeueLinie(this, name, auswahl, namen)) return;
  // The dialog counts entries from 1, so 2 picks frei[1]. Anything outside the list, such as 0 for
  // no entry, ends the command before the index is used.
  if (auswahl < 1 || auswahl > int(frei.size())) return;
  neuLinieName = name;
  neuLinieFarbe = LinienFarbe2GraphenFarbe(frei[size_t(auswahl - 1)]);
  Sheet->StartLine();
  StatusZeile(QStringLiteral("Klicken Sie den Anfangsbahnhof der Linie an."));
}

void TNetzFenster::WMLinienEnde(uint16_t start, uint16_t ende) {
  if (auto nein = netz::TNetzBedienung::LinienEndeVerweigert(start, ende)) {
    Melden(*nein);
    return;
  }
  TEditorFahrplanDaten &daten = sitzung_.Plan();
  const unsigned farbe = unsigned(neuLinieFarbe) - 1;
  // Cut after the conversion, so the limit counts the bytes that are stored.
  const std::string name = toCp1252(neuLinieName).substr(0, maxLinienName);
  const TSchritt schritt(daten, "Linie „%s“ definiert", name);
  RLinie schon{};
  // The order matters: LinieDazu changes the plan and runs only when the colour is a line colour
  // and still free, as another line may have taken it since the dialog.
  if (neuLinieFarbe == TGraphenFarbe::schwarz || daten.GetLinie(farbe, schon) == 1 ||
      daten.LinieDazu(start, ende, name, farbe) != 1) {
    Melden(netz::TNetzBedienung::LinieNichtFaerbbar());
    return;
  }
  // Counts only lines that were really added, so a refused one does not use up a number of the
  // suggested names.
  ++sitzung_.LinieZaehler;
  daten.NetzVeraendert();
}

// Turns the list box row into a line colour. The current row can exist without being selected, so
// both are asked for, and a row beyond the plan's lines gives none.
std::optional<TLinienFarbe> TNetzFenster::GewaehlteLinie() const {
  const int row = ListBox->currentRow();
  if (row < 0 || !ListBox->currentItem() || !ListBox->currentItem()->isSelected()) return std::nullopt;
  const std::vector<TLinienFarbe> l = LinienFarbenListe(sitzung_.Plan());
  if (row >= int(l.size())) return std::nullopt;
  return l[size_t(row)];
}

void TNetzFenster::CMLinieLoeschen() {
  const auto f = GewaehlteLinie();
  if (!f) {
    Melden(netz::TNetzBedienung::KeineLinieGewaehlt("Linie löschen?"));
    return;
  }
  TEditorFahrplanDaten &daten = sitzung_.Plan();
  // A train being entered may stand in the line's window: it ends first, as
  // before a station goes.
  sitzung_.EingabeUndZiehenBeenden();
  const TSchritt schritt(daten, "Linie „%s“ gelöscht", linienName1252(daten, *f));
  if (daten.LinieLoeschen(unsigned(*f)) < 0) return;
  // The line's timetable window closes with it.
  daten.NetzVeraendert();
}

void TNetzFenster::CMLinieUmdrehen() {
  const auto f = GewaehlteLinie();
  if (!f) {
    Melden(netz::TNetzBedienung::KeineLinieGewaehlt("Linie umdrehen?"));
    return;
  }
  // Reversed once, in the plan; the window rebuilds from it.
  const TSchritt schritt(sitzung_, "Linie „%s“ umgedreht", linienName1252(sitzung_.Plan(), *f));
  // Found only when the session has its line windows and one of them shows this colour.
  TLine *line = sitzung_.Linien() ? sitzung_.Linien()->Lines.LineMitFarbe(*f) : nullptr;
  // Just one of the two branches may run: turning the line in both places would cancel out.
  if (line) {
    line->Umdrehen();
  } else {
    sitzung_.Plan().LinieUmdrehen(unsigned(*f));
  }
  sitzung_.Plan().LinienVeraendert();
}

void TNetzFenster::CMLinieInfo() {
  const auto f = GewaehlteLinie();
  if (!f) {
    Melden(netz::TNetzBedienung::KeineLinieGewaehlt("Fehler"));
    return;
  }
  Dialoge().LinienInfo(this, uint16_t(ListBox->currentRow() + 1));
}

QMenu *TNetzFenster::LoadBearbeitenMenu() {
  return MenueAusTabelle({{201, "", "&Bahnhof dazu"},
                          {202, "", "Bahnhof löschen"},
                          {203, "", "Info über Bahnhof"},
                          {204, "", "&Gleisbelegung"},
                          {CM_ABFAHRTEN, "", "A&bfahrten…"},
                          {0, "", nullptr, MF_SEPARATOR},
                          {205, "", "&Fahrplanlinie dazu"},
                          {206, "", "Fahrplanlinie löschen"},
                          {207, "", "Info über Fahrplanlinie"},
                          {209, "", "Linie umdrehen"}});
}

// Both text heights are taken from the widgets' own fonts at each resize, so the division follows
// a changed font.
void TNetzFenster::Size(int width, int height) {
  const RNetzLayout l =
      NetzLayout(width, height, DatenbankStatic->fontMetrics().height(), ListBox->fontMetrics().height());
  DatenbankStatic->setGeometry(l.Status);
  Sheet->setGeometry(l.Sheet);
  ListBox->setGeometry(l.Liste);
}
