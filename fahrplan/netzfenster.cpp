#include "netzfenster.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QHash>
#include <QPainter>
#include <QImage>

#include <cmath>

#include "bahnhofsdialoge.h"
#include "datenbank.h"
#include "editoren.h"
#include "linieninfo.h"
#include "listdialoge.h"
#include "modul.h"
#include "planbahnhof.h"
#include "platform/messagebox.h"
#include "platform/resources.h"
#include "uikit/laufzeitfehler.h"
#include "farben.h"
#include "platform/text.h"
#include "texttools.h"
#include "uikit/tabdelegate.h"

QPoint RelZuPixel(const RRelPunkt &p, QSize sheet) {
  return QPoint(int(std::lround(double(sheet.width()) * p.x)), int(std::lround(double(sheet.height()) * p.y)));
}

RRelPunkt PixelZuRel(QPoint p, QSize sheet) {
  const float w = sheet.width() > 0 ? float(sheet.width()) : 1.0f;
  const float h = sheet.height() > 0 ? float(sheet.height()) : 1.0f;
  return RRelPunkt{float(p.x()) / w, float(p.y()) / h};
}

uint16_t NetzHitTest(const TFahrplanDaten &daten, const RRelPunkt &p) {
  uint16_t best = 0;
  double bestD = 0.1;
  for (uint16_t i = 1; i <= daten.NodesGetAnzahl(); ++i) {
    RRelPunkt q{};
    if (daten.GetBahnhofsRelPunkt(i, q) < 0) continue;
    const double dx = double(p.x) - q.x, dy = double(p.y) - q.y;
    const double d = std::sqrt(dx * dx + dy * dy);
    if (d < bestD) {
      bestD = d;
      best = i;
    }
  }
  return best;
}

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
  bool bereit = false;
  int hoehe = 0;
  struct Eintrag {
    int breite = 0;
    QSize box;       // the size the pictures were made for
    QImage bild[2];  // white, marked
  };
  QHash<QString, Eintrag> eintraege;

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
    const QSize groesse(2 * hw + 1, 2 * hh);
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
    for (int f = 0; f < AnzahlLinienFarben; ++f) {
      if (!e.Faerbung[f]) continue;
      ++anzahl;
      if (erste < 0)
        erste = f;
      else if (zweite < 0)
        zweite = f;
    }
    const uint16_t n1 = e.n1, n2 = e.n2;
    if (n1 < 1 || n1 > knoten || n2 < 1 || n2 > knoten) continue;
    const QPoint a = pixel[n1], b = pixel[n2];
    if (anzahl == 2) {
      const QColor altBk = dc.SetBkColor(GraphenFarbeRGB(LinienFarbe2GraphenFarbe(TLinienFarbe(erste))));
      dc.SelectPen(farben.Graph(LinienFarbe2GraphenFarbe(TLinienFarbe(zweite))).GepunktStift);
      dc.MoveTo(a.x(), a.y());
      dc.LineTo(b.x(), b.y());
      dc.SetBkColor(altBk);
      stift = -1;
      continue;
    }
    const TGraphenFarbe g = anzahl == 1 ? LinienFarbe2GraphenFarbe(TLinienFarbe(erste)) : TGraphenFarbe::schwarz;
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
    groesse.RechteckBreite = std::max(groesse.RechteckBreite, e.breite + 4);
    groesse.RechteckHoehe = std::max(groesse.RechteckHoehe, cache.hoehe + 4);
    const int hw = groesse.RechteckBreite / 2, hh = groesse.RechteckHoehe / 2;
    const QPoint c = pixel[i];
    p.drawImage(QPoint(c.x() - hw, c.y() - hh), cache.bild(e, label, hw, hh, i == markiert));
  }
}

RNetzLayout NetzLayout(int w, int h, int t1, int t2) {
  auto rect = [](int x, int y, int cx, int cy) { return QRect(x, y, std::max(0, cx), std::max(0, cy)); };
  RNetzLayout l;
  const int liste = 3 * t2 + 2;
  l.Status = rect(3, 3, w - 6, t1 + 3);
  l.Sheet = rect(3, t1 + 9, w - 6, h - (t1 + 3) - liste - 12);
  l.Liste = rect(3, h - liste - 3, w - 6, liste);
  return l;
}

QRect VerschiebeRechteck(QPoint alt, QPoint neu, const std::vector<QPoint> &nachbarn, const RRechteckGroesse &g) {
  int l = std::min(alt.x(), neu.x()), r = std::max(alt.x(), neu.x());
  int o = std::min(alt.y(), neu.y()), u = std::max(alt.y(), neu.y());
  for (const QPoint &n : nachbarn) {
    l = std::min(l, n.x());
    r = std::max(r, n.x());
    o = std::min(o, n.y());
    u = std::max(u, n.y());
  }
  const int dx = g.RechteckBreite / 2 + 1, dy = g.RechteckHoehe / 2 + 1;
  // Right and bottom excluded, as the rectangle of the drawing conventions.
  return QRect(QPoint(l - dx, o - dy), QPoint(r + dx - 1, u + dy - 1));
}

bool ZurueckLegen(QPoint pixel, QSize sheet, const RRechteckGroesse &g) {
  const int hw = g.RechteckBreite / 2, hh = g.RechteckHoehe / 2;
  return !(pixel.x() >= hw && pixel.x() < sheet.width() - hw && pixel.y() >= hh && pixel.y() < sheet.height() - hh);
}

std::vector<TLinienFarbe> LinienFarbenListe(const TFahrplanDaten &daten) {
  std::vector<TLinienFarbe> l;
  for (int f = 0; f < AnzahlLinienFarben; ++f) {
    RLinie linie{};
    if (daten.GetLinie(unsigned(f), linie) == 1) l.push_back(TLinienFarbe(f));
  }
  return l;
}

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
  return (QStringLiteral(" Datenbank: ") + dateiname).left(100);
}

static void resourcenLaden() { Q_INIT_RESOURCE(netz); }

namespace {

using namespace platform;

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

QString bfName(const TFahrplanDaten &daten, uint16_t bf) {
  RBahnhofsDaten d{};
  if (daten.GetBahnhofsDaten(bf, d) < 0) return QString();
  return fromCp1252(FeldLesen(d.Name));
}

QString zitiert(const QString &s) { return QStringLiteral("\"") + s + QStringLiteral("\""); }

void meldung(QWidget *owner, const QString &text, const QString &caption, unsigned icon = 0) {
  MessageBox(owner, text, caption, MB_OK | icon);
}

// A database station copied into a station outside the plan; false when the
// database cannot give it whole (record, every track, a name and a track).
bool stationHolen(const TBahnhofsDatenbank *db, uint16_t nr, TBahnhof &bf) {
  if (!db) return false;
  if (!CopyBahnhofFromDatabase(*db, nr, bf)) return false;
  return !bf.GetName().empty() && bf.AnzahlGleise() > 0;
}

void stationUebertragen(const TBahnhof &von, TBahnhof &nach) {
  nach.Daten = von.Daten;
  nach.KillGleise();
  for (uint16_t i = 1; i <= von.AnzahlGleise(); ++i) {
    const RGleisDaten *g = von.GetGleis(i);
    nach.AppendGleis(FeldLesen(g->Bezeichnung), g->Nutzlaenge);
  }
  nach.SetInfo(von.GetInfo() ? std::optional<std::string>(*von.GetInfo()) : std::nullopt);
}

const QString NichtEinfuegbar = QStringLiteral("Der Bahnhof ließ sich nicht ins Netz einfügen.");

}  // namespace

// ---- dialogs ----------------------------------------------------------------

uint16_t TEchteNetzDialoge::BahnhofWaehlen(QWidget *owner, const QString &titel) {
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

TNetzSheet::TNetzSheet(TNetzFenster *fenster) : QWidget(fenster), fenster_(fenster) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  cursor[Normal] = QCursor(Qt::ArrowCursor);
  cursor[Setzen] = netzZeiger("setzen", {15, 15});
  cursor[Verschieben] = netzZeiger("verschieben", {15, 15});
  cursor[LinienAnfang] = netzZeiger("startlinie", {15, 15});
  cursor[LinienEnde] = netzZeiger("endelinie", {15, 15});
  setCursor(cursor[Normal]);
}

TEditorFahrplanDaten &TNetzSheet::plan() const { return fenster_->Sitzung().Plan(); }

TEditorSitzung &TNetzSheet::sitzung() const { return fenster_->Sitzung(); }

void TNetzSheet::setModus(TModus m) {
  Modus = m;
  setCursor(cursor[m]);
}

void TNetzSheet::SetzBahnhof(uint16_t nr) {
  ZuSetzenderBf = nr;
  setzenHandle_ = BahnhofImporteGebunden() ? sitzung().Datenbank().Handle : 0;
  setModus(Setzen);
}

void TNetzSheet::AbortEdit() { setModus(Normal); }

void TNetzSheet::StartLine() { setModus(LinienAnfang); }

void TNetzSheet::NodeInfo() {
  if (BfMarkiert != 0 && BfMarkiert <= plan().NodesGetAnzahl()) fenster_->Dialoge().BfInfo(fenster_, BfMarkiert);
}

void TNetzSheet::Zuruecksetzen() {
  BfMarkiert = 0;
  AnfangBf = 0;
  ZuSetzenderBf = 0;
  gedrueckt_ = Qt::NoButton;
  setModus(Normal);
}

void TNetzSheet::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  RRechteckGroesse &g = sitzung().NetzRechteck;
  const RRechteckGroesse vorher = g;
  const uint16_t markiert = BfMarkiert <= plan().NodesGetAnzahl() ? BfMarkiert : 0;
  NetzZeichnen(p, plan(), sitzung().Farben(), size(), markiert, font(), g);
  // Boxes painted before the size grew are smaller; the next paint evens them out.
  if (g.RechteckBreite != vorher.RechteckBreite || g.RechteckHoehe != vorher.RechteckHoehe) update();
}

void TNetzSheet::Markieren(QPoint pixel) {
  TFahrplanDaten &daten = plan();
  const uint16_t i = NetzHitTest(daten, MausRel(pixel));
  if (i != BfMarkiert) {
    NeuZeichnen();
    BfMarkiert = i;
  }
  if (BfMarkiert != 0)
    StatusZeile(QStringLiteral("Bahnhof ") + zitiert(bfName(daten, BfMarkiert)) + QStringLiteral(" angeklickt"));
  else
    StatusZeile(QStringLiteral("Kein Bahnhof angewählt"));
}

void TNetzSheet::mousePressEvent(QMouseEvent *e) {
  // While a station is dragged, other buttons do nothing.
  if (Modus == Verschieben) return;
  const QPoint pos = e->position().toPoint();
  if (e->button() == Qt::RightButton) {
    Markieren(pos);
    return;
  }
  if (e->button() != Qt::LeftButton) return;
  switch (Modus) {
    case Normal: {
      Markieren(pos);
      RRelPunkt ort{};
      if (BfMarkiert != 0 && plan().GetBahnhofsRelPunkt(BfMarkiert, ort) >= 0) {
        const RRelPunkt m = MausRel(pos);
        MoveDelta = RRelPunkt{m.x - ort.x, m.y - ort.y};
        SavedPos = ort;
        gedrueckt_ = Qt::LeftButton;
        setModus(Verschieben);
      }
      break;
    }
    case Setzen: setzen(pos); break;
    case LinienAnfang:
    case LinienEnde: linienKlick(pos); break;
    case Verschieben: break;
  }
}

void TNetzSheet::mouseMoveEvent(QMouseEvent *e) {
  if (Modus == Verschieben && gedrueckt_ == Qt::LeftButton) verschieben(e->position().toPoint());
}

void TNetzSheet::mouseReleaseEvent(QMouseEvent *e) {
  if (e->button() != Qt::LeftButton || gedrueckt_ != Qt::LeftButton) return;
  gedrueckt_ = Qt::NoButton;
  if (Modus == Verschieben) loslassen(e->position().toPoint());
}

void TNetzSheet::mouseDoubleClickEvent(QMouseEvent *e) {
  if (e->button() != Qt::LeftButton && e->button() != Qt::RightButton) return;
  // A drag begun by the double click's second press ends here: the dialog
  // takes the release.
  if (Modus == Verschieben) setModus(Normal);
  gedrueckt_ = Qt::NoButton;
  NodeInfo();
}

void TNetzSheet::verschieben(QPoint pixel) {
  if (!rect().contains(pixel) || BfMarkiert == 0) return;
  TFahrplanDaten &daten = plan();
  RRelPunkt ort{};
  if (daten.GetBahnhofsRelPunkt(BfMarkiert, ort) < 0) return;
  const RRelPunkt m = MausRel(pixel);
  const RRelPunkt neu{m.x - MoveDelta.x, m.y - MoveDelta.y};
  std::vector<QPoint> nachbarn;
  const int n = std::max(0, daten.GetNachbarAnzahl(BfMarkiert));
  for (uint16_t i = 1; i <= n; ++i) {
    RRelPunkt p{};
    if (daten.GetBahnhofsRelPunkt(uint16_t(daten.GetNachbarKnoten(BfMarkiert, i)), p) >= 0)
      nachbarn.push_back(RelZuPixel(p, size()));
  }
  update(VerschiebeRechteck(RelZuPixel(ort, size()), RelZuPixel(neu, size()), nachbarn, sitzung().NetzRechteck));
  daten.SetBahnhofsRelPunkt(BfMarkiert, neu);
}

void TNetzSheet::loslassen(QPoint pixel) {
  setModus(Normal);
  TEditorFahrplanDaten &daten = plan();
  RRelPunkt ort{};
  if (BfMarkiert != 0 && daten.GetBahnhofsRelPunkt(BfMarkiert, ort) >= 0 &&
      (!rect().contains(pixel) || ZurueckLegen(RelZuPixel(ort, size()), size(), sitzung().NetzRechteck)))
    daten.SetBahnhofsRelPunkt(BfMarkiert, SavedPos);
  NeuZeichnen();
  // No hook reports a move: the history takes it as a step now.
  daten.Abgleichen();
}

void TNetzSheet::setzen(QPoint pixel) {
  TEditorFahrplanDaten &daten = plan();
  setModus(Normal);
  // The station is read whole before the network changes; a database closed,
  // reopened or changed meanwhile gives no half station.
  TBahnhof neu;
  const TBahnhofsDatenbank *db = sitzung().OffeneDatenbank();
  const bool da = db && db->Handle == setzenHandle_ && stationHolen(db, ZuSetzenderBf, neu);
  if (daten.NodesGetAnzahl() == 0) BfMarkiert = 0;
  // The mark may have moved since the command (a right click): the station
  // it names now must take the new one.
  if (da && !fenster_->AnfuegenErlaubt(BfMarkiert)) {
    StatusZeile(QString());
    NeuZeichnen();
    return;
  }
  const int nr = da ? daten.KnotenDazu(MausRel(pixel), BfMarkiert) : 0;
  Tnode *k = nr > 0 ? daten.NetzGraph.GetKnoten(uint16_t(nr)) : nullptr;
  if (!k) {
    StatusZeile(QString());
    meldung(fenster_, NichtEinfuegbar, QStringLiteral("Interner Fehler!"), MB_ICONSTOP);
    NeuZeichnen();
    return;
  }
  stationUebertragen(neu, k->Bahnhof);
  BfMarkiert = uint16_t(nr);
  daten.NetzVeraendert();
  StatusZeile(QStringLiteral("Bahnhof ") + zitiert(fromCp1252(neu.GetName())) + QStringLiteral(" gesetzt"));
  NeuZeichnen();
}

void TNetzSheet::linienKlick(QPoint pixel) {
  TFahrplanDaten &daten = plan();
  const uint16_t i = NetzHitTest(daten, MausRel(pixel));
  const QString daneben = QStringLiteral("Danebengeklickt!!!\rZiel doch mal richtig!");
  if (Modus == LinienAnfang) {
    if (i == 0) {
      setModus(Normal);
      meldung(fenster_, daneben, QStringLiteral("Linienanfang"));
      return;
    }
    AnfangBf = i;
    setModus(LinienEnde);
    StatusZeile(QStringLiteral("Linienstart in ") + zitiert(bfName(daten, i)));
    return;
  }
  setModus(Normal);
  if (i == 0) {
    meldung(fenster_, daneben, QStringLiteral("Lienienende"));
    return;
  }
  StatusZeile(QStringLiteral("Linienende in ") + zitiert(bfName(daten, i)));
  fenster_->WMLinienEnde(AnfangBf, i);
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
  ListBox->setSortingEnabled(false);
  ListBox->setUniformItemSizes(true);
  ListBox->setItemDelegate(new TTabDelegate(ListBox));
  ListBox->setFrameStyle(QFrame::Box | QFrame::Plain);
  ListBox->setStyleSheet(QStringLiteral("QListWidget::item { padding: 0px; margin: 0px; }"));
  // A double click in the line list is the line information command.
  connect(ListBox, &QListWidget::itemDoubleClicked, this, [this] { CMLinieInfo(); });
  DefineCommand(201, [this] { CMBahnhofDazu(); });
  DefineCommand(202, [this] { CMBahnhofLoeschen(); });
  DefineCommand(203, [this] { CMBahnhofInfo(); });
  DefineCommand(205, [this] { CMLinieDazu(); });
  DefineCommand(206, [this] { CMLinieLoeschen(); });
  DefineCommand(207, [this] { CMLinieInfo(); });
  DefineCommand(209, [this] { CMLinieUmdrehen(); });
  UpdateDatenbankStatic();
  resize(560, 400);
}

TNetzFenster::~TNetzFenster() = default;

void TNetzFenster::NeueDaten() {
  // Stations may have gone (a step undone): a mark or a line start past the
  // last one is dropped.
  const uint16_t n = sitzung_.Plan().NodesGetAnzahl();
  if (Sheet->BfMarkiert > n) Sheet->BfMarkiert = 0;
  if (Sheet->Modus == TNetzSheet::LinienEnde && Sheet->AnfangBf > n) Sheet->AbortEdit();
  Sheet->NeuZeichnen();
  ListBoxFuellen();
}

void TNetzFenster::PlanGewechselt() {
  Sheet->Zuruecksetzen();
  NeueDaten();
}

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

void TNetzFenster::CMBahnhofDazu() {
  if (!sitzung_.OffeneDatenbank()) {
    meldung(this,
            QStringLiteral("Sie müssen erst eine Bahnhofs-Datenbank öffnen, befor Sie Bahnhöfe in das Netz einfügen "
                           "können!"),
            QStringLiteral("Fehler"), MB_ICONSTOP);
    return;
  }
  if (!AnfuegenErlaubt(Sheet->BfMarkiert)) return;
  const uint16_t nr = Dialoge().BahnhofWaehlen(this, QStringLiteral("Neuer Bahnhof"));
  if (nr == 0) return;
  RBfBahnhofsDaten d{};
  const TBahnhofsDatenbank *db = sitzung_.OffeneDatenbank();
  if (!db || db->GetData(nr, d) != KeinFehler || d.Name[0] == 0) {
    meldung(this, NichtEinfuegbar, QStringLiteral("Interner Fehler!"), MB_ICONSTOP);
    return;
  }
  Sheet->SetzBahnhof(nr);
  const QString name =
      fromCp1252(std::string(reinterpret_cast<const char *>(d.Name + 1), std::min<size_t>(d.Name[0], BF_NAME_LEN)));
  StatusZeile(QStringLiteral("Klicken Sie an die Stelle, wo ") + zitiert(name) +
              QStringLiteral(" eingefügt werden soll"));
}

bool TNetzFenster::AnfuegenErlaubt(uint16_t markiert) {
  TEditorFahrplanDaten &daten = sitzung_.Plan();
  if (daten.NodesGetAnzahl() == 0) return true;
  if (markiert == 0 || markiert > daten.NodesGetAnzahl()) {
    meldung(this,
            QStringLiteral("Sie müssen erst einen Bahnhof markieren,\rzu dem der neue Bahnhof direkte Verbindung "
                           "haben soll"),
            QStringLiteral("Fehler!"));
    return false;
  }
  RBahnhofsDaten d{};
  daten.GetBahnhofsDaten(markiert, d);
  if (daten.GetNachbarAnzahl(markiert) >= int(d.Strecken)) {
    meldung(this, bfName(daten, markiert) + QStringLiteral(" hat nicht genug Strecken, um den neuen Bahnhof anzufügen"),
            QStringLiteral("Fehler!"));
    return false;
  }
  return true;
}

void TNetzFenster::CMBahnhofLoeschen() {
  TEditorFahrplanDaten &daten = sitzung_.Plan();
  const uint16_t bf = Sheet->BfMarkiert;
  if (bf == 0 || bf > daten.NodesGetAnzahl()) {
    meldung(this, QStringLiteral("Markieren Sie erstmal den zu löschenden Bahnhof"), QStringLiteral("Idiot!"));
    return;
  }
  Sheet->AbortEdit();
  if (daten.GetNachbarAnzahl(bf) != 1) {
    meldung(this, QStringLiteral("Es können nur Endbahnhöfe gelöscht werden."), QStringLiteral("nun aber mal langsam"));
    return;
  }
  REdge e{};
  daten.GetNachbarKante(bf, 1, e);
  for (bool f : e.Faerbung)
    if (f) {
      meldung(this,
              QStringLiteral("Es können keine Bahnhöfe gelöscht werden, die an einer registrierten Strecke liegen!"),
              QStringLiteral("Bahnhof löschen"));
      return;
    }
  if (daten.ZugArray.KnotenBenutzt(daten.NetzGraph.GetKnoten(bf)) || sitzung_.EingabeZugHaeltIn(bf)) {
    meldung(this, QStringLiteral("Es können keine Bahnhöfe gelöscht werden, durch die Züge verkehren!"),
            QStringLiteral("Bahnhof löschen"));
    return;
  }
  const uint16_t nachbar = uint16_t(daten.GetNachbarKnoten(bf, 1));
  sitzung_.EingabeUndZiehenBeenden();
  if (!daten.KnotenLoeschen(bf)) return;
  Sheet->BfMarkiert = nachbar > bf ? uint16_t(nachbar - 1) : nachbar;
  daten.NetzVeraendert();
}

void TNetzFenster::CMBahnhofInfo() { Sheet->NodeInfo(); }

void TNetzFenster::CMLinieDazu() {
  TEditorFahrplanDaten &daten = sitzung_.Plan();
  if (daten.NodesGetAnzahl() <= 1) {
    meldung(this, QStringLiteral("malen Sie erstmal ein Streckennetz..."), QStringLiteral("ruhiger werden!"));
    return;
  }
  neuLinieName = QStringLiteral("Linie #") + QString::number(sitzung_.LinieZaehler);
  std::vector<TLinienFarbe> frei;
  QStringList namen;
  for (int f = 0; f < AnzahlLinienFarben; ++f) {
    RLinie l{};
    if (daten.GetLinie(unsigned(f), l) == 1) continue;
    frei.push_back(TLinienFarbe(f));
    namen << GraphenFarbeName(LinienFarbe2GraphenFarbe(TLinienFarbe(f)));
  }
  if (frei.empty()) {
    meldung(this, QStringLiteral("Es steht keine Farbe mehr zur Verfuegung"), QStringLiteral("Fehler!"));
    return;
  }
  QString name = neuLinieName;
  int auswahl = 0;
  if (!Dialoge().NeueLinie(this, name, auswahl, namen)) return;
  if (auswahl < 1 || auswahl > int(frei.size())) return;
  neuLinieName = name;
  neuLinieFarbe = LinienFarbe2GraphenFarbe(frei[size_t(auswahl - 1)]);
  Sheet->StartLine();
}

void TNetzFenster::WMLinienEnde(uint16_t start, uint16_t ende) {
  if (start == ende) {
    meldung(this, QStringLiteral("Anfangs- und Zielbahnhof müssen unterschiedlich sein!!!"),
            QStringLiteral("Linienende"));
    return;
  }
  TEditorFahrplanDaten &daten = sitzung_.Plan();
  const unsigned farbe = unsigned(neuLinieFarbe) - 1;
  RLinie schon{};
  if (neuLinieFarbe == TGraphenFarbe::schwarz || daten.GetLinie(farbe, schon) == 1 ||
      daten.LinieDazu(start, ende, toCp1252(neuLinieName).substr(0, maxLinienName), farbe) != 1) {
    meldung(this,
            QStringLiteral("Graph kann nicht gefärbt werden,\rwarscheinlich gibt es keine vollständig ungefärbte "
                           "Verbindung\rzwischen dem gewählten Anfangs- und Endbahnhof"),
            QStringLiteral("neue Linie - Fehler"));
    return;
  }
  ++sitzung_.LinieZaehler;
  daten.NetzVeraendert();
}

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
    meldung(this, QStringLiteral("Erst eine Linie auswählen!"), QStringLiteral("Linie löschen?"));
    return;
  }
  TEditorFahrplanDaten &daten = sitzung_.Plan();
  if (daten.LinieLoeschen(unsigned(*f)) < 0) return;
  // The line's timetable window closes with it.
  daten.NetzVeraendert();
}

void TNetzFenster::CMLinieUmdrehen() {
  const auto f = GewaehlteLinie();
  if (!f) {
    meldung(this, QStringLiteral("Erst eine Linie auswählen!"), QStringLiteral("Linie umdrehen?"));
    return;
  }
  // Reversed once, in the plan; the window rebuilds from it.
  TLine *line = sitzung_.Linien() ? sitzung_.Linien()->Lines.LineMitFarbe(*f) : nullptr;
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
    meldung(this, QStringLiteral("Erst eine Linie auswählen!"), QStringLiteral("Fehler"));
    return;
  }
  Dialoge().LinienInfo(this, uint16_t(ListBox->currentRow() + 1));
}

QMenu *TNetzFenster::LoadBearbeitenMenu() {
  return MenueAusTabelle({{201, "", "&Bahnhof dazu"},
                          {202, "", "Bahnhof löschen"},
                          {203, "", "Info über Bahnhof"},
                          {0, "", nullptr, MF_SEPARATOR},
                          {205, "", "&Fahrplanlinie dazu"},
                          {206, "", "Fahrplanlinie löschen"},
                          {207, "", "Info über Fahrplanlinie"},
                          {209, "", "Linie umdrehen"}});
}

void TNetzFenster::Size(int width, int height) {
  const RNetzLayout l =
      NetzLayout(width, height, DatenbankStatic->fontMetrics().height(), ListBox->fontMetrics().height());
  DatenbankStatic->setGeometry(l.Status);
  Sheet->setGeometry(l.Sheet);
  ListBox->setGeometry(l.Liste);
}
