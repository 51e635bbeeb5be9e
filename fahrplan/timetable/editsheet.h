// The drawing area of a timetable window: turns the mouse into timetable
// positions for train entry and dragging, and paints the timetable.
#pragma once

#include <QPoint>

#include <functional>

#include <utility>

#include "sheetdienste.h"
#include "spalten.h"
#include "umrechner.h"
#include "uikit/plainwindow.h"

class TTimetableModul;
class TUmrechner;

enum class TAbstractSheetCapture { left, right, none };

// Mouse dispatch with capture: the platform's mouse messages become the
// virtual operations below, in sheet (client) coordinates.
class TAbstractSheet : public TPlainWindow {
  Q_OBJECT
 public:
  explicit TAbstractSheet(QWidget *parent);

  TAbstractSheetCapture Capture = TAbstractSheetCapture::none;
  QPoint MouseCursor{-42, -42};
  bool MouseInWindow = false;

  virtual QString GetClassName() const { return QStringLiteral("Sheet"); }

  virtual void lButtonDown() {}
  virtual void lButtonUp() {}
  virtual void rButtonDown() {}
  virtual void rButtonUp() {}
  virtual void DoubleClick() {}
  virtual void MouseMove() {}
  // True when it set the mouse pointer itself.
  virtual bool SetCursor() { return false; }

  void WMlButtonDown(QPoint p);
  void WMlButtonUp(QPoint p);
  void WMrButtonDown(QPoint p);
  void WMrButtonUp(QPoint p);
  void WMButtonDblClk(QPoint p);
  void WMMouseMove(QPoint p);
  void WMSetCursor();

 protected:
  void ClientMousePress(QMouseEvent *e) override;
  void ClientMouseMove(QMouseEvent *e) override;
  void ClientMouseRelease(QMouseEvent *e) override;
  bool eventFilter(QObject *o, QEvent *e) override;
  void mausPosition(QPoint p);
  QRect PaintBereich;  // the area of the paint under way
};

class TEditSheet : public TAbstractSheet, public TSheetDienste {
  Q_OBJECT
 public:
  TEditSheet(QWidget *parent, TTimetableModul &modul, TUmrechner &umrechner, int graphenFarbe);
  ~TEditSheet() override;

  TSpaltenArray SpaltenArray;
  TUmrechner &Umrechner;
  bool AusschnittZeichnen = false;
  int GraphenFarbe;
  std::pair<int, int> ZeitIntervall = KeinZeitIntervall;
  // Whether the columns still belong to the plan (its line exists); without
  // it the sheet shows and answers nothing.
  std::function<bool()> Gueltig;

  int Ort2X(const ROrtRef &ort) const { return SpaltenArray.Ort2X(ort); }
  int Knoten2leftX(PKnoten k) const { return SpaltenArray.Knoten2leftX(k); }
  int Knoten2rightX(PKnoten k) const { return SpaltenArray.Knoten2rightX(k); }
  RFahrplanCursor CursorPosAusrechnen() const;
  // At least 2 columns that belong to the plan.
  bool SpaltenDa() const;
  int GetStundenAufSeite() const;

  // TSheetDienste
  void UserInvalidate(const RFahrplanCursor &p1, const RFahrplanCursor &p2, bool erase) override;
  void UserInvalidateFahrt(uint16_t zug, const RFahrplanCursor &von, const RFahrplanCursor &nach, bool erase) override;
  void NeuZeichnen() override;
  void SetZeiger(TZeiger z) override;

  void lButtonDown() override;
  void lButtonUp() override;
  void rButtonDown() override;
  void MouseMove() override;
  bool SetCursor() override;

  // The module is gone (program end): no more dispatch.
  void ModulWeg() { modul_ = nullptr; }

 protected:
  void Paint(QPainter &p) override;

 private:
  TTimetableModul *modul_;
  bool ganz_ = true;  // the whole sheet is invalid: the next paint is a full one
};
