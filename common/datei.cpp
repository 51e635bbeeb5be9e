/*
 * Turns the plan data into a text file of sections and reads such a file back. For saving,
 * PlanDateiText builds the whole file in memory and PlanDateiSichern hands it to SicherSchreiben
 * in one piece. For loading, PlanDateiLaden checks the identification and version in the first
 * line and runs the loader that DateiVersion lists for it; the loader gives the parser one section
 * object per heading. Edges, lines and trains name stations by number, so [Knoten] has to come
 * before them. Both directions share one set of conventions, such as underscores for spaces, so a
 * change in the writer needs its counterpart in the reader. A load that fails leaves the plan
 * reset by ReInit.
 */
#include "datei.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

#include "cp1252.h"
#include "sicherschreiben.h"
#include "texttools.h"
#include "uihooks.h"

namespace {

// Source literals are UTF-8; texts of the plan data are Windows-1252.
std::string W(std::string_view utf8) { return cp1252::fromUtf8(utf8); }

// ---------------------------------------------------------------------------
// Writer helpers.

void ZahlAnhaengen(std::string &s, long long n) {
  // A 64-bit number has at most 19 digits and a sign, so 24 characters are enough and the result
  // needs no error check.
  char puffer[24];
  const auto r = std::to_chars(puffer, puffer + sizeof puffer, n);
  s.append(puffer, r.ptr);
}

// Writes five decimals with a point whatever the locale is: 1.5 becomes "1.50000".
void KoordinateAnhaengen(std::string &s, float wert) {
  double w = wert;
  if (!std::isfinite(w)) w = 0;  // the reader takes no "nan" or "inf"
  // The largest float has 39 digits before the point; with sign, point and five decimals that
  // makes 46 characters, so each finite value fits.
  char puffer[64];
  const auto r = std::to_chars(puffer, puffer + sizeof puffer, w, std::chars_format::fixed, 5);
  if (r.ec != std::errc()) {
    s += "0.00000";
    return;
  }
  s.append(puffer, r.ptr);
}

// A name as one word of a line: spaces (and line breaks, which would end the
// line) become underscores; the empty name becomes "_", which reads back as a
// blank, so that the fields behind it keep their places.
std::string NamensWort(std::string_view name, std::size_t max) {
  // Cutting comes first and the replacement below is one byte for one byte, so the word stays
  // within max. A byte is a whole character in Windows-1252, so the cut cannot split one.
  std::string s(name.substr(0, max));
  for (char &c : s)
    if (c == ' ' || c == '\r' || c == '\n') c = '_';
  if (s.empty()) s = "_";
  return s;
}

// A text to the end of a line: line breaks become spaces.
std::string ZeilenText(std::string_view text) {
  std::string s(text);
  for (char &c : s)
    if (c == '\r' || c == '\n') c = ' ';
  return s;
}

// Moves a time outside minZeit..maxZeit to the nearer bound. ParseZeit gives up the whole load
// over a time it finds out of range, so one bad waypoint would otherwise cost the plan.
TZeit ZeitImBereich(TZeit t) {
  if (t < minZeit) return minZeit;
  if (t > maxZeit) return maxZeit;
  return t;
}

// Longest info text piece after "INFO " that the reader takes whole.
constexpr std::size_t MaxInfoStueck = MaxText - 5;

// Gives each line of the info text at least one INFO line. An empty line becomes a bare "INFO",
// which keeps blank lines in their place.
void InfoZeilenAnhaengen(std::string &s, const std::string &info) {
  TPCharArray zeilen;
  zeilen.SetText(info);
  for (uint16_t i = 1; i <= zeilen.GetAnzahl(); ++i) {
    // The reader trims every line; so does the writer.
    const std::string getrimmt = SpaceWeg(zeilen.Get(i));
    // A view into getrimmt: the loop below only moves its start forward, so getrimmt must stay
    // alive and unchanged until the loop ends.
    std::string_view zeile = getrimmt;
    if (zeile.empty()) {
      s += "INFO\r\n";
      continue;
    }
    // A line longer than the reader keeps is written as several info lines,
    // broken at a space where there is one.
    while (!zeile.empty()) {
      while (zeile.front() == ' ') zeile.remove_prefix(1);  // ends in a non-blank
      std::string_view stueck = zeile;
      std::size_t weiter = zeile.size();
      if (zeile.size() > MaxInfoStueck) {
        // The search includes position MaxInfoStueck itself, so a piece of exactly that length
        // followed by a space stays whole. If the limit were 10, "abcd efghij klm" would break at
        // position 4: "abcd" is written, 5 characters are dropped, and the remaining "efghij klm"
        // fits with its 10.
        std::size_t bruch = zeile.rfind(' ', MaxInfoStueck);
        if (bruch == std::string_view::npos || bruch == 0) {
          // No space within the limit, so the word itself is cut; nothing is dropped between the
          // two pieces.
          stueck = zeile.substr(0, MaxInfoStueck);
          weiter = MaxInfoStueck;
        } else {
          stueck = zeile.substr(0, bruch);
          weiter = bruch + 1;
        }
      }
      s += "INFO ";
      // Where several spaces stand before the break, the piece still ends in blanks, which are
      // trimmed here.
      s += SpaceWeg(stueck);
      s += "\r\n";
      // weiter is at least 1 in each case above, so the loop comes to an end.
      zeile.remove_prefix(weiter);
    }
  }
}

// Writes a place as "station,track", for example "3,2"; ParseOrt splits it at the comma.
void OrtAnhaengen(std::string &s, uint16_t knoten, uint16_t gleis) {
  ZahlAnhaengen(s, knoten);
  s += ',';
  ZahlAnhaengen(s, gleis);
}

// ---------------------------------------------------------------------------
// Reader helpers.

// The first word of s and the rest, both trimmed (SplitString at the first space).
void Wort(const std::string &s, std::string &wort, std::string &rest) { SplitString(s, ' ', wort, rest); }

// Message texts use a lone CR as line break. was is a UTF-8 literal and is converted here, so
// callers must not pass text that is already Windows-1252.
std::string IoText(int16_t nummer, const char *was) {
  std::string s = "IO-Fehler ";
  s += std::to_string(nummer);
  s += '\r';
  s += W(was);
  return s;
}

// s without leading and trailing spaces, as SpaceWeg, without a copy.
std::string_view Getrimmt(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// SplitString without copies (the parts refer into s).
bool Teilen(std::string_view s, char trenner, std::string_view &vorne, std::string_view &hinten) {
  // s is a view passed by value, so hinten may be the same variable the caller passed as s; the
  // [Zuege] reader uses this to take words off the front of rest.
  const std::size_t p = s.find(trenner);
  if (p == std::string_view::npos) {
    // Without a separator the text is handed back untrimmed and hinten is empty, so callers trim
    // beforehand where blanks matter.
    vorne = s;
    hinten = {};
    return false;
  }
  vorne = Getrimmt(s.substr(0, p));
  hinten = Getrimmt(s.substr(p + 1));
  return true;
}

}  // namespace

bool IstGanzzahlWort(std::string_view wort) {
  long long w = 0;
  return ZahlLesenLL(wort, w);
}

// ---------------------------------------------------------------------------
// Writer.

namespace {

// One station block of [Knoten].
void KnotenAnhaengen(std::string &s, const Tnode *k) {
  const TDiskBahnhof &b = k->Bahnhof;
  const RBahnhofsDaten &d = b.Daten;
  s += "BAHNHOF ";
  KoordinateAnhaengen(s, k->Ort.x);
  s += '/';
  KoordinateAnhaengen(s, k->Ort.y);
  s += ' ';
  const std::string name = FeldLesen(d.Name);
  // The reader skips a leading whole number; a leading "0 " is skipped in its place.
  const std::string nameWort = NamensWort(name, MaxBahnhofsName);
  // The test uses the word as written, not the raw name: "12 A" has become "12_A" and needs no "0
  // ", while a plain "12" does.
  if (IstGanzzahlWort(nameWort)) s += "0 ";
  s += nameWort;
  s += ' ';
  // An empty short name has no form in the file: the reader makes one from the
  // name, so that one is written.
  std::string kurz = FeldLesen(d.KurzName);
  if (kurz.empty()) kurz = CreateKurzname(Ersetzen('_', ' ', nameWort));
  s += NamensWort(kurz, MaxKurzName);
  s += "\r\n";
  // The owner as the reader takes it: trimmed, underscores as spaces; an
  // owner of blanks only is no owner.
  const std::string eigner = SpaceWeg(Kuerzen(Ersetzen('_', ' ', ZeilenText(FeldLesen(d.Eigner))), MaxEigner));
  if (!eigner.empty()) {
    s += "EIGNER ";
    s += eigner;
    s += "\r\n";
  }
  s += "STRECKEN ";
  ZahlAnhaengen(s, d.Strecken);
  s += "\r\nREGLERFARBENSET ";
  // The set is written as a list of colour numbers, for example "1, 4". Colour 0 is left out, and
  // an empty set leaves the keyword without a parameter, which the reader allows for this keyword.
  bool erste = true;
  for (unsigned f = 1; f < AnzahlReglerFarben; ++f) {
    if (!ReglerFarbeInSet(f, d.ReglerFarben)) continue;
    if (!erste) s += ", ";
    ZahlAnhaengen(s, f);
    erste = false;
  }
  s += "\r\n";
  if (const std::string *info = b.GetInfo(); info != nullptr) InfoZeilenAnhaengen(s, *info);
  // Tracks are written in list order, because train waypoints name a track by its position in this
  // list.
  for (uint16_t g = 1; g <= b.AnzahlGleise(); ++g) {
    const RGleisDaten *gl = b.GetGleis(g);
    s += "GLEIS ";
    s += NamensWort(FeldLesen(gl->Bezeichnung), MaxGleisBezeichnung);
    if (gl->Nutzlaenge != 0) {
      s += ' ';
      ZahlAnhaengen(s, gl->Nutzlaenge);
    }
    s += "\r\n";
  }
  // The reader refuses a station without tracks; it gets one blank track.
  if (b.AnzahlGleise() == 0) s += "GLEIS _\r\n";
  s += "\r\n";
}

// One train of [Zuege]; punkte is room for its waypoints.
void ZugAnhaengen(std::string &s, const TZug *zug, std::vector<const RLibWaypoint *> &punkte) {
  // A waypoint without a station has no form in the file; it is left out, and
  // so is a train left without waypoints.
  punkte.clear();
  // The pointers refer to the records inside zug and hold only while the train is unchanged.
  // Clearing instead of making a new vector lets the trains share one allocation.
  for (uint16_t j = 1; j <= zug->GetAnzahl(); ++j) {
    const RLibWaypoint *w = zug->GetRec(j);
    if (w->Ort.Knoten != nullptr) punkte.push_back(w);
  }
  if (punkte.empty()) return;
  // A track the station does not have (possible only through the library
  // interface) is written as track 0, which the reader takes and the check reports.
  auto ort = [&](const RLibWaypoint *w) {
    const uint16_t gleis = w->Ort.Gleis <= w->Ort.Knoten->Bahnhof.AnzahlGleise() ? w->Ort.Gleis : 0;
    OrtAnhaengen(s, w->Ort.Knoten->Index, gleis);
  };
  const unsigned regler = zug->Daten.Regler;
  s += "ZUG ";
  // An unknown colour number is written as colour 0, since the reader refuses a name that is not
  // in the table.
  s += regler < AnzahlReglerFarben ? ReglerFarbenNamen[regler] : ReglerFarbenNamen[0];
  s += ' ';
  // NamensWort is not used here: the name ends the line, so an empty one may stay empty without
  // moving other fields.
  std::string name = FeldLesen(zug->Daten.name);
  name = Kuerzen(name, MaxZugName);
  for (char &c : name)
    if (c == ' ' || c == '\r' || c == '\n') c = '_';
  s += name;
  s += "\r\nSTART ";
  // START carries only the departure and ENDE only the arrival. With three waypoints the loop
  // below writes one MITTE line. With a single waypoint, front and back are the same record and
  // both lines name it, because the reader needs both to complete a train.
  ort(punkte.front());
  s += ' ';
  ZahlAnhaengen(s, ZeitImBereich(punkte.front()->abZeit));
  s += "\r\n";
  for (std::size_t j = 1; j + 1 < punkte.size(); ++j) {
    s += "MITTE ";
    ort(punkte[j]);
    s += ' ';
    ZahlAnhaengen(s, ZeitImBereich(punkte[j]->anZeit));
    s += ' ';
    ZahlAnhaengen(s, ZeitImBereich(punkte[j]->abZeit));
    s += "\r\n";
  }
  s += "ENDE ";
  ort(punkte.back());
  s += ' ';
  ZahlAnhaengen(s, ZeitImBereich(punkte.back()->anZeit));
  s += "\r\n\r\n";
}

// Writes the Index of both end stations. The reader takes these numbers as positions in the order
// of the BAHNHOF blocks, so Index has to agree with the order in which PlanDateiText walks the
// stations.
void KantenAnhaengen(std::string &s, const TGraph &graph) {
  s += "[Kanten]\r\n";
  for (uint16_t i = 1; i <= graph.GetKantenAnzahl(); ++i) {
    const RLibEdge *e = graph.GetKante(i);
    s += "LibEdge ";
    ZahlAnhaengen(s, e->n1->Index);
    s += ' ';
    ZahlAnhaengen(s, e->n2->Index);
    // The blank before the line end does no harm: the reader trims the line before it takes the
    // numbers apart.
    s += " \r\n";
  }
  s += "\r\n";
}

void LinienAnhaengen(std::string &s, const TFahrplanDaten &daten) {
  s += "[Linien]\r\n";
  for (int f = 0; f < AnzahlLinienFarben; ++f) {
    const TStreckenArray *l = daten.LinienArray.GetLinie(static_cast<TLinienFarbe>(f));
    // The colour is the key of a line, so an unused colour is skipped and the colour name in the
    // LINE entry tells the reader where the line belongs.
    if (l == nullptr) continue;
    s += "LINE ";
    s += LinienFarbenNamen[f];
    s += ' ';
    s += NamensWort(FeldLesen(l->Name), maxLinienName);
    s += ' ';
    ZahlAnhaengen(s, l->Anfang->Index);
    s += ' ';
    ZahlAnhaengen(s, l->Ende->Index);
    s += "\r\n";
  }
  s += "\r\n";
}

}  // namespace

std::string PlanDateiText(const TFahrplanDaten &daten) {
  std::string s;
  const TGraph &graph = daten.NetzGraph;
  const uint16_t n = graph.GetKnotenAnzahl();
  // A rough estimate that saves reallocations and sets no limit: 100 stations and 500 trains
  // reserve 4096 + 25600 + 100000 = 129696 bytes.
  s.reserve(4096 + static_cast<std::size_t>(n) * 256 + static_cast<std::size_t>(daten.ZuegeGetAnzahl()) * 200);

  s += DateiFormatKennung;
  s += ' ';
  s += DateiFormatVersion;
  s += "\r\n\r\n[Knoten]\r\n";
  for (uint16_t i = 1; i <= n; ++i) KnotenAnhaengen(s, graph.GetKnoten(i));
  KantenAnhaengen(s, graph);
  LinienAnhaengen(s, daten);
  s += "[Zuege]\r\n";
  std::vector<const RLibWaypoint *> punkte;
  for (uint16_t z = 1; z <= daten.ZugArray.GetAnzahl(); ++z) ZugAnhaengen(s, daten.ZugArray.GetZug(z), punkte);
  return s;
}

namespace {

// Answers false in each case, so a caller can return the result directly. The file name is UTF-8
// and is converted, because the message is Windows-1252 text; grund may be nullptr.
bool Scheitern(std::string *grund, const std::string &datei, int fehler) {
  if (grund != nullptr)
    *grund = W("Die Datei \"") + cp1252::fromUtf8(datei) + W("\" konnte nicht gespeichert werden: ") +
             fpsicher::FehlerText(fehler);
  return false;
}

}  // namespace

bool DateiSicherSchreiben(const std::string &dateiname, std::string_view inhalt, std::string *grund) {
  const fpsicher::Ergebnis r = fpsicher::SicherSchreiben(dateiname, inhalt);
  return r ? true : Scheitern(grund, dateiname, r.fehler);
}

// The text is complete before the file is touched. The busy cursor lasts until the function
// returns.
bool PlanDateiSichern(TFahrplanDaten &daten, std::string_view dateiname, std::string *grund) {
  fpui::TBusyCursor cursor("Diskette");
  const std::string text = PlanDateiText(daten);
  if (!DateiSicherSchreiben(std::string(dateiname), text, grund)) return false;
  // Reached only after a successful write, so a plan that could not be saved still counts as
  // changed.
  daten.ResetVeraendert();
  return true;
}

bool TFahrplanDaten::DateiSichern(std::string_view dateiname, std::string *grund) {
  return PlanDateiSichern(*this, dateiname, grund);
}

bool TFahrplanDaten::DateiLaden(std::string_view dateiname) { return PlanDateiLaden(*this, dateiname); }

// ---------------------------------------------------------------------------
// Reader.

const RDateiVersion DateiVersion[2] = {{"V0.1", Loader0_1}, {"V0.2", Loader0_2}};

MyParser::MyParser(std::string_view dateiName, TFahrplanDaten *daten) : TFileParser(dateiName), Daten(daten) {}

// Only shows the message, with the line counter and the current line. It does not stop the load;
// the caller has to return false for that.
void MyParser::Fehler(std::string_view grund) {
  fpui::ZeigeMeldung(LadeFehlerTitel, LadeFehlerText(grund, ZeilenZaehler, Zeile));
}

// Gives up the load: closes the file and resets the plan, which drops the stations, edges and
// trains read so far.
void MyParser::Ejecting() {
  Schliessen();
  done();
  Daten->ReInit();
}

// For errors outside the sections, where no line needs to be quoted. The plan is already reset
// when the message appears.
void MyParser::Abort(std::string_view grund) {
  Ejecting();
  fpui::ZeigeMeldung(SchwererLadeFehlerTitel, grund);
}

bool PlanDateiLaden(TFahrplanDaten &daten, std::string_view dateiname) {
  // The previous plan goes before the file is even opened, so a file that cannot be opened also
  // leaves an empty plan, not the old one.
  daten.ReInit();
  fpui::TBusyCursor cursor("Diskette");
  MyParser parser(dateiname, &daten);
  if (!parser.Oeffnen()) {
    std::string text = IoText(parser.IOresultCp, " beim Öffnen der Datei");
    if (!parser.PruefGrund.empty()) text += "\r" + W(parser.PruefGrund.c_str());
    parser.Abort(text);
    return false;
  }
  if (!parser.LiesZeile()) {
    // LiesZeile also answers false at the end of the file; IOresultCp tells this from a read
    // error, so 0 here means the file is empty.
    if (parser.IOresultCp == 0)
      parser.Abort("Keine Daten in Datei");
    else
      parser.Abort(IoText(parser.IOresultCp, " beim Lesen der Datei"));
    return false;
  }
  std::string kennung, version;
  SplitString(parser.Zeile, ' ', kennung, version);
  if (kennung != DateiFormatKennung) {
    parser.Abort("Dateiformat-Identifikation fehlt");
    return false;
  }
  version = SpaceWeg(version);
  // The version must match a table entry exactly. An unknown one ends the load before any section
  // is read.
  const RDateiVersion *gefunden = nullptr;
  for (const RDateiVersion &v : DateiVersion)
    if (version == v.Version) gefunden = &v;
  if (gefunden == nullptr) {
    parser.Abort("Unbekannte Version des Dateiformates");
    return false;
  }
  if (!gefunden->Loader(parser)) {
    // Ejecting instead of Abort: the loader or its section has already shown a message, and Abort
    // would add a second one.
    parser.Ejecting();
    return false;
  }
  // Closed explicitly so that an error in closing is noticed; the plan is then dropped although it
  // was read to the end.
  if (!parser.Schliessen()) {
    parser.Abort(IoText(parser.IOresultCp, " beim Schließen der Datei"));
    return false;
  }
  // What was just loaded agrees with the file, so it starts out as unchanged.
  daten.ResetVeraendert();
  return true;
}

// Reads nothing of the file. Its entry in DateiVersion gives such a file its own explanation
// instead of the message about an unknown version; the false makes PlanDateiLaden reset the plan.
bool Loader0_1(MyParser &) {
  fpui::ZeigeMeldung(W("Wer zu spät kommt, den bestraft der Fahrplaneditor"),
                     W("Dieses Dateiformat ist veraltet und kann nicht mehr von diesem Programm gelesen werden.\r"
                       "Um diese Datei in ein neuere Format zu überführen benötigen Sie FAHRPLAN.EXE der Version 0.3c, "
                       "WENDRIX.DLL und die Bahnhofs-Datenbank (BAHNHOF.LST), mit der Sie die PL"),
                     fpui::Knoepfe::Ok, fpui::Symbol::Stop);
  return false;
}

// Sets up the section readers in the order in which PlanDateiText writes the sections. The array
// holds only pointers to these local objects, so they have to live until DoParse returns.
bool Loader0_2(MyParser &parser) {
  TFahrplanDaten *daten = parser.Daten;
  TKnotenAbschnitt0_2 knoten("[Knoten]", &parser, daten);
  TKantenAbschnitt0_2 kanten("[Kanten]", &parser, daten);
  TLinienAbschnitt0_2 linien("[Linien]", &parser, daten);
  TZugAbschnitt0_2 zuege("[Zuege]", &parser, daten);
  const TAbschnittArray abschnitte{&knoten, &kanten, &linien, &zuege};
  return parser.DoParse(abschnitte, 3);
}

// ---- [Knoten] -------------------------------------------------------------

TKnotenAbschnitt0_2::TKnotenAbschnitt0_2(std::string_view ueberschrift, MyParser *parser, TFahrplanDaten *daten)
    : TPLNAbschnitt(ueberschrift, parser, daten) {}

bool TKnotenAbschnitt0_2::fehler(std::string_view grund) {
  Parser->Fehler(grund);
  return false;
}

bool TKnotenAbschnitt0_2::start() {
  erster = true;
  ZeilenPuffer.Clear();
  // nullptr means that no station is open; Line and stop use this to tell whether there is one to
  // finish.
  Knoten = nullptr;
  return true;
}

// A station block has no closing line: the next BAHNHOF line, or stop at the end of the section,
// finishes it through KnotenEnde.
bool TKnotenAbschnitt0_2::Line(const std::string &zeile) {
  // BahnhofsParser_Vorbereitung
  std::string schluessel, parameter;
  SplitString(SpaceWeg(zeile), ' ', schluessel, parameter);
  // Keywords of this section may be in any case; [Linien] and [Zuege] compare theirs exactly.
  schluessel = grossStr(schluessel);
  // Two keywords may stand alone, as the writer produces them: INFO for a blank info line and
  // REGLERFARBENSET for an empty set.
  if (parameter.empty() && schluessel != "INFO" && schluessel != "REGLERFARBENSET")
    return fehler("Zeile ohne Parameter: " + schluessel);
  const TbpvErgebnis art = schluessel == "BAHNHOF" ? Parser_BAHNHOF : Parser_Rest;

  if (art == Parser_BAHNHOF) {
    // The previous station has to be finished first, because its info lines are still in
    // ZeilenPuffer, which is cleared for the new one.
    if (Knoten != nullptr && !KnotenEnde()) return false;
    Knoten = nullptr;
    std::string position, rest;
    SplitString(parameter, ' ', position, rest);
    RRelPunkt ort{};
    if (position.empty()) return fehler("Alle Parameter fehlen");
    std::string xs, ys;
    SplitString(position, '/', xs, ys);
    if (!RealLesen(xs, ort.x)) return fehler("Num. Format in x-Koordinate falsch");
    if (!RealLesen(ys, ort.y)) return fehler("Num. Format in y-Koordinate falsch");
    if (rest.empty()) return fehler("Bahnhof hat keinen Namen!");
    auto neu = std::make_unique<Tnode>();
    neu->Ort = ort;
    // The graph takes over the station and neu is empty afterwards, so Knoten is fetched again by
    // the number returned.
    const uint16_t nummer = Daten->NetzGraph.KnotenArrayAppend(std::move(neu));
    if (nummer == 0) return fehler(W("Zu viele Bahnhöfe im Fahrplan"));
    Knoten = Daten->NetzGraph.GetKnoten(nummer);
    ZeilenPuffer.Clear();
    Knoten->Bahnhof.Parser_BAHNHOF(rest);
    erster = false;
    return true;
  }
  if (Knoten == nullptr) return fehler("Erste Zeile in Knotenabschnitt muss \"BAHNHOF\"-Zeile sein!");
  return RestZeile(schluessel, parameter);
}

// The station interprets the line itself; what it collects in ZeilenPuffer becomes its info text
// in KnotenEnde.
bool TKnotenAbschnitt0_2::RestZeile(const std::string &schluessel, const std::string &parameter) {
  std::string grund;
  if (!Knoten->Bahnhof.Parser_Rest(schluessel, parameter, ZeilenPuffer, grund)) return fehler(grund);
  return true;
}

bool TKnotenAbschnitt0_2::KnotenEnde() {
  // Without buffered lines SetInfo is not called, so a station without INFO lines does not get an
  // empty info text.
  if (ZeilenPuffer.GetAnzahl() > 0) Knoten->Bahnhof.SetInfo(ZeilenPuffer.GetText());
  ZeilenPuffer.Clear();
  // Can only be checked here, since a GLEIS line may still follow as long as the block is open.
  if (Knoten->Bahnhof.AnzahlGleise() == 0) return fehler("Bahnhof hat keine Gleise!");
  return true;
}

bool TKnotenAbschnitt0_2::stop() {
  if (Knoten != nullptr && !KnotenEnde()) return false;
  Knoten = nullptr;
  return true;
}

// ---- [Kanten] -------------------------------------------------------------

TKantenAbschnitt0_2::TKantenAbschnitt0_2(std::string_view ueberschrift, MyParser *parser, TFahrplanDaten *daten)
    : TPLNAbschnitt(ueberschrift, parser, daten) {}

bool TKantenAbschnitt0_2::Line(const std::string &zeile) {
  std::string wort, rest, erste, zweite;
  Wort(SpaceWeg(zeile), wort, rest);
  SplitString(rest, ' ', erste, zweite);
  erste = SpaceWeg(erste);
  if (erste.empty()) {
    Parser->Fehler("Erster Knoten fehlt in Kantendefinition!");
    return false;
  }
  if (zweite.empty()) {
    Parser->Fehler("Zweiter Knoten fehlt in Kantendefinition!");
    return false;
  }
  uint16_t n1 = 0, n2 = 0;
  if (!ZahlLesen(erste, n1) || !ZahlLesen(zweite, n2)) {
    Parser->Fehler("Numerisches Format der Knotennummer fehlerhaft!");
    return false;
  }
  TGraph &graph = Daten->NetzGraph;
  // The numbers come from the file and are checked before GetKnoten uses them as positions. An
  // edge from a station to itself is refused as well.
  if (n1 == 0 || n2 == 0 || n1 > graph.GetKnotenAnzahl() || n2 > graph.GetKnotenAnzahl() || n1 == n2) {
    Parser->Fehler(W("Knotennummer in Kantendefinition ist ungültig!"));
    return false;
  }
  if (!graph.KantenArrayAppend(graph.GetKnoten(n1), graph.GetKnoten(n2))) {
    Parser->Fehler("Zu viele Kanten im Netzgraph");
    return false;
  }
  return true;
}

// The graph is checked as a whole once its edges are complete. Only the first finding is shown,
// and one is enough to refuse the file.
bool TKantenAbschnitt0_2::stop() {
  TFehlerArray befunde;
  Daten->NetzGraph.CheckGraph(befunde);
  if (befunde.GetAnzahl() > 0) {
    Parser->Fehler(FeldLesen(befunde.GetRec(1)->Beschreibung));
    return false;
  }
  return true;
}

// ---- [Linien] -------------------------------------------------------------

TLinienAbschnitt0_2::TLinienAbschnitt0_2(std::string_view ueberschrift, MyParser *parser, TFahrplanDaten *daten)
    : TPLNAbschnitt(ueberschrift, parser, daten) {}

bool TLinienAbschnitt0_2::Line(const std::string &zeile) {
  auto fehler = [&](std::string_view grund) {
    Parser->Fehler(grund);
    return false;
  };
  std::string wort, rest;
  Wort(SpaceWeg(zeile), wort, rest);
  if (wort != "LINE") return fehler("`LINE` erwartet!");
  std::string farbWort, name, anfangs, endes;
  // Each call takes one word off the front of rest: first the colour, then the name, then the
  // start station, which leaves the end station.
  Wort(rest, farbWort, rest);
  int farbe = -1;
  for (int f = 0; f < AnzahlLinienFarben; ++f)
    if (farbWort == LinienFarbenNamen[f]) farbe = f;
  if (farbe < 0) return fehler("unbekannte Linien-Farbe");
  Wort(rest, name, rest);
  Wort(rest, anfangs, endes);
  uint16_t anfang = 0, ende = 0;
  if (!ZahlLesen(anfangs, anfang)) return fehler("Num. Format von Anfangsbf. falsch");
  if (!ZahlLesen(endes, ende)) return fehler("Num. Format von Endebf. falsch");
  // Underscores in the name turn back into spaces, undoing NamensWort. An answer other than 1 ends
  // the load.
  if (Daten->LinieDazu(anfang, ende, Ersetzen('_', ' ', name), static_cast<unsigned>(farbe)) != 1)
    return fehler("Linie konnte nicht erzeugt werden");
  return true;
}

// ---- [Zuege] --------------------------------------------------------------

TZugAbschnitt0_2::TZugAbschnitt0_2(std::string_view ueberschrift, MyParser *parser, TFahrplanDaten *daten)
    : TPLNAbschnitt(ueberschrift, parser, daten) {}

bool TZugAbschnitt0_2::fehler(std::string_view grund) {
  Parser->Fehler(grund);
  return false;
}

bool TZugAbschnitt0_2::start() {
  // nach_stop also stands for "no train open", so the first line must be ZUG and a section without
  // trains is valid.
  status = nach_stop;
  return true;
}

bool TZugAbschnitt0_2::ParseOrt(std::string_view text, RLibOrt &ort) {
  std::string_view bf, gl;
  Teilen(text, ',', bf, gl);
  // each part holds at most 5 characters; a longer one is a format error
  uint16_t knoten = 0, gleis = 0;
  if (bf.size() > 5 || !ZahlLesen(bf, knoten)) return fehler(W("Bahnhofsnr. hat ungültiges num. Format"));
  TGraph &graph = Daten->NetzGraph;
  // The station is checked before the track, because the track limit depends on the station.
  if (knoten == 0 || knoten > graph.GetKnotenAnzahl()) return fehler("Bahnhof nicht in Fahrplan");
  if (gl.size() > 5 || !ZahlLesen(gl, gleis)) return fehler(W("Gleisnr. hat ungültiges num. Format"));
  Tnode *k = graph.GetKnoten(knoten);
  // Track 0 passes on purpose: the writer uses it for a track the station does not have.
  if (gleis > k->Bahnhof.AnzahlGleise()) return fehler(W("Ungültige Gleisnummer"));
  // ort is filled only after the checks have passed, so a failed call leaves it as it was.
  ort.Knoten = k;
  ort.Gleis = gleis;
  return true;
}

bool TZugAbschnitt0_2::ParseZeit(std::string_view text, TZeit &zeit) {
  int16_t t = 0;
  if (!ZahlLesen(text, t) || !RangeCheckZeit(t))
    return fehler(W("Ungültige Zeitangabe (erlaubt sind 0 bis 1440 Minuten)"));
  zeit = t;
  return true;
}

// Needs an open train; the status check in Line ensures that a ZUG line came before.
bool TZugAbschnitt0_2::Anhaengen(const RLibOrt &ort, TZeit an, TZeit ab) {
  if (!Zug->DoAppend(ort, an, ab)) return fehler("Zu viele Daten im Zug");
  return true;
}

// Checks each line against status, which enforces the order ZUG, START, any number of MITTE, ENDE.
// The views point into zeile and must not be kept beyond this call.
bool TZugAbschnitt0_2::Line(const std::string &zeile) {
  // The lines of this section are most of a plan file: read them without copies.
  std::string_view schluessel, wort, rest;
  Teilen(Getrimmt(zeile), ' ', schluessel, rest);
  Teilen(rest, ' ', wort, rest);

  // The status the keyword requires, not the one it leads to. A MITTE line right after ZUG
  // requires nach_start but finds nach_zug and is refused.
  TStatus erwartet;
  if (schluessel == "ZUG")
    erwartet = nach_stop;
  else if (schluessel == "START")
    erwartet = nach_zug;
  else if (schluessel == "MITTE" || schluessel == "ENDE")
    erwartet = nach_start;
  else
    return fehler(W("unbekanntes Schlüsselwort in [Zuege]"));
  if (status != erwartet) {
    switch (status) {
      case nach_zug: return fehler("START-Zeile erwartet");
      case nach_start: return fehler("MITTE- oder STOP-Zeile erwartet");
      case nach_stop: return fehler("ZUG-Zeile oder Ende des Abschnitts erwartet");
    }
  }

  if (schluessel == "ZUG") {
    int farbe = -1;
    for (int f = 0; f < AnzahlReglerFarben; ++f)
      if (wort == ReglerFarbenNamen[f]) farbe = f;
    if (farbe < 0) return fehler("unbekannte Reglerfarbe \"" + std::string(wort) + "\"");
    Zug = std::make_unique<TZug>(static_cast<uint8_t>(farbe), Ersetzen('_', ' ', rest));
    status = nach_zug;
    return true;
  }
  RLibOrt ort{};
  if (!ParseOrt(wort, ort)) return false;
  if (schluessel == "MITTE") {
    std::string_view anText, abText;
    Teilen(rest, ' ', anText, abText);
    TZeit an = 0, ab = 0;
    // The second time is not parsed when the first one fails, so only one message appears.
    if (!ParseZeit(anText, an) || !ParseZeit(abText, ab)) return false;
    return Anhaengen(ort, an, ab);
  }
  TZeit t = 0;
  if (!ParseZeit(rest, t)) return false;
  // START and ENDE carry a single time, which serves as arrival and departure: "START 3,2 605"
  // gives 605 for both.
  if (!Anhaengen(ort, t, t)) return false;
  if (schluessel == "START") {
    status = nach_start;
    return true;
  }
  // ENDE: the train read goes into the plan as it is (the copy that
  // ZugObjektHinzufuegen would make is not needed).
  if (Daten->ZugArray.Dazu(std::move(Zug)) == 0) return fehler(ZuVieleZuegeMeldung);
  // The train list owns the train now and Zug is empty; this status lets only a ZUG line follow,
  // which creates the next one.
  status = nach_stop;
  return true;
}

bool TZugAbschnitt0_2::stop() {
  // A train without its ENDE line exists only in Zug and would be lost without notice, so the
  // section may not end there.
  if (status != nach_stop) return fehler("Unerwartetes Ende des [Zuege]-Abschnitts");
  return true;
}
