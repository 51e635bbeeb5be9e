// The tables of the batch mode: its switches and its kinds of page. A new kind
// of page is a TSeitenQuelle in its own file, one entry in SeitenArten() and
// its switches in BatchSchalter().
#include <QFileInfo>
#include <QPainter>

#include <mutex>

#include "batch.h"
#include "batchdrucker.h"
#include "batchtabellen.h"
#include "bildfahrplan.h"
#include "gleisbelegungdruck.h"
#include "speicher.h"
#include "platform/text.h"
#include "trassikplan.h"
#include "vorschau.h"

namespace {

// The graphical timetable: one page per job. Branches (Zweig) share the
// plan's reading of each page and draw from it alone; the plan itself is only
// read under the lock.
class TBildfahrplanSeiten : public TSeitenQuelle {
  // What a source and its branches have in common. The jobs and the name are const and can be read
  // without the lock; behalten, gelesen and the reading of the plan belong under sperre.
  struct RGeteilt {
    // gelesen takes its size from the member seiten, not from the parameter s, which has been
    // moved from by then. This relies on seiten being declared before gelesen, because members are
    // initialised in the order of declaration.
    RGeteilt(std::vector<RDruckAuftrag> s, TTrassikPlan &p, QString n)
        : seiten(std::move(s)), plan(p), planName(std::move(n)), gelesen(seiten.size()) {}
    const std::vector<RDruckAuftrag> seiten;
    TTrassikPlan &plan;
    const QString planName;
    std::mutex sperre;
    // Kept once there are branches; drawn one page at a time, each reading
    // is dropped after its page.
    bool behalten = false;
    // One slot per job with the same index, empty as long as no reading is kept. The vector is
    // never resized afterwards, so references to its slots stay valid.
    std::vector<std::shared_ptr<const RBlattPlan>> gelesen;
  };

 public:
  TBildfahrplanSeiten(std::vector<RDruckAuftrag> seiten, TTrassikPlan &plan, QString planName)
      : g_(std::make_shared<RGeteilt>(std::move(seiten), plan, std::move(planName))) {}
  // Makes a branch: it joins the given shared state instead of building its own. It is public
  // because make_unique calls it.
  explicit TBildfahrplanSeiten(std::shared_ptr<RGeteilt> g) : g_(std::move(g)) {}
  int SeitenAnzahl() const override { return static_cast<int>(g_->seiten.size()); }
  QString Titel(int seite) const override { return platform::fromCp1252(Auftrag(seite).Titel); }
  bool Querformat(int seite) const override { return Auftrag(seite).Optionen.Querformat; }
  // Reads the page's plan data under the lock, but draws without it, so that several branches can
  // draw at once. The resolution is ignored here; only the size in pixels is passed on.
  bool Zeichnen(int seite, QPainter &p, QSize groesse, int, QString &fehler) override {
    TBildfahrplanDruck druck(Auftrag(seite), g_->plan);
    druck.PlanName = g_->planName;
    // A clip on this source's painter is a band of BildZeichnen (InBaendern).
    druck.Band = p.hasClipping();
    // The pointer from Gelesen lives until the end of this statement, so the reading outlasts the
    // drawing. If it is not kept in gelesen, it is freed right here, before the memory is given
    // back below. Holding it in a local variable would delay that.
    const bool ok = druck.Zeichnen(p, groesse.width(), groesse.height(), *Gelesen(seite, druck));
    // What the page's drawing freed goes back to the system before the
    // device writes its output (a PDF's page stream is then copied whole).
    FreienSpeicherZurueckgeben();
    if (ok) return true;
    fehler = QStringLiteral("%1: %2").arg(Titel(seite), DruckfehlerText());
    return false;
  }
  // Depends on Zeichnen taking a clip on the painter as a band. A caller that sets a clip for
  // another purpose gets band drawing as well.
  bool InBaendern() const override { return true; }
  // Reads every page here, on the caller's thread, so that no branch has to.
  std::unique_ptr<TSeitenQuelle> Zweig() const override {
    // Held over the whole loop, so that a page being drawn meanwhile cannot read the plan at the
    // same time. The method is const, yet it may change the state behind g_.
    const std::lock_guard<std::mutex> l(g_->sperre);
    // From now on Gelesen keeps what it reads as well; the flag is never reset.
    g_->behalten = true;
    const RBlattPlan *wie = nullptr;
    for (std::size_t i = 0; i < g_->seiten.size(); ++i) {
      // Passes the reading of the page before, nullptr for the first page. Slots already filled
      // are kept, so a second call reads nothing and only makes another branch.
      if (!g_->gelesen[i]) g_->gelesen[i] = TBildfahrplanDruck(g_->seiten[i], g_->plan).PlanLesen(wie);
      wie = g_->gelesen[i].get();
    }
    return std::make_unique<TBildfahrplanSeiten>(g_);
  }

 private:
  // The index is not checked: seite must lie in 0..SeitenAnzahl()-1.
  const RDruckAuftrag &Auftrag(int seite) const { return g_->seiten[static_cast<std::size_t>(seite)]; }
  // Answers the kept reading of a page or makes a new one. The shared pointer keeps it alive for
  // the caller in both cases.
  std::shared_ptr<const RBlattPlan> Gelesen(int seite, TBildfahrplanDruck &druck) {
    // Covers both the look into the slot and the reading, so two threads neither read the plan
    // together nor fill the same slot twice.
    const std::lock_guard<std::mutex> l(g_->sperre);
    std::shared_ptr<const RBlattPlan> &d = g_->gelesen[static_cast<std::size_t>(seite)];
    if (d) return d;
    std::shared_ptr<const RBlattPlan> neu = druck.PlanLesen();
    if (g_->behalten) d = neu;
    return neu;
  }
  std::shared_ptr<RGeteilt> g_;
};

// Makes the handler for a switch that names an output file. The lambda keeps only the pointer, so
// format must be a string literal or live as long as the table. Art is left alone: the output
// applies to whatever page kind the run has.
std::function<bool(RBatchAuftrag &, const QStringList &, QString &)> Ausgabe(const char *format) {
  return [format](RBatchAuftrag &a, const QStringList &w, QString &) {
    // first() needs a non-empty list; BatchLesen ensures this by passing exactly one value for
    // these switches.
    a.Ziele.push_back({QLatin1String(format), w.first()});
    return true;
  };
}

bool DpiLesen(RBatchAuftrag &a, const QStringList &w, QString &fehler) {
  bool ok = false;
  a.Dpi = w.first().toInt(&ok);
  // toInt takes the whole word or fails, so "300dpi" is refused like 49 or 1201, while 50 and 1200
  // pass. Dpi is overwritten even on failure, which does no harm because the reading then ends.
  // Given twice, the last value counts.
  if (ok && a.Dpi >= 50 && a.Dpi <= 1200) return true;
  fehler = QStringLiteral("--dpi erwartet eine Zahl von 50 bis 1200, nicht \"%1\"").arg(w.first());
  return false;
}

bool LinieLesen(RBatchAuftrag &a, const QStringList &w, QString &fehler) {
  RPapierLinie pl;
  QString wort = w.first();
  // ":gedreht" has 8 characters, in upper or lower case: "rot:gedreht" is cut to "rot" and marked
  // as turned round.
  if (wort.endsWith(QLatin1String(":gedreht"), Qt::CaseInsensitive)) {
    pl.Umgedreht = true;
    wort.chop(8);
  }
  const int f = LinienFarbeAusWort(wort);
  if (f < 0) {
    fehler = QStringLiteral("unbekannte Linienfarbe \"%1\" (rot, grün, blau, türkis, gelb, braun)").arg(wort);
    return false;
  }
  // A line table may take both directions of a line; the sheet takes a line
  // once (BatchLesen checks that when no table is asked for).
  for (const RPapierLinie &schon : a.Linien)
    if (schon.Linie.Farbe == f && schon.Umgedreht == pl.Umgedreht) {
      // Reached only when colour and direction are both the same: "rot" twice is refused here,
      // "rot" with "rot:gedreht" is not.
      fehler = QStringLiteral("die Linie %1 ist schon angegeben (--linie mehrfach)").arg(LinienFarbName(f));
      return false;
    }
  // f lies in 0..5 here, so the cast loses nothing. Only the colour of Linie is set; BatchSeiten
  // uses it to fetch the full line from the plan.
  pl.Linie.Farbe = static_cast<uint8_t>(f);
  a.Linien.push_back(pl);
  return true;
}

// --von and --bis of the track occupancy: a time of day, kept in Werte.
std::function<bool(RBatchAuftrag &, const QStringList &, QString &)> UhrzeitMerken(const char *schalter) {
  return [schalter](RBatchAuftrag &a, const QStringList &w, QString &fehler) {
    // The time is parsed only to check it; a negative result means it is no valid time. What is
    // kept is the text, so a reader of Werte has to parse it again.
    if (UhrzeitLesen(w.first()) < 0) {
      fehler = QStringLiteral("%1 erwartet eine Uhrzeit von 0:00 bis 24:00 (HH:MM), nicht \"%2\"")
                   .arg(QLatin1String(schalter), w.first());
      return false;
    }
    return WertMerken(a, QLatin1String(schalter), w);
  };
}

// A table kind: its switch chooses the kind and names an output by extension.
std::function<bool(RBatchAuftrag &, const QStringList &, QString &)> TabellenArt(const char *schalter) {
  return [schalter](RBatchAuftrag &a, const QStringList &w, QString &f) {
    // The order matters: when another kind was chosen before, ArtWaehlen fails and no output is
    // added. "--aushang a.pdf --buchfahrplan b.pdf" therefore stops at the second switch.
    return ArtWaehlen(a, QLatin1String(schalter), f) && ZielNachEndung(a, w.first(), f);
  };
}

// Makes a handler that keeps its value unchecked; whether the plan has such a train or station is
// not known yet. "--bahnhof A --bahnhof B" leaves A and B in this order under "--bahnhof".
std::function<bool(RBatchAuftrag &, const QStringList &, QString &)> Merken(const char *schalter) {
  return [schalter](RBatchAuftrag &a, const QStringList &w, QString &) {
    return WertMerken(a, QLatin1String(schalter), w);
  };
}

}  // namespace

// Takes over the jobs but only refers to the plan, which must outlive the source and its branches.
std::unique_ptr<TSeitenQuelle> BildfahrplanSeiten(std::vector<RDruckAuftrag> seiten, TTrassikPlan &plan,
                                                  const QString &planName) {
  return std::make_unique<TBildfahrplanSeiten>(std::move(seiten), plan, planName);
}

const std::vector<RBatchSchalter> &BatchSchalter() {
  // Built once on the first call and never changed, so pointers to its entries stay valid. The
  // fields stand in the order of RBatchSchalter: name, short form, number of values, optional
  // value, handler, value words, help. The order of the entries is the order in --help.
  static const std::vector<RBatchSchalter> schalter = {
      {"--pdf", nullptr, 1, false, Ausgabe("pdf"), "DATEI", "schreibt den Bildfahrplan als PDF (600 dpi, A4)"},
      {"--svg", nullptr, 1, false, Ausgabe("svg"), "DATEI", "schreibt ihn als SVG (600 dpi, A4)"},
      {"--png", nullptr, 1, false, Ausgabe("png"), "DATEI", "schreibt ihn als PNG-Bild mit der Auflösung von --dpi"},
      {"--dpi", nullptr, 1, false, DpiLesen, "N",
       "Auflösung des PNG-Bildes, 50 bis 1200 (Vorgabe 150); bei\n"
       "kleiner Auflösung passen breite Blätter nicht aufs Papier"},
      {"--linie", nullptr, 1, false, LinieLesen, "FARBE",
       "setzt die Linie dieser Farbe auf das Blatt (rot, grün, blau,\n"
       "türkis, gelb, braun; mit \":gedreht\" in Gegenrichtung);\n"
       "mehrfach angegeben stehen die Linien nebeneinander auf\n"
       "einem Blatt. Ohne --linie wird jede Linie des Fahrplans auf\n"
       "eine eigene Seite gedruckt, in der Reihenfolge der Farben.\n"
       "Mit --streckenfahrplan: nur diese Linie in dieser Richtung\n"
       "(auch beide Richtungen einer Linie)."},
      {"--buchfahrplan", nullptr, 1, false, TabellenArt("--buchfahrplan"), "AUS",
       "druckt die Buchfahrpläne der Züge, einen je Zug (AUS.pdf,\n"
       ".svg, .png oder .csv); mit --zug NAME nur diese Züge"},
      {"--aushang", nullptr, 1, false, TabellenArt("--aushang"), "AUS",
       "druckt die Aushangfahrpläne der Bahnhöfe (Abfahrten und\n"
       "endende Züge); mit --bahnhof NAME nur diese Bahnhöfe"},
      {"--streckenfahrplan", nullptr, 1, false, TabellenArt("--streckenfahrplan"), "AUS",
       "druckt die Streckenfahrpläne der Linien in beiden\n"
       "Richtungen; mit --linie FARBE[:gedreht] nur diese"},
      {"--zug", nullptr, 1, false, Merken("--zug"), "NAME", "der Zug dieses Namens (mehrfach möglich)"},
      {"--bahnhof", nullptr, 1, false, Merken("--bahnhof"), "NAME",
       "der Bahnhof dieses Namens, mit --aushang und --gleisbelegung\n(mehrfach möglich; mit --gleisbelegung auch der "
       "Kurzname)"},
      {"--gleisbelegung", nullptr, 1, false,
       [](RBatchAuftrag &a, const QStringList &w, QString &f) {
         // The string kept in Art must be spelled exactly like the entry in SeitenArten(), or
         // BatchMain finds no maker for it.
         return ArtWaehlen(a, QStringLiteral("--gleisbelegung"), f) && ZielNachEndung(a, w.first(), f);
       },
       "AUS",
       "druckt die Gleisbelegung, je Bahnhof eine Seite (AUS.pdf,\n"
       ".svg oder .png; als SVG und PNG je Seite eine Datei)"},
      {"--von", nullptr, 1, false, UhrzeitMerken("--von"), "HH:MM",
       "mit --gleisbelegung: Beginn der Zeitachse (Vorgabe: volle\n"
       "Stunde vor dem ersten Halt des Bahnhofs)"},
      {"--bis", nullptr, 1, false, UhrzeitMerken("--bis"), "HH:MM",
       "mit --gleisbelegung: Ende der Zeitachse (Vorgabe: volle Stunde\n"
       "nach dem letzten Halt)"},
      {"--drucker", nullptr, 1, true,
       [](RBatchAuftrag &a, const QStringList &w, QString &f) {
         // Tells "--drucker=" (one empty value, refused) from "--drucker" without a name (no
         // value, the default printer).
         if (!w.isEmpty() && w.first().isEmpty()) {
           f = QStringLiteral("--drucker mit leerem Druckernamen (ohne Namen druckt es auf den Standarddrucker)");
           return false;
         }
         // One printer per run, whether the names differ or not.
         for (const RBatchZiel &z : a.Ziele)
           if (z.Format == QLatin1String("drucker")) {
             f = QStringLiteral("--drucker ist mehrfach angegeben");
             return false;
           }
         // The name goes into Datei, which stays empty for the default printer. BatchLesen looks
         // for this format name before it accepts --kopien.
         a.Ziele.push_back({QStringLiteral("drucker"), w.isEmpty() ? QString() : w.first()});
         return true;
       },
       "[NAME]",
       "druckt ohne Fenster auf den Drucker NAME, ohne NAME auf den\n"
       "Standarddrucker (über den Druckdienst, wie \"Drucken\" in der\n"
       "Druckauftragsliste)"},
      {"--kopien", nullptr, 1, false, KopienLesen, "N", "so viele Exemplare mit --drucker, 1 bis 255 (Vorgabe 1)"},
      {"--drucker-liste", nullptr, 0, false,
       [](RBatchAuftrag &a, const QStringList &, QString &) {
         // BatchLesen refuses this switch together with a plan file or an output, once all words
         // are read.
         a.DruckerListe = true;
         return true;
       },
       "", "zeigt die Drucker des Systems, einen je Zeile; * markiert\nden Standarddrucker"},
      {"--vorschau", nullptr, 3, false, VorschauLesen, "PLAN AUS.png GRÖSSE",
       "zeichnet das erste Blatt als Vorschaubild, die längere Seite\n"
       "GRÖSSE Pixel (16 bis 2048); für Dateimanager"},
      {"--version", nullptr, 0, false,
       [](RBatchAuftrag &a, const QStringList &, QString &) { return WertMerken(a, QStringLiteral("--version"), {}); },
       "", "zeigt die Version"},
      {"--help", "-h", 0, false,
       [](RBatchAuftrag &a, const QStringList &, QString &) {
         // BatchMain asks for this flag first, so --help beats --version and --drucker-liste.
         a.Hilfe = true;
         return true;
       },
       "", "zeigt diese Hilfe"},
  };
  return schalter;
}

const std::vector<RSeitenArt> &SeitenArten() {
  // Schalter is compared with RBatchAuftrag::Art, so each entry needs the spelling its switch
  // stores there. The empty string stands for a run in which no kind was chosen.
  static const std::vector<RSeitenArt> arten = {
      {"",
       [](const RBatchAuftrag &auftrag, TTrassikPlan &plan, int &code, QString &fehler) {
         std::vector<RDruckAuftrag> seiten = BatchSeiten(auftrag, plan, fehler);
         code = BatchNichtsZuDrucken;
         // With no jobs, fehler already holds the reason from BatchSeiten. The header gets the
         // file name with its extension, while the job titles use the name without it.
         return seiten.empty() ? nullptr
                               : BildfahrplanSeiten(std::move(seiten), plan, QFileInfo(auftrag.Plan).fileName());
       }},
      {"--gleisbelegung", GleisbelegungSeiten},
      {"--buchfahrplan",
       [](const RBatchAuftrag &a, TTrassikPlan &p, int &code, QString &fehler) {
         // The three table kinds share one maker and differ only in the TArt passed to it, which
         // sets code and fehler itself.
         return TabellenSeiten(tabellen::TArt::Buchfahrplan, a, p, code, fehler);
       }},
      {"--aushang", [](const RBatchAuftrag &a, TTrassikPlan &p, int &code,
                       QString &fehler) { return TabellenSeiten(tabellen::TArt::Aushang, a, p, code, fehler); }},
      {"--streckenfahrplan",
       [](const RBatchAuftrag &a, TTrassikPlan &p, int &code, QString &fehler) {
         return TabellenSeiten(tabellen::TArt::Streckenfahrplan, a, p, code, fehler);
       }},
  };
  return arten;
}
