/*
 * Checks trains for faulty names, times, places and regulator colours and for clashes with other
 * trains, and appends the findings to a TFehlerArray. The plan is first flattened into
 * TCheckDaten, whose trains CheckEintraege turns into time intervals. CheckZugMit holds the rules
 * and takes its partners from either a linear walk or an index over those intervals.
 * TFahrplanDaten's methods choose the search and may keep data and index in CheckCache between
 * calls. Stations must be added before waypoints, and a train's waypoints before the next train is
 * opened, since each train is one unbroken run.
 */
#include "check.h"

#include <algorithm>
#include <climits>
#include <unordered_map>
#include <utility>

#include "fahrplandaten.h"
#include "texttools.h"
#include "zeit.h"

// ---------------------------------------------------------------------------
// TCheckDaten

TCheckDaten::TCheckDaten() : Bahnhoefe(1), Zuege(1) {}

void TCheckDaten::BahnhofDazu(std::string_view name, TReglerFarbenSet farben, std::vector<std::string> gleise) {
  TCheckBahnhof b;
  b.Name = std::string(name);
  b.ReglerFarben = farben;
  b.Gleise = std::move(gleise);
  Bahnhoefe.push_back(std::move(b));
}

// Erster is the present end of Waypoints, so the train's run begins there. Train 0 overwrites its
// reserved slot; the others must come in number order so that position and number agree.
void TCheckDaten::ZugBeginnen(uint16_t nr, const RZugDaten &daten) {
  TCheckZug z;
  z.Regler = daten.Regler;
  z.Name = FeldLesen(daten.name);
  z.Erster = static_cast<uint32_t>(Waypoints.size());
  if (nr == 0) {
    Zuege[0] = std::move(z);
    MitEingabeZug = true;
  } else {
    FP_ASSERT(nr == Zuege.size(), ie_Zustand);
    Zuege.push_back(std::move(z));
  }
  Offen = nr;
}

// Folds every bad place into Bf 0, so that later code tests one field and may then use
// Bahnhoefe[Bf] and Gleise[Gleis - 1] without a range check. At a station with three tracks, track
// 3 keeps the station, while tracks 0 and 4 give Bf 0.
TCheckWaypoint TCheckDaten::Waypoint(uint16_t bf, uint16_t gleis, int16_t an, int16_t ab) const {
  const bool gut = bf >= 1 && bf < Bahnhoefe.size() && gleis >= 1 && gleis <= Bahnhoefe[bf].Gleise.size();
  return TCheckWaypoint{gut ? bf : uint16_t{0}, gleis, an, ab};
}

void TCheckDaten::WaypointDazu(uint16_t bf, uint16_t gleis, int16_t an, int16_t ab) {
  TCheckZug &z = Zuege[Offen];
  // The open train's run has to end where Waypoints ends, otherwise the new entry would not belong
  // to the position that Wp computes for it.
  FP_ASSERT(z.Erster + z.Anzahl == Waypoints.size(), ie_Zustand);
  Waypoints.push_back(Waypoint(bf, gleis, an, ab));
  ++z.Anzahl;
}

// ---------------------------------------------------------------------------
// Texts of the findings

namespace {

using S = TFehlerSchwere;

std::string Nr(long long n) { return std::to_string(n); }
std::string Zeit(int t) { return Zeit2hmin(t, true); }

// "Zug "<first 50 characters of the name>": "
std::string Praefix(const TCheckZug &t) { return "Zug \"" + t.Name.substr(0, MaxZugName) + "\": "; }

std::string TextReglerfarbe(const std::string &p) { return p + "Reglerfarbe out of range"; }
std::string TextOhneName(uint16_t z) { return "Zug mit interner Nummer #" + Nr(z) + " hat keinen Namen"; }
std::string TextUeberlaenge(const std::string &p) {
  // The literal is split because a hex escape takes in every hex digit that follows, and the b
  // after \xDC is one.
  return p +
         "Zugname hat \xDC"
         "berlaenge";
}
std::string TextGleicherName(uint16_t z, uint16_t i, const std::string &name) {
  return "Z\xFCge mit internen Nummern #" + Nr(z) + " und #" + Nr(i) + " haben den selben Namen: \"" + name + "\"";
}
std::string TextKeineDaten(const std::string &p) { return p + "Keine Daten vorhanden (Minimum ist zwei)"; }
std::string TextEinDatum(const std::string &p) { return p + "Nur ein Datum vorhanden (Minimum ist zwei)"; }
std::string TextErsterBf(const std::string &p, const TCheckWaypoint &w) {
  return p + "An-/Abzeit im ersten Bahnhof sind nicht identisch, An=" + Zeit(w.an) + " Ab=" + Zeit(w.ab);
}
std::string TextFahrzeit(const std::string &p, const TCheckWaypoint &vor, const TCheckWaypoint &w, uint16_t j) {
  return p + "Fahrzeit " + Nr(int{w.an} - int{vor.ab}) + "min zwischen " + Nr(j - 1) + ". und " + Nr(j) + ". Datum";
}
std::string TextAbfahrtVorAnkunft(const std::string &p, uint16_t j) {
  return p + "Abfahrt vor Ankunft im " + Nr(j) + ". Datum";
}
std::string TextLetzterBf(const std::string &p, const TCheckWaypoint &w) {
  return p + "An-/Abzeit im letzten Bahnhof sind nicht identisch, An=" + Zeit(w.an) + " Ab=" + Zeit(w.ab);
}
std::string TextOrt(const std::string &p, uint16_t j) { return p + "Ort im " + Nr(j) + ". Datum fehlerhaft!"; }
std::string TextFarbeNichtZugelassen(const TCheckZug &t, const TCheckBahnhof &b) {
  return t.Name + " f\xE4hrt auf " + GetReglerFarbeName(t.Regler) + " durch " + b.Name +
         ", obwohl der Bahnhof diese Farbe nicht zul\xE4sst.";
}
std::string Q(const TCheckZug &t, const TCheckZug &i) { return "Z\xFCge " + t.Name + " und " + i.Name; }
std::string TextGleis(const TCheckZug &t, const TCheckZug &i, const TCheckBahnhof &b, uint16_t gleis) {
  return Q(t, i) +
         " \xFC"
         "berschneiden sich in " +
         b.Name + " in Gleis " + b.Gleise[gleis - 1];
}
std::string TextStrecke(const TCheckZug &t, const TCheckZug &i, const TCheckBahnhof &bj, const TCheckBahnhof &bv) {
  return Q(t, i) +
         " \xFC"
         "berschneiden sich auf Strecke zwischen " +
         bj.Name + " und " + bv.Name;
}
std::string TextFarbe(const TCheckZug &t, const TCheckZug &i) {
  return Q(t, i) + " fahren gleichzeitig auf der gleiche Farbe.";
}

bool ZugnameLeer(const TCheckZug &t) { return t.Name.empty(); }
bool ZugnameZuLang(const TCheckZug &t) { return t.Name.size() > MaxZugName; }
bool FarbeZugelassen(const TCheckZug &t, const TCheckBahnhof &b) { return ReglerFarbeInSet(t.Regler, b.ReglerFarben); }

}  // namespace

bool CheckZeitraum(const TCheckDaten &d, const TCheckZug &z, int &start, int &stop) {
  if (z.Anzahl == 0) return false;
  start = d.Wp(z, 1).ab;
  stop = d.Wp(z, z.Anzahl).an;
  return true;
}

// ---------------------------------------------------------------------------
// The interval index

namespace {

// Groups of up to this many entries are scanned without their tree.
constexpr uint32_t KleineGruppe = 16;

}  // namespace

// Sorting by key and then by a makes each key one block in which the entries with a <= B form a
// prefix. Suchen relies on both orders for its binary searches.
void TCheckIndex::TIntervallIndex::Bauen(std::vector<Eintrag> eintraege) {
  E = std::move(eintraege);
  std::sort(E.begin(), E.end(), [](const Eintrag &x, const Eintrag &y) {
    return x.Schluessel != y.Schluessel ? x.Schluessel < y.Schluessel : x.a < y.a;
  });
  Gruppen.clear();
  MaxB.clear();
  for (std::size_t i = 0; i < E.size();) {
    std::size_t j = i + 1;
    while (j < E.size() && E[j].Schluessel == E[i].Schluessel) ++j;
    Gruppe g{E[i].Schluessel, static_cast<uint32_t>(i), static_cast<uint32_t>(j - i),
             static_cast<uint32_t>(MaxB.size()), 1};
    // Small groups are scanned; larger ones get their tree.
    if (g.Anzahl > KleineGruppe) {
      while (g.Blaetter < g.Anzahl) g.Blaetter *= 2;
      // With 20 entries Blaetter becomes 32 and 64 slots are added: node 1 is the root, entry k
      // sits at node 32 + k, and the leaves 52 to 63 keep INT32_MIN, which cannot raise a maximum.
      MaxB.resize(MaxB.size() + 2 * std::size_t{g.Blaetter}, INT32_MIN);
      // Taken after the resize, which may move the storage; for that reason the group keeps an
      // offset and no pointer.
      int32_t *baum = MaxB.data() + g.Baum;
      for (uint32_t k = 0; k < g.Anzahl; ++k) baum[g.Blaetter + k] = E[i + k].b;
      // Runs downwards because a node reads its children 2n and 2n + 1, which must be filled
      // first.
      for (uint32_t n = g.Blaetter - 1; n >= 1; --n) baum[n] = std::max(baum[2 * n], baum[2 * n + 1]);
    }
    Gruppen.push_back(g);
    i = j;
  }
}

// Walks the subtree at knoten, which covers positions von to bis of the group. A subtree is cut
// when it starts at or behind hi, where a > B, or when its largest b is below A. A leaf that gets
// through therefore meets the query without a further test. The left half goes first, so hits come
// in order of a.
template <class F>
void TCheckIndex::TIntervallIndex::Melden(const Gruppe &g, uint32_t knoten, uint32_t von, uint32_t bis, uint32_t hi,
                                          int32_t A, F &f) const {
  if (von >= hi || MaxB[g.Baum + knoten] < A) return;
  if (bis - von == 1) {
    f(E[g.Von + von]);
    return;
  }
  const uint32_t mitte = von + (bis - von) / 2;
  Melden(g, 2 * knoten, von, mitte, hi, A, f);
  Melden(g, 2 * knoten + 1, mitte, bis, hi, A, f);
}

template <class F>
void TCheckIndex::TIntervallIndex::Suchen(uint32_t schluessel, int32_t A, int32_t B, F &&f) const {
  const auto g = std::lower_bound(Gruppen.begin(), Gruppen.end(), schluessel,
                                  [](const Gruppe &x, uint32_t s) { return x.Schluessel < s; });
  if (g == Gruppen.end() || g->Schluessel != schluessel) return;
  // The entries with a <= B form the front of the group; report those with b >= A.
  const auto erster = E.begin() + g->Von;
  // An entry that starts exactly at B still counts: with a = 10, 20, 20, 30 and B = 20, hi is 3.
  const auto hinter =
      std::upper_bound(erster, erster + g->Anzahl, B, [](int32_t b, const Eintrag &e) { return b < e.a; });
  const uint32_t hi = static_cast<uint32_t>(hinter - erster);
  // These groups have no nodes in MaxB, so Melden must not be called for them; the limit has to
  // match the one in Bauen.
  if (g->Anzahl <= KleineGruppe) {
    for (auto e = erster; e != hinter; ++e)
      if (CheckTrifft(*e, A, B)) f(*e);
    return;
  }
  Melden(*g, 1, 0, g->Blaetter, hi, A, f);
}

namespace {

// Appends while the list has room; once it is full nothing more can be
// appended, so the check may stop.
struct TAusgabe {
  TFehlerArray &Liste;
  bool Voll() const { return Liste.GetAnzahl() >= MaxListenEintraege; }
  bool operator()(S schwere, const std::string &text) { return Liste.DazuString(schwere, text); }
};

// A partner found for waypoint j: train, its waypoint, and the kind (0 track, 1 section).
struct TTreffer {
  uint16_t Zug;
  uint16_t Wp;
  uint8_t Art;
  // Orders hits by train, then waypoint, with track before section, so that the findings do not
  // depend on the order in which a search delivers them.
  bool operator<(const TTreffer &o) const {
    if (Zug != o.Zug) return Zug < o.Zug;
    if (Wp != o.Wp) return Wp < o.Wp;
    return Art < o.Art;
  }
};

}  // namespace

// Train 0 is left out, as it is a partner to no other train. Going through the trains in ascending
// order keeps each list in Namen sorted, which the lower_bound in FindeNamen needs.
TCheckIndex::TCheckIndex(const TCheckDaten &daten) : D(daten) {
  std::vector<Eintrag> eintraege[3];
  eintraege[0].reserve(D.Waypoints.size());
  eintraege[1].reserve(D.Waypoints.size());
  for (uint16_t i = 1; i <= D.ZuegeAnzahl(); ++i) {
    Namen[D.Zuege[i].Name].push_back(i);
    CheckEintraege(D, i, [&](TCheckArt art, const Eintrag &e) { eintraege[int(art)].push_back(e); });
  }
  for (int art = 0; art < 3; ++art) Indexe[art].Bauen(std::move(eintraege[art]));
}

void TCheckIndex::Suchen(TCheckArt art, uint32_t schluessel, int32_t A, int32_t B,
                         std::vector<TCheckEintrag> &treffer) const {
  Finde(art, schluessel, A, B, [&](const Eintrag &e) { treffer.push_back(e); });
}

void TCheckIndex::Namensgleiche(const std::string &name, std::vector<uint16_t> &zuege) const {
  FindeNamen(name, 0, [&](uint16_t i) { zuege.push_back(i); });
}

// The entries are copies made once here, so waypoints changed in the data afterwards are not seen
// by Finde.
TCheckDurchlauf::TCheckDurchlauf(const TCheckDaten &daten) : D(daten) {
  Eintraege[0].reserve(D.Waypoints.size());
  Eintraege[1].reserve(D.Waypoints.size());
  for (uint16_t i = 1; i <= D.ZuegeAnzahl(); ++i)
    CheckEintraege(D, i, [&](TCheckArt art, const TCheckEintrag &e) { Eintraege[int(art)].push_back(e); });
}

void TCheckDurchlauf::Suchen(TCheckArt art, uint32_t schluessel, int32_t A, int32_t B,
                             std::vector<TCheckEintrag> &treffer) const {
  Finde(art, schluessel, A, B, [&](const TCheckEintrag &e) { treffer.push_back(e); });
}

void TCheckDurchlauf::Namensgleiche(const std::string &name, std::vector<uint16_t> &zuege) const {
  FindeNamen(name, 0, [&](uint16_t i) { zuege.push_back(i); });
}

// ---------------------------------------------------------------------------
// The rules

namespace {

// The rules over any search with Finde(art, key, A, B, f) and FindeNamen(name, ab, f),
// the latter in ascending order of the trains.
template <class Suche>
void CheckZugMit(const TCheckDaten &D, const Suche &suche, uint16_t z, uint16_t s, TFehlerArray &liste) {
  // A false from aus ends the check at once, since the list then takes no more findings. The rules
  // run in a fixed order: name, times, places, colour.
  TAusgabe aus{liste};
  if (aus.Voll()) return;
  const TCheckZug &t = D.Zuege[z];
  const unsigned k = D.ZuegeAnzahl();
  const unsigned s1 = std::max<unsigned>(s, 1);
  // Leaving out partners below s lets a run over all trains report each pair once, by calling with
  // s = z + 1.
  auto anderer = [&](unsigned i) { return i >= s1 && i <= k && i != z; };
  const std::string p = Praefix(t);

  // The train on its own: regulator, name, a name another train has too.
  if (t.Regler >= AnzahlReglerFarben && !aus(S::fatal, TextReglerfarbe(p))) return;
  if (ZugnameLeer(t)) {
    if (!aus(S::warning, TextOhneName(z))) return;
  } else if (ZugnameZuLang(t) && !aus(S::error, TextUeberlaenge(p))) {
    return;
  }
  // The search cannot be broken off from its callback, so weiter turns the remaining calls into
  // no-ops and the return follows afterwards.
  bool weiter = true;
  suche.FindeNamen(t.Name, static_cast<uint16_t>(s1), [&](uint16_t i) {
    if (weiter && anderer(i) && !aus(S::warning, TextGleicherName(z, i, t.Name))) weiter = false;
  });
  if (!weiter) return;

  // Its times: at least two waypoints, standing at both ends, time to run, departure after arrival.
  const uint16_t w = t.Anzahl;
  if (w == 0) {
    aus(S::fatal, TextKeineDaten(p));
    return;
  }
  // From here on there are at least two waypoints, so the first and the last are different entries
  // and CheckZeitraum below cannot fail.
  if (w == 1) {
    aus(S::fatal, TextEinDatum(p));
    return;
  }
  if (D.Wp(t, 1).an != D.Wp(t, 1).ab && !aus(S::error, TextErsterBf(p, D.Wp(t, 1)))) return;
  for (uint16_t j = 2; j <= w; ++j) {
    const TCheckWaypoint &vor = D.Wp(t, j - 1), &wj = D.Wp(t, j);
    // Equal times are a finding here, as leaving at 600 and arriving at 600 is a running time of
    // 0. At a single waypoint equal times are in order.
    if (vor.ab >= wj.an && !aus(S::error, TextFahrzeit(p, vor, wj, j))) return;
    if (wj.ab < wj.an && !aus(S::error, TextAbfahrtVorAnkunft(p, j))) return;
  }
  if (D.Wp(t, w).an != D.Wp(t, w).ab && !t.FaehrtWeiter && !aus(S::error, TextLetzterBf(p, D.Wp(t, w)))) return;

  // Its places: a real track, a colour the station admits, no other train in
  // the track or on the section meanwhile.
  std::vector<TTreffer> treffer;
  for (uint16_t j = 1; j <= w; ++j) {
    const TCheckWaypoint &wj = D.Wp(t, j);
    // A bad place has no station to look up, so only the place itself is reported and the pair
    // rules are skipped.
    if (wj.Bf == 0) {
      if (!aus(S::fatal, TextOrt(p, j))) return;
      continue;
    }
    const TCheckBahnhof &bj = D.Bahnhoefe[wj.Bf];
    if (t.Regler != 0 && !FarbeZugelassen(t, bj) && !aus(S::warning, TextFarbeNichtZugelassen(t, bj))) return;

    treffer.clear();
    // Both ends belong to the interval: a train arriving at 605 meets one that leaves the same
    // track at 605.
    suche.Finde(TCheckArt::Gleis, CheckGleisSchluessel(wj), wj.an, wj.ab, [&](const TCheckEintrag &e) {
      if (anderer(e.Zug)) treffer.push_back(TTreffer{e.Zug, e.Wp, 0});
    });
    // After a bad place there is no section to search and vj stays null. Hits of kind 1 arise only
    // in the branch below, so the text further down may use vj without a test.
    const TCheckWaypoint *vj = j > 1 && D.Wp(t, j - 1).Bf != 0 ? &D.Wp(t, j - 1) : nullptr;
    if (vj != nullptr) {
      // The key puts the smaller station first, so trains in the opposite direction are found too.
      // Touching runs count, such as 600 to 610 and 610 to 620.
      suche.Finde(TCheckArt::Strecke, CheckStreckenSchluessel(*vj, wj), vj->ab, wj.an, [&](const TCheckEintrag &e) {
        if (anderer(e.Zug)) treffer.push_back(TTreffer{e.Zug, e.Wp, 1});
      });
    }
    std::sort(treffer.begin(), treffer.end());
    for (const TTreffer &h : treffer) {
      const TCheckZug &zi = D.Zuege[h.Zug];
      const std::string text =
          h.Art == 0 ? TextGleis(t, zi, bj, wj.Gleis) : TextStrecke(t, zi, bj, D.Bahnhoefe[vj->Bf]);
      if (!aus(S::warning, text)) return;
    }
  }

  // Its regulator: no other train on the colour while it runs (the ends may touch).
  if (t.Regler != 0) {
    int tStart = 0, tStop = 0;
    CheckZeitraum(D, t, tStart, tStop);
    std::vector<uint16_t> zuege;
    // Drawing in both ends by a minute lets runs touch: a train from 600 to 700 asks for 601 to
    // 699 and so misses one that starts at 700 or ends at 600. A run from 600 to 601 asks for 601
    // to 600, which is met by trains that cover that whole minute.
    suche.Finde(TCheckArt::Farbe, t.Regler, tStart + 1, tStop - 1, [&](const TCheckEintrag &e) {
      if (anderer(e.Zug)) zuege.push_back(e.Zug);
    });
    // The index delivers hits by time, the walk by number; sorting gives one order. A train has at
    // most one colour entry, so no partner appears twice.
    std::sort(zuege.begin(), zuege.end());
    for (uint16_t i : zuege)
      if (!aus(S::warning, TextFarbe(t, D.Zuege[i]))) return;
  }
}

// Any search through its virtual interface.
struct TVirtuelleSuche {
  const TCheckSuche &S;
  // Reused by every Finde, so a callback must not start another Finde on the same object: it would
  // clear the buffer being walked.
  mutable std::vector<TCheckEintrag> Puffer;
  template <class F>
  void Finde(TCheckArt art, uint32_t schluessel, int32_t A, int32_t B, F &&f) const {
    Puffer.clear();
    S.Suchen(art, schluessel, A, B, Puffer);
    for (const TCheckEintrag &e : Puffer) f(e);
  }
  template <class F>
  void FindeNamen(const std::string &name, uint16_t ab, F &&f) const {
    std::vector<uint16_t> zuege;
    S.Namensgleiche(name, zuege);
    // Namensgleiche may deliver in any order, while CheckZugMit expects ascending numbers.
    std::sort(zuege.begin(), zuege.end());
    for (uint16_t i : zuege)
      if (i >= ab) f(i);
  }
};

}  // namespace

void CheckZug(const TCheckDaten &daten, const TCheckSuche &suche, uint16_t z, uint16_t s, TFehlerArray &liste) {
  CheckZugMit(daten, TVirtuelleSuche{suche, {}}, z, s, liste);
}

// Hands itself over by its own type, which spares the virtual calls and the buffer that the free
// CheckZug goes through.
void TCheckIndex::CheckZug(uint16_t z, uint16_t s, TFehlerArray &liste) const { CheckZugMit(D, *this, z, s, liste); }

// ---------------------------------------------------------------------------
// The checks of the plan document

namespace {

// A single train with this many waypoints or fewer walks all entries; that
// costs less than building the indexes.
constexpr uint16_t DirektBis = 32;

}  // namespace

// Train 0's waypoints lie before those of the plan's trains here, but behind them after
// EingabeSetzen. Both work because each train carries its own Erster.
TCheckDaten CheckDatenAusPlan(const TFahrplanDaten &plan, const TZug *eingabe) {
  TCheckDaten d;
  const TGraph &g = plan.NetzGraph;
  for (uint16_t b = 1; b <= g.GetKnotenAnzahl(); ++b) {
    const TBahnhof &bf = g.GetKnoten(b)->Bahnhof;
    std::vector<std::string> gleise;
    gleise.reserve(bf.AnzahlGleise());
    for (uint16_t gl = 1; gl <= bf.AnzahlGleise(); ++gl) gleise.push_back(FeldLesen(bf.GetGleis(gl)->Bezeichnung));
    d.BahnhofDazu(bf.GetName(), bf.Daten.ReglerFarben, std::move(gleise));
  }
  std::size_t wps = eingabe ? eingabe->GetAnzahl() : 0;
  for (uint16_t i = 1; i <= plan.ZugArray.GetAnzahl(); ++i) wps += plan.ZugArray.GetZug(i)->GetAnzahl();
  d.Waypoints.reserve(wps);

  // A plan's waypoint refers to one of its stations; the number is its Index.
  auto nummer = [&](const Tnode *k) -> uint16_t { return k != nullptr && g.GetKnoten(k->Index) == k ? k->Index : 0; };
  if (eingabe != nullptr) {
    // The train being entered is not part of the plan: its station references
    // are looked up without following them.
    std::unordered_map<const Tnode *, uint16_t> stationen;
    for (uint16_t b = 1; b <= g.GetKnotenAnzahl(); ++b) stationen.emplace(g.GetKnoten(b), b);
    d.ZugBeginnen(0, eingabe->Daten);
    // Has to follow ZugBeginnen, which replaces Zuege[0] with a fresh record.
    d.Zuege[0].FaehrtWeiter = plan.EingabeZugFaehrtWeiter();
    for (uint16_t j = 1; j <= eingabe->GetAnzahl(); ++j) {
      const RLibWaypoint &w = *eingabe->GetRec(j);
      const auto s = stationen.find(w.Ort.Knoten);
      d.WaypointDazu(s == stationen.end() ? uint16_t{0} : s->second, w.Ort.Gleis, w.anZeit, w.abZeit);
    }
  }
  for (uint16_t i = 1; i <= plan.ZugArray.GetAnzahl(); ++i) {
    const TZug &z = *plan.ZugArray.GetZug(i);
    d.ZugBeginnen(i, z.Daten);
    for (uint16_t j = 1; j <= z.GetAnzahl(); ++j) {
      const RLibWaypoint &w = *z.GetRec(j);
      d.WaypointDazu(nummer(w.Ort.Knoten), w.Ort.Gleis, w.anZeit, w.abZeit);
    }
  }
  return d;
}

bool TCheckCache::ZugErneuern(const TFahrplanDaten &plan, uint16_t zug) {
  const TZug *z = plan.ZugArray.GetZug(zug);
  if (z == nullptr || zug > Daten.ZuegeAnzahl() || Daten.Zuege[zug].Anzahl != z->GetAnzahl()) return false;
  const TGraph &g = plan.NetzGraph;
  const uint32_t erster = Daten.Zuege[zug].Erster;
  for (uint16_t j = 1; j <= z->GetAnzahl(); ++j) {
    const RLibWaypoint &w = *z->GetRec(j);
    const Tnode *k = w.Ort.Knoten;
    const uint16_t bf = k != nullptr && g.GetKnoten(k->Index) == k ? k->Index : 0;
    // Overwriting in place needs an unchanged number of waypoints, because the next train's run
    // starts directly behind. Only places and times are renewed; name and regulator stay as first
    // copied.
    Daten.Waypoints[erster + j - 1] = Daten.Waypoint(bf, w.Ort.Gleis, w.anZeit, w.abZeit);
  }
  NurFuer = zug;
  return true;
}

void TCheckCache::EingabeSetzen(const TFahrplanDaten &plan, const TZug &eingabe) {
  const TGraph &g = plan.NetzGraph;
  // Filled at the first call and kept with the cache, so the plan's station objects must stay the
  // same for as long as the cache lives.
  if (Stationen.empty())
    for (uint16_t b = 1; b <= g.GetKnotenAnzahl(); ++b) Stationen.emplace(g.GetKnoten(b), b);
  // Cuts off the waypoints of the previous call so that they do not pile up. The index holds
  // copies of times and keys, not pointers into Waypoints, so shrinking and growing the vector
  // leaves it intact.
  Daten.Waypoints.resize(Basis);
  Daten.ZugBeginnen(0, eingabe.Daten);
  Daten.Zuege[0].FaehrtWeiter = plan.EingabeZugFaehrtWeiter();
  for (uint16_t j = 1; j <= eingabe.GetAnzahl(); ++j) {
    const RLibWaypoint &w = *eingabe.GetRec(j);
    const auto s = Stationen.find(w.Ort.Knoten);
    Daten.WaypointDazu(s == Stationen.end() ? uint16_t{0} : s->second, w.Ort.Gleis, w.anZeit, w.abZeit);
  }
}

void TFahrplanDaten::CheckIndexZugErneuern(uint16_t zug) {
  // When the train cannot be renewed in place the cache is dropped, and the next CheckZug builds a
  // new one.
  if (CheckIndexAn && CheckCache && !CheckCache->ZugErneuern(*this, zug)) CheckCache.reset();
}

int TFahrplanDaten::CheckZug(uint16_t zug, uint16_t start) {
  if (!CheckZugGueltig(zug)) return UngueltigerParameter;
  if (CheckIndexAn) {
    // Only a missing cache, a changed number of trains or a cache narrowed to another train leads
    // to a rebuild. Any other change to the plan has to be announced through CheckIndexZugErneuern
    // or CheckIndexVerwerfen.
    if (!CheckCache || CheckCache->Daten.ZuegeAnzahl() != ZuegeGetAnzahl() ||
        (CheckCache->NurFuer != 0 && CheckCache->NurFuer != zug))
      CheckCache = std::make_shared<TCheckCache>(CheckDatenAusPlan(*this, nullptr));
    if (zug == 0) CheckCache->EingabeSetzen(*this, *EingabeZug);
    CheckCache->Index.CheckZug(zug, start, FehlerArray);
    return 0;
  }
  const TCheckDaten d = CheckDatenAusPlan(*this, zug == 0 ? EingabeZug : nullptr);
  // Both searches lead to the same findings in the same order, so the choice is one of cost: 32
  // waypoints mean at most 32 walks over the track entries, 31 over the sections and one over the
  // colours.
  if (d.Zuege[zug].Anzahl <= DirektBis)
    CheckZugMit(d, TCheckDurchlauf(d), zug, start, FehlerArray);
  else
    TCheckIndex(d).CheckZug(zug, start, FehlerArray);
  return 0;
}

// Runs the full check and keeps its first finding. FehlerArray is emptied before and after, so
// findings collected earlier are lost; f stays untouched when the result is 0.
int TFahrplanDaten::ErsterFehlerInZug(uint16_t zug, RDatenFehler &f) {
  if (!CheckZugGueltig(zug)) return UngueltigerParameter;
  FehlerArray.Free();
  CheckZug(zug, 1);
  const bool gefunden = FehlerArray.GetAnzahl() > 0;
  if (gefunden) f = *FehlerArray.GetRec(1);
  FehlerArray.Free();
  return gefunden ? 1 : 0;
}

int TFahrplanDaten::GetFehler(uint16_t nr, RDatenFehler &f) const {
  const RDatenFehler *r = FehlerArray.GetRec(nr);
  if (r == nullptr) return UngueltigerParameter;
  f = *r;
  return 0;
}

// Each train is compared only with those of higher number, so a clash of trains 3 and 7 is
// reported once, from train 3. One index serves all trains, and CheckCache is neither used nor
// changed. The findings of the graph come last.
void TFahrplanDaten::CheckAll(TFehlerArray &liste) {
  const TCheckDaten d = CheckDatenAusPlan(*this, nullptr);
  const TCheckIndex index(d);
  for (uint16_t i = 1; i <= d.ZuegeAnzahl(); ++i) index.CheckZug(i, static_cast<uint16_t>(i + 1), liste);
  NetzGraph.CheckGraph(liste);
}

// Switching on builds nothing yet; the index is made by the next CheckZug.
void TFahrplanDaten::CheckIndexBehalten(bool an) {
  CheckIndexAn = an;
  if (!an) CheckCache.reset();
}

// CheckIndexAn stays as it is, so with the index switched on the next check copies the plan
// afresh.
void TFahrplanDaten::CheckIndexVerwerfen() { CheckCache.reset(); }
