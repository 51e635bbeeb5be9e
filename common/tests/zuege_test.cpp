/*
 * Tests the train operations of TFahrplanDaten: adding, reading, shifting, changing and deleting
 * trains and their waypoints. Each plan is built afresh, first the stations with Kette and then
 * the trains with Zug, because waypoints name stations that must already exist. Trains and
 * waypoints are numbered from 1, and a number outside the range is answered with
 * UngueltigerParameter. Many checks compare the complete list of times, so a partial change would
 * show up.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "testplan.h"
#include "zuege.h"

namespace {

// Flattens a train into arrival, departure, arrival, departure and so on, so that one comparison
// covers all its times.
std::vector<int> Zeiten(const TFahrplanDaten &p, uint16_t zug) {
  std::vector<int> r;
  for (uint16_t i = 1; i <= p.GetZugWaypointsAnzahl(zug); ++i) {
    RWaypoint w{};
    p.GetZugWaypoint(zug, i, w);
    r.push_back(w.anZeit);
    r.push_back(w.abZeit);
  }
  return r;
}

std::string Name(const TFahrplanDaten &p, uint16_t zug) {
  RZugDaten d{};
  p.GetZugDaten(zug, d);
  return FeldLesen(d.name);
}

}  // namespace

TEST(Zuege, VerschiebZugAtTheLimitsOfTheDay) {
  struct Fall {
    int16_t delta;
    int antwort;
    std::vector<int> zeiten;
  };
  // The last time is 495, so a shift of 945 just reaches 1440 while 946 would give 1441. Downwards
  // the first time, 480, sets the limit: -480 gives 0 and -481 would give -1. A refused shift
  // leaves all four times alone.
  const Fall faelle[] = {
      {945, 1, {1425, 1425, 1440, 1440}}, {946, 0, {480, 480, 495, 495}}, {-480, 1, {0, 0, 15, 15}},
      {-481, 0, {480, 480, 495, 495}},    {0, 1, {480, 480, 495, 495}},   {1, 1, {481, 481, 496, 496}},
  };
  for (const Fall &f : faelle) {
    TFahrplanDaten p;
    Kette(p, 2);
    Zug(p, rf_blau, "RE 1", {Wp(1, 1, 480, 480), Wp(2, 1, 495, 495)});
    p.ResetVeraendert();
    EXPECT_EQ(p.VerschiebZug(1, f.delta), f.antwort) << f.delta;
    EXPECT_EQ(Zeiten(p, 1), f.zeiten) << f.delta;
    // The change mark is expected after refused shifts and after a shift by 0 as well, hence the
    // reset before the call.
    EXPECT_TRUE(p.GetVeraendert()) << f.delta;
  }
}

TEST(Zuege, VerschiebZugTestsOnlyTheTwoEndTimes) {
  TFahrplanDaten p;
  Kette(p, 3);
  // The first arrival and the last departure lie outside the tested times.
  Zug(p, 0, "a", {Wp(1, 1, 10, 20), Wp(2, 1, 30, 40), Wp(3, 1, 1430, 1439)});
  // The tested times are the first departure and the last arrival: 20 and 1430 become 25 and 1435,
  // so the shift is accepted although the last departure ends at 1444.
  EXPECT_EQ(p.VerschiebZug(1, 5), 1);
  EXPECT_EQ(Zeiten(p, 1), (std::vector<int>{15, 25, 35, 45, 1435, 1444}));
  // Likewise the first departure goes from 25 to 5 and passes, while the first arrival becomes -5.
  EXPECT_EQ(p.VerschiebZug(1, -20), 1);
  EXPECT_EQ(Zeiten(p, 1), (std::vector<int>{-5, 5, 15, 25, 1415, 1424}));

  // A time set unchecked near the end of TZeit is not wrapped around.
  ASSERT_EQ(p.SetZugWaypoint(1, 2, Wp(2, 1, 32760, 32767)), 0);
  // Both end times would stay in range here, so the refusal comes from the middle waypoint, whose
  // 32767 cannot grow by 1. The other waypoints must not have moved either.
  EXPECT_EQ(p.VerschiebZug(1, 1), 0);
  EXPECT_EQ(Zeiten(p, 1), (std::vector<int>{-5, 5, 32760, 32767, 1415, 1424}));

  EXPECT_EQ(p.VerschiebZug(0, 1), UngueltigerParameter);
  EXPECT_EQ(p.VerschiebZug(2, 1), UngueltigerParameter);
}

TEST(Zuege, AddReadAndChange) {
  TFahrplanDaten p;
  Kette(p, 5);
  // The name is longer than its field and comes back cut to 50 characters. The unknown station 99
  // does not make the call fail: the waypoint is kept with its track and times, but with station
  // 0.
  ASSERT_EQ(Zug(p, rf_grau, std::string(60, 'z'), {Wp(1, 2, 480, 481), Wp(99, 1, 490, 490)}), 1);
  EXPECT_EQ(p.ZuegeGetAnzahl(), 1);
  RZugDaten d{};
  ASSERT_EQ(p.GetZugDaten(1, d), 0);
  EXPECT_EQ(d.Regler, rf_grau);
  EXPECT_EQ(FeldLesen(d.name), std::string(50, 'z'));
  EXPECT_EQ(p.GetZugWaypointsAnzahl(1), 2);
  RWaypoint w{};
  ASSERT_EQ(p.GetZugWaypoint(1, 2, w), 0);
  EXPECT_EQ(+w.Ort.Knoten, 0);  // station 99 does not exist
  EXPECT_EQ(+w.Ort.Gleis, 1);
  ASSERT_EQ(p.GetZugWaypoint(1, 1, w), 0);
  EXPECT_EQ(+w.Ort.Knoten, 1);
  EXPECT_EQ(+w.Ort.Gleis, 2);
  EXPECT_EQ(+w.anZeit, 480);
  EXPECT_EQ(+w.abZeit, 481);

  EXPECT_EQ(p.SetZugWaypoint(1, 2, Wp(5, 3, 500, 501)), 0);
  ASSERT_EQ(p.GetZugWaypoint(1, 2, w), 0);
  EXPECT_EQ(+w.Ort.Knoten, 5);
  EXPECT_EQ(+w.Ort.Gleis, 3);
  TZeit start = 1, stop = 1;
  // The range runs from the first departure, 481, to the last arrival, 500; the first arrival and
  // the last departure play no part.
  ASSERT_EQ(p.GetZeitRange(1, start, stop), 0);
  EXPECT_EQ(start, 481);
  EXPECT_EQ(stop, 500);

  // Bad numbers change nothing and write nothing.
  std::memset(&w, 0x5A, sizeof w);
  EXPECT_EQ(p.GetZugWaypoint(1, 0, w), UngueltigerParameter);
  EXPECT_EQ(p.GetZugWaypoint(1, 3, w), UngueltigerParameter);
  EXPECT_EQ(p.GetZugWaypoint(2, 1, w), UngueltigerParameter);
  EXPECT_EQ(+w.anZeit, 0x5A5A);
  EXPECT_EQ(p.SetZugWaypoint(1, 3, Wp(1, 1, 0, 0)), UngueltigerParameter);
  EXPECT_EQ(p.GetZugDaten(0, d), UngueltigerParameter);
  EXPECT_EQ(p.SetZugDaten(2, d), UngueltigerParameter);
  EXPECT_EQ(p.GetZugWaypointsAnzahl(2), UngueltigerParameter);
  EXPECT_EQ(p.GetZeitRange(2, start, stop), UngueltigerParameter);
  EXPECT_EQ(p.ZugLoeschen(2), UngueltigerParameter);
  EXPECT_EQ(p.ZugEndenSicherstellen(0), UngueltigerParameter);
  EXPECT_EQ(Zeiten(p, 1), (std::vector<int>{480, 481, 500, 501}));
}

TEST(Zuege, ZugHinzufuegenRefusals) {
  TFahrplanDaten p;
  Kette(p, 2);
  const RWaypoint w[] = {Wp(1, 1, 480, 480), Wp(2, 1, 490, 490)};
  // Colours 0 to 15 are accepted when a train is added, so 16 is the first one refused and 15 the
  // last one taken below.
  EXPECT_EQ(p.ZugHinzufuegen(w, 2, ZugDaten(16, "x")), UngueltigerParameter);
  EXPECT_EQ(p.ZugHinzufuegen(w, 2, ZugDaten(255, "x")), UngueltigerParameter);
  EXPECT_EQ(p.ZugHinzufuegen(nullptr, 2, ZugDaten(1, "x")), UngueltigerParameter);
  EXPECT_EQ(p.ZugHinzufuegen(w, MaxWaypoints + 1, ZugDaten(1, "x")), UngueltigerParameter);
  EXPECT_EQ(p.ZuegeGetAnzahl(), 0);
  EXPECT_TRUE(p.GetVeraendert());

  EXPECT_EQ(p.ZugHinzufuegen(w, 2, ZugDaten(15, "x")), 0);
  // A null pointer is accepted only together with a count of 0; with a count of 2 it was refused
  // above.
  EXPECT_EQ(p.ZugHinzufuegen(nullptr, 0, ZugDaten(0, "")), 0);  // a train without waypoints
  ASSERT_EQ(p.ZuegeGetAnzahl(), 2);
  EXPECT_EQ(p.GetZugWaypointsAnzahl(2), 0);
  TZeit a = 0, b = 0;
  // Without a waypoint there is no first departure or last arrival, so both calls refuse the train
  // although its number is valid.
  EXPECT_EQ(p.GetZeitRange(2, a, b), UngueltigerParameter);
  EXPECT_EQ(p.ZugEndenSicherstellen(2), UngueltigerParameter);

  std::vector<RWaypoint> viele(MaxWaypoints, Wp(1, 1, 0, 0));
  EXPECT_EQ(p.ZugHinzufuegen(viele.data(), MaxWaypoints, ZugDaten(1, "lang")), 0);
  EXPECT_EQ(p.GetZugWaypointsAnzahl(3), MaxWaypoints);
  EXPECT_EQ(p.GetZugWaypoints(3, viele.data(), MaxWaypoints), 1);
}

TEST(Zuege, GetZugWaypointsNeedsRoomForAll) {
  TFahrplanDaten p;
  Kette(p, 2);
  Zug(p, 1, "a", {Wp(1, 1, 480, 480), Wp(2, 1, 495, 495)});
  RWaypoint buf[3];
  std::memset(buf, 0x33, sizeof buf);
  // With room for one of two waypoints nothing is copied, not even the one that would fit. The
  // answer 0 sets this case apart from a bad train number.
  EXPECT_EQ(p.GetZugWaypoints(1, buf, 1), 0);
  EXPECT_EQ(buf[0].Ort.Knoten, 0x3333);  // untouched
  EXPECT_EQ(p.GetZugWaypoints(1, buf, 2), 1);
  EXPECT_EQ(+buf[1].Ort.Knoten, 2);
  EXPECT_EQ(+buf[1].anZeit, 495);
  EXPECT_EQ(buf[2].Ort.Knoten, 0x3333);  // nothing written behind the waypoints
  EXPECT_EQ(p.GetZugWaypoints(2, buf, 3), UngueltigerParameter);
}

TEST(Zuege, DeletingRenumbersLaterTrains) {
  TFahrplanDaten p;
  Kette(p, 2);
  for (const char *n : {"eins", "zwei", "drei"}) Zug(p, 1, n, {Wp(1, 1, 0, 0), Wp(2, 1, 5, 5)});
  EXPECT_EQ(p.ZugLoeschen(2), 0);
  ASSERT_EQ(p.ZuegeGetAnzahl(), 2);
  EXPECT_EQ(Name(p, 1), "eins");
  EXPECT_EQ(Name(p, 2), "drei");
}

TEST(Zuege, ZugEndenSicherstellenDoesNotCountAsChange) {
  TFahrplanDaten p;
  Kette(p, 3);
  Zug(p, 1, "a", {Wp(1, 1, 470, 480), Wp(2, 1, 490, 491), Wp(3, 1, 500, 505)});
  Zug(p, 1, "b", {Wp(1, 1, 10, 20)});
  p.ResetVeraendert();
  EXPECT_EQ(p.ZugEndenSicherstellen(1), 0);
  // The first arrival takes over its departure (470 becomes 480) and the last departure its
  // arrival (505 becomes 500). The stop between them keeps its waiting time.
  EXPECT_EQ(Zeiten(p, 1), (std::vector<int>{480, 480, 490, 491, 500, 500}));
  EXPECT_EQ(p.ZugEndenSicherstellen(2), 0);
  // A single waypoint is both ends at once: its arrival becomes 20, and the departure then already
  // equals it. The opposite order would give 10 and 10.
  EXPECT_EQ(Zeiten(p, 2), (std::vector<int>{20, 20}));
  EXPECT_FALSE(p.GetVeraendert());
}

TEST(Zuege, WaypointsFollowTheirStationThroughRenumbering) {
  TFahrplanDaten p;
  Kette(p, 3);
  Zug(p, 1, "a", {Wp(2, 1, 0, 0), Wp(3, 1, 5, 5)});
  // Removing station 1 moves stations 2 and 3 down to 1 and 2, and the stored waypoints must
  // follow.
  ASSERT_TRUE(p.KnotenLoeschen(1));
  RWaypoint buf[2];
  ASSERT_EQ(p.GetZugWaypoints(1, buf, 2), 1);
  EXPECT_EQ(+buf[0].Ort.Knoten, 1);
  EXPECT_EQ(+buf[1].Ort.Knoten, 2);
}

TEST(Zuege, CallerBytesAreKeptAndReadInsideTheRecord) {
  TFahrplanDaten p;
  Kette(p, 2);
  Zug(p, rf_blau, "blau", {Wp(1, 1, 480, 480), Wp(2, 1, 490, 490)});
  Zug(p, rf_keine, "keine", {Wp(2, 1, 500, 500), Wp(1, 1, 510, 510)});
  Zug(p, rf_gelb, "anderswo", {Wp(2, 1, 500, 500)});
  TReglerFarbenSet rf = 0;
  ASSERT_EQ(p.GetReglerInBahnhof(1, rf), 0);
  // Each colour is one bit of the set: rf_keine gives bit 0 and rf_blau bit 1, together 3. The
  // yellow train does not stop at station 1 and is left out.
  EXPECT_EQ(rf, 3);
  EXPECT_EQ(p.GetReglerInBahnhof(3, rf), UngueltigerParameter);

  // A colour far outside 0..15 and a name without its zero.
  RZugDaten roh;
  // Fills the name with no zero byte at all, so reading it must stop at the end of the field,
  // after 51 characters.
  std::memset(&roh, 'x', sizeof roh);
  roh.Regler = 200;
  ASSERT_EQ(p.SetZugDaten(2, roh), 0);
  RZugDaten d{};
  ASSERT_EQ(p.GetZugDaten(2, d), 0);
  EXPECT_EQ(std::memcmp(&d, &roh, sizeof d), 0);
  EXPECT_EQ(p.ZugArray.GetZug(2)->GetName(), std::string(51, 'x'));
  ASSERT_EQ(p.GetReglerInBahnhof(1, rf), 0);
  EXPECT_EQ(rf, 2);  // colour 200 adds nothing
  roh.Regler = 15;
  p.SetZugDaten(2, roh);
  p.GetReglerInBahnhof(1, rf);
  EXPECT_EQ(rf, (1 << 15) | 2);

  // A copy of the train keeps every byte.
  ASSERT_EQ(p.ZugObjektHinzufuegen(*p.ZugArray.GetZug(2)), 4);
  ASSERT_EQ(p.GetZugDaten(4, d), 0);
  EXPECT_EQ(std::memcmp(&d, &roh, sizeof d), 0);
  EXPECT_EQ(Zeiten(p, 4), Zeiten(p, 2));
}
