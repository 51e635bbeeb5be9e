// The network window "Streckennetz": the database status text, the sheet with
// the station network, and the list of the plan's timetable lines.
#pragma once

#include <QCursor>
#include <QListWidget>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

#include "editordaten.h"
#include "farben.h"
#include "netzbedienung.h"
#include "sitzung.h"
#include "uikit/gdi.h"
#include "uikit/mdiwindow.h"

class QLabel;

// ---- the network picture's arithmetic (the core's, in Qt's types) ----

using netz::LinienFarbenListe;
using netz::NetzHitTest;
using netz::TNetzModus;

inline netz::RFlaeche Flaeche(QSize s) { return netz::RFlaeche{s.width(), s.height()}; }
// A relative point drawn on a sheet of the given size, and a pixel as relative point.
QPoint RelZuPixel(const RRelPunkt &p, QSize sheet);
RRelPunkt PixelZuRel(QPoint p, QSize sheet);

// The station's label: its short name cut to five characters.
QString NetzLabel(const TFahrplanDaten &daten, uint16_t bf);

// Paints the network of a plan: edges first (by their number of line colours),
// then the station boxes with their labels; markiert (0: none) is filled red.
// The box size grows with the labels.
void NetzZeichnen(QPainter &p, const TFahrplanDaten &daten, const TFarbWerkzeuge &farben, QSize sheet,
                  uint16_t markiert, const QFont &font, RRechteckGroesse &groesse);

// The division of the window's client area (t1, t2: text heights of the status
// text's and the line list's fonts).
struct RNetzLayout {
  QRect Status, Sheet, Liste;
};
RNetzLayout NetzLayout(int w, int h, int t1, int t2);
// The area to repaint while a station moves (netz::VerschiebeRechteck).
QRect VerschiebeRechteck(QPoint alt, QPoint neu, const std::vector<QPoint> &nachbarn, const RRechteckGroesse &g);
// Whether a station released at the pixel goes back where it was (netz::ZurueckLegen).
bool ZurueckLegen(QPoint pixel, QSize sheet, const RRechteckGroesse &g);

// The entries of the line list: name, " ", tab, colour, in the plan's line order.
QStringList LinienListe(const TFahrplanDaten &daten);

// The database status text.
QString DatenbankStatusText(bool offen, const QString &dateiname);

// ---- windows ----

class TNetzFenster;

// The modal dialogs of the network window (tests put scripted ones in their place).
class TNetzDialoge {
 public:
  virtual ~TNetzDialoge() = default;
  // The station selection of the open database: the chosen number, 0 for none.
  virtual uint16_t BahnhofWaehlen(QWidget *owner, const QString &titel) = 0;
  // The edit-list dialog of a new line: name and chosen entry (from 1); true on OK.
  virtual bool NeueLinie(QWidget *owner, QString &name, int &auswahl, const QStringList &farben) = 0;
  // Station information of a node, and line information of line nr (list order).
  virtual void BfInfo(QWidget *owner, uint16_t bf) = 0;
  virtual void LinienInfo(TNetzFenster *owner, uint16_t nr) = 0;
};

// The real dialogs, on the session's database and plan.
class TEchteNetzDialoge : public TNetzDialoge {
 public:
  explicit TEchteNetzDialoge(TEditorSitzung &sitzung) : sitzung_(sitzung) {}
  uint16_t BahnhofWaehlen(QWidget *owner, const QString &titel) override;
  bool NeueLinie(QWidget *owner, QString &name, int &auswahl, const QStringList &farben) override;
  void BfInfo(QWidget *owner, uint16_t bf) override;
  void LinienInfo(TNetzFenster *owner, uint16_t nr) override;

 private:
  TEditorSitzung &sitzung_;
};

// The sheet: translates the mouse into the rules of netz::TNetzBedienung and
// paints the network.
class TNetzSheet : public QWidget {
  Q_OBJECT
 public:
  using TModus = TNetzModus;
  static constexpr TNetzModus Normal = TNetzModus::Normal, Setzen = TNetzModus::Setzen,
                              Verschieben = TNetzModus::Verschieben, LinienAnfang = TNetzModus::LinienAnfang,
                              LinienEnde = TNetzModus::LinienEnde;

  TNetzSheet(TNetzFenster *fenster);

  netz::TNetzBedienung Bedienung;
  // The rules' state, by its names.
  uint16_t &BfMarkiert = Bedienung.BfMarkiert;
  TNetzModus &Modus = Bedienung.Modus;
  uint16_t &ZuSetzenderBf = Bedienung.ZuSetzenderBf;
  uint16_t &AnfangBf = Bedienung.AnfangBf;
  const gdi::Brush MarkierBrush = gdi::Brush::solid(QColor(255, 0, 0));
  // The system arrow, "setzen", "verschieben", "startlinie", "endelinie".
  QCursor cursor[5];

  // Invalidates the whole sheet.
  void NeuZeichnen() { update(); }
  // Placing: the next left click puts database station nr there.
  void SetzBahnhof(uint16_t nr);
  void AbortEdit();
  void StartLine();
  // The station information of the marked station.
  void NodeInfo();
  // No station marked and no mode: the plan was emptied or loaded.
  void Zuruecksetzen();
  // Selects the station nearest to the pixel (right press, or a left press in Normal).
  void Markieren(QPoint pixel);
  // Escape: a placing mode ends, a dragged station goes back.
  void Escape();
  RRelPunkt MausRel(QPoint pixel) const { return PixelZuRel(pixel, size()); }
  // The pointer of the present mode.
  void ModusZeigen() { setCursor(cursor[int(Modus)]); }
  // Carries out what the rules answered: pointer, repaint, status, message box.
  void Anwenden(const netz::RNetzWirkung &w);

 protected:
  void paintEvent(QPaintEvent *) override;
  void mousePressEvent(QMouseEvent *e) override;
  void mouseMoveEvent(QMouseEvent *e) override;
  void mouseReleaseEvent(QMouseEvent *e) override;
  void mouseDoubleClickEvent(QMouseEvent *e) override;

 private:
  void setzen(QPoint pixel);
  void verschieben(QPoint pixel);
  void loslassen(QPoint pixel);
  TEditorFahrplanDaten &plan() const;
  TEditorSitzung &sitzung() const;
  TNetzFenster *fenster_;
  Qt::MouseButton gedrueckt_ = Qt::NoButton;
  uint16_t setzenHandle_ = 0;  // the database of the station being placed
};

class TNetzFenster : public TFahrplanMDIchild, public TNetzAnzeige {
  Q_OBJECT
 public:
  TNetzFenster(TNewMDIWindow *frame, TEditorSitzung &sitzung);
  ~TNetzFenster() override;

  TEditorSitzung &Sitzung() const { return sitzung_; }

  QString neuLinieName;
  TGraphenFarbe neuLinieFarbe = TGraphenFarbe::schwarz;
  TNetzSheet *Sheet;
  QListWidget *ListBox;     // id 19
  QLabel *DatenbankStatic;  // id 20

  // The dialogs in use (not owned; nullptr: the real ones).
  void SetDialoge(TNetzDialoge *d) { dialoge_ = d ? d : &echteDialoge_; }
  TNetzDialoge &Dialoge() const { return *dialoge_; }

  // Repaints the sheet and refills the line list.
  void NeueDaten() override;
  // The plan was emptied or loaded: no mark, no mode, then NeueDaten.
  void PlanGewechselt() override;
  void ListBoxFuellen();
  // A station is being dragged.
  bool Beschaeftigt() const override { return Sheet->Modus == TNetzSheet::Verschieben; }
  // The status text of the open database; placing a station ends with the database.
  void UpdateDatenbankStatic();

  void CMBahnhofDazu();
  // A station may be attached to station markiert (none: only to an empty
  // network); otherwise the refusal is shown.
  bool AnfuegenErlaubt(uint16_t markiert);
  void CMBahnhofLoeschen();
  void CMBahnhofInfo();
  // The track occupancy window of the marked station, nothing if none is marked.
  void CMGleisbelegung();
  void CMLinieDazu();
  void CMLinieLoeschen();
  void CMLinieInfo();
  void CMLinieUmdrehen();
  // The line-end message of the sheet: a line from start to end.
  void WMLinienEnde(uint16_t start, uint16_t ende);
  // The selected line's colour, or none.
  std::optional<TLinienFarbe> GewaehlteLinie() const;

  // A message box of the rules over the window.
  void Melden(const netz::RNetzMeldung &m);

  QString GetClassName() const override { return QStringLiteral("NetzFenster"); }
  QMenu *LoadBearbeitenMenu() override;
  void Size(int width, int height) override;

 protected:
  void keyPressEvent(QKeyEvent *e) override;

 private:
  TEditorSitzung &sitzung_;
  TEchteNetzDialoge echteDialoge_;
  TNetzDialoge *dialoge_ = &echteDialoge_;
};
