// The report of an import: one line for every change the import made to fit
// the source into a plan, and the outcome of reading the source.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class TImportBericht {
 public:
  // Appends a line given in UTF-8 (kept in Windows-1252, one line).
  void Dazu(std::string_view utf8);
  // The lines in Windows-1252, in the order they arose.
  const std::vector<std::string> &Zeilen() const { return Zeilen_; }
  bool Leer() const { return Zeilen_.empty(); }
  void Leeren() { Zeilen_.clear(); }

 private:
  std::vector<std::string> Zeilen_;
};

// The outcome of an import.
enum class TImportErgebnis {
  Ok,           // imported; the report may hold lines
  NichtLesbar,  // the source could not be read; Fehler tells why, the plan is empty
};

// The kinds of source the importer reads, told by the file name's extension.
enum class TImportFormat { Keines, FPLedit, JMRI };
TImportFormat ImportFormatVonDateiname(std::string_view dateiname);
