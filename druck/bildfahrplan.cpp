#include "bildfahrplan.h"

#include <QFont>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QHash>
#include <QPaintEngine>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "planzugriff.h"
#include "platform/text.h"
#include "uikit/gdi.h"

QString DruckfehlerText() {
  return QStringLiteral(
      "Der Fahrplan passt in der Breite nicht auf das Papier! Das kann vorkommen, wenn die Ränder zu gross "
      "sind, oder auf einem Drucker mit niedriger Auflösung mehrere Fahrpläne nebeneinander gedruckt werden.");
}

QString DruckfehlerTitel() { return QStringLiteral("Druckfehler"); }

namespace {

constexpr int16_t KeineZeit = -18000;

QFont Schrift(int hoehe) {
  QFont f(QStringLiteral("Arial"));
  f.setPixelSize(std::max(1, hoehe));
  f.setWeight(QFont::Normal);
  f.setItalic(false);
  f.setStyleStrategy(QFont::PreferDefault);
  return f;
}

QString Zahl(int v) { return QString::number(v); }

// Texts on the page, placed as the drawing interface places them (alignment
// relative to the point, turned about it by the escapement, opaque on white).
// Each text is laid out once per font and then drawn from its glyphs: a page
// writes the same minutes and names thousands of times.
class TSeitenText {
 public:
  explicit TSeitenText(QPainter &p)
      : p_(p), basis_(p.transform()),
        // Glyphs for pixels; vector formats (SVG) keep the texts as texts.
        glyphen_(p.paintEngine() && (p.paintEngine()->type() == QPaintEngine::Raster ||
                                     p.paintEngine()->type() == QPaintEngine::Pdf)) {}
  ~TSeitenText() { p_.setTransform(basis_); }

  // Fonts are numbered by the caller; each is set up once.
  void Schrift(int nr, const QFont &f) {
    if (nr >= static_cast<int>(schriften_.size())) schriften_.resize(static_cast<std::size_t>(nr) + 1);
    RSchrift &s = schriften_[static_cast<std::size_t>(nr)];
    s.font = f;
    const QFontMetrics fm(f);
    s.hoehe = fm.height();
    s.oben = fm.ascent();
    s.texte.clear();
  }

  void Schreiben(int nr, unsigned align, int escapement, int x, int y, const QString &text) {
    if (text.isEmpty()) return;
    RSchrift &s = schriften_[static_cast<std::size_t>(nr)];
    auto it = s.texte.find(text);
    if (it == s.texte.end()) it = s.texte.insert(text, Setzen(s.font, text));
    const RGesetzt &g = it.value();
    int left = 0, top = 0;
    switch (align & gdi::TA_CENTER) {
      case gdi::TA_RIGHT: left = -g.breite; break;
      case gdi::TA_CENTER: left = -g.breite / 2; break;
      default: break;
    }
    if ((align & gdi::TA_BASELINE) == gdi::TA_BOTTOM) top = -s.hoehe;
    const bool gedreht = escapement % 3600 != 0;
    if (gedreht) {
      QTransform t = basis_;
      t.translate(x, y);
      t.rotate(-escapement / 10.0);
      p_.setTransform(t);
    } else {
      left += x;
      top += y;
    }
    p_.fillRect(QRect(left, top, g.breite, s.hoehe), Qt::white);
    p_.setPen(Qt::black);
    if (glyphen_) {
      for (const QGlyphRun &r : g.laeufe) p_.drawGlyphRun(QPointF(left, top), r);
    } else {
      p_.setFont(s.font);
      p_.drawText(left, top + s.oben, text);
    }
    if (gedreht) p_.setTransform(basis_);
  }

 private:
  struct RGesetzt {
    QList<QGlyphRun> laeufe;
    int breite = 0;
  };
  struct RSchrift {
    QFont font;
    int hoehe = 0, oben = 0;
    QHash<QString, RGesetzt> texte;
  };
  static RGesetzt Setzen(const QFont &f, const QString &text) {
    QTextLayout layout(text, f);
    layout.beginLayout();
    QTextLine zeile = layout.createLine();
    layout.endLayout();
    RGesetzt g;
    g.laeufe = layout.glyphRuns();
    g.breite = QFontMetrics(f).horizontalAdvance(text);
    (void)zeile;
    return g;
  }
  QPainter &p_;
  QTransform basis_;
  bool glyphen_;
  std::vector<RSchrift> schriften_;
};

// Draws one train: directly with the thin black pen, or in colour as a band of
// the line width with a thin black line along its middle.
class TZugStrich {
 public:
  TZugStrich(gdi::DC &dc, bool farbig, const QPen &stift) : dc_(dc), farbig_(farbig), stift_(stift) {
    alt_ = dc_.SelectPen(gdi::Pen{});
  }
  ~TZugStrich() {
    dc_.SelectPen(alt_);
    Ausgeben();
  }
  void MoveTo(int x, int y) {
    if (!farbig_) {
      dc_.MoveTo(x, y);
      return;
    }
    Ausgeben();
    punkte_.clear();
    punkte_.emplace_back(x, y);
  }
  void LineTo(int x, int y) {
    if (!farbig_) {
      dc_.LineTo(x, y);
      return;
    }
    // A full buffer is drawn and goes on from its last point.
    if (punkte_.size() >= MaxPunkte) {
      const QPoint letzter = punkte_.back();
      Ausgeben();
      punkte_.assign(1, letzter);
    }
    punkte_.emplace_back(x, y);
  }

 private:
  static constexpr std::size_t MaxPunkte = 200;
  void Ausgeben() {
    if (punkte_.size() < 2) return;
    QPainter &p = dc_.painter();
    p.setPen(stift_);
    p.drawPolyline(punkte_.data(), static_cast<int>(punkte_.size()));
    p.setPen(QPen(Qt::black, 0));
    p.drawPolyline(punkte_.data(), static_cast<int>(punkte_.size()));
  }
  gdi::DC &dc_;
  bool farbig_;
  QPen stift_;
  gdi::Pen alt_;
  std::vector<QPoint> punkte_;
};

}  // namespace

TBildfahrplanDruck::TBildfahrplanDruck(RDruckAuftrag auftrag, TPlanZugriff &plan)
    : Auftrag(std::move(auftrag)), Kopien(Auftrag.Kopien), plan_(plan) {}

void TBildfahrplanDruck::SetPrintParams(QPainter *dc, int breite, int hoehe) {
  dc_ = dc;
  breite_ = breite;
  hoehe_ = hoehe;
}

bool TBildfahrplanDruck::PrintPage(int) { return dc_ != nullptr && Zeichnen(*dc_, breite_, hoehe_); }

bool TBildfahrplanDruck::Zeichnen(QPainter &p, int breite, int hoehe) {
  const RBildOptionen &o = Auftrag.Optionen;
  TBildLayout L(breite, hoehe, o);
  gdi::DC dc(p);
  dc.SetBkMode(gdi::OPAQUE);
  dc.SetBkColor(gdi::white());
  dc.SetTextColor(gdi::black());

  // Frames of the page and of the margins.
  dc.SelectBrush(gdi::Brush::solid(gdi::white()));
  dc.SelectPen(gdi::Pen{});
  dc.Rectangle(0, 0, breite, hoehe);
  dc.SelectBrush(gdi::Brush::hollow());
  dc.Rectangle(L.Rand.left, L.Rand.top, L.Rand.right, L.Rand.bottom);
  if (!L.FeldGueltig()) return false;

  // Time range over all trains of the plan; their data is read once here.
  const int zuege = plan_.ZuegeGetAnzahl();
  int tmin = 32767, tmax = 0;
  for (int z = 1; z <= zuege; ++z) {
    int16_t a = 0, b = 0;
    plan_.GetZeitRange(static_cast<uint16_t>(z), a, b);
    tmin = std::min<int>(tmin, a);
    tmax = std::max<int>(tmax, b);
  }
  if (zuege == 0) tmin = tmax = 0;
  L.ZeitBereich(tmin, tmax);

  // Time axis: the hours left and right of the drawing area.
  const int kopf = L.Kopf();
  {
    const int hH = kopf / 2;
    TSeitenText texte(p);
    texte.Schrift(0, Schrift(hH));
    for (int h = L.ErsteStunde(); h <= L.LetzteStunde(); ++h) {
      const int y = L.ZeitZuY(60 * h);
      texte.Schreiben(0, gdi::TA_RIGHT | gdi::TA_TOP, 0, L.Feld.left, y - hH / 2, Zahl(h));
      texte.Schreiben(0, gdi::TA_LEFT | gdi::TA_TOP, 0, L.Feld.right, y - hH / 2, Zahl(h));
    }
  }

  // Station steps of all placed lines that the plan still has.
  int stationen = 0;
  for (const RPapierLinie &pl : Auftrag.Linien) {
    RLinie l{};
    if (plan_.GetLinie(pl.Linie.Farbe, l)) stationen += plan_.LinieGetKnotenAnzahl(pl.Linie.Farbe);
  }
  const int S = stationen - 1;
  if (S < 1) return false;
  const double f = L.Schritt(S);

  struct RZug {
    RZugDaten daten;
    std::vector<RWaypoint> wp;
  };
  std::vector<RZug> alle(static_cast<std::size_t>(zuege));
  for (int z = 1; z <= zuege; ++z) {
    alle[static_cast<std::size_t>(z - 1)].daten = plan_.GetZugDaten(static_cast<uint16_t>(z));
    alle[static_cast<std::size_t>(z - 1)].wp = plan_.GetZugWaypoints(static_cast<uint16_t>(z));
  }

  const bool farbig = o.FarbigDrucken;
  const int o1 = farbig ? 1 : 0;
  const int strich = std::clamp<int>(o.Strichbreite, 1, 1000);
  // Fonts: minutes, train names (turned per run), station names, track labels.
  enum { Minuten, Namen, Bahnhof, Gleis };
  TSeitenText texte(p);
  texte.Schrift(Minuten, Schrift(kopf / 5));
  texte.Schrift(Namen, Schrift(kopf / 5));
  texte.Schrift(Bahnhof, Schrift(kopf / 4));
  texte.Schrift(Gleis, Schrift(kopf / 5));

  int a = L.Feld.left;
  TSpaltenTabelle spalten;
  for (const RPapierLinie &pl : Auftrag.Linien) {
    const uint16_t farbe = pl.Linie.Farbe;
    RLinie l{};
    if (!plan_.GetLinie(farbe, l)) continue;
    if (pl.Umgedreht) plan_.LinieUmdrehen(farbe);
    const int n = plan_.LinieGetKnotenAnzahl(farbe);
    const int b = a + Naechste((n - 1) * f);
    std::vector<RLinienBahnhof> bahnhoefe(static_cast<std::size_t>(n));
    for (int i = 1; i <= n; ++i) {
      RLinienBahnhof &bf = bahnhoefe[static_cast<std::size_t>(i - 1)];
      bf.Knoten = static_cast<uint16_t>(plan_.LinieGetKnoten(farbe, static_cast<uint16_t>(i)));
      const int g = plan_.GetAnzahlGleise(bf.Knoten);
      for (int k = 1; k <= g; ++k) bf.Gleise.emplace_back(plan_.GetGleisDaten(bf.Knoten, static_cast<uint16_t>(k)).Bezeichnung);
    }
    const bool passt = spalten.Anlegen(a, b, L.GleisAbstand(), bahnhoefe);
    if (!passt) {
      if (pl.Umgedreht) plan_.LinieUmdrehen(farbe);
      return false;
    }
    const auto &sp = spalten.Spalten();

    // Station head and track columns.
    dc.SelectPen(gdi::Pen{});
    uint16_t vorher = 0;
    for (const RSpalte &s : sp) {
      if (s.Gleis == 0) continue;
      if (s.Knoten != vorher) {
        vorher = s.Knoten;
        texte.Schreiben(Bahnhof, gdi::TA_LEFT | gdi::TA_TOP, 0, s.X, L.Rand.top + kopf / 8,
                        platform::fromCp1252(plan_.GetBahnhofsDaten(s.Knoten).Name));
      }
      texte.Schreiben(Gleis, gdi::TA_CENTER | gdi::TA_BOTTOM, 0, s.X, L.Feld.top - kopf / 20,
                      platform::fromCp1252(s.Kurz));
      dc.MoveTo(s.X, L.Feld.top - 2);
      dc.LineTo(s.X, L.Feld.bottom);
    }

    // Hour lines of the block.
    if (!sp.empty()) {
      for (int h = L.ErsteStunde(); h <= L.LetzteStunde(); ++h) {
        const int y = L.ZeitZuY(60 * h);
        dc.MoveTo(sp.front().X - 10, y);
        dc.LineTo(sp.back().X + 10, y);
      }
    }

    // The trains, in train order.
    for (const RZug &zug : alle) {
      const int regler = zug.daten.Regler;
      QPen band(ReglerFarbe(regler), strich, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin);
      if (regler == 0) band = QPen(Qt::black, 0);
      QString name = platform::fromCp1252(zug.daten.name);
      if (o.FarbeSchreiben == 1) name += QStringLiteral(" [") + ReglerFarbName(regler) + QStringLiteral("]");
      TZugStrich strichZug(dc, farbig, band);
      int px = -1, pyAb = 0, pxF = 0, pxL = 0, pAb = 0;
      const int m = static_cast<int>(zug.wp.size());
      for (int s = 1; s <= m; ++s) {
        const RWaypoint &w = zug.wp[static_cast<std::size_t>(s - 1)];
        int an = w.anZeit, ab = w.abZeit;
        if (an == KeineZeit) an = ab;
        if (ab == KeineZeit) ab = an;
        int x = an == KeineZeit ? -1 : spalten.X(w.Ort.Knoten, w.Ort.Gleis);
        int yAn = 0, yAb = 0, xF = 0, xL = 0;
        if (x != -1) {
          yAn = L.ZeitZuY(an);
          yAb = L.ZeitZuY(ab);
          xF = spalten.ErstesGleisX(w.Ort.Knoten);
          xL = spalten.LetztesGleisX(w.Ort.Knoten);
        }
        if (x != -1) {
          if (s == 1 || px == -1) {
            strichZug.MoveTo(x, yAn);
            strichZug.LineTo(x, yAb);
          } else {
            const int ddx = x - px;
            const int ddy = yAn - pyAb;
            // Two stops in one column have no direction for their labels.
            if (ddx != 0) {
              int xt, xe, xt2, xe2;
              unsigned al1, al2;
              if (ddx > 0) {
                xt = pxL + 2;
                xe = xt + 14;
                al1 = gdi::TA_LEFT | gdi::TA_TOP;
                xt2 = xF;
                xe2 = xt2 - 14;
                al2 = gdi::TA_RIGHT | gdi::TA_BOTTOM;
              } else {
                xt = pxF;
                xe = xt - 14;
                al1 = gdi::TA_RIGHT | gdi::TA_TOP;
                xt2 = xL + 2;
                xe2 = xt2 + 14;
                al2 = gdi::TA_LEFT | gdi::TA_BOTTOM;
              }
              const int yt = static_cast<int>(static_cast<int64_t>(xe - px) * ddy / ddx) + pyAb;
              texte.Schreiben(Minuten, al1, 0, xt, yt + o1, Zahl(pAb % 60));
              const int yt2 = static_cast<int>(static_cast<int64_t>(xe2 - x) * ddy / ddx) + yAn;
              if (an != pAb || s == m) {
                texte.Schreiben(Minuten, al2, 0, xt2, yt2 - o1, Zahl(an % 60));
              } else {
                dc.SelectBrush(gdi::Brush::hollow());
                dc.Rectangle(x - 2, yAn - 2, x - 3, yAn - 3);
              }
              const int xm = (xt + xt2) / 2, ym = (yt + yt2) / 2;
              const int esc = -Naechste(std::atan(static_cast<double>(ddy) / ddx) * 1800.0 / std::numbers::pi);
              texte.Schreiben(Namen, gdi::TA_CENTER | gdi::TA_BOTTOM, esc, xm, ym - o1, name);
              if (o.FarbeSchreiben == 2)
                texte.Schreiben(Namen, gdi::TA_CENTER | gdi::TA_TOP, esc, xm, ym + o1, ReglerFarbName(regler));
            }
            strichZug.LineTo(x, yAn);
            strichZug.LineTo(x, yAb);
          }
        }
        px = x;
        pyAb = yAb;
        pxF = xF;
        pxL = xL;
        pAb = ab;
      }
    }
    a = b + Naechste(f);
    if (pl.Umgedreht) plan_.LinieUmdrehen(farbe);
  }
  return true;
}
