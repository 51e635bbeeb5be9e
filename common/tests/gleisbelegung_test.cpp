/*
 * Tests the track occupancy of a station at three levels: hand-made stops with known minutes and
 * conflicts, random plans measured against the plan's own check, and two ways of gathering the
 * same data. The table tests build their input directly from a list of stops, while the random
 * tests fill a complete plan first. For the comparison with the check, both sides are turned into
 * sorted message texts, so the order of reporting does not matter. Random generators start from
 * fixed seeds, which makes a failing plan repeatable.
 */
#include "gleisbelegung.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "belegungausplan.h"
#include "testplan.h"
#include "texttools.h"

namespace {

struct Halt {
  uint16_t zug;  // train number; trains are named "Z<number>"
  uint16_t gleis;
  // Minutes of the day, so 480 is 8:00 and 1440 the midnight that ends the day.
  int16_t an, ab;
  // Independent of how many stops are listed. It counts only on the first stop of a train, since
  // Belegung creates the train's entry there.
  uint16_t wps = 2;  // waypoints of the whole train
};

// A station of the given number of tracks with the stops; the train of a stop
// is the one with its number (listed once, in order of first appearance).
TGleisbelegung Belegung(uint16_t gleise, const std::vector<Halt> &halte) {
  TBelegungsDaten d;
  d.Bf = 1;
  d.Name = "Adorf";
  // Track g lies at index g - 1. The cast is needed because braces refuse the narrowing from int.
  for (uint16_t g = 1; g <= gleise; ++g) d.Gleise.push_back({std::to_string(g), static_cast<uint16_t>(100 * g)});
  std::vector<uint16_t> datum;
  for (const Halt &h : halte) {
    // z ends as the index of the known train, or as the size of the list if the train is new; in
    // that case it is the index of the entry appended next.
    uint32_t z = 0;
    while (z < d.Zuege.size() && d.Zuege[z].Nr != h.zug) ++z;
    if (z == d.Zuege.size()) {
      d.Zuege.push_back({h.zug, "Z" + std::to_string(h.zug), 1, h.wps});
      datum.push_back(0);
    }
    // The stop refers to its train by index, not by number. The counter runs per train from 1, so
    // two stops of train 1 get 1 and 2. Stops keep their input order, which lets the tests address
    // them by their position in the list.
    d.Halte.push_back({z, ++datum[z], h.gleis, h.an, h.ab});
  }
  return TGleisbelegung(std::move(d));
}

struct Fall {
  const char *was;
  uint16_t gleise;
  std::vector<Halt> halte;
  std::vector<int> minuten;    // per track 1..n
  std::vector<int> konflikte;  // per track 1..n
  // In input order, including stops on faulty tracks.
  std::vector<bool> konflikt;  // per stop
};

// Minutes are departure minus arrival over the union of the stops, while conflicts count pairs and
// include both end minutes. So 480 to 482 and 482 to 490 give 10 minutes, yet one conflict at 482.
// In the case with three trains, 1 meets 2 and 1 meets 3, but 486 lies before 490, hence two
// conflicts and not three.
TEST(GleisbelegungTest, MinutenUndKonflikteProGleis) {
  const std::vector<Fall> faelle = {
      {"keine Halte", 1, {}, {0}, {0}, {}},
      {"Aufenthalte, die sich berühren, überschneiden sich",
       2,
       {{1, 1, 480, 482}, {2, 1, 482, 490}},
       {10, 0},
       {1, 0},
       {true, true}},
      {"auf verschiedenen Gleisen nicht", 2, {{1, 1, 480, 482}, {2, 2, 482, 490}}, {2, 8}, {0, 0}, {false, false}},
      {"eine Minute Abstand genügt", 1, {{1, 1, 480, 482}, {2, 1, 483, 490}}, {9}, {0}, {false, false}},
      {"ein Zug nicht mit sich selbst", 1, {{1, 1, 480, 490}, {1, 1, 485, 495}}, {15}, {0}, {false, false}},
      {"Durchfahrt im Aufenthalt eines anderen", 1, {{1, 1, 480, 500}, {2, 1, 490, 490}}, {20}, {1}, {true, true}},
      {"Durchfahrt belegt keine Minute", 1, {{1, 1, 490, 490}}, {0}, {0}, {false}},
      {"Belegung ist die Vereinigung",
       1,
       {{1, 1, 480, 500}, {2, 1, 490, 510}, {3, 1, 600, 610}},
       {40},
       {1},
       {true, true, false}},
      {"Mitternacht an beiden Enden", 1, {{1, 1, 0, 10}, {2, 1, 1430, 1440}}, {20}, {0}, {false, false}},
      {"jedes Paar zählt", 1, {{1, 1, 480, 500}, {2, 1, 485, 486}, {3, 1, 490, 491}}, {20}, {2}, {true, true, true}},
      {"zwei Züge mit je einem Datum prüft der Check nie",
       1,
       {{1, 1, 480, 490, 1}, {2, 1, 485, 495, 1}},
       {15},
       {0},
       {false, false}},
      {"einer mit einem Datum gegen einen gültigen",
       1,
       {{1, 1, 480, 490, 1}, {2, 1, 485, 495}},
       {15},
       {1},
       {true, true}},
      {"Gleis 0 und Gleis über der Zahl sind fehlerhaft",
       2,
       {{1, 0, 480, 490}, {2, 3, 480, 490}, {3, 1, 480, 490}},
       {10, 0},
       {0, 0},
       {false, false, false}},
      {"Abfahrt vor Ankunft belegt nichts und trifft keinen",
       1,
       {{1, 1, 500, 490}, {2, 1, 495, 495}},
       {0},
       {0},
       {false, false}},
  };
  for (const Fall &f : faelle) {
    SCOPED_TRACE(f.was);
    const TGleisbelegung b = Belegung(f.gleise, f.halte);
    // Ends the whole test on a mismatch, because the loop below asks for every track up to this
    // number.
    ASSERT_EQ(b.AnzahlGleise(), f.gleise);
    for (uint16_t g = 1; g <= f.gleise; ++g) {
      EXPECT_EQ(b.Summe(g).Minuten, f.minuten[g - 1]) << "Gleis " << g;
      EXPECT_EQ(b.Summe(g).Konflikte, static_cast<uint32_t>(f.konflikte[g - 1])) << "Gleis " << g;
    }
    for (uint32_t h = 0; h < f.halte.size(); ++h) EXPECT_EQ(b.Konflikt(h), f.konflikt[h]) << "Halt " << h;
  }
}

TEST(GleisbelegungTest, HalteNachGleisUndAnkunftUeberlappungMitZeit) {
  const TGleisbelegung b =
      Belegung(2, {{3, 1, 600, 610}, {1, 2, 480, 480}, {2, 1, 500, 605}, {4, 7, 10, 20}, {5, 0, 30, 30}});
  // Sorted by arrival: stop 2 comes at 500, stop 0 at 600.
  EXPECT_EQ(b.HalteAufGleis(1), (std::vector<uint32_t>{2, 0}));
  EXPECT_EQ(b.HalteAufGleis(2), (std::vector<uint32_t>{1}));
  // Track 7 does not exist here, so its stop joins the one without a track under 0. Their minutes
  // are 10 and 0, which gives the sum of 10 below.
  EXPECT_EQ(b.HalteAufGleis(0), (std::vector<uint32_t>{3, 4}));
  EXPECT_TRUE(b.HatFehlerhafte());
  EXPECT_EQ(b.Summe(0).Halte, 2u);
  EXPECT_EQ(b.Summe(0).Minuten, 10);
  ASSERT_EQ(b.Ueberlappungen().size(), 1u);
  const RBelegungsUeberlappung &u = b.Ueberlappungen()[0];
  // A belongs to the lower train number (2), B to train 3; common time 600..605.
  EXPECT_EQ(u.Gleis, 1);
  EXPECT_EQ(u.A, 2u);
  EXPECT_EQ(u.B, 0u);
  EXPECT_EQ(u.von, 600);
  EXPECT_EQ(u.bis, 605);
  EXPECT_EQ(b.Summe(1).Minuten, 110);  // 500..610
  // Thousandths of a day: 110 * 1000 / 1440 is 76.4, giving 76.
  EXPECT_EQ(TGleisbelegung::Promille(b.Summe(1).Minuten), 76);
}

// The span comes out ordered and within 0 to 1440: 490/480 turns into 480 to 490, and -30 is cut
// to 0. A time of -18000 is replaced by the other one, leaving a single minute. Reversed times do
// get a span here, although the table above counts no minutes for them.
TEST(GleisbelegungTest, SpanneImTag) {
  struct {
    int16_t an, ab;
    int von, bis;
  } const faelle[] = {
      {480, 490, 480, 490},    {490, 480, 480, 490}, {-18000, 500, 500, 500},
      {500, -18000, 500, 500}, {-30, 20, 0, 20},     {1430, 1500, 1430, 1440},
  };
  for (const auto &f : faelle) {
    // No case expects -1, so a result that was never written is noticed.
    int von = -1, bis = -1;
    TGleisbelegung::Spanne(RBelegungsHalt{0, 1, 1, f.an, f.ab}, von, bis);
    EXPECT_EQ(von, f.von) << f.an << "/" << f.ab;
    EXPECT_EQ(bis, f.bis) << f.an << "/" << f.ab;
  }
}

// Random plans on a chain of stations with 1 to 3 tracks: tracks 0 and above
// the station's tracks, times out of order, trains of a single waypoint and
// trains that come back to a station.
void ZufallsPlan(TFahrplanDaten &p, std::mt19937 &rnd, bool nurGueltigeLaengen) {
  const int n = 5;
  Kette(p, n);
  for (uint16_t b = 1; b <= n; ++b) {
    RBahnhofsDaten d{};
    // Read first, so that only the name changes when the record is written back.
    p.GetBahnhofsDaten(b, d);
    // Names differ per station because the compared messages identify a station by its name alone.
    FeldSetzen(d.Name, "Bf" + std::to_string(b));
    p.SetBahnhofsDaten(b, d);
    const int gleise = 1 + static_cast<int>(rnd() % 3);
    for (int g = 1; g <= gleise; ++g) p.KnotenAppendGleis(b, "G" + std::to_string(g), 100);
  }
  const int zuege = 40;
  for (int i = 1; i <= zuege; ++i) {
    std::vector<RWaypoint> wps;
    // 2 to 5 waypoints, or 1 to 5 if trains of a single waypoint are wanted too.
    const int w = nurGueltigeLaengen ? 2 + static_cast<int>(rnd() % 4) : 1 + static_cast<int>(rnd() % 5);
    int bf = 1 + static_cast<int>(rnd() % n);
    int t = 300 + static_cast<int>(rnd() % 300);
    for (int j = 0; j < w; ++j) {
      // One draw in ten picks from 0 to 4, the rest from 1 to 3. At a station with one track, even
      // the usual draw can therefore miss the existing tracks.
      const int gleis = rnd() % 10 == 0 ? static_cast<int>(rnd() % 5) : 1 + static_cast<int>(rnd() % 3);
      // About one stop in eight departs 3 minutes before it arrives; the others stay 0 to 14
      // minutes.
      const int an = t, ab = rnd() % 8 == 0 ? t - 3 : t + static_cast<int>(rnd() % 15);
      wps.push_back(Wp(static_cast<uint16_t>(bf), static_cast<uint16_t>(gleis), static_cast<int16_t>(an),
                       static_cast<int16_t>(ab)));
      // Counts from the later of both times, so a train's next arrival is after the stop even when
      // its times are reversed. With at most five stops from minute 599 on, no plan reaches
      // midnight.
      t = std::max(an, ab) + 1 + static_cast<int>(rnd() % 10);
      // A step beyond either end of the chain is held back, so the train then stops at the same
      // station twice in a row.
      bf = std::clamp(bf + (rnd() % 2 ? 1 : -1), 1, n);
    }
    Zug(p, 1, "Z" + std::to_string(i), wps);
  }
}

// Picks the overlap messages out of all findings and sorts them. Duplicates stay, so a message
// reported twice too often or too rarely shows up in the comparison.
std::vector<std::string> Gleisbefunde(const TFehlerArray &f) {
  std::vector<std::string> v;
  for (uint16_t i = 1; i <= f.GetAnzahl(); ++i) {
    const std::string t = FeldLesen(f.GetRec(i)->Beschreibung);
    // The literal is split after the byte because b and e are hex digits and would be read as part
    // of the escape.
    if (t.find(" \xFC"
               "berschneiden sich in ") != std::string::npos)
      v.push_back(t);
  }
  std::sort(v.begin(), v.end());
  return v;
}

// The order of x and y matters: the train being checked is named first. The track counts from 1
// and must exist at the station.
std::string Text(const TGleisbelegung &b, uint32_t x, uint32_t y, uint16_t gleis) {
  return "Z\xFCge " + b.ZugVon(x).Name + " und " + b.ZugVon(y).Name +
         " \xFC"
         "berschneiden sich in " +
         b.Daten().Name + " in Gleis " + b.Daten().Gleise[gleis - 1].Bezeichnung;
}

// The chart marks exactly the overlaps that the check reports: the check of
// each train on its own against all others, and the full check of the plan.
TEST(GleisbelegungTest, WieDerCheckAufZufallsplaenen) {
  for (unsigned seed = 1; seed <= 30; ++seed) {
    SCOPED_TRACE(seed);
    for (bool nurGueltige : {false, true}) {
      // Created anew for each variant, so a plan depends only on its seed and the flag.
      std::mt19937 rnd(seed);
      TFahrplanDaten p;
      ZufallsPlan(p, rnd, nurGueltige);
      std::vector<std::string> proZug, alle;
      for (uint16_t b = 1; b <= p.NodesGetAnzahl(); ++b) {
        const TGleisbelegung bel(BelegungAusPlan(p, b));
        for (const RBelegungsUeberlappung &u : bel.Ueberlappungen()) {
          // Checking trains one by one reports an overlap from both sides, but a train of one
          // waypoint reports nothing itself. Two longer trains give two messages, a mixed pair
          // one, and two single-waypoint trains none.
          if (bel.ZugVon(u.A).Waypoints >= 2) proZug.push_back(Text(bel, u.A, u.B, u.Gleis));
          if (bel.ZugVon(u.B).Waypoints >= 2) proZug.push_back(Text(bel, u.B, u.A, u.Gleis));
          // The full check names each pair once, with A, the lower train number, in front.
          alle.push_back(Text(bel, u.A, u.B, u.Gleis));
        }
      }
      std::sort(proZug.begin(), proZug.end());
      std::sort(alle.begin(), alle.end());

      p.ResetCheck();
      // The findings of all trains collect in the plan's list, which is compared only after the
      // last one.
      for (uint16_t z = 1; z <= p.ZuegeGetAnzahl(); ++z) p.CheckZug(z, 1);
      EXPECT_EQ(Gleisbefunde(p.FehlerArray), proZug);
      if (nurGueltige) {
        TFehlerArray liste;
        p.CheckAll(liste);
        EXPECT_EQ(Gleisbefunde(liste), alle);
      }
      // Two empty lists would also be equal, so each plan must contain at least one overlap.
      EXPECT_FALSE(alle.empty());
    }
  }
}

TEST(GleisbelegungTest, AusPlanUndSammlerGleich) {
  std::mt19937 rnd(7);
  TFahrplanDaten p;
  ZufallsPlan(p, rnd, false);
  TBelegungsSammler s;
  for (uint16_t b = 1; b <= p.NodesGetAnzahl(); ++b) {
    std::vector<RBelegungsGleis> gl;
    for (uint16_t g = 1; g <= p.GetAnzahlGleise(b); ++g) {
      RGleisDaten d{};
      p.GetGleisDaten(b, g, d);
      gl.push_back({FeldLesen(d.Bezeichnung), d.Nutzlaenge});
    }
    RBahnhofsDaten d{};
    p.GetBahnhofsDaten(b, d);
    s.Bahnhof(b, FeldLesen(d.Name), FeldLesen(d.KurzName), gl);
  }
  for (uint16_t z = 1; z <= p.ZuegeGetAnzahl(); ++z) {
    RZugDaten zd{};
    p.GetZugDaten(z, zd);
    const uint16_t n = static_cast<uint16_t>(p.GetZugWaypointsAnzahl(z));
    // A waypoint is passed without a train number, so its train has to be announced just before.
    s.Zug(z, FeldLesen(zd.name), zd.Regler, n);
    for (uint16_t j = 1; j <= n; ++j) {
      RWaypoint w{};
      p.GetZugWaypoint(z, j, w);
      s.Waypoint(w.Ort.Knoten, j, w.Ort.Gleis, w.anZeit, w.abZeit);
    }
  }
  const std::vector<TBelegungsDaten> alle = s.Fertig();
  // Guards the access by b - 1 below: one result per station, in station order.
  ASSERT_EQ(alle.size(), p.NodesGetAnzahl());
  for (uint16_t b = 1; b <= p.NodesGetAnzahl(); ++b) {
    const TBelegungsDaten a = BelegungAusPlan(p, b);
    const TBelegungsDaten &c = alle[b - 1];
    EXPECT_EQ(a.Name, c.Name);
    ASSERT_EQ(a.Halte.size(), c.Halte.size());
    ASSERT_EQ(a.Zuege.size(), c.Zuege.size());
    for (std::size_t i = 0; i < a.Halte.size(); ++i) {
      // Compared by number, since each index is valid only in its own train list.
      EXPECT_EQ(a.Zuege[a.Halte[i].Zug].Nr, c.Zuege[c.Halte[i].Zug].Nr);
      EXPECT_EQ(a.Halte[i].Datum, c.Halte[i].Datum);
      EXPECT_EQ(a.Halte[i].Gleis, c.Halte[i].Gleis);
      EXPECT_EQ(a.Halte[i].an, c.Halte[i].an);
    }
  }
  // The chain has five stations; an unknown one yields data with station number 0.
  EXPECT_EQ(BelegungAusPlan(p, 99).Bf, 0);
}

}  // namespace
