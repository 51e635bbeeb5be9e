/*
 * Exports timetables as CSV, parses the text back with a strict reader and compares it field by
 * field with the expected tables. The first three tests take the shared small plan, let
 * TTabellenRechner compute the tables, export two of them in one call and pass the text through
 * Lesen and Vergleichen. The last test builds a plan of its own for quoting and character
 * conversion. Because empty fields are compared too, a missing separator shows up as a wrong row
 * length.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tabellen/tabellen.h"
#include "testplan.h"

using namespace tabellen;

namespace {

using TTabelle = std::vector<std::vector<std::string>>;

// Reads CSV as a spreadsheet does: rows at CR LF, fields at ";", quoted
// fields with doubled quotes. Fails the test on a bare LF or an open quote.
TTabelle Lesen(const std::string &csv) {
  TTabelle t;
  std::vector<std::string> zeile;
  std::string feld;
  // zitat is true between the quotes; warZitat stays true from the opening quote to the end of the
  // field, so a quote after the closing one counts as plain text and cannot open the field again.
  bool zitat = false, warZitat = false;
  for (std::size_t i = 0; i < csv.size(); ++i) {
    const char c = csv[i];
    if (zitat) {
      // A doubled quote stands for one quote character, so the text "a""b" gives a"b. The length
      // check comes first because a closing quote may be the last character.
      if (c == '"' && i + 1 < csv.size() && csv[i + 1] == '"') {
        feld += '"';
        ++i;
      } else if (c == '"') {
        zitat = false;
      } else {
        feld += c;
      }
    } else if (c == '"' && feld.empty() && !warZitat) {
      zitat = warZitat = true;
    } else if (c == ';') {
      zeile.push_back(feld);
      feld.clear();
      warZitat = false;
    } else if (c == '\r') {
      // A CR at the very end of the text compares 0 with the line feed and fails the test instead
      // of reading past the end.
      EXPECT_EQ(i + 1 < csv.size() ? csv[i + 1] : 0, '\n');
      ++i;
      zeile.push_back(feld);
      // A blank line has no separator and so arrives as a row with one empty field, which is the
      // {""} row expected between two sections.
      t.push_back(zeile);
      zeile.clear();
      feld.clear();
      warZitat = false;
    } else {
      EXPECT_NE(c, '\n') << "bare line feed at " << i;
      feld += c;
    }
  }
  EXPECT_FALSE(zitat);
  EXPECT_TRUE(zeile.empty() && feld.empty()) << "last row without CR LF";
  return t;
}

// The size checks stop the comparison before an index could run past the shorter table, while
// differing fields are all reported.
void Vergleichen(const TTabelle &ist, const TTabelle &soll) {
  ASSERT_EQ(ist.size(), soll.size());
  for (std::size_t z = 0; z < soll.size(); ++z) {
    ASSERT_EQ(ist[z].size(), soll[z].size()) << "Zeile " << z;
    for (std::size_t f = 0; f < soll[z].size(); ++f) EXPECT_EQ(ist[z][f], soll[z][f]) << "Zeile " << z << " Feld " << f;
  }
}

}  // namespace

TEST(Csv, BuchfahrplanFieldByField) {
  const RPlan p = test::KleinerPlan();
  const TTabellenRechner r(p);
  // Both trains share one header row. Running time counts from departure to the next arrival: G 3
  // leaves Bergheim at 09:20 and reaches Cstadt at 09:30, giving 10.
  const std::string csv = CsvBuchfahrplaene({r.Buchfahrplan(3), r.Buchfahrplan(4)});
  // UTF-8 text; times HH:MM, dwell and running times in minutes.
  Vergleichen(Lesen(csv), {
                              {"Zug", "Bahnhof", "Gleis", "an", "ab", "Halt", "Fahrzeit", "Begegnungen"},
                              {"G 3", "Altdorf", "1", "", "09:00", "", "10", ""},
                              {"G 3", "Bergheim", "3", "09:10", "09:20", "10", "10", "Überholung IC 4 (Gl. 1, 09:12)"},
                              {"G 3", "Cstadt", "1", "09:30", "", "", "", ""},
                              {"IC 4", "Altdorf", "2", "", "09:05", "", "7", ""},
                              {"IC 4", "Bergheim", "1", "", "09:12", "", "6", "Begegnung G 3 (Gl. 3, 09:10–09:20)"},
                              {"IC 4", "Cstadt", "2", "09:18", "", "", "", ""},
                          });
}

TEST(Csv, AushangBothSectionsFieldByField) {
  const RPlan p = test::KleinerPlan();
  const TTabellenRechner r(p);
  // No train ends in Bergheim, so the arrivals hold Cstadt rows alone; IC 4 passes Bergheim and is
  // missing from its departures.
  const std::string csv = CsvAushaenge({r.Aushang(2), r.Aushang(3)});
  Vergleichen(Lesen(csv), {
                              {"Bahnhof", "ab", "Zug", "Gleis", "nach", "über"},
                              {"Bergheim", "08:11", "P 2", "2", "Altdorf", ""},
                              {"Bergheim", "08:12", "P 1", "1", "Cstadt", ""},
                              {"Bergheim", "09:20", "G 3", "3", "Cstadt", ""},
                              {"Bergheim", "10:06", "D 6", "1", "Dorfen", "Cstadt"},
                              {"Cstadt", "08:02", "P 2", "2", "Altdorf", "Bergheim"},
                              {"Cstadt", "08:20", "N 5", "2", "Dorfen", ""},
                              {"Cstadt", "10:14", "D 6", "1", "Dorfen", ""},
                              {""},
                              {"Bahnhof", "an", "Zug", "Gleis", "von"},
                              {"Cstadt", "08:20", "P 1", "1", "Altdorf"},
                              {"Cstadt", "09:18", "IC 4", "2", "Altdorf"},
                              {"Cstadt", "09:30", "G 3", "1", "Altdorf"},
                          });
}

TEST(Csv, StreckenfahrplanFieldByField) {
  const RPlan p = test::KleinerPlan();
  const TTabellenRechner r(p);
  const std::string csv = CsvStreckenfahrplaene({r.Streckenfahrplan(0, true), r.Streckenfahrplan(2, false)});
  Vergleichen(Lesen(csv), {
                              {"Bahnhof", "an/ab", "P 2"},
                              {"Cstadt", "an", ""},
                              {"Cstadt", "ab", "08:02"},
                              {"Bergheim", "an", "08:09"},
                              {"Bergheim", "ab", "08:11"},
                              {"Altdorf", "an", "08:20"},
                              {"Altdorf", "ab", ""},
                              {""},
                              {"Bahnhof", "an/ab", "N 5", "D 6"},
                              {"Cstadt", "an", "", "10:12"},
                              {"Cstadt", "ab", "08:20", "10:14"},
                              {"Dorfen", "an", "08:30", "10:20"},
                              {"Dorfen", "ab", "", ""},
                          });
}

// Names with ";" and quotes stay one field; every Windows-1252 letter arrives
// as its UTF-8 character.
TEST(Csv, QuotingAndWindows1252Names) {
  RPlan p;
  std::string alle;
  // The skipped codes are the five without a character in Windows-1252, the no-break space 0xa0
  // and the soft hyphen 0xad.
  for (int c = 0x80; c <= 0xff; ++c)
    if (c != 0x81 && c != 0x8d && c != 0x8f && c != 0x90 && c != 0x9d && c != 0xa0 && c != 0xad)
      alle += static_cast<char>(c);
  // The first 29 characters run from 0x80 to 0xa2, which is why the expected name below ends with
  // the cent sign.
  p.Bahnhoefe = {{alle.substr(0, 29), {"Gl;1"}}, {"\"Ost\"", {"2"}}};
  p.Zuege = {test::Zug("Z;1 \"schnell\"", 0, {{1, 1, 600, 600}, {2, 1, 610, 610}})};
  const TTabelle t = Lesen(CsvBuchfahrplaene({TTabellenRechner(p).Buchfahrplan(1)}));
  ASSERT_EQ(t.size(), 3u);
  EXPECT_EQ(t[1][0], "Z;1 \"schnell\"");
  EXPECT_EQ(t[1][1], "€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ¡¢");
  EXPECT_EQ(t[1][2], "Gl;1");
  EXPECT_EQ(t[2][1], "\"Ost\"");
}
