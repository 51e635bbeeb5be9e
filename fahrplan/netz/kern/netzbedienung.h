// The rules of the network window's mouse modes and commands, without
// widgets: what a press, a drag, a release, a double click or Escape does in
// which mode, and every refusal with its text. The window translates its mouse
// events into these calls and carries out what they answer (message boxes,
// status texts, repaints, dialogs, the database copy).
//
// One class with a switch over the five modes rather than a class per mode:
// the modes share the mark, the waiting station and the line's start, each
// mode is a few lines, and a mode change is a plain assignment that the
// window follows with its pointer.
//
// Texts are UTF-8; names from the plan are converted from Windows-1252.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "fahrplandaten.h"
#include "netzbild.h"

namespace netz {

enum class TNetzModus : uint8_t { Normal = 0, Setzen = 1, Verschieben = 2, LinienAnfang = 3, LinienEnde = 4 };
enum class TNetzTaste : uint8_t { links, rechts, andere };

// A message box the window shows.
struct RNetzMeldung {
  std::string Text, Titel;
  bool Stop = false;  // with the stop icon
  bool operator==(const RNetzMeldung &) const = default;
};

// What the window does after an event.
enum class TNetzFolge : uint8_t {
  keine,
  setzen,           // place the waiting database station at the press
  linieDefinieren,  // a new line from AnfangBf to Ziel
  bahnhofInfo,      // the station information of the marked station
  verschoben,       // a dragged station stays at its new place
};

struct RNetzWirkung {
  TNetzFolge Folge = TNetzFolge::keine;
  uint16_t Ziel = 0;                    // linieDefinieren: the end station
  std::optional<std::string> Status;    // a text for the status line ("" clears it)
  std::optional<RNetzMeldung> Meldung;  // a message box
  bool NeuZeichnen = false;             // the sheet repaints
};

// A station dragged one step: its place before and after.
struct RNetzZug {
  bool Bewegt = false;
  RRelPunkt Alt{0, 0}, Neu{0, 0};
};

class TNetzBedienung {
 public:
  explicit TNetzBedienung(TFahrplanDaten &plan) : plan_(plan) {}

  TNetzModus Modus = TNetzModus::Normal;
  uint16_t BfMarkiert = 0;     // 0: none
  uint16_t ZuSetzenderBf = 0;  // the database station waiting to be placed
  uint16_t AnfangBf = 0;       // the new line's start
  RRelPunkt MoveDelta{0, 0};   // from the dragged station to the mouse
  RRelPunkt SavedPos{0, 0};    // where the dragged station was

  // ---- the mouse, at a relative point of the sheet ----
  // A press: right marks in every mode but a drag; left marks and begins a
  // drag (Normal), places (Setzen), takes a line's start or end.
  RNetzWirkung Druecken(TNetzTaste taste, const RRelPunkt &p);
  // Marks the station nearest p, with its status text.
  RNetzWirkung Markieren(const RRelPunkt &p);
  // The mouse moved with the button held: the dragged station follows.
  RNetzZug Ziehen(const RRelPunkt &p);
  // The left button released: a drag ends; the station goes back where it
  // was when released outside the sheet or too near its border.
  RNetzWirkung Loslassen(bool imBlatt, RFlaeche sheet, const RRechteckGroesse &box);
  // A double click (left or right): the station information.
  RNetzWirkung Doppelklick();
  // Escape: a placing mode ends, a dragged station goes back where it was.
  RNetzWirkung Escape();

  // ---- modes the commands begin ----
  void SetzenBeginnen(uint16_t datenbankBf);
  void LinieBeginnen() { Modus = TNetzModus::LinienAnfang; }
  void Abbrechen() { Modus = TNetzModus::Normal; }
  // The plan was emptied or loaded: no mark, no mode.
  void Zuruecksetzen();
  // Stations may have gone: a mark or a line start past the last one is dropped.
  void NeueDaten();
  // Whether the marked station is one of the plan.
  bool MarkeGueltig() const;

  // ---- the commands' refusals (none: allowed) ----
  // "Bahnhof dazu": a database must be open, and the new station must be
  // attachable to the marked one.
  std::optional<RNetzMeldung> BahnhofDazuVerweigert(bool datenbankOffen) const;
  // A station may be attached to station markiert (none: only to an empty network).
  std::optional<RNetzMeldung> AnfuegenVerweigert(uint16_t markiert) const;
  // "Bahnhof löschen" of the marked station; eingabeHaelt: the train being
  // entered stops there.
  std::optional<RNetzMeldung> LoeschenVerweigert(bool eingabeHaelt) const;
  // "Fahrplanlinie dazu": a network of two stations and a free colour.
  std::optional<RNetzMeldung> LinieDazuVerweigert() const;
  // The line's end: another station than its start.
  static std::optional<RNetzMeldung> LinienEndeVerweigert(uint16_t start, uint16_t ende);
  // The line could not be coloured from start to end.
  static RNetzMeldung LinieNichtFaerbbar();
  // A line command without a selected line (caption of the command).
  static RNetzMeldung KeineLinieGewaehlt(const char *titel);
  // A station the database could not give whole.
  static RNetzMeldung NichtEinfuegbar();

  // The line colours still free, in colour order.
  std::vector<TLinienFarbe> FreieFarben() const;
  // A station's name (UTF-8).
  std::string Name(uint16_t bf) const;

 private:
  RNetzWirkung linienKlick(const RRelPunkt &p);
  TFahrplanDaten &plan_;
};

}  // namespace netz
