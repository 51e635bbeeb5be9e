/*
 * Decides what mouse events and commands mean in the network window and answers with records that
 * the window carries out. Modus selects the meaning of a left press; BfMarkiert, AnfangBf and
 * ZuSetzenderBf carry the choice from one event to the next. A drag runs from Druecken through
 * Ziehen to Loslassen, Escape or Doppelklick, and writes the station's position into the plan as
 * it goes, with SavedPos as the way back. The refusal methods change nothing and return either a
 * message or nothing when the command may proceed.
 */
#include "netzbedienung.h"

#include "cp1252.h"
#include "texttools.h"

namespace netz {

namespace {

std::string zitiert(const std::string &s) { return "\"" + s + "\""; }

RNetzMeldung meldung(std::string text, std::string titel, bool stop = false) {
  return RNetzMeldung{std::move(text), std::move(titel), stop};
}

const char *const Daneben = "Danebengeklickt!!!\rZiel doch mal richtig!";

}  // namespace

std::string TNetzBedienung::Name(uint16_t bf) const {
  RBahnhofsDaten d{};
  if (plan_.GetBahnhofsDaten(bf, d) < 0) return std::string();
  return cp1252::toUtf8(FeldLesen(d.Name));
}

// Station numbers run from 1 to NodesGetAnzahl(), so a mark can outlive its station when the plan
// shrinks.
bool TNetzBedienung::MarkeGueltig() const { return BfMarkiert != 0 && BfMarkiert <= plan_.NodesGetAnzahl(); }

RNetzWirkung TNetzBedienung::Markieren(const RRelPunkt &p) {
  RNetzWirkung w;
  const uint16_t i = NetzHitTest(plan_, p);
  // Only a changed mark asks for a repaint; the status text is set even when the same station is
  // hit again.
  if (i != BfMarkiert) {
    w.NeuZeichnen = true;
    BfMarkiert = i;
  }
  w.Status = BfMarkiert != 0 ? "Bahnhof " + zitiert(Name(BfMarkiert)) + " angeklickt" : "Kein Bahnhof angewählt";
  return w;
}

RNetzWirkung TNetzBedienung::Druecken(TNetzTaste taste, const RRelPunkt &p) {
  // While a station is dragged, other buttons do nothing.
  if (Modus == TNetzModus::Verschieben) return {};
  if (taste == TNetzTaste::rechts) return Markieren(p);
  if (taste != TNetzTaste::links) return {};
  switch (Modus) {
    case TNetzModus::Normal: {
      RNetzWirkung w = Markieren(p);
      RRelPunkt ort{};
      if (BfMarkiert != 0 && plan_.GetBahnhofsRelPunkt(BfMarkiert, ort) >= 0) {
        // The grip offset keeps the station from jumping to the pointer: with the station at x
        // 0.10 and the press at 0.12 the offset is 0.02, and a move to 0.50 puts the station at
        // 0.48.
        MoveDelta = RRelPunkt{p.x - ort.x, p.y - ort.y};
        // Must be taken before the first Ziehen, which overwrites the position in the plan.
        SavedPos = ort;
        Modus = TNetzModus::Verschieben;
      }
      return w;
    }
    case TNetzModus::Setzen: {
      // One press ends the mode, but ZuSetzenderBf is kept, so the window can still read which
      // station to place.
      Modus = TNetzModus::Normal;
      RNetzWirkung w;
      w.Folge = TNetzFolge::setzen;
      return w;
    }
    case TNetzModus::LinienAnfang:
    case TNetzModus::LinienEnde: return linienKlick(p);
    // Already answered by the return at the top; the case keeps the switch complete.
    case TNetzModus::Verschieben: break;
  }
  return {};
}

RNetzWirkung TNetzBedienung::linienKlick(const RRelPunkt &p) {
  RNetzWirkung w;
  const uint16_t i = NetzHitTest(plan_, p);
  if (Modus == TNetzModus::LinienAnfang) {
    if (i == 0) {
      // A miss ends the line command altogether; the user does not stay in the mode for a second
      // try.
      Modus = TNetzModus::Normal;
      w.Meldung = meldung(Daneben, "Linienanfang");
      return w;
    }
    AnfangBf = i;
    Modus = TNetzModus::LinienEnde;
    w.Status = "Linienstart in " + zitiert(Name(i));
    return w;
  }
  Modus = TNetzModus::Normal;
  if (i == 0) {
    w.Meldung = meldung(Daneben, "Lienienende");
    return w;
  }
  w.Status = "Linienende in " + zitiert(Name(i));
  // AnfangBf still holds the start, so the window has both ends. That they differ is not checked
  // here but by LinienEndeVerweigert.
  w.Folge = TNetzFolge::linieDefinieren;
  w.Ziel = i;
  return w;
}

RNetzZug TNetzBedienung::Ziehen(const RRelPunkt &p) {
  RNetzZug z;
  if (Modus != TNetzModus::Verschieben || BfMarkiert == 0) return z;
  // Reads the old place into z.Alt before it is overwritten; the window needs both places to
  // repaint the area between them.
  if (plan_.GetBahnhofsRelPunkt(BfMarkiert, z.Alt) < 0) return z;
  z.Neu = RRelPunkt{p.x - MoveDelta.x, p.y - MoveDelta.y};
  plan_.SetBahnhofsRelPunkt(BfMarkiert, z.Neu);
  z.Bewegt = true;
  return z;
}

RNetzWirkung TNetzBedienung::Loslassen(bool imBlatt, RFlaeche sheet, const RRechteckGroesse &box) {
  RNetzWirkung w;
  if (Modus != TNetzModus::Verschieben) return w;
  // The mode ends before the early return below, so a drag cannot stay active when its station is
  // no longer readable.
  Modus = TNetzModus::Normal;
  w.NeuZeichnen = true;
  RRelPunkt ort{};
  if (BfMarkiert == 0 || plan_.GetBahnhofsRelPunkt(BfMarkiert, ort) < 0) return w;
  // The border test looks at the station's centre, not at the pointer, which may be some way off
  // because of MoveDelta.
  if (!imBlatt || ZurueckLegen(RelZuPixel(ort, sheet), sheet, box)) {
    plan_.SetBahnhofsRelPunkt(BfMarkiert, SavedPos);
    ort = SavedPos;
  }
  // The exact float comparison works for a plain click: without a Ziehen the plan still holds the
  // very values copied to SavedPos, so no move is reported.
  if (ort.x != SavedPos.x || ort.y != SavedPos.y) w.Folge = TNetzFolge::verschoben;
  return w;
}

RNetzWirkung TNetzBedienung::Doppelklick() {
  RNetzWirkung w;
  // A drag begun by the double click's second press ends here: the dialog
  // takes the release.
  if (Modus == TNetzModus::Verschieben) Modus = TNetzModus::Normal;
  if (MarkeGueltig()) w.Folge = TNetzFolge::bahnhofInfo;
  return w;
}

RNetzWirkung TNetzBedienung::Escape() {
  RNetzWirkung w;
  switch (Modus) {
    case TNetzModus::Normal: break;
    case TNetzModus::Verschieben:
      if (BfMarkiert != 0) plan_.SetBahnhofsRelPunkt(BfMarkiert, SavedPos);
      Modus = TNetzModus::Normal;
      w.NeuZeichnen = true;
      break;
    case TNetzModus::Setzen:
    case TNetzModus::LinienAnfang:
    case TNetzModus::LinienEnde:
      Modus = TNetzModus::Normal;
      w.Status = "";
      break;
  }
  return w;
}

// The mark is left alone, and a right press can still change it while the mode waits for the
// place.
void TNetzBedienung::SetzenBeginnen(uint16_t datenbankBf) {
  ZuSetzenderBf = datenbankBf;
  Modus = TNetzModus::Setzen;
}

void TNetzBedienung::Zuruecksetzen() {
  BfMarkiert = 0;
  AnfangBf = 0;
  ZuSetzenderBf = 0;
  Modus = TNetzModus::Normal;
}

void TNetzBedienung::NeueDaten() {
  const uint16_t n = plan_.NodesGetAnzahl();
  if (BfMarkiert > n) BfMarkiert = 0;
  // The start matters only while the end is awaited; in the other modes an old AnfangBf is
  // harmless, since the next start click overwrites it.
  if (Modus == TNetzModus::LinienEnde && AnfangBf > n) Modus = TNetzModus::Normal;
}

std::optional<RNetzMeldung> TNetzBedienung::BahnhofDazuVerweigert(bool datenbankOffen) const {
  if (!datenbankOffen)
    return meldung("Sie müssen erst eine Bahnhofs-Datenbank öffnen, befor Sie Bahnhöfe in das Netz einfügen können!",
                   "Fehler", true);
  return AnfuegenVerweigert(BfMarkiert);
}

std::optional<RNetzMeldung> TNetzBedienung::AnfuegenVerweigert(uint16_t markiert) const {
  // Comes before the check of the mark, because the first station of a network has no neighbour to
  // be attached to.
  if (plan_.NodesGetAnzahl() == 0) return std::nullopt;
  if (markiert == 0 || markiert > plan_.NodesGetAnzahl())
    return meldung("Sie müssen erst einen Bahnhof markieren,\rzu dem der neue Bahnhof direkte Verbindung haben soll",
                   "Fehler!");
  RBahnhofsDaten d{};
  plan_.GetBahnhofsDaten(markiert, d);
  // Strecken is the number of connections the station can take: with 2 and two neighbours it is
  // full, with one neighbour a further station fits.
  if (plan_.GetNachbarAnzahl(markiert) >= int(d.Strecken))
    return meldung(Name(markiert) + " hat nicht genug Strecken, um den neuen Bahnhof anzufügen", "Fehler!");
  return std::nullopt;
}

std::optional<RNetzMeldung> TNetzBedienung::LoeschenVerweigert(bool eingabeHaelt) const {
  const uint16_t bf = BfMarkiert;
  if (!MarkeGueltig()) return meldung("Markieren Sie erstmal den zu löschenden Bahnhof", "Idiot!");
  // Exactly one neighbour also means that edge 1, read below, is the station's only edge, so its
  // colours tell of every line touching the station.
  if (plan_.GetNachbarAnzahl(bf) != 1)
    return meldung("Es können nur Endbahnhöfe gelöscht werden.", "nun aber mal langsam");
  REdge e{};
  plan_.GetNachbarKante(bf, 1, e);
  for (bool f : e.Faerbung)
    if (f)
      return meldung("Es können keine Bahnhöfe gelöscht werden, die an einer registrierten Strecke liegen!",
                     "Bahnhof löschen");
  // The trains are searched by the graph's node, not by the station number, hence the conversion.
  // eingabeHaelt adds the train still being entered.
  if (plan_.ZugArray.KnotenBenutzt(plan_.NetzGraph.GetKnoten(bf)) || eingabeHaelt)
    return meldung("Es können keine Bahnhöfe gelöscht werden, durch die Züge verkehren!", "Bahnhof löschen");
  return std::nullopt;
}

std::vector<TLinienFarbe> TNetzBedienung::FreieFarben() const {
  std::vector<TLinienFarbe> frei;
  for (int f = 0; f < AnzahlLinienFarben; ++f) {
    RLinie l{};
    // GetLinie answers 1 for a colour in use, so this list is the complement of LinienFarbenListe.
    if (plan_.GetLinie(unsigned(f), l) != 1) frei.push_back(TLinienFarbe(f));
  }
  return frei;
}

std::optional<RNetzMeldung> TNetzBedienung::LinieDazuVerweigert() const {
  if (plan_.NodesGetAnzahl() <= 1) return meldung("malen Sie erstmal ein Streckennetz...", "ruhiger werden!");
  if (FreieFarben().empty()) return meldung("Es steht keine Farbe mehr zur Verfuegung", "Fehler!");
  return std::nullopt;
}

std::optional<RNetzMeldung> TNetzBedienung::LinienEndeVerweigert(uint16_t start, uint16_t ende) {
  if (start == ende) return meldung("Anfangs- und Zielbahnhof müssen unterschiedlich sein!!!", "Linienende");
  return std::nullopt;
}

RNetzMeldung TNetzBedienung::LinieNichtFaerbbar() {
  return meldung(
      "Graph kann nicht gefärbt werden,\rwarscheinlich gibt es keine vollständig ungefärbte Verbindung\rzwischen "
      "dem gewählten Anfangs- und Endbahnhof",
      "neue Linie - Fehler");
}

RNetzMeldung TNetzBedienung::KeineLinieGewaehlt(const char *titel) {
  return meldung("Erst eine Linie auswählen!", titel);
}

RNetzMeldung TNetzBedienung::NichtEinfuegbar() {
  return meldung("Der Bahnhof ließ sich nicht ins Netz einfügen.", "Interner Fehler!", true);
}

}  // namespace netz
