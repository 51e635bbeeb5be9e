/*
 * Shows the model time in a top-level window that draws itself from the state of TBetrieb. The
 * minute and state signals just request a repaint; paintEvent then reads minute, running state and
 * ratio afresh, so no copy of them has to be kept in step. Keys, double click and context menu
 * share one full-screen switch, and the menu hands starting, holding and resuming the clock to
 * TBetrieb.
 */
#include "uhrfenster.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>

#include <algorithm>

#include "betrieb.h"
#include "betriebbefehle.h"
#include "sitzung.h"
#include "uikit/mdiwindow.h"

namespace {
const QColor Grund(0, 0, 0), Ziffern(255, 200, 0), Klein(160, 160, 160);
}

TUhrFenster::TUhrFenster(TBetrieb &betrieb, QWidget *rahmen) : QWidget(rahmen, Qt::Window), betrieb_(betrieb) {
  setObjectName(QStringLiteral("Modellzeit"));
  setWindowTitle(QStringLiteral("Modellzeit"));
  // Closing deletes the window, so a later Zeigen makes a new one.
  setAttribute(Qt::WA_DeleteOnClose);
  // Qt does not clear the background with this attribute, so paintEvent has to cover the whole
  // rectangle itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  resize(420, 200);
  setMinimumSize(120, 60);
  connect(&betrieb, &TBetrieb::MinuteGewechselt, this, [this] { update(); });
  connect(&betrieb, &TBetrieb::ZustandGeaendert, this, [this] { update(); });
}

TUhrFenster *TUhrFenster::Zeigen(TBetrieb &betrieb) {
  QWidget *rahmen = betrieb.Sitzung().Rahmen();
  // Despite Qt::Window the clock is a child of the frame, which is why this search finds it.
  // Without a frame there is nothing to search and a new window is made.
  TUhrFenster *u = rahmen ? rahmen->findChild<TUhrFenster *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
  if (!u) u = new TUhrFenster(betrieb, rahmen);
  u->show();
  u->raise();
  u->activateWindow();
  return u;
}

QString TUhrFenster::Anzeige() const { return QString::fromStdString(betrieb::UhrzeitText(betrieb_.Minute())); }

QFont TUhrFenster::ZiffernSchrift(QSize groesse, const QFont &basis) {
  QFont f = basis;
  f.setBold(true);
  // Measured at 100 pixels, then scaled: if the text were 250 wide and 120 high, a 420 by 200
  // window would give min(1.512, 1.25), hence 125 pixels.
  f.setPixelSize(100);
  const QFontMetrics fm(f);
  const double breite = fm.horizontalAdvance(QStringLiteral("88:88")), hoehe = fm.height();
  // The digits take the window's width and three quarters of its height.
  const double s = std::min(groesse.width() * 0.9 / breite, groesse.height() * 0.75 / hoehe);
  f.setPixelSize(std::max(8, static_cast<int>(100 * s)));
  return f;
}

void TUhrFenster::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.fillRect(rect(), Grund);
  const QFont ziffern = ZiffernSchrift(size(), font());
  // Height of the state line below the digits: 25 pixels in a window 200 high, which gives its
  // font 16 pixels.
  const int unten = std::max(12, height() / 8);
  p.setFont(ziffern);
  p.setPen(betrieb_.Uhr().Laeuft() ? Ziffern : Ziffern.darker(160));
  p.drawText(QRect(0, 0, width(), height() - unten), Qt::AlignCenter, Anzeige());
  QFont klein = font();
  klein.setPixelSize(std::max(8, unten * 2 / 3));
  p.setFont(klein);
  p.setPen(Klein);
  const betrieb::TModellUhr &uhr = betrieb_.Uhr();
  QString zustand = QString::fromStdString(betrieb::VerhaeltnisText(uhr.Verhaeltnis()));
  zustand += uhr.Laeuft()  ? QStringLiteral("  läuft")
             : uhr.Aktiv() ? QStringLiteral("  angehalten")
                           : QStringLiteral("  nicht gestartet");
  p.drawText(QRect(0, height() - unten, width(), unten), Qt::AlignCenter, zustand);
}

void TUhrFenster::VollbildUmschalten() {
  if (isFullScreen())
    showNormal();
  else
    showFullScreen();
}

void TUhrFenster::mouseDoubleClickEvent(QMouseEvent *) { VollbildUmschalten(); }

void TUhrFenster::keyPressEvent(QKeyEvent *e) {
  // Escape can leave full screen but not enter it; in a normal window it goes on to the base
  // class.
  if (e->key() == Qt::Key_F11 || (e->key() == Qt::Key_Escape && isFullScreen())) {
    VollbildUmschalten();
    return;
  }
  QWidget::keyPressEvent(e);
}

void TUhrFenster::contextMenuEvent(QContextMenuEvent *e) {
  QMenu m(this);
  m.addAction(isFullScreen() ? QStringLiteral("&Vollbild beenden\tF11") : QStringLiteral("&Vollbild\tF11"), this,
              &TUhrFenster::VollbildUmschalten);
  m.addAction(QStringLiteral("&Abfahrten…"), this, [this] { AbfahrtenWaehlen(betrieb_, this); });
  m.addSeparator();
  const betrieb::TModellUhr &uhr = betrieb_.Uhr();
  // The menu is built anew at each opening, so it offers the one clock action that fits the
  // present state.
  if (uhr.Laeuft())
    m.addAction(QStringLiteral("Modellzeit &anhalten"), this, [this] { betrieb_.Anhalten(); });
  else if (uhr.Aktiv())
    m.addAction(QStringLiteral("Modellzeit &fortsetzen"), this, [this] { betrieb_.Fortsetzen(); });
  else
    m.addAction(QStringLiteral("Modellzeit &starten"), this, [this] { betrieb_.Starten(); });
  m.addSeparator();
  m.addAction(QStringLiteral("&Schließen"), this, &QWidget::close);
  m.exec(e->globalPos());
}
