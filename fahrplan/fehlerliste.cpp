/*
 * Builds the list windows of the frame and fills one of them with the findings of the data check.
 * DatenCheck collects the findings, and FehlerListeAufbauen turns them into prefixed lines and
 * three counters. StartFehlerListenFenster passes both to a TListenFenster, which keeps its own
 * copy of the lines. Selecting a line in the list then puts its full text into the label below.
 */
#include "fehlerliste.h"

#include <QLabel>
#include <QListView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStringListModel>

#include <algorithm>

#include "editordaten.h"
#include "fehler.h"
#include "platform/busycursor.h"
#include "platform/messagebox.h"
#include "platform/text.h"
#include "texttools.h"

// At 520 by 320 the list is 512 wide and 207 high, from y = 33 to 240; the reading text starts at
// 250 and ends 3 pixels above the bottom edge.
RListenLayout ListenFensterLayout(int w, int h) {
  const int breite = std::max(0, w - 8);
  return {QRect(4, 3, breite, 20), QRect(4, 33, breite, std::max(0, h - 113)), QRect(4, h - 70, breite, 67)};
}

// The client area placed the window while it was still small: the grown window
// is kept inside the area (smaller if need be), so that no part lies out of sight.
static void ImBereichHalten(QMdiSubWindow *s) {
  QMdiArea *bereich = s->mdiArea();
  if (!bereich || !bereich->isVisible()) return;  // the area places only what it shows
  const QRect b = bereich->viewport()->rect();
  if (b.isEmpty()) return;
  // The minimum size is applied last and so wins over the area: a window may stay larger than the
  // area if its minimum demands it.
  const QSize g = s->size().boundedTo(b.size()).expandedTo(s->minimumSize());
  // The inner max keeps the upper bound from falling below 0, since std::clamp needs ordered
  // bounds. In an area 400 wide, a window of 520 shrinks to 400 (if its minimum allows) and moves
  // to x = 0.
  s->setGeometry(std::clamp(s->x(), 0, std::max(0, b.width() - g.width())),
                 std::clamp(s->y(), 0, std::max(0, b.height() - g.height())), g.width(), g.height());
}

TListenFenster::TListenFenster(TNewMDIWindow *frame, QString klasse, const QString &titel,
                               const QString &zusammenfassung, QStringList zeilen)
    : TFahrplanMDIchild(frame, titel), Eintraege(std::move(zeilen)), klasse_(std::move(klasse)) {
  setObjectName(klasse_);
  SetSchliessbar();
  AnzahlStatic = new QLabel(zusammenfassung, this);
  ListBox = new QListView(this);
  ListBox->setProperty("id", 101);
  ListBox->setUniformItemSizes(true);
  ListBox->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ListBox->setSelectionMode(QAbstractItemView::SingleSelection);
  modell_ = new QStringListModel(Eintraege, this);
  ListBox->setModel(modell_);
  LeseStatic = new QLabel(this);
  LeseStatic->setProperty("id", 102);
  LeseStatic->setWordWrap(true);
  LeseStatic->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Plain text keeps characters such as "<" in a line from being taken as markup.
  LeseStatic->setTextFormat(Qt::PlainText);
  AnzahlStatic->setTextFormat(Qt::PlainText);
  // Must follow setModel, which gives the view a new selection model; a connection made earlier
  // would miss the selection changes.
  connect(ListBox->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { IDListBox(); });
  SubWindow()->resize(520, 320);
  ImBereichHalten(SubWindow());
}

void TListenFenster::Size(int width, int height) {
  const RListenLayout l = ListenFensterLayout(width, height);
  AnzahlStatic->setGeometry(l.Anzahl);
  ListBox->setGeometry(l.Liste);
  LeseStatic->setGeometry(l.Lese);
}

void TListenFenster::IDListBox() {
  // Model and Eintraege hold the same lines in the same order, so the row serves as index for
  // both. Without a current line the text is cleared.
  const QModelIndex i = ListBox->currentIndex();
  // The whole line, also where the list box cuts it off.
  LeseStatic->setText(i.isValid() ? Eintraege.value(i.row()) : QString());
}

QString SchwerePraefix(TFehlerSchwere s) {
  switch (s) {
    case TFehlerSchwere::warning: return QStringLiteral("Warnung:  ");
    case TFehlerSchwere::error: return QStringLiteral("Fehler:  ");
    case TFehlerSchwere::fatal: return QStringLiteral("SCHWERER FEHLER:  ");
  }
  // Reached for a severity outside the three cases: the line then gets no prefix.
  return QString();
}

QString FehlerListenTitel(const QTime &zeit) {
  // The minute is padded to two digits, the hour is not: five past nine gives "9:05".
  return QStringLiteral("Fehlerliste von %1:%2").arg(zeit.hour()).arg(zeit.minute(), 2, 10, QLatin1Char('0'));
}

QString RFehlerListe::Zusammenfassung() const {
  return QStringLiteral("%1 Warnungen;  %2 Fehler;  %3 schwere Fehler:").arg(Warnungen).arg(Fehler).arg(Schwere);
}

RFehlerListe FehlerListeAufbauen(const TFehlerArray &fehler) {
  RFehlerListe l;
  const uint16_t n = fehler.GetAnzahl();
  l.Zeilen.reserve(n);
  // Findings are numbered from 1.
  for (uint16_t i = 1; i <= n; ++i) {
    const RDatenFehler *f = fehler.GetRec(i);
    const auto s = static_cast<TFehlerSchwere>(f->Schwere);
    switch (s) {
      case TFehlerSchwere::warning: ++l.Warnungen; break;
      case TFehlerSchwere::error: ++l.Fehler; break;
      case TFehlerSchwere::fatal: ++l.Schwere; break;
    }
    // A finding with another severity still gets its line but raises none of the three counters.
    l.Zeilen << SchwerePraefix(s) + platform::fromCp1252(FeldLesen(f->Beschreibung));
  }
  return l;
}

TListenFenster *StartFehlerListenFenster(TNewMDIWindow *parent, const TFehlerArray &fehler, const QTime &zeit) {
  RFehlerListe l = FehlerListeAufbauen(fehler);
  auto *w = new TListenFenster(parent, QStringLiteral("FehlerListe"), FehlerListenTitel(zeit), l.Zusammenfassung(),
                               std::move(l.Zeilen));
  w->show();
  return w;
}

void DatenCheck(TNewMDIWindow *frame, TFahrplanDaten &plan) {
  TFehlerArray fehler;
  {
    // The inner block ends the busy cursor before the list window or the message appears.
    platform::BusyCursor sanduhr;
    plan.CheckAll(fehler);
  }
  if (fehler.GetAnzahl() > 0) {
    StartFehlerListenFenster(frame, fehler);
    return;
  }
  platform::MessageBox(frame, QStringLiteral("Alle Daten für gut befunden! :-)"), QStringLiteral("Fehlersuche beendet"),
                       platform::MB_OK);
}
