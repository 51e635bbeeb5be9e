// The sheet's picture against the same timetable drawn step by step with plain
// QPainter calls in the old drawing conventions (uikit/gdi.h), and the partial
// repaint that draws only the trains near the invalidated time span.
#include <QImage>
#include <QPainter>
#include <QTest>

#include "dragzug.h"
#include "fensterlayout.h"
#include "insertzug.h"
#include "platform/text.h"
#include "spalten.h"
#include "platform/tests/testregistry.h"
#include "testplan.h"
#include "uikit/gdi.h"
#include "umrechner.h"
#include "zeichnen.h"

namespace {

// The train drawing of the sheet, literally: labels, squares, run and dwell
// lines and name boxes in the order of the stops.
void referenzZug(gdi::DC &dc, const QFont &schrift, const TSpaltenArray &sp, const TUmrechner &u, uint8_t regler,
                 const QString &name, const std::vector<RHalt> &halte, bool dick, bool zahlen, bool namen) {
  dc.SelectPen(gdi::Pen{gdi::PS_SOLID, dick ? 2 : 1, ZeichenFarbeRegler(regler)});
  dc.SelectBrush(gdi::Brush::solid(gdi::white()));
  dc.SelectFont(schrift);
  int xp = -1, yAnp = 0, yAbp = 0, leftXp = 0, rightXp = 0;
  TZeit abp = 0;
  for (std::size_t k = 0; k < halte.size(); ++k) {
    const RHalt &h = halte[k];
    const int x = sp.Ort2X(h.Ort);
    int yAn = yAnp, yAb = yAbp, leftX = 0, rightX = 0;
    if (x != -1) {
      if (h.anZeit != keineZeit) yAn = u.Zeit2Y(h.anZeit);
      if (h.abZeit != keineZeit) yAb = u.Zeit2Y(h.abZeit);
      leftX = sp.Knoten2leftX(h.Ort.Knoten);
      rightX = sp.Knoten2rightX(h.Ort.Knoten);
    }
    if (k == 0) {
      if (x != -1 && h.anZeit != keineZeit) {
        dc.MoveTo(x, yAn);
        dc.LineTo(x, yAb);
      }
    } else if (x == -1) {
    } else if (xp == -1) {
      dc.MoveTo(x, yAn);
      dc.LineTo(x, yAb);
    } else {
      int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
      if (zahlen || namen) {
        const int dx = x - xp, dy = yAn - yAbp;
        int r;
        if (dx > 0) {
          x1 = rightXp + 2;
          r = x1 + 14;
          dc.SetTextAlign(gdi::TA_LEFT | gdi::TA_TOP);
        } else {
          x1 = leftXp;
          r = x1 - 14;
          dc.SetTextAlign(gdi::TA_RIGHT | gdi::TA_TOP);
        }
        y1 = dx != 0 ? (r - xp) * dy / dx + yAbp : yAbp;
        if (zahlen) dc.TextOut(x1, y1, QString::number(abp % 60));
        if (dx > 0) {
          x2 = leftX;
          r = x2 - 14;
          dc.SetTextAlign(gdi::TA_RIGHT | gdi::TA_BOTTOM);
        } else {
          x2 = rightX + 2;
          r = x2 + 14;
          dc.SetTextAlign(gdi::TA_LEFT | gdi::TA_BOTTOM);
        }
        y2 = dx != 0 ? (r - x) * dy / dx + yAn : yAn;
        if (zahlen && (h.anZeit != h.abZeit || k + 1 == halte.size()))
          dc.TextOut(x2, y2, QString::number(h.anZeit % 60));
        else
          dc.Rectangle(x - 1, yAn - 1, x + 2, yAn + 2);
      }
      dc.LineTo(x, yAn);
      if (namen) {
        const QSize c = dc.GetTextExtent(name);
        const int bx = (x1 + x2) / 2 - c.width() / 2, by = (y1 + y2) / 2 - c.height() / 2;
        dc.Rectangle(bx - 2, by - 1, bx + c.width() + 1, by + c.height() + 1);
        dc.SetTextAlign(gdi::TA_LEFT | gdi::TA_TOP);
        dc.TextOut(bx, by, name);
      }
      dc.LineTo(x, yAb);
    }
    xp = x;
    if (x != -1) {
      yAnp = yAn;
      yAbp = yAb;
      leftXp = leftX;
      rightXp = rightX;
    }
    abp = h.abZeit;
  }
  dc.SetTextAlign(gdi::TA_LEFT | gdi::TA_TOP);
}

// The whole sheet, literally. It is drawn in the middle of a far bigger
// picture, so that the painter clips no line: a line leaving the sheet keeps
// the pixels it has as a whole, as it must in any part of the sheet.
QImage referenzBlatt(TTestPlan &plan, const TSpaltenArray &sp, const TUmrechner &u, const QFont &schrift, int w,
                     int h) {
  constexpr int rand = 2000;
  QImage img(w + 2 * rand, h + 2 * rand, QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  p.translate(rand, rand);
  gdi::DC dc(p);
  dc.SelectPen(gdi::Pen{});
  for (uint16_t i = 1; i <= sp.GetAnzahl(); ++i) {
    if (sp.GetGleis(i) == 0) continue;
    dc.MoveTo(sp.GetX(i), 1);
    dc.LineTo(sp.GetX(i), h - 3);
  }
  dc.SelectPen(gdi::Pen{gdi::PS_DOT, 1, gdi::black()});
  for (int y : StundenLinienY(u, h)) {
    dc.MoveTo(1, y);
    dc.LineTo(w - 3, y);
  }
  for (uint16_t z = 1; z <= plan.Zugriff.ZuegeGetAnzahl(); ++z)
    referenzZug(dc, schrift, sp, u, plan.Zugriff.GetZugRegler(z), platform::fromCp1252(plan.Zugriff.GetZugName(z)),
                plan.Halte(z), false, true, true);
  p.end();
  return img.copy(rand, rand, w, h);
}

// The data of a full repaint of a w x h sheet.
RSheetBild blattDaten(TTestPlan &plan, const TSpaltenArray &sp, const TUmrechner &u, int w, int h) {
  RSheetBild b;
  b.Plan = &plan.Zugriff;
  b.Spalten = &sp;
  b.Umrechner = &u;
  b.Breite = w;
  b.Hoehe = h;
  return b;
}

QImage schnellesBlatt(TTestPlan &plan, const TSpaltenArray &sp, const TUmrechner &u, TZeichenMittel &mittel, int w,
                      int h) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  PaintSheet(p, mittel, blattDaten(plan, sp, u, w, h));
  return img;
}

int unterschiede(const QImage &a, const QImage &b, QString *erstes = nullptr) {
  int n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y)) {
        if (n == 0 && erstes) *erstes = QStringLiteral("(%1, %2)").arg(x).arg(y);
        ++n;
      }
  return n;
}

}  // namespace

class ZeichnenTest : public QObject {
  Q_OBJECT
 private slots:
  // A label made once for many is the text as QPainter draws it in opaque
  // mode: its advance wide, black on white, kerning and umlauts included.
  void beschriftungWieDrawText() {
    TZeichenMittel mittel;
    const QFontMetrics fm(mittel.ZeitSchrift);
    for (const QString &text :
         {QStringLiteral("AV Te Wy"), QStringLiteral("Zug 16000"), QStringLiteral("Ölzug äöüß"), QStringLiteral("59"),
          QStringLiteral("ICE 1234 \"Rheingold\""), QString(40, u'W'), QString(120, u'W')}) {
      QImage soll(std::max(1, fm.horizontalAdvance(text)), fm.height(), QImage::Format_RGB32);
      soll.fill(Qt::white);
      QPainter q(&soll);
      q.setFont(mittel.ZeitSchrift);
      q.setPen(Qt::black);
      q.drawText(0, fm.ascent(), text);
      q.end();
      const RTextBild ist = mittel.ZeitText(text);
      QCOMPARE(ist.w, soll.width());
      QCOMPARE(ist.h, soll.height());
      QVERIFY2(ist.idx == RTextBild(soll).idx, qPrintable(text));
    }
  }

  void wieMitQPainter_data() {
    QTest::addColumn<int>("zoom");
    QTest::addColumn<int>("oben");
    QTest::newRow("1 from 0:00") << int(Zoom_eins) << 0;
    QTest::newRow("1,5 from 1:00") << int(Zoom_drei_halbe) << 60;
    QTest::newRow("2 from 0:00") << int(Zoom_zwei) << 0;
    QTest::newRow("3 from 1:00") << int(Zoom_drei) << 60;
  }
  void wieMitQPainter() {
    QFETCH(int, zoom);
    QFETCH(int, oben);
    TTestPlan plan({2, 1, 3, 2});
    // D hangs off B: a stop outside the line breaks the polyline.
    const uint16_t d = static_cast<uint16_t>(plan.Daten.KnotenDazu(RRelPunkt{0.5f, 0.9f}, 2));
    plan.Daten.KnotenAppendGleis(d, "1", 100);
    plan.Zug(rf_blau, "RE 7", {{1, 1, 60, 62}, {2, 1, 77, 77}, {3, 3, 95, 101}, {4, 2, 118, 118}});
    plan.Zug(rf_braun, "Gz 5", {{4, 1, 70, 70}, {3, 1, 84, 90}, {2, 1, 105, 105}, {1, 2, 133, 133}});
    plan.Zug(rf_gelb, "Ast",
             {{1, 1, 140, 140}, {2, 1, 150, 152}, {d, 1, 160, 160}, {2, 1, 170, 171}, {3, 2, 185, 185}});
    plan.Zug(rf_violett, "Steht", {{3, 1, 110, 110}, {3, 1, 120, 120}, {4, 1, 131, 131}});
    plan.Zug(rf_keine, "Lz", {{1, 2, 20, 20}, {4, 2, 150, 150}});
    // Runs leaving the sheet, flat at the top and steep at the bottom.
    plan.Zug(rf_blau, "Flach", {{1, 1, 50, 50}, {4, 1, 75, 75}});
    plan.Zug(rf_grau, "Nacht", {{1, 1, 380, 380}, {4, 1, 470, 470}});
    // From track 1 to track 3 of C: the departure minute lies far below the train's times.
    plan.Zug(rf_gelb, "Weit", {{3, 1, 10, 10}, {3, 3, 120, 120}});
    TSpaltenArray sp;
    Strecke2Spalten(PfadAusPlan(plan.Zugriff, {plan.K(1), plan.K(2), plan.K(3), plan.K(4)}), sp, 0, 500, 15);
    TUmrechner u;
    u.SetZoom(static_cast<TZeitZoom>(zoom));
    u.SetFensterObenZeit(static_cast<int16_t>(oben));
    TZeichenMittel mittel;
    const QImage soll = referenzBlatt(plan, sp, u, mittel.ZeitSchrift, 500, 400);
    const QImage ist = schnellesBlatt(plan, sp, u, mittel, 500, 400);
    QString wo;
    const int n = unterschiede(soll, ist, &wo);
    QVERIFY2(n == 0, qPrintable(QStringLiteral("%1 pixels differ, the first at %2").arg(n).arg(wo)));
    // A partial repaint gives the same pixels in its area.
    for (const QRect &bereich : {QRect(100, 37, 150, 61), QRect(0, 0, 60, 400), QRect(120, 0, 200, 30),
                                 QRect(263, 150, 237, 250), QRect(0, 185, 500, 40)}) {
      QImage teil(500, 400, QImage::Format_RGB32);
      teil.fill(Qt::white);
      QPainter p(&teil);
      RSheetBild b = blattDaten(plan, sp, u, 500, 400);
      b.Ausschnitt = true;
      b.ZeitIntervall = {u.Y2Zeit(bereich.top()), u.Y2Zeit(bereich.bottom() + 1)};
      b.Clip = bereich;
      PaintSheet(p, mittel, b);
      p.end();
      QVERIFY2(unterschiede(teil.copy(bereich), soll.copy(bereich), &wo) == 0,
               qPrintable(QStringLiteral("in (%1, %2): %3").arg(bereich.x()).arg(bereich.y()).arg(wo)));
    }
  }

  // A partial repaint draws, besides the train being entered, only the trains
  // whose time span (first departure to last arrival) meets the invalidated
  // time span; the whole sheet is given as the area, so only that rule keeps
  // the others out.
  void ausschnittNurZuegeImZeitIntervall() {
    TTestPlan plan({1, 1, 1});
    struct Fall {
      uint8_t regler;
      int16_t ab, an;
      bool gezeichnet;
    };
    const Fall faelle[] = {
        {rf_blau, 590, 610, true},      // reaches into the span
        {rf_braun, 650, 700, true},     // starts inside it
        {rf_grau, 660, 700, false},     // starts at its end
        {rf_gelb, 500, 600, false},     // ends at its start
        {rf_violett, 100, 1400, true},  // spans it
    };
    for (const Fall &f : faelle) plan.Zug(f.regler, "Z", {{1, 1, f.ab, f.ab}, {3, 1, f.an, f.an}});
    TSpaltenArray sp;
    Strecke2Spalten(PfadAusPlan(plan.Zugriff, {plan.K(1), plan.K(2), plan.K(3)}), sp, 0, 300, 15);
    TUmrechner u;
    u.SetZoom(Zoom_eins);
    u.SetFensterObenZeit(480);
    TFesteEinstellungen einst;
    TUmgebungsRecorder umg;
    TInsertZug eingabe(plan.Zugriff, einst, umg);
    eingabe.Start(rf_keine, "Neu");
    eingabe.EditierterZug.Halte = {RHalt{plan.Ort(1, 1), 620, 620}, RHalt{plan.Ort(2, 1), 640, 640}};
    eingabe.Status = es_zielA;
    TZeichenMittel mittel;
    std::pair<int, int> danach;
    const auto bild = [&](bool ausschnitt) -> QImage {
      QImage img(300, 700, QImage::Format_RGB32);
      img.fill(Qt::white);
      QPainter p(&img);
      RSheetBild b = blattDaten(plan, sp, u, 300, 700);
      b.Insert = &eingabe;
      b.Ausschnitt = ausschnitt;
      b.ZeitIntervall = {600, 660};
      danach = PaintSheet(p, mittel, b);
      return img;
    };
    const QImage teil = bild(true);
    QCOMPARE(danach, KeinZeitIntervall);  // set afresh by the next invalidation
    const QImage ganz = bild(false);
    const int xa = sp.Ort2X(plan.Ort(1, 1)), xc = sp.Ort2X(plan.Ort(3, 1));
    for (const Fall &f : faelle) {
      const QColor c = ZeichenFarbeRegler(f.regler);
      QVERIFY2(anzahl(ganz, c) > 0, qPrintable(c.name()));
      if (f.gezeichnet) {
        // the run near its middle
        const QPoint m((xa + xc) / 2, (u.Zeit2Y(f.ab) + u.Zeit2Y(f.an)) / 2);
        bool da = false;
        for (int dy = -1; dy <= 1; ++dy) da = da || teil.pixelColor(m.x(), m.y() + dy) == c;
        QVERIFY2(da, qPrintable(c.name()));
      } else {
        QVERIFY2(anzahl(teil, c) == 0, qPrintable(c.name()));
      }
    }
    // The train being entered is drawn in both, thick.
    const int x2 = sp.Ort2X(plan.Ort(2, 1));
    QCOMPARE(teil.pixelColor(x2 - 1, u.Zeit2Y(639)), QColor(0, 0, 0));
  }
};

REGISTER_TEST(ZeichnenTest);
#include "zeichnen_test.moc"
