#include "netzfenster.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

#include "datenbank.h"
#include "farben.h"
#include "platform/text.h"
#include "texttools.h"
#include "uikit/tabdelegate.h"

RRechteckGroesse &NetzRechteck() {
  static RRechteckGroesse g;
  return g;
}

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

void NetzZeichnen(QPainter &p, const TFahrplanDaten &daten, QSize sheet, uint16_t markiert, const QFont &font,
                  RRechteckGroesse &groesse) {
  const TFarbWerkzeuge &farben = TFarbWerkzeuge::Instanz();
  gdi::DC dc(p);
  dc.SelectFont(font);
  auto pixel = [&](uint16_t bf) {
    RRelPunkt r{};
    daten.GetBahnhofsRelPunkt(bf, r);
    return RelZuPixel(r, sheet);
  };

  // Edges: one colour solid, two colours dotted (second on first), else black.
  for (uint16_t k = 1; k <= daten.KantenGetAnzahl(); ++k) {
    REdge e{};
    if (daten.GetKante(k, e) < 0) continue;
    int anzahl = 0, erste = -1, zweite = -1;
    for (int f = 0; f < AnzahlLinienFarben; ++f) {
      if (!e.Faerbung[f]) continue;
      ++anzahl;
      if (erste < 0) erste = f;
      else if (zweite < 0) zweite = f;
    }
    const QPoint a = pixel(e.n1), b = pixel(e.n2);
    QColor altBk;
    if (anzahl == 1) {
      dc.SelectPen(farben.Graph(LinienFarbe2GraphenFarbe(TLinienFarbe(erste))).Stift);
    } else if (anzahl == 2) {
      altBk = dc.SetBkColor(GraphenFarbeRGB(LinienFarbe2GraphenFarbe(TLinienFarbe(erste))));
      dc.SelectPen(farben.Graph(LinienFarbe2GraphenFarbe(TLinienFarbe(zweite))).GepunktStift);
    } else {
      dc.SelectPen(farben.Graph(TGraphenFarbe::schwarz).Stift);
    }
    dc.MoveTo(a.x(), a.y());
    dc.LineTo(b.x(), b.y());
    if (anzahl == 2) dc.SetBkColor(altBk);
  }

  // Stations.
  dc.SetTextAlign(gdi::TA_CENTER | gdi::TA_TOP);
  dc.SelectPen(gdi::Pen{gdi::PS_SOLID, 1, gdi::black()});
  const gdi::Brush weiss = gdi::Brush::solid(gdi::white());
  const gdi::Brush rot = gdi::Brush::solid(QColor(255, 0, 0));
  for (uint16_t i = 1; i <= daten.NodesGetAnzahl(); ++i) {
    const QString label = NetzLabel(daten, i);
    const QSize s = dc.GetTextExtent(label);
    groesse.RechteckBreite = std::max(groesse.RechteckBreite, s.width() + 4);
    groesse.RechteckHoehe = std::max(groesse.RechteckHoehe, s.height() + 4);
    const int hw = groesse.RechteckBreite / 2, hh = groesse.RechteckHoehe / 2;
    const QPoint c = pixel(i);
    const bool mark = i == markiert;
    dc.SelectBrush(mark ? rot : weiss);
    dc.Rectangle(c.x() - hw, c.y() - hh, c.x() + hw + 1, c.y() + hh);
    const QColor altBk = dc.SetBkColor(mark ? QColor(255, 0, 0) : gdi::white());
    dc.TextOut(c.x(), c.y() - hh + 2, label);
    dc.SetBkColor(altBk);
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

TNetzSheet::TNetzSheet(QWidget *parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setCursor(Qt::ArrowCursor);
}

void TNetzSheet::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  if (!FahrplanDatenVorhanden() || !TFarbWerkzeuge::Vorhanden()) return;
  RRechteckGroesse &g = NetzRechteck();
  const RRechteckGroesse vorher = g;
  NetzZeichnen(p, FahrplanDaten(), size(), BfMarkiert, font(), g);
  // Boxes painted before the size grew are smaller; the next paint evens them out.
  if (g.RechteckBreite != vorher.RechteckBreite || g.RechteckHoehe != vorher.RechteckHoehe) update();
}

void TNetzSheet::Markieren(QPoint pixel) {
  if (!FahrplanDatenVorhanden()) return;
  TFahrplanDaten &daten = FahrplanDaten();
  const uint16_t i = NetzHitTest(daten, PixelZuRel(pixel, size()));
  if (i != BfMarkiert) {
    NeuZeichnen();
    BfMarkiert = i;
  }
  RBahnhofsDaten d{};
  if (BfMarkiert != 0 && daten.GetBahnhofsDaten(BfMarkiert, d) >= 0)
    StatusZeile(QStringLiteral("Bahnhof \"") + platform::fromCp1252(FeldLesen(d.Name)) +
                QStringLiteral("\" angeklickt"));
  else
    StatusZeile(QStringLiteral("Kein Bahnhof angewählt"));
}

void TNetzSheet::mousePressEvent(QMouseEvent *e) {
  if (e->button() == Qt::RightButton || (e->button() == Qt::LeftButton && Modus == Normal))
    Markieren(e->position().toPoint());
}

TNetzFenster::TNetzFenster(TNewMDIWindow *frame) : TFahrplanMDIchild(frame, QStringLiteral("Streckennetz")) {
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
  connect(ListBox, &QListWidget::itemDoubleClicked, this, [this] { Frame()->SendCommand(207); });
  UpdateDatenbankStatic();
  resize(560, 400);
}

void TNetzFenster::NeueDaten() {
  Sheet->NeuZeichnen();
  ListBoxFuellen();
}

void TNetzFenster::ListBoxFuellen() {
  ListBox->clear();
  if (FahrplanDatenVorhanden()) ListBox->addItems(LinienListe(FahrplanDaten()));
}

void TNetzFenster::UpdateDatenbankStatic() {
  const bool offen = BahnhofImporteGebunden() && Datenbank().IsOpen();
  DatenbankStatic->setText(DatenbankStatusText(offen, offen ? Datenbank().GetFileName() : QString()));
}

QMenu *TNetzFenster::LoadBearbeitenMenu() {
  // The station and line commands are not available yet.
  return MenueAusTabelle({{201, "", "&Bahnhof dazu", MF_GRAYED},
                          {202, "", "Bahnhof löschen", MF_GRAYED},
                          {203, "", "Info über Bahnhof", MF_GRAYED},
                          {0, "", nullptr, MF_SEPARATOR},
                          {205, "", "&Fahrplanlinie dazu", MF_GRAYED},
                          {206, "", "Fahrplanlinie löschen", MF_GRAYED},
                          {207, "", "Info über Fahrplanlinie", MF_GRAYED},
                          {209, "", "Linie umdrehen", MF_GRAYED}});
}

void TNetzFenster::Size(int width, int height) {
  const RNetzLayout l = NetzLayout(width, height, DatenbankStatic->fontMetrics().height(),
                                   ListBox->fontMetrics().height());
  DatenbankStatic->setGeometry(l.Status);
  Sheet->setGeometry(l.Sheet);
  ListBox->setGeometry(l.Liste);
}
