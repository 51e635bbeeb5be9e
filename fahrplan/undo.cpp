/*
 * Turns a plan into four lists of byte strings and back, and keeps a history built from the
 * differences between two such copies. The item functions write a station, edge, line slot or
 * train, and the readers take the fields back in the same order, so a change on one side needs the
 * same on the other. Erfassen compares the plan with stand_, stores the changed stretches as a
 * step and moves stand_ forward. Undo and redo patch stand_ first and then bring the plan to it
 * through anwenden. Items refer to stations and edges by numbers counted from 1.
 */
#include "undo.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "fahrplandaten.h"
#include "interr.h"

namespace {

// ---- writing and reading the items ----

template <class T>
void roh(std::string &s, const T &v) {
  // The width written follows from the argument's type, so the reader has to ask for exactly that
  // type.
  s.append(reinterpret_cast<const char *>(&v), sizeof(T));
}

// Reads an item from front to back. It holds bare pointers into the string passed in, so that
// string must outlive the reader.
class TLeser {
 public:
  explicit TLeser(const std::string &s) : p_(s.data()), ende_(s.data() + s.size()) {}
  template <class T>
  T lies() {
    T v{};
    FP_ASSERT(p_ + sizeof(T) <= ende_, ie_Zustand);
    std::memcpy(&v, p_, sizeof(T));
    p_ += sizeof(T);
    return v;
  }
  std::string text(std::size_t n) {
    FP_ASSERT(p_ + n <= ende_, ie_Zustand);
    std::string t(p_, n);
    p_ += n;
    return t;
  }

 private:
  const char *p_;
  const char *ende_;
};

// Station numbers by station object (the numbers the stations carry, checked).
class TNummern {
 public:
  explicit TNummern(const TGraph &g) : g_(g) {}
  // The Index a station carries counts if the graph finds the same object under it. At the first
  // mismatch the whole map is built and serves later lookups. Null, or a station the graph does
  // not hold, gives 0.
  uint16_t knoten(const Tnode *k) {
    if (k == nullptr) return 0;
    if (g_.GetKnoten(k->Index) == k) return k->Index;
    if (map_.empty())
      for (uint16_t i = 1; i <= g_.GetKnotenAnzahl(); ++i) map_[g_.GetKnoten(i)] = i;
    const auto it = map_.find(k);
    return it == map_.end() ? 0 : it->second;
  }

 private:
  const TGraph &g_;
  std::unordered_map<const Tnode *, uint16_t> map_;
};

// The info text and the track plan are preceded by a byte 0 or 1, and lists by their count, so
// bahnhofSetzen knows how much to read. The atoms go row by row, x running fastest.
std::string bahnhofItem(const Tnode &k, const std::unordered_map<const RLibEdge *, uint16_t> &kanten) {
  std::string s;
  s.reserve(128);
  const TDiskBahnhof &b = k.Bahnhof;
  roh(s, b.Daten);
  roh(s, k.Ort);
  const std::string *info = b.GetInfo();
  roh(s, static_cast<uint8_t>(info != nullptr));
  if (info) {
    roh(s, static_cast<uint32_t>(info->size()));
    s += *info;
  }
  roh(s, b.AnzahlGleise());
  for (uint16_t i = 1; i <= b.AnzahlGleise(); ++i) roh(s, *b.GetGleis(i));
  const TSpurplan *sp = b.GetSpurplan();
  roh(s, static_cast<uint8_t>(sp != nullptr));
  if (sp) {
    roh(s, sp->GetXDim());
    roh(s, sp->GetYDim());
    for (uint16_t y = 0; y < sp->GetYDim(); ++y)
      for (uint16_t x = 0; x < sp->GetXDim(); ++x) roh(s, sp->GetAtom(x, y));
    roh(s, sp->AnzahlStrecken());
    for (uint16_t i = 1; i <= sp->AnzahlStrecken(); ++i) roh(s, *sp->GetStrecke(i));
  }
  roh(s, k.GetAnzahl());
  for (uint16_t i = 1; i <= k.GetAnzahl(); ++i) {
    const auto it = kanten.find(k.Get(i));
    roh(s, it == kanten.end() ? uint16_t(0) : it->second);
  }
  return s;
}

std::string kantenItem(const RLibEdge &e, TNummern &nr) {
  std::string s;
  roh(s, nr.knoten(e.n1));
  roh(s, nr.knoten(e.n2));
  for (bool f : e.Faerbung.Farbe) roh(s, static_cast<uint8_t>(f));
  return s;
}

// An empty slot is the single byte 0, and ganzAufbauen tells it by that length. The name goes in
// as its whole buffer, not just up to the terminator, because the reader takes a fixed
// maxLinienName + 1 bytes.
std::string linienItem(const TStreckenArray *l, TNummern &nr) {
  std::string s;
  roh(s, static_cast<uint8_t>(l != nullptr));
  if (!l) return s;
  roh(s, nr.knoten(l->Anfang));
  roh(s, nr.knoten(l->Ende));
  s.append(l->Name, sizeof(l->Name));
  roh(s, static_cast<uint8_t>(l->Farbe));
  return s;
}

// Fills the caller's string instead of returning one, so AbbildGleich can reuse one buffer for its
// whole run through the trains.
void zugItem(std::string &s, const TZug &z, TNummern &nr) {
  s.clear();
  roh(s, z.Daten);
  roh(s, z.GetAnzahl());
  for (uint16_t i = 1; i <= z.GetAnzahl(); ++i) {
    const RLibWaypoint &w = *z.GetRec(i);
    roh(s, nr.knoten(w.Ort.Knoten));
    roh(s, w.Ort.Gleis);
    roh(s, w.anZeit);
    roh(s, w.abZeit);
  }
}

// The train of an item, its stations resolved in the graph.
void zugSetzen(TZug &z, const std::string &item, const TGraph &g) {
  TLeser l(item);
  z.Daten = l.lies<RZugDaten>();
  z.Free();
  const uint16_t n = l.lies<uint16_t>();
  for (uint16_t i = 0; i < n; ++i) {
    RLibWaypoint w;
    w.Ort.Knoten = g.GetKnoten(l.lies<uint16_t>());
    w.Ort.Gleis = l.lies<uint16_t>();
    w.anZeit = l.lies<TZeit>();
    w.abZeit = l.lies<TZeit>();
    z.Arr.Append(w);
  }
}

std::unique_ptr<TZug> zugAus(const std::string &item, const TGraph &g) {
  auto z = std::make_unique<TZug>(0, "");
  zugSetzen(*z, item, g);
  return z;
}

// The station data of an item; the numbers of its edges into kanten.
void bahnhofSetzen(Tnode &k, const std::string &item, std::vector<uint16_t> &kanten) {
  TLeser l(item);
  TDiskBahnhof &b = k.Bahnhof;
  b.Free();
  b.Daten = l.lies<RBahnhofsDaten>();
  k.Ort = l.lies<RRelPunkt>();
  if (l.lies<uint8_t>()) {
    const uint32_t n = l.lies<uint32_t>();
    b.SetInfo(l.text(n));
  } else {
    b.SetInfo(std::nullopt);
  }
  const uint16_t gleise = l.lies<uint16_t>();
  for (uint16_t i = 1; i <= gleise; ++i) {
    const RGleisDaten g = l.lies<RGleisDaten>();
    b.AppendGleis("", 0);
    *b.GetGleis(i) = g;
  }
  if (l.lies<uint8_t>()) {
    const uint16_t x = l.lies<uint16_t>(), y = l.lies<uint16_t>();
    auto sp = std::make_unique<TSpurplan>(x, y);
    for (uint16_t j = 0; j < y; ++j)
      for (uint16_t i = 0; i < x; ++i) sp->SetAtom(i, j, l.lies<TspAtom>());
    const uint16_t n = l.lies<uint16_t>();
    for (uint16_t i = 0; i < n; ++i) sp->AppendStrecke(l.lies<RspStrecke>());
    b.SetSpurplan(std::move(sp));
  } else {
    b.SetSpurplan(nullptr);
  }
  // The edge numbers are just collected here, because in a full rebuild the edges do not exist
  // yet; kantenFolgeSetzen turns them into pointers later.
  kanten.clear();
  const uint16_t n = l.lies<uint16_t>();
  for (uint16_t i = 0; i < n; ++i) kanten.push_back(l.lies<uint16_t>());
}

void kantenFolgeSetzen(Tnode &k, const std::vector<uint16_t> &kanten, const TGraph &g) {
  k.Clear();
  for (uint16_t e : kanten)
    if (RLibEdge *p = g.GetKante(e)) k.Append(p);
}

// The stretch in which two lists differ: at pos, anzahlAlt items give way to anzahlNeu. If
// anzahlAlt alone is 0 it is a pure insertion, if anzahlNeu alone is 0 a pure removal.
struct RBereich {
  std::size_t pos = 0, anzahlAlt = 0, anzahlNeu = 0;
  bool geaendert() const { return anzahlAlt != 0 || anzahlNeu != 0; }
};

// Strips the common beginning, then the common end. From {A, B, C} to {A, C}, p becomes 1 and s
// becomes 1, which gives pos 1 with one old and no new item. Two changes far apart give one
// stretch that includes what lies between them.
RBereich bereich(const std::vector<std::string> &alt, const std::vector<std::string> &neu) {
  const std::size_t n = std::min(alt.size(), neu.size());
  std::size_t p = 0;
  while (p < n && alt[p] == neu[p]) ++p;
  // s stops at n - p so that beginning and end cannot claim the same item. For {A, A} and {A}, p
  // is 1 and s must stay 0, or neu.size() - p - s would wrap below zero.
  std::size_t s = 0;
  while (s < n - p && alt[alt.size() - 1 - s] == neu[neu.size() - 1 - s]) ++s;
  return RBereich{p, alt.size() - p - s, neu.size() - p - s};
}

}  // namespace

std::size_t TPlanAbbild::Bytes() const {
  std::size_t b = 0;
  for (const auto &l : Liste) {
    b += l.capacity() * sizeof(std::string);
    // Short strings live inside the string object, which sizeof has counted already; with
    // libstdc++ that holds up to 15 characters. Longer ones add their heap block and its
    // terminator.
    for (const std::string &s : l)
      if (s.capacity() > 15) b += s.capacity() + 1;
  }
  return b;
}

TPlanAbbild AbbildMachen(const TFahrplanDaten &daten) {
  TPlanAbbild a;
  const TGraph &g = daten.NetzGraph;
  TNummern nr(g);
  std::unordered_map<const RLibEdge *, uint16_t> kanten;
  kanten.reserve(g.GetKantenAnzahl());
  for (uint16_t i = 1; i <= g.GetKantenAnzahl(); ++i) kanten[g.GetKante(i)] = i;
  auto &bf = a.Liste[al_Bahnhoefe];
  bf.reserve(g.GetKnotenAnzahl());
  for (uint16_t i = 1; i <= g.GetKnotenAnzahl(); ++i) bf.push_back(bahnhofItem(*g.GetKnoten(i), kanten));
  auto &ka = a.Liste[al_Kanten];
  ka.reserve(g.GetKantenAnzahl());
  for (uint16_t i = 1; i <= g.GetKantenAnzahl(); ++i) ka.push_back(kantenItem(*g.GetKante(i), nr));
  auto &li = a.Liste[al_Linien];
  for (int f = 0; f < AnzahlLinienFarben; ++f) li.push_back(linienItem(daten.LinienArray.TheArray[f].get(), nr));
  auto &zu = a.Liste[al_Zuege];
  zu.resize(daten.ZuegeGetAnzahl());
  for (uint16_t i = 1; i <= daten.ZuegeGetAnzahl(); ++i) zugItem(zu[i - 1], *daten.ZugArray.GetZug(i), nr);
  return a;
}

bool AbbildGleich(const TFahrplanDaten &daten, const TPlanAbbild &a) {
  const TGraph &g = daten.NetzGraph;
  // Comparing the counts first is cheap, and it keeps the indexes into the lists below within
  // range.
  if (a.Liste[al_Zuege].size() != daten.ZuegeGetAnzahl() || a.Liste[al_Bahnhoefe].size() != g.GetKnotenAnzahl() ||
      a.Liste[al_Kanten].size() != g.GetKantenAnzahl() || a.Liste[al_Linien].size() != AnzahlLinienFarben)
    return false;
  TNummern nr(g);
  // The trains first, the most and the likeliest changed, through one buffer.
  std::string item;
  for (uint16_t i = 1; i <= daten.ZuegeGetAnzahl(); ++i) {
    zugItem(item, *daten.ZugArray.GetZug(i), nr);
    if (item != a.Liste[al_Zuege][i - 1]) return false;
  }
  for (int f = 0; f < AnzahlLinienFarben; ++f)
    if (linienItem(daten.LinienArray.TheArray[f].get(), nr) != a.Liste[al_Linien][std::size_t(f)]) return false;
  for (uint16_t i = 1; i <= g.GetKantenAnzahl(); ++i)
    if (kantenItem(*g.GetKante(i), nr) != a.Liste[al_Kanten][i - 1]) return false;
  std::unordered_map<const RLibEdge *, uint16_t> kanten;
  for (uint16_t i = 1; i <= g.GetKantenAnzahl(); ++i) kanten[g.GetKante(i)] = i;
  for (uint16_t i = 1; i <= g.GetKnotenAnzahl(); ++i)
    if (bahnhofItem(*g.GetKnoten(i), kanten) != a.Liste[al_Bahnhoefe][i - 1]) return false;
  return true;
}

namespace {

// Builds the plan anew. The pointers dictate the order: stations first, then the edges that point
// at them, then the edge order of each station, and last the lines and trains, which look up
// stations by number.
void ganzAufbauen(TFahrplanDaten &daten, const TPlanAbbild &neu) {
  const bool veraendert = daten.Veraendert;
  daten.DoneObjects();
  daten.InitObjects();
  daten.Veraendert = veraendert;
  TGraph &g = daten.NetzGraph;
  std::vector<std::vector<uint16_t>> folgen(neu.Liste[al_Bahnhoefe].size());
  for (std::size_t i = 0; i < folgen.size(); ++i) {
    auto k = std::make_unique<Tnode>();
    bahnhofSetzen(*k, neu.Liste[al_Bahnhoefe][i], folgen[i]);
    // The append itself happens inside the assertion, so FP_ASSERT has to evaluate its condition
    // in every build. List order matters, since edges, lines and trains find their stations by
    // number.
    FP_ASSERT(g.KnotenArrayAppend(std::move(k)) != 0, ie_Zustand);
  }
  for (const std::string &item : neu.Liste[al_Kanten]) {
    TLeser l(item);
    auto e = std::make_unique<RLibEdge>();
    e->n1 = g.GetKnoten(l.lies<uint16_t>());
    e->n2 = g.GetKnoten(l.lies<uint16_t>());
    for (bool &f : e->Faerbung.Farbe) f = l.lies<uint8_t>() != 0;
    g.KantenArray.Append(std::move(e));
  }
  for (std::size_t i = 0; i < folgen.size(); ++i)
    kantenFolgeSetzen(*g.GetKnoten(static_cast<uint16_t>(i + 1)), folgen[i], g);
  g.ReNum();
  for (std::size_t f = 0; f < neu.Liste[al_Linien].size() && f < AnzahlLinienFarben; ++f) {
    const std::string &item = neu.Liste[al_Linien][f];
    if (item.size() <= 1) continue;
    TLeser l(item);
    l.lies<uint8_t>();
    Tnode *anfang = g.GetKnoten(l.lies<uint16_t>());
    Tnode *ende = g.GetKnoten(l.lies<uint16_t>());
    const std::string name = l.text(maxLinienName + 1);
    const auto farbe = static_cast<TLinienFarbe>(l.lies<uint8_t>());
    auto linie = std::make_unique<TStreckenArray>(anfang, ende, "", farbe);
    // The whole stored buffer replaces the empty name, so the bytes after the terminator match as
    // well; linienItem compares those too.
    std::memcpy(linie->Name, name.data(), sizeof(linie->Name));
    daten.LinienArray.TheArray[f] = std::move(linie);
  }
  for (const std::string &item : neu.Liste[al_Zuege]) FP_ASSERT(daten.ZugArray.Dazu(zugAus(item, g)) != 0, ie_Zustand);
}

}  // namespace

namespace {

// The plan equals a copy that differs from neu in the stretches b only.
TUmbau anwenden(TFahrplanDaten &daten, const TPlanAbbild &neu, const std::array<RBereich, al_Anzahl> &b) {
  bool irgendwas = false;
  for (const RBereich &x : b) irgendwas = irgendwas || x.geaendert();
  if (!irgendwas) return TUmbau::nichts;
  daten.CheckIndexVerwerfen();
  const RBereich &bf = b[al_Bahnhoefe];
  // Work in place keeps the station objects, and with them the pointers that edges, lines and
  // trains hold. Changed edges or lines, or a different number of stations, need the full rebuild.
  if (b[al_Kanten].geaendert() || b[al_Linien].geaendert() || bf.anzahlAlt != bf.anzahlNeu) {
    ganzAufbauen(daten, neu);
    return TUmbau::ganz;
  }
  TGraph &g = daten.NetzGraph;
  std::vector<uint16_t> folge;
  for (std::size_t i = bf.pos; i < bf.pos + bf.anzahlNeu; ++i) {
    Tnode &k = *g.GetKnoten(static_cast<uint16_t>(i + 1));
    bahnhofSetzen(k, neu.Liste[al_Bahnhoefe][i], folge);
    kantenFolgeSetzen(k, folge, g);
  }
  const RBereich &zb = b[al_Zuege];
  const auto &zuege = neu.Liste[al_Zuege];
  // Equal counts let the trains be rewritten where they stand. Otherwise the trains from pos on
  // are deleted, last one first, and the list is appended from there, unchanged tail included.
  // With ten trains and a new one at pos 3, trains 10 to 4 go and items 3 to 10 are added, eleven
  // trains in the end.
  if (zb.anzahlAlt == zb.anzahlNeu) {
    for (std::size_t i = zb.pos; i < zb.pos + zb.anzahlNeu; ++i)
      zugSetzen(*daten.ZugArray.GetZug(static_cast<uint16_t>(i + 1)), zuege[i], g);
  } else {
    while (daten.ZuegeGetAnzahl() > zb.pos) daten.ZugArray.DeleteZug(daten.ZuegeGetAnzahl());
    for (std::size_t i = zb.pos; i < zuege.size(); ++i)
      FP_ASSERT(daten.ZugArray.Dazu(zugAus(zuege[i], g)) != 0, ie_Zustand);
  }
  return bf.geaendert() ? TUmbau::bahnhoefe : TUmbau::zuege;
}

}  // namespace

TUmbau AbbildAnwenden(TFahrplanDaten &daten, const TPlanAbbild &alt, const TPlanAbbild &neu) {
  std::array<RBereich, al_Anzahl> b;
  for (int i = 0; i < al_Anzahl; ++i) b[i] = bereich(alt.Liste[i], neu.Liste[i]);
  return anwenden(daten, neu, b);
}

// ---- the history ----

TUndoVerlauf::TUndoVerlauf(std::size_t maxSchritte, std::size_t maxBytes)
    : maxSchritte_(maxSchritte), maxBytes_(maxBytes) {}

void TUndoVerlauf::Zuruecksetzen(const TFahrplanDaten &daten) {
  schritte_.clear();
  schritte_.shrink_to_fit();
  pos_ = 0;
  gesichert_ = 0;
  stand_ = AbbildMachen(daten);
}

// Includes the step object itself. TUndoVerlauf::Bytes and kuerzen subtract sizeof(RSchritt)
// again, because the vector's capacity already covers it and erasing a step does not shrink that
// capacity.
std::size_t TUndoVerlauf::RSchritt::Bytes() const {
  std::size_t b = sizeof(*this) + Name.capacity();
  for (const RStrecke &s : Strecken) b += static_cast<std::size_t>(s.alt.capacity() + s.neu.capacity());
  return b;
}

std::size_t TUndoVerlauf::Bytes() const {
  std::size_t b = stand_.Bytes() + schritte_.capacity() * sizeof(RSchritt);
  for (const RSchritt &s : schritte_) b += s.Bytes() - sizeof(RSchritt);
  return b;
}

// Writes each item as a 4-byte length and its bytes. gepackt is set when the compressed form is
// returned and otherwise left alone, so the caller has to start it at false.
QByteArray TUndoVerlauf::packen(const std::vector<std::string> &l, std::size_t von, std::size_t anzahl, bool &gepackt) {
  QByteArray a;
  std::size_t n = 0;
  for (std::size_t i = von; i < von + anzahl; ++i) n += 4 + l[i].size();
  a.reserve(static_cast<qsizetype>(n));
  for (std::size_t i = von; i < von + anzahl; ++i) {
    const auto len = static_cast<uint32_t>(l[i].size());
    a.append(reinterpret_cast<const char *>(&len), 4);
    a.append(l[i].data(), static_cast<qsizetype>(l[i].size()));
  }
  if (a.size() > 8192) {
    QByteArray z = qCompress(a, 1);
    if (z.size() < a.size()) {
      gepackt = true;
      return z;
    }
  }
  return a;
}

TUndoVerlauf::RStrecke TUndoVerlauf::strecke(const std::vector<std::string> &alt, const std::vector<std::string> &neu) {
  const RBereich b = bereich(alt, neu);
  RStrecke s;
  s.pos = static_cast<uint32_t>(b.pos);
  s.anzahlAlt = static_cast<uint32_t>(b.anzahlAlt);
  s.anzahlNeu = static_cast<uint32_t>(b.anzahlNeu);
  bool gleichLang = b.anzahlAlt == b.anzahlNeu;
  for (std::size_t i = b.pos; gleichLang && i < b.pos + b.anzahlAlt; ++i) gleichLang = alt[i].size() == neu[i].size();
  // Equal counts and equal lengths allow one xor list for both directions: 0x41 to 0x43 is stored
  // as 0x02, and xor with 0x02 turns either value into the other. Unchanged bytes become 0, which
  // compresses well.
  if (gleichLang && b.anzahlAlt > 0) {
    std::vector<std::string> x(alt.begin() + std::ptrdiff_t(b.pos), alt.begin() + std::ptrdiff_t(b.pos + b.anzahlAlt));
    for (std::size_t i = 0; i < x.size(); ++i)
      for (std::size_t k = 0; k < x[i].size(); ++k) x[i][k] = char(x[i][k] ^ neu[b.pos + i][k]);
    s.differenz = true;
    s.alt = packen(x, 0, x.size(), s.gepackt);
    return s;
  }
  bool gA = false, gN = false;
  s.alt = packen(alt, b.pos, b.anzahlAlt, gA);
  s.neu = packen(neu, b.pos, b.anzahlNeu, gN);
  // One flag for both halves: pack the other one as well when one is packed.
  if (gA != gN) {
    if (!gA) s.alt = qCompress(s.alt, 1);
    if (!gN) s.neu = qCompress(s.neu, 1);
  }
  s.gepackt = gA || gN;
  return s;
}

// Takes one list from one side of a step to the other. A difference stretch ignores rueck, since
// the same xor leads both ways; otherwise the direction decides which half goes out and which
// comes in.
void TUndoVerlauf::einsetzen(std::vector<std::string> &l, const RStrecke &s, bool rueck) {
  if (s.differenz) {
    const QByteArray roh = s.gepackt ? qUncompress(s.alt) : s.alt;
    const char *p = roh.constData();
    FP_ASSERT(s.pos + s.anzahlAlt <= l.size(), ie_Zustand);
    for (uint32_t i = 0; i < s.anzahlAlt; ++i) {
      uint32_t len;
      std::memcpy(&len, p, 4);
      std::string &item = l[s.pos + i];
      FP_ASSERT(item.size() == len, ie_Zustand);
      for (uint32_t k = 0; k < len; ++k) item[k] = char(item[k] ^ p[4 + k]);
      p += 4 + len;
    }
    return;
  }
  const QByteArray roh = s.gepackt ? qUncompress(rueck ? s.alt : s.neu) : (rueck ? s.alt : s.neu);
  const uint32_t weg = rueck ? s.anzahlNeu : s.anzahlAlt;
  const uint32_t dazu = rueck ? s.anzahlAlt : s.anzahlNeu;
  std::vector<std::string> items;
  items.reserve(dazu);
  const char *p = roh.constData();
  for (uint32_t i = 0; i < dazu; ++i) {
    uint32_t len;
    std::memcpy(&len, p, 4);
    items.emplace_back(p + 4, len);
    p += 4 + len;
  }
  FP_ASSERT(s.pos + weg <= l.size(), ie_Zustand);
  const auto anfang = l.begin() + s.pos;
  // Overwrites what both sides have, then moves the tail once. With weg 3 and dazu 1, one item is
  // replaced and the next two are erased; with weg 1 and dazu 3, one is replaced and items 1 and 2
  // are inserted behind it.
  const uint32_t gemeinsam = std::min(weg, dazu);
  for (uint32_t i = 0; i < gemeinsam; ++i) anfang[i] = std::move(items[i]);
  if (weg > dazu)
    l.erase(anfang + dazu, anfang + weg);
  else if (dazu > weg)
    l.insert(anfang + weg, std::make_move_iterator(items.begin() + weg), std::make_move_iterator(items.end()));
}

bool TUndoVerlauf::Erfassen(const TFahrplanDaten &daten, const std::string &name) {
  if (AbbildGleich(daten, stand_)) return false;
  TPlanAbbild neu = AbbildMachen(daten);
  if (neu == stand_) return false;
  RSchritt s;
  for (int i = 0; i < al_Anzahl; ++i) s.Strecken[i] = strecke(stand_.Liste[i], neu.Liste[i]);
  s.Name = name;
  schritte_.resize(pos_);
  // A saved state among the dropped steps cannot be reached again: saved at 5, undone to 3, a new
  // change sets -1. This must come before ++pos_, or a save at 4 would pass for the new state 4.
  if (gesichert_ > static_cast<long>(pos_)) gesichert_ = -1;
  schritte_.push_back(std::move(s));
  ++pos_;
  stand_ = std::move(neu);
  kuerzen();
  return true;
}

// Drops the oldest steps until both limits hold, but keeps the newest one however large it is. The
// copy of the present state counts towards maxBytes_ too, so a big plan leaves less room for
// steps.
void TUndoVerlauf::kuerzen() {
  std::size_t b = Bytes();
  while (schritte_.size() > 1 && (schritte_.size() > maxSchritte_ || b > maxBytes_)) {
    b -= schritte_.front().Bytes() - sizeof(RSchritt);
    schritte_.erase(schritte_.begin());
    --pos_;
    // Positions shift down by one, so a save at 3 is now at 2. A save at 0 lay before the removed
    // step and becomes -1.
    gesichert_ = gesichert_ > 0 ? gesichert_ - 1 : -1;
  }
}

std::string TUndoVerlauf::RueckgaengigName() const { return KannRueckgaengig() ? schritte_[pos_ - 1].Name : ""; }

std::string TUndoVerlauf::WiederherstellenName() const { return KannWiederherstellen() ? schritte_[pos_].Name : ""; }

// Patches stand_ first, then uses it as the goal for the plan. The stretches come from the step,
// which spares comparing the lists; for undo their counts are swapped, because the plan then still
// holds the new items.
TUmbau TUndoVerlauf::gehen(TFahrplanDaten &daten, const RSchritt &s, bool rueck) {
  std::array<RBereich, al_Anzahl> b;
  for (int i = 0; i < al_Anzahl; ++i) {
    const RStrecke &t = s.Strecken[i];
    einsetzen(stand_.Liste[i], t, rueck);
    b[i] = RBereich{t.pos, rueck ? t.anzahlNeu : t.anzahlAlt, rueck ? t.anzahlAlt : t.anzahlNeu};
  }
  return anwenden(daten, stand_, b);
}

bool TUndoVerlauf::NurZuege(bool rueck, std::size_t &pos, std::size_t &anzahl) const {
  if (rueck ? !KannRueckgaengig() : !KannWiederherstellen()) return false;
  const RSchritt &s = schritte_[rueck ? pos_ - 1 : pos_];
  // Relies on al_Zuege being the last list: the loop checks the ones before it. pos and anzahl
  // stay untouched when the answer is false.
  for (int i = 0; i < al_Zuege; ++i)
    if (s.Strecken[i].anzahlAlt != 0 || s.Strecken[i].anzahlNeu != 0) return false;
  const RStrecke &z = s.Strecken[al_Zuege];
  pos = z.pos;
  anzahl = rueck ? z.anzahlNeu : z.anzahlAlt;
  return true;
}

TUmbau TUndoVerlauf::Rueckgaengig(TFahrplanDaten &daten) {
  if (!KannRueckgaengig()) return TUmbau::nichts;
  // With pos_ at 3, undo lowers it to 2 and reverts schritte_[2]; redo raises it to 3 again and
  // applies the same step.
  --pos_;
  return gehen(daten, schritte_[pos_], true);
}

TUmbau TUndoVerlauf::Wiederherstellen(TFahrplanDaten &daten) {
  if (!KannWiederherstellen()) return TUmbau::nichts;
  ++pos_;
  return gehen(daten, schritte_[pos_ - 1], false);
}
