// Hands a finished PDF document to a queue of the print server (CUPS) as one
// print job, and tells whether the server took it. Qt's own printer hands its
// spool file over without looking at the answer, so a queue that is gone or
// refuses jobs would count as printed.
#pragma once

#include <QByteArray>
#include <QString>

class QPrinter;

struct RCupsAntwort {
  int Auftrag = 0;  // the job number at the server, 0 when there is none
  QString Grund;    // the server's reason when it took no job
};

// Sends pdf to the queue (a name of QPrinterInfo, "queue" or "queue/instance")
// with the title as the job's name and the page size, sides and colour mode of
// the settings (when given). One copy.
RCupsAntwort CupsSenden(const QString &drucker, const QString &titel, const QByteArray &pdf,
                        const QPrinter *einstellungen);

// True when the server has a queue of that name (the instance is not checked).
bool CupsDruckerVorhanden(const QString &drucker);
