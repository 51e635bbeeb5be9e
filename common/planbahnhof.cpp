/*
 * Holds a station's data, tracks, info text and optional track plan, and moves them in and out of
 * one contiguous memory block. Export computes the size, allocates and then writes header and
 * parts in a fixed order; import checks the header's counts against the limits and the real block
 * size before it reads the parts in that same order. The text form fills the same fields keyword
 * by keyword.
 */
#include "planbahnhof.h"

#include <cstring>
#include <vector>

#include "globalmem.h"
#include "texttools.h"

// Keeps the first character and then adds characters that are not among the listed vowels until
// there are five. "Hannover" gives "Hnnvr", and an empty name gives an empty result.
std::string CreateKurzname(std::string_view name) {
  std::string k;
  if (name.empty()) return k;
  k.push_back(name[0]);
  for (std::size_t i = 1; i < name.size() && k.size() < 5; ++i) {
    char c = name[i];
    // The capital serves the comparison only; the character is appended in its original case.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    switch (static_cast<unsigned char>(c)) {
      case 'A':
      case 'E':
      case 'I':
      case 'O':
      case 'U':
      case 0xC4:
      case 0xD6:
      case 0xDC:  // Ä Ö Ü
        continue;
      default: k.push_back(name[i]);
    }
  }
  return k;
}

TBahnhof::TBahnhof() {
  std::memset(&Daten, 0, sizeof Daten);
  Daten.Strecken = 2;
  Daten.ReglerFarben = StandardReglerFarben;
}

// Daten is left alone; only the tracks, the info text and the track plan go.
void TBahnhof::Free() {
  Gleise.Clear();
  Info.reset();
  Spurplan.reset();
}

namespace {

RGleisDaten gleis(std::string_view bezeichnung, uint16_t nutzlaenge) {
  RGleisDaten g{};
  g.Nutzlaenge = nutzlaenge;
  FeldSetzen(g.Bezeichnung, bezeichnung);
  return g;
}

// The block size for the given counts; sections and atoms only with a track plan.
std::size_t blockGroesse(std::size_t gleise, std::size_t info, std::size_t strecken, std::size_t atome) {
  // The terms stand in the order of the block's layout: header, tracks, info bytes, sections,
  // atoms. A new part has to be added here and in both export and import, or the offsets no longer
  // agree.
  return sizeof(RBahnhofsMemBlock) + sizeof(RGleisDaten) * gleise + info + sizeof(RspStrecke) * strecken +
         sizeof(TspAtom) * atome;
}

// Holds a lock on a memory block for one scope.
class TBlockSperre {
 public:
  explicit TBlockSperre(uint16_t h) : h_(h), p_(static_cast<unsigned char *>(GlobalLockBlock(h))) {}
  // A failed lock leaves p_ null, and then there is nothing to unlock.
  ~TBlockSperre() {
    if (p_ != nullptr) GlobalUnlockBlock(h_);
  }
  TBlockSperre(const TBlockSperre &) = delete;
  TBlockSperre &operator=(const TBlockSperre &) = delete;
  unsigned char *get() const { return p_; }

 private:
  uint16_t h_;
  unsigned char *p_;
};

}  // namespace

uint16_t TBahnhof::AppendGleis(std::string_view bezeichnung, uint16_t nutzlaenge) {
  return Gleise.Append(gleis(bezeichnung, nutzlaenge));
}

bool TBahnhof::InsertGleis(std::string_view bezeichnung, uint16_t nutzlaenge, uint16_t pos) {
  // Position count + 1 appends: with three tracks, 1 to 4 are accepted.
  if (pos < 1 || pos > AnzahlGleise() + 1u) return false;
  return Gleise.Insert(pos, gleis(bezeichnung, nutzlaenge));
}

// A result of 0 means that the station cannot be exported because a limit is exceeded. It cannot
// be mistaken for a size, since the header alone takes space.
std::size_t TBahnhof::MemBlockGroesse() const {
  // One more byte for the closing zero, so an info text that is present but empty still takes one
  // byte.
  const std::size_t info = Info ? Info->size() + 1 : 0;
  std::size_t strecken = 0, atome = 0;
  if (Spurplan) {
    strecken = Spurplan->AnzahlStrecken();
    atome = static_cast<std::size_t>(Spurplan->GetXDim()) * Spurplan->GetYDim();
  }
  if (AnzahlGleise() > MaxMemBlockGleise || strecken > MaxMemBlockSpStrecken || atome > MaxSpurplanAtome) return 0;
  const std::size_t groesse = blockGroesse(AnzahlGleise(), info, strecken, atome);
  return groesse > MaxMemBlockGroesse ? 0 : groesse;
}

uint16_t TBahnhof::ExportToMemBlock() const {
  const std::size_t groesse = MemBlockGroesse();
  if (groesse == 0) return 0;
  const uint16_t h = GlobalAllocBlock(static_cast<uint32_t>(groesse));
  if (h == 0) return 0;
  // Unlocks on every return, so the caller receives the handle without this lock on it.
  TBlockSperre sperre(h);
  unsigned char *p = sperre.get();
  if (p == nullptr) {
    GlobalFreeBlock(h);
    return 0;
  }
  RBahnhofsMemBlock kopf{};
  kopf.Daten = Daten;
  kopf.AnzahlGleise = AnzahlGleise();
  kopf.AnzahlInfo = static_cast<uint16_t>(Info ? Info->size() + 1 : 0);
  if (Spurplan) {
    kopf.spAnzahlStrecken = Spurplan->AnzahlStrecken();
    kopf.spDataX = Spurplan->GetXDim();
    kopf.spDataY = Spurplan->GetYDim();
  }
  std::memcpy(p, &kopf, sizeof kopf);
  p += sizeof kopf;
  for (uint16_t i = 1; i <= AnzahlGleise(); ++i) {
    std::memcpy(p, GetGleis(i), sizeof(RGleisDaten));
    p += sizeof(RGleisDaten);
  }
  if (Info) {
    std::memcpy(p, Info->data(), Info->size());
    p[Info->size()] = 0;
    p += Info->size() + 1;
  }
  if (Spurplan) {
    for (uint16_t i = 1; i <= Spurplan->AnzahlStrecken(); ++i) {
      std::memcpy(p, Spurplan->GetStrecke(i), sizeof(RspStrecke));
      p += sizeof(RspStrecke);
    }
    // Atoms are stored row by row, with x running fastest; import relies on the same order.
    for (uint16_t y = 0; y < Spurplan->GetYDim(); ++y)
      for (uint16_t x = 0; x < Spurplan->GetXDim(); ++x) {
        std::memcpy(p, &Spurplan->GetAtom(x, y), sizeof(TspAtom));
        p += sizeof(TspAtom);
      }
  }
  return h;
}

bool TBahnhof::ImportFromMemBlock(uint16_t handle) {
  TBlockSperre sperre(handle);
  const unsigned char *p = sperre.get();
  if (p == nullptr) return false;
  // The counts in the header are only claims about the block; this is the size they are measured
  // against later. The header itself must fit before it may be copied.
  const std::size_t vorhanden = GlobalSizeBlock(handle);
  if (vorhanden < sizeof(RBahnhofsMemBlock)) return false;
  RBahnhofsMemBlock kopf;
  std::memcpy(&kopf, p, sizeof kopf);

  // Widened before multiplying, so the product of two 16-bit dimensions cannot overflow and slip
  // under the limit.
  const std::size_t atome = static_cast<std::size_t>(kopf.spDataX) * kopf.spDataY;
  if (kopf.spAnzahlStrecken > MaxMemBlockSpStrecken || kopf.AnzahlGleise > MaxMemBlockGleise ||
      atome > MaxSpurplanAtome)
    return false;
  if (blockGroesse(kopf.AnzahlGleise, kopf.AnzahlInfo, kopf.spAnzahlStrecken, atome) > MaxMemBlockGroesse) return false;
  // A plan needs sections as well as both dimensions. A grid of 3 by 4 with no sections counts as
  // no track plan, and its atoms are not read.
  const bool mitSpurplan = kopf.spAnzahlStrecken != 0 && kopf.spDataX != 0 && kopf.spDataY != 0;
  // Only the parts that are read must lie inside the block.
  const std::size_t gelesen = mitSpurplan
                                  ? blockGroesse(kopf.AnzahlGleise, kopf.AnzahlInfo, kopf.spAnzahlStrecken, atome)
                                  : blockGroesse(kopf.AnzahlGleise, kopf.AnzahlInfo, 0, 0);
  if (gelesen > vorhanden) return false;

  // Build the new parts first, so that a lack of memory leaves the station as it was.
  p += sizeof kopf;
  TRecordArray<RGleisDaten> gleise;
  for (uint16_t i = 0; i < kopf.AnzahlGleise; ++i) {
    RGleisDaten g;
    std::memcpy(&g, p, sizeof g);
    // Rebuilt from the text and the length instead of taking over the raw record.
    gleise.Append(gleis(FeldLesen(g.Bezeichnung), g.Nutzlaenge));
    p += sizeof g;
  }
  std::optional<std::string> info;
  // The count includes the closing zero, so 1 stands for an empty text and leaves the info unset.
  // The pointer moves on by the full count in either case, or the sections would be read from the
  // wrong place.
  if (kopf.AnzahlInfo > 1) info = FeldLesen(reinterpret_cast<const char *>(p), kopf.AnzahlInfo);
  p += kopf.AnzahlInfo;
  std::unique_ptr<TSpurplan> sp;
  if (mitSpurplan) {
    sp = std::make_unique<TSpurplan>(uint16_t{kopf.spDataX}, uint16_t{kopf.spDataY});
    for (uint16_t i = 0; i < kopf.spAnzahlStrecken; ++i) {
      RspStrecke s;
      std::memcpy(&s, p, sizeof s);
      // Only position and name are taken over; the other fields of the record stay zero.
      RspStrecke t{};
      t.x = s.x;
      t.y = s.y;
      FeldSetzen(t.name, FeldLesen(s.name));
      sp->AppendStrecke(t);
      p += sizeof s;
    }
    for (uint16_t y = 0; y < kopf.spDataY; ++y)
      for (uint16_t x = 0; x < kopf.spDataX; ++x) {
        TspAtom a;
        std::memcpy(&a, p, sizeof a);
        sp->SetAtom(x, y, a);
        p += sizeof a;
      }
  }

  // The new parts are complete by now, so the old contents can be given up.
  Free();
  Daten = kopf.Daten;
  Gleise = std::move(gleise);
  Info = std::move(info);
  Spurplan = std::move(sp);
  return true;
}

// ---- text form of the station block ----

void TDiskBahnhof::Parser_BAHNHOF(std::string_view rest) {
  // Accepts an optional leading number, which is read and dropped, then the name and an optional
  // short name. "12 Bad_Ort BO" and "Bad_Ort BO" both give "Bad Ort" and "BO". A single word is
  // the name even when it is a number.
  std::string name, kurz;
  std::string wort, danach;
  if (!SplitString(rest, ' ', wort, danach)) {
    name = std::string(rest);
  } else {
    long long zahl = 0;
    if (ZahlLesenLL(wort, zahl)) {
      SplitString(danach, ' ', name, kurz);
      name = SpaceWeg(name);
    } else {
      name = wort;
      kurz = danach;
    }
  }
  name = Ersetzen('_', ' ', Kuerzen(name, MaxBahnhofsName));
  kurz = Ersetzen('_', ' ', kurz);
  // Derived after the underscores have become spaces, and a space is kept like a consonant: "Bad
  // Ort" gives "Bd rt".
  if (kurz.empty()) kurz = CreateKurzname(name);
  FeldSetzen(Daten.Name, name);
  FeldSetzen(Daten.KurzName, Kuerzen(kurz, MaxKurzName));
}

// Handles one keyword line. False comes with a reason in fehler; INFO lines are only collected in
// infoZeilen and do not touch Info here.
bool TDiskBahnhof::Parser_Rest(std::string_view schluessel, std::string_view parameter, TPCharArray &infoZeilen,
                               std::string &fehler) {
  if (schluessel == "EIGNER") {
    FeldSetzen(Daten.Eigner, Kuerzen(Ersetzen('_', ' ', parameter), MaxEigner));
    return true;
  }
  if (schluessel == "INFO") {
    if (infoZeilen.Append(parameter) == 0) {
      fehler = "Zu viele INFO-Zeilen";
      return false;
    }
    return true;
  }
  if (schluessel == "REGLERFARBEN") {
    int n = 0;
    if (!ZahlLesen(parameter, n)) {
      fehler = "Numerisches Format der Reglerfarbenanzahl falsch!";
      return false;
    }
    if (n < 3 || n > 5) {
      fehler = "Reglerfarbenanzahl ist nicht zwischen 3 und 5!";
      return false;
    }
    Daten.ReglerFarben = ReglerFarbenAnzahl2Set(static_cast<unsigned>(n));
    return true;
  }
  if (schluessel == "REGLERFARBENSET") {
    // Collected separately and stored only after the whole list has been read, so a faulty item
    // leaves the previous colours in place. Naming a colour twice has no further effect.
    TReglerFarbenSet set = 0;
    std::string rest = SpaceWeg(parameter);
    while (!rest.empty()) {
      std::string item, danach;
      SplitString(rest, ',', item, danach, MaxText, MaxText);
      item = SpaceWeg(item);
      int k = 0;
      if (!ZahlLesen(item, k)) {
        fehler = "Syntaxfehler in Reglerfarbenset";
        return false;
      }
      if (k < 1 || k > 15) {
        fehler = "Reglerfarbe in Reglerfarbenset ist nicht zwischen 1 und 15!";
        return false;
      }
      set = static_cast<TReglerFarbenSet>(set | ReglerFarbe2Set(static_cast<unsigned>(k)));
      // Must be noted before rest is overwritten. It tells "1,2," from "1,2": both leave nothing
      // after the 2, but only the first still had a comma.
      const bool komma = rest.find(',') != std::string::npos;
      rest = danach;
      if (komma && rest.empty()) {  // an empty item after the last comma
        fehler = "Syntaxfehler in Reglerfarbenset";
        return false;
      }
    }
    Daten.ReglerFarben = set;
    return true;
  }
  if (schluessel == "STRECKEN") {
    uint16_t n = 0;
    if (!ZahlLesen(parameter, n)) {
      fehler = "Streckenanzahl fehlerhaft";
      return false;
    }
    Daten.Strecken = n;
    return true;
  }
  if (schluessel == "GLEIS") {
    uint16_t laenge = 0;
    std::string bez, rest;
    if (SplitString(parameter, ' ', bez, rest)) {
      // The length may follow directly or after one more word: "1 250" and "1 x 250" both give
      // 250. "1 x" or a lone "1" gives 0, while "1 x y" is an error.
      if (!ZahlLesen(rest, laenge)) {
        laenge = 0;
        std::string erstes, zweites;
        if (SplitString(rest, ' ', erstes, zweites) && !ZahlLesen(zweites, laenge)) {
          fehler = "Fehlerhafte  Nutzl\xE4nge";
          return false;
        }
      }
    }
    if (AppendGleis(Ersetzen('_', ' ', bez), laenge) == 0) {
      fehler = "Zu viele Gleise im Bahnhof";
      return false;
    }
    return true;
  }
  // Accepted without being evaluated here, so that it does not count as an unknown keyword.
  if (schluessel == "SP_ZEILE") return true;
  fehler = "Unbekanntes Schl\xFCsselwort: \"" + std::string(schluessel) + "\"";
  return false;
}
