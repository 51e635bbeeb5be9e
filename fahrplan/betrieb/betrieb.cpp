/*
 * Drives the model clock of an editor session and spreads its minute to the status line, the time
 * lines and the listening windows. Successful clock commands end in melden, which rereads the
 * minute, sets the timer and notifies; between commands the timer calls Tick, which passes on only
 * a changed minute. The table copy is separate: plan signals merely mark it as outdated, and
 * Rechner rebuilds it at the next request.
 */
#include "betrieb.h"

#include "about.h"
#include "editorfenster.h"
#include "einstellungen.h"
#include "sitzung.h"
#include "tabellen/plandaten.h"
#include "uikit/mdiwindow.h"
#include "uikit/statuszeile.h"
#include "zeitlinie.h"

namespace {

QString text(const std::string &utf8) { return QString::fromStdString(utf8); }

}  // namespace

TBetrieb &TBetrieb::Von(TEditorSitzung &sitzung) {
  // The object made below is a child of the session, so the next call finds it here and the
  // session deletes it.
  if (auto *b = sitzung.findChild<TBetrieb *>(QString(), Qt::FindDirectChildrenOnly)) return *b;
  return *new TBetrieb(sitzung);
}

// systemzeit_ is declared before uhr_, so the time source exists before the clock is built on it
// and outlasts it.
TBetrieb::TBetrieb(TEditorSitzung &sitzung) : QObject(&sitzung), sitzung_(sitzung), uhr_(systemzeit_) {
  TEinstellungen &e = sitzung.Einstellungen();
  // A setting that does not read keeps the default.
  if (const auto s = betrieb::UhrzeitLesen(e.ModellzeitStart.GetValue(), nullptr)) uhr_.SetStartzeit(*s);
  if (const auto v = betrieb::VerhaeltnisLesen(e.ModellzeitVerhaeltnis.GetValue(), nullptr)) uhr_.SetVerhaeltnis(*v);
  minute_ = uhr_.Minute();
  timer_.setSingleShot(true);
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, &TBetrieb::Tick);
  connect(&sitzung, &TEditorSitzung::PlanGeaendert, this, &TBetrieb::planGeaendert);
  connect(&sitzung, &TEditorSitzung::PlanGewechselt, this, [this] {
    veraltet_ = true;
    emit PlanNeu();
    emit TabellenNeu();
  });
}

TBetrieb::~TBetrieb() = default;

void TBetrieb::SetZeitquelle(const betrieb::TZeitquelle &quelle) { uhr_.SetZeitquelle(quelle); }

void TBetrieb::planGeaendert() {
  // Set before the signal, because listeners may call Rechner while it is being emitted.
  veraltet_ = true;
  emit TabellenNeu();
  // New timetable windows get their line at once.
  zeitlinienZeichnen();
}

const tabellen::TTabellenRechner &TBetrieb::Rechner() {
  if (veraltet_ || !rechner_) {
    // Both were built from plan_, so they go before it is overwritten. References handed out
    // earlier end here.
    unterwegs_.reset();
    rechner_.reset();
    plan_ = tabellen::PlanAusDaten(sitzung_.Plan());
    rechner_ = std::make_unique<tabellen::TTabellenRechner>(plan_);
    unterwegs_ = std::make_unique<betrieb::TUnterwegsListe>(plan_);
    veraltet_ = false;
  }
  return *rechner_;
}

const betrieb::TUnterwegsListe &TBetrieb::Unterwegs() {
  Rechner();
  return *unterwegs_;
}

void TBetrieb::Starten() {
  uhr_.Starten();
  melden();
}

void TBetrieb::Anhalten() {
  uhr_.Anhalten();
  melden();
}

void TBetrieb::Fortsetzen() {
  uhr_.Fortsetzen();
  melden();
}

void TBetrieb::Zuruecksetzen() {
  uhr_.Zuruecksetzen();
  melden();
}

bool TBetrieb::Stellen(int minute, QString *fehler) {
  std::string f;
  if (!uhr_.Stellen(minute, &f)) {
    if (fehler) *fehler = text(f);
    return false;
  }
  melden();
  return true;
}

bool TBetrieb::Einstellen(int start, double verhaeltnis, QString *fehler) {
  std::string f;
  // Both values are checked before either is set, so a bad ratio does not leave a new start time
  // behind.
  if (!betrieb::StartzeitGueltig(start, &f) || !betrieb::VerhaeltnisGueltig(verhaeltnis, &f)) {
    if (fehler) *fehler = text(f);
    return false;
  }
  uhr_.SetStartzeit(start);
  uhr_.SetVerhaeltnis(verhaeltnis);
  TEinstellungen &e = sitzung_.Einstellungen();
  e.ModellzeitStart.SetValue(betrieb::UhrzeitText(start));
  e.ModellzeitVerhaeltnis.SetValue(betrieb::VerhaeltnisText(verhaeltnis));
  melden();
  return true;
}

bool TBetrieb::Mitlaufen() const { return sitzung_.Einstellungen().ZeitlinieMitlaufen.GetValue(); }

void TBetrieb::SetMitlaufen(bool an) {
  sitzung_.Einstellungen().ZeitlinieMitlaufen.SetValue(an);
  zeitlinienZeichnen();
  emit ZustandGeaendert();
}

QString TBetrieb::StatusText() const {
  if (!uhr_.Aktiv()) return QString();
  QString s = QStringLiteral("Modellzeit %1 (%2)")
                  .arg(text(betrieb::UhrzeitText(minute_)), text(betrieb::VerhaeltnisText(uhr_.Verhaeltnis())));
  if (!uhr_.Laeuft()) s += QStringLiteral(" angehalten");
  return s;
}

void TBetrieb::statusZeigen() {
  TNewMDIWindow *rahmen = sitzung_.Rahmen();
  if (!rahmen || !rahmen->StatusZeile) return;
  TStatusZeile &z = *rahmen->StatusZeile;
  // A hint being shown keeps its minute; the default text follows it.
  const bool frei = z.DefaultTimer == 0;
  const QString s = StatusText();
  z.SetDefaultText(s.isEmpty() ? ProgrammBanner() : s);
  if (frei) z.SetHelpText();
}

void TBetrieb::melden() {
  // minute_ comes first because the status text and the time lines read it.
  minute_ = uhr_.Minute();
  planen();
  statusZeigen();
  zeitlinienZeichnen();
  emit ZustandGeaendert();
  emit MinuteGewechselt(minute_);
}

void TBetrieb::planen() {
  const int64_t ms = uhr_.MsBisNaechsteMinute();
  if (ms < 0) {
    timer_.stop();
    return;
  }
  // The wait is capped at a minute: with 90,000 ms to go the timer fires after 60,000, Tick sees
  // the same minute and plans the remaining 30,000.
  timer_.start(static_cast<int>(std::min<int64_t>(ms, 60'000)));
}

void TBetrieb::Tick() {
  const int m = uhr_.Minute();
  // The timer is single-shot, so it is set again before the early return; otherwise a wake-up
  // within the same minute would be the last one.
  planen();
  if (m == minute_) return;
  minute_ = m;
  statusZeigen();
  zeitlinienZeichnen();
  emit MinuteGewechselt(minute_);
}

void TBetrieb::zeitlinienZeichnen() {
  const bool an = uhr_.Aktiv();
  for (uint16_t nr = 1; nr <= AnzahlLinienFarben; ++nr) {
    TEditorFenster *f = sitzung_.EditorFenster(nr);
    if (!f) continue;
    TZeitLinie *l = TZeitLinie::Von(*f, an);
    // An inactive clock passes -1 in place of a minute, so a line that already exists is told as
    // well.
    if (l) l->Setzen(an ? minute_ : -1, Mitlaufen());
  }
}
