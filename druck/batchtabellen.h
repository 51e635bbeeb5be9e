// The timetable tables in the batch mode: --buchfahrplan, --aushang and
// --streckenfahrplan, as pages (PDF, SVG, PNG) or as CSV data.
#pragma once

#include <QString>

#include <memory>

#include "batch.h"
#include "batchausgabe.h"
#include "tabellen/tabellen.h"
#include "tabellensatz.h"

// The tables of a run: laid out for A4 portrait at 600 dpi when the first
// page is asked for, drawn scaled on devices of other resolutions.
class TTabellenSeiten : public TSeitenQuelle {
 public:
  TTabellenSeiten(tabellen::RPlan plan, tabellen::RAuswahl wahl, const QString &datei, const QString &titel);
  ~TTabellenSeiten() override;

  int SeitenAnzahl() const override;
  QString Titel(int seite) const override;
  bool Zeichnen(int seite, QPainter &p, QSize groesse, int dpi, QString &fehler) override;
  // Shares the laid-out pages; draws them with fonts and glyphs of its own.
  std::unique_ptr<TSeitenQuelle> Zweig() const override;
  // The tables as CSV (UTF-8).
  std::string Csv() const;
  const TTabellenSatz *Satz() const;

 private:
  bool Gesetzt() const;
  tabellen::RPlan plan_;
  tabellen::RAuswahl wahl_;
  std::unique_ptr<tabellen::TTabellenRechner> rechner_;
  QString titel_;
  RFusszeile fuss_;
  mutable std::shared_ptr<const TTabellenSatz> satz_;
  mutable bool gesetzt_ = false;
};

// The maker of a table kind's pages over the loaded plan: the subjects named
// by --zug, --bahnhof or --linie (every one without them). A name the plan
// lacks, or a subject switch of another kind, ends with BatchAufruf.
std::unique_ptr<TSeitenQuelle> TabellenSeiten(tabellen::TArt art, const RBatchAuftrag &auftrag, TTrassikPlan &plan,
                                              int &code, QString &fehler);

// The output format "csv": the tables as data, for table kinds only.
int CsvZeichnen(TSeitenQuelle &seiten, const QString &datei, const RBatchAuftrag &auftrag, RBatchAusgabe &ausgabe,
                QString &fehler);
