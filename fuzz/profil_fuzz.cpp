// Fuzzer for the profile reader. The input gives a section, a key and a value
// (each cut off at a zero byte) and then the file's bytes. It stops on
//   - a document whose written bytes read back as a different document,
//   - a set key that does not read back as its value, before and after the
//     document is written and read again,
//   - a set key that changes any other key of the document.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "profildatei.h"

namespace {

using fpprofil::ProfileDocument;

std::string_view Teil(std::string_view &rest) {
  const std::size_t null = rest.find('\0');
  const std::string_view t = rest.substr(0, null);
  rest = null == std::string_view::npos ? std::string_view() : rest.substr(null + 1);
  return t;
}

bool Steuerzeichen(std::string_view s) {
  for (char c : s)
    if (static_cast<unsigned char>(c) < 0x20) return true;
  return false;
}

// Names as the programs use them: one line, no blanks around them, a key that
// reads as a key (no '=', not a section or comment), a section without ']'.
bool Brauchbar(std::string_view section, std::string_view key) {
  if (section.empty() || key.empty() || Steuerzeichen(section) || Steuerzeichen(key)) return false;
  if (fpprofil::trim(section) != section || fpprofil::trim(key) != key) return false;
  return section.find(']') == std::string_view::npos && key.find('=') == std::string_view::npos && key.front() != '[' &&
         key.front() != ';';
}

ProfileDocument Lesen(std::string_view datei) { return ProfileDocument::parse(fpprofil::ProfilBytes(datei)); }

void Pruefen(bool ok) {
  if (!ok) std::abort();
}

// Every key of a besides (section, key) has the same value in b; b has no other new key.
void NurDieserSchluessel(const ProfileDocument &a, const ProfileDocument &b, std::string_view section,
                         std::string_view key) {
  auto gleich = [&](const ProfileDocument &x, const ProfileDocument &y) {
    for (const std::string &s : x.sections())
      for (const std::string &k : x.keys(s)) {
        if (fpprofil::profileNamesEqual(s, section) && fpprofil::profileNamesEqual(k, key)) continue;
        Pruefen(x.value(s, k) == y.value(s, k));
      }
  };
  gleich(a, b);
  gleich(b, a);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *daten, std::size_t groesse) {
  std::string_view rest(reinterpret_cast<const char *>(daten), groesse);
  const std::string_view section = Teil(rest), key = Teil(rest), wert = Teil(rest);
  const std::string_view datei = rest;

  // Parse, write, read back: the same document.
  const ProfileDocument doc = Lesen(datei);
  const std::string bytes = fpprofil::ProfilDateiBytes(doc);
  const ProfileDocument wieder = Lesen(bytes);
  Pruefen(wieder.serialize() == doc.serialize());

  if (!Brauchbar(section, key)) return 0;
  std::string erwartet(wert);
  for (char &c : erwartet)
    if (static_cast<unsigned char>(c) < 0x20 && c != '\t') c = ' ';
  erwartet = std::string(fpprofil::trim(erwartet));

  // Set one key: it reads back, also through the file, and nothing else changed.
  ProfileDocument neu = doc;
  neu.setValue(section, key, wert);
  Pruefen(neu.value(section, key) == erwartet);
  const ProfileDocument neuWieder = Lesen(fpprofil::ProfilDateiBytes(neu));
  Pruefen(neuWieder.value(section, key) == erwartet);
  NurDieserSchluessel(doc, neu, section, key);
  NurDieserSchluessel(doc, neuWieder, section, key);

  // Removing it leaves the others too.
  ProfileDocument ohne = neu;
  ohne.setValue(section, key, std::nullopt);
  Pruefen(!ohne.value(section, key).has_value());
  NurDieserSchluessel(doc, ohne, section, key);
  return 0;
}
