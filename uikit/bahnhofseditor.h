// The station dialogs shared by the editor and the station browser: the station
// editor "BahnhofsEditor" with its track list and the track editor "GleisEditor".
// They edit a plain copy of a station (TBfEditDaten) with the field lengths of the
// record it came from, so that OK never cuts what the user did not touch; the
// caller copies the station in and out of its own records. Texts are Windows-1252.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "uikit/dialog.h"

class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QRadioButton;
class TNumericEdit;

struct RBfGleis {
  uint16_t Nutzlaenge = 0;  // cm, 0 = none
  std::string Bezeichnung;
};

// The station as the dialogs see it. ReglerFarben is a set (bit k = colour k).
struct TBfEditDaten {
  std::string Name, KurzName, Eigner;
  uint16_t Strecken = 2;
  uint16_t ReglerFarben = 62;
  std::vector<RBfGleis> Gleise;
  std::optional<std::string> Info;  // lines joined by CR LF
};

// Longest texts the station's record holds, and whether its file takes a ";"
// in them (a station database file reads everything from ";" on as a comment).
struct RBfFeldLaengen {
  int Name, KurzName, Eigner, Bezeichnung;
  bool Semikolon = true;
};
constexpr RBfFeldLaengen PlanFeldLaengen{29, 8, 29, 29};              // plan station
constexpr RBfFeldLaengen DatenbankFeldLaengen{30, 6, 30, 37, false};  // database station

// The colour set {1..n} of a count, and the count 3, 4 or 5 of such a set (0 for
// any other set).
uint16_t ReglerAnzahl2Set(int n);
int ReglerSet2Anzahl(uint16_t set);

// Runs the station editor. minGleisZahl: the tracks the station must keep (the
// highest track used by a train; 0 = at least one). True when confirmed; only
// then is bf changed.
bool ExecuteBahnhofsEditor(QWidget *parent, TBfEditDaten &bf, const RBfFeldLaengen &laengen, uint16_t minGleisZahl);
// Runs the track editor on a copy of the track; on OK copies it back, true.
// Without semikolon, a designation with ";" is refused with a message.
bool GleisEditor(RBfGleis &gleis, QWidget *parent, int maxBezeichnung, bool semikolon = true);

// The message that refuses a ";" in a field of a station database.
void SemikolonFehler(QWidget *owner);

class TGleisEditor : public TDialog {
  Q_OBJECT
 public:
  TGleisEditor(QWidget *parent, const RBfGleis &gleis, int maxBezeichnung, bool semikolon = true);
  RBfGleis Buffer;
  void SetupWindow() override;
  void OK() override;

 private:
  int maxBezeichnung_;
  bool semikolon_;
};

class TBahnhofsEditor : public TDialog {
  Q_OBJECT
 public:
  TBahnhofsEditor(QWidget *parent, TBfEditDaten &bf, const RBfFeldLaengen &laengen, uint16_t minGleisZahl);

  TBfEditDaten &Bf;
  TNumericEdit *StreckenEdit;
  QListWidget *GleiseListbox;
  QRadioButton *FarbenSchaltfeld[3];
  QPlainTextEdit *InfoEdit;
  std::vector<RBfGleis> EditGleise;
  uint16_t MinGleisZahl;

  void SetupWindow() override;
  void OK() override;
  void GleisDazu();
  void GleisLoeschen();
  void GleisEditieren();

  // The list entry of a track: designation, and tab "[length cm]" unless 0.
  static QString GleisText(const RBfGleis &g);
  // The track editor the buttons open (tests put a scripted one here).
  std::function<bool(RBfGleis &, QWidget *, int)> GleisDialog = [](RBfGleis &g, QWidget *p, int max) {
    return GleisEditor(g, p, max);
  };

 private:
  void gleiseZeigen(int auswahl);
  RBfFeldLaengen laengen_;
  bool infoGeaendert_ = false;
};
