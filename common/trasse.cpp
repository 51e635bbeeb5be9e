#include "trasse.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "cp1252.h"
#include "fahrplandaten.h"

namespace {

std::string W(std::string_view utf8) { return cp1252::fromUtf8(utf8); }

// Minutes 0..1440: the times a table answers for.
constexpr int Minuten = maxZeit + 1;

// A waypoint's station as the check sees it: one of the plan's stations, or none.
bool ImNetz(const TGraph &g, const Tnode *k) { return k != nullptr && g.GetKnoten(k->Index) == k; }

// The check's good place: a station of the plan and one of its tracks.
bool GueltigerOrt(const TGraph &g, const RLibOrt &o) {
  return ImNetz(g, o.Knoten) && o.Gleis >= 1 && o.Gleis <= o.Knoten->Bahnhof.AnzahlGleise();
}

// Entries [a, b] (a stay, a run, a colour's span) of one track, section or
// colour as a table over the minutes: Sperre(x) is the earliest a of the
// entries with b >= x. A query [x, y] meets an entry, as the check has it
// (a <= y and b >= x), exactly when Sperre(x) <= y.
class TBelegung {
 public:
  TBelegung() : MinA(Minuten, INT_MAX) {}
  void Dazu(int a, int b) {
    if (b < 0) return;  // meets no query of the day
    int &m = MinA[static_cast<std::size_t>(std::min(b, Minuten - 1))];
    m = std::min(m, a);
  }
  void Fertig() {
    for (int x = Minuten - 2; x >= 0; --x) MinA[x] = std::min(MinA[x], MinA[x + 1]);
  }
  // x in 0..1440.
  int Sperre(int x) const { return MinA[static_cast<std::size_t>(x)]; }
  bool Frei(int x, int y) const { return Sperre(x) > y; }

 private:
  std::vector<int> MinA;
};

struct TGleisEintrag {
  uint16_t Gleis;
  int a;
  int b;
  bool operator<(const TGleisEintrag &o) const { return Gleis < o.Gleis; }
};

// The path between two stations of the tree, von first; empty when none.
std::vector<const Tnode *> Weg(const TGraph &g, const Tnode *von, const Tnode *nach) {
  std::vector<const Tnode *> vor(g.GetKnotenAnzahl() + 1u, nullptr);
  std::vector<const Tnode *> offen{von};
  vor[von->Index] = von;
  for (std::size_t i = 0; i < offen.size() && vor[nach->Index] == nullptr; ++i) {
    const Tnode *k = offen[i];
    for (uint16_t e = 1; e <= k->GetAnzahl(); ++e) {
      const Tnode *n = k->GetNode(e);
      if (!ImNetz(g, n) || vor[n->Index] != nullptr) continue;
      vor[n->Index] = k;
      offen.push_back(n);
    }
  }
  std::vector<const Tnode *> weg;
  if (vor[nach->Index] == nullptr) return weg;
  for (const Tnode *k = nach; k != von; k = vor[k->Index]) weg.push_back(k);
  weg.push_back(von);
  std::reverse(weg.begin(), weg.end());
  return weg;
}

std::string Name(const Tnode *k) { return k->Bahnhof.GetName(); }
std::string Abschnitt(const Tnode *a, const Tnode *b) {
  return W("zwischen „") + Name(a) + W("“ und „") + Name(b) + W("“");
}

// Sets bits von..bis of a mask of words.
void BitsSetzen(uint64_t *m, int von, int bis) {
  for (int w = von / 64; w <= bis / 64; ++w) {
    const int lo = w == von / 64 ? von % 64 : 0;
    const int hi = w == bis / 64 ? bis % 64 : 63;
    const uint64_t bits = (hi == 63 ? ~uint64_t{0} : (uint64_t{1} << (hi + 1)) - 1) & ~((uint64_t{1} << lo) - 1);
    m[w] |= bits;
  }
}

// The search over one route: station k = 0..n, section k between stations
// k-1 and k. A departure d leaves station k at d + Ab[k] + u, where u is the
// waiting spent so far (0..Warten); the departures a path may take at a
// station are a mask over u.
class TSuche {
 public:
  int n = 0;
  int Warten = 0;
  uint8_t Regler = 0;
  std::vector<int> Fahrzeit;                      // section k, 1..n
  std::vector<int> Aufenthalt;                    // station k; 0 at both ends
  std::vector<int> AnOffset;                      // arrival at station k after the departure, without waiting
  std::vector<int> AbOffset;                      // departure from station k after the departure, without waiting
  std::vector<uint16_t> Wunsch;                   // the model train's track at station k, 0: none
  std::vector<uint16_t> Gleise;                   // number of tracks at station k
  std::vector<std::vector<TGleisEintrag>> Halte;  // per station, sorted by track
  std::vector<int> Reicht;          // (n+1) x Minuten: the latest end of a stay from x that some track holds
  std::vector<TBelegung> Strecken;  // section k, 1..n
  TBelegung Farbe;
  int Worte = 1;

  int Bis(int k, int x) const { return Reicht[static_cast<std::size_t>(k) * Minuten + x]; }

  void ReichweiteBauen() {
    Reicht.assign(static_cast<std::size_t>(n + 1) * Minuten, INT_MIN);
    TBelegung gleis;
    for (int k = 0; k <= n; ++k) {
      std::vector<TGleisEintrag> &h = Halte[k];
      std::sort(h.begin(), h.end());
      int *r = &Reicht[static_cast<std::size_t>(k) * Minuten];
      int belegt = 0;
      for (std::size_t i = 0; i < h.size();) {
        std::size_t j = i;
        gleis = TBelegung();
        for (; j < h.size() && h[j].Gleis == h[i].Gleis; ++j) gleis.Dazu(h[j].a, h[j].b);
        gleis.Fertig();
        for (int x = 0; x < Minuten; ++x)
          r[x] = std::max(r[x], gleis.Sperre(x) == INT_MAX ? INT_MAX : gleis.Sperre(x) - 1);
        ++belegt;
        i = j;
      }
      // A track without entries is free all day.
      if (belegt < Gleise[k]) std::fill(r, r + Minuten, INT_MAX);
    }
  }

  bool GleisFrei(int k, uint16_t gleis, int x, int y) const {
    const auto [von, bis] = std::equal_range(Halte[k].begin(), Halte[k].end(), TGleisEintrag{gleis, 0, 0});
    for (auto e = von; e != bis; ++e)
      if (e->a <= y && e->b >= x) return false;
    return true;
  }

  uint16_t GleisWaehlen(int k, int x, int y) const {
    if (Wunsch[k] != 0 && GleisFrei(k, Wunsch[k], x, y)) return Wunsch[k];
    for (uint16_t g = 1; g <= Gleise[k]; ++g)
      if (GleisFrei(k, g, x, y)) return g;
    return 0;
  }

  // The earliest arrival at the end station for departure d, or -1. With
  // masken, the departure masks of stations 0..n-1 and the waiting before the
  // last section in *uEnde.
  int FruehesteAnkunft(int d, std::vector<uint64_t> *masken, int *uEnde) const {
    if (Bis(0, d) < d) return -1;
    uint64_t puffer[2][24];
    uint64_t *jetzt = puffer[0], *naechst = puffer[1];
    std::fill(jetzt, jetzt + Worte, 0);
    jetzt[0] = 1;
    if (masken) masken->assign(jetzt, jetzt + Worte);
    for (int k = 1; k <= n; ++k) {
      std::fill(naechst, naechst + Worte, 0);
      bool irgendeins = false;
      const int t0 = d + AbOffset[k - 1], r = Fahrzeit[k];
      for (int w = 0; w < Worte; ++w) {
        for (uint64_t bits = jetzt[w]; bits != 0; bits &= bits - 1) {
          const int u = w * 64 + std::countr_zero(bits);
          const int t = t0 + u, a = t + r;
          if (a > TrassenTagesende) goto Ende;
          if (!Strecken[k].Frei(t, a)) continue;
          if (k == n) {
            if (Bis(n, a) < a) continue;
            if (Regler != 0 && !Farbe.Frei(d + 1, a - 1)) return -1;  // a later arrival meets it too
            if (uEnde) *uEnde = u;
            return a;
          }
          const long long frei = static_cast<long long>(Bis(k, a)) - (a + Aufenthalt[k]);
          if (frei < 0) continue;
          BitsSetzen(naechst, u, static_cast<int>(std::min<long long>(Warten, u + frei)));
          irgendeins = true;
        }
      }
    Ende:
      if (!irgendeins) return -1;
      if (masken && k < n) masken->insert(masken->end(), naechst, naechst + Worte);
      std::swap(jetzt, naechst);
    }
    return -1;
  }

  bool Bit(const std::vector<uint64_t> &masken, int k, int u) const {
    return (masken[static_cast<std::size_t>(k) * Worte + u / 64] >> (u % 64)) & 1;
  }

  // The path of departure d: its waits placed as late as the stations allow.
  RTrasse Aufbauen(int d, const std::vector<const Tnode *> &weg) const {
    std::vector<uint64_t> masken;
    int u = 0;
    const int an = FruehesteAnkunft(d, &masken, &u);
    std::vector<int> warten(n + 1, 0);  // waiting used on leaving station k
    warten[n] = u;
    if (n >= 1) warten[n - 1] = u;
    for (int k = n - 1; k >= 1; --k) {
      // The least waiting on leaving station k-1 from which waiting at k reaches u.
      for (int v = 0; v <= u; ++v) {
        if (!Bit(masken, k - 1, v)) continue;
        const int t = d + AbOffset[k - 1] + v, a = t + Fahrzeit[k];
        if (!Strecken[k].Frei(t, a) || Bis(k, a) < d + AbOffset[k] + u) continue;
        u = v;
        break;
      }
      warten[k - 1] = u;
    }
    RTrasse tr;
    tr.Ab = d;
    tr.An = an;
    tr.Warten = an - d - AnOffset[n];
    for (int k = 0; k <= n; ++k) {
      RTrassenHalt h;
      h.Bf = weg[k]->Index;
      h.an = k == 0 ? d : d + AnOffset[k] + warten[k - 1];
      h.ab = k == n ? an : d + AbOffset[k] + warten[k];
      h.Gleis = GleisWaehlen(k, h.an, h.ab);
      tr.Halte.push_back(h);
    }
    return tr;
  }
};

RTrassenErgebnis Fehler(TTrassenFehler f, std::string text) {
  RTrassenErgebnis e;
  e.Fehler = f;
  e.Text = std::move(text);
  return e;
}

}  // namespace

RTrassenErgebnis TrasseSuchen(const TFahrplanDaten &plan, const RTrassenAnfrage &anf) {
  const TGraph &g = plan.NetzGraph;
  const Tnode *von = g.GetKnoten(anf.Von), *nach = g.GetKnoten(anf.Nach);
  if (von == nullptr || nach == nullptr)
    return Fehler(TTrassenFehler::UnbekannterBahnhof, W("Start- oder Zielbahnhof fehlt im Fahrplan."));
  if (von == nach) return Fehler(TTrassenFehler::GleicherBahnhof, W("Start- und Zielbahnhof sind gleich."));
  if (anf.Ab < 0 || anf.Ab > TrassenTagesende)
    return Fehler(TTrassenFehler::ZeitUngueltig, W("Die früheste Abfahrt muss zwischen 0:00 und 23:59 liegen."));
  if (anf.Warten < 0 || anf.Warten > TrassenTagesende)
    return Fehler(TTrassenFehler::WartenUngueltig,
                  W("Die Wartezeit muss zwischen 0 und ") + std::to_string(TrassenTagesende) + W(" Minuten liegen."));
  if (anf.Anzahl < 1)
    return Fehler(TTrassenFehler::AnzahlUngueltig, W("Es muss mindestens eine Trasse gesucht werden."));
  if (anf.Farbe < -1 || anf.Farbe >= AnzahlReglerFarben)
    return Fehler(TTrassenFehler::FarbeUngueltig, W("Die Reglerfarbe muss zwischen 0 und 15 liegen."));
  const TZug *vorbild = nullptr;
  if (anf.Vorbild != 0) {
    vorbild = plan.ZugArray.GetZug(anf.Vorbild);
    if (vorbild == nullptr) return Fehler(TTrassenFehler::VorbildUnbekannt, W("Den Vorbildzug gibt es nicht."));
  }

  const std::vector<const Tnode *> weg = Weg(g, von, nach);
  if (weg.empty())
    return Fehler(TTrassenFehler::KeinWeg,
                  W("Das Netz verbindet „") + Name(von) + W("“ und „") + Name(nach) + W("“ nicht."));

  TSuche s;
  s.n = static_cast<int>(weg.size()) - 1;
  s.Warten = anf.Warten;
  s.Worte = anf.Warten / 64 + 1;
  if (anf.Farbe >= 0)
    s.Regler = static_cast<uint8_t>(anf.Farbe);
  else if (vorbild != nullptr && vorbild->GetRegler() < AnzahlReglerFarben)
    s.Regler = vorbild->GetRegler();
  for (const Tnode *k : weg) {
    if (s.Regler != 0 && !ReglerFarbeInSet(s.Regler, k->Bahnhof.Daten.ReglerFarben))
      return Fehler(TTrassenFehler::FarbeNichtZugelassen, W("Der Bahnhof „") + Name(k) + W("“ lässt die Reglerfarbe ") +
                                                              GetReglerFarbeName(s.Regler) + W(" nicht zu."));
    if (k->Bahnhof.AnzahlGleise() == 0)
      return Fehler(TTrassenFehler::KeinGleis, W("Der Bahnhof „") + Name(k) + W("“ hat keine Gleise."));
  }

  std::vector<int> position(g.GetKnotenAnzahl() + 1u, -1);
  for (int k = 0; k <= s.n; ++k) position[weg[k]->Index] = k;
  s.Fahrzeit.assign(s.n + 1, 0);
  s.Aufenthalt.assign(s.n + 1, 0);
  s.Wunsch.assign(s.n + 1, 0);
  s.Gleise.resize(s.n + 1);
  for (int k = 0; k <= s.n; ++k) s.Gleise[k] = weg[k]->Bahnhof.AnzahlGleise();

  // The model train: its running time over each section (the first run over
  // it that takes time), its dwell and track at each station it shares.
  if (vorbild != nullptr) {
    // Its first waypoint at a station gives the track and, on its way (not at
    // its ends), the dwell.
    const uint16_t w = vorbild->GetAnzahl();
    std::vector<char> gesehen(s.n + 1, 0);
    for (uint16_t j = 1; j <= w; ++j) {
      const RLibWaypoint &wj = *vorbild->GetRec(j);
      if (!ImNetz(g, wj.Ort.Knoten)) continue;
      const int p = position[wj.Ort.Knoten->Index];
      if (p < 0) continue;
      if (!gesehen[p]) {
        gesehen[p] = 1;
        if (wj.Ort.Gleis >= 1 && wj.Ort.Gleis <= s.Gleise[p]) s.Wunsch[p] = wj.Ort.Gleis;
        if (j > 1 && j < w && p > 0 && p < s.n) s.Aufenthalt[p] = std::max(0, wj.abZeit - wj.anZeit);
      }
      if (j == 1) continue;
      const RLibWaypoint &vj = *vorbild->GetRec(j - 1);
      if (!ImNetz(g, vj.Ort.Knoten)) continue;
      const int q = position[vj.Ort.Knoten->Index];
      const int r = wj.anZeit - vj.abZeit;
      if (q >= 0 && (p - q == 1 || q - p == 1) && r >= 1 && s.Fahrzeit[std::max(p, q)] == 0)
        s.Fahrzeit[std::max(p, q)] = r;
    }
    for (int k = 1; k <= s.n; ++k)
      if (s.Fahrzeit[k] == 0)
        return Fehler(TTrassenFehler::VorbildDecktNicht, W("Der Vorbildzug „") + vorbild->GetName() +
                                                             W("“ fährt nicht über die Strecke ") +
                                                             Abschnitt(weg[k - 1], weg[k]) + W("."));
  }

  // One pass over the trains: their stays, runs and colour spans on the route.
  s.Halte.resize(s.n + 1);
  std::vector<std::vector<std::pair<int, int>>> laeufe(s.n + 1);  // the runs over section k
  std::vector<int> kuerzeste(s.n + 1, INT_MAX);
  for (uint16_t i = 1; i <= plan.ZugArray.GetAnzahl(); ++i) {
    const TZug &z = *plan.ZugArray.GetZug(i);
    const uint16_t w = z.GetAnzahl();
    int vorPos = -1;
    bool vorGut = false;
    int vorAb = 0;
    for (uint16_t j = 1; j <= w; ++j) {
      const RLibWaypoint &wj = *z.GetRec(j);
      const int p = ImNetz(g, wj.Ort.Knoten) ? position[wj.Ort.Knoten->Index] : -1;
      const bool gut = p >= 0 && wj.Ort.Gleis >= 1 && wj.Ort.Gleis <= s.Gleise[p];
      if (gut) s.Halte[p].push_back(TGleisEintrag{wj.Ort.Gleis, wj.anZeit, wj.abZeit});
      if (p >= 0 && vorPos >= 0 && (p - vorPos == 1 || vorPos - p == 1)) {
        const int k = std::max(p, vorPos);
        if (gut && vorGut) laeufe[k].emplace_back(vorAb, wj.anZeit);
        if (wj.anZeit - vorAb >= 1) kuerzeste[k] = std::min(kuerzeste[k], wj.anZeit - vorAb);
      }
      vorPos = p;
      vorGut = gut;
      vorAb = wj.abZeit;
    }
    if (s.Regler != 0 && z.GetRegler() == s.Regler && w >= 1) s.Farbe.Dazu(z.GetRec(1)->abZeit, z.GetRec(w)->anZeit);
  }
  if (vorbild == nullptr) {
    for (int k = 1; k <= s.n; ++k) {
      if (kuerzeste[k] == INT_MAX)
        return Fehler(TTrassenFehler::KeineFahrzeit, W("Kein Zug fährt über die Strecke ") +
                                                         Abschnitt(weg[k - 1], weg[k]) +
                                                         W("; ihre Fahrzeit ist unbekannt."));
      s.Fahrzeit[k] = kuerzeste[k];
    }
  }

  RTrassenErgebnis erg;
  erg.Regler = s.Regler;
  for (const Tnode *k : weg) erg.Weg.push_back(k->Index);
  s.AnOffset.assign(s.n + 1, 0);
  s.AbOffset.assign(s.n + 1, 0);
  for (int k = 1; k <= s.n; ++k) {
    s.AnOffset[k] = s.AbOffset[k - 1] + s.Fahrzeit[k];
    s.AbOffset[k] = s.AnOffset[k] + (k < s.n ? s.Aufenthalt[k] : 0);
    if (s.AnOffset[k] > TrassenTagesende) return erg;  // longer than the day
  }
  const int letzte = TrassenTagesende - s.AnOffset[s.n];
  if (letzte < anf.Ab) return erg;

  // The tables only for a route that fits into the day.
  s.Strecken.resize(s.n + 1);
  for (int k = 1; k <= s.n; ++k) {
    for (const auto &[a, b] : laeufe[k]) s.Strecken[k].Dazu(a, b);
    s.Strecken[k].Fertig();
  }
  s.Farbe.Fertig();
  s.ReichweiteBauen();

  // The earliest arrival of every departure; then, from the right, the best
  // departure at or after each minute: the earliest arrival, of equal ones the latest.
  std::vector<int> an(static_cast<std::size_t>(letzte + 2), -1);
  for (int d = anf.Ab; d <= letzte; ++d) an[d] = s.FruehesteAnkunft(d, nullptr, nullptr);
  std::vector<int> beste(static_cast<std::size_t>(letzte + 2), -1);
  for (int d = letzte; d >= anf.Ab; --d) {
    const int b = beste[d + 1];
    beste[d] = an[d] >= 0 && (b < 0 || an[d] < an[b]) ? d : b;
  }
  for (int d = anf.Ab; d <= letzte && static_cast<int>(erg.Trassen.size()) < anf.Anzahl;) {
    const int b = beste[d];
    if (b < 0) break;
    erg.Trassen.push_back(s.Aufbauen(b, weg));
    d = b + 1;
  }
  return erg;
}

std::vector<RWaypoint> TrassenWaypoints(const RTrasse &trasse) {
  std::vector<RWaypoint> wps;
  for (const RTrassenHalt &h : trasse.Halte)
    wps.push_back(RWaypoint{{h.Bf, h.Gleis}, static_cast<int16_t>(h.an), static_cast<int16_t>(h.ab)});
  return wps;
}

// ---------------------------------------------------------------------------
// Clearing a train's conflicts

RKonfliktLoesung KonfliktLoesen(const TFahrplanDaten &plan, uint16_t zugNr) {
  RKonfliktLoesung l;
  const TZug *zug = plan.ZugArray.GetZug(zugNr);
  if (zug == nullptr || zug->GetAnzahl() < 2) return l;  // the check compares only trains of two waypoints or more
  const TGraph &g = plan.NetzGraph;

  // The train's stays, runs and colour span as queries [o1 + delta, o2 + delta],
  // by key: station << 16 | track, and the section's two stations.
  struct TAnfrage {
    int o1;
    int o2;
  };
  std::unordered_map<uint32_t, std::vector<TAnfrage>> gleise, strecken;
  std::vector<char> haelt(g.GetKnotenAnzahl() + 1u, 0);
  auto streckenSchluessel = [](uint16_t a, uint16_t b) {
    return a < b ? uint32_t{a} << 16 | b : uint32_t{b} << 16 | a;
  };
  const uint16_t w = zug->GetAnzahl();
  for (uint16_t j = 1; j <= w; ++j) {
    const RLibWaypoint &wj = *zug->GetRec(j);
    if (!GueltigerOrt(g, wj.Ort)) continue;
    const uint16_t bf = wj.Ort.Knoten->Index;
    haelt[bf] = 1;
    gleise[uint32_t{bf} << 16 | wj.Ort.Gleis].push_back({wj.anZeit, wj.abZeit});
    if (j > 1 && GueltigerOrt(g, zug->GetRec(j - 1)->Ort))
      strecken[streckenSchluessel(zug->GetRec(j - 1)->Ort.Knoten->Index, bf)].push_back(
          {zug->GetRec(j - 1)->abZeit, wj.anZeit});
  }
  const uint8_t regler = zug->GetRegler();
  const int start = zug->GetRec(1)->abZeit, stop = zug->GetRec(w)->anZeit;

  // Shifts as VerschiebZug takes them; each entry of another train forbids
  // the shifts [a - o2, b - o1] of every query of its key.
  const int lo = minZeit - start, hi = maxZeit - stop;
  const int breite = hi - lo + 1;
  std::vector<int> verboten(breite > 0 ? static_cast<std::size_t>(breite) + 1 : 0, 0);
  auto verbieten = [&](const std::vector<TAnfrage> &qs, int a, int b) {
    for (const TAnfrage &q : qs) {
      const long long von = std::max<long long>(static_cast<long long>(a) - q.o2, lo);
      const long long bis = std::min<long long>(static_cast<long long>(b) - q.o1, hi);
      if (von > bis) continue;
      ++verboten[von - lo];
      --verboten[bis - lo + 1];
    }
  };
  bool beiNull = false;  // a finding at the current times
  auto pruefeNull = [&](const std::vector<TAnfrage> &qs, int a, int b) {
    for (const TAnfrage &q : qs)
      if (a <= q.o2 && b >= q.o1) beiNull = true;
  };
  const std::vector<TAnfrage> farbe{{start + 1, stop - 1}};
  for (uint16_t i = 1; i <= plan.ZugArray.GetAnzahl(); ++i) {
    if (i == zugNr) continue;
    const TZug &z = *plan.ZugArray.GetZug(i);
    const uint16_t v = z.GetAnzahl();
    for (uint16_t j = 1; j <= v; ++j) {
      const RLibWaypoint &wj = *z.GetRec(j);
      if (!ImNetz(g, wj.Ort.Knoten) || !haelt[wj.Ort.Knoten->Index] || !GueltigerOrt(g, wj.Ort)) continue;
      const uint16_t bf = wj.Ort.Knoten->Index;
      if (const auto q = gleise.find(uint32_t{bf} << 16 | wj.Ort.Gleis); q != gleise.end()) {
        verbieten(q->second, wj.anZeit, wj.abZeit);
        pruefeNull(q->second, wj.anZeit, wj.abZeit);
      }
      if (j == 1) continue;
      const RLibWaypoint &vj = *z.GetRec(j - 1);
      if (!GueltigerOrt(g, vj.Ort)) continue;
      if (const auto q = strecken.find(streckenSchluessel(vj.Ort.Knoten->Index, bf)); q != strecken.end()) {
        verbieten(q->second, vj.abZeit, wj.anZeit);
        pruefeNull(q->second, vj.abZeit, wj.anZeit);
      }
    }
    if (regler != 0 && z.GetRegler() == regler && v >= 1) {
      verbieten(farbe, z.GetRec(1)->abZeit, z.GetRec(v)->anZeit);
      pruefeNull(farbe, z.GetRec(1)->abZeit, z.GetRec(v)->anZeit);
    }
  }
  l.Konflikte = beiNull;
  if (!beiNull) return l;
  if (breite <= 0) return l;
  for (int x = 1; x < breite; ++x) verboten[x] += verboten[x - 1];
  auto frei = [&](int delta) { return delta >= lo && delta <= hi && verboten[delta - lo] == 0; };
  for (int k = 1; k <= maxZeit; ++k) {
    if (frei(k)) {
      l.Gefunden = true;
      l.Delta = k;
      return l;
    }
    if (frei(-k)) {
      l.Gefunden = true;
      l.Delta = -k;
      return l;
    }
  }
  return l;
}
