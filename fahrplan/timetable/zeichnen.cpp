#include "zeichnen.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cstdlib>

#include "dragzug.h"
#include "fensterlayout.h"
#include "farbbalkenmodell.h"
#include "insertzug.h"
#include "platform/text.h"
#include "uikit/gdi.h"

QColor ZeichenFarbeGraph(int f) {
  static const QColor farben[7] = {QColor(0, 0, 0),     QColor(255, 0, 0),   QColor(0, 255, 0),
                                   QColor(0, 0, 255),   QColor(0, 255, 255), QColor(255, 255, 0),
                                   QColor(143, 64, 0)};
  return (f >= 0 && f < 7) ? farben[f] : farben[0];
}

QColor ZeichenFarbeLinie(TLinienFarbe f) { return ZeichenFarbeGraph(int(f) + 1); }

QColor ZeichenFarbeRegler(int f) {
  static const QColor farben[6] = {QColor(0, 0, 0),    QColor(0, 0, 255),   QColor(143, 64, 0),
                                   QColor(96, 96, 96), QColor(255, 255, 0), QColor(255, 0, 255)};
  return (f >= 0 && f < 6) ? farben[f] : farben[0];
}

// ---- fonts and labels -------------------------------------------------------

TZeichenMittel::TZeichenMittel() {
  ZeitSchrift = QFont(QStringLiteral("Arial"));
  ZeitSchrift.setPixelSize(12);  // a character cell of about 14 pixels
  ZeitSchrift.setWeight(QFont::Normal);
  DuenneSchrift = QFont();
  DuenneSchrift.setPixelSize(13);
  DuenneSchrift.setWeight(QFont::Medium);
}

QSize TZeichenMittel::ZeitTextGroesse(const QString &text) { return ZeitText(text).size(); }

const QImage &TZeichenMittel::ZeitText(const QString &text) {
  bool zahl = false;
  const int m = text.size() <= 2 ? text.toInt(&zahl) : -1;
  QImage *ziel = nullptr;
  if (zahl && m >= 0 && m < 60 && text == QString::number(m)) {
    ziel = &minuten_[m];
    if (!ziel->isNull()) return *ziel;
  } else {
    auto it = cache_.find(text);
    if (it != cache_.end()) return *it;
    if (cache_.size() > 20000) cache_.clear();
    ziel = &cache_[text];
  }
  const QFontMetrics fm(ZeitSchrift);
  const int w = fm.horizontalAdvance(text), h = fm.height();
  QImage img(std::max(1, w), std::max(1, h), QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::white);
  if (w > 0) {
    QPainter q(&img);
    q.setFont(ZeitSchrift);
    q.setPen(Qt::black);
    q.drawText(0, fm.ascent(), text);
  }
  if (w == 0) img = QImage(0, h, QImage::Format_ARGB32_Premultiplied);
  *ziel = img;
  return *ziel;
}

// ---- a pen with a current position ------------------------------------------

namespace {

// Lines from the current position that leave out their end point, rectangles
// that exclude their right and bottom edge, and labels placed by an alignment;
// primitives outside the clip are skipped.
class Stift {
 public:
  Stift(QPainter &p, const QRect &clip) : p_(p), clip_(clip) {}
  void setPen(QColor c, int w) {
    c_ = c;
    w_ = std::max(1, w);
    QPen pen(c, w_ == 1 ? 0 : w_);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    p_.setPen(pen);
  }
  void moveTo(int x, int y) { cur_ = QPoint(x, y); }
  void lineTo(int x, int y) {
    const QPoint from = cur_;
    cur_ = QPoint(x, y);
    const int dx = x - from.x(), dy = y - from.y();
    if (dx == 0 && dy == 0) return;
    const QRect box = QRect(QPoint(std::min(x, from.x()), std::min(y, from.y())),
                            QPoint(std::max(x, from.x()), std::max(y, from.y())))
                          .adjusted(-w_, -w_, w_, w_);
    if (!sichtbar(box)) return;
    QPoint end;
    if (w_ > 1) {
      end = cur_;
    } else {
      const int steps = std::max(std::abs(dx), std::abs(dy));
      if (steps == 1) {
        end = from;
      } else {
        const double f = double(steps - 1) / steps;
        end = QPoint(from.x() + int(std::lround(dx * f)), from.y() + int(std::lround(dy * f)));
      }
    }
    p_.drawLine(from, end);
  }
  // Outline w pixels wide in the pen's colour, inside white.
  void rectangle(int l, int t, int r, int b) {
    if (r < l) std::swap(l, r);
    if (b < t) std::swap(t, b);
    if (r - l <= 0 || b - t <= 0) return;
    if (!sichtbar(QRect(l, t, r - l, b - t))) return;
    if (r - l > 2 * w_ && b - t > 2 * w_) p_.fillRect(QRect(l + w_, t + w_, r - l - 2 * w_, b - t - 2 * w_), Qt::white);
    p_.fillRect(QRect(l, t, r - l, w_), c_);
    p_.fillRect(QRect(l, b - w_, r - l, w_), c_);
    p_.fillRect(QRect(l, t, w_, b - t), c_);
    p_.fillRect(QRect(r - w_, t, w_, b - t), c_);
  }
  void text(int x, int y, unsigned align, const QImage &img) {
    if (img.width() == 0) return;
    int left = x, top = y;
    if ((align & gdi::TA_CENTER) == gdi::TA_RIGHT) left = x - img.width();
    if ((align & gdi::TA_BASELINE) == gdi::TA_BOTTOM) top = y - img.height();
    if (!sichtbar(QRect(left, top, img.width(), img.height()))) return;
    p_.drawImage(left, top, img);
  }

 private:
  bool sichtbar(const QRect &r) const { return clip_.isEmpty() || clip_.intersects(r); }
  QPainter &p_;
  QRect clip_;
  QPoint cur_;
  QColor c_;
  int w_ = 1;
};

int minute(int t) { return t % 60; }

}  // namespace

// ---- one train --------------------------------------------------------------

void PaintZug(QPainter &p, TZeichenMittel &mittel, const TSpaltenArray &spalten, const TUmrechner &u,
              uint8_t regler, const QString &name, const std::vector<RHalt> &halte, bool dick, bool zahlen,
              bool namen, const QRect &clip) {
  Stift s(p, clip);
  s.setPen(ZeichenFarbeRegler(regler), dick ? 2 : 1);
  const bool beschriften = zahlen || namen;
  int x = -1, yAn = 0, yAb = 0, leftX = 0, rightX = 0;
  int xp = -1, yAbp = 0, leftXp = 0, rightXp = 0;
  TZeit abp = 0;
  const std::size_t w = halte.size();
  for (std::size_t k = 0; k < w; ++k) {
    const RHalt &h = halte[k];
    x = spalten.Ort2X(h.Ort);
    if (x != -1) {
      if (h.anZeit != keineZeit) yAn = u.Zeit2Y(h.anZeit);
      if (h.abZeit != keineZeit) yAb = u.Zeit2Y(h.abZeit);
      if (beschriften) {
        leftX = spalten.Knoten2leftX(h.Ort.Knoten);
        rightX = spalten.Knoten2rightX(h.Ort.Knoten);
      }
    }
    if (k == 0) {
      if (x != -1 && h.anZeit != keineZeit) {
        s.moveTo(x, yAn);
        s.lineTo(x, yAb);
      }
    } else if (x == -1) {
      // the train is outside this line here
    } else if (xp == -1) {
      s.moveTo(x, yAn);
      s.lineTo(x, yAb);
    } else {
      int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
      if (beschriften) {
        const int dx = x - xp, dy = yAn - yAbp;
        unsigned a1, a2;
        int r;
        if (dx > 0) {
          x1 = rightXp + 2;
          r = x1 + 14;
          a1 = gdi::TA_LEFT | gdi::TA_TOP;
        } else {
          x1 = leftXp;
          r = x1 - 14;
          a1 = gdi::TA_RIGHT | gdi::TA_TOP;
        }
        // Two stops in one column have no slope: the labels stand at the stops' own height.
        y1 = dx != 0 ? (r - xp) * dy / dx + yAbp : yAbp;
        if (zahlen) s.text(x1, y1, a1, mittel.ZeitText(QString::number(minute(abp))));
        if (dx > 0) {
          x2 = leftX;
          r = x2 - 14;
          a2 = gdi::TA_RIGHT | gdi::TA_BOTTOM;
        } else {
          x2 = rightX + 2;
          r = x2 + 14;
          a2 = gdi::TA_LEFT | gdi::TA_BOTTOM;
        }
        y2 = dx != 0 ? (r - x) * dy / dx + yAn : yAn;
        if (zahlen && (h.anZeit != h.abZeit || k + 1 == w))
          s.text(x2, y2, a2, mittel.ZeitText(QString::number(minute(h.anZeit))));
        else
          s.rectangle(x - 1, yAn - 1, x + 2, yAn + 2);
      }
      s.lineTo(x, yAn);
      if (namen && !name.isEmpty()) {
        const QImage &img = mittel.ZeitText(name);
        const int cx = img.width(), cy = img.height();
        const int bx = (x1 + x2) / 2 - cx / 2, by = (y1 + y2) / 2 - cy / 2;
        s.rectangle(bx - 2, by - 1, bx + cx + 1, by + cy + 1);
        s.text(bx, by, gdi::TA_LEFT | gdi::TA_TOP, img);
      }
      s.lineTo(x, yAb);
    }
    xp = x;
    if (x != -1) {
      yAbp = yAb;
      leftXp = leftX;
      rightXp = rightX;
    }
    abp = h.abZeit;
  }
}

// ---- the sheet --------------------------------------------------------------

namespace {

void zugHolen(const TPlanZugriff &plan, uint16_t z, std::vector<RHalt> &halte, int &von, int &bis) {
  const uint16_t w = plan.GetHaltAnzahl(z);
  halte.resize(w);
  for (uint16_t i = 1; i <= w; ++i) halte[i - 1] = plan.GetHalt(z, i);
  von = w ? halte.front().abZeit : 0;
  bis = w ? halte.back().anZeit : -1;
}

}  // namespace

std::pair<int, int> PaintSheet(QPainter &p, TZeichenMittel &mittel, const RSheetBild &b) {
  p.setRenderHint(QPainter::Antialiasing, false);
  const TSpaltenArray &sp = *b.Spalten;
  const TUmrechner &u = *b.Umrechner;
  std::pair<int, int> intervall = b.ZeitIntervall;
  if (sp.GetAnzahl() < 2 || b.Plan == nullptr) return intervall;

  // Track lines.
  {
    Stift s(p, b.Clip);
    s.setPen(Qt::black, 1);
    for (uint16_t i = 1; i <= sp.GetAnzahl(); ++i) {
      if (sp.GetGleis(i) == 0) continue;
      const int x = sp.GetX(i);
      s.moveTo(x, 1);
      s.lineTo(x, b.Hoehe - 3);
    }
  }
  // Hour lines, dotted (the gaps show the white background, as in opaque mode).
  {
    gdi::DC dc(p);
    dc.SelectPen(gdi::Pen{gdi::PS_DOT, 1, gdi::black()});
    for (int y : StundenLinienY(u, b.Hoehe)) {
      if (!b.Clip.isEmpty() && (y < b.Clip.top() || y > b.Clip.bottom())) continue;
      dc.MoveTo(1, y);
      dc.LineTo(b.Breite - 3, y);
    }
  }

  if (!b.Ausschnitt) intervall = {u.FensterObenZeit, u.FensterObenZeit + b.Hoehe};
  const bool eingabe = b.Insert != nullptr && !b.Insert->Idle();
  const bool ziehen = b.Drag != nullptr && !b.Drag->Idle();
  const TPlanZugriff &plan = *b.Plan;
  const uint16_t k = plan.ZuegeGetAnzahl();
  std::vector<RHalt> halte;
  int von = 0, bis = 0;
  // Labels may reach beyond the span of a train's times; trains near the
  // invalidated span are drawn as well (the clip keeps the rest untouched).
  const int rand = 60;
  auto trifft = [&](int v, int e) { return v < intervall.second + rand && e > intervall.first - rand; };
  if (!eingabe) {
    const uint16_t auswahl =
        (ziehen && b.Drag->AuswahlGueltig()) ? b.Drag->DragZug_Cursor.zug : uint16_t(0);
    for (uint16_t z = 1; z <= k; ++z) {
      zugHolen(plan, z, halte, von, bis);
      if (halte.empty()) continue;
      if (b.Ausschnitt && !trifft(std::min(von, bis), std::max(von, bis))) continue;
      const bool label = !ziehen || z == auswahl;
      PaintZug(p, mittel, sp, u, plan.GetZugRegler(z), platform::fromCp1252(plan.GetZugName(z)), halte, false,
               label, label, b.Clip);
    }
  } else {
    const TEditZug &e = b.Insert->EditierterZug;
    PaintZug(p, mittel, sp, u, e.Regler, platform::fromCp1252(e.Name), e.Halte, true, true, true, b.Clip);
    for (uint16_t z = 1; z <= k; ++z) {
      zugHolen(plan, z, halte, von, bis);
      if (halte.empty()) continue;
      if (!(von < intervall.second && bis > intervall.first)) continue;
      PaintZug(p, mittel, sp, u, plan.GetZugRegler(z), platform::fromCp1252(plan.GetZugName(z)), halte, false,
               !b.Ausschnitt, !b.Ausschnitt, b.Clip);
    }
  }

  // The selection mark.
  if (b.Drag != nullptr && b.Drag->AuswahlGueltig() && b.Drag->DragZug_Cursor.Fenster == b.Sheet) {
    const TDragZug_Cursor &c = b.Drag->DragZug_Cursor;
    const RHalt h = plan.GetHalt(c.zug, c.Datum);
    int zeit = h.abZeit;
    if (c.TrefferArt == Ankunft) zeit = h.anZeit;
    if (c.TrefferArt == Aufenthalt) zeit = (h.anZeit + h.abZeit) / 2;
    int x = sp.Ort2X(h.Ort), y = u.Zeit2Y(zeit);
    bool zeigen = x != -1;
    if (c.TrefferArt == Fahrt) {
      const RHalt n = plan.GetHalt(c.zug, c.Datum + 1);
      const int xn = sp.Ort2X(n.Ort);
      zeigen = zeigen && xn != -1;
      x = (x + xn) / 2;
      y = (y + u.Zeit2Y(n.anZeit)) / 2;
    }
    if (zeigen) {
      gdi::DC dc(p);
      dc.SelectPen(gdi::Pen{});
      dc.SelectBrush(gdi::Brush::solid(gdi::white()));
      dc.Rectangle(x - 3, y - 3, x + 4, y + 4);
    }
  }
  return {719, 1};
}

// ---- the bands around the sheet ---------------------------------------------

void PaintBaender(QPainter &p, const QFont &duenneSchrift, const TPlanZugriff *plan, const TSpaltenArray &spalten,
                  const TUmrechner &u, QColor hintergrund, QColor schrift, int width, int height) {
  gdi::DC dc(p);
  dc.SelectFont(duenneSchrift);
  dc.SetTextColor(schrift);
  dc.SetBkColor(hintergrund);
  dc.SetBkMode(gdi::OPAQUE);
  dc.SelectPen(gdi::Pen{gdi::PS_SOLID, 1, schrift});
  for (const RKopfMarke &m : KopfMarken(spalten)) {
    const QString gleis = platform::fromCp1252(m.Gleis);
    if (!gleis.isEmpty()) dc.TextOut(m.X - 4 * int(m.Gleis.size()), 12, gleis);
    if (m.MitKurzName && plan != nullptr) dc.TextOut(m.X - 4, -1, platform::fromCp1252(plan->KurzName(m.Knoten)));
    dc.MoveTo(m.X, 25);
    dc.LineTo(m.X, 29);
  }
  for (const RStundenMarke &m : StundenMarken(u, height)) {
    dc.TextOut(0, m.Y - 8, QString::fromLatin1(m.Text.c_str()));
    dc.MoveTo(15, m.Y);
    dc.LineTo(19, m.Y);
  }
  (void)width;
}

// ---- the colour bar ---------------------------------------------------------

void PaintFarbBalken(QPainter &p, const TFarbBalkenModell &modell, const TUmrechner &u) {
  gdi::DC dc(p);
  const gdi::Brush schraffur = gdi::Brush::hatched(gdi::HS_BDIAGONAL, gdi::black());
  int x = 1;
  for (int f = 0; f < BalkenFarben; ++f) {
    const auto &liste = modell.Saeulen[f];
    if (!liste) continue;
    const gdi::Pen stift{gdi::PS_SOLID, 1, ZeichenFarbeRegler(f)};
    const gdi::Brush pinsel = gdi::Brush::solid(ZeichenFarbeRegler(f));
    for (std::size_t i = 0; i + 1 < liste->size(); ++i) {
      const RZugZeit &e = (*liste)[i];
      const RZugZeit &n = (*liste)[i + 1];
      if (e.Zug > 0) {
        dc.SelectPen(stift);
        dc.SelectBrush(pinsel);
      } else if (e.Zug == -1) {
        dc.SelectPen(gdi::Pen{});
        dc.SelectBrush(schraffur);
      } else {
        continue;
      }
      dc.Rectangle(x, u.Zeit2Y(e.zeit), x + 6, u.Zeit2Y(n.zeit));
    }
    x += 8;
  }
}
