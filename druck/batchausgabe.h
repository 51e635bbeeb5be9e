// The outputs of the batch mode: the formats that draw a run's pages into
// files in memory, and the one place where files are written. Whatever a page
// kind or a format makes goes through BatchDateienSchreiben, which refuses an
// output that is one of the run's inputs (the plan, Druck.ini), one that is
// not a regular file, and two outputs on one file, before it writes anything,
// and then writes each file through the suite's safe save.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

#include "batch.h"

// One file of the run, drawn but not yet written.
struct RAusgabeDatei {
  QString Name;
  QByteArray Daten;
};

// What the outputs of a run make: the files, and steps that run once all of
// them were written (an output that is no file, such as a printer). A step
// answers an exit code and, when it is not BatchOk, the reason.
struct RBatchAusgabe {
  std::vector<RAusgabeDatei> Dateien;
  std::vector<std::function<int(QString &fehler)>> Danach;
};

// An output format: its name (the switch without "--"), the extension that
// chooses it for a page kind's output file, and the drawing of all pages into
// ausgabe. Answers BatchOk or the exit code with the reason in fehler.
struct RAusgabeFormat {
  const char *Name;
  const char *Endung;  // ".pdf"
  std::function<int(TSeitenQuelle &seiten, const QString &datei, const RBatchAuftrag &auftrag, RBatchAusgabe &ausgabe,
                    QString &fehler)>
      Zeichnen;
};

const std::vector<RAusgabeFormat> &AusgabeFormate();
const RAusgabeFormat *AusgabeFormat(const QString &name);
// The format whose extension the file name has (case ignored), or nullptr.
const RAusgabeFormat *FormatNachEndung(const QString &datei);

// The name of page i (1-based) of n: the name itself for one page, else "name-i.ext".
QString SeitenName(const QString &name, int i, int n);

// Why an output may not be written, or empty: it is one of the inputs (same
// file, also through a link or another name), it exists and is no regular
// file, or it is in a folder that does not exist.
QString AusgabeVerboten(const QString &datei, const QStringList &eingaben);

// Checks every file (also against each other), then writes them one after the
// other through the safe save. False and the reason when a check or a write
// failed; after a failed write the files this call created are removed again.
bool BatchDateienSchreiben(const std::vector<RAusgabeDatei> &dateien, const QStringList &eingaben, QString &fehler);
