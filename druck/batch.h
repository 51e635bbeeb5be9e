// The batch mode of druck: pages to PDF, SVG or PNG without any window.
//
// A run is one loop: the switches are read into an RBatchAuftrag, the page
// kind makes its pages (a TSeitenQuelle) over the loaded plan, every output
// format draws every page into memory, and only when all of them were drawn
// are the files checked and written (batchausgabe.h). New page kinds and
// switches are entered in the tables of batcharten.cpp.
#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "auftrag.h"

class QPainter;
class TTrassikPlan;

enum BatchErgebnis {
  BatchOk = 0,
  BatchAufruf = 1,      // bad command line
  BatchLadefehler = 2,  // the plan could not be loaded
  BatchNichtsZuDrucken = 3,
  BatchNichtSchreibbar = 4,
};

// One output: its format ("pdf", "svg", "png", ...) and its file name.
struct RBatchZiel {
  QString Format;
  QString Datei;
};

// The command line of a batch run.
struct RBatchAuftrag {
  QString Plan;
  // The page kind: the switch that chose it, empty for the graphical timetable.
  QString Art;
  std::vector<RBatchZiel> Ziele;
  int Dpi = 150;
  // The lines of the one sheet (--linie), empty: one page per line of the plan.
  std::vector<RPapierLinie> Linien;
  // Values of switches that only a page kind reads, by switch name, in order.
  std::map<QString, QStringList> Werte;
  bool Hilfe = false;
  // --drucker-liste: only the list of printers, no plan.
  bool DruckerListe = false;
  // Files the run reads; no output may be one of them. BatchMain adds the
  // plan and Druck.ini.
  QStringList Eingaben;
};

// The pages of one run, as any output format asks for them.
class TSeitenQuelle {
 public:
  virtual ~TSeitenQuelle() = default;
  virtual int SeitenAnzahl() const = 0;
  // The title of a page (the document title of a PDF is that of the first page).
  virtual QString Titel(int seite) const = 0;
  virtual bool Querformat(int /*seite*/) const { return false; }
  // Draws page seite (0-based) on p, a white page of groesse device pixels at
  // dpi. False and the reason when the page cannot be drawn (the run then
  // ends with BatchNichtsZuDrucken and writes nothing).
  virtual bool Zeichnen(int seite, QPainter &p, QSize groesse, int dpi, QString &fehler) = 0;
  // A second source over the same pages for drawing on another thread: it
  // shares what this one has computed and keeps its own caches, so that both
  // may draw at the same time. Null when the pages are drawn one at a time.
  virtual std::unique_ptr<TSeitenQuelle> Zweig() const { return nullptr; }
  // Whether a page may be drawn into an image in horizontal bands on several
  // threads, one branch each (bildbaender.h): the source then takes its
  // painter's clip for a band and draws what reaches across the band's edge
  // unclipped, so that each band has the pixels of the whole page.
  virtual bool InBaendern() const { return false; }
};

// A switch of the batch mode.
struct RBatchSchalter {
  const char *Name;  // "--linie"
  const char *Kurz;  // "-h", or nullptr
  // How many words follow as its values; one value may also be given as
  // --name=wert. With WertFreigestellt the one value is optional: given as
  // --name=wert, or as the next word when that is no switch and the plan file
  // is given elsewhere (druck --drucker NAME PLAN). Its Lesen gets no value
  // without one, and judges an empty one itself.
  int Werte = 0;
  bool WertFreigestellt = false;
  // Takes the switch into the request; false and the reason when it makes no sense.
  std::function<bool(RBatchAuftrag &auftrag, const QStringList &werte, QString &fehler)> Lesen;
  // For --help: the value words and the description (lines split at '\n').
  const char *Wertname = "";
  const char *Hilfe = "";
};

// A kind of page: the switch that chooses it (empty for the graphical
// timetable, which needs none) and the maker of its pages over the loaded plan.
// The maker answers nullptr and sets code (BatchAufruf, BatchNichtsZuDrucken)
// and fehler when there is nothing to print.
struct RSeitenArt {
  const char *Schalter;
  std::function<std::unique_ptr<TSeitenQuelle>(const RBatchAuftrag &auftrag, TTrassikPlan &plan, int &code,
                                               QString &fehler)>
      Machen;
};

// The tables (batcharten.cpp).
const std::vector<RBatchSchalter> &BatchSchalter();
const std::vector<RSeitenArt> &SeitenArten();

// Helpers for the switch table: a page kind switch with its output file, an
// output whose format follows from the file's extension, a value kept in Werte.
bool ArtWaehlen(RBatchAuftrag &auftrag, const QString &schalter, QString &fehler);
bool ZielNachEndung(RBatchAuftrag &auftrag, const QString &datei, QString &fehler);
bool WertMerken(RBatchAuftrag &auftrag, const QString &schalter, const QStringList &werte);

// True when the arguments ask for the batch mode: any switch, known or not.
bool IstBatchAufruf(const QStringList &argumente);
// Reads the switches; false and the reason when they make no sense.
bool BatchLesen(const QStringList &argumente, RBatchAuftrag &auftrag, QString &fehler);
// The usage lines, and the whole help of --help.
QString BatchAufrufText();
QString BatchHilfe();

// The graphical timetable's jobs of the request over the loaded plan (options
// from Druck.ini). Lines the plan lacks are reported in fehler.
std::vector<RDruckAuftrag> BatchSeiten(const RBatchAuftrag &auftrag, TTrassikPlan &plan, QString &fehler);
// Those jobs as pages; the plan file's name goes into their header lines.
std::unique_ptr<TSeitenQuelle> BildfahrplanSeiten(std::vector<RDruckAuftrag> seiten, TTrassikPlan &plan,
                                                  const QString &planName = QString());

// Draws every page of every output of the request, then writes them all;
// answers the exit code. Nothing is written unless every page was drawn.
int BatchAusgeben(const RBatchAuftrag &auftrag, TSeitenQuelle &seiten);

// Reads the switches; on a bad command line the reason and the usage go to
// standard error (no application is needed), and the run ends with BatchAufruf.
bool BatchAufrufLesen(const QStringList &argumente, RBatchAuftrag &auftrag);
// The whole batch run after the switches were read (a QGuiApplication must exist).
int BatchMain(const RBatchAuftrag &auftrag);

// A message to standard error, "druck: " before it.
void BatchMeldung(const QString &text);
