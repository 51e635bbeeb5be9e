/*
 * Draws track occupancy charts, one station per page, for print jobs and for batch output. Both
 * ways collect the stops of the plan's stations with BelegungAusTrassik and end in
 * GleisbelegungSeiteZeichnen, which turns page size, margins and time span into the chart's
 * geometry and answers false when the chart does not fit. Station numbers start at 1 and serve as
 * index plus one into the collected data, so that data must stay in plan order. The dialog changes
 * a job's title, copies and stations, while limits of -1 are worked out anew for each station.
 */
#include "gleisbelegungdruck.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>

#include <algorithm>
#include <cstring>

#include "batch.h"
#include "pflichtfeld.h"
#include "platform/messagebox.h"
#include "platform/text.h"
#include "trassikplan.h"
#include "ui_gleisbelegung.h"
#include "uikit/gleisbelegungbild.h"
#include "uikit/numericedit.h"

namespace {

// The plan's text fields have a fixed size and may be filled to the last byte without a closing
// zero, so the length is limited to the field.
std::string Feld(const char *f, std::size_t n) { return std::string(f, strnlen(f, n)); }

// The plan through druck's imports; a failed call ends the program as every
// plan call of druck does.
struct TDruckPlan {
  using TWaypoints = std::vector<RWaypoint>;
  TTrassikPlan &p;
  int Bahnhoefe() const { return p.NodesGetAnzahl(); }
  int Zuege() const { return p.ZuegeGetAnzahl(); }
  // Tracks are appended to gleise, which is not cleared first, so the caller passes an empty list.
  // Track numbers in the plan start at 1.
  void BahnhofLesen(uint16_t bf, std::string &name, std::string &kurz, std::vector<RBelegungsGleis> &gleise) const {
    const RBahnhofsDaten d = p.GetBahnhofsDaten(bf);
    name = Feld(d.Name, sizeof d.Name);
    kurz = Feld(d.KurzName, sizeof d.KurzName);
    const int n = p.GetAnzahlGleise(bf);
    for (int g = 1; g <= n; ++g) {
      const RGleisDaten gd = p.GetGleisDaten(bf, static_cast<uint16_t>(g));
      gleise.push_back({Feld(gd.Bezeichnung, sizeof gd.Bezeichnung), gd.Nutzlaenge});
    }
  }
  void ZugLesen(uint16_t nr, std::string &name, uint8_t &regler, TWaypoints &wps) const {
    const RZugDaten d = p.GetZugDaten(nr);
    name = Feld(d.name, sizeof d.name);
    regler = d.Regler;
    wps = p.GetZugWaypoints(nr);
  }
};

RBelegungsStil DruckStil(int pixel) {
  RBelegungsStil s;
  for (int i = 0; i < 16; ++i) s.Regler[static_cast<std::size_t>(i)] = ReglerFarbe(i);
  s.Schrift = QFont(QStringLiteral("Arial"));
  // The size is set in pixels, not points, because the caller derives it from the page height and
  // column width.
  s.Schrift.setPixelSize(pixel);
  s.Bildschirm = false;
  return s;
}

// Minutes are padded and hours are not: 485 gives "8:05".
QString Uhrzeit(int t) { return QStringLiteral("%1:%2").arg(t / 60).arg(t % 60, 2, 10, QLatin1Char('0')); }

}  // namespace

std::vector<TBelegungsDaten> BelegungAusTrassik(TTrassikPlan &plan) {
  TDruckPlan p{plan};
  return BelegungSammeln(p);
}

// Works out the span to draw. A limit of 0 or more is taken as given, -1 is derived from the
// stops: with the first at 8:20 (500) and the last ending at 17:00 (1020), the chart runs from 480
// to 1080, that is 8:00 to 18:00. Two given limits are not checked against each other here; the
// drawing code refuses an empty span.
void BelegungsZeitraum(const TGleisbelegung &b, int von, int bis, int &tVon, int &tBis) {
  // The start values are the wrong way round on purpose: if they stay so, the station has no stops
  // and the whole day is shown.
  int erste = MinutenProTag, letzte = 0;
  for (uint32_t h = 0; h < b.Daten().Halte.size(); ++h) {
    int a = 0, e = 0;
    TGleisbelegung::Spanne(b.Halt(h), a, e);
    erste = std::min(erste, a);
    letzte = std::max(letzte, e);
  }
  if (erste > letzte) {
    erste = 0;
    letzte = MinutenProTag;
  }
  tVon = von >= 0 ? von : erste - erste % 60;
  // The next full hour after the last stop: one ending on the hour keeps room below.
  tBis = bis >= 0 ? bis : std::min(MinutenProTag, (letzte / 60 + 1) * 60);
  if (von < 0 && bis < 0 && tBis <= tVon) tBis = std::min(MinutenProTag, tVon + 60);
  // The given end lies before the derived start, so the start moves to the full hour before the
  // end. With an end of 7:00 (420) and a first stop at 8:20, tVon goes from 480 to 360, and the
  // chart shows 6:00 to 7:00.
  if (von < 0 && bis >= 0 && tVon >= tBis) tVon = std::max(0, (tBis - 1) / 60 * 60);
  // The same for a given start after the last stop: from 18:30 (1110) with a derived end of 1080,
  // tBis becomes 1140, 19:00.
  if (bis < 0 && von >= 0 && tBis <= tVon) tBis = std::min(MinutenProTag, (tVon / 60 + 1) * 60);
}

QString GleisbelegungFehlerText() {
  return QStringLiteral(
      "Die Gleisbelegung passt nicht auf das Papier! Das kann vorkommen, wenn die Ränder zu gross sind oder der "
      "Bahnhof zu viele Gleise für die Breite des Papiers hat.");
}

bool GleisbelegungSeiteZeichnen(QPainter &p, int breite, int hoehe, const TGleisbelegung &b,
                                const RBildOptionen &optionen, int von, int bis) {
  // Margins are percentages of the page's own width and height: 5 on a width of 4960 pixels is
  // 248.
  const int links = breite * optionen.RandLinks / 100, oben = hoehe * optionen.RandOben / 100;
  const int rechts = breite - breite * optionen.RandRechts / 100, unten = hoehe - hoehe * optionen.RandUnten / 100;
  if (rechts - links < 50 || unten - oben < 50) return false;
  int tVon = 0, tBis = 0;
  BelegungsZeitraum(b, von, bis, tVon, tBis);
  if (tBis <= tVon) return false;

  // Sizes follow the page: about 110 lines of text on its height, lines a
  // screen pixel at 96 dpi. The chart's text shrinks with narrow columns.
  const int titelPixel = std::max(8, hoehe / 110);
  // At least 1, so lines stay visible on small pages. A page 7016 pixels high gives 6 here and 63
  // for titelPixel.
  const int massstab = std::max(1, hoehe / 1100);
  const int spalten = BelegungsSpalten(b);
  QFont titelSchrift(QStringLiteral("Arial"));
  titelSchrift.setPixelSize(titelPixel * 3 / 2);
  titelSchrift.setBold(true);
  // Measured for the painter's device, since font heights there differ from those on the screen.
  const QFontMetrics tm(titelSchrift, p.device());
  const int skala = 3 * titelPixel;
  // Whole pixels per column; the remainder of the division stays free at the right. Without tracks
  // the division is skipped.
  const int spaltenbreite = spalten > 0 ? (rechts - links - skala) / spalten : 0;
  // Text takes at most two sevenths of the column width. With titelPixel 63, a column of 142
  // pixels gives 40-pixel text, while one of 59 gives 16.
  const int schrift = spalten > 0 ? std::min(titelPixel, spaltenbreite * 2 / 7) : titelPixel;
  // Below this size the text counts as unreadable and the page is refused. At a height of 7016 the
  // limit is 17, so the 59-pixel column above fails.
  if (schrift < std::max(5, hoehe / 400)) return false;
  const RBelegungsStil stil = DruckStil(schrift);
  const QFontMetrics fm(stil.Schrift, p.device());

  p.save();
  p.setFont(titelSchrift);
  p.setPen(Qt::black);
  // Heading and summary share this rectangle, one at the top left and one at the bottom right, so
  // they stand on one line.
  const QRect titel(links, oben, rechts - links, tm.height());
  p.drawText(titel, Qt::AlignLeft | Qt::AlignTop,
             QStringLiteral("Gleisbelegung \u2013 %1").arg(platform::fromCp1252(b.Daten().Name)));
  QFont klein = titelSchrift;
  klein.setBold(false);
  klein.setPixelSize(titelPixel);
  p.setFont(klein);
  uint32_t konflikte = 0;
  for (uint16_t g = 1; g <= b.AnzahlGleise(); ++g) konflikte += b.Summe(g).Konflikte;
  // The count covers all stops in the station's data, whatever time span is drawn.
  QString rechtsText =
      QStringLiteral("%1 bis %2 Uhr, %3 Halte").arg(Uhrzeit(tVon), Uhrzeit(tBis)).arg(b.Daten().Halte.size());
  if (konflikte > 0) rechtsText += QStringLiteral(", ") + BelegungsKonfliktText(konflikte);
  p.drawText(titel, Qt::AlignRight | Qt::AlignBottom, rechtsText);
  p.restore();

  RBelegungsGeometrie g;
  g.Massstab = massstab;
  // Room for four lines of text above the columns. The time area starts below the heading, a gap
  // and this header.
  g.KopfHoehe = 4 * fm.height() + 4 * massstab;
  g.SkalaBreite = skala;
  g.Links = links + g.SkalaBreite;
  g.Oben = oben + tm.height() + titelPixel / 2 + g.KopfHoehe;
  g.Hoehe = unten - g.Oben;
  // The heading is already painted when this fails; in a print job false keeps the whole document
  // from being delivered.
  if (g.Hoehe < 4 * fm.height()) return false;
  // A station without tracks gets a note instead of a chart and counts as a printed page, so the
  // pages after it still follow.
  if (spalten == 0) {
    p.setFont(stil.Schrift);
    p.drawText(QRect(links, g.Oben - g.KopfHoehe, rechts - links, fm.height()), Qt::AlignLeft,
               QStringLiteral("Der Bahnhof hat keine Gleise."));
    return true;
  }
  g.Spaltenbreite = spaltenbreite;
  g.Breite = g.Spaltenbreite * spalten;
  g.ObenZeit = tVon;
  // Room below the end for a pass or a stop on it: half a label line.
  g.Pixel = g.Hoehe - 1 - std::max(fm.height() / 2, 3 * massstab) - 1;
  g.Zeit = tBis - tVon;
  // First full hour at or after the start and last one at or before the end: a span of 500 to 1050
  // gives 9 and 17.
  g.StundeVon = (tVon + 59) / 60;
  g.StundeBis = tBis / 60;
  BelegungZeichnen(p, b, g, stil);
  p.save();
  p.setPen(QPen(Qt::black, massstab));
  p.setBrush(Qt::NoBrush);
  // Drawn after the chart so that the frame lies on top of it.
  p.drawRect(QRect(g.Links, g.Oben - g.KopfHoehe, g.Breite, g.KopfHoehe + g.Hoehe));
  p.restore();
  return true;
}

RDruckAuftrag NeuerGleisbelegungsAuftrag(TAuftragszaehler &zaehler) {
  RDruckAuftrag a = zaehler.Neu();
  // Stand is read after Neu, so the number in the title belongs to this job.
  a.Titel = "Gleisbelegung #" + std::to_string(zaehler.Stand());
  OptionenLaden(a.Optionen);
  // Having this value is what marks the job as an occupancy job: the job list picks dialog and
  // printout class by it.
  a.Gleisbelegung = RGleisbelegungsAuswahl{};
  return a;
}

// ---------------------------------------------------------------- printout

TGleisbelegungDruck::TGleisbelegungDruck(RDruckAuftrag auftrag, TTrassikPlan &plan)
    : TAuftragsDruck(std::move(auftrag)), plan_(plan) {}

// Page n shows the nth chosen station, so there are as many pages as stations.
bool TGleisbelegungDruck::HasNextPage(int seite) {
  return Auftrag.Gleisbelegung && seite >= 1 && seite <= static_cast<int>(Auftrag.Gleisbelegung->Bahnhoefe.size());
}

bool TGleisbelegungDruck::PrintPage(int seite) {
  // The page is checked here too, because TDrucker prints page 1 without asking HasNextPage.
  if (dc_ == nullptr || !HasNextPage(seite)) return false;
  // Collected at the first page and kept for the following pages and copies, so the plan is read
  // through once per printout.
  if (daten_.empty()) daten_ = BelegungAusTrassik(plan_);
  const uint16_t bf = Auftrag.Gleisbelegung->Bahnhoefe[static_cast<std::size_t>(seite - 1)];
  // A job may name a station number the plan does not have; the page then fails instead of reading
  // past the data.
  if (bf < 1 || bf > daten_.size()) return false;
  const TGleisbelegung b(daten_[bf - 1]);
  return GleisbelegungSeiteZeichnen(*dc_, breite_, hoehe_, b, Auftrag.Optionen, Auftrag.Gleisbelegung->Von,
                                    Auftrag.Gleisbelegung->Bis);
}

// ---------------------------------------------------------------- dialog

TGleisbelegungDialog::TGleisbelegungDialog(QWidget *parent, RDruckAuftrag &auftrag, TTrassikPlan &plan)
    : TDialog(parent, UiTemplate<Ui::GLEISBELEGUNG>()), auftrag_(auftrag), plan_(plan) {
  kopien_ = TNumericEdit::InitResource(this, 151, 1, 255, 3);
  // The title is stored in code page 1252, so the field accepts only characters that exist there,
  // up to MaxTitel.
  ControlAs<QLineEdit>(150)->setValidator(new platform::Cp1252Validator(this, static_cast<int>(MaxTitel)));
  auto *liste = ControlAs<QListWidget>(160);
  connect(ControlAs<QPushButton>(161), &QPushButton::clicked, liste, &QListWidget::selectAll);
  connect(ControlAs<QPushButton>(162), &QPushButton::clicked, liste, &QListWidget::clearSelection);
}

void TGleisbelegungDialog::SetupWindow() {
  ControlAs<QLineEdit>(150)->setText(platform::fromCp1252(auftrag_.Titel));
  kopien_->SetValue(auftrag_.Kopien);
  auto *liste = ControlAs<QListWidget>(160);
  const int n = plan_.NodesGetAnzahl();
  const std::vector<uint16_t> gewaehlt =
      auftrag_.Gleisbelegung ? auftrag_.Gleisbelegung->Bahnhoefe : std::vector<uint16_t>{};
  for (int bf = 1; bf <= n; ++bf) {
    const RBahnhofsDaten d = plan_.GetBahnhofsDaten(static_cast<uint16_t>(bf));
    liste->addItem(platform::fromCp1252(Feld(d.Name, sizeof d.Name)));
    // Links the row to the station number, which is one higher; OK reads the numbers back by row.
    nummern_.push_back(static_cast<uint16_t>(bf));
    if (std::find(gewaehlt.begin(), gewaehlt.end(), bf) != gewaehlt.end()) liste->item(bf - 1)->setSelected(true);
  }
}

// The job is changed only after title, stations and fields have passed their checks, so a refused
// OK or a Cancel leaves it as it was.
void TGleisbelegungDialog::OK() {
  const std::optional<std::string> t = AuftragsTitel(this, ControlAs<QLineEdit>(150));
  if (!t) return;
  auto *liste = ControlAs<QListWidget>(160);
  // Filled in row order, so the pages follow the plan's order and not the order of the clicks.
  std::vector<uint16_t> bahnhoefe;
  for (int i = 0; i < liste->count(); ++i)
    if (liste->item(i)->isSelected()) bahnhoefe.push_back(nummern_[static_cast<std::size_t>(i)]);
  if (bahnhoefe.empty()) {
    platform::MessageBox(this, QStringLiteral("Wählen Sie mindestens einen Bahnhof aus."),
                         QStringLiteral("Gleisbelegung"), platform::MB_OK | platform::MB_ICONHAND);
    liste->setFocus();
    return;
  }
  if (!CanClose()) return;
  int32_t kopien = 1;
  kopien_->GetValue(kopien);
  auftrag_.Titel = *t;
  auftrag_.Kopien = static_cast<uint16_t>(kopien);
  // An existing selection is kept and only its stations are replaced, so its time limits survive;
  // this dialog has no fields for them.
  if (!auftrag_.Gleisbelegung) auftrag_.Gleisbelegung = RGleisbelegungsAuswahl{};
  auftrag_.Gleisbelegung->Bahnhoefe = std::move(bahnhoefe);
  done(IDOK);
}

void TGleisbelegungDialog::IDHilfe() { ZeigeHilfe(this, 0); }

// ---------------------------------------------------------------- batch

int UhrzeitLesen(const QString &text) {
  // Reads "h:mm" or "hh:mm" into minutes, -1 when it is no time: "7:05" gives 425, while "7:5"
  // fails for its single minute digit. The end of the day itself, MinutenProTag, is still
  // accepted.
  const QStringList teile = text.split(QLatin1Char(':'));
  if (teile.size() != 2 || teile[1].size() != 2 || teile[0].isEmpty() || teile[0].size() > 2) return -1;
  bool okH = false, okM = false;
  const int h = teile[0].toInt(&okH), m = teile[1].toInt(&okM);
  if (!okH || !okM || h < 0 || m < 0 || m > 59 || h * 60 + m > MinutenProTag) return -1;
  // toInt also takes a sign, so "+7:05" would pass the checks above; only digits are let through.
  for (const QString &t : teile)
    for (QChar c : t)
      if (!c.isDigit()) return -1;
  return h * 60 + m;
}

namespace {

// The pages of a batch run: one set of margins and one time span for all stations. It owns its
// data, so drawing needs no plan.
class TGleisbelegungSeiten : public TSeitenQuelle {
 public:
  TGleisbelegungSeiten(std::vector<TBelegungsDaten> daten, std::vector<uint16_t> bahnhoefe, int von, int bis)
      : daten_(std::move(daten)), bahnhoefe_(std::move(bahnhoefe)), von_(von), bis_(bis) {
    OptionenLaden(optionen_);
  }
  int SeitenAnzahl() const override { return static_cast<int>(bahnhoefe_.size()); }
  QString Titel(int seite) const override {
    return QStringLiteral("Gleisbelegung \u2013 %1").arg(platform::fromCp1252(Daten(seite).Name));
  }
  bool Zeichnen(int seite, QPainter &p, QSize groesse, int, QString &fehler) override {
    const TGleisbelegung b(Daten(seite));
    if (GleisbelegungSeiteZeichnen(p, groesse.width(), groesse.height(), b, optionen_, von_, bis_)) return true;
    // The page title in front of the message tells which station did not fit.
    fehler = QStringLiteral("%1: %2").arg(Titel(seite), GleisbelegungFehlerText());
    return false;
  }

 private:
  // Pages count from 0 here, unlike in TGleisbelegungDruck, while the stored station numbers count
  // from 1.
  const TBelegungsDaten &Daten(int seite) const { return daten_[bahnhoefe_[static_cast<std::size_t>(seite)] - 1u]; }
  std::vector<TBelegungsDaten> daten_;
  std::vector<uint16_t> bahnhoefe_;
  int von_, bis_;
  RBildOptionen optionen_;
};

int ZeitWert(const RBatchAuftrag &a, const char *schalter) {
  const auto w = a.Werte.find(QLatin1String(schalter));
  // When a switch is repeated the last value counts. An absent one gives -1, which leaves that
  // limit to the stops.
  return w == a.Werte.end() || w->second.isEmpty() ? -1 : UhrzeitLesen(w->second.last());
}

}  // namespace

// Answers null with code and fehler set when there is nothing to draw or the call is wrong; on
// success both stay untouched.
std::unique_ptr<TSeitenQuelle> GleisbelegungSeiten(const RBatchAuftrag &auftrag, TTrassikPlan &plan, int &code,
                                                   QString &fehler) {
  std::vector<TBelegungsDaten> daten = BelegungAusTrassik(plan);
  std::vector<uint16_t> bahnhoefe;
  const auto namen = auftrag.Werte.find(QStringLiteral("--bahnhof"));
  if (namen == auftrag.Werte.end()) {
    for (const TBelegungsDaten &d : daten) bahnhoefe.push_back(d.Bf);
  } else {
    for (const QString &name : namen->second) {
      // Station names in the data are in code page 1252, so the argument is converted before
      // comparing.
      const std::string n = platform::toCp1252(name);
      // Full names are searched through before short names, so a station's full name wins over
      // another's equal short name. Among equal names the first in the plan is taken.
      auto gefunden = std::find_if(daten.begin(), daten.end(), [&](const TBelegungsDaten &d) { return d.Name == n; });
      if (gefunden == daten.end())
        gefunden = std::find_if(daten.begin(), daten.end(), [&](const TBelegungsDaten &d) { return d.KurzName == n; });
      if (gefunden == daten.end()) {
        code = BatchAufruf;
        fehler = QStringLiteral("der Fahrplan hat keinen Bahnhof \"%1\"").arg(name);
        return nullptr;
      }
      // A station named twice, or once by each name, gets one page at its first place: A, B, A
      // prints A and B.
      if (std::find(bahnhoefe.begin(), bahnhoefe.end(), gefunden->Bf) == bahnhoefe.end())
        bahnhoefe.push_back(gefunden->Bf);
    }
  }
  const int von = ZeitWert(auftrag, "--von"), bis = ZeitWert(auftrag, "--bis");
  // Only two given limits can contradict each other, and equal ones are refused as an empty span.
  // A single limit is matched to the stops later, in BelegungsZeitraum.
  if (von >= 0 && bis >= 0 && von >= bis) {
    code = BatchAufruf;
    fehler = QStringLiteral("--von muss vor --bis liegen");
    return nullptr;
  }
  if (bahnhoefe.empty()) {
    code = BatchNichtsZuDrucken;
    fehler = QStringLiteral("der Fahrplan hat keinen Bahnhof");
    return nullptr;
  }
  return std::make_unique<TGleisbelegungSeiten>(std::move(daten), std::move(bahnhoefe), von, bis);
}
