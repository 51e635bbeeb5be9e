/*
 * Draws through DC into small images in memory and reads single pixels back, to pin down which
 * pixels each drawing call touches. The expected results follow the Windows GDI rules: right and
 * bottom edges and line ends are left out, and the background mode decides what fills gaps. DC
 * draws through a QPainter owned by the test and keeps the selected pen, brush, modes and current
 * position between calls. Inner blocks end DC and painter before the pixels are checked.
 */
#include <QImage>
#include <QPainter>
#include <QTest>

#include "platform/tests/testregistry.h"
#include "uikit/gdi.h"

using namespace gdi;

namespace {

// Starts white and without an alpha channel, so a pixel nobody touched reads back as exactly
// white.
QImage canvas(int w = 40, int h = 30) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(Qt::white);
  return img;
}

QColor px(const QImage &img, int x, int y) { return img.pixelColor(x, y); }

}  // namespace

class GdiTest : public QObject {
  Q_OBJECT
 private slots:
  void rectangleExcludesRightAndBottom() {
    QImage img = canvas();
    {
      QPainter p(&img);
      DC dc(p);
      dc.SelectPen(Pen{PS_SOLID, 1, black()});
      dc.SelectBrush(Brush::solid(gray()));
      dc.Rectangle(2, 3, 10, 8);  // outline x 2..9, y 3..7
      dc.SelectPen(Pen::null());
      // Without an outline the fill loses one more column and row than the call above: x ends at
      // 28, not 29, and y at 6, not 7.
      dc.Rectangle(20, 3, 30, 8);  // null pen: filled 20..28 / 3..6
    }
    QCOMPARE(px(img, 2, 3), black());
    QCOMPARE(px(img, 9, 7), black());
    QCOMPARE(px(img, 5, 5), gray());
    QCOMPARE(px(img, 10, 5), white());
    QCOMPARE(px(img, 5, 8), white());
    QCOMPARE(px(img, 20, 3), gray());
    QCOMPARE(px(img, 28, 6), gray());
    QCOMPARE(px(img, 29, 5), white());
    QCOMPARE(px(img, 25, 7), white());
  }

  void lineToLeavesOutItsEndPoint() {
    QImage img = canvas();
    {
      QPainter p(&img);
      DC dc(p);
      // No pen is selected, so the black default pen draws.
      dc.MoveTo(5, 5);
      dc.LineTo(15, 5);
      dc.LineTo(15, 12);
      // The position moves to the end point although that pixel is not painted; the next line
      // starts there and fills it, which closes the corner at (15, 5).
      QCOMPARE(dc.currentPosition(), QPoint(15, 12));
    }
    QCOMPARE(px(img, 5, 5), black());
    QCOMPARE(px(img, 14, 5), black());
    QCOMPARE(px(img, 15, 5), black());  // drawn by the second line
    QCOMPARE(px(img, 15, 11), black());
    QCOMPARE(px(img, 15, 12), white());
    QCOMPARE(px(img, 16, 5), white());
  }

  void dottedPenShowsBackgroundWhenOpaque() {
    QImage img = canvas();
    {
      QPainter p(&img);
      DC dc(p);
      dc.SelectPen(Pen{PS_DOT, 1, black()});
      // The mode is opaque by default, so the gaps of the first line take this red. The second
      // line is drawn transparent and leaves them alone.
      dc.SetBkColor(RGB(255, 0, 0));
      dc.MoveTo(0, 2);
      dc.LineTo(12, 2);
      dc.SetBkMode(TRANSPARENT);
      dc.MoveTo(0, 4);
      dc.LineTo(12, 4);
    }
    // 3 on, 3 off.
    QCOMPARE(px(img, 0, 2), black());
    QCOMPARE(px(img, 2, 2), black());
    QCOMPARE(px(img, 3, 2), RGB(255, 0, 0));
    // The pattern repeats after 6 pixels: 0 to 2 black, 3 to 5 gap, black again from 6.
    QCOMPARE(px(img, 6, 2), black());
    QCOMPARE(px(img, 4, 4), white());
  }

  void hatchedBrushGapsFollowTheMode() {
    QImage img = canvas(16, 16);
    {
      QPainter p(&img);
      DC dc(p);
      dc.SetBkColor(RGB(0, 0, 255));
      dc.FillRect(QRect(0, 0, 16, 8), Brush::hatched(HS_HORIZONTAL, black()));
      dc.SetBkMode(TRANSPARENT);
      dc.FillRect(QRect(0, 8, 16, 8), Brush::hatched(HS_VERTICAL, black()));
    }
    int black0 = 0, blue0 = 0, white1 = 0, black1 = 0;
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 16; ++x) {
        const QColor c = px(img, x, y);
        black0 += c == black();
        blue0 += c == RGB(0, 0, 255);
        // The lower half is read in the same pass, 8 rows further down.
        const QColor d = px(img, x, y + 8);
        white1 += d == white();
        black1 += d == black();
      }
    // Each half has 16 x 8 = 128 pixels. The sum proves that no third colour, such as a smoothed
    // edge, occurs.
    QVERIFY(black0 > 0 && blue0 > 0 && black0 + blue0 == 128);
    QVERIFY(black1 > 0 && white1 > 0 && black1 + white1 == 128);
  }

  void textIsPlacedByItsAlignment() {
    QImage img = canvas(120, 60);
    QPainter p(&img);
    DC dc(p);
    dc.SetBkColor(RGB(0, 255, 0));
    // (100, 50) becomes the corner just outside the box: its last pixel lies at (99, 49).
    dc.SetTextAlign(TA_RIGHT | TA_BOTTOM);
    const QRect box = dc.TextOut(100, 50, QStringLiteral("Gleis 3"));
    const QSize ext = dc.GetTextExtent(QStringLiteral("Gleis 3"));
    QCOMPARE(box, QRect(100 - ext.width(), 50 - ext.height(), ext.width(), ext.height()));
    dc.SetTextAlign(TA_CENTER | TA_TOP);
    const QRect mid = dc.TextOut(60, 0, QStringLiteral("ab"));
    QCOMPARE(mid.x(), 60 - dc.GetTextExtent(QStringLiteral("ab")).width() / 2);
    QCOMPARE(mid.y(), 0);
    // The painter has to finish before the image is read; the text extents above still needed the
    // open DC.
    p.end();
    QCOMPARE(px(img, box.x(), box.y()), RGB(0, 255, 0));  // opaque background
    QCOMPARE(px(img, box.right() + 1, box.y()), white());
    // A painter moved by its owner (a scrolled view): the box stays in the
    // caller's coordinates, the text lands moved.
    QImage moved = canvas(120, 60);
    QPainter q(&moved);
    // The painter's own shift must survive in DC: the returned box ignores it, the pixels follow
    // it.
    q.translate(7, 3);
    DC dq(q);
    dq.SetBkColor(RGB(0, 255, 0));
    dq.SetTextAlign(TA_RIGHT | TA_BOTTOM);
    QCOMPARE(dq.TextOut(100, 50, QStringLiteral("Gleis 3")), box);
    q.end();
    QCOMPARE(px(moved, box.x() + 7, box.y() + 3), RGB(0, 255, 0));
  }

  void turnedText() {
    QImage img = canvas(80, 80);
    QRect box;
    QSize ext;
    {
      QPainter p(&img);
      DC dc(p);
      dc.SetBkMode(TRANSPARENT);
      // The angle is in tenths of a degree, so 900 is a quarter turn.
      dc.SetTextEscapement(900);  // upwards
      box = dc.TextOut(40, 70, QStringLiteral("Bf"));
      ext = dc.GetTextExtent(QStringLiteral("Bf"));
    }
    // Turned about (40, 70): the text reads upwards from there; the top of its
    // box runs through the point, its body lies towards larger x.
    QCOMPARE(box, QRect(40, 70 - ext.width(), ext.height(), ext.width()));
    int inside = 0, outside = 0;
    for (int y = 0; y < 80; ++y)
      for (int x = 0; x < 80; ++x)
        if (img.pixelColor(x, y).lightness() < 128) (box.contains(x, y) ? inside : outside)++;
    // A few dark pixels inside prove that text was drawn at all; otherwise the check for none
    // outside would pass on an empty image.
    QVERIFY(inside > 5);
    QCOMPARE(outside, 0);
  }

  void xorDrawsAndRemoves() {
    QImage img = canvas(20, 20);
    {
      QPainter p(&img);
      DC dc(p);
      dc.SelectPen(Pen{PS_SOLID, 1, white()});
      dc.SetROP2(R2_XORPEN);
      dc.MoveTo(2, 5);
      // White xor white gives black, and the same line drawn again turns black back into white.
      // Both passes must cover the same pixels, so the start point is set again before the second.
      dc.LineTo(15, 5);
      QCOMPARE(img.pixelColor(3, 5), black());  // white xor white
      dc.MoveTo(2, 5);
      dc.LineTo(15, 5);
      // SetROP2 returns the mode that was in force before, so a caller can restore it.
      QCOMPARE(dc.SetROP2(R2_COPYPEN), R2_XORPEN);
    }
    QCOMPARE(img.pixelColor(3, 5), white());
  }
};

REGISTER_TEST(GdiTest);
#include "gdi_test.moc"
