#include "gleisbelegungbild.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <climits>

#include "platform/text.h"

namespace {

// In screen pixels (RBelegungsGeometrie::Massstab):
constexpr int Rand = 4;          // between a column's edge and its bars
constexpr int TickToleranz = 3;  // around a pass that still hits it
constexpr int MinBalken = 3;     // a bar lower than this is drawn as a tick

QColor Schriftfarbe(const QColor &hinten) {
  const double grau = (3.0 * hinten.red() + 5.0 * hinten.green() + 2.0 * hinten.blue()) / 10.0 / 255.0;
  return grau < 0.5 ? Qt::white : Qt::black;
}

QColor Farbe(const RBelegungsStil &s, uint8_t regler) { return regler < s.Regler.size() ? s.Regler[regler] : Qt::red; }

// How a stop with the bar rectangle r is drawn: a bar tall enough carries its
// name inside; a short one takes the left third of the column and a pass a
// small tick there, each with the name beside it.
struct RForm {
  QRect Flaeche;
  QRect Name;
  bool NameInnen;
};

RForm Form(const QRect &r, bool tick, int zeile, int m) {
  const int l = r.left(), w = r.width();
  const int drittel = w / 3;
  const QRect daneben(l + drittel + 3 * m, 0, w - drittel - 3 * m, zeile);
  if (tick) {
    const int y = r.top() + TickToleranz * m;
    return RForm{QRect(l + w / 8, y - (5 * m) / 2, drittel - w / 8, 5 * m), daneben.translated(0, y - zeile / 2),
                 false};
  }
  if (r.height() < zeile)
    return RForm{QRect(l, r.top(), drittel, r.height()), daneben.translated(0, r.center().y() - zeile / 2), false};
  return RForm{r, r.adjusted(2 * m, m, -2 * m, -m), true};
}

int Spalte(const TGleisbelegung &b, const RBelegungsHalt &h) {
  return h.Gleis >= 1 && h.Gleis <= b.AnzahlGleise() ? h.Gleis : b.AnzahlGleise() + 1;
}

}  // namespace

int RBelegungsGeometrie::SpalteBei(int x, int spalten) const {
  if (x < Links || x >= Links + Breite || Spaltenbreite <= 0) return 0;
  const int s = (x - Links + Versatz) / Spaltenbreite + 1;
  return s >= 1 && s <= spalten ? s : 0;
}

int BelegungsSpalten(const TGleisbelegung &b) { return b.AnzahlGleise() + (b.HatFehlerhafte() ? 1 : 0); }

QString BelegungsAnteilText(int minuten) {
  const int promille = TGleisbelegung::Promille(minuten);
  // Whole per cent; below one per cent one decimal, so that a short stay shows.
  if (promille > 0 && promille < 10) return QStringLiteral("0,%1 %").arg(promille);
  return QStringLiteral("%1 %").arg((promille + 5) / 10);
}

QString BelegungsKonfliktText(uint32_t konflikte) {
  if (konflikte == 0) return QString();
  return konflikte == 1 ? QStringLiteral("1 Konflikt") : QStringLiteral("%1 Konflikte").arg(konflikte);
}

QRect BelegungsBalken(const TGleisbelegung &b, const RBelegungsGeometrie &g, uint32_t halt, int spalte) {
  const RBelegungsHalt &h = b.Halt(halt);
  int von = 0, bis = 0;
  TGleisbelegung::Spanne(h, von, bis);
  const int x = g.SpaltenX(spalte > 0 ? spalte : Spalte(b, h));
  const int y0 = g.Zeit2Y(von), y1 = g.Zeit2Y(bis);
  const int m = g.Massstab, rand = Rand * m, tol = TickToleranz * m;
  if (y1 - y0 < MinBalken * m) return QRect(x + rand, y0 - tol, g.Spaltenbreite - 2 * rand, 2 * tol + 1);
  return QRect(x + rand, y0, g.Spaltenbreite - 2 * rand, y1 - y0 + 1);
}

int64_t BelegungsHaltBei(const TGleisbelegung &b, const RBelegungsGeometrie &g, QPoint punkt) {
  if (!g.ImZeitbereich(punkt.y())) return -1;
  const int spalte = g.SpalteBei(punkt.x(), BelegungsSpalten(b));
  if (spalte == 0) return -1;
  const std::vector<uint32_t> &halte = b.HalteAufGleis(spalte <= b.AnzahlGleise() ? spalte : 0);
  // Later stops are drawn over earlier ones: the last hit is on top.
  for (auto i = halte.rbegin(); i != halte.rend(); ++i)
    if (BelegungsBalken(b, g, *i).contains(punkt)) return *i;
  return -1;
}

void BelegungZeichnen(QPainter &p, const TGleisbelegung &b, const RBelegungsGeometrie &g, const RBelegungsStil &s,
                      const QRect &ausschnitt, int64_t hervorgehoben) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing, false);
  const QRect flaeche(g.Links, g.Oben, g.Breite, g.Hoehe);
  const QRect kopf(g.Links, g.Oben - g.KopfHoehe, g.Breite, g.KopfHoehe);
  const QRect skala(g.Links - g.SkalaBreite, g.Oben, g.SkalaBreite, g.Hoehe);
  const bool teil = !ausschnitt.isEmpty();
  auto noetig = [&](const QRect &r) { return !teil || r.intersects(ausschnitt); };
  const int spalten = BelegungsSpalten(b);
  const int n = b.AnzahlGleise();

  QFont fett = s.Schrift;
  fett.setBold(true);
  const QFontMetrics fm(s.Schrift, p.device());
  const int zeile = fm.height();
  const int breitestes = fm.maxWidth();

  const QRect weiss = flaeche.united(kopf);
  p.fillRect(teil ? weiss.intersected(ausschnitt) : weiss, Qt::white);

  // The hour band and the hour lines.
  const int m = g.Massstab;
  const QPen stundenStift(s.Bildschirm ? QColor(0, 0, 0) : QColor(128, 128, 128), m,
                          s.Bildschirm ? Qt::DotLine : Qt::SolidLine);
  for (int h = g.StundeVon; h <= g.StundeBis; ++h) {
    const int y = g.Zeit2Y(60 * h);
    if (y < g.Oben || y >= g.Oben + g.Hoehe) continue;
    if (noetig(QRect(skala.left(), y - zeile, skala.width(), 2 * zeile))) {
      p.setPen(Qt::black);
      p.setFont(s.Schrift);
      p.drawText(QRect(skala.left(), y - zeile / 2, skala.width() - 6 * m, zeile), Qt::AlignRight | Qt::AlignVCenter,
                 QString::number(h));
      p.drawLine(skala.right() - 3 * m, y, skala.right(), y);
    }
    if (noetig(QRect(flaeche.left(), y, flaeche.width(), 1))) {
      p.setPen(stundenStift);
      p.drawLine(flaeche.left(), y, flaeche.right(), y);
    }
  }

  // Header and column edges, clipped to the columns' area.
  p.save();
  p.setClipRect(QRect(g.Links, kopf.top(), g.Breite, g.KopfHoehe + g.Hoehe), Qt::IntersectClip);
  for (int c = 1; c <= spalten; ++c) {
    const int x = g.SpaltenX(c);
    if (x + g.Spaltenbreite < g.Links || x > g.Links + g.Breite) continue;
    const QRect kopfSpalte(x, kopf.top(), g.Spaltenbreite, g.KopfHoehe);
    if (noetig(kopfSpalte)) {
      const RGleisSumme &summe = b.Summe(c <= n ? static_cast<uint16_t>(c) : 0);
      QString zeilen[4];
      if (c <= n) {
        const RBelegungsGleis &gl = b.Daten().Gleise[static_cast<std::size_t>(c - 1)];
        zeilen[0] = platform::fromCp1252(gl.Bezeichnung);
        if (gl.Nutzlaenge > 0) zeilen[1] = QStringLiteral("%1 cm").arg(gl.Nutzlaenge);
        zeilen[2] = BelegungsAnteilText(summe.Minuten);
        zeilen[3] = BelegungsKonfliktText(summe.Konflikte);
      } else {
        zeilen[0] = QStringLiteral("Ort fehlerhaft");
        zeilen[1] = summe.Halte == 1 ? QStringLiteral("1 Halt") : QStringLiteral("%1 Halte").arg(summe.Halte);
      }
      const QRect text = kopfSpalte.adjusted(2 * m, 2 * m, -2 * m, 0);
      for (int z = 0; z < 4; ++z) {
        if (zeilen[z].isEmpty()) continue;
        p.setFont(z == 0 ? fett : s.Schrift);
        p.setPen(z == 3 || (c > n && z == 0) ? BelegungsKonfliktFarbe() : QColor(Qt::black));
        const QString t = QFontMetrics(p.font(), p.device()).elidedText(zeilen[z], Qt::ElideRight, text.width());
        p.drawText(QRect(text.left(), text.top() + z * zeile, text.width(), zeile), Qt::AlignHCenter | Qt::AlignTop, t);
      }
    }
    p.setPen(QPen(Qt::black, m));
    if (noetig(QRect(x + g.Spaltenbreite - m, kopf.top(), m, g.KopfHoehe + g.Hoehe)))
      p.drawLine(x + g.Spaltenbreite - m, kopf.top(), x + g.Spaltenbreite - m, flaeche.bottom());
  }
  p.setPen(QPen(Qt::black, m));
  if (noetig(QRect(g.Links, g.Oben - m, g.Breite, m))) p.drawLine(g.Links, g.Oben - m, g.Links + g.Breite, g.Oben - m);
  p.restore();

  // The bars, clipped to the time area: fills and ticks, the common times
  // hatched over them, then outlines and names, so that each stop of an
  // overlap keeps its edges and its name.
  p.save();
  p.setClipRect(flaeche, Qt::IntersectClip);
  p.setFont(s.Schrift);
  auto jederHalt = [&](auto &&f) {
    for (int c = 1; c <= spalten; ++c) {
      const int x = g.SpaltenX(c);
      if (x + g.Spaltenbreite < g.Links || x > g.Links + g.Breite) continue;
      for (uint32_t h : b.HalteAufGleis(c > n ? 0 : static_cast<uint16_t>(c))) {
        const QRect r = BelegungsBalken(b, g, h);
        if (!noetig(r) || r.bottom() < g.Oben || r.top() > flaeche.bottom()) continue;
        int von = 0, bis = 0;
        TGleisbelegung::Spanne(b.Halt(h), von, bis);
        f(h, r, c > n, g.Zeit2Y(bis) - g.Zeit2Y(von) < MinBalken * m);
      }
    }
  };
  auto farbe = [&](uint32_t h) { return b.Konflikt(h) ? BelegungsKonfliktFarbe() : Farbe(s, b.ZugVon(h).Regler); };
  jederHalt(
      [&](uint32_t h, const QRect &r, bool, bool tick) { p.fillRect(Form(r, tick, zeile, m).Flaeche, farbe(h)); });
  p.setPen(Qt::NoPen);
  QBrush schraffur(Qt::black, Qt::BDiagPattern);
  schraffur.setTransform(QTransform::fromScale(m, m));
  p.setBrush(schraffur);
  // Across the width both stops cover (a short bar or a tick covers less).
  auto form = [&](uint32_t h) {
    int von = 0, bis = 0;
    TGleisbelegung::Spanne(b.Halt(h), von, bis);
    return Form(BelegungsBalken(b, g, h), g.Zeit2Y(bis) - g.Zeit2Y(von) < MinBalken * m, zeile, m).Flaeche;
  };
  for (const RBelegungsUeberlappung &u : b.Ueberlappungen()) {
    const int x = g.SpaltenX(u.Gleis);
    if (x + g.Spaltenbreite < g.Links || x > g.Links + g.Breite) continue;
    const QRect fa = form(u.A), fb = form(u.B);
    const int l = std::max(fa.left(), fb.left()), r = std::min(fa.right(), fb.right());
    const int y0 = g.Zeit2Y(u.von), y1 = std::max(g.Zeit2Y(u.bis), y0 + 3 * m);
    const QRect flaecheU(l, y0, std::max(r - l + 1, 1), y1 - y0 + 1);
    if (noetig(flaecheU)) p.drawRect(flaecheU);
  }
  p.setBrush(Qt::NoBrush);
  // Outlines and names, column by column: a name beside its bar only where the
  // name before it leaves room (decided over the whole view, so that a partial
  // repaint draws what a full one does).
  const QPen stift(Qt::black, m), gestrichelt(Qt::black, m, Qt::DashLine);
  for (int c = 1; c <= spalten; ++c) {
    const int x = g.SpaltenX(c);
    if (x + g.Spaltenbreite < g.Links || x > g.Links + g.Breite) continue;
    const bool fehlerhaft = c > n;
    int frei = INT_MIN;
    for (uint32_t h : b.HalteAufGleis(fehlerhaft ? 0 : static_cast<uint16_t>(c))) {
      const QRect r = BelegungsBalken(b, g, h);
      if (r.bottom() < g.Oben || r.top() > flaeche.bottom()) continue;
      int von = 0, bis = 0;
      TGleisbelegung::Spanne(b.Halt(h), von, bis);
      const RForm f = Form(r, g.Zeit2Y(bis) - g.Zeit2Y(von) < MinBalken * m, zeile, m);
      const bool mitName = f.NameInnen || f.Name.top() >= frei;
      if (mitName && !f.NameInnen) frei = f.Name.bottom() + 1;
      if (!noetig(mitName ? f.Flaeche.united(f.Name) : f.Flaeche)) continue;
      p.setPen(fehlerhaft ? gestrichelt : stift);
      p.drawRect(f.Flaeche.adjusted(m / 2, m / 2, -1 - (m - 1) / 2, -1 - (m - 1) / 2));
      if (h == hervorgehoben) {
        p.setPen(QPen(Qt::black, 3 * m));
        p.drawRect(f.Flaeche.adjusted(-m, -m, 0, 0));
      }
      if (!mitName) continue;
      QString name = platform::fromCp1252(b.ZugVon(h).Name);
      if (fehlerhaft) name += QStringLiteral(" (Gl. %1)").arg(b.Halt(h).Gleis);
      // Placed by hand: a laid-out text per bar costs more than the bar; a
      // name that surely fits is measured only to centre it.
      const bool passt = name.size() * breitestes <= f.Name.width();
      if (!passt) name = fm.elidedText(name, Qt::ElideRight, f.Name.width());
      if (name.isEmpty()) continue;
      const int breite = f.NameInnen ? fm.horizontalAdvance(name) : 0;
      p.setPen(f.NameInnen ? Schriftfarbe(farbe(h)) : QColor(Qt::black));
      const int tx = f.NameInnen ? f.Name.left() + (f.Name.width() - breite) / 2 : f.Name.left();
      const int ty = f.Name.top() + (f.NameInnen ? 0 : (f.Name.height() - zeile) / 2) + fm.ascent();
      p.drawText(QPoint(tx, ty), name);
    }
  }
  p.restore();
  p.restore();
}
