// The editor's track occupancy window "Gleisbelegung – NAME" of one station: the
// picture of uikit/gleisbelegungbild.h with the time axis, zoom and scroll
// range of the timetable windows, the stop and times under the mouse in the
// status line, and a bar dragged sideways onto another track moving that stop
// there (one undo step), with the live check while dragging.
#pragma once

#include <QWidget>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "gleisbelegung.h"
#include "uikit/gleisbelegungbild.h"
#include "uikit/mdiwindow.h"
#include "uikit/scrollbar.h"
#include "umrechner.h"

class TEditorSitzung;
class TFahrplanDaten;
class Tnode;

// What the window needs of the editor.
class TBelegungsUmgebung {
 public:
  virtual ~TBelegungsUmgebung() = default;
  // The plan shown; nullptr while there is none.
  virtual const TFahrplanDaten *Plan() const = 0;
  virtual TZeitZoom ZeitZoom() const = 0;
  // The live check: the first finding of train zug were its stop datum on
  // track gleis (Windows-1252, empty when none). The plan is as before
  // afterwards; ProbeEnde closes a row of such checks.
  virtual std::string Probe(uint16_t zug, uint16_t datum, uint16_t gleis) = 0;
  virtual void ProbeEnde() = 0;
  // Puts the stop on the track as one undo step named name (Windows-1252).
  virtual void GleisSetzen(uint16_t zug, uint16_t datum, uint16_t gleis, const std::string &name) = 0;
  // Marks the train in every timetable window that shows it, with the time of
  // the stop clicked on in view.
  virtual void ZugMarkieren(uint16_t zug, int zeit) = 0;
  virtual void Status(const std::string &text) = 0;
};

class TGleisbelegungFenster;

// The drawing area: header band, hour band and the track columns.
class TBelegungsSheet : public QWidget {
  Q_OBJECT
 public:
  explicit TBelegungsSheet(TGleisbelegungFenster *fenster);

 protected:
  void paintEvent(QPaintEvent *e) override;
  void mousePressEvent(QMouseEvent *e) override;
  void mouseMoveEvent(QMouseEvent *e) override;
  void mouseReleaseEvent(QMouseEvent *e) override;
  void mouseDoubleClickEvent(QMouseEvent *e) override;

 private:
  TGleisbelegungFenster *f_;
};

class TGleisbelegungFenster : public TFahrplanMDIchild {
  Q_OBJECT
 public:
  // Opens the window of station bf of the plan (shown at once, closable).
  TGleisbelegungFenster(TNewMDIWindow *frame, TBelegungsUmgebung &umgebung, uint16_t bf);
  // The same over the editor session: follows every change of its plan and
  // closes with its station or when the plan is replaced.
  TGleisbelegungFenster(TNewMDIWindow *frame, TEditorSitzung &sitzung, uint16_t bf);
  ~TGleisbelegungFenster() override;

  static constexpr int SkalaBreite = 24;
  static constexpr int MinSpaltenbreite = 90;

  TUmrechner Umrechner;
  TBelegungsSheet *Sheet;
  TVerticalScrollBar *Vertical;
  THorizontalScrollBar *Horizontal;

  // The station shown, nullptr once it is gone.
  const Tnode *Knoten() const { return knoten_; }
  // Its number in the plan now; 0 once it is gone.
  uint16_t Bahnhof() const;
  const TGleisbelegung &Modell() const { return *modell_; }
  const RBelegungsGeometrie &Geometrie() const { return geo_; }

  // The plan changed: the stops anew, the window repainted; false when the
  // station is gone (the caller closes the window then).
  bool NeueDaten();
  void NeuZeichnen();
  void Size(int W, int H) override;
  QString GetClassName() const override { return QStringLiteral("Gleisbelegung"); }
  QIcon GetIcon() override;
  // Over the session: an empty "Bearbeiten" menu, which the frame fills with undo and redo.
  QMenu *LoadBearbeitenMenu() override;

  // Mouse on the sheet (sheet coordinates).
  void MausDruck(QPoint p);
  void MausZug(QPoint p);
  void MausLos(QPoint p);
  void MausDoppel(QPoint p);
  // A drag ends without a change.
  void ZiehenAbbrechen();
  bool ZiehtGerade() const { return zieh_.has_value(); }
  // The stop being dragged, -1 when none.
  int64_t Gezogen() const { return zieh_ ? int64_t{zieh_->Halt} : -1; }
  // The status text for the point.
  std::string StatusText(QPoint p) const;
  RBelegungsStil Stil() const;

 protected:
  void keyPressEvent(QKeyEvent *e) override;
  void wheelEvent(QWheelEvent *e) override;

 private:
  struct RZiehen {
    uint32_t Halt;
    uint16_t Zug, Datum;
    uint16_t Original;  // the stop's track in the plan
    uint16_t Ziel;      // the track it is shown on now
    std::string Befund;
  };
  void geometrie();
  void modellMit(std::optional<std::pair<uint32_t, uint16_t>> verlegt);
  void titel();
  // The region a move of the dragged stop between the two tracks repaints.
  QRegion schrittRegion(uint16_t von, uint16_t nach) const;
  std::string zugText(uint16_t gleis) const;
  std::string gleisName(uint16_t gleis) const;
  void ziehenZu(uint16_t gleis);

  std::unique_ptr<TBelegungsUmgebung> eigene_;
  TBelegungsUmgebung &u_;
  const Tnode *knoten_;
  TBelegungsDaten daten_;
  std::optional<TGleisbelegung> modell_;
  RBelegungsGeometrie geo_;
  std::optional<RZiehen> zieh_;
  int radRest_ = 0;
};

// Opens a new track occupancy window of station bf in the session's frame and
// makes it the active one; nullptr when bf names no station or there is no frame.
TGleisbelegungFenster *GleisbelegungOeffnen(TEditorSitzung &sitzung, uint16_t bf);
