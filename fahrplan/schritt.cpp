/*
 * Ties an undo step to a scope: the constructor opens it, the destructor closes it, so an early
 * return or an exception ends it as well.
 */
#include "schritt.h"

#include <QString>

#include "editordaten.h"
#include "platform/text.h"
#include "sitzung.h"

std::string SchrittName(const char *text, const std::string &argument) {
  // Converted before the argument goes in, which is Windows-1252 already.
  std::string name = platform::toCp1252(QString::fromUtf8(text));
  // Only the first "%s" is replaced: "Zug %s" with "12" gives "Zug 12".
  if (const std::size_t p = name.find("%s"); p != std::string::npos) name.replace(p, 2, argument);
  return name;
}

TSchritt::TSchritt(TEditorFahrplanDaten &plan, const char *text, const std::string &argument) : plan_(plan) {
  plan_.SchrittOeffnen(SchrittName(text, argument));
}

TSchritt::TSchritt(TEditorSitzung &sitzung, const char *text, const std::string &argument)
    : TSchritt(sitzung.Plan(), text, argument) {}

TSchritt::~TSchritt() { plan_.SchrittSchliessen(); }

void TSchritt::Benennen(const char *text, const std::string &argument) {
  plan_.SchrittBenennen(SchrittName(text, argument));
}

void TSchritt::Benennen1252(std::string name) { plan_.SchrittBenennen(std::move(name)); }
