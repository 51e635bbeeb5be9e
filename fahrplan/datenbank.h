// The editor's link to the station database library: its nine functions bound
// by ordinal at start, and the one database the editor has open.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

#include "bahnhof.h"

class QWidget;

// Binds the ten imports (the nine of the station database link and the direct
// open of a restored recovery copy) through the library's ordinal table. Answers 0 when
// all were found, else the first missing ordinal.
uint16_t BahnhofImporteBinden(const FpOrdinal *tabelle = BAHNHOF_ORDINALS());
// Whether the imports are bound.
bool BahnhofImporteGebunden();
// The message for a missing ordinal.
QString FehlendeOrdinalMeldung(uint16_t ordinal);

class TBahnhofsDatenbank {
 public:
  TBahnhofsDatenbank() = default;  // init: Handle := 0
  ~TBahnhofsDatenbank();           // done: closes an open database
  TBahnhofsDatenbank(const TBahnhofsDatenbank &) = delete;
  TBahnhofsDatenbank &operator=(const TBahnhofsDatenbank &) = delete;

  uint16_t Handle = 0;

  bool IsOpen() const { return Handle != 0; }
  bool OpenDialog(QWidget *parent);
  // Opens the named file without a dialog (closing an open one first).
  bool OpenDirect(const QString &datei);
  bool Close();
  // The file name (Windows-1252 bytes of the library as QString).
  QString GetFileName() const;
  uint16_t GetFileName(char *puffer, uint16_t maxChars) const;
  uint16_t BahnhofsAuswahlDialog(QWidget *parent, const QString &titel) const;
  void ExecuteStatusDialog(QWidget *parent) const;
  TBfError GetData(uint16_t bahnhof, RBfBahnhofsDaten &puffer) const;
  uint16_t GetInfo(uint16_t bahnhof, char *puffer, uint16_t maxChars) const;
  uint16_t GetInfoLength(uint16_t bahnhof) const;
  uint16_t GetGleisAnzahl(uint16_t bahnhof) const;
  TBfError GetGleis(uint16_t bahnhof, uint16_t gleis, RBfGleisDaten &puffer) const;
};

class TBahnhof;

// Copies station nr of the database into a plan station: its tracks and info are
// replaced; texts are cut to the plan's fields and a regulator-colour count n
// becomes the colours 1..n. True when the data and every track were copied.
bool CopyBahnhofFromDatabase(const TBahnhofsDatenbank &db, uint16_t nr, TBahnhof &bf);

// Starts the station editor program, in this suite the station database browser
// "gondrel", on the database file (none: without); a failed start is reported.
// True when it started.
bool StartKolmarn(const QString &datenbank);
// Its arguments.
QStringList KolmarnArgumente(const QString &datenbank);
