// The train list "ZUGLISTE": every train of the plan with its regulator
// colour, to rename, recolour and mark for deletion; nothing reaches the plan
// before OK. Also the regulator colour choice "Reglerfarbe ändern".
#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "uikit/dialog.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListView;
class TEditorFahrplanDaten;
class TEinstellungen;
class TFahrplanDaten;
class TListboxDialog;
class TZugListenModell;

// One train of the working copy.
struct TListenZug {
  uint8_t Regler = 0;
  std::string name;  // Windows-1252, up to 50 characters
  bool Deleted = false;
};

// The list line of an entry: the name (in parentheses when marked for
// deletion) padded with blanks to 20 characters, a tab, the colour's name.
QString ZugListenZeile(const TListenZug &z);
// The name of a regulator colour 0..15 ("keine" ... "rf15"); a number beyond.
QString ReglerFarbenName(unsigned farbe);
// The short names of the stations of all stops of a train, joined by " - ",
// cut to 97 characters.
QString ZugLaufText(const TFahrplanDaten &plan, uint16_t zug);
// The name of the undo step (Windows-1252) that the entries make of the plan's
// trains (entry n is train n): "Zug „X“ umbenannt", "... umgefärbt",
// "... geändert" (both), "... gelöscht", "N Züge geändert", "N Züge gelöscht",
// "Züge geändert" (deleted and changed); empty when they change nothing.
std::string ZugListenSchritt(const TFahrplanDaten &plan, const std::vector<TListenZug> &kopie);

// First departure and last arrival in hours and minutes, joined by " - ";
// empty for a train without stops.
QString ZugLaufzeitText(const TFahrplanDaten &plan, uint16_t zug);

// The list dialog of the regulator colours 0..5, caption "Reglerfarbe ändern",
// the given colour chosen when it is one of them.
std::unique_ptr<TListboxDialog> ReglerfarbeDialog(QWidget *parent, uint8_t farbe);
// Runs it; on OK the colour becomes the chosen one. True on OK.
bool ExecuteReglerfarbeDialog(QWidget *parent, uint8_t &farbe);

class TZugListe : public TDialog {
  Q_OBJECT
 public:
  // The question about a train of the same colour at the same time follows
  // the setting AutoCheck, as it is at that moment.
  TZugListe(QWidget *parent, TEditorFahrplanDaten &plan, const TEinstellungen &einstellungen);
  ~TZugListe() override;

  TEditorFahrplanDaten &Plan;
  const TEinstellungen &Einstellungen;
  int Angewaehlt = 0;              // the selected entry from 1; 0 = none
  std::vector<TListenZug> Kopie;   // entry n at n - 1, in the plan's order
  QListView *ListBox = nullptr;    // 101
  QLineEdit *ZugName = nullptr;    // 111
  QLabel *ReglerFarbe = nullptr;   // 112
  QCheckBox *LoeschZug = nullptr;  // 107
  // The colour choice of button 103 (tests put a script here).
  std::function<bool(QWidget *, uint8_t &)> FarbWahl = ExecuteReglerfarbeDialog;

  void SetupWindow() override;
  void OK() override;

  void IDListBox();
  void IDreglerfarbeaendern();
  void IDLoeschzug();

  // Takes over a changed name edit; true when there was one to take over.
  bool UpdateZugname();
  void Refresh_Listbox();
  void Refresh_Data();

 private:
  bool autoCheck() const;
  // The question about a train of the same colour at the same time; false when refused.
  bool farbeAnnehmen(uint16_t zug, uint8_t farbe);
  void auswaehlen(int nr);
  TZugListenModell *modell_ = nullptr;
  bool nameGeaendert_ = false;
  bool beimFuellen_ = false;
};

// The train list of the plan document; with no trains the message "- keine
// Zugliste -" instead. True when the user confirmed (the plan then changed).
bool ExecuteZugListeDialog(QWidget *parent, TEditorFahrplanDaten &plan, const TEinstellungen &einstellungen);
