// Open databases and the handles on them: HandleTabelle and DatenbankListe.
// Handles count from 1 and are never reused; two handles on one file share one
// database.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bfmarker.h"
#include "bfstore.h"

namespace bf {

// Absolute path with symbolic links, "." and ".." resolved; the case is kept.
// A missing last part (a file still to be created) is appended as given.
std::string KanonischerPfad(const std::string &pfad);

class TBfRegistry {
 public:
  explicit TBfRegistry(TBfMeldungen &meldungen) : Meldungen_(&meldungen) {}
  ~TBfRegistry() { Entladen(); }
  TBfRegistry(const TBfRegistry &) = delete;
  TBfRegistry &operator=(const TBfRegistry &) = delete;

  // Opens the database of the file (read once, shared by later opens); 0 on failure.
  uint16_t Oeffnen(const std::string &pfad);
  // Creates an empty database and writes it at once; 0 when that file is already
  // open (no message) or the write fails.
  uint16_t Erzeugen(const std::string &pfad);
  // Closes a handle: writes the database when other handles remain, else writes
  // it only if changed and frees it. False for an invalid handle, and false
  // when the last handle's write failed: that handle then stays open with the
  // database and its changes.
  bool Schliessen(uint16_t h);
  // Writes the handle's database when it has changes. True when the file holds
  // what the memory holds.
  bool Sichern(uint16_t h);
  // Reads the handle's database again when its file changed on disk since it was
  // read or written here and it has no changes of its own. True when it was read.
  bool Abgleichen(uint16_t h);

  // The handle's database, or nullptr for an invalid handle.
  TBahnhofsDatei *Datei(uint16_t h) const { return Geteilt(h).get(); }
  std::shared_ptr<TBahnhofsDatei> Geteilt(uint16_t h) const;

  // True when a database of that canonical path is open.
  bool IstOffen(const std::string &kanonisch) const;

  // Calls f with each station number in ascending order, over the slot count
  // taken at the start; f may call back into the registry: stations deleted
  // meanwhile are skipped, and the walk ends when the handle is closed.
  // False for an invalid handle.
  bool Aufzaehlung(uint16_t h, const std::function<void(uint16_t)> &f);

  struct StatusEintrag {
    std::shared_ptr<TBahnhofsDatei> Datei;
    uint16_t Benutzer;   // handles that refer to it
    unsigned Programme;  // programs (processes) that have it open, this one included
  };
  // Open databases in the order of their first handle, with their handle and program counts.
  std::vector<StatusEintrag> Status() const;

  // Discards every handle, writes every changed database and frees them all;
  // afterwards the registry holds no memory. With unterwegs, the writes report
  // there instead (the unload of the library asks nobody and opens no window).
  void Entladen(TBfMeldungen *unterwegs = nullptr);

  TBfMeldungen &Meldungen() { return *Meldungen_; }

 private:
  uint16_t NeuesHandle(uint16_t eintrag);
  // Appends a database with its marker; its entry number.
  uint16_t Dazu(std::shared_ptr<TBahnhofsDatei> db);
  uint16_t Suchen(const std::string &kanonisch) const;
  // Reads the file and remembers its state.
  bool LesenMitStempel(TBahnhofsDatei &db);
  // Writes the database; when another program changed the file since it was read
  // or written here, asks first whether to overwrite it, to read it again instead
  // (dropping the changes here), or to leave it.
  bool Schreiben(TBahnhofsDatei &db);

  TBfMeldungen *Meldungen_;
  std::vector<uint16_t> HandleTabelle_;                          // handle n at n-1; 0 = closed
  std::vector<std::shared_ptr<TBahnhofsDatei>> DatenbankListe_;  // entry n at n-1; null = closed
  std::vector<std::unique_ptr<TOffenMarker>> Marker_;            // beside each entry while it is open
};

}  // namespace bf
