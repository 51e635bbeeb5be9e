/*
 * Copies the loaded plan into the plain structures the table models work on, and turns a table job
 * into printable pages. The constructor of the printout does the copying, calculates the sheets
 * and hands them to satz_, which keeps them for the whole print run. SetPrintParams must then lay
 * them out before HasNextPage and PrintPage have anything to offer, since both depend on gesetzt_.
 */
#include "tabellenplan.h"

#include <QDate>
#include <QFileInfo>
#include <QPaintDevice>
#include <QPainter>

#include "trassikplan.h"
#include "platform/text.h"

tabellen::RPlan TabellenPlanLesen(TTrassikPlan &plan) {
  tabellen::RPlan p;
  const int knoten = plan.NodesGetAnzahl();
  p.Bahnhoefe.resize(static_cast<std::size_t>(knoten));
  for (int k = 1; k <= knoten; ++k) {
    // The plan counts from 1, the vector from 0: station 3 lands in Bahnhoefe[2]. Trains below are
    // shifted likewise.
    tabellen::RBahnhof &b = p.Bahnhoefe[static_cast<std::size_t>(k - 1)];
    const uint16_t nr = static_cast<uint16_t>(k);
    b.Name = plan.GetBahnhofsDaten(nr).Name;
    const int gleise = plan.GetAnzahlGleise(nr);
    for (int g = 1; g <= gleise; ++g) b.Gleise.push_back(plan.GetGleisDaten(nr, static_cast<uint16_t>(g)).Bezeichnung);
  }
  const int zuege = plan.ZuegeGetAnzahl();
  p.Zuege.resize(static_cast<std::size_t>(zuege));
  for (int z = 1; z <= zuege; ++z) {
    tabellen::RZug &zug = p.Zuege[static_cast<std::size_t>(z - 1)];
    const RZugDaten d = plan.GetZugDaten(static_cast<uint16_t>(z));
    zug.Name = d.name;
    zug.Regler = d.Regler;
    for (const RWaypoint &w : plan.GetZugWaypoints(static_cast<uint16_t>(z)))
      zug.Halte.push_back(tabellen::RHalt{w.Ort.Knoten, w.Ort.Gleis, w.anZeit, w.abZeit});
  }
  for (uint16_t f = 0; f < 6; ++f) {
    RLinie l{};
    if (!plan.GetLinie(f, l)) continue;
    tabellen::RLinie linie;
    linie.Farbe = static_cast<uint8_t>(f);
    linie.Name = l.name;
    const int n = plan.LinieGetKnotenAnzahl(f);
    for (int i = 1; i <= n; ++i)
      linie.Bahnhoefe.push_back(static_cast<uint16_t>(plan.LinieGetKnoten(f, static_cast<uint16_t>(i))));
    p.Linien.push_back(std::move(linie));
  }
  return p;
}

QString PlanDateiName(const QString &pfad) { return QFileInfo(pfad).fileName(); }

std::string TabellenTitel(tabellen::TArt art, int nummer) {
  return std::string(tabellen::ArtName(art)) + " #" + std::to_string(nummer);
}

RDruckAuftrag NeuerTabellenAuftrag(TAuftragszaehler &zaehler, tabellen::TArt art) {
  RDruckAuftrag a = zaehler.Neu();
  // Stand() is read after Neu(), so the title carries the count that includes this job.
  a.Titel = TabellenTitel(art, zaehler.Stand());
  a.Tabelle = tabellen::RAuswahl{};
  a.Tabelle->Art = art;
  return a;
}

TTabellenDruck::TTabellenDruck(RDruckAuftrag auftrag, TTrassikPlan &plan, const QString &datei)
    : TAuftragsDruck(std::move(auftrag)) {
  const tabellen::RPlan p = TabellenPlanLesen(plan);
  const tabellen::TTabellenRechner r(p);
  const tabellen::RAuswahl wahl = Auftrag.Tabelle.value_or(tabellen::RAuswahl{});
  RFusszeile fuss{datei, platform::fromCp1252(Auftrag.Titel), QString::fromLatin1(tabellen::ArtName(wahl.Art)),
                  QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"))};
  satz_ = std::make_unique<TTabellenSatz>(tabellen::Blaetter(r, wahl), std::move(fuss));
}

TTabellenDruck::~TTabellenDruck() = default;

void TTabellenDruck::SetPrintParams(QPainter *dc, int breite, int hoehe) {
  TAuftragsDruck::SetPrintParams(dc, breite, hoehe);
  // One resolution, the vertical one, serves both directions. Setzen answers false when the
  // columns or the page are too narrow, and then no page is offered.
  if (dc && dc->device()) gesetzt_ = satz_->Setzen(dc->device()->logicalDpiY(), breite, hoehe);
}

// Pages count from 1: of three pages, 3 is still answered with true, 4 with false.
bool TTabellenDruck::HasNextPage(int seite) { return gesetzt_ && seite <= satz_->Seiten(); }

bool TTabellenDruck::PrintPage(int seite) {
  if (!dc_ || !gesetzt_) return false;
  satz_->Zeichnen(*dc_, seite);
  return true;
}
