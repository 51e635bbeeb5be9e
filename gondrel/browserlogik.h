// The browser's arithmetic and texts, without widgets: the order of the list,
// the summary of a station, the layout of the client area, Up and Down.
#pragma once

#include <QRect>
#include <QString>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "bfrecords.h"

// Whether name a stands before name b: compared byte by byte by character
// code (upper case before lower case, umlauts after "z"); a name that is the
// beginning of another stands before it.
bool NameVor(std::string_view a, std::string_view b);

// The positions of the names in their order by NameVor; equal names keep their order.
std::vector<size_t> NamensReihenfolge(const std::vector<std::string> &namen);

// The summary of the info group: name, short name, owner, connections, tracks, colours.
QString Zusammenfassung(const RBfBahnhofsDaten &d, uint16_t gleise);

// The one-line file text above the list.
QString DateiText(const QString &dateiName, bool offen);

// The delete question of a station name.
QString LoeschFrage(const QString &name);

// Where the controls sit in the client area (x, y, w, h) between bar and status line.
struct RBrowserLayout {
  QRect DateiText, Liste, InfoGruppe;
};
RBrowserLayout BrowserLayout(int x, int y, int w, int h);
// Inside an info group of width w and height h.
QRect ZusammenfassungRect(int w, int h);
QRect InfoTextRect(int w, int h);

// The entry Up (501) and Down (502) select: auswahl is the selected entry
// (-1: none) of anzahl entries; the answer is the entry to select, or auswahl
// when nothing changes.
int HochAuswahl(int auswahl, int anzahl);
int RunterAuswahl(int auswahl, int anzahl);
