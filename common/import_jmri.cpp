// Reader of JMRI timetable data: flat tables of layouts, segments, stations,
// schedules, trains and stops, linked by ids; one schedule becomes one plan.
#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>

#include "cp1252.h"
#include "planimport.h"
#include "texttools.h"

using xmllesen::XmlElement;

namespace {

std::string Zitat(std::string_view s) { return "\"" + std::string(s) + "\""; }

struct Layout {
  int id;
  std::string name;
  int throttles;
  bool metrisch;
};
struct Segment {
  int id, layout;
  std::string name;
};
// distanzText keeps the distance as the file writes it, for the info line; distanz is its value,
// used for sorting and for the route. ausweich and abstell are the numbers of sidings and staging
// tracks.
struct Station {
  int id, segment;
  std::string name, distanzText;
  double distanz;
  bool doppelt;
  int ausweich, abstell;
};
struct Schedule {
  int id, layout;
  std::string name;
};
struct Train {
  int id, schedule;
  std::string name, desc;
  int throttle;
};
// an and ab are minutes of the day, 0..1439, which Zug puts on a running clock. abstell is the
// number of a staging track, 0 or less for none; zeile is the element's line, kept for the report.
struct Stop {
  int train, station, seq, an, ab, abstell;
  uint32_t zeile;
};

// Tabellen must succeed first: it reads layouts and schedules and makes sure that the other tables
// exist. Lesen then takes one schedule and its layout through segments, stations, tracks and
// trains. The records refer to each other by vector index, and maps lead from the ids of the file
// to these indexes.
class JmriLeser {
 public:
  // The reader keeps references to dok and fehler, so both must outlive it. b may be nullptr as
  // long as the caller stops at Tabellen and Schedules; the steps of Lesen write to it without a
  // test.
  JmriLeser(const xmllesen::XmlDokument &dok, TImportBericht *b, std::string &fehler)
      : dok_(dok), b_(b), fehler_(fehler) {}

  bool Tabellen() {
    const XmlElement &w = dok_.wurzel;
    if (w.name != "timetable-data")
      return Fehler("Keine JMRI-Fahrplandatei: Das Wurzelelement ist <" + w.name +
                    ">, erwartet wird <timetable-data>.");
    static const char *const namen[] = {"layouts",   "train_types", "segments", "stations",
                                        "schedules", "trains",      "stops"};
    // Later steps follow the result of Kind for these tables without a null test, so a missing
    // table has to end the reading here. A table without entries passes.
    for (const char *n : namen)
      if (w.Kind(n) == nullptr) return Fehler("JMRI-Fahrplandatei ohne Tabelle <" + std::string(n) + ">.");
    for (const XmlElement &e : w.Kind("layouts")->kinder) {
      if (e.name != "layout") continue;
      Layout l{};
      if (!Zahl(e, "layout_id", 0, l.id) || !Zahl(e, "throttles", 0, l.throttles)) return false;
      l.name = Text(e, "layout_name");
      l.metrisch = Text(e, "metric") == "yes";
      // A missing id reads as 0, so one layout without an id is accepted and a second one is
      // refused as a duplicate.
      if (!Neu(layoutNr_, l.id, e, "layout_id")) return false;
      // The size before push_back is the index the record is about to take.
      layoutNr_[l.id] = static_cast<int>(layouts_.size());
      layouts_.push_back(l);
    }
    for (const XmlElement &e : w.Kind("schedules")->kinder) {
      if (e.name != "schedule") continue;
      Schedule s{};
      if (!Zahl(e, "schedule_id", 0, s.id) || !Zahl(e, "layout_id", 0, s.layout)) return false;
      s.name = Text(e, "schedule_name");
      if (!Neu(scheduleNr_, s.id, e, "schedule_id")) return false;
      scheduleNr_[s.id] = static_cast<int>(schedules_.size());
      schedules_.push_back(s);
    }
    return true;
  }

  const std::vector<Schedule> &Schedules() const { return schedules_; }

  // Each step builds on the one before, so the order is fixed. When it returns false, q may
  // already hold stations or trains. segNr_ is not emptied, so a reader serves one call: a second
  // one would find the segment ids taken.
  bool Lesen(std::string_view wahl, TImportQuelle &q) {
    const Schedule *s = nullptr;
    const Layout *layout = nullptr;
    if (!FahrplanWaehlen(wahl, s) || !AnlageWaehlen(s, layout) || !Abschnitte(*layout) || !Bahnhoefe() ||
        !BahnhoefeJeName(*layout, q))
      return false;
    GleiseAnlegen(q);
    // More than 15 throttles count as 15. With 0 or less q.Reglerfarben stays as it is, and the
    // plan builder uses its standard colours if that is 0.
    if (layout->throttles > 0)
      q.Reglerfarben = ReglerFarbenAnzahl2Set(static_cast<unsigned>(std::min(layout->throttles, 15)));
    return s == nullptr || Zuege(*s, q);
  }

 private:
  // What the stations of one name have together.
  struct Merkmale {
    bool doppelt = false;
    int ausweich = 0, abstell = 0;
  };

  // The schedule asked for by number or name, else the first; none in a file without one.
  bool FahrplanWaehlen(std::string_view wahl, const Schedule *&s) {
    s = nullptr;
    if (wahl.empty()) {
      if (!schedules_.empty()) s = &schedules_.front();
      return true;
    }
    long long id = 0;
    // The number goes first: "12" selects the schedule with id 12 even if another one is named
    // "12". Names are tried when no id fits and must match exactly; of several schedules with the
    // same name the last one is taken.
    if (ZahlLesenLL(SpaceWegView(wahl), id))
      for (const Schedule &x : schedules_)
        if (x.id == id) s = &x;
    if (s == nullptr)
      for (const Schedule &x : schedules_)
        if (x.name == wahl) s = &x;
    if (s != nullptr) return true;
    std::string vorhanden;
    // Builds a list such as "Sommer" (1), "Winter" (2), so that the user can see which numbers and
    // names would be accepted.
    for (const Schedule &x : schedules_)
      vorhanden += (vorhanden.empty() ? "" : ", ") + Zitat(x.name) + " (" + std::to_string(x.id) + ")";
    return Fehler(
        "Die Datei enthält keinen Fahrplan " + Zitat(wahl) + "." +
        (vorhanden.empty() ? std::string(" Sie enthält keinen Fahrplan.") : " Vorhanden: " + vorhanden + "."));
  }

  // The layout of the schedule; without a schedule the first one.
  bool AnlageWaehlen(const Schedule *s, const Layout *&layout) {
    if (s != nullptr) {
      const auto it = layoutNr_.find(s->layout);
      if (it == layoutNr_.end())
        return Fehler("Der Fahrplan " + Zitat(s->name) + " gehört zu keiner Anlage der Datei (layout_id " +
                      std::to_string(s->layout) + ").");
      // The pointer stays valid during Lesen because layouts_ grows in Tabellen alone.
      layout = &layouts_[it->second];
    } else {
      if (layouts_.empty()) return Fehler("Die Datei enthält keine Anlage (layout).");
      layout = &layouts_.front();
      b_->Dazu("Die Datei enthält keinen Fahrplan; übernommen wird nur das Streckennetz.");
    }
    if (layouts_.size() > 1)
      b_->Dazu("Die Datei enthält " + std::to_string(layouts_.size()) + " Anlagen; übernommen wird nur " +
               Zitat(layout->name) + ".");
    return true;
  }

  // The segments of the layout.
  bool Abschnitte(const Layout &layout) {
    for (const XmlElement &e : dok_.wurzel.Kind("segments")->kinder) {
      if (e.name != "segment") continue;
      Segment g{};
      if (!Zahl(e, "segment_id", 0, g.id) || !Zahl(e, "layout_id", 0, g.layout)) return false;
      g.name = Text(e, "segment_name");
      if (!Neu(segNr_, g.id, e, "segment_id")) return false;
      // Segments of other layouts are entered as -1 instead of being left out. That lets Bahnhoefe
      // tell a station of another layout, skipped without a message, from one whose segment does
      // not exist.
      segNr_[g.id] = g.layout == layout.id ? static_cast<int>(segmente_.size()) : -1;
      if (g.layout == layout.id) segmente_.push_back(g);
    }
    return true;
  }

  // The stations, each with its segment of the layout.
  bool Bahnhoefe() {
    // proSegment_ runs parallel to segmente_, so Abschnitte must have finished.
    proSegment_.assign(segmente_.size(), {});
    std::unordered_map<int, bool> stationIds;
    int verwaist = 0;
    for (const XmlElement &e : dok_.wurzel.Kind("stations")->kinder) {
      if (e.name != "station") continue;
      Station st{};
      if (!Zahl(e, "station_id", 0, st.id) || !Zahl(e, "segment_id", 0, st.segment) ||
          !Zahl(e, "sidings", 0, st.ausweich) || !Zahl(e, "staging", 0, st.abstell))
        return false;
      st.name = Text(e, "station_name");
      st.distanzText = Text(e, "distance");
      st.distanz = 1.0;
      // A distance that is not finite is refused as well: NaN would break the ordering that the
      // sort in BahnhoefeJeName relies on. A missing distance keeps the value 1.0.
      if (!st.distanzText.empty() && (!RealLesen(st.distanzText, st.distanz) || !std::isfinite(st.distanz)))
        return Fehler("Zeile " + std::to_string(e.zeile) + ": <distance> " + Zitat(st.distanzText) +
                      " ist keine Zahl.");
      if (st.distanzText.empty()) st.distanzText = "1.0";
      st.doppelt = Text(e, "double_track") == "yes";
      // Station ids have a set of their own, since stationBf_ has no entry yet for the stations of
      // this layout and gets none for those without a segment.
      if (stationIds.count(st.id) != 0)
        return Fehler("Zeile " + std::to_string(e.zeile) + ": Die station_id " + std::to_string(st.id) +
                      " kommt doppelt vor.");
      stationIds[st.id] = true;
      const auto it = segNr_.find(st.segment);
      // Such a station gets no entry in stationBf_, and Zug counts a stop there as one outside the
      // layout, just like a stop at a station entered as -1.
      if (it == segNr_.end()) {
        ++verwaist;
        continue;
      }
      if (it->second < 0) {
        stationBf_[st.id] = -1;
        continue;
      }
      proSegment_[it->second].push_back(st);
    }
    if (verwaist > 0)
      b_->Dazu(std::to_string(verwaist) + (verwaist == 1 ? " Bahnhof gehört" : " Bahnhöfe gehören") +
               " zu keinem Abschnitt (segment) der Datei und " + (verwaist == 1 ? "entfällt." : "entfallen."));
    return true;
  }

  // One plan station per name (a name repeated on another segment is the
  // junction) and one route per segment, its stations in distance order.
  bool BahnhoefeJeName(const Layout &layout, TImportQuelle &q) {
    std::map<std::string, int> nachName;
    for (std::size_t g = 0; g < segmente_.size(); ++g) {
      std::vector<Station> &liste = proSegment_[g];
      // The sort is stable, so stations at the same distance keep the order of the file.
      std::stable_sort(liste.begin(), liste.end(),
                       [](const Station &a, const Station &b) { return a.distanz < b.distanz; });
      TImportRoute ro;
      ro.Nummer = static_cast<int>(g);
      ro.Name = segmente_[g].name.empty() ? "Strecke " + std::to_string(g + 1) : segmente_[g].name;
      for (const Station &st : liste) {
        auto it = nachName.find(st.name);
        int bf;
        if (it == nachName.end()) {
          // The limit counts different names, not station elements, because a repeated name uses
          // the station it already has.
          if (q.Bahnhoefe.size() >= 16000)
            return Fehler("Die Anlage hat mehr Bahnhöfe, als ein Fahrplan aufnehmen kann.");
          bf = static_cast<int>(q.Bahnhoefe.size());
          nachName[st.name] = bf;
          q.Bahnhoefe.emplace_back();
          q.Bahnhoefe.back().Name = st.name;
          merkmale_.emplace_back();
        } else {
          bf = it->second;
        }
        // Several station ids may lead to the same plan station, one for each place where the name
        // occurs. Stops can therefore name the junction by any of them.
        stationBf_[st.id] = bf;
        Merkmale &m = merkmale_[bf];
        // The occurrences of a name are merged: one double-track entry is enough, and the larger
        // numbers of tracks count. With 2 sidings on one segment and 3 on another the station gets
        // 3. As the counts start at 0, a negative number in the file means none.
        m.doppelt = m.doppelt || st.doppelt;
        m.ausweich = std::max(m.ausweich, st.ausweich);
        m.abstell = std::max(m.abstell, st.abstell);
        // One info line arises per occurrence, such as "Nord 12.5 ft", so a junction shows its
        // place on every one of its segments.
        q.Bahnhoefe[bf].Info.push_back(segmente_[g].name + " " + st.distanzText + (layout.metrisch ? " m" : " ft"));
        ro.Bahnhoefe.push_back(bf);
        // Bahnhoefe and Km are parallel lists. The distance is passed on in the layout's own unit,
        // feet or metres, since the plan builder uses it for proportions and not as an absolute
        // length.
        ro.Km.push_back(st.distanz);
      }
      // A segment without stations gives a route too, so route index, Nummer and segment index
      // stay equal.
      q.Routen.push_back(std::move(ro));
    }
    return true;
  }

  // The tracks of each station: main track, opposite track on double track,
  // then the sidings and staging tracks.
  void GleiseAnlegen(TImportQuelle &q) {
    constexpr int MaxGleisArt = 99;
    for (std::size_t i = 0; i < q.Bahnhoefe.size(); ++i) {
      TImportBahnhof &b = q.Bahnhoefe[i];
      Merkmale &m = merkmale_[i];
      if (m.ausweich > MaxGleisArt || m.abstell > MaxGleisArt) {
        b_->Dazu("Bahnhof " + Zitat(b.Name) + ": Es werden höchstens " + std::to_string(MaxGleisArt) +
                 " Ausweich- und Abstellgleise angelegt.");
        // The reduced numbers go back into merkmale_, because Zug checks staging tracks against
        // them and computes track numbers from them. This is why the tracks are laid before the
        // trains are read.
        m.ausweich = std::min(m.ausweich, MaxGleisArt);
        m.abstell = std::min(m.abstell, MaxGleisArt);
      }
      // The order of the names fixes the track numbers, counted from 1. A double-track station
      // with 2 sidings and 1 staging track has main track 1, opposite track 2, sidings 3 and 4 and
      // staging track 5. Zug uses the same formula, so both must be changed together.
      b.Gleise.push_back("Hauptgleis");
      if (m.doppelt) {
        b.Gleise.push_back("Gegengleis");
        b.GleisGegen = 2;
      }
      for (int k = 1; k <= m.ausweich; ++k) b.Gleise.push_back("Ausweichgleis " + std::to_string(k));
      for (int k = 1; k <= m.abstell; ++k) b.Gleise.push_back("Abstellgleis " + std::to_string(k));
    }
  }

  // The trains of the schedule with their stops.
  bool Zuege(const Schedule &s, TImportQuelle &q) {
    std::vector<Train> zuege;
    std::unordered_map<int, int> zugNr;  // train_id -> index, -1: another schedule
    for (const XmlElement &e : dok_.wurzel.Kind("trains")->kinder) {
      if (e.name != "train") continue;
      Train t{};
      if (!Zahl(e, "train_id", 0, t.id) || !Zahl(e, "schedule_id", 0, t.schedule) ||
          !Zahl(e, "throttle", 0, t.throttle))
        return false;
      t.name = Einzeilig(Text(e, "train_name"));
      t.desc = Einzeilig(Text(e, "train_desc"));
      if (!Neu(zugNr, t.id, e, "train_id")) return false;
      zugNr[t.id] = t.schedule == s.id ? static_cast<int>(zuege.size()) : -1;
      if (t.schedule == s.id) zuege.push_back(t);
    }
    std::vector<std::vector<Stop>> halte(zuege.size());
    for (const XmlElement &e : dok_.wurzel.Kind("stops")->kinder) {
      if (e.name != "stop") continue;
      Stop h{};
      // The numbers are checked for every stop, also for those of other schedules, so one
      // malformed number anywhere in the table fails the whole reading.
      if (!Zahl(e, "train_id", 0, h.train) || !Zahl(e, "station_id", 0, h.station) || !Zahl(e, "seq", 0, h.seq) ||
          !Zahl(e, "arrive_time", 0, h.an) || !Zahl(e, "depart_time", 0, h.ab) ||
          !Zahl(e, "staging_track", 0, h.abstell))
        return false;
      h.zeile = e.zeile;
      const auto it = zugNr.find(h.train);
      // Stops of trains of another schedule, or of trains the file does not have, are passed over
      // without a report line.
      if (it == zugNr.end() || it->second < 0) continue;
      halte[it->second].push_back(h);
    }
    for (std::size_t i = 0; i < zuege.size(); ++i) q.Zuege.push_back(Zug(zuege[i], halte[i], q));
    return true;
  }

  // One train from its stops in sequence order; times run on over midnight.
  TImportZug Zug(const Train &t, std::vector<Stop> &liste, const TImportQuelle &q) {
    TImportZug z;
    // The name falls back to the description and then to the id, so messages about the train have
    // something to call it by.
    z.Name = !t.name.empty() ? t.name : !t.desc.empty() ? t.desc : "Zug " + std::to_string(t.id);
    const std::string zn = "Zug " + Zitat(z.Name);
    if (t.throttle > 15 || t.throttle < 0) {
      b_->Dazu(zn + ": Den Regler " + std::to_string(t.throttle) +
               " gibt es als Reglerfarbe nicht (höchstens 15); der Zug fährt ohne Reglerfarbe (keine).");
    } else {
      z.Regler = static_cast<uint8_t>(t.throttle);
    }
    std::stable_sort(liste.begin(), liste.end(), [](const Stop &a, const Stop &b) { return a.seq < b.seq; });
    int tag = 0, vorige = -1;
    // Turns a minute of the day into one on a running clock: an earlier time than the one before
    // means that midnight has passed. After 1430 (23:50) a time of 10 becomes 1450 and a following
    // 20 becomes 1460. Equal times do not advance the day. It must be called in running order,
    // arrival before departure.
    auto uhr = [&](int m) {
      m += tag;
      while (vorige >= 0 && m < vorige) {
        tag += 1440;
        m += 1440;
      }
      vorige = m;
      return m;
    };
    int fremd = 0;
    for (const Stop &h : liste) {
      const auto it = stationBf_.find(h.station);
      if (it == stationBf_.end() || it->second < 0) {
        ++fremd;
        continue;
      }
      // Tested before uhr is called, since a wrong time would shift the day of all stops after it.
      if (h.an < 0 || h.an > 1439 || h.ab < 0 || h.ab > 1439) {
        b_->Dazu(zn + ": Der Halt in Zeile " + std::to_string(h.zeile) +
                 " hat eine Zeit außerhalb von 0..1439 Minuten und entfällt.");
        continue;
      }
      TImportHalt x;
      x.Bahnhof = it->second;
      x.An = uhr(h.an);
      x.Ab = uhr(h.ab);
      if (h.abstell > 0) {
        // Staging tracks come last in the station. With double track and 2 sidings, staging track
        // 1 is 1 + 1 + 2 + 1 = 5.
        const Merkmale &m = merkmale_[x.Bahnhof];
        if (h.abstell <= m.abstell)
          x.Gleis = static_cast<uint16_t>(1 + (m.doppelt ? 1 : 0) + m.ausweich + h.abstell);
        else
          b_->Dazu(zn + ": " + q.Bahnhoefe[x.Bahnhof].Name + " hat kein Abstellgleis " + std::to_string(h.abstell) +
                   "; der Zug hält im Streckengleis.");
      }
      z.Halte.push_back(x);
    }
    if (fremd > 0)
      b_->Dazu(zn + ": " + std::to_string(fremd) +
               (fremd == 1 ? " Halt nennt einen Bahnhof außerhalb der Anlage und entfällt."
                           : " Halte nennen Bahnhöfe außerhalb der Anlage und entfallen."));
    return z;
  }

  // Returns false in every case, so that a caller can report and fail in one return statement.
  bool Fehler(const std::string &text) {
    fehler_ = text;
    return false;
  }

  // Line breaks and runs of blanks become one space.
  static std::string Einzeilig(const std::string &s) {
    std::string a;
    bool leer = false;
    for (char c : s) {
      if (c == ' ' || c == '\r' || c == '\n' || c == '\t') {
        // A blank is remembered and written just before the next visible character. This drops
        // blanks at the end, and the test for an empty result drops those at the start.
        leer = !a.empty();
        continue;
      }
      if (leer) a += ' ';
      leer = false;
      a += c;
    }
    return a;
  }

  // A missing element and an empty one both give an empty text, so an absent flag reads as not
  // "yes".
  static std::string Text(const XmlElement &e, std::string_view kind) {
    const XmlElement *k = e.Kind(kind);
    return k != nullptr ? SpaceWeg(k->text) : std::string();
  }

  // A missing or empty element is no error and gives vorgabe. Text that is no whole number, or one
  // beyond a thousand million either way, sets the error with its line; the limit also keeps the
  // cast to int within range.
  bool Zahl(const XmlElement &e, std::string_view kind, int vorgabe, int &wert) {
    const XmlElement *k = e.Kind(kind);
    wert = vorgabe;
    if (k == nullptr) return true;
    const std::string t = SpaceWeg(k->text);
    long long v = 0;
    if (t.empty()) return true;
    if (!ZahlLesenLL(t, v) || v < -1000000000LL || v > 1000000000LL)
      return Fehler("Zeile " + std::to_string(k->zeile) + ": <" + std::string(kind) + "> " + Zitat(t) +
                    " ist keine ganze Zahl.");
    wert = static_cast<int>(v);
    return true;
  }

  // This checks without entering anything: the caller adds the id afterwards, together with the
  // index or the -1 that belongs to it.
  bool Neu(const std::unordered_map<int, int> &m, int id, const XmlElement &e, std::string_view was) {
    if (m.count(id) == 0) return true;
    return Fehler("Zeile " + std::to_string(e.zeile) + ": Die " + std::string(was) + " " + std::to_string(id) +
                  " kommt doppelt vor.");
  }

  const xmllesen::XmlDokument &dok_;
  // May be nullptr when the reader just lists schedules.
  TImportBericht *b_;
  std::string &fehler_;
  std::vector<Layout> layouts_;
  std::unordered_map<int, int> layoutNr_;
  std::vector<Schedule> schedules_;
  std::unordered_map<int, int> scheduleNr_;
  // The layout read by Lesen.
  std::vector<Segment> segmente_;
  std::unordered_map<int, int> segNr_;            // segment_id -> index, -1: another layout
  std::vector<std::vector<Station>> proSegment_;  // the stations of each segment
  std::unordered_map<int, int> stationBf_;        // station_id -> plan station index (-1: other layout)
  std::vector<Merkmale> merkmale_;                // of each plan station
};

}  // namespace

bool JmriLesen(const xmllesen::XmlDokument &dok, std::string_view fahrplan, TImportQuelle &q, TImportBericht &bericht,
               std::string &fehler) {
  // q and fehler start empty, while lines already in bericht stay. After a failure q may be filled
  // in part.
  q = TImportQuelle{};
  fehler.clear();
  JmriLeser l(dok, &bericht, fehler);
  return l.Tabellen() && l.Lesen(fahrplan, q);
}

bool JmriFahrplaene(const xmllesen::XmlDokument &dok, std::vector<RJmriFahrplan> &liste, std::string &fehler) {
  liste.clear();
  fehler.clear();
  // No report is needed here, as Tabellen speaks through fehler alone. The names leave in
  // Windows-1252, whereas the reader works in UTF-8.
  JmriLeser l(dok, nullptr, fehler);
  if (!l.Tabellen()) return false;
  for (const Schedule &s : l.Schedules()) liste.push_back({s.id, cp1252::fromUtf8(s.name)});
  return true;
}
