// The dialog "TRASSESUCHEN" of the train-path assistant: from and to (stations
// of a line), earliest departure, model train, colour, name and extra waiting;
// "Suchen" lists up to five candidates and shows them as ghost trains. It
// changes nothing in the plan: after OK the caller inserts the chosen one.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "geisterzug.h"
#include "trasse.h"
#include "uikit/dialog.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QTimeEdit;
class TFahrplanDaten;
class TNumericEdit;

// The candidates shown in the sheets: each path's stops at the plan's station
// objects; the chosen one marked.
RGeisterzuege GeisterAusTrassen(const TFahrplanDaten &plan, const RTrassenErgebnis &e, int markiert);

class TTrassenDialog : public TDialog {
  Q_OBJECT
 public:
  // Candidates shown at most.
  static constexpr int MaxKandidaten = 5;
  using TGeisterZeigen = std::function<void(const RGeisterzuege &)>;

  // bahnhoefe: the line's station numbers in line order (at least two);
  // vorbild: the preset model train (0: none). geister shows the ghosts (and
  // none again when the dialog closes).
  TTrassenDialog(QWidget *parent, const TFahrplanDaten &plan, std::vector<uint16_t> bahnhoefe, uint16_t vorbild,
                 TGeisterZeigen geister);
  ~TTrassenDialog() override;

  const TFahrplanDaten &Plan;
  QComboBox *Von = nullptr;        // 201
  QComboBox *Nach = nullptr;       // 202
  QComboBox *Vorbild = nullptr;    // 203
  QComboBox *Farbe = nullptr;      // 204
  QTimeEdit *Ab = nullptr;         // 301
  QLineEdit *Name = nullptr;       // 302
  TNumericEdit *Warten = nullptr;  // 303
  QListWidget *Liste = nullptr;    // 401
  QLabel *Status = nullptr;        // 103

  void SetupWindow() override;
  void OK() override;
  void IDSuchen();
  void IDListe();
  void IDVorbild();

  // After OK: the chosen path, its colour and the train's name (Windows-1252).
  const RTrasse &Gewaehlt() const;
  uint8_t Regler() const { return erg_.Regler; }
  std::string ZugName() const;

 private:
  void geisterZeigen();
  std::vector<uint16_t> bahnhoefe_;
  uint16_t vorbild_;
  TGeisterZeigen geister_;
  RTrassenErgebnis erg_;
};
