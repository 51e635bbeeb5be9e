/*
 * Builds a zeroed finding from severity and text and appends it.
 */
#include "fehler.h"

#include "texttools.h"

bool TFehlerArray::DazuString(TFehlerSchwere schwere, std::string_view text) {
  RDatenFehler f{};
  f.Schwere = static_cast<uint8_t>(schwere);
  FeldSetzen(f.Beschreibung, text);
  return Liste.Append(f) != 0;
}
