/*
 * Checks the model clock against a time source moved by hand, so that results are exact and no
 * test waits. The clock tests advance the source and compare the model time before and after
 * pauses, ratio changes and midnight. The input tests feed texts and limit values to the parsers
 * and setters.
 */
#include "modelluhr.h"

#include <gtest/gtest.h>

#include <random>

namespace betrieb {
namespace {

constexpr int64_t Minute = MsProMinute;

// The clock keeps a pointer to quelle, so quelle must be declared first: members are created in
// this order and destroyed in reverse.
struct UhrTest : ::testing::Test {
  TStellbareZeit quelle;
  TModellUhr uhr{quelle};
};

TEST_F(UhrTest, RatioPauseContinueReset) {
  ASSERT_TRUE(uhr.SetStartzeit(6 * 60));
  ASSERT_TRUE(uhr.SetVerhaeltnis(4.5));
  EXPECT_EQ(uhr.Minute(), 360);
  EXPECT_EQ(uhr.MsBisNaechsteMinute(), -1);
  uhr.Starten();
  quelle.Vorruecken(2 * Minute);  // 9 model minutes
  EXPECT_EQ(uhr.Minute(), 369);
  // The clock stands exactly on a minute, so a full 60,000 model ms remain: 13,333.3 real ms.
  EXPECT_EQ(uhr.MsBisNaechsteMinute(), 13334);  // 60 s / 4.5, rounded up
  uhr.Anhalten();
  quelle.Vorruecken(10 * Minute);
  EXPECT_EQ(uhr.Minute(), 369);
  EXPECT_TRUE(uhr.Aktiv());
  EXPECT_FALSE(uhr.Laeuft());
  uhr.Fortsetzen();
  quelle.Vorruecken(Minute);
  // The ten paused minutes are missing: 369 plus one real minute at 4.5 gives 373.5.
  EXPECT_EQ(uhr.ModellMs(), 373 * Minute + 30'000);
  // A new ratio keeps the model time it was set at.
  ASSERT_TRUE(uhr.SetVerhaeltnis(1));
  quelle.Vorruecken(Minute);
  EXPECT_EQ(uhr.ModellMs(), 374 * Minute + 30'000);
  ASSERT_TRUE(uhr.Stellen(12 * 60));
  EXPECT_TRUE(uhr.Laeuft());
  quelle.Vorruecken(Minute);
  EXPECT_EQ(uhr.Minute(), 721);
  uhr.Zuruecksetzen();
  EXPECT_FALSE(uhr.Aktiv());
  EXPECT_EQ(uhr.Minute(), 360);
}

TEST_F(UhrTest, WrapsAtMidnight) {
  ASSERT_TRUE(uhr.SetStartzeit(23 * 60 + 58));
  ASSERT_TRUE(uhr.SetVerhaeltnis(12));
  uhr.Starten();
  // 10,000 ms at 12 are 120,000 model ms, which lands exactly on midnight.
  quelle.Vorruecken(10'000);  // 2 model minutes
  EXPECT_EQ(uhr.Minute(), 0);
  quelle.Vorruecken(5'000);
  EXPECT_EQ(uhr.Minute(), 1);
  // 120 real minutes at 12 are 1440 model minutes, so the time of day is unchanged.
  quelle.Vorruecken(120 * Minute);  // a full model day later
  EXPECT_EQ(uhr.Minute(), 1);
}

TEST_F(UhrTest, NoDriftFromJitteryTicks) {
  ASSERT_TRUE(uhr.SetStartzeit(8 * 60));
  ASSERT_TRUE(uhr.SetVerhaeltnis(4.5));
  uhr.Starten();
  // An hour of real time in ticks of 1..37 ms, each one read like a timer would.
  std::mt19937 zufall(7);
  int64_t real = 0;
  while (real < 60 * Minute) {
    // The upper bound trims the last tick so that the sum is exactly one hour. The fixed seed
    // repeats the same ticks on each run.
    const int64_t tick = std::min<int64_t>(1 + static_cast<int64_t>(zufall() % 37), 60 * Minute - real);
    quelle.Vorruecken(tick);
    real += tick;
    (void)uhr.ModellMs();
  }
  // 60 real minutes at 4.5 are 270 model minutes. The comparison is to the millisecond, so
  // rounding that added up per tick would show.
  EXPECT_EQ(uhr.ModellMs(), (8 * 60 + 270) * Minute);
}

TEST(UhrEingaben, RefusedValuesKeepTheClock) {
  TStellbareZeit q;
  TModellUhr uhr(q);
  std::string fehler;
  for (double v : {0.0, -3.0, 12.5, 0.5}) {
    fehler.clear();
    EXPECT_FALSE(uhr.SetVerhaeltnis(v, &fehler)) << v;
    EXPECT_EQ(fehler, "Das Verhältnis muss zwischen 1:1 und 1:12 liegen.");
  }
  EXPECT_EQ(uhr.Verhaeltnis(), 1.0);
  // 1440 is the first minute past the allowed range.
  EXPECT_FALSE(uhr.SetStartzeit(1440, &fehler));
  EXPECT_FALSE(uhr.Stellen(-1, &fehler));
  EXPECT_EQ(fehler, "Die Uhrzeit muss zwischen 00:00 und 23:59 liegen.");
  EXPECT_EQ(uhr.Startzeit(), 0);
}

TEST(UhrEingaben, TextsRead) {
  struct Fall {
    const char *text;
    std::optional<int> zeit;
  } zeiten[] = {{"06:30", 390}, {" 6:05 ", 365}, {"23.59", 1439}, {"00:00", 0}, {"24:00", {}},
                {"12:60", {}},  {"12", {}},      {"ab:cd", {}},   {"", {}}};
  for (const Fall &f : zeiten) {
    std::string fehler;
    EXPECT_EQ(UhrzeitLesen(f.text, &fehler), f.zeit) << f.text;
    // Ties message and result together: a text is set exactly when no time is returned.
    EXPECT_EQ(fehler.empty(), f.zeit.has_value()) << f.text;
  }
  struct VFall {
    const char *text;
    std::optional<double> v;
  } verh[] = {{"4", 4.0}, {"4,5", 4.5}, {"1:4.5", 4.5}, {"12", 12.0}, {"1", 1.0},
              {"0", {}},  {"-2", {}},   {"13", {}},     {"4x", {}},   {"", {}}};
  // Passing nullptr also covers callers that want no message.
  for (const VFall &f : verh) EXPECT_EQ(VerhaeltnisLesen(f.text, nullptr), f.v) << f.text;
  EXPECT_EQ(VerhaeltnisText(4.5), "1:4,5");
  EXPECT_EQ(VerhaeltnisText(12), "1:12");
  EXPECT_EQ(UhrzeitTextSekunden(23 * 3600'000 + 59 * 60'000 + 5'000), "23:59:05");
}

}  // namespace
}  // namespace betrieb
