/*
 * Makes the timetable tables of a plan available as pages and as CSV. TabellenSeiten checks the
 * switches, turns the named subjects into a selection and hands it with the plan to a
 * TTabellenSeiten. The layout is computed once, at the first question that needs it, and then
 * shared with the branches that draw on other threads. It has one fixed resolution; drawing only
 * scales it to the device. CSV goes straight from the calculator to the data and needs no layout.
 */
#include "batchtabellen.h"

#include <QDate>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>

#include <algorithm>

#include "platform/text.h"
#include "tabellenplan.h"
#include "trassikplan.h"

namespace {

// The layout is always made at this resolution, so the page breaks are the same on screen, in a
// file and on paper.
constexpr int SatzDpi = 600;

QSize A4Hoch(int dpi) {
  return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)).fullRectPixels(dpi).size();
}

// The switch that names the subjects of each kind.
const char *SubjektSchalter(tabellen::TArt art) {
  switch (art) {
    case tabellen::TArt::Aushang: return "--bahnhof";
    case tabellen::TArt::Streckenfahrplan: return "--linie";
    default: return "--zug";
  }
}

const char *ArtSchalter(tabellen::TArt art) {
  switch (art) {
    case tabellen::TArt::Aushang: return "--aushang";
    case tabellen::TArt::Streckenfahrplan: return "--streckenfahrplan";
    default: return "--buchfahrplan";
  }
}

// An empty list stands for a switch that was not given, which Waehlen takes as a wish for every
// entry.
QStringList Namen(const RBatchAuftrag &a, const char *schalter) {
  const auto it = a.Werte.find(QLatin1String(schalter));
  return it == a.Werte.end() ? QStringList() : it->second;
}

// The numbers of the entries named so: the exact name, else with blanks for
// the underscores of the plan file's notation.
template <class T, class Name>
std::vector<uint16_t> Suchen(const std::vector<T> &liste, const QString &name, Name &&nameVon) {
  // Numbers start at 1, so the first entry of the list is 1. Entries that share a name are all
  // returned. The comparison is made on CP1252 bytes, the form in which the plan holds its names.
  std::vector<uint16_t> nr;
  for (const QString &versuch : {name, QString(name).replace(QLatin1Char('_'), QLatin1Char(' '))}) {
    const std::string cp = platform::toCp1252(versuch);
    for (std::size_t i = 0; i < liste.size(); ++i)
      if (nameVon(liste[i]) == cp) nr.push_back(static_cast<uint16_t>(i + 1));
    // The spelling with blanks is tried only when the exact one found nothing: if the plan has
    // both "Bad_Ort" and "Bad Ort", asking for "Bad_Ort" gives the first alone.
    if (!nr.empty()) break;
  }
  return nr;
}

// The numbers of the named entries (every one without names); false and the
// reason for a name the plan lacks.
template <class T, class Name>
bool Waehlen(const std::vector<T> &liste, const QStringList &namen, const char *keinen, std::vector<uint16_t> &nummern,
             QString &fehler, Name &&nameVon) {
  // The order of the names is kept, and a name given twice is entered twice. After a failure
  // nummern may already hold the numbers of earlier names, so the caller has to drop it.
  for (const QString &n : namen) {
    const std::vector<uint16_t> nr = Suchen(liste, n, nameVon);
    if (nr.empty()) {
      fehler = QStringLiteral("der Fahrplan hat %1 \"%2\"").arg(QLatin1String(keinen), n);
      return false;
    }
    nummern.insert(nummern.end(), nr.begin(), nr.end());
  }
  if (namen.isEmpty())
    for (std::size_t i = 1; i <= liste.size(); ++i) nummern.push_back(static_cast<uint16_t>(i));
  return true;
}

// The A4 page scaled to the device; on other paper (a printer's) whole and centred.
template <class Zeichnen>
void SeiteZeichnen(QPainter &p, QSize groesse, Zeichnen &&zeichnen) {
  p.save();
  const QSize a4 = A4Hoch(SatzDpi);
  // The smaller factor keeps the whole page visible. On a device twice as wide and three times as
  // high as the layout, f is 2 and the spare height of one layout page is split into half above
  // and half below.
  const qreal f =
      std::min(static_cast<qreal>(groesse.width()) / a4.width(), static_cast<qreal>(groesse.height()) / a4.height());
  // The shift is in device pixels, so it has to come before the scaling.
  p.translate((groesse.width() - a4.width() * f) / 2, (groesse.height() - a4.height() * f) / 2);
  p.scale(f, f);
  zeichnen();
  p.restore();
}

// The pages of a TTabellenSeiten for another thread: the layout shared, read
// only; fonts and shaped texts its own.
class TTabellenZweig : public TSeitenQuelle {
 public:
  // zeichner_ is built from the member, since the parameter has been moved from by then. This
  // relies on satz_ being declared before zeichner_.
  TTabellenZweig(std::shared_ptr<const TTabellenSatz> satz, QString titel)
      : satz_(std::move(satz)), titel_(std::move(titel)), zeichner_(*satz_) {}
  int SeitenAnzahl() const override { return satz_->Seiten(); }
  QString Titel(int) const override { return titel_; }
  // Cannot report a failure: Zweig creates this object only for a layout that succeeded.
  bool Zeichnen(int seite, QPainter &p, QSize groesse, int, QString &) override {
    SeiteZeichnen(p, groesse, [&] { zeichner_.Zeichnen(p, seite + 1); });
    return true;
  }

 private:
  std::shared_ptr<const TTabellenSatz> satz_;
  QString titel_;
  TTabellenZeichner zeichner_;
};

}  // namespace

TTabellenSeiten::TTabellenSeiten(tabellen::RPlan plan, tabellen::RAuswahl wahl, const QString &datei,
                                 const QString &titel)
    : plan_(std::move(plan)), wahl_(std::move(wahl)), titel_(titel) {
  // Takes the member plan_, because the parameter plan is empty-handed after the move. The same
  // holds for wahl_ below.
  rechner_ = std::make_unique<tabellen::TTabellenRechner>(plan_);
  // The date in the footer is that of construction, so all pages carry the same one even if
  // drawing runs past midnight.
  fuss_ = RFusszeile{datei, titel, QString::fromLatin1(tabellen::ArtName(wahl_.Art)),
                     QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"))};
}

TTabellenSeiten::~TTabellenSeiten() = default;

// Lays out on the first call and remembers the outcome. satz_ is set even when Setzen fails, so a
// failed layout is not tried again and gesetzt_ keeps answering false. Because a const method
// fills these members, the first call has to be over before several threads use the object.
bool TTabellenSeiten::Gesetzt() const {
  if (!satz_) {
    auto satz = std::make_shared<TTabellenSatz>(tabellen::Blaetter(*rechner_, wahl_), fuss_);
    const QSize g = A4Hoch(SatzDpi);
    gesetzt_ = satz->Setzen(SatzDpi, g.width(), g.height());
    satz_ = std::move(satz);
  }
  return gesetzt_;
}

// The layout still belongs to this object; the caller must not delete it.
const TTabellenSatz *TTabellenSeiten::Satz() const { return Gesetzt() ? satz_.get() : nullptr; }

// A layout that failed still has one page: drawing it reports why.
int TTabellenSeiten::SeitenAnzahl() const { return Gesetzt() ? satz_->Seiten() : 1; }

QString TTabellenSeiten::Titel(int) const {
  return titel_ + QStringLiteral(" \u2013 ") + QString::fromLatin1(tabellen::ArtName(wahl_.Art));
}

bool TTabellenSeiten::Zeichnen(int seite, QPainter &p, QSize groesse, int, QString &fehler) {
  if (!Gesetzt()) {
    fehler = TTabellenSatz::FehlerText();
    return false;
  }
  // Pages count from 0 in a TSeitenQuelle and from 1 in the layout.
  SeiteZeichnen(p, groesse, [&] { satz_->Zeichnen(p, seite + 1); });
  return true;
}

// Without a layout there is nothing to share, hence nullptr. Otherwise the branch holds its own
// share of the layout and does not refer back to this object.
std::unique_ptr<TSeitenQuelle> TTabellenSeiten::Zweig() const {
  if (!Gesetzt()) return nullptr;
  return std::make_unique<TTabellenZweig>(satz_, Titel(0));
}

std::string TTabellenSeiten::Csv() const { return tabellen::Csv(*rechner_, wahl_); }

std::unique_ptr<TSeitenQuelle> TabellenSeiten(tabellen::TArt art, const RBatchAuftrag &auftrag, TTrassikPlan &plan,
                                              int &code, QString &fehler) {
  // Preset for the early returns below, which then only have to fill fehler. It keeps this value
  // on success too, so the returned pointer, not code, tells whether it worked.
  code = BatchAufruf;
  // Subject switches of the other kinds make no sense here.
  for (tabellen::TArt andere :
       {tabellen::TArt::Buchfahrplan, tabellen::TArt::Aushang, tabellen::TArt::Streckenfahrplan}) {
    if (andere == art) continue;
    // Lines are kept in auftrag.Linien, with colour and direction, while trains and stations are
    // plain names in Werte; hence the two ways to ask.
    const bool da = andere == tabellen::TArt::Streckenfahrplan ? !auftrag.Linien.empty()
                                                               : !Namen(auftrag, SubjektSchalter(andere)).isEmpty();
    if (da) {
      fehler = QStringLiteral("%1 gilt nicht für %2")
                   .arg(QLatin1String(SubjektSchalter(andere)), QLatin1String(ArtSchalter(art)));
      return nullptr;
    }
  }
  tabellen::RPlan p = TabellenPlanLesen(plan);
  tabellen::RAuswahl wahl;
  wahl.Art = art;
  switch (art) {
    case tabellen::TArt::Buchfahrplan:
      if (!Waehlen(p.Zuege, Namen(auftrag, "--zug"), "keinen Zug", wahl.Zuege, fehler,
                   [](const tabellen::RZug &z) { return z.Name; }))
        return nullptr;
      break;
    case tabellen::TArt::Aushang:
      if (!Waehlen(p.Bahnhoefe, Namen(auftrag, "--bahnhof"), "keinen Bahnhof", wahl.Bahnhoefe, fehler,
                   [](const tabellen::RBahnhof &b) { return b.Name; }))
        return nullptr;
      break;
    case tabellen::TArt::Streckenfahrplan: {
      for (const RPapierLinie &l : auftrag.Linien) {
        // Lines are found by colour, not by name, and each is entered in the one direction it was
        // given with.
        if (!p.Linie(l.Linie.Farbe)) {
          fehler = QStringLiteral("der Fahrplan hat keine Linie der Farbe %1").arg(LinienFarbName(l.Linie.Farbe));
          return nullptr;
        }
        wahl.Linien.push_back({l.Linie.Farbe, l.Umgedreht});
      }
      // Without named lines every line is taken in both directions, so a plan with two lines
      // yields four entries.
      if (auftrag.Linien.empty())
        for (const tabellen::RLinie &l : p.Linien) {
          wahl.Linien.push_back({l.Farbe, false});
          wahl.Linien.push_back({l.Farbe, true});
        }
      break;
    }
  }
  // Reached when no subject was named and the plan has none of this kind. The call itself was
  // right, so the code changes from BatchAufruf.
  if (wahl.Leer()) {
    code = BatchNichtsZuDrucken;
    fehler = art == tabellen::TArt::Streckenfahrplan ? QStringLiteral("der Fahrplan hat keine Linie")
                                                     : QStringLiteral("nichts zu drucken");
    return nullptr;
  }
  // The footer shows the full file name, the title drops the last extension: "netz.alt.fpl" and
  // "netz.alt".
  const QFileInfo fi(auftrag.Plan);
  return std::make_unique<TTabellenSeiten>(std::move(p), std::move(wahl), fi.fileName(), fi.completeBaseName());
}

int CsvZeichnen(TSeitenQuelle &seiten, const QString &datei, const RBatchAuftrag &, RBatchAusgabe &ausgabe,
                QString &fehler) {
  // Only TTabellenSeiten has the data behind its pages; other page kinds fail the cast and are
  // turned away with BatchAufruf.
  auto *t = dynamic_cast<TTabellenSeiten *>(&seiten);
  if (t == nullptr) {
    fehler = QStringLiteral("CSV gibt es nur für die Tabellen (--buchfahrplan, --aushang, --streckenfahrplan)");
    return BatchAufruf;
  }
  const std::string csv = t->Csv();
  // The array copies the bytes, since csv ends with this function. All tables go into one file, so
  // the name gets no page number.
  ausgabe.Dateien.push_back({datei, QByteArray(csv.data(), static_cast<qsizetype>(csv.size()))});
  return BatchOk;
}
