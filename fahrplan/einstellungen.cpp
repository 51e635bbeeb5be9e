/*
 * Binds each setting to its key, default and, for a choice, its table of texts. Value is the index
 * into that table, and Faktor and Minuten use it to look up the matching number.
 */
#include "einstellungen.h"

const char *const FahrplanSektion = "Fahrplan";

namespace {

// The order must match the arrays in Faktor and Minuten: "1,5" is index 1 and gives 1.5.
const char *const ZeitZoomTabelle[] = {"1", "1,5", "2", "3"};
const char *const ZeitRasterTabelle[] = {"1", "2", "5", "10"};
const char *const ToolBarTabelle[] = {"oben", "links", "rechts", "keine"};

// The file must be known before the first option reads it.
const char *mitDatei(const char *sektion) {
  INIFileName = QStringLiteral("FAHRPLAN.INI");
  return sektion;
}

}  // namespace

// ZeitZoom is the first member of TEinstellungen, so mitDatei sets the file name before any other
// option there is built. Members are built in declaration order; an option declared ahead of it
// would come too early.
TZeitZoomOption::TZeitZoomOption() : TEnumOption(mitDatei(FahrplanSektion), "ZeitZoom", 0, ZeitZoomTabelle, 3) {}

double TZeitZoomOption::Faktor() const {
  static constexpr double f[] = {1.0, 1.5, 2.0, 3.0};
  return f[Value];
}

TZeitRasterOption::TZeitRasterOption() : TEnumOption(FahrplanSektion, "ZeitRaster", 0, ZeitRasterTabelle, 3) {}

int TZeitRasterOption::Minuten() const {
  static constexpr int m[] = {1, 2, 5, 10};
  return m[Value];
}

TButtonZeilePositionOption::TButtonZeilePositionOption()
    : TEnumOption(FahrplanSektion, "ToolBar", oben, ToolBarTabelle, 3) {}

TEinstellungen::TEinstellungen()
    : AutoCheck(FahrplanSektion, "AutoCheck", true),
      FarbBalkenZeigen(FahrplanSektion, "FarbBalkenZeigen", true),
      StatusZeileDa(FahrplanSektion, "StatusZeile", true),
      DefaultDatenbank(FahrplanSektion, "DefaultDatenbank", "HO.BF", 200),
      DruckKommando(FahrplanSektion, "DruckKommando", "Ivrast %s", 200),
      ModellzeitStart(FahrplanSektion, "ModellzeitStart", "06:00", 5),
      ModellzeitVerhaeltnis(FahrplanSektion, "ModellzeitVerhaeltnis", "1:4", 8),
      ZeitlinieMitlaufen(FahrplanSektion, "ZeitlinieMitlaufen", false) {}

TEinstellungen::~TEinstellungen() = default;
