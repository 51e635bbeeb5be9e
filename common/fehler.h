// The list of findings of the data checks and the loader.
#pragma once

#include <cstdint>
#include <string_view>

#include "containers.h"
#include "records.h"

class TFehlerArray {
 public:
  // Appends a finding; the text is cut to 255 characters. False (nothing
  // appended) when the list already holds MaxListenEintraege findings.
  bool DazuString(TFehlerSchwere schwere, std::string_view text);
  // Finding nr, nullptr for 0 or a number above the count.
  const RDatenFehler *GetRec(uint16_t nr) const { return Liste.GetRec(nr); }
  uint16_t GetAnzahl() const { return Liste.GetAnzahl(); }
  // Removes every finding.
  void Free() { Liste.Clear(); }

 private:
  TRecordArray<RDatenFehler> Liste;
};
