/*
 * Shows one station's departures and arrivals and keeps them in step with the plan and the model
 * clock. Two signals of TBetrieb drive it: a new minute goes to neuerStand, which derives the
 * visible rows from tafel_, and a changed plan goes to planNeu, which finds the station again and
 * rebuilds tafel_ through neueTafel. paintEvent draws the rows in stand_ without recomputing them,
 * so whatever changes stand_ must also ask for a repaint. name_ stays fixed from opening and
 * identifies the station when numbers shift.
 */
#include "abfahrtsfenster.h"

#include <QFontMetrics>
#include <QMdiSubWindow>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>

#include <algorithm>

#include "betrieb.h"
#include "editordaten.h"
#include "platform/text.h"
#include "sitzung.h"

namespace {

const QColor Grund(0, 32, 91), Schrift(255, 255, 255), Kopf(170, 190, 230), Bald(255, 220, 0), BaldSchrift(0, 0, 0);

std::string bahnhofsName(const TFahrplanDaten &daten, uint16_t bf) {
  RBahnhofsDaten d{};
  return daten.GetBahnhofsDaten(bf, d) >= 0 ? std::string(d.Name) : std::string();
}

// Rows count as equal when they point to the same timetable row, not when their texts match; Bald
// is compared too, so that a change of highlighting repaints.
bool gleich(const std::vector<betrieb::RTafelZeile> &a, const std::vector<betrieb::RTafelZeile> &b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](const auto &x, const auto &y) { return x.Zeile == y.Zeile && x.Bald == y.Bald; });
}

QString q(const std::string &s1252) { return platform::fromCp1252(s1252); }

}  // namespace

QString TAbfahrtsFenster::Titel(const std::string &name1252) { return QStringLiteral("Abfahrten – ") + q(name1252); }

TAbfahrtsFenster::TAbfahrtsFenster(TNewMDIWindow *frame, TBetrieb &betrieb, uint16_t bahnhof)
    : TFahrplanMDIchild(frame, Titel(bahnhofsName(betrieb.Sitzung().Plan(), bahnhof))),
      betrieb_(betrieb),
      bahnhof_(bahnhof),
      name_(bahnhofsName(betrieb.Sitzung().Plan(), bahnhof)) {
  SetSchliessbar();
  Hintergrund = Grund;
  QFont f = font();
  f.setPointSizeF(f.pointSizeF() * 1.3);
  setFont(f);
  neueTafel();
  connect(&betrieb, &TBetrieb::MinuteGewechselt, this, [this] { neuerStand(); });
  connect(&betrieb, &TBetrieb::TabellenNeu, this, &TAbfahrtsFenster::planNeu);
  if (SubWindow()) SubWindow()->resize(560, 380);
}

TAbfahrtsFenster *TAbfahrtsFenster::Oeffnen(TBetrieb &betrieb, uint16_t bahnhof) {
  TEditorSitzung &s = betrieb.Sitzung();
  // Without a frame window, or for a number outside 1 to the node count, no board is made and the
  // caller gets null.
  if (!s.Rahmen() || bahnhof == 0 || bahnhof > s.Plan().NodesGetAnzahl()) return nullptr;
  auto *w = new TAbfahrtsFenster(s.Rahmen(), betrieb, bahnhof);
  TEditorSitzung::FensterZeigen(w);
  return w;
}

bool TAbfahrtsFenster::bahnhofSuchen() {
  // The station by its name: after a deletion it may have another number, in
  // another plan it may be gone.
  const TFahrplanDaten &daten = betrieb_.Sitzung().Plan();
  // The current number is tried first, so with duplicate names the board stays where it is;
  // otherwise the lowest matching number wins.
  if (bahnhofsName(daten, bahnhof_) == name_) return true;
  for (uint16_t bf = 1; bf <= daten.NodesGetAnzahl(); ++bf)
    if (bahnhofsName(daten, bf) == name_) {
      bahnhof_ = bf;
      return true;
    }
  return false;
}

void TAbfahrtsFenster::planNeu() {
  if (bahnhofSuchen()) {
    neueTafel();
    return;
  }
  // Loading a plan empties it first: the board decides once the new plan is in.
  tafel_ = {};
  stand_ = {};
  update();
  // Further plan signals can arrive before the queued check runs; pruefen_ keeps it to one check.
  if (pruefen_) return;
  pruefen_ = true;
  // A zero timer fires once control is back in the event loop; with this as its context it is
  // dropped if the window is destroyed first.
  QTimer::singleShot(0, this, [this] {
    pruefen_ = false;
    if (bahnhofSuchen())
      neueTafel();
    else
      CloseWindow();
  });
}

void TAbfahrtsFenster::neueTafel() {
  // stand_ refers to rows by pointer, so it is emptied before the board they came from is
  // replaced.
  stand_ = {};
  tafel_ = betrieb::TAbfahrtstafel(betrieb_.Rechner().Aushang(bahnhof_));
  neuerStand();
  // neuerStand does not repaint when the new board is as empty as the cleared stand_, so without
  // this call the old picture would remain.
  update();
}

int TAbfahrtsFenster::zeilenHoehe() const { return QFontMetrics(font()).height() + 4; }

std::size_t TAbfahrtsFenster::AbfahrtsZeilen() const {
  // Two title lines and two column heads take four rows.
  const int alle = std::max(2, height() / zeilenHoehe() - 4);
  // With a height of 380 and rows of 20 pixels, 19 - 4 leaves 15 rows: 10 for departures and 5 for
  // arrivals. In the smallest case, 2 rows, each part gets one.
  return static_cast<std::size_t>(std::max(1, alle * 2 / 3));
}

std::size_t TAbfahrtsFenster::AnkunftsZeilen() const {
  const int alle = std::max(2, height() / zeilenHoehe() - 4);
  return static_cast<std::size_t>(std::max(1, alle - alle * 2 / 3));
}

void TAbfahrtsFenster::neuerStand() {
  const std::size_t n = AbfahrtsZeilen(), m = AnkunftsZeilen();
  betrieb::RTafelStand neu = tafel_.Stand(betrieb_.Minute(), n);
  if (neu.Ankuenfte.size() > m) neu.Ankuenfte.resize(m);
  if (gleich(neu.Abfahrten, stand_.Abfahrten) && gleich(neu.Ankuenfte, stand_.Ankuenfte)) return;
  stand_ = std::move(neu);
  update();
}

void TAbfahrtsFenster::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.fillRect(rect(), Grund);
  const int h = zeilenHoehe(), w = width();
  const QFontMetrics fm(font());
  const int zeit = fm.horizontalAdvance(QStringLiteral("00:00")) + 16;
  const int zug = std::max(fm.horizontalAdvance(QStringLiteral("IC 2000")), w / 7) + 12;
  int gleis = fm.horizontalAdvance(QStringLiteral("Gleis"));
  for (const auto *l : {&stand_.Abfahrten, &stand_.Ankuenfte})
    for (const betrieb::RTafelZeile &r : *l) gleis = std::max(gleis, fm.horizontalAdvance(q(r.Zeile->Gleis)));
  // A long track text may widen its column to at most a fifth of the window, plus padding; beyond
  // that it is shortened with an ellipsis.
  gleis = std::min(gleis, w / 5) + 16;
  const int ort = std::max(80, (w - zeit - zug - gleis) / 2);
  int y = 0;
  auto zeile = [&](const QStringList &felder, QColor schrift, const QColor *grund) {
    if (grund) p.fillRect(QRect(0, y, w, h), *grund);
    p.setPen(schrift);
    // Six edges bound five columns; arrivals pass four fields and leave the last column empty. The
    // last edge is w, so the fifth column takes whatever remains.
    const int xs[] = {6, 6 + zeit, 6 + zeit + zug, 6 + zeit + zug + gleis, 6 + zeit + zug + gleis + ort, w};
    for (int i = 0; i < felder.size() && i < 5; ++i) {
      const QRect r(xs[i], y, xs[i + 1] - xs[i] - 6, h);
      p.drawText(r, Qt::AlignVCenter | Qt::AlignLeft, fm.elidedText(felder[i], Qt::ElideRight, r.width()));
    }
    y += h;
  };
  QFont fett = font();
  fett.setBold(true);
  auto ueberschrift = [&](const QString &links, const QString &rechts) {
    // The bold font has to be undone after the heading, as the rows are shortened with fm, which
    // measures the normal font.
    p.setFont(fett);
    p.setPen(Schrift);
    p.drawText(QRect(6, y, w - 12, h), Qt::AlignVCenter | Qt::AlignLeft, links);
    p.drawText(QRect(6, y, w - 12, h), Qt::AlignVCenter | Qt::AlignRight, rechts);
    p.setFont(font());
    y += h;
  };
  auto leer = [&](const QString &t) {
    p.setPen(Kopf);
    p.drawText(QRect(6, y, w - 12, h), Qt::AlignVCenter | Qt::AlignLeft, t);
    y += h;
  };
  const betrieb::TModellUhr &uhr = betrieb_.Uhr();
  ueberschrift(QStringLiteral("Abfahrten – ") + q(name_),
               uhr.Aktiv() ? QString::fromStdString(betrieb::UhrzeitText(betrieb_.Minute())) : QString());
  zeile({QStringLiteral("Zeit"), QStringLiteral("Zug"), QStringLiteral("Gleis"), QStringLiteral("Nach"),
         QStringLiteral("über")},
        Kopf, nullptr);
  if (stand_.Abfahrten.empty()) leer(QStringLiteral("Keine Abfahrten"));
  for (const betrieb::RTafelZeile &r : stand_.Abfahrten) {
    const tabellen::RAushangZeile &z = *r.Zeile;
    zeile(
        {QString::fromStdString(tabellen::ZeitText(z.Zeit)), q(z.Name), q(z.Gleis), q(z.Ort), q(betrieb::UeberText(z))},
        r.Bald ? BaldSchrift : Schrift, r.Bald ? &Bald : nullptr);
  }
  y += h / 2;
  ueberschrift(QStringLiteral("Ankünfte"), QString());
  zeile({QStringLiteral("Zeit"), QStringLiteral("Zug"), QStringLiteral("Gleis"), QStringLiteral("Von")}, Kopf, nullptr);
  if (stand_.Ankuenfte.empty()) leer(QStringLiteral("Keine Ankünfte"));
  for (const betrieb::RTafelZeile &r : stand_.Ankuenfte) {
    const tabellen::RAushangZeile &z = *r.Zeile;
    zeile({QString::fromStdString(tabellen::ZeitText(z.Zeit)), q(z.Name), q(z.Gleis), q(z.Ort)},
          r.Bald ? BaldSchrift : Schrift, r.Bald ? &Bald : nullptr);
  }
}
