// The commands of menu "&Betrieb" in the editor's frame, their status hints,
// and the dialogs behind them.
#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

#include "uikit/mdiwindow.h"

class QWidget;
class TBetrieb;
class TEditorSitzung;

enum : uint16_t {
  CM_MODELLZEIT_STARTEN = 1601,
  CM_MODELLZEIT_ANHALTEN = 1602,
  CM_MODELLZEIT_FORTSETZEN = 1603,
  CM_MODELLZEIT_ZURUECK = 1604,
  CM_MODELLZEIT_STELLEN = 1605,
  CM_MODELLZEIT_EINSTELLUNGEN = 1606,
  CM_UHR = 1607,
  CM_ZUEGE_UNTERWEGS = 1608,
  CM_ABFAHRTEN = 1609,
  CM_ZEITLINIE_MITLAUFEN = 1610,
};

// The items of menu "&Betrieb".
const std::vector<RMenueEintrag> &BetriebMenue();
// The frame's menu table with "&Betrieb" before "&Fenster" (made once).
const std::vector<RMenueEintrag> &MitBetriebMenue(const std::vector<RMenueEintrag> &rahmen);
// The status hint of one of them; empty for other commands.
QString BetriebMenueBeschreibung(uint16_t cm);
// Registers the commands with the frame and keeps their items enabled as the
// clock's state allows.
void BetriebBefehleAnmelden(TNewMDIWindow &frame, TEditorSitzung &sitzung);

// "Abfahrten…": the station asked for (vorschlag preselected) and its board
// opened; nothing when the plan has no stations or the user cancels.
void AbfahrtenWaehlen(TBetrieb &betrieb, QWidget *owner, uint16_t vorschlag = 0);
// Opens the board of a station, e.g. the one marked in the network window; a
// choice when none is given.
void AbfahrtenOeffnen(TEditorSitzung &sitzung, QWidget *owner, uint16_t bahnhof);

// The dialog "Uhrzeit setzen": the time entered, nullopt when cancelled.
std::optional<int> UhrzeitErfragen(QWidget *owner, int jetzt);
// The dialog "Modellzeit – Einstellungen"; true when confirmed and applied.
bool EinstellungenDialog(TBetrieb &betrieb, QWidget *owner);
