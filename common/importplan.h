// The common part of importing foreign timetables: a reader fills a neutral
// description (stations, routes through them, trains with their stops), and
// ImportPlanAufbauen makes a plan of it through the plan's own operations.
// Whatever a plan cannot express is changed to something it can, and every
// change becomes one line of the import report.
//
// Texts of the description are UTF-8; the plan and the report are Windows-1252.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fahrplandaten.h"
#include "importbericht.h"

struct TImportBahnhof {
  std::string Name;
  std::vector<std::string> Gleise;  // designations in order; none: one track "1"
  std::vector<std::string> Info;    // lines of the info text
  bool HatLage = false;             // Lage given by the source (screen units, y downwards)
  double LageX = 0.0, LageY = 0.0;
  // Track (1-based) for trains running towards higher km of a route and
  // against it, when the route has no entry in RoutenGleise.
  uint16_t GleisVor = 1, GleisGegen = 1;
  struct RoutenGleis {
    int Route;
    uint16_t Vor, Gegen;  // 0: the station's general choice
  };
  std::vector<RoutenGleis> RoutenGleise;
};

struct TImportRoute {
  int Nummer = 0;              // the source's number (for the track choice by route)
  std::string Name;            // name of its line
  std::vector<int> Bahnhoefe;  // indices into TImportQuelle::Bahnhoefe, in km order
  std::vector<double> Km;      // km (or distance) of each, ascending
};

struct TImportHalt {
  int Bahnhof = -1;    // index into TImportQuelle::Bahnhoefe
  int An = 0, Ab = 0;  // minutes on a running clock: a later day continues above 1440
  uint16_t Gleis = 0;  // track chosen by the source, 0: by running direction
};

struct TImportZug {
  std::string Name;
  uint8_t Regler = 0;
  std::vector<TImportHalt> Halte;  // in running order
  // Every station the source says the train passes, in running order (stops
  // and stations without time); empty: the stops alone.
  std::vector<int> Weg;
};

struct TImportQuelle {
  std::vector<TImportBahnhof> Bahnhoefe;
  std::vector<TImportRoute> Routen;  // in the order their edges are made
  std::vector<TImportZug> Zuege;
  // Colours every station admits; 0 keeps the plan's default (1..5).
  TReglerFarbenSet Reglerfarben = 0;
};

// Names and limits the import keeps.
constexpr std::size_t MaxImportZugName = MaxZugName - 2;  // room for "/2"
constexpr int MaxImportLinien = AnzahlLinienFarben;

// Builds the plan (emptied first) from the description. The plan is always
// complete in itself: its network is one tree (what is not connected to the
// largest part is left out and reported), and it saves and loads back as it is.
void ImportPlanAufbauen(const TImportQuelle &q, TFahrplanDaten &plan, TImportBericht &bericht);

// A name for the plan: Windows-1252, one line, blanks joined, "_" as a blank,
// cut to max characters; every change is reported as "<was> "<name>": ...".
std::string ImportName(std::string_view utf8, std::size_t max, std::string_view was, TImportBericht &bericht);
