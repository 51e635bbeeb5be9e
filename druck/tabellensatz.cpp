#include "tabellensatz.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QPainter>
#include <QStringList>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "platform/text.h"

namespace {

constexpr double MmProZoll = 25.4;
// The type sizes in points: title, header lines, section headings, column
// headers, cells, footer. None below 9 pt.
constexpr double Punkte[] = {14, 10, 11, 9.5, 10, 9};
constexpr bool Fett[] = {true, false, true, true, false, false};

QString Q(const std::string &cp) { return platform::fromCp1252(cp); }

}  // namespace

QString TTabellenSatz::FehlerText() {
  return QStringLiteral(
      "Die Tabelle passt in der Breite nicht auf das Papier! Wählen Sie ein größeres Papierformat oder das "
      "Querformat.");
}

TTabellenSatz::TTabellenSatz(std::vector<tabellen::RBlatt> blaetter, RFusszeile fuss)
    : blaetter_(std::move(blaetter)), fuss_(std::move(fuss)) {}

TTabellenSatz::~TTabellenSatz() = default;

double TTabellenSatz::KleinsteSchrift() const {
  double p = 1e9;
  for (const QFont &f : schriften_) p = std::min(p, f.pixelSize() * 72.0 / dpi_);
  return p;
}

// ---------------------------------------------------------------- layout

struct TTabellenSatz::Setzer {
  TTabellenSatz &s;
  std::vector<QFontMetricsF> fm;
  // The advance of every character, per font, filled as characters come up
  // (kerning is off, so a text is as wide as its characters together).
  std::vector<std::vector<qreal>> vorschub;
  qreal links = 0, rechts = 0, oben = 0, unten = 0;  // the area of the page body
  qreal pad = 0, vpad = 0, abstand = 0;
  std::vector<RSeite> seiten;
  std::size_t ziel = 0;  // the page texts and lines go to
  qreal y = 0;
  bool fehler = false;

  explicit Setzer(TTabellenSatz &satz) : s(satz), vorschub(SAnzahl, std::vector<qreal>(65536, -1)) {
    for (int i = 0; i < SAnzahl; ++i) fm.emplace_back(s.schriften_[i]);
  }

  qreal Breite(int schrift, QStringView t) {
    std::vector<qreal> &v = vorschub[static_cast<std::size_t>(schrift)];
    qreal b = 0;
    for (const QChar c : t) {
      if (c.isSurrogate()) return fm[static_cast<std::size_t>(schrift)].horizontalAdvance(t.toString());
      qreal &a = v[c.unicode()];
      if (a < 0) a = fm[static_cast<std::size_t>(schrift)].horizontalAdvance(c);
      b += a;
    }
    return b;
  }
  // Never less than the height of the letters: some fonts have a negative leading.
  qreal Zeilenabstand(int schrift) const {
    const QFontMetricsF &m = fm[static_cast<std::size_t>(schrift)];
    return std::max(m.lineSpacing(), m.ascent() + m.descent());
  }
  qreal Oberlaenge(int schrift) const { return fm[static_cast<std::size_t>(schrift)].ascent(); }

  // The text in lines no wider than breite: at line breaks, then at blanks;
  // a word wider than the line is broken between its characters.
  QStringList Umbrechen(int schrift, const QString &text, qreal breite) {
    if (!text.contains(QLatin1Char('\n')) && Breite(schrift, text) <= breite) return QStringList{text};
    QStringList zeilen;
    for (const QString &absatz : text.split(QLatin1Char('\n'))) {
      if (Breite(schrift, absatz) <= breite) {
        zeilen << absatz;
        continue;
      }
      QString zeile;
      for (QString wort : absatz.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString versuch = zeile.isEmpty() ? wort : zeile + QLatin1Char(' ') + wort;
        if (Breite(schrift, versuch) <= breite) {
          zeile = versuch;
          continue;
        }
        if (!zeile.isEmpty()) zeilen << zeile;
        zeile.clear();
        while (Breite(schrift, wort) > breite) {
          int n = 1;
          while (n < wort.size() && Breite(schrift, wort.left(n + 1)) <= breite) ++n;
          zeilen << wort.left(n);
          wort = wort.mid(n);
        }
        zeile = wort;
      }
      if (!zeile.isEmpty() || zeilen.isEmpty()) zeilen << zeile;
    }
    return zeilen;
  }

  // Every text once per font: the pages hold its index.
  QHash<QString, uint32_t> textIndex[SAnzahl];
  void Text(int schrift, const QString &t, qreal x, qreal oberkante) {
    if (t.isEmpty()) return;
    QHash<QString, uint32_t> &index = textIndex[schrift];
    auto it = index.constFind(t);
    if (it == index.constEnd()) {
      it = index.insert(t, static_cast<uint32_t>(s.texte_.size()));
      s.texte_.push_back(RTextArt{t, Breite(schrift, t), static_cast<uint8_t>(schrift)});
    }
    seiten[ziel].Texte.push_back(RText{QPointF(x, oberkante + Oberlaenge(schrift)), *it});
  }
  // Lines of text from y downwards; answers the height used.
  qreal Zeilen(int schrift, const QStringList &z, qreal x, qreal breite, bool rechtsbuendig, qreal oben) {
    qreal yy = oben;
    for (const QString &t : z) {
      Text(schrift, t, rechtsbuendig ? x + breite - Breite(schrift, t) : x, yy);
      yy += Zeilenabstand(schrift);
    }
    return yy - oben;
  }
  qreal Hoehe(int schrift, int zeilen) const { return zeilen * Zeilenabstand(schrift); }

  // ---------------------------------------------------------------- columns

  struct RSpaltenPlan {
    std::vector<std::size_t> Spalten;  // indices into the section's columns
    std::vector<qreal> Breiten;        // with padding
  };

  struct RMass {
    qreal Min = 0, Nat = 0;
  };

  // The widest piece of the text between the given separators.
  qreal Breitestes(int schrift, QStringView t, bool anLeerzeichen) {
    qreal m = 0, b = 0;
    for (const QChar c : t) {
      if (c == QLatin1Char('\n') || (anLeerzeichen && c == QLatin1Char(' '))) {
        m = std::max(m, b);
        b = 0;
      } else {
        b += Breite(schrift, QStringView(&c, 1));
      }
    }
    return std::max(m, b);
  }
  qreal LaengstesWort(int schrift, QStringView t) { return Breitestes(schrift, t, true); }
  qreal BreitesteZeile(int schrift, QStringView t) { return Breitestes(schrift, t, false); }

  // The texts of a section's cells, converted once.
  const tabellen::RAbschnitt *texteVon = nullptr;
  std::vector<std::vector<QString>> texte;
  const std::vector<std::vector<QString>> &Texte(const tabellen::RAbschnitt &a) {
    if (texteVon != &a) {
      texte.clear();
      texte.reserve(a.Zeilen.size());
      for (const auto &z : a.Zeilen) {
        std::vector<QString> t;
        t.reserve(z.size());
        for (const std::string &c : z) t.push_back(Q(c));
        texte.push_back(std::move(t));
      }
      texteVon = &a;
    }
    return texte;
  }
  // The column widths of a section, by the length at which words break.
  std::map<std::pair<const tabellen::RAbschnitt *, int>, std::vector<RMass>> masse;
  const std::vector<RMass> &MasseVon(const tabellen::RAbschnitt &a, int zeichen) {
    auto it = masse.find({&a, zeichen});
    if (it == masse.end()) it = masse.emplace(std::make_pair(&a, zeichen), Masse(a, zeichen)).first;
    return it->second;
  }

  // The smallest and natural widths of the columns. Wrapping columns and the
  // column headers may break words longer than `zeichen` average characters
  // (0: words stay whole).
  std::vector<RMass> Masse(const tabellen::RAbschnitt &a, int zeichen) {
    const qreal kappe = zeichen > 0 ? zeichen * fm[SZelle].averageCharWidth() : 1e12;
    std::vector<RMass> m(a.Spalten.size());
    for (std::size_t c = 0; c < a.Spalten.size(); ++c) {
      const tabellen::RSpalte &sp = a.Spalten[c];
      qreal zelleNat = 0, zelleWort = 0;
      for (const auto &z : Texte(a)) {
        if (c >= z.size() || z[c].isEmpty()) continue;
        zelleNat = std::max(zelleNat, BreitesteZeile(SZelle, z[c]));
        if (sp.Umbrechbar) zelleWort = std::max(zelleWort, LaengstesWort(SZelle, z[c]));
      }
      const QString kopf = Q(sp.Titel);
      const qreal kopfNat = Breite(SSpaltenKopf, kopf);
      // Column headers break later than cells: their words are short, but for names.
      const qreal kopfKappe = zeichen > 0 ? (zeichen + 3) * fm[SSpaltenKopf].averageCharWidth() : 1e12;
      const qreal kopfWort = std::min(LaengstesWort(SSpaltenKopf, kopf), kopfKappe);
      const qreal zelleMin = sp.Umbrechbar ? std::min(zelleWort, kappe) : zelleNat;
      m[c].Min = std::max(zelleMin, kopfWort) + 2 * pad;
      m[c].Nat = std::max({zelleNat, kopfNat, m[c].Min - 2 * pad}) + 2 * pad;
    }
    return m;
  }

  // Widths for the columns: their natural widths when they fit, else the room
  // left over shared out above the smallest widths. Empty when not even those fit.
  std::optional<std::vector<qreal>> Verteilen(const std::vector<RMass> &m, const std::vector<std::size_t> &spalten) {
    const qreal platz = rechts - links;
    qreal nat = 0, min = 0;
    for (std::size_t c : spalten) nat += m[c].Nat, min += m[c].Min;
    std::vector<qreal> b;
    if (nat <= platz) {
      for (std::size_t c : spalten) b.push_back(m[c].Nat);
      return b;
    }
    if (min > platz) return std::nullopt;
    const qreal anteil = nat > min ? (platz - min) / (nat - min) : 0;
    for (std::size_t c : spalten) b.push_back(m[c].Min + (m[c].Nat - m[c].Min) * anteil);
    return b;
  }

  // The column groups of a sheet: one with every column, or, for a sheet with
  // fixed columns that does not fit, the fixed columns with as many others as fit.
  std::vector<std::vector<std::size_t>> Gruppen(const tabellen::RBlatt &b, const std::vector<RMass> &m,
                                                std::size_t spalten) {
    std::vector<std::size_t> alle(spalten);
    for (std::size_t c = 0; c < spalten; ++c) alle[c] = c;
    qreal nat = 0;
    for (std::size_t c = 0; c < spalten; ++c) nat += m[c].Nat;
    if (b.FesteSpalten == 0 || b.FesteSpalten >= spalten || nat <= rechts - links) return {alle};
    const std::size_t f = b.FesteSpalten;
    qreal fest = 0, festMin = 0, weitesteAndere = 0;
    for (std::size_t c = 0; c < f; ++c) fest += m[c].Nat, festMin += m[c].Min;
    for (std::size_t c = f; c < spalten; ++c) weitesteAndere = std::max(weitesteAndere, m[c].Min);
    if (fest + 4 * weitesteAndere > rechts - links) fest = festMin;
    // The others are packed at their smallest widths (long train names wrap in
    // the column header).
    std::vector<std::vector<std::size_t>> g;
    std::vector<std::size_t> aktuell;
    qreal breite = fest;
    for (std::size_t c = f; c < spalten; ++c) {
      if (!aktuell.empty() && breite + m[c].Min > rechts - links) {
        g.push_back(aktuell);
        aktuell.clear();
        breite = fest;
      }
      aktuell.push_back(c);
      breite += m[c].Min;
    }
    g.push_back(aktuell);
    for (auto &gruppe : g)
      for (std::size_t c = f; c-- > 0;) gruppe.insert(gruppe.begin(), c);
    return g;
  }

  // ---------------------------------------------------------------- pages

  const tabellen::RBlatt *blatt = nullptr;
  int teil = 0, teile = 1;

  void NeueSeite(bool fortsetzung) {
    seiten.emplace_back();
    ziel = seiten.size() - 1;
    y = oben;
    QString titel = Q(blatt->Titel);
    if (teile > 1) titel += QStringLiteral(" \u2013 Teil %1/%2").arg(teil + 1).arg(teile);
    if (fortsetzung) titel += QStringLiteral(" (Fortsetzung)");
    y += Zeilen(STitel, Umbrechen(STitel, titel, rechts - links), links, rechts - links, false, y);
    for (const std::string &k : blatt->Kopf)
      y += Zeilen(SKopf, Umbrechen(SKopf, Q(k), rechts - links), links, rechts - links, false, y);
    y += abstand;
  }

  qreal Rest() const { return unten - y; }

  // The wrapped cells of one row.
  std::vector<QStringList> Zellen(const tabellen::RAbschnitt &a, std::size_t zeile, const RSpaltenPlan &p) {
    std::vector<QStringList> z;
    const auto &r = Texte(a)[zeile];
    for (std::size_t i = 0; i < p.Spalten.size(); ++i) {
      const std::size_t c = p.Spalten[i];
      z.push_back(Umbrechen(SZelle, c < r.size() ? r[c] : QString(), p.Breiten[i] - 2 * pad));
    }
    return z;
  }

  qreal KopfzeileHoehe(const tabellen::RAbschnitt &a, const RSpaltenPlan &p, std::vector<QStringList> &kopf) {
    int zeilen = 1;
    kopf.clear();
    for (std::size_t i = 0; i < p.Spalten.size(); ++i) {
      kopf.push_back(Umbrechen(SSpaltenKopf, Q(a.Spalten[p.Spalten[i]].Titel), p.Breiten[i] - 2 * pad));
      zeilen = std::max(zeilen, static_cast<int>(kopf.back().size()));
    }
    return Hoehe(SSpaltenKopf, zeilen) + 2 * vpad;
  }

  void Kopfzeile(const tabellen::RAbschnitt &a, const RSpaltenPlan &p, const std::vector<QStringList> &kopf,
                 qreal hoehe) {
    qreal x = links;
    for (std::size_t i = 0; i < p.Spalten.size(); ++i) {
      const bool re = a.Spalten[p.Spalten[i]].Rechts;
      Zeilen(SSpaltenKopf, kopf[i], x + pad, p.Breiten[i] - 2 * pad, re, y + vpad);
      x += p.Breiten[i];
    }
    y += hoehe;
    seiten[ziel].Linien.emplace_back(links, y, x, y);
  }

  qreal UeberschriftHoehe(const QString &u) {
    return u.isEmpty() ? 0 : Hoehe(SUeberschrift, Umbrechen(SUeberschrift, u, rechts - links).size());
  }
  void Ueberschrift(const QString &u) {
    if (!u.isEmpty())
      y += Zeilen(SUeberschrift, Umbrechen(SUeberschrift, u, rechts - links), links, rechts - links, false, y);
  }

  void Abschnitt(const tabellen::RAbschnitt &a, const std::vector<std::size_t> &gruppe, bool erster) {
    const QString ueberschrift = Q(a.Ueberschrift);
    if (!erster) y += abstand;
    if (a.Zeilen.empty() || a.Spalten.empty()) {
      const QStringList leer = Umbrechen(SZelle, Q(a.Leer), rechts - links);
      if (UeberschriftHoehe(ueberschrift) + Hoehe(SZelle, leer.size()) > Rest()) NeueSeite(true);
      Ueberschrift(ueberschrift);
      y += Zeilen(SZelle, leer, links, rechts - links, false, y);
      return;
    }
    RSpaltenPlan p;
    p.Spalten = gruppe;
    // On narrow paper long words break sooner.
    std::optional<std::vector<qreal>> breiten;
    for (int zeichen : {0, 12, 8, 5, 3})
      if ((breiten = Verteilen(MasseVon(a, zeichen), gruppe))) break;
    if (!breiten) {
      fehler = true;
      return;
    }
    p.Breiten = *breiten;
    std::vector<QStringList> kopf;
    const qreal kopfHoehe = KopfzeileHoehe(a, p, kopf);
    const std::size_t gr = std::max<std::size_t>(1, a.ZeilenProGruppe);
    const qreal zeilenHoehe = Zeilenabstand(SZelle);
    const qreal voll = unten - oben;  // a whole page body, without the sheet's header
    bool kopfDa = false;
    auto kopfSetzen = [&](bool fortsetzung) {
      Ueberschrift(fortsetzung && !ueberschrift.isEmpty() ? ueberschrift + QStringLiteral(" (Fortsetzung)")
                                                          : ueberschrift);
      Kopfzeile(a, p, kopf, kopfHoehe);
      kopfDa = true;
    };
    for (std::size_t z0 = 0; z0 < a.Zeilen.size(); z0 += gr) {
      const std::size_t z1 = std::min(a.Zeilen.size(), z0 + gr);
      // The group's lines: each row below the one before; a cell whose column
      // is empty in the group's further rows (the station of a line table's
      // two rows) may run on beside them.
      std::vector<std::vector<QStringList>> zellen;
      for (std::size_t z = z0; z < z1; ++z) zellen.push_back(Zellen(a, z, p));
      std::vector<bool> ueberspannt(p.Spalten.size(), zellen.size() > 1);
      for (std::size_t i = 0; i < p.Spalten.size(); ++i)
        for (std::size_t r = 1; r < zellen.size(); ++r)
          if (zellen[r][i].size() > 1 || !zellen[r][i].value(0).isEmpty()) ueberspannt[i] = false;
      std::vector<std::vector<std::pair<std::size_t, QString>>> raster;
      int gesamt = 0, spann = 1;
      for (std::size_t r = 0; r < zellen.size(); ++r) {
        int h = 1;
        for (std::size_t i = 0; i < p.Spalten.size(); ++i) {
          const int n = static_cast<int>(zellen[r][i].size());
          if (r == 0 && ueberspannt[i])
            spann = std::max(spann, n);
          else
            h = std::max(h, n);
        }
        raster.resize(static_cast<std::size_t>(std::max(gesamt + h, spann)));
        for (std::size_t i = 0; i < p.Spalten.size(); ++i) {
          const int von = r == 0 || !ueberspannt[i] ? gesamt : 0;
          if (r > 0 && ueberspannt[i]) continue;
          for (int k = 0; k < zellen[r][i].size(); ++k)
            if (!zellen[r][i][k].isEmpty()) raster[static_cast<std::size_t>(von + k)].emplace_back(i, zellen[r][i][k]);
        }
        gesamt += h;
      }
      gesamt = static_cast<int>(raster.size());
      const qreal hoehe = gesamt * zeilenHoehe + 2 * vpad;
      const qreal davor = kopfDa ? 0 : UeberschriftHoehe(ueberschrift) + kopfHoehe;
      if (davor + hoehe > Rest() && (hoehe <= voll - kopfHoehe - 4 * zeilenHoehe || Rest() - davor < 2 * zeilenHoehe)) {
        // The row group moves to the next page, under the repeated header.
        const bool weiter = kopfDa;
        NeueSeite(true);
        kopfSetzen(weiter);
      } else if (!kopfDa) {
        kopfSetzen(false);
      }
      // The group line by line; a row taller than a page goes on over the next pages.
      y += vpad;
      for (const auto &zeile : raster) {
        if (y + zeilenHoehe > unten) {
          NeueSeite(true);
          kopfSetzen(true);
        }
        for (const auto &[i, t] : zeile) {
          qreal x = links;
          for (std::size_t k = 0; k < i; ++k) x += p.Breiten[k];
          const bool re = a.Spalten[p.Spalten[i]].Rechts;
          Text(SZelle, t, re ? x + p.Breiten[i] - pad - Breite(SZelle, t) : x + pad, y);
        }
        y += zeilenHoehe;
      }
      y += vpad;
      qreal ende = links;
      for (qreal b : p.Breiten) ende += b;
      if (z1 < a.Zeilen.size()) seiten[ziel].Linien.emplace_back(links, y, ende, y);
    }
  }

  void Blatt(const tabellen::RBlatt &b) {
    blatt = &b;
    // The column groups follow from the sheet's widest section.
    std::size_t breitester = 0;
    for (std::size_t i = 0; i < b.Abschnitte.size(); ++i)
      if (b.Abschnitte[i].Spalten.size() > b.Abschnitte[breitester].Spalten.size()) breitester = i;
    std::vector<std::vector<std::size_t>> gruppen{{}};
    if (!b.Abschnitte.empty())
      gruppen = Gruppen(b, MasseVon(b.Abschnitte[breitester], 12), b.Abschnitte[breitester].Spalten.size());
    teile = static_cast<int>(gruppen.size());
    for (teil = 0; teil < teile; ++teil) {
      NeueSeite(false);
      for (std::size_t i = 0; i < b.Abschnitte.size(); ++i) {
        const tabellen::RAbschnitt &a = b.Abschnitte[i];
        std::vector<std::size_t> g;
        if (i == breitester) {
          g = gruppen[static_cast<std::size_t>(teil)];
        } else {
          for (std::size_t c = 0; c < a.Spalten.size(); ++c) g.push_back(c);
        }
        Abschnitt(a, g, i == 0);
        if (fehler) return;
      }
    }
  }

  // The footer of every page, once the number of pages is known.
  void Fusszeilen(qreal breite, qreal fussOben) {
    const int n = static_cast<int>(seiten.size());
    for (int i = 0; i < n; ++i) {
      ziel = static_cast<std::size_t>(i);
      seiten[ziel].Linien.emplace_back(links, fussOben, rechts, fussOben);
      const QString links_ = FussLinks();
      const QString rechts_ = FussRechts(i + 1, n);
      qreal yy = fussOben + vpad;
      if (Breite(SFuss, links_) + 2 * Breite(SFuss, QStringLiteral("  ")) + Breite(SFuss, rechts_) <= breite) {
        Text(SFuss, links_, links, yy);
        Text(SFuss, rechts_, rechts - Breite(SFuss, rechts_), yy);
      } else {
        yy += Zeilen(SFuss, Umbrechen(SFuss, links_, breite), links, breite, false, yy);
        Zeilen(SFuss, Umbrechen(SFuss, rechts_, breite), links, breite, true, yy);
      }
    }
  }
  QString FussLinks() const { return s.fuss_.Datei + QStringLiteral(" \u2013 ") + s.fuss_.Titel; }
  QString FussRechts(int seite, int seiten) const {
    return s.fuss_.Art + QStringLiteral("   Seite %1/%2   ").arg(seite).arg(seiten) + s.fuss_.Datum;
  }
  qreal FussHoehe(qreal breite) {
    const QString l = FussLinks(), r = FussRechts(99999, 99999);
    if (Breite(SFuss, l) + 2 * Breite(SFuss, QStringLiteral("  ")) + Breite(SFuss, r) <= breite)
      return Zeilenabstand(SFuss) + 2 * vpad;
    return Hoehe(SFuss, Umbrechen(SFuss, l, breite).size() + Umbrechen(SFuss, r, breite).size()) + 2 * vpad;
  }
};

// Fonts in pixels of the layout, so that a scaled painter scales them too;
// unhinted, so that every device spaces the letters as measured here.
QFont TTabellenSatz::Schrift(int schrift, double dpi) {
  QFont f(QStringLiteral("Arial"));
  f.setStyleHint(QFont::SansSerif);
  f.setPixelSize(std::max(1, static_cast<int>(std::ceil(Punkte[schrift] * dpi / 72))));
  f.setBold(Fett[schrift]);
  f.setKerning(false);
  f.setHintingPreference(QFont::PreferNoHinting);
  return f;
}

bool TTabellenSatz::Setzen(double dpi, int breite, int hoehe) {
  seiten_.clear();
  texte_.clear();
  dpi_ = dpi;
  zeichner_.reset();
  for (int i = 0; i < SAnzahl; ++i) schriften_[i] = Schrift(i, dpi);
  Setzer st(*this);
  const double dpiX = dpi, dpiY = dpi;
  // Margins of 15 mm, less on small paper.
  const qreal mx = std::min<qreal>(15 / MmProZoll * dpiX, breite * 0.08);
  const qreal my = std::min<qreal>(15 / MmProZoll * dpiY, hoehe * 0.06);
  st.links = mx;
  st.rechts = breite - mx;
  st.oben = my;
  st.pad = st.fm[SZelle].averageCharWidth() * 0.6;
  st.vpad = st.fm[SZelle].height() * 0.15;
  st.abstand = st.fm[SZelle].height() * 0.6;
  const qreal fuss = st.FussHoehe(st.rechts - st.links);
  st.unten = hoehe - my - fuss;
  // The header of a sheet, a column header and a few lines must fit on a page.
  if (st.rechts - st.links < 20 * st.fm[SZelle].averageCharWidth() || st.unten - st.oben < 12 * st.fm[SZelle].height())
    return false;
  for (const tabellen::RBlatt &b : blaetter_) {
    st.Blatt(b);
    if (st.fehler) return false;
  }
  st.Fusszeilen(st.rechts - st.links, st.unten + st.vpad);
  for (int i = 0; i < SAnzahl; ++i) {
    oberlaenge_[i] = st.fm[static_cast<std::size_t>(i)].ascent();
    unterlaenge_[i] = st.fm[static_cast<std::size_t>(i)].descent();
  }
  seiten_ = std::move(st.seiten);
  return true;
}

// ---------------------------------------------------------------- drawing

void TTabellenSatz::Zeichnen(QPainter &p, int seite) const {
  if (!zeichner_) zeichner_ = std::make_unique<TTabellenZeichner>(*this);
  zeichner_->Zeichnen(p, seite);
}

TTabellenZeichner::TTabellenZeichner(const TTabellenSatz &satz) : satz_(satz) {}

TTabellenZeichner::~TTabellenZeichner() = default;

// Shapes a text once; its glyphs are kept by font, with positions from the text's top left.
void TTabellenZeichner::Formen(uint32_t text) {
  const TTabellenSatz::RTextArt &t = satz_.texte_[text];
  QTextLayout layout(t.Text, schriften_[t.Schrift]);
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  erstes_[text] = static_cast<uint32_t>(alleStuecke_.size());
  for (const QGlyphRun &g : layout.glyphRuns()) {
    const QRawFont f = g.rawFont();
    auto l = std::find_if(laeufe_.begin(), laeufe_.end(), [&](const RLauf &x) { return x.Schrift == f; });
    if (l == laeufe_.end()) l = laeufe_.insert(laeufe_.end(), RLauf{f, {}, {}});
    const QList<quint32> glyphen = g.glyphIndexes();
    const QList<QPointF> orte = g.positions();
    const std::size_t n = static_cast<std::size_t>(std::min(glyphen.size(), orte.size()));
    alleStuecke_.push_back(RStueck{static_cast<uint32_t>(glyphen_.size()), static_cast<uint32_t>(n),
                                   static_cast<uint16_t>(l - laeufe_.begin())});
    glyphen_.insert(glyphen_.end(), glyphen.begin(), glyphen.begin() + static_cast<qsizetype>(n));
    orte_.insert(orte_.end(), orte.begin(), orte.begin() + static_cast<qsizetype>(n));
  }
  stuecke_[text] = static_cast<uint16_t>(alleStuecke_.size() - erstes_[text]);
}

void TTabellenZeichner::Zeichnen(QPainter &p, int seite) {
  if (seite < 1 || seite > satz_.Seiten()) return;
  if (schriften_.empty()) {
    // Made here, on the drawing thread: fonts, and the glyphs' raw fonts, belong to the thread that uses them.
    for (int i = 0; i < TTabellenSatz::SAnzahl; ++i) schriften_.push_back(TTabellenSatz::Schrift(i, satz_.dpi_));
    erstes_.assign(satz_.texte_.size(), UINT32_MAX);
    stuecke_.assign(satz_.texte_.size(), 0);
  }
  const TTabellenSatz::RSeite &s = satz_.seiten_[static_cast<std::size_t>(seite - 1)];
  p.save();
  p.setRenderHint(QPainter::Antialiasing, false);
  const qreal strich = std::max<qreal>(1, satz_.dpi_ / 200.0);
  p.setPen(QPen(QColor(96, 96, 96), strich));
  p.drawLines(s.Linien.data(), static_cast<int>(s.Linien.size()));
  p.setPen(Qt::black);
  // Each text is shaped once (tables repeat their times, names and tracks).
  // The page's glyphs are drawn as one run per font: a device writes one text
  // object for each run, not one for each cell.
  for (RLauf &l : laeufe_) l.Glyphen.clear(), l.Orte.clear();
  for (const TTabellenSatz::RText &t : s.Texte) {
    if (erstes_[t.Art] == UINT32_MAX) Formen(t.Art);
    const TTabellenSatz::RTextArt &a = satz_.texte_[t.Art];
    const QPointF oben(t.Grundlinie.x(), t.Grundlinie.y() - satz_.oberlaenge_[a.Schrift]);
    for (uint32_t k = erstes_[t.Art], e = k + stuecke_[t.Art]; k < e; ++k) {
      const RStueck &st = alleStuecke_[k];
      RLauf &l = laeufe_[st.Lauf];
      for (uint32_t g = st.Von; g < st.Von + st.Anzahl; ++g) {
        l.Glyphen.append(glyphen_[g]);
        l.Orte.append(oben + orte_[g]);
      }
    }
  }
  for (const RLauf &l : laeufe_) {
    if (l.Glyphen.isEmpty()) continue;
    QGlyphRun lauf;
    lauf.setRawFont(l.Schrift);
    lauf.setGlyphIndexes(l.Glyphen);
    lauf.setPositions(l.Orte);
    p.drawGlyphRun(QPointF(0, 0), lauf);
  }
  p.restore();
}

std::vector<TTabellenSatz::RTextBox> TTabellenSatz::TextBoxen(int seite) const {
  std::vector<RTextBox> b;
  if (seite < 1 || seite > Seiten()) return b;
  // Widths and heights at the resolution the pages were laid out for.
  for (const RText &t : seiten_[static_cast<std::size_t>(seite - 1)].Texte) {
    const RTextArt &a = texte_[t.Art];
    b.push_back({a.Text, QRectF(t.Grundlinie.x(), t.Grundlinie.y() - oberlaenge_[a.Schrift], a.Breite,
                                oberlaenge_[a.Schrift] + unterlaenge_[a.Schrift])});
  }
  return b;
}
