/*
 * Turns a definition table into a bar of bitmap buttons and passes their clicks to the enclosing
 * TNewMDIWindow as command numbers. The constructor creates and connects the buttons, all still at
 * 0,0; SetPosition then lays them out through ButtonsAnordnen, keeps the measured size in Hoehe
 * and Breite and has the frame run WMSize. Press and release reach the frame through
 * WMMenueSelect, a completed click through WMCommand and SendCommand. The frame is looked up at
 * each use, and without one nothing is sent.
 */
#include "uikit/buttonzeile.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

#include "platform/resources.h"
#include "uikit/laufzeitfehler.h"
#include "uikit/mdiwindow.h"

TSpeedButton::TSpeedButton(QWidget *parent, uint16_t cmd, const QString &bitmap_n, const QString &bitmap_g)
    : QAbstractButton(parent), cm(cmd) {
  BMP_n = platform::loadBitmap(bitmap_n);
  BMP_g = platform::loadBitmap(bitmap_g);
  // Laufzeitfehler does not return, so the sizes below come from loaded bitmaps. If both are
  // missing, the message names bitmap_n.
  if (BMP_n.isNull() || BMP_g.isNull())
    Laufzeitfehler(
        0, QStringLiteral("Die Bitmap \"%1\" fehlt in der Installation.").arg(BMP_n.isNull() ? bitmap_n : bitmap_g));
  Width = static_cast<int16_t>(BMP_n.width() + 2);
  Height = static_cast<int16_t>(BMP_n.height() + 2);
  setFocusPolicy(Qt::NoFocus);
  setGeometry(0, 0, Width, Height);
  setProperty("id", int(cm));
}

TNewMDIWindow *TSpeedButton::frame() const { return dynamic_cast<TNewMDIWindow *>(window()); }

void TSpeedButton::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setPen(QPen(Qt::black, 0));
  p.setBrush(Qt::NoBrush);
  p.drawRect(0, 0, width() - 1, height() - 1);
  // The button's size comes from BMP_n alone; the clip keeps a larger BMP_g off the border.
  p.setClipRect(1, 1, width() - 2, height() - 2);
  p.drawPixmap(1, 1, isDown() ? BMP_g : BMP_n);
}

void TSpeedButton::mousePressEvent(QMouseEvent *e) {
  if (e->button() == Qt::LeftButton)
    if (auto *f = frame()) f->WMMenueSelect(cm, 0, nullptr);
  QAbstractButton::mousePressEvent(e);
}

void TSpeedButton::mouseReleaseEvent(QMouseEvent *e) {
  // Must precede the base call, which emits clicked: the frame gets MF_SEPARATOR before the
  // command itself.
  if (e->button() == Qt::LeftButton)
    if (auto *f = frame()) f->WMMenueSelect(cm, MF_SEPARATOR, nullptr);
  QAbstractButton::mouseReleaseEvent(e);
}

void TButtonArray::InitButtons(QWidget *parent, const RButtonZeileDef &def) {
  for (uint16_t i = 0; i < def.anzahl; ++i) {
    const RZeilenButtonDef &d = def.arrptr[i];
    if (d.resource_n) {
      const QString g = QString::fromUtf8(d.resource_g ? d.resource_g : d.resource_n);
      push_back(new TSpeedButton(parent, d.cm, QString::fromUtf8(d.resource_n), g));
    } else {
      // The empty slot keeps the indices equal to those of the definition table, and MoveButtons
      // passes it on as a gap.
      push_back(nullptr);
    }
  }
}

void TButtonArray::Free() {
  for (TSpeedButton *b : *this) delete b;
  clear();
}

TAbstractButtonZeile::TAbstractButtonZeile(QWidget *parent, const RButtonZeileDef &def)
    : TPlainWindow(parent, true, QColor(192, 192, 192)), Definition(def) {
  setObjectName(GetClassName());
  setFocusPolicy(Qt::NoFocus);
  setGeometry(0, 0, 2, 0);
  ButtonArray.InitButtons(Client(), Definition);
  for (TSpeedButton *b : ButtonArray)
    if (b) {
      const uint16_t cm = b->cm;
      connect(b, &QAbstractButton::clicked, this, [this, cm] { WMCommand(cm); });
    }
  connect(qApp, &QApplication::focusChanged, this, &TAbstractButtonZeile::focusChanged);
}

// Runs before the QWidget destructor deletes children; a button deleted here has already left its
// parent, so it is not deleted twice.
TAbstractButtonZeile::~TAbstractButtonZeile() { ButtonArray.Free(); }

void TAbstractButtonZeile::focusChanged(QWidget *old, QWidget *now) {
  // Hands the focus back to a widget outside the bar. That setFocus raises focusChanged again, but
  // now lies outside the bar then, so it ends there.
  if (now && (now == this || isAncestorOf(now)) && old && old != now && !isAncestorOf(old))
    old->setFocus(Qt::OtherFocusReason);
}

void TAbstractButtonZeile::SetPosition(TButtonZeilePosition p) {
  Position = p;
  // With keine the buttons and the last measured size stay as they are. Otherwise measuring comes
  // first, so Hoehe and Breite are current when WMSize runs.
  if (p == oben)
    MoveButtons(horizontal);
  else if (p == links || p == rechts)
    MoveButtons(vertikal);
  if (auto *frame = dynamic_cast<TNewMDIWindow *>(window())) frame->WMSize();
}

void TAbstractButtonZeile::MoveButtons(TAusrichtung a) {
  std::vector<std::optional<QSize>> sizes;
  for (TSpeedButton *b : ButtonArray)
    sizes.push_back(b ? std::optional<QSize>(QSize(b->Width, b->Height)) : std::nullopt);
  const RButtonAnordnung r = ButtonsAnordnen(sizes, a);
  for (size_t i = 0; i < ButtonArray.size(); ++i)
    if (ButtonArray[i] && r.Positionen[i])
      ButtonArray[i]->setGeometry(r.Positionen[i]->x(), r.Positionen[i]->y(), ButtonArray[i]->Width,
                                  ButtonArray[i]->Height);
  Hoehe = r.Hoehe;
  Breite = r.Breite;
}

void TButtonZeile::WMCommand(uint16_t cm) { TAbstractButtonZeile::WMCommand(cm); }

void TAbstractButtonZeile::WMCommand(uint16_t cm) {
  if (auto *frame = dynamic_cast<TNewMDIWindow *>(window())) frame->SendCommand(cm);
}
