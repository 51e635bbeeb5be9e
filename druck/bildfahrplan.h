// The printed graphical timetable of one job: one page, drawn with QPainter on
// any paint device (printer, PDF, SVG, QImage) in its device pixels.
#pragma once

#include <QDate>
#include <QString>

#include <memory>

#include "auftrag.h"
#include "bildlayout.h"

class QFont;
class QPainter;
class TTrassikPlan;
struct RBlattPlan;

// The message of a sheet that does not fit on the page, and its caption.
QString DruckfehlerText();
QString DruckfehlerTitel();

// The page's font ("Arial", normal weight) by its cell height in pixels (ascent
// and descent, as the drawing interface sizes fonts), not by its character size.
QFont DruckSchrift(int zellhoehe);

// What the print run asks of a printout.
class TDruckSeite {
 public:
  virtual ~TDruckSeite() = default;
  virtual void BeginDocument() {}
  virtual void BeginPrinting() {}
  virtual void EndDocument() {}
  virtual void EndPrinting() {}
  virtual bool HasNextPage(int /*seite*/) { return false; }
  // Draws the page; false when the layout failed (the page is then incomplete).
  virtual bool PrintPage(int seite) = 0;
  virtual void SetPrintParams(QPainter *dc, int breite, int hoehe) = 0;
  // The document's name at the printer, the number of copies (one document
  // each), and the message when a page could not be drawn.
  virtual QString DokumentTitel() const = 0;
  virtual int DokumentKopien() const = 0;
  virtual QString Druckfehler() const { return DruckfehlerText(); }
};

// A printout of one job of the job list: its title and copies, and the
// painter and page size of the print parameters.
class TAuftragsDruck : public TDruckSeite {
 public:
  explicit TAuftragsDruck(RDruckAuftrag auftrag) : Auftrag(std::move(auftrag)), Kopien(Auftrag.Kopien) {}

  RDruckAuftrag Auftrag;
  uint16_t Kopien;

  void SetPrintParams(QPainter *dc, int breite, int hoehe) override;
  QString DokumentTitel() const override;
  int DokumentKopien() const override { return Kopien; }

 protected:
  QPainter *dc_ = nullptr;
  int breite_ = 0, hoehe_ = 0;
};

class TBildfahrplanDruck : public TAuftragsDruck {
 public:
  TBildfahrplanDruck(RDruckAuftrag auftrag, TTrassikPlan &plan);

  // Into an image: unturned texts copied from a picture of each, and texts and
  // train lines that later texts paint over left out. Off, everything is drawn
  // as on the other devices, with the same pixels.
  bool BildAbkuerzungen = true;
  // Into an image: the painter's clip is one band of a page drawn in bands
  // on several threads; shapes reaching across the band's edge are drawn
  // unclipped (what falls outside the band is not kept), so that the band's
  // pixels are those of the whole page.
  bool Band = false;
  // On a vector device (PDF, SVG): items given out in batches of equal paint
  // (TStapelSeite). Off, each item is drawn on its own, in order.
  bool VektorStapel = true;
  // For the header line: the plan file's name (empty: not shown) and the date.
  QString PlanName;
  QDate Druckdatum = QDate::currentDate();

  // "title – Linie(n): names – Datei: plan – date" of the header line.
  QString KopfzeilenText() const;

  bool PrintPage(int seite) override;

  // Draws the whole sheet; false when it does not fit (margins too large,
  // lines too wide for the resolution, a station without tracks, no station
  // steps). The plan's lines are in their loaded direction afterwards.
  bool Zeichnen(QPainter &p, int breite, int hoehe);
  // What the sheet needs of the plan, read at once (the lines are in their
  // loaded direction afterwards), and the sheet drawn from it alone: several
  // threads may draw from one reading at the same time.
  // With wie, an earlier reading of the same plan, its trains are shared
  // instead of read again (they do not depend on the sheet).
  std::shared_ptr<const RBlattPlan> PlanLesen(const RBlattPlan *wie = nullptr);
  bool Zeichnen(QPainter &p, int breite, int hoehe, const RBlattPlan &plan);

 private:
  void KopfzeileZeichnen(QPainter &p, const TBildLayout &L);
  TTrassikPlan &plan_;
};
