// The train-path assistant against a reference that knows nothing of its
// tables: every minute, every spread of the waiting, every track choice, and
// the train check itself deciding whether a candidate meets another train.
#include "trasse.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "common/tests/testplan.h"
#include "cp1252.h"
#include "fahrplandaten.h"
#include "texttools.h"

namespace {

// Whether the findings the check gathered hold a track, section or colour
// double use; empties the list.
bool OhnePaarBefund(TFahrplanDaten &plan) {
  bool frei = true;
  for (uint16_t i = 1; i <= plan.GetFehlerAnzahl(); ++i) {
    RDatenFehler f{};
    plan.GetFehler(i, f);
    const std::string t = FeldLesen(f.Beschreibung);
    if (t.find("berschneiden sich") != std::string::npos || t.find("fahren gleichzeitig") != std::string::npos)
      frei = false;
  }
  plan.ResetCheck();
  return frei;
}

// The check of the candidate (as the train being entered) against all trains of the plan.
bool Konfliktfrei(TFahrplanDaten &plan, const TZug &kandidat) {
  plan.SetEingabeZug(&kandidat);
  plan.ResetCheck();
  plan.CheckZug(0, 1);
  plan.SetEingabeZug(nullptr);
  return OhnePaarBefund(plan);
}

// The same for an existing train against the others.
bool ZugKonfliktfrei(TFahrplanDaten &plan, uint16_t zug) {
  plan.ResetCheck();
  plan.CheckZug(zug, 1);
  return OhnePaarBefund(plan);
}

struct Kandidat {
  int ab, an, warten;
  bool operator==(const Kandidat &o) const { return ab == o.ab && an == o.an && warten == o.warten; }
};
void PrintTo(const Kandidat &k, std::ostream *os) { *os << "ab " << k.ab << " an " << k.an << " warten " << k.warten; }

std::vector<Kandidat> Kandidaten(const RTrassenErgebnis &e) {
  std::vector<Kandidat> v;
  for (const RTrasse &t : e.Trassen) v.push_back({t.Ab, t.An, t.Warten});
  return v;
}

// The route by walking the tree from station von.
std::vector<uint16_t> Route(const TFahrplanDaten &plan, uint16_t von, uint16_t nach) {
  std::function<bool(uint16_t, uint16_t, std::vector<uint16_t> &)> gehen = [&](uint16_t k, uint16_t her,
                                                                               std::vector<uint16_t> &weg) {
    weg.push_back(k);
    if (k == nach) return true;
    for (uint16_t m = 1; m <= plan.NodesGetAnzahl(); ++m)
      if (m != her && m != k && plan.KanteZwischenKnoten(k, m) && gehen(m, k, weg)) return true;
    weg.pop_back();
    return false;
  };
  std::vector<uint16_t> weg;
  gehen(von, 0, weg);
  return weg;
}

// The reference: running times, dwells and tracks of the request worked out
// plainly, then every departure, every spread of the waiting (least first)
// and every choice of tracks tried with the check.
struct Referenz {
  bool Fehlt = false;  // a section without running time
  std::vector<Kandidat> Liste;
};

Referenz ReferenzSuchen(TFahrplanDaten &plan, const RTrassenAnfrage &a) {
  Referenz ref;
  // The plan's trains stay as they are: the check keeps its index of them.
  plan.CheckIndexBehalten(true);
  struct Aus {
    TFahrplanDaten &p;
    ~Aus() { p.CheckIndexBehalten(false); }
  } aus{plan};
  const std::vector<uint16_t> weg = Route(plan, a.Von, a.Nach);
  const int n = static_cast<int>(weg.size()) - 1;
  std::vector<int> fahrzeit(n + 1, 0), halt(n + 1, 0);
  const TZug *vorbild = a.Vorbild ? plan.ZugArray.GetZug(a.Vorbild) : nullptr;
  auto bf = [](const RLibWaypoint *w) { return w->Ort.Knoten ? w->Ort.Knoten->Index : 0; };
  for (int k = 1; k <= n; ++k) {
    int beste = INT_MAX;
    for (uint16_t i = 1; i <= plan.ZuegeGetAnzahl(); ++i) {
      const TZug &z = *plan.ZugArray.GetZug(i);
      if (vorbild && &z != vorbild) continue;
      for (uint16_t j = 2; j <= z.GetAnzahl(); ++j) {
        const uint16_t p = bf(z.GetRec(j - 1)), q = bf(z.GetRec(j));
        const int r = z.GetRec(j)->anZeit - z.GetRec(j - 1)->abZeit;
        if (((p == weg[k - 1] && q == weg[k]) || (p == weg[k] && q == weg[k - 1])) && r >= 1) {
          if (vorbild) {
            beste = r;
            break;
          }
          beste = std::min(beste, r);
        }
      }
    }
    if (beste == INT_MAX) {
      ref.Fehlt = true;
      return ref;
    }
    fahrzeit[k] = beste;
  }
  if (vorbild)
    for (int k = 1; k < n; ++k)
      for (uint16_t j = 1; j <= vorbild->GetAnzahl(); ++j)
        if (bf(vorbild->GetRec(j)) == weg[k]) {
          if (j > 1 && j < vorbild->GetAnzahl())
            halt[k] = std::max(0, vorbild->GetRec(j)->abZeit - vorbild->GetRec(j)->anZeit);
          break;
        }
  const uint8_t regler = a.Farbe >= 0                           ? static_cast<uint8_t>(a.Farbe)
                         : vorbild && vorbild->GetRegler() < 16 ? vorbild->GetRegler()
                                                                : 0;

  std::vector<int> gleise(n + 1);
  for (int k = 0; k <= n; ++k) gleise[k] = plan.GetAnzahlGleise(weg[k]);
  // Whether the timing (arrival and departure per station) works with some choice of tracks.
  auto geht = [&](const std::vector<int> &an, const std::vector<int> &ab) {
    std::vector<uint16_t> wahl(n + 1, 1);
    for (;;) {
      TZug z(regler, "Kandidat");
      for (int k = 0; k <= n; ++k)
        z.DoAppend(RLibOrt{plan.NetzGraph.GetKnoten(weg[k]), wahl[k]}, static_cast<TZeit>(an[k]),
                   static_cast<TZeit>(ab[k]));
      if (Konfliktfrei(plan, z)) return true;
      int k = 0;
      while (k <= n && ++wahl[k] > gleise[k]) wahl[k++] = 1;
      if (k > n) return false;
    }
  };
  // Every spread of s minutes over the stations 1..n-1.
  std::vector<int> ankunft(TrassenTagesende + 1, -1);
  for (int d = a.Ab; d <= TrassenTagesende; ++d) {
    bool gefunden = false;
    for (int s = 0; s <= a.Warten && !gefunden; ++s) {
      std::vector<int> e(n + 1, 0);
      std::function<void(int, int)> verteilen = [&](int k, int rest) {
        if (gefunden) return;
        if (k == n - 1 || n == 1) {
          if (n > 1)
            e[k] = rest;
          else if (rest > 0)
            return;
          std::vector<int> an(n + 1), ab(n + 1);
          an[0] = ab[0] = d;
          for (int m = 1; m <= n; ++m) {
            an[m] = ab[m - 1] + fahrzeit[m];
            ab[m] = m == n ? an[m] : an[m] + halt[m] + e[m];
          }
          if (an[n] <= TrassenTagesende && geht(an, ab)) {
            gefunden = true;
            ankunft[d] = an[n];
          }
          return;
        }
        for (int x = 0; x <= rest; ++x) {
          e[k] = x;
          verteilen(k + 1, rest - x);
        }
      };
      verteilen(1, s);
    }
  }
  int base = 0;
  for (int k = 1; k <= n; ++k) base += fahrzeit[k] + (k < n ? halt[k] : 0);
  for (int von = a.Ab; static_cast<int>(ref.Liste.size()) < a.Anzahl;) {
    int beste = -1;
    for (int d = von; d <= TrassenTagesende; ++d)
      if (ankunft[d] >= 0 && (beste < 0 || ankunft[d] <= ankunft[beste])) beste = d;
    if (beste < 0) break;
    ref.Liste.push_back({beste, ankunft[beste], ankunft[beste] - beste - base});
    von = beste + 1;
  }
  return ref;
}

// A found path is what it says: times of the running times and dwells, the
// waiting within the allowance, a track that exists, and no conflict.
void PfadPruefen(TFahrplanDaten &plan, const RTrassenErgebnis &e, const RTrassenAnfrage &a) {
  for (const RTrasse &t : e.Trassen) {
    ASSERT_EQ(t.Halte.size(), e.Weg.size());
    EXPECT_EQ(t.Halte.front().ab, t.Ab);
    EXPECT_EQ(t.Halte.back().an, t.An);
    EXPECT_LE(t.Warten, a.Warten);
    EXPECT_LE(t.An, TrassenTagesende);
    TZug z(e.Regler, "Kandidat");
    for (const RTrassenHalt &h : t.Halte) {
      EXPECT_LE(h.an, h.ab);
      EXPECT_GE(h.Gleis, 1);
      EXPECT_LE(h.Gleis, plan.GetAnzahlGleise(h.Bf));
      z.DoAppend(RLibOrt{plan.NetzGraph.GetKnoten(h.Bf), h.Gleis}, static_cast<TZeit>(h.an), static_cast<TZeit>(h.ab));
    }
    EXPECT_TRUE(Konfliktfrei(plan, z)) << "ab " << t.Ab;
  }
}

// A random small network: the chain 1-2-3-4-5 and station 6 attached to 3;
// one or two tracks each; a dozen trains over random stretches around the
// morning, some on regulator colours, a few with bad places or a departure
// before the arrival, one late in the evening.
void ZufallsPlan(TFahrplanDaten &plan, std::mt19937 &rnd) {
  Kette(plan, 5);
  plan.KnotenDazu(RRelPunkt{0.3f, 0.8f}, 3);
  auto zahl = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rnd); };
  for (uint16_t b = 1; b <= 6; ++b) {
    RBahnhofsDaten d{};
    plan.GetBahnhofsDaten(b, d);
    FeldSetzen(d.Name, "Bf " + std::to_string(b));
    d.ReglerFarben = 0xFFFE;
    plan.SetBahnhofsDaten(b, d);
    for (int g = zahl(1, 2); g > 0; --g) plan.KnotenAppendGleis(b, std::to_string(g), 0);
  }
  const std::vector<std::vector<uint16_t>> strecken{{1, 2, 3, 4, 5}, {6, 3, 2, 1}, {6, 3, 4, 5}};
  const int anzahl = zahl(18, 28);
  for (int i = 0; i < anzahl; ++i) {
    std::vector<uint16_t> s = strecken[zahl(0, 2)];
    if (zahl(0, 1)) std::reverse(s.begin(), s.end());
    const int von = zahl(0, static_cast<int>(s.size()) - 2);
    const int bis = zahl(von + 1, static_cast<int>(s.size()) - 1);
    int t = i == 0 ? zahl(1380, 1420) : zahl(300, 360);
    std::vector<RWaypoint> wps;
    for (int k = von; k <= bis; ++k) {
      const int halt = k == von || k == bis ? 0 : zahl(0, 3);
      uint16_t gleis = static_cast<uint16_t>(zahl(1, plan.GetAnzahlGleise(s[k])));
      if (zahl(0, 30) == 0) gleis = static_cast<uint16_t>(plan.GetAnzahlGleise(s[k]) + 1);
      int an = t, ab = t + halt;
      if (zahl(0, 25) == 0) std::swap(an, ab), ab -= 2;
      wps.push_back(Wp(s[k], gleis, static_cast<int16_t>(an), static_cast<int16_t>(ab)));
      t = t + halt + zahl(1, 6);
    }
    Zug(plan, static_cast<uint8_t>(zahl(0, 2)), std::string("Z").append(std::to_string(i + 1)), wps);
  }
}

RTrassenAnfrage ZufallsAnfrage(const TFahrplanDaten &plan, std::mt19937 &rnd, int warten) {
  auto zahl = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rnd); };
  RTrassenAnfrage a;
  const uint16_t enden[] = {1, 5, 6};
  a.Von = enden[zahl(0, 2)];
  do a.Nach = enden[zahl(0, 2)];
  while (a.Nach == a.Von);
  a.Ab = zahl(0, 5) == 0 ? zahl(1370, 1430) : zahl(290, 360);
  a.Vorbild = zahl(0, 2) == 0 ? static_cast<uint16_t>(zahl(1, plan.ZuegeGetAnzahl())) : 0;
  a.Farbe = zahl(-1, 2);
  a.Warten = warten;
  a.Anzahl = 3;
  return a;
}

TEST(TrasseSuchen, MatchesTheCheckTriedAtEveryMinuteOnRandomPlans) {
  int verglichen = 0, mitWarten = 0;
  for (unsigned seed = 1; seed <= 50; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rnd(seed);
    TFahrplanDaten plan;
    ZufallsPlan(plan, rnd);
    for (int warten : {0, 4}) {
      const RTrassenAnfrage a = ZufallsAnfrage(plan, rnd, warten);
      SCOPED_TRACE("von " + std::to_string(a.Von) + " nach " + std::to_string(a.Nach) + " ab " + std::to_string(a.Ab) +
                   " wie " + std::to_string(a.Vorbild) + " farbe " + std::to_string(a.Farbe) + " warten " +
                   std::to_string(warten));
      const RTrassenErgebnis e = TrasseSuchen(plan, a);
      const Referenz ref = ReferenzSuchen(plan, a);
      if (ref.Fehlt) {
        EXPECT_TRUE(e.Fehler == TTrassenFehler::VorbildDecktNicht || e.Fehler == TTrassenFehler::KeineFahrzeit);
        continue;
      }
      ASSERT_EQ(e.Fehler, TTrassenFehler::Keiner) << e.Text;
      EXPECT_EQ(Kandidaten(e), ref.Liste);
      PfadPruefen(plan, e, a);
      ++verglichen;
      for (const RTrasse &t : e.Trassen) mitWarten += t.Warten > 0;
    }
  }
  // The random requests mostly reach the search, and waiting helps in some.
  EXPECT_GT(verglichen, 60);
  EXPECT_GT(mitWarten, 2);
}

// The hand-made network: A - B - C - D with E attached to D; A, C, D and E
// have one track, B two (a crossing station). The model train M runs
// A 5:00 - B 5:10 - C 5:20 - D 5:30 on the regulator "keine".
struct Strecke {
  TFahrplanDaten plan;
  Strecke() {
    Kette(plan, 4);
    plan.KnotenDazu(RRelPunkt{0.9f, 0.5f}, 4);
    const char *namen[] = {"A", "B", "C", "D", "E"};
    for (uint16_t b = 1; b <= 5; ++b) {
      RBahnhofsDaten d{};
      plan.GetBahnhofsDaten(b, d);
      FeldSetzen(d.Name, namen[b - 1]);
      plan.SetBahnhofsDaten(b, d);
      plan.KnotenAppendGleis(b, "1", 0);
      if (b == 2) plan.KnotenAppendGleis(b, "2", 0);
    }
    Zug(plan, 0, "M", {Wp(1, 1, 300, 300), Wp(2, 1, 310, 310), Wp(3, 1, 320, 320), Wp(4, 1, 330, 330)});
  }
};

TEST(TrasseSuchen, HandMadeCases) {
  struct Fall {
    const char *name;
    std::function<void(TFahrplanDaten &)> zuege;
    int ab;
    int farbe;
    int warten;
    std::vector<Kandidat> erwartet;
  };
  // X crosses from D to A: D 8:00, C 8:10, B 8:20/8:21 (track 1), A 8:31.
  auto kreuzung = [](TFahrplanDaten &p) {
    Zug(p, 0, "X", {Wp(4, 1, 480, 480), Wp(3, 1, 490, 490), Wp(2, 1, 500, 501), Wp(1, 1, 511, 511)});
  };
  // V runs B 8:11 - A 8:15 behind it: from A only 8:00 is left before 8:32.
  auto kreuzungEng = [&](TFahrplanDaten &p) {
    kreuzung(p);
    Zug(p, 0, "V", {Wp(2, 1, 491, 491), Wp(1, 1, 495, 495)});
  };
  // Y2 stands on C's only track from 8:00 to 12:00.
  auto besetzt = [](TFahrplanDaten &p) {
    Zug(p, 0, "Y", {Wp(5, 1, 470, 470), Wp(4, 1, 475, 475)});
    Zug(p, 0, "Y2", {Wp(4, 1, 476, 476), Wp(3, 1, 480, 720), Wp(4, 1, 730, 730)});
  };
  // Z drives "blau" all day between E and D.
  auto blau = [](TFahrplanDaten &p) { Zug(p, rf_blau, "Z", {Wp(5, 1, 0, 0), Wp(4, 1, 1440, 1440)}); };
  const Fall faelle[] = {
      // Rigid: the runs A-B, B-C and C-D meet X's for departures 7:30..8:31.
      {"Kreuzung ohne Warten", kreuzung, 480, 0, 0, {{512, 542, 0}, {513, 543, 0}}},
      // Waiting: at 8:10 from A, one minute in B's second track while X passes.
      {"Kreuzung mit Warten", kreuzung, 480, 0, 15, {{490, 521, 1}, {512, 542, 0}}},
      // From A at 8:00 the train must wait 11 minutes in B for X.
      {"Kreuzung: 10 Minuten reichen nicht", kreuzungEng, 480, 0, 10, {{512, 542, 0}, {513, 543, 0}}},
      {"Kreuzung: 11 Minuten reichen", kreuzungEng, 480, 0, 11, {{480, 521, 11}, {512, 542, 0}}},
      // Waiting in B cannot take the train past C before 12:01.
      {"Eingleisig besetzt", besetzt, 480, 0, 30, {{711, 741, 0}, {712, 742, 0}}},
      {"Farbe den ganzen Tag belegt", blau, 480, rf_blau, 0, {}},
      {"Farbe keine", blau, 480, 0, 0, {{480, 510, 0}, {481, 511, 0}}},
      {"Tagesende erreicht", kreuzung, 1409, 0, 0, {{1409, 1439, 0}}},
      {"Tagesende überschritten", kreuzung, 1410, 0, 5, {}},
  };
  for (const Fall &f : faelle) {
    SCOPED_TRACE(f.name);
    Strecke s;
    f.zuege(s.plan);
    RTrassenAnfrage a;
    a.Von = 1;
    a.Nach = 4;
    a.Ab = f.ab;
    a.Vorbild = 1;
    a.Farbe = f.farbe;
    a.Warten = f.warten;
    a.Anzahl = 2;
    const RTrassenErgebnis e = TrasseSuchen(s.plan, a);
    ASSERT_EQ(e.Fehler, TTrassenFehler::Keiner) << e.Text;
    EXPECT_EQ(Kandidaten(e), f.erwartet);
    EXPECT_EQ(e.Weg, (std::vector<uint16_t>{1, 2, 3, 4}));
    PfadPruefen(s.plan, e, a);
  }
}

TEST(TrasseSuchen, WaitsAtTheCrossingStationInTheFreeTrack) {
  Strecke s;
  Zug(s.plan, 0, "X", {Wp(4, 1, 480, 480), Wp(3, 1, 490, 490), Wp(2, 1, 500, 501), Wp(1, 1, 511, 511)});
  RTrassenAnfrage a;
  a.Von = 1;
  a.Nach = 4;
  a.Ab = 470;
  a.Vorbild = 1;
  a.Warten = 20;
  const RTrassenErgebnis e = TrasseSuchen(s.plan, a);
  ASSERT_EQ(e.Trassen.size(), 1u);
  const std::vector<RTrassenHalt> &h = e.Trassen[0].Halte;
  ASSERT_EQ(h.size(), 4u);
  // From A at 8:00 the train would wait 11 minutes in B; at 8:10 it arrives
  // at D as early, 8:41, with one minute in B's track 2 while X has track 1.
  EXPECT_EQ(e.Trassen[0].Ab, 490);
  EXPECT_EQ(h[1].an, 500);
  EXPECT_EQ(h[1].ab, 501);
  EXPECT_EQ(h[1].Gleis, 2);
  EXPECT_EQ(h[0].Gleis, 1);  // the model train's track
  EXPECT_EQ(h[3].an, 521);
}

TEST(TrasseSuchen, RefusesWhatNoTimeCanMend) {
  struct Fall {
    const char *name;
    std::function<void(RTrassenAnfrage &, TFahrplanDaten &)> aendern;
    TTrassenFehler fehler;
    const char *text;
  };
  const Fall faelle[] = {
      {"gleicher Bahnhof", [](RTrassenAnfrage &a, TFahrplanDaten &) { a.Nach = 1; }, TTrassenFehler::GleicherBahnhof,
       "Start- und Zielbahnhof sind gleich."},
      {"unbekannter Bahnhof", [](RTrassenAnfrage &a, TFahrplanDaten &) { a.Nach = 9; },
       TTrassenFehler::UnbekannterBahnhof, "Start- oder Zielbahnhof fehlt im Fahrplan."},
      {"Vorbild unbekannt", [](RTrassenAnfrage &a, TFahrplanDaten &) { a.Vorbild = 7; },
       TTrassenFehler::VorbildUnbekannt, "Den Vorbildzug gibt es nicht."},
      {"Vorbild deckt nicht",
       [](RTrassenAnfrage &a, TFahrplanDaten &p) {
         a.Vorbild = Zug(p, 0, "Kurz", {Wp(1, 1, 100, 100), Wp(2, 1, 110, 110)});
       },
       TTrassenFehler::VorbildDecktNicht, "Der Vorbildzug „Kurz“ fährt nicht über die Strecke zwischen „B“ und „C“."},
      {"keine Fahrzeit",
       [](RTrassenAnfrage &a, TFahrplanDaten &) {
         a.Vorbild = 0;
         a.Nach = 5;
       },
       TTrassenFehler::KeineFahrzeit,
       "Kein Zug fährt über die Strecke zwischen „D“ und „E“; ihre Fahrzeit ist unbekannt."},
      {"Farbe zu groß", [](RTrassenAnfrage &a, TFahrplanDaten &) { a.Farbe = 16; }, TTrassenFehler::FarbeUngueltig,
       "Die Reglerfarbe muss zwischen 0 und 15 liegen."},
      {"Farbe nicht zugelassen", [](RTrassenAnfrage &a, TFahrplanDaten &) { a.Farbe = rf6; },
       TTrassenFehler::FarbeNichtZugelassen, "Der Bahnhof „A“ lässt die Reglerfarbe rf6 nicht zu."},
      {"24:00", [](RTrassenAnfrage &a, TFahrplanDaten &) { a.Ab = 1440; }, TTrassenFehler::ZeitUngueltig,
       "Die früheste Abfahrt muss zwischen 0:00 und 23:59 liegen."},
      {"Warten negativ", [](RTrassenAnfrage &a, TFahrplanDaten &) { a.Warten = -5; }, TTrassenFehler::WartenUngueltig,
       "Die Wartezeit muss zwischen 0 und 1439 Minuten liegen."},
      {"Bahnhof ohne Gleis",
       [](RTrassenAnfrage &a, TFahrplanDaten &p) {
         a.Nach = static_cast<uint16_t>(p.KnotenDazu(RRelPunkt{0.5f, 0.9f}, 4));
         RBahnhofsDaten d{};
         p.GetBahnhofsDaten(a.Nach, d);
         FeldSetzen(d.Name, "F");
         p.SetBahnhofsDaten(a.Nach, d);
       },
       TTrassenFehler::KeinGleis, "Der Bahnhof „F“ hat keine Gleise."},
  };
  for (const Fall &f : faelle) {
    SCOPED_TRACE(f.name);
    Strecke s;
    RTrassenAnfrage a;
    a.Von = 1;
    a.Nach = 4;
    a.Ab = 480;
    a.Vorbild = 1;
    f.aendern(a, s.plan);
    const RTrassenErgebnis e = TrasseSuchen(s.plan, a);
    EXPECT_EQ(e.Fehler, f.fehler);
    EXPECT_EQ(cp1252::toUtf8(e.Text), f.text);
    EXPECT_TRUE(e.Trassen.empty());
  }
}

TEST(TrasseSuchen, StationsTheNetworkDoesNotJoin) {
  TFahrplanDaten plan;
  Kette(plan, 2);
  // A station without an edge: a split network, which no plan file loads.
  plan.NetzGraph.KnotenArrayAppend(std::make_unique<Tnode>());
  RTrassenAnfrage a;
  a.Von = 1;
  a.Nach = 3;
  EXPECT_EQ(TrasseSuchen(plan, a).Fehler, TTrassenFehler::KeinWeg);
}

TEST(TrasseSuchen, ShortestRunningTimeOfAnyTrainWithoutModelAndNoDwell) {
  Strecke s;
  // Over B-C a faster train in the other direction (8 minutes), one that
  // takes no time (ignored), and a slower one.
  Zug(s.plan, 0, "S", {Wp(3, 1, 600, 600), Wp(2, 1, 608, 612), Wp(1, 1, 630, 630)});
  Zug(s.plan, 0, "Null", {Wp(2, 1, 700, 700), Wp(3, 1, 700, 700)});
  RTrassenAnfrage a;
  a.Von = 1;
  a.Nach = 4;
  a.Ab = 360;
  const RTrassenErgebnis e = TrasseSuchen(s.plan, a);
  ASSERT_EQ(e.Trassen.size(), 1u);
  const std::vector<RTrassenHalt> &h = e.Trassen[0].Halte;
  EXPECT_EQ(h[1].an, 370);
  EXPECT_EQ(h[1].ab, 370);
  EXPECT_EQ(h[2].an, 378);
  EXPECT_EQ(h[3].an, 388);
}

TEST(TrasseSuchen, ARouteLongerThanTheDayFindsNothing) {
  TFahrplanDaten plan;
  Kette(plan, 1500);
  std::vector<RWaypoint> wps;
  for (uint16_t b = 1; b <= 1500; ++b) {
    plan.KnotenAppendGleis(b, "1", 0);
    wps.push_back(Wp(b, 1, static_cast<int16_t>(b), static_cast<int16_t>(b)));
  }
  Zug(plan, 0, "Lang", wps);
  RTrassenAnfrage a;
  a.Von = 1;
  a.Nach = 1500;
  const RTrassenErgebnis e = TrasseSuchen(plan, a);
  EXPECT_EQ(e.Fehler, TTrassenFehler::Keiner);
  EXPECT_EQ(e.Weg.size(), 1500u);
  EXPECT_TRUE(e.Trassen.empty());
}

// ---------------------------------------------------------------------------

// The reference: every shift from the smallest, the later first, applied to
// the plan and judged by the check.
RKonfliktLoesung ReferenzLoesen(TFahrplanDaten &plan, uint16_t zug) {
  RKonfliktLoesung l;
  if (ZugKonfliktfrei(plan, zug)) return l;
  l.Konflikte = true;
  for (int k = 1; k <= 1440; ++k)
    for (int delta : {k, -k}) {
      if (!plan.VerschiebZug(zug, static_cast<int16_t>(delta))) continue;
      const bool frei = ZugKonfliktfrei(plan, zug);
      plan.VerschiebZug(zug, static_cast<int16_t>(-delta));
      if (frei) {
        l.Gefunden = true;
        l.Delta = delta;
        return l;
      }
    }
  return l;
}

TEST(KonfliktLoesen, MatchesTheCheckAtEveryShiftOnRandomPlans) {
  int mitKonflikt = 0;
  for (unsigned seed = 1; seed <= 30; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rnd(seed);
    TFahrplanDaten plan;
    ZufallsPlan(plan, rnd);
    for (uint16_t z = 1; z <= plan.ZuegeGetAnzahl(); ++z) {
      SCOPED_TRACE("Zug " + std::to_string(z));
      const RKonfliktLoesung l = KonfliktLoesen(plan, z), r = ReferenzLoesen(plan, z);
      EXPECT_EQ(l.Konflikte, r.Konflikte);
      EXPECT_EQ(l.Gefunden, r.Gefunden);
      EXPECT_EQ(l.Delta, r.Delta);
      mitKonflikt += l.Konflikte;
    }
  }
  EXPECT_GT(mitKonflikt, 30);
}

TEST(KonfliktLoesen, HandMadeCases) {
  struct Fall {
    const char *name;
    int16_t pAn, pAb;  // P's stay in B's track 1
    uint8_t farbe;
    RKonfliktLoesung erwartet;
  };
  // P runs A 0:00 - B - A 24:00 and stays in B's track 1 as given; Q runs
  // C 8:02 - B 8:12 into the same track; the two share no section.
  const Fall faelle[] = {
      {"kein Konflikt", 400, 410, 0, {false, false, 0}},
      {"früher ist kürzer", 490, 495, 0, {true, true, -3}},
      {"später ist kürzer", 485, 495, 0, {true, true, 4}},
      {"gleich weit: später", 489, 495, 0, {true, true, 4}},
      {"Farbe den ganzen Tag", 400, 410, rf_blau, {true, false, 0}},
  };
  for (const Fall &f : faelle) {
    SCOPED_TRACE(f.name);
    Strecke s;
    Zug(s.plan, f.farbe, "P", {Wp(1, 1, 0, 0), Wp(2, 1, f.pAn, f.pAb), Wp(1, 1, 1440, 1440)});
    const uint16_t q = Zug(s.plan, f.farbe, "Q", {Wp(3, 1, 482, 482), Wp(2, 1, 492, 492)});
    const RKonfliktLoesung l = KonfliktLoesen(s.plan, q);
    EXPECT_EQ(l.Konflikte, f.erwartet.Konflikte);
    EXPECT_EQ(l.Gefunden, f.erwartet.Gefunden);
    EXPECT_EQ(l.Delta, f.erwartet.Delta);
  }
}

}  // namespace
