/*
 * Fixes the rules the rest of the code relies on in the list containers: positions from 1, at most
 * 16383 entries, and who destroys what. A full list refuses with 0 or false and stays as it was,
 * while a position outside it ends the program with an internal error; only GetRec answers null
 * instead. The two-dimensional array counts its cells from 0.
 */
#include <gtest/gtest.h>

#include "containers.h"

namespace {

TEST(TDynArray, PositionsAreOneBasedAndShiftOnRemoval) {
  int a = 1, b = 2, c = 3, d = 4;
  TDynArray<int> l;
  EXPECT_EQ(l.Append(&a), 1);
  EXPECT_EQ(l.Append(&c), 2);
  EXPECT_TRUE(l.Insert(2, &b));  // a b c
  EXPECT_TRUE(l.Insert(4, &d));  // a b c d: count+1 appends
  EXPECT_EQ(l.GetAnzahl(), 4);
  EXPECT_EQ(l.IndexOf(&c), 3);
  l.Delete(1);  // b c d
  EXPECT_EQ(l.Get(1), &b);
  EXPECT_EQ(l.IndexOf(&c), 2);
  EXPECT_EQ(l.IndexOf(&a), 0);
  EXPECT_TRUE(l.Remove(&d));
  EXPECT_FALSE(l.Remove(&d));
  // Grow appends null entries: b and c stay at 1 and 2, and the first null is found at 3.
  EXPECT_TRUE(l.Grow(2));
  EXPECT_EQ(l.GetAnzahl(), 4);
  EXPECT_EQ(l.Get(4), nullptr);
  EXPECT_EQ(l.IndexOf(nullptr), 3);
}

TEST(TDynArray, SortIsStable) {
  int v[] = {3, 1, 3, 2};
  TDynArray<int> l;
  for (int &x : v) l.Append(&x);
  l.Sort([](const int *x, const int *y) { return *x - *y; });
  EXPECT_EQ(l.Get(1), &v[1]);
  EXPECT_EQ(l.Get(2), &v[3]);
  EXPECT_EQ(l.Get(3), &v[0]);  // the first 3 stays before the second
  EXPECT_EQ(l.Get(4), &v[2]);
}

TEST(TDynArray, HoldsAtMost16383Entries) {
  int x = 0;
  TDynArray<int> l;
  // Leaves exactly one free place. Growing by 2 is refused as a whole, so the following Append
  // still gets the last position.
  EXPECT_TRUE(l.Grow(MaxListenEintraege - 1));
  EXPECT_FALSE(l.Grow(2));
  EXPECT_EQ(l.Append(&x), MaxListenEintraege);
  EXPECT_TRUE(l.IstVoll());
  EXPECT_EQ(l.Append(&x), 0);
  EXPECT_FALSE(l.Insert(1, &x));
  EXPECT_EQ(l.GetAnzahl(), MaxListenEintraege);
}

TEST(TDynArrayDeathTest, PositionOutsideTheListIsAnInternalError) {
  int x = 0;
  TDynArray<int> l;
  l.Append(&x);
  // Each death test runs in a child process, so the list here keeps its one entry. Inserting at 2
  // would append; 3 is the first invalid position.
  EXPECT_DEATH(l.Get(0), "Interner Fehler 201");
  EXPECT_DEATH(l.Get(2), "Interner Fehler 201");
  EXPECT_DEATH(l.Delete(2), "Interner Fehler 201");
  EXPECT_DEATH(l.Insert(3, &x), "Interner Fehler 201");
}

// Adds one to an outside counter when destroyed, which makes ownership visible.
struct Zaehler {
  explicit Zaehler(int *z) : z(z) {}
  ~Zaehler() { ++*z; }
  int *z;
};

TEST(TObjArray, OwnsAndDestroysItsObjects) {
  int zerstoert = 0;
  {
    TObjArray<Zaehler> l;
    l.Append(std::make_unique<Zaehler>(&zerstoert));
    l.Append(std::make_unique<Zaehler>(&zerstoert));
    Zaehler *dritter = new Zaehler(&zerstoert);
    l.Insert(1, std::unique_ptr<Zaehler>(dritter));
    EXPECT_EQ(l.IndexOf(dritter), 1);
    l.Delete(2);
    EXPECT_EQ(zerstoert, 1);
    // Extract hands the object over without destroying it. At the end of the block this pointer
    // destroys one object and the list its remaining one, which brings the count from 1 to 3.
    std::unique_ptr<Zaehler> weg = l.Extract(1);
    EXPECT_EQ(weg.get(), dritter);
    EXPECT_EQ(l.GetAnzahl(), 1);
    EXPECT_EQ(zerstoert, 1);
  }
  EXPECT_EQ(zerstoert, 3);
}

TEST(TRecordArray, GetRecAnswersNullOutsideTheList) {
  struct R {
    int a;
  };
  TRecordArray<R> l;
  l.Append({5});
  EXPECT_TRUE(l.Grow(1));
  EXPECT_EQ(l.Get(2).a, 0);  // new records are zero
  EXPECT_EQ(l.GetRec(1)->a, 5);
  EXPECT_EQ(l.GetRec(0), nullptr);
  EXPECT_EQ(l.GetRec(3), nullptr);
}

TEST(TPCharArray, SplitsAtLineBreaksAndJoinsWithCrLf) {
  struct Fall {
    const char *text;
    std::vector<std::string> zeilen;
    const char *wieder;
  };
  // There is one line more than there are breaks, so an empty text has one empty line. CR LF
  // counts as a single break, and joining writes CR LF whatever the breaks were before.
  const Fall faelle[] = {
      {"", {""}, ""},
      {"eins", {"eins"}, "eins"},
      {"a\r\nb", {"a", "b"}, "a\r\nb"},
      {"a\nb\rc", {"a", "b", "c"}, "a\r\nb\r\nc"},
      {"a\r\n", {"a", ""}, "a\r\n"},
      {"a\r\n\r\nb", {"a", "", "b"}, "a\r\n\r\nb"},
      {"a\n\rb", {"a", "", "b"}, "a\r\n\r\nb"},  // LF CR is two breaks
  };
  for (const Fall &f : faelle) {
    TPCharArray l;
    EXPECT_TRUE(l.SetText(f.text));
    ASSERT_EQ(l.GetAnzahl(), f.zeilen.size()) << f.text;
    for (uint16_t i = 1; i <= l.GetAnzahl(); ++i) EXPECT_EQ(l.Get(i), f.zeilen[i - 1]);
    EXPECT_EQ(l.GetText(), f.wieder);
  }
}

TEST(TPCharArray, KeepsAtMost16383Lines) {
  TPCharArray l;
  EXPECT_FALSE(l.SetText(std::string(MaxListenEintraege, '\n')));  // 16384 lines
  EXPECT_EQ(l.GetAnzahl(), MaxListenEintraege);
}

TEST(TZweiDimArray, CellXYLiesAtXPlusYTimesWidth) {
  TZweiDimArray<int> g(3, 2);
  int n = 0;
  for (uint16_t y = 0; y < 2; ++y)
    for (uint16_t x = 0; x < 3; ++x) g.Set(x, y, n++);
  EXPECT_EQ(g.Get(2, 0), 2);
  EXPECT_EQ(g.Get(0, 1), 3);
  EXPECT_EQ(g.Get(2, 1), 5);
  // 127 * 129 is exactly the limit of 16383; 128 * 128 is one more.
  EXPECT_TRUE(TZweiDimArray<int>::GroesseErlaubt(127, 129));  // 16383 cells
  EXPECT_FALSE(TZweiDimArray<int>::GroesseErlaubt(128, 128));
  // Each coordinate is checked by itself: 3 + 0 * 3 would still fall on an existing cell, the
  // first of the second row.
  EXPECT_DEATH(g.Get(3, 0), "Interner Fehler 203");
  EXPECT_DEATH(g.Get(0, 2), "Interner Fehler 203");
}

}  // namespace
