// The shift dialog "ZUEGEVERSCHIEBEN": chosen trains move by a number of
// minutes, every train staying within the day.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "uikit/dialog.h"

class QLabel;
class QListView;
class QStringListModel;
class TEditorFahrplanDaten;
class TFahrplanDaten;
class TNumericEdit;

// How far the trains may move without a time leaving 0..1440: for d < 0 the
// earliest time of any stop, for d > 0 1440 minus the latest; over every
// arrival and departure, also of a train whose times are out of order. A
// train without stops sets no limit (the answer is 1440 then).
int VerschiebeSpielraum(const TFahrplanDaten &plan, const std::vector<uint16_t> &zuege, int d);

// The name of the undo step (Windows-1252) of moving the trains: "Zug „X“
// verschoben" or "N Züge verschoben", counting the trains that have stops
// (the others do not change); empty when none has.
std::string VerschiebeSchritt(const TFahrplanDaten &plan, const std::vector<uint16_t> &zuege);

class TZuegeVerschieben : public TDialog {
  Q_OBJECT
 public:
  TZuegeVerschieben(QWidget *parent, TEditorFahrplanDaten &plan);

  TEditorFahrplanDaten &Plan;
  QListView *ListBox = nullptr;  // 201
  QLabel *Static = nullptr;      // 103
  TNumericEdit *Edit = nullptr;  // 301

  void SetupWindow() override;
  void OK() override;
  void IDHilfe() override {}  // the help button does nothing here
  void IDalle();
  void IDkeiner();
  void IDlistbox();

  // The chosen trains' numbers, ascending.
  std::vector<uint16_t> Ausgewaehlt() const;

 private:
  QStringListModel *modell_ = nullptr;
};

// The shift dialog for the plan document; with no trains a message instead.
// True when the user confirmed (the trains then moved).
bool ExecuteZuegeVerschieben(QWidget *parent, TEditorFahrplanDaten &plan);
