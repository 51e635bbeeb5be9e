// The operating session of an editor run: the model clock, its settings and
// its timer, the table copy of the plan that departure boards and the list of
// trains under way read, and the time line in the timetable windows. One per
// editor session (a child of the session object); it never changes the plan.
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>

#include "abfahrtstafel.h"
#include "modelluhr.h"
#include "tabellen/tabellen.h"
#include "unterwegs.h"

class TEditorSitzung;

class TBetrieb : public QObject {
  Q_OBJECT
 public:
  // The session's operating session, made at the first call.
  static TBetrieb &Von(TEditorSitzung &sitzung);
  explicit TBetrieb(TEditorSitzung &sitzung);
  ~TBetrieb() override;

  TEditorSitzung &Sitzung() const { return sitzung_; }
  const betrieb::TModellUhr &Uhr() const { return uhr_; }
  // Another real-time source (tests); it must outlive this object.
  void SetZeitquelle(const betrieb::TZeitquelle &quelle);

  void Starten();
  void Anhalten();
  void Fortsetzen();
  void Zuruecksetzen();
  // Puts the clock to a time of day; false and *fehler for a bad one.
  bool Stellen(int minute, QString *fehler = nullptr);
  // Start time and ratio, kept in the settings file; false and *fehler when
  // one is bad (then neither changes).
  bool Einstellen(int start, double verhaeltnis, QString *fehler = nullptr);
  bool Mitlaufen() const;
  void SetMitlaufen(bool an);

  // The model minute shown (0..1439).
  int Minute() const { return minute_; }
  // Reads the clock: a new model minute is sent to every window. The timer
  // calls it when the minute is due.
  void Tick();

  // The plan's table copy, made anew after every change of the plan.
  const tabellen::TTabellenRechner &Rechner();
  const betrieb::TUnterwegsListe &Unterwegs();

  // "Modellzeit 08:15 (1:4,5)"; "... angehalten" while paused; empty when not started.
  QString StatusText() const;

 signals:
  // The model minute changed (also by starting, setting or resetting).
  void MinuteGewechselt(int minute);
  // Running, paused, reset, another ratio or start time.
  void ZustandGeaendert();
  // The plan changed: the table copy is new.
  void TabellenNeu();
  // The plan was replaced or emptied.
  void PlanNeu();

 private:
  void planGeaendert();
  void zeitlinienZeichnen();
  void planen();
  void melden();
  void statusZeigen();
  TEditorSitzung &sitzung_;
  betrieb::TSystemZeit systemzeit_;
  betrieb::TModellUhr uhr_;
  QTimer timer_;
  int minute_ = 0;
  tabellen::RPlan plan_;
  std::unique_ptr<tabellen::TTabellenRechner> rechner_;
  std::unique_ptr<betrieb::TUnterwegsListe> unterwegs_;
  bool veraltet_ = true;
};
