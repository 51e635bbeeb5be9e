// Stations of the plan: the station object with its tracks, info text and track
// plan, the regulator-colour sets, the short-name rule and the station memory
// block through which one station is handed to another program.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "containers.h"
#include "records.h"
#include "texttools.h"

// The set of the colours 1..n (the older count form: 3 gives 14, 5 gives 62);
// n is taken as at most 15.
constexpr TReglerFarbenSet ReglerFarbenAnzahl2Set(unsigned n) {
  if (n > 15) n = 15;
  return static_cast<TReglerFarbenSet>(((1u << (n + 1)) - 2u) & 0xFFFFu);
}

// The short name made from a station name: its first character, then up to four
// more that are no vowels (A, E, I, O, U, Ä, Ö, Ü after mapping a..z to A..Z).
std::string CreateKurzname(std::string_view name);

// Limits of the station memory block.
constexpr std::size_t MaxMemBlockGroesse = 65535;
constexpr std::size_t MaxMemBlockGleise = 2047;
constexpr std::size_t MaxMemBlockSpStrecken = 624;
constexpr std::size_t MaxSpurplanAtome = 16383;

// A track plan: a grid of atoms and a list of named sections, numbered from 1.
class TSpurplan {
 public:
  // A grid of x by y empty atoms; x * y must be at most MaxSpurplanAtome
  // (GroesseErlaubt), otherwise an internal error.
  TSpurplan(uint16_t x, uint16_t y) : Data(x, y) {}
  static bool GroesseErlaubt(std::size_t x, std::size_t y) { return x * y <= MaxSpurplanAtome; }

  uint16_t GetXDim() const { return Data.GetXDim(); }
  uint16_t GetYDim() const { return Data.GetYDim(); }
  // The atom of cell (x, y), 0-based; a cell outside the grid is an internal error.
  const TspAtom &GetAtom(uint16_t x, uint16_t y) const { return Data.Get(x, y); }
  void SetAtom(uint16_t x, uint16_t y, const TspAtom &a) { Data.Set(x, y, a); }

  // Number of the new section, 0 when the list is full.
  uint16_t AppendStrecke(const RspStrecke &s) { return Strecken.Append(s); }
  // Section nr 1..AnzahlStrecken(); nullptr otherwise.
  const RspStrecke *GetStrecke(uint16_t nr) const { return Strecken.GetRec(nr); }
  uint16_t AnzahlStrecken() const { return Strecken.GetAnzahl(); }

 private:
  TZweiDimArray<TspAtom> Data;
  TRecordArray<RspStrecke> Strecken;
};

// A station: data record, tracks (numbered from 1), info text and track plan.
// Texts in Daten may lack their terminating zero when a caller set them; read
// them with the Get...Name functions.
class TBahnhof {
 public:
  // init: empty texts, Strecken 2, colours 1..5, no tracks, no info, no track plan.
  TBahnhof();
  virtual ~TBahnhof() = default;
  TBahnhof(const TBahnhof &) = delete;
  TBahnhof &operator=(const TBahnhof &) = delete;

  // Releases tracks, info and track plan; Daten stays.
  virtual void Free();

  std::string GetName() const { return FeldLesen(Daten.Name); }
  std::string GetKurzName() const { return FeldLesen(Daten.KurzName); }
  std::string GetEigner() const { return FeldLesen(Daten.Eigner); }

  // Appends a track (designation cut to 29 characters); its number, 0 when the
  // station already has the most tracks a list may hold.
  uint16_t AppendGleis(std::string_view bezeichnung, uint16_t nutzlaenge);
  // Inserts a track at position 1..AnzahlGleise()+1; false for another position
  // or when the list is full.
  bool InsertGleis(std::string_view bezeichnung, uint16_t nutzlaenge, uint16_t pos);
  // Track i 1..AnzahlGleise(); nullptr otherwise.
  const RGleisDaten *GetGleis(uint16_t i) const { return Gleise.GetRec(i); }
  RGleisDaten *GetGleis(uint16_t i) { return Gleise.GetRec(i); }
  uint16_t AnzahlGleise() const { return Gleise.GetAnzahl(); }
  void KillGleise() { Gleise.Clear(); }

  // Replaces the info text (none removes it).
  void SetInfo(std::optional<std::string> info) { Info = std::move(info); }
  // The info text, nullptr when there is none.
  const std::string *GetInfo() const { return Info ? &*Info : nullptr; }

  // Replaces the track plan (nullptr removes it).
  void SetSpurplan(std::unique_ptr<TSpurplan> sp) { Spurplan = std::move(sp); }
  const TSpurplan *GetSpurplan() const { return Spurplan.get(); }
  TSpurplan *GetSpurplan() { return Spurplan.get(); }

  // The size of the station's memory block; 0 when it exceeds a limit of the
  // block (too many tracks, sections or atoms, or more than 65535 bytes).
  std::size_t MemBlockGroesse() const;
  // Writes the station into a new memory block; its handle, 0 when a limit is
  // exceeded or no memory is left. The caller owns the block.
  uint16_t ExportToMemBlock() const;
  // Replaces tracks, info, track plan and Daten by the contents of the block;
  // false (station unchanged) when the block cannot be locked, exceeds a limit
  // or is shorter than its header says. The block stays the caller's.
  bool ImportFromMemBlock(uint16_t handle);

  RBahnhofsDaten Daten;

 protected:
  std::optional<std::string> Info;
  TRecordArray<RGleisDaten> Gleise;
  std::unique_ptr<TSpurplan> Spurplan;
};

// A station with the text form of its block in plan files and station databases.
class TDiskBahnhof : public TBahnhof {
 public:
  // Name and short name from the rest of a "BAHNHOF" line (after the position in
  // plan files): one word is the name and the short name is made from it; with
  // more words a leading integer is skipped, the next word is the name and the
  // rest, if any, the short name. Underscores become spaces; cut to 29 and 8.
  void Parser_BAHNHOF(std::string_view rest);
  // One keyword line of the station block other than "BAHNHOF" (keyword already
  // in upper case, parameter trimmed). "INFO" lines are collected in infoZeilen.
  // False with the message in fehler when the line is in error.
  bool Parser_Rest(std::string_view schluessel, std::string_view parameter, TPCharArray &infoZeilen,
                   std::string &fehler);
};
