// The browser's link to libbahnhof: its imports bound by ordinal at start, the
// one open database, and the copies of a station between the database and a
// local station object.
#pragma once

#include <QString>

#include <cstdint>

#include "bahnhof.h"
#include "bfstore.h"

class QWidget;

// Binds the imports through the library's ordinal table. Answers 0 when all
// were found, else the first missing ordinal.
uint16_t GondrelImporteBinden(const FpOrdinal *tabelle = BAHNHOF_ORDINALS());
bool GondrelImporteGebunden();
// The message for a missing ordinal.
QString GondrelFehlendeOrdinalMeldung(uint16_t ordinal);

// The open database: the handle (0 = none) and the library's operations on it.
class TBfDatenbank {
 public:
  TBfDatenbank() = default;
  ~TBfDatenbank();  // closes an open database
  TBfDatenbank(const TBfDatenbank &) = delete;
  TBfDatenbank &operator=(const TBfDatenbank &) = delete;

  uint16_t Handle = 0;
  bool IsOpen() const { return Handle != 0; }

  bool OpenDirect(QWidget *owner, const QString &datei);
  bool OpenDialog(QWidget *owner);
  bool CreateDialog(QWidget *owner);
  // The library's result. The handle stays when the library kept the database
  // open (a failed final write), else it becomes 0.
  bool Close();
  // Writes the database now; false after the library's message.
  bool Sichern();
  QString GetFileName() const;
  void ExecuteStatusDialog(QWidget *owner) const;
  TBfError Aufzaehlung(TBfRueckruf rueckruf) const;
  uint16_t BahnhofDazu();
  TBfError BahnhofLoeschen(uint16_t nr);
  TBfError GetData(uint16_t nr, RBfBahnhofsDaten &d) const;
  TBfError SetData(uint16_t nr, const RBfBahnhofsDaten &d);
  std::string GetInfo(uint16_t nr) const;
  TBfError SetInfo(uint16_t nr, const std::string &text);
  TBfError Info2Window(uint16_t nr, QWidget *fenster) const;
  uint16_t GetGleisAnzahl(uint16_t nr) const;
  TBfError GetGleis(uint16_t nr, uint16_t gleis, RBfGleisDaten &g) const;
  uint16_t GleisDazu(uint16_t nr, const RBfGleisDaten &g);
  TBfError GleiseLoeschen(uint16_t nr);
};

// Reads station nr into a local station (its record, info text and tracks); true
// when everything was read.
bool CopyFromDatabase(const TBfDatenbank &db, uint16_t nr, bf::TBfBahnhof &station);
// Writes a local station into the database; nr 0 adds it as a new station. The
// station's number, or 0 on failure (a station added here is then removed again).
uint16_t CopyToDatabase(TBfDatenbank &db, uint16_t nr, const bf::TBfBahnhof &station);
