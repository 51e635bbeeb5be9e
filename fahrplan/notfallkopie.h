// Recovery copies of the plan (crash recovery; the user sees them as
// "Wiederherstellung"): while the plan has unsaved changes, a copy is
// written (safely, beside nothing of the plan file itself) into the state
// folder at the latest a minute after the first change it lacks, and at once
// when the program gets SIGTERM or SIGHUP. Saving, discarding the changes or
// closing normally removes it. At start, the copies of editors that no longer
// run are offered for restoring.
//
// Each running editor has its own name in the folder, <id>.pln with <id>.info
// beside it, and holds a lock on <id>.lock for as long as it runs; the kernel
// drops the lock when the process ends, however it ends. So a copy whose lock
// can be taken belongs to no running editor, and two editors never take each
// other's copies.
#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>

class QSocketNotifier;
class QTimer;
class TEditorFahrplanDaten;
class QWidget;

// $XDG_STATE_HOME/fahrplan/wiederherstellung, by default ~/.local/state/...
// (the folder keeps its name: copies of earlier runs are found there).
QString NotfallkopieOrdner();

// What a copy's .info file says.
struct RKopieInfo {
  QString Datei;  // the plan's file name, absolute (empty for a new plan)
  bool DateiGueltig = false;
  QDateTime Zeit;            // when the copy was written
  qint64 DateiZeit = -1;     // the plan file's modification time (ms) and size when it was
  qint64 DateiGroesse = -1;  // loaded or saved; -1: none
  QString Datenbank;         // the open station database, absolute (empty: none)
  QString text() const;
  static std::optional<RKopieInfo> lesen(const QByteArray &text);
};

// A copy found in the folder.
struct RGefundeneKopie {
  QString Id;
  QString Plan;  // path of <id>.pln
  RKopieInfo Info;
};

// The question asked for a copy (Windows-1252 free: UTF-8 QString).
QString NotfallkopieFrage(const RKopieInfo &info);

class TNotfallkopie : public QObject {
  Q_OBJECT
 public:
  // The plan's file name as the frame has it.
  struct RPlanDatei {
    QString Name;
    bool Gueltig = false;
    QString Datenbank;  // the open station database (empty: none)
  };

  TNotfallkopie(TEditorFahrplanDaten &daten, std::function<RPlanDatei()> datei,
                const QString &ordner = NotfallkopieOrdner());
  // A copy stays only while the plan has unsaved changes.
  ~TNotfallkopie() override;

  // The longest a change waits for its copy.
  qint64 IntervallMs = 60000;
  // The first failed write of the run, told once (the program shows a box).
  std::function<void(const QString &)> Meldung;
  // True when a write failed, false when one succeeds again after that (the
  // program keeps a marker in the status line meanwhile).
  std::function<void(bool fehlt)> Markierung;

  // One step of the clock (milliseconds of a steady clock): writes a due
  // copy, removes one that is no longer needed. The program's timer calls it
  // every second; tests call it with their own times.
  void Takt(qint64 jetzt);
  // Writes the copy now when the plan has unsaved changes; true when written.
  bool JetztSichern();
  // Removes this editor's copy.
  void Entfernen();
  // Starts the timer that calls Takt every second.
  void TaktStarten();

  const QString &Ordner() const { return ordner_; }
  const QString &Id() const { return id_; }
  QString KopiePfad() const;
  bool KopieDa() const { return kopieDa_; }
  // False while the last write failed; the next change tries again.
  bool Aktiv() const { return aktiv_; }

  // Copies in the folder whose editors no longer run, oldest first.
  QStringList FremdeIds() const;
  std::optional<RGefundeneKopie> Kopie(const QString &id) const;
  // Removes a copy and its lock file (the user chose not to restore it).
  void Verwerfen(const QString &id) const;
  // Renames a copy aside (<id>.defekt-<time>.pln / .info); it is kept.
  void Beiseite(const QString &id) const;

  // Asks for every copy of an editor that no longer runs (with nurPlan: only
  // for the copies of that plan file); Ja restores it into the frame (the plan
  // opens under its own file name with its station database and counts as
  // changed), Nein removes it, Abbrechen keeps it for later. A copy that does
  // not load (the loader said why) is renamed aside. True when a plan was
  // restored. BeimStart: all of them, at a start without a plan.
  // The frame's part: the window the questions stand over, its plan's file
  // name (empty when the copy did not load) and whether that name is valid,
  // and the station database a restored copy was made with, to open again.
  struct RRahmen {
    QWidget *Fenster = nullptr;
    std::function<void(const QString &datei, bool gueltig)> Plan;
    std::function<void(const QString &datenbank)> Datenbank;
  };
  bool Anbieten(const RRahmen &rahmen, const QString &nurPlan = QString());
  bool BeimStart(const RRahmen &rahmen) { return Anbieten(rahmen); }

  // SIGTERM and SIGHUP write the copies of the registered instances, then
  // the program ends (without asking, and without removing them).
  static void SignaleAbfangen();
  static bool DurchSignalBeendet();

 private:
  bool schreiben();
  bool sperren();
  static void signalLesen();

  TEditorFahrplanDaten &daten_;
  std::function<RPlanDatei()> datei_;
  QString ordner_;
  QString id_;
  int lockFd_ = -1;
  bool kopieDa_ = false;
  bool aktiv_ = true;
  bool gemeldet_ = false;
  uint64_t fehlStand_ = 0;    // change count of the plan at the failed write
  uint64_t geschrieben_ = 0;  // change count of the plan in the copy
  qint64 offenSeit_ = -1;     // when the first change the copy lacks was seen
  QTimer *timer_ = nullptr;
};
