// A private print server for the tests: its own cupsd with its configuration,
// spool, log and state folders under a temporary folder, listening only on its
// own local socket. Programs reach it through CUPS_SERVER; the machine's own
// print set-up is neither read nor changed.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class TDruckServer {
 public:
  TDruckServer();
  ~TDruckServer();
  TDruckServer(const TDruckServer &) = delete;
  TDruckServer &operator=(const TDruckServer &) = delete;

  // Starts the server and waits until it answers; false with the reason in Grund.
  bool Starten();
  bool Laeuft() const { return laeuft_; }
  QString Grund;

  QString Socket() const;
  // A folder every filter of the server may write to (queues print into files there).
  QString Ausgabe() const;

  // Adds a queue of the test PDF printer that writes each job to the file; true when done.
  bool PdfWarteschlange(const QString &name, const QString &datei);
  // Runs one of the server's admin tools (lpadmin, cupsreject, ...) against it.
  bool Befehl(const QString &programm, const QStringList &argumente, QString *ausgabe = nullptr);
  // The server's error log (for failure messages).
  QString Protokoll() const;

 private:
  QTemporaryDir dir_;
  std::unique_ptr<QProcess> cupsd_;
  bool laeuft_ = false;
};

// The states of the jobs of one queue at the server, oldest first
// (IPP job states: 3 pending ... 9 completed).
struct RServerAuftrag {
  int Nummer = 0;
  int Zustand = 0;
  QString Titel;
};
std::vector<RServerAuftrag> ServerAuftraege(const QString &warteschlange);
// Waits until every job of the queue has ended (completed, cancelled or aborted), at most sekunden.
bool AuftraegeFertig(const QString &warteschlange, int sekunden);
