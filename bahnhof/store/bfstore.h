// The in-memory station database: stations in numbered slots, the text file
// reader and writer. Plain C++ with the standard library only; everything the
// user must be told goes through TBfMeldungen.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bfabgleich.h"
#include "bfrecords.h"

namespace bf {

// ---- short strings of the records ----

// The meaningful bytes of a short string of capacity cap (a length byte above
// cap is taken as cap).
std::string KurzString(const unsigned char *feld, size_t cap);
// Fills the field with zeros and stores at most cap bytes of text.
void SetzeKurzString(unsigned char *feld, size_t cap, std::string_view text);

std::string GetName(const RBfBahnhofsDaten &d);
std::string GetKurzName(const RBfBahnhofsDaten &d);
std::string GetEigner(const RBfBahnhofsDaten &d);
std::string GetBezeichnung(const RBfGleisDaten &g);
void SetName(RBfBahnhofsDaten &d, std::string_view s);
void SetKurzName(RBfBahnhofsDaten &d, std::string_view s);
void SetEigner(RBfBahnhofsDaten &d, std::string_view s);
void SetBezeichnung(RBfGleisDaten &g, std::string_view s);

// A new station: all zero except Strecken 2 and ReglerFarben 5.
RBfBahnhofsDaten NeueBahnhofsDaten();
RBfGleisDaten MacheGleis(std::string_view bezeichnung, uint16_t nutzlaenge);

// Short name derived from a name: first character, then every further character
// except the vowels A E I O U (either case) and Ä Ö Ü, up to 6 characters.
std::string KurzNameAbleiten(std::string_view name);

// ---- messages ----

enum class BfKnoepfe { ok, janeinabbrechen };
enum class BfSymbol { keins, frage };
enum class BfAntwort { ja, nein, abbrechen };

struct BfMeldung {
  std::string Titel;  // Windows-1252
  std::string Text;   // Windows-1252
  BfKnoepfe Knoepfe = BfKnoepfe::ok;
  BfSymbol Symbol = BfSymbol::keins;
};

// Where the reader and writer report: a modal message box in the library,
// standard error without a window system, a recorder in tests.
class TBfMeldungen {
 public:
  virtual ~TBfMeldungen() = default;
  virtual void Zeigen(const BfMeldung &m) = 0;
  // A question with Yes, No and Cancel. Where no window can ask, ohneFenster is
  // shown and the answer is Cancel.
  virtual BfAntwort Fragen(const BfMeldung &frage, const BfMeldung &ohneFenster) {
    Zeigen(ohneFenster);
    return BfAntwort::abbrechen;
  }
};

// Writes "caption: text" in UTF-8 to standard error.
class TBfStderrMeldungen : public TBfMeldungen {
 public:
  void Zeigen(const BfMeldung &m) override;
};

// Captions of the reader's and writer's messages (Windows-1252). No statics:
// the writes at unload report with them while static destruction runs.
std::string TitelSyntaxfehler();
std::string TitelDateizugriff();

// ---- stations and databases ----

// Limits of the interface's 16-bit numbers.
constexpr uint32_t MaxBahnhoefe = 65535;
constexpr uint32_t MaxGleise = 65535;
constexpr uint32_t MaxInfoLaenge = 65535;
// An info text cut to MaxInfoLaenge, never ending in half a line break.
std::string_view InfoGekuerzt(std::string_view info);

struct TBfBahnhof {
  RBfBahnhofsDaten Daten = NeueBahnhofsDaten();
  std::vector<RBfGleisDaten> Gleise;  // track n at index n-1
  std::string Info;                   // lines separated by CR LF; empty = no info
};

using BahnhofsSlots = std::vector<std::unique_ptr<TBfBahnhof>>;

// Outcome of parsing a whole database text.
struct BfLeseErgebnis {
  bool ok = true;
  std::string Fehler;  // the grammar's error text when !ok
  BahnhofsSlots Bahnhoefe;
};

// Parses the content of a database file (the grammar of *.bf and bahnhof.lst).
BfLeseErgebnis ParseBahnhofsText(std::string_view text);
// The file content the writer produces for these slots (empty slots skipped).
std::string BahnhofsText(const BahnhofsSlots &slots);
// One station block, numbered nr, lines ended by CR LF.
std::string BahnhofsBlock(uint16_t nr, const TBfBahnhof &b);

// Reads text as a database file, writes what was read and reads that again.
// Empty when the text is refused or the second read gives the same stations;
// else what differs. Owners are compared without trailing spaces, which the
// reader trims.
std::string PruefeRueckweg(std::string_view text);
// Entry for a fuzzer over the reader: aborts when PruefeRueckweg finds a difference.
int BfLeserPruefen(const uint8_t *data, size_t size);

// Whether the file can hold the text: it reads everything from a ";" on as a comment.
bool Schreibbar(std::string_view text);
bool Schreibbar(const RBfBahnhofsDaten &d);

// An open database: slots numbered from 1, each owning a station or empty.
class TBahnhofsDatei {
 public:
  explicit TBahnhofsDatei(std::string dateiName) : DateiName_(std::move(dateiName)) {}

  // The file's path; identifies the database.
  const std::string &DateiName() const { return DateiName_; }
  bool Veraendert() const { return Veraendert_; }

  uint16_t SlotAnzahl() const { return static_cast<uint16_t>(Slots_.size()); }
  uint16_t BahnhofAnzahl() const;
  // nullptr unless nr is 1..SlotAnzahl and the slot holds a station.
  TBfBahnhof *Bahnhof(uint16_t nr);
  const TBfBahnhof *Bahnhof(uint16_t nr) const;

  // Each change answers false / 0 for an invalid station or a text the file
  // cannot hold (Schreibbar), and sets Veraendert on success.
  uint16_t BahnhofDazu();  // lowest empty slot or appended; 0 when full
  bool BahnhofLoeschen(uint16_t nr);
  bool SetDaten(uint16_t nr, const RBfBahnhofsDaten &d);
  bool SetInfo(uint16_t nr, std::string_view text);         // empty removes; cut to MaxInfoLaenge
  uint16_t GleisDazu(uint16_t nr, const RBfGleisDaten &g);  // new track count; 0 on failure
  bool GleiseLoeschen(uint16_t nr);

  // Reads the file named DateiName; on failure shows the message and keeps nothing.
  bool Lesen(TBfMeldungen &m);
  // Writes all stations to DateiName through a temporary file beside it; on
  // failure shows the message and leaves the old file, the memory and Veraendert as they were.
  bool Schreiben(TBfMeldungen &m);

  // The file as last read or written here, and a state of it that could not be read.
  TDateiStempel Stempel, FehlStempel;

 private:
  std::string DateiName_;
  BahnhofsSlots Slots_;
  bool Veraendert_ = false;
};

}  // namespace bf
