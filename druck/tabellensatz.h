// The table renderer: lays the sheets of the timetable tables out on pages of
// a paint device (printer, PDF, SVG, image) and draws them with QPainter.
// Type is at least 9 pt on paper; wide tables wrap their texts, a line table
// too wide for the page continues its train columns on further pages; every
// page ends with a footer (plan file, title, kind, page n/m, date).
#pragma once

#include <QFont>
#include <QList>
#include <QLineF>
#include <QRawFont>
#include <QRectF>
#include <QString>

#include <memory>
#include <vector>

#include "tabellen/tabellen.h"

class QPainter;
class TTabellenZeichner;

// What every page's footer names.
struct RFusszeile {
  QString Datei;  // the plan's file name
  QString Titel;  // the job's title
  QString Art;    // "Buchfahrplan", ...
  QString Datum;  // the date of printing, "dd.MM.yyyy"
};

class TTabellenSatz {
 public:
  TTabellenSatz(std::vector<tabellen::RBlatt> blaetter, RFusszeile fuss);
  ~TTabellenSatz();

  // Lays the sheets out for pages of breite × hoehe pixels at dpi; false when
  // the tables do not fit on such a page. Drawn on a device of another
  // resolution, the painter is scaled to it.
  bool Setzen(double dpi, int breite, int hoehe);
  double Dpi() const { return dpi_; }
  int Seiten() const { return static_cast<int>(seiten_.size()); }
  // Draws page 1..Seiten() with the painter's origin at the page's top left.
  // Not on two threads at once: another thread draws with a TTabellenZeichner of its own.
  void Zeichnen(QPainter &p, int seite) const;
  // Every text of a page and its box in the layout's pixels (what Zeichnen covers).
  struct RTextBox {
    QString Text;
    QRectF Box;
  };
  std::vector<RTextBox> TextBoxen(int seite) const;
  // The smallest type of the pages in points.
  double KleinsteSchrift() const;

  static QString FehlerText();

 private:
  enum Schrift : uint8_t { STitel, SKopf, SUeberschrift, SSpaltenKopf, SZelle, SFuss, SAnzahl };
  // A text as laid out, once for all places it stands in that font.
  struct RTextArt {
    QString Text;
    qreal Breite;
    uint8_t Schrift;
  };
  struct RText {
    QPointF Grundlinie;  // left end of the baseline
    uint32_t Art;        // index into texte_
  };
  struct RSeite {
    std::vector<RText> Texte;
    std::vector<QLineF> Linien;
  };
  struct Setzer;
  static QFont Schrift(int schrift, double dpi);

  std::vector<tabellen::RBlatt> blaetter_;
  RFusszeile fuss_;
  QFont schriften_[SAnzahl];
  double dpi_ = 0;
  qreal oberlaenge_[SAnzahl] = {}, unterlaenge_[SAnzahl] = {};
  std::vector<RTextArt> texte_;
  std::vector<RSeite> seiten_;
  mutable std::unique_ptr<TTabellenZeichner> zeichner_;
  friend struct Setzer;
  friend class TTabellenZeichner;
};

// Draws the pages of a laid-out TTabellenSatz, which it only reads. It keeps
// what drawing on one thread needs: fonts of its own, made on first use, and
// every text shaped once into glyphs. A thread that draws pages while another
// does uses a zeichner of its own over the same TTabellenSatz.
class TTabellenZeichner {
 public:
  explicit TTabellenZeichner(const TTabellenSatz &satz);
  ~TTabellenZeichner();
  // Draws page 1..Seiten() of the layout as TTabellenSatz::Zeichnen does.
  void Zeichnen(QPainter &p, int seite);

 private:
  // The glyphs of a page in one font, gathered to be drawn as one run.
  struct RLauf {
    QRawFont Schrift;
    QList<quint32> Glyphen;
    QList<QPointF> Orte;
  };
  // The glyphs of a text in one of the fonts: a stretch of glyphen_/orte_.
  struct RStueck {
    uint32_t Von, Anzahl;
    uint16_t Lauf;  // index into laeufe_
  };
  void Formen(uint32_t text);
  const TTabellenSatz &satz_;
  std::vector<QFont> schriften_;
  // Per text of the layout: its first piece and how many, once shaped.
  std::vector<uint32_t> erstes_;
  std::vector<uint16_t> stuecke_;
  std::vector<RStueck> alleStuecke_;
  std::vector<quint32> glyphen_;
  std::vector<QPointF> orte_;
  std::vector<RLauf> laeufe_;
};
