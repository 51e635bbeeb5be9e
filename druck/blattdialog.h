// The sheet composition dialog "Fahrplan drucken": the lines of the plan as
// icons in a stock, dragged onto a picture of the paper and ordered there.
#pragma once

#include <QFont>
#include <QPoint>
#include <QTimer>
#include <QWidget>

#include <optional>
#include <vector>

#include "auftrag.h"
#include "uikit/dialog.h"

class TTrassikPlan;
class TNumericEdit;

struct RLinienIcon {
  int16_t Mitte = 42;  // vertical centre in the stock at the last paint
  RPapierLinie Linie;
};

// Base of both icon controls; each paints its area itself and leaves the mouse
// to the dialog.
class TIconListe : public QWidget {
  Q_OBJECT
 public:
  explicit TIconListe(QWidget *parent = nullptr);
  std::vector<RLinienIcon> Icons;
  int Auswahl = 0;  // 1-based, 0 = none

  virtual int Treffer(QPoint p) const = 0;
  // Selects the icon at the client point; answers its position or 0.
  int Anwaehlen(QPoint p);
  void Abwaehlen();
  // Removes the selected icon and closes the gap (Auswahl stays as it was).
  RLinienIcon AuswahlEntfernen();
  void Anhaengen(const RLinienIcon &icon);
  RLinienIcon &Icon(int pos) { return Icons.at(static_cast<std::size_t>(pos - 1)); }
  int Anzahl() const { return static_cast<int>(Icons.size()); }
};

// The stock (control 111).
class TIconLager : public TIconListe {
  Q_OBJECT
 public:
  explicit TIconLager(QWidget *parent = nullptr) : TIconListe(parent) {}
  // The icon whose centre is nearest to the point's y (the first on a tie).
  int Treffer(QPoint p) const override;
  // The top of every icon for a control of height H.
  static std::vector<int> IconOben(int n, int H);
  QFont IconSchrift;

 protected:
  void paintEvent(QPaintEvent *) override;
};

// The sheet (control 110).
class TPapier : public TIconListe {
  Q_OBJECT
 public:
  explicit TPapier(QWidget *parent = nullptr) : TIconListe(parent) {}
  int Treffer(QPoint p) const override;
  // The position an icon dropped at x is inserted at, 1..n+1.
  int EinfuegePosition(int x) const;
  void Einfuegen(QPoint p, const RLinienIcon &icon);

 protected:
  void paintEvent(QPaintEvent *) override;
};

class TFahrplanDruckenDialog : public TDialog {
  Q_OBJECT
 public:
  TFahrplanDruckenDialog(QWidget *parent, RDruckAuftrag &auftrag, TTrassikPlan &plan);
  ~TFahrplanDruckenDialog() override;

  TIconLager *Lager = nullptr;
  TPapier *Papier = nullptr;
  TIconListe *Aktuell = nullptr;
  bool Gedrueckt = false;
  QPoint DruckPunkt;  // screen coordinates
  std::optional<RLinienIcon> Gezogen;
  QTimer StatusTimer;  // id 42

  QString StatusText() const;
  // Timer 42 fired: the status text is cleared.
  void WMTimer();

  void SetupWindow() override;
  void OK() override;
  void IDHilfe() override;
  void Drehen();
  void Optionen();

 protected:
  void mousePressEvent(QMouseEvent *e) override;
  void mouseMoveEvent(QMouseEvent *e) override;
  void mouseReleaseEvent(QMouseEvent *e) override;

 private:
  void Meldung(const QString &text);
  QString LinienMeldung(const RLinienIcon &icon, const char *ende) const;
  void Waehlen(QPoint dialogPunkt, bool links);
  void OkFreigeben();
  void CursorSetzen(QPoint dialogPunkt);
  RDruckAuftrag &auftrag_;
  TTrassikPlan &plan_;
  TNumericEdit *kopien_ = nullptr;
};
