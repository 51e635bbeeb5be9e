/*
 * Keeps the stations in memory: it converts between text and the fixed-size record fields, sets
 * the defaults of new records and edits stations by number. Edits look the station up through
 * Bahnhof, refuse text the file format cannot carry, and then set Veraendert_, which a successful
 * read or write clears again. Station numbers are slot positions counted from 1, and 0 or a null
 * pointer reports failure.
 */
#include "bfstore.h"

#include <cp1252.h>

#include <algorithm>
#include <cstring>
#include <iostream>

namespace bf {

// The length byte may come from a caller's record, so it is not believed beyond the field: 200 in
// a name still gives 30 bytes.
std::string KurzString(const unsigned char *feld, size_t cap) {
  size_t n = std::min<size_t>(feld[0], cap);
  return std::string(reinterpret_cast<const char *>(feld + 1), n);
}

// Longer text is cut without notice. The field is zeroed first, so no old bytes stay behind a
// shorter text, and text must not point into the field itself.
void SetzeKurzString(unsigned char *feld, size_t cap, std::string_view text) {
  std::memset(feld, 0, cap + 1);
  size_t n = std::min(text.size(), cap);
  feld[0] = static_cast<unsigned char>(n);
  std::memcpy(feld + 1, text.data(), n);
}

std::string GetName(const RBfBahnhofsDaten &d) { return KurzString(d.Name, BF_NAME_LEN); }
std::string GetKurzName(const RBfBahnhofsDaten &d) { return KurzString(d.KurzName, BF_KURZNAME_LEN); }
std::string GetEigner(const RBfBahnhofsDaten &d) { return KurzString(d.Eigner, BF_EIGNER_LEN); }
std::string GetBezeichnung(const RBfGleisDaten &g) { return KurzString(g.Bezeichnung, BF_BEZEICHNUNG_LEN); }
void SetName(RBfBahnhofsDaten &d, std::string_view s) { SetzeKurzString(d.Name, BF_NAME_LEN, s); }
void SetKurzName(RBfBahnhofsDaten &d, std::string_view s) { SetzeKurzString(d.KurzName, BF_KURZNAME_LEN, s); }
void SetEigner(RBfBahnhofsDaten &d, std::string_view s) { SetzeKurzString(d.Eigner, BF_EIGNER_LEN, s); }
void SetBezeichnung(RBfGleisDaten &g, std::string_view s) { SetzeKurzString(g.Bezeichnung, BF_BEZEICHNUNG_LEN, s); }

// Zeroing makes the strings empty, as their length bytes become 0.
RBfBahnhofsDaten NeueBahnhofsDaten() {
  RBfBahnhofsDaten d;
  std::memset(&d, 0, sizeof d);
  d.Strecken = 2;
  d.ReglerFarben = 5;
  return d;
}

RBfGleisDaten MacheGleis(std::string_view bezeichnung, uint16_t nutzlaenge) {
  RBfGleisDaten g;
  std::memset(&g, 0, sizeof g);
  g.Nutzlaenge = nutzlaenge;
  SetBezeichnung(g, bezeichnung);
  return g;
}

// Keeps the first character even when it is a vowel, then drops the listed vowels until six
// characters are reached: "Essen" gives "Essn", "Frankfurt" gives "Frnkfr".
std::string KurzNameAbleiten(std::string_view name) {
  std::string k;
  if (name.empty()) return k;
  k += name[0];
  for (size_t i = 1; i < name.size() && k.size() < BF_KURZNAME_LEN; ++i) {
    switch (static_cast<unsigned char>(name[i])) {
      case 'A':
      case 'E':
      case 'I':
      case 'O':
      case 'U':
      case 'a':
      case 'e':
      case 'i':
      case 'o':
      case 'u':
      case 0xC4:
      case 0xD6:
      case 0xDC:  // Ä Ö Ü
        break;
      default: k += name[i];
    }
  }
  return k;
}

void TBfStderrMeldungen::Zeigen(const BfMeldung &m) {
  std::cerr << cp1252::toUtf8(m.Titel) << ": " << cp1252::toUtf8(m.Text) << std::endl;
}

std::string TitelSyntaxfehler() { return cp1252::fromUtf8("Syntaxfehler in Bahnhofsdatei"); }

std::string TitelDateizugriff() { return cp1252::fromUtf8("Dateizugriffsfehler bei Bahnhofsdatei"); }

// The result points into the caller's text and has to be copied before that text goes away.
std::string_view InfoGekuerzt(std::string_view info) {
  if (info.size() <= MaxInfoLaenge) return info;
  info = info.substr(0, MaxInfoLaenge);
  // A cut between CR and LF leaves no half line break behind.
  if (info.back() == '\r') info.remove_suffix(1);
  return info;
}

// Counts filled slots only; after deleting station 2 of 3 it gives 2, though number 3 is still
// valid.
uint16_t TBahnhofsDatei::BahnhofAnzahl() const {
  return static_cast<uint16_t>(std::count_if(Slots_.begin(), Slots_.end(), [](const auto &p) { return p != nullptr; }));
}

TBfBahnhof *TBahnhofsDatei::Bahnhof(uint16_t nr) {
  if (nr == 0 || nr > Slots_.size()) return nullptr;
  return Slots_[nr - 1].get();
}

const TBfBahnhof *TBahnhofsDatei::Bahnhof(uint16_t nr) const { return const_cast<TBahnhofsDatei *>(this)->Bahnhof(nr); }

// The first emptied slot is used again before the list grows, so a new station may get a lower
// number than existing ones. 0 means that the list is full.
uint16_t TBahnhofsDatei::BahnhofDazu() {
  auto leer = std::find(Slots_.begin(), Slots_.end(), nullptr);
  if (leer != Slots_.end()) {
    *leer = std::make_unique<TBfBahnhof>();
    Veraendert_ = true;
    return static_cast<uint16_t>(leer - Slots_.begin() + 1);
  }
  if (Slots_.size() >= MaxBahnhoefe) return 0;
  Slots_.push_back(std::make_unique<TBfBahnhof>());
  Veraendert_ = true;
  return static_cast<uint16_t>(Slots_.size());
}

// The slot stays as a gap, so the stations behind it keep their numbers.
bool TBahnhofsDatei::BahnhofLoeschen(uint16_t nr) {
  if (!Bahnhof(nr)) return false;
  Slots_[nr - 1].reset();
  Veraendert_ = true;
  return true;
}

// A ';' starts a comment in the file, so the reader would lose it and the rest of the line.
bool Schreibbar(std::string_view text) { return text.find(';') == std::string_view::npos; }

bool Schreibbar(const RBfBahnhofsDaten &d) {
  return Schreibbar(GetName(d)) && Schreibbar(GetKurzName(d)) && Schreibbar(GetEigner(d));
}

bool TBahnhofsDatei::SetDaten(uint16_t nr, const RBfBahnhofsDaten &d) {
  TBfBahnhof *b = Bahnhof(nr);
  if (!b || !Schreibbar(d)) return false;
  b->Daten = d;
  Veraendert_ = true;
  return true;
}

// The whole text is checked before it is shortened, so a ';' beyond the length limit is refused
// too.
bool TBahnhofsDatei::SetInfo(uint16_t nr, std::string_view text) {
  TBfBahnhof *b = Bahnhof(nr);
  if (!b || !Schreibbar(text)) return false;
  b->Info.assign(InfoGekuerzt(text));
  Veraendert_ = true;
  return true;
}

// Returns the new track's number, counted from 1, or 0 when nothing was added.
uint16_t TBahnhofsDatei::GleisDazu(uint16_t nr, const RBfGleisDaten &g) {
  TBfBahnhof *b = Bahnhof(nr);
  if (!b || b->Gleise.size() >= MaxGleise || !Schreibbar(GetBezeichnung(g))) return 0;
  b->Gleise.push_back(g);
  Veraendert_ = true;
  return static_cast<uint16_t>(b->Gleise.size());
}

bool TBahnhofsDatei::GleiseLoeschen(uint16_t nr) {
  TBfBahnhof *b = Bahnhof(nr);
  if (!b) return false;
  b->Gleise.clear();
  Veraendert_ = true;
  return true;
}

}  // namespace bf
