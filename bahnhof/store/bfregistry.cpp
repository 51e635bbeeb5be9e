/*
 * Hands out numbered handles on station files and lets all handles on one file share one copy in
 * memory. A handle leads to an entry number, and the entry to the database with its marker at the
 * same position. Opening looks for the canonical path first and reads the file only when no entry
 * has it; closing the last handle writes pending changes and empties the entry. A message shown
 * during a read or write may let other callers in, so state is looked up again afterwards. Closed
 * positions stay in the lists until Entladen, which keeps the numbers stable.
 */
#include "bfregistry.h"

#include <cp1252.h>

#include <filesystem>

namespace bf {

std::string KanonischerPfad(const std::string &pfad) {
  namespace fs = std::filesystem;
  if (pfad.empty()) return {};
  std::error_code ec;
  fs::path abs = fs::absolute(fs::path(pfad), ec);
  if (ec) return pfad;
  fs::path k = fs::weakly_canonical(abs, ec);
  // Without access to the real path only "." and ".." are resolved by text; symbolic links stay.
  if (ec) k = abs.lexically_normal();
  return k.string();
}

// The shared pointer keeps the database alive for a caller even when its handle is closed
// meanwhile.
std::shared_ptr<TBahnhofsDatei> TBfRegistry::Geteilt(uint16_t h) const {
  if (h == 0 || h > HandleTabelle_.size()) return nullptr;
  uint16_t e = HandleTabelle_[h - 1];
  if (e == 0) return nullptr;
  return DatenbankListe_[e - 1];
}

uint16_t TBfRegistry::Suchen(const std::string &kanonisch) const {
  for (size_t i = 0; i < DatenbankListe_.size(); ++i)
    if (DatenbankListe_[i] && DatenbankListe_[i]->DateiName() == kanonisch) return static_cast<uint16_t>(i + 1);
  return 0;
}

bool TBfRegistry::IstOffen(const std::string &kanonisch) const { return Suchen(kanonisch) != 0; }

// Both lists grow together so that one entry number fits both. The marker comes first because it
// needs the name before db is moved away.
uint16_t TBfRegistry::Dazu(std::shared_ptr<TBahnhofsDatei> db) {
  Marker_.push_back(std::make_unique<TOffenMarker>(db->DateiName()));
  DatenbankListe_.push_back(std::move(db));
  return static_cast<uint16_t>(DatenbankListe_.size());
}

uint16_t TBfRegistry::NeuesHandle(uint16_t eintrag) {
  HandleTabelle_.push_back(eintrag);
  return static_cast<uint16_t>(HandleTabelle_.size());
}

namespace {
// Closed handles and entries count too, since their numbers are not given out again; 65535 is the
// highest number that fits, as 0 means failure or closed.
bool HandlesErschoepft(size_t handles, size_t datenbanken, TBfMeldungen &m) {
  if (handles < 65535 && datenbanken < 65535) return false;
  m.Zeigen(BfMeldung{cp1252::fromUtf8("Bahnhofsdatenbank"),
                     cp1252::fromUtf8("Es können keine weiteren Datenbanken geöffnet werden: alle Handle-Nummern "
                                      "sind vergeben. Bitte das Programm neu starten.")});
  return true;
}
}  // namespace

uint16_t TBfRegistry::Oeffnen(const std::string &pfad) {
  if (HandlesErschoepft(HandleTabelle_.size(), DatenbankListe_.size(), *Meldungen_)) return 0;
  std::string name = KanonischerPfad(pfad);
  uint16_t e = Suchen(name);
  if (e == 0) {
    auto db = std::make_shared<TBahnhofsDatei>(name);
    // Read before it gets an entry, so that a failed read leaves nothing behind in the lists.
    if (!LesenMitStempel(*db)) return 0;
    // The reader's message box may have let another caller open the same file meanwhile.
    e = Suchen(name);
    if (e == 0) {
      if (HandlesErschoepft(HandleTabelle_.size(), DatenbankListe_.size(), *Meldungen_)) return 0;
      e = Dazu(std::move(db));
    }
  }
  return NeuesHandle(e);
}

uint16_t TBfRegistry::Erzeugen(const std::string &pfad) {
  if (HandlesErschoepft(HandleTabelle_.size(), DatenbankListe_.size(), *Meldungen_)) return 0;
  std::string name = KanonischerPfad(pfad);
  if (Suchen(name) != 0) return 0;
  auto db = std::make_shared<TBahnhofsDatei>(name);
  if (!db->Schreiben(*Meldungen_)) return 0;
  db->Stempel = StempelVon(name);
  if (Suchen(name) != 0) return 0;
  if (HandlesErschoepft(HandleTabelle_.size(), DatenbankListe_.size(), *Meldungen_)) return 0;
  return NeuesHandle(Dazu(std::move(db)));
}

bool TBfRegistry::Schliessen(uint16_t h) {
  std::shared_ptr<TBahnhofsDatei> db = Geteilt(h);
  if (!db) return false;
  uint16_t e = HandleTabelle_[h - 1];
  HandleTabelle_[h - 1] = 0;
  // The own handle is already 0 here, so a match means another handle still uses the entry.
  for (uint16_t andere : HandleTabelle_)
    if (andere == e) return Schreiben(*db);
  // Last handle: the entry goes before the write, so that nothing reaches a
  // database that is being discarded while the writer shows a message. When
  // the write fails the handle and its database come back with their changes,
  // so that the caller can try again.
  DatenbankListe_[e - 1].reset();
  if (db->Veraendert() && !Schreiben(*db)) {
    DatenbankListe_[e - 1] = db;
    HandleTabelle_[h - 1] = e;
    return false;
  }
  // The marker stays until the write is done, so other programs still count this one while it
  // writes.
  Marker_[e - 1].reset();
  return true;
}

bool TBfRegistry::Aufzaehlung(uint16_t h, const std::function<void(uint16_t)> &f) {
  std::shared_ptr<TBahnhofsDatei> db = Geteilt(h);
  if (!db) return false;
  uint16_t anzahl = db->SlotAnzahl();
  // The counter is wider than the station numbers: with 65535 slots a 16-bit one would wrap to 0
  // and never end the loop.
  for (uint32_t nr = 1; nr <= anzahl; ++nr) {
    if (Geteilt(h) != db) break;
    if (db->Bahnhof(static_cast<uint16_t>(nr))) f(static_cast<uint16_t>(nr));
  }
  return true;
}

std::vector<TBfRegistry::StatusEintrag> TBfRegistry::Status() const {
  std::vector<StatusEintrag> liste;
  std::vector<uint16_t> eintragVon;  // DatenbankListe entry of each list element
  for (uint16_t e : HandleTabelle_) {
    if (e == 0 || !DatenbankListe_[e - 1]) continue;
    size_t i = 0;
    while (i < eintragVon.size() && eintragVon[i] != e) ++i;
    if (i == eintragVon.size()) {
      eintragVon.push_back(e);
      const unsigned programme = ProgrammeMitDatei(DatenbankListe_[e - 1]->DateiName());
      // A count of 0 means that no marker was found, yet this process has the file open, so 1 is
      // reported.
      liste.push_back({DatenbankListe_[e - 1], 1, programme != 0 ? programme : 1u});
    } else {
      ++liste[i].Benutzer;
    }
  }
  return liste;
}

void TBfRegistry::Entladen(TBfMeldungen *unterwegs) {
  // Swapping with an empty vector also gives back the memory, which clear() need not do. With the
  // handles gone first, a call made during the writes below finds no open database.
  std::vector<uint16_t>().swap(HandleTabelle_);
  std::vector<std::shared_ptr<TBahnhofsDatei>> offen;
  offen.swap(DatenbankListe_);
  TBfMeldungen *sonst = Meldungen_;
  if (unterwegs) Meldungen_ = unterwegs;
  for (auto &db : offen)
    if (db && db->Veraendert()) Schreiben(*db);
  Meldungen_ = sonst;
  std::vector<std::unique_ptr<TOffenMarker>>().swap(Marker_);
}

}  // namespace bf
