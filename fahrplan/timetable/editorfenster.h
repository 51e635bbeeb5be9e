// The timetable window of one line: the sheet, the header band with the
// stations and tracks, the hour band, both scroll bars and the colour bar.
#pragma once

#include <QColor>

#include <vector>

#include "editsheet.h"
#include "farbbalken.h"
#include "umrechner.h"
#include "uikit/mdiwindow.h"
#include "uikit/scrollbar.h"

class TTimetableModul;

// Commands of the local menu "EDITORFENSTER".
enum : uint16_t { CM_ZUGSTARTEN = 301, CM_ZUGABBRECHEN = 302, CM_ZUGFERTIG = 303, CM_GLEISBELEGUNG = 306 };
// The train-path assistant's commands in that menu (handled by the frame).
enum : uint16_t { CM_TRASSESUCHEN = 304, CM_KONFLIKTLOESEN = 305 };
// User messages of the children.
enum : uint16_t { WM_USERVERTICAL = 1, WM_USERHORIZONTAL = 2, WM_USERRESIZE = 3 };

class TEditorFenster : public TFahrplanMDIchild {
  Q_OBJECT
 public:
  // Created minimised, as a document window of the frame.
  TEditorFenster(TNewMDIWindow *frame, TTimetableModul &modul, TLinienFarbe farbe);
  ~TEditorFenster() override;

  TLinienFarbe Farbe;  // the line shown (its colour identifies it)
  TUmrechner Umrechner;
  TEditSheet *Sheet;
  TVerticalScrollBar *Vertical;
  THorizontalScrollBar *Horizontal;
  TFarbBalken *FarbBalken;
  QColor HintergrundFarbe;
  QColor SchriftFarbe;

  // The line's station path, rebuilt by NeueDaten.
  const std::vector<PKnoten> &Pfad() const { return pfad_; }
  int AnzahlBahnhoefe() const { return static_cast<int>(pfad_.size()); }

  void NeueDaten();
  void NeuZeichnen();
  // Only trains within the times von..bis changed: the sheet repaints that
  // span across its width, the colour bar is built anew.
  void ZeitspanneNeuZeichnen(int von, int bis);
  void DoReSize();
  // Scrolls so that the time is in view (an hour above it), when it is not.
  void ZeitZeigen(int zeit);
  void Size(int W, int H) override;
  void Minimiert() override { DoReSize(); }
  void WMUserVertical();
  void WMUserHorizontal();
  void WMUserResize() { DoReSize(); }

  void CMZugStarten();
  void CMZugAbbrechen();
  void CMZugFertig();
  // The track occupancy window of the marked station: the station of the
  // selected stop in this window, else of the column last under the mouse.
  void CMGleisbelegung();
  // The station of the header band's column nearest to x (window coordinates), nullptr without columns.
  PKnoten KnotenImKopf(int x) const;

  QString GetClassName() const override;
  QIcon GetIcon() override;
  QMenu *LoadBearbeitenMenu() override;

  // The module is gone (program end).
  void ModulWeg();

 protected:
  void paintEvent(QPaintEvent *e) override;
  // Strg and a click on a station in the header band: its track occupancy.
  void mousePressEvent(QMouseEvent *e) override;
  void wheelEvent(QWheelEvent *e) override;
  bool eventFilter(QObject *o, QEvent *e) override;
  void keyPressEvent(QKeyEvent *e) override;

 private:
  void senkrechtBlaettern(int stunden);
  void waagerechtBlaettern(int pixel);
  TTimetableModul *modul_;
  std::vector<PKnoten> pfad_;
  int radRest_ = 0;
  int zoomRest_ = 0;
  int radRestX_ = 0;
};
