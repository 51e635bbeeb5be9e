// Internal errors: conditions that accepted data cannot produce (an index outside
// a table, an impossible state). They stop the program with a numbered message on
// standard error. Input from a file or a caller must be checked before it could
// reach one of these.
#pragma once

#include <cstdio>
#include <cstdlib>

// Numbers of the internal errors, one per kind of broken condition.
enum TInternerFehler : int {
  ie_IndexAusserhalb = 201,     // position outside 1..count of an ordered list
  ie_ListeVoll = 202,           // insertion into a list that holds 16383 entries
  ie_GitterAusserhalb = 203,    // grid cell outside the grid
  ie_GitterZuGross = 204,       // grid with more cells than a list may hold
  ie_KanteOhneKnoten = 210,     // edge whose ends do not include the station
  ie_FaerbungUngueltig = 211,   // colouring between stations that do not exist or are equal
  ie_LinienwegVerzweigt = 212,  // the edges of one line colour are not a simple path
  ie_LinienwegEnde = 213,       // the path of a line does not end at its end station
  ie_Zustand = 220,             // impossible state of a module
};

[[noreturn]] inline void InternerFehler(int nummer, const char *datei = nullptr, int zeile = 0) {
  if (datei != nullptr)
    std::fprintf(stderr, "Interner Fehler %d (%s:%d)\n", nummer, datei, zeile);
  else
    std::fprintf(stderr, "Interner Fehler %d\n", nummer);
  std::fflush(stderr);
  std::abort();
}

// FP_ASSERT(condition, number): an internal error when the condition does not hold.
#define FP_ASSERT(bedingung, nummer)                                  \
  do {                                                                \
    if (!(bedingung)) ::InternerFehler((nummer), __FILE__, __LINE__); \
  } while (0)
