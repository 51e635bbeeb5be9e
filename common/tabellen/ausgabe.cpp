// The tables as CSV data and as page descriptions.
#include <type_traits>

#include "cp1252.h"
#include "tabellen.h"

namespace tabellen {

namespace {

// ---------------------------------------------------------------- CSV

class TCsv {
 public:
  // A field is quoted when it holds a semicolon, a quote or a line break, and inner quotes are
  // doubled: a"b becomes "a""b". Searching the UTF-8 text is sound because these characters are
  // single ASCII bytes that cannot occur inside a multi-byte sequence.
  void Feld(const std::string &cp) {
    if (!ersteSpalte_) text_ += ';';
    ersteSpalte_ = false;
    const std::string u = cp1252::toUtf8(cp);
    if (u.find_first_of(";\"\r\n") == std::string::npos) {
      text_ += u;
      return;
    }
    text_ += '"';
    for (char c : u) {
      if (c == '"') text_ += '"';
      text_ += c;
    }
    text_ += '"';
  }
  void Felder(std::initializer_list<std::string> f) {
    for (const std::string &s : f) Feld(s);
  }
  // Resetting ersteSpalte_ keeps the next row from opening with a semicolon. Called with no field
  // before it, this writes a blank line, which the sheet and line exports use to part their
  // blocks.
  void Ende() {
    text_ += "\r\n";
    ersteSpalte_ = true;
  }
  std::string Text() { return std::move(text_); }

 private:
  std::string text_;
  bool ersteSpalte_ = true;
};

std::string Minuten(int m) { return std::to_string(m) + " min"; }

// Blank stands for KeineZeit alone; another value outside 0..1440 still shows as "--:--" through
// ZeitText.
std::string ZeitOderLeer(TZeit t) { return t == KeineZeit ? std::string() : ZeitText(t); }

std::string Verbinden(const std::vector<std::string> &l, const char *trenner) {
  std::string s;
  for (std::size_t i = 0; i < l.size(); ++i) s += (i ? trenner : "") + l[i];
  return s;
}

// The caller picks the separator: a comma keeps the CSV field on one line, while a line break
// gives the page cell one line per meeting.
std::string BegegnungenText(const std::vector<RBegegnung> &b, const char *trenner) {
  std::vector<std::string> t;
  for (const RBegegnung &m : b) t.push_back(BegegnungsText(m));
  return Verbinden(t, trenner);
}

}  // namespace

std::string CsvBuchfahrplaene(const std::vector<RBuchfahrplan> &bs) {
  TCsv c;
  c.Felder({"Zug", "Bahnhof", "Gleis", "an", "ab", "Halt", "Fahrzeit", "Begegnungen"});
  c.Ende();
  for (const RBuchfahrplan &b : bs)
    for (const RBuchZeile &r : b.Zeilen) {
      // Dwell and running time are bare numbers here, without the "min" of the page. A train
      // passing through has neither arrival nor dwell, so ab is its one time of day.
      c.Felder({b.Name, r.BahnhofsName, r.Gleis, ZeitOderLeer(r.an), ZeitOderLeer(r.ab),
                r.Halt >= 0 ? std::to_string(r.Halt) : std::string(),
                r.HatFahrzeit ? std::to_string(r.Fahrzeit) : std::string(), BegegnungenText(r.Begegnungen, ", ")});
      c.Ende();
    }
  return c.Text();
}

std::string CsvAushaenge(const std::vector<RAushang> &as) {
  TCsv c;
  // The word is split after \xfc because a hex escape takes in all hex digits that follow, and b
  // and e are such digits.
  c.Felder({"Bahnhof", "ab", "Zug", "Gleis", "nach",
            "\xfc"
            "ber"});
  c.Ende();
  for (const RAushang &a : as)
    for (const RAushangZeile &r : a.Abfahrten) {
      c.Felder({a.Name, ZeitText(r.Zeit), r.Name, r.Gleis, r.Ort, Verbinden(r.Ueber, ", ")});
      c.Ende();
    }
  // Ende without fields leaves a blank line between the departures and the arrivals, whose rows
  // have five columns instead of six.
  c.Ende();
  c.Felder({"Bahnhof", "an", "Zug", "Gleis", "von"});
  c.Ende();
  for (const RAushang &a : as)
    for (const RAushangZeile &r : a.Ankuenfte) {
      c.Felder({a.Name, ZeitText(r.Zeit), r.Name, r.Gleis, r.Ort});
      c.Ende();
    }
  return c.Text();
}

// Each line table has its own header since the trains form the columns. A station gives two rows,
// and the cell index i is valid for each train because Streckenfahrplan sizes both cell lists to
// the number of stations.
std::string CsvStreckenfahrplaene(const std::vector<RStreckenfahrplan> &ss) {
  TCsv c;
  for (std::size_t n = 0; n < ss.size(); ++n) {
    const RStreckenfahrplan &s = ss[n];
    if (n > 0) c.Ende();
    c.Felder({"Bahnhof", "an/ab"});
    for (const RStreckenZug &z : s.Zuege) c.Feld(z.Name);
    c.Ende();
    for (std::size_t i = 0; i < s.Bahnhoefe.size(); ++i)
      for (int zeile = 0; zeile < 2; ++zeile) {
        c.Felder({s.BahnhofsNamen[i], zeile == 0 ? "an" : "ab"});
        for (const RStreckenZug &z : s.Zuege) c.Feld(zeile == 0 ? z.an[i] : z.ab[i]);
        c.Ende();
      }
  }
  return c.Text();
}

// ---------------------------------------------------------------- pages

RBlatt BlattBuchfahrplan(const RBuchfahrplan &b) {
  RBlatt bl;
  bl.Art = "Buchfahrplan";
  bl.Titel = "Zug " + b.Name;
  bl.Kopf.push_back("Reglerfarbe: " + ReglerName(b.Regler));
  if (!b.Zeilen.empty()) {
    std::string lauf = "von " + b.Von + " ab " + ZeitText(b.Ab);
    // The second half needs a second stop: with one row An is KeineZeit and would read "--:--".
    // \x96 is the dash in Windows-1252.
    if (b.Zeilen.size() > 1) lauf += "  \x96  nach " + b.Nach + " an " + ZeitText(b.An);
    bl.Kopf.push_back(lauf);
  }
  RAbschnitt a;
  a.Spalten = {{"Bahnhof", false, true}, {"Gleis", false, true},   {"an", true, false},         {"ab", true, false},
               {"Halt", true, true},     {"Fahrzeit", true, true}, {"Begegnungen", false, true}};
  // Durchfahrt is asked first, because such a row has Halt at -1 and would otherwise end as an
  // empty cell.
  for (const RBuchZeile &r : b.Zeilen)
    a.Zeilen.push_back({r.BahnhofsName, r.Gleis, ZeitOderLeer(r.an), ZeitOderLeer(r.ab),
                        r.Durchfahrt  ? std::string("Durchf.")
                        : r.Halt >= 0 ? Minuten(r.Halt)
                                      : std::string(),
                        r.HatFahrzeit ? Minuten(r.Fahrzeit) : std::string(), BegegnungenText(r.Begegnungen, "\n")});
  a.Leer = "Der Zug hat keine Fahrplandaten.";
  bl.Abschnitte.push_back(std::move(a));
  return bl;
}

RBlatt BlattAushang(const RAushang &a) {
  RBlatt bl;
  bl.Art = "Aushangfahrplan";
  bl.Titel = a.Name;
  if (a.Abfahrten.empty() && a.Ankuenfte.empty()) {
    RAbschnitt leer;
    leer.Leer = "In " + a.Name + " h\xe4lt kein Zug.";
    bl.Abschnitte.push_back(std::move(leer));
    return bl;
  }
  RAbschnitt ab;
  ab.Ueberschrift = "Abfahrt";
  ab.Spalten = {{"ab", true, false},
                {"Zug", false, true},
                {"Gleis", false, true},
                {"nach", false, true},
                {"\xfc"
                 "ber",
                 false, true}};
  for (const RAushangZeile &r : a.Abfahrten)
    ab.Zeilen.push_back({ZeitText(r.Zeit), r.Name, r.Gleis, r.Ort, Verbinden(r.Ueber, ", ")});
  ab.Leer = "Von hier f\xe4hrt kein Zug ab.";
  bl.Abschnitte.push_back(std::move(ab));
  // Arrivals get a section only if there are any, whereas the departure section stays even when
  // empty and then shows its Leer text, as at a station where trains only end.
  if (!a.Ankuenfte.empty()) {
    RAbschnitt an;
    an.Ueberschrift = "Ankunft (Z\xfcge, die hier enden)";
    an.Spalten = {{"an", true, false}, {"Zug", false, true}, {"Gleis", false, true}, {"von", false, true}};
    for (const RAushangZeile &r : a.Ankuenfte) an.Zeilen.push_back({ZeitText(r.Zeit), r.Name, r.Gleis, r.Ort});
    bl.Abschnitte.push_back(std::move(an));
  }
  return bl;
}

RBlatt BlattStreckenfahrplan(const RStreckenfahrplan &s) {
  RBlatt bl;
  bl.Art = "Streckenfahrplan";
  bl.Titel = "Linie " + s.LinienName + " (" + LinienFarbName(s.Farbe) + ")";
  if (!s.BahnhofsNamen.empty())
    bl.Kopf.push_back("von " + s.BahnhofsNamen.front() + " nach " + s.BahnhofsNamen.back() +
                      (s.Gedreht ? " (Gegenrichtung)" : ""));
  bl.FesteSpalten = 2;
  RAbschnitt a;
  if (s.Zuege.empty()) {
    a.Leer = "Kein Zug bef\xe4hrt die Linie in dieser Richtung.";
    bl.Abschnitte.push_back(std::move(a));
    return bl;
  }
  // Two rows make one group, so that a page break does not part a station's an row from its ab
  // row.
  a.ZeilenProGruppe = 2;
  a.Spalten = {{"Bahnhof", false, true}, {"", false, false}};
  for (const RStreckenZug &z : s.Zuege) a.Spalten.push_back({z.Name, true, false});
  for (std::size_t i = 0; i < s.Bahnhoefe.size(); ++i)
    for (int zeile = 0; zeile < 2; ++zeile) {
      // The station name stands in the upper row alone, unlike the CSV, which repeats it in both.
      std::vector<std::string> r{zeile == 0 ? s.BahnhofsNamen[i] : std::string(), zeile == 0 ? "an" : "ab"};
      for (const RStreckenZug &z : s.Zuege) r.push_back(zeile == 0 ? z.an[i] : z.ab[i]);
      a.Zeilen.push_back(std::move(r));
    }
  bl.Abschnitte.push_back(std::move(a));
  return bl;
}

// ---------------------------------------------------------------- a print job's choice

const char *ArtName(TArt a) {
  switch (a) {
    case TArt::Aushang: return "Aushangfahrplan";
    case TArt::Streckenfahrplan: return "Streckenfahrplan";
    default: return "Buchfahrplan";
  }
}

// Looks just at the list that Art selects; entries left in the other lists do not count.
bool RAuswahl::Leer() const {
  switch (Art) {
    case TArt::Aushang: return Bahnhoefe.empty();
    case TArt::Streckenfahrplan: return Linien.empty();
    default: return Zuege.empty();
  }
}

namespace {

// Computes the table of each chosen subject in the order of the choice and hands it to f as a
// temporary; a subject chosen twice comes twice. Numbers outside 1..size and colours without a
// line are skipped here, since the calculator would answer them with a nearly empty table. All
// three calls are compiled, so f must accept all three table types.
template <class F>
void JedesSubjekt(const TTabellenRechner &r, const RAuswahl &a, F &&f) {
  const RPlan &p = r.Plan();
  switch (a.Art) {
    case TArt::Buchfahrplan:
      for (uint16_t z : a.Zuege)
        if (z >= 1 && z <= p.Zuege.size()) f(r.Buchfahrplan(z));
      break;
    case TArt::Aushang:
      for (uint16_t b : a.Bahnhoefe)
        if (b >= 1 && b <= p.Bahnhoefe.size()) f(r.Aushang(b));
      break;
    case TArt::Streckenfahrplan:
      for (const RLinienWahl &l : a.Linien)
        if (p.Linie(l.Farbe)) f(r.Streckenfahrplan(l.Farbe, l.Gedreht));
      break;
  }
}

}  // namespace

std::vector<RBlatt> Blaetter(const TTabellenRechner &r, const RAuswahl &a) {
  std::vector<RBlatt> b;
  // The if constexpr is needed: the lambda is compiled once per table type, and a plain if would
  // also have to compile the page functions that do not take that type.
  JedesSubjekt(r, a, [&](const auto &t) {
    using T = std::decay_t<decltype(t)>;
    if constexpr (std::is_same_v<T, RBuchfahrplan>)
      b.push_back(BlattBuchfahrplan(t));
    else if constexpr (std::is_same_v<T, RAushang>)
      b.push_back(BlattAushang(t));
    else
      b.push_back(BlattStreckenfahrplan(t));
  });
  return b;
}

std::string Csv(const TTabellenRechner &r, const RAuswahl &a) {
  std::vector<RBuchfahrplan> bf;
  std::vector<RAushang> au;
  std::vector<RStreckenfahrplan> sf;
  // auto && keeps the temporary non-const, so the tables can be moved. Art fills one of the three
  // lists, and the switch below picks the same one.
  JedesSubjekt(r, a, [&](auto &&t) {
    using T = std::decay_t<decltype(t)>;
    if constexpr (std::is_same_v<T, RBuchfahrplan>)
      bf.push_back(std::move(t));
    else if constexpr (std::is_same_v<T, RAushang>)
      au.push_back(std::move(t));
    else
      sf.push_back(std::move(t));
  });
  switch (a.Art) {
    case TArt::Aushang: return CsvAushaenge(au);
    case TArt::Streckenfahrplan: return CsvStreckenfahrplaene(sf);
    default: return CsvBuchfahrplaene(bf);
  }
}

}  // namespace tabellen
