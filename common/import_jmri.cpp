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

// Turns the id-linked tables of a JMRI timetable document into the neutral import structure.
// Tabellen checks that the tables exist and loads layouts and schedules; Lesen then picks one
// schedule, follows it to its layout, and builds segments, stations, tracks and finally trains
// with their stops. Ids are translated to vector indexes through maps, in which -1 marks rows that
// belong to another layout or schedule. JmriFahrplaene uses only the first step to list the
// schedules, JmriLesen uses both.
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
// The distance is kept twice: as a number for sorting and as the original text for the station's
// info line.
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
// Times are minutes of the day without a date; zeile is kept for messages.
struct Stop {
  int train, station, seq, an, ab, abstell;
  uint32_t zeile;
};

// Tabellen must run before Lesen and must succeed. The report pointer may be null as long as only
// Tabellen is used, so no notes may be written there.
class JmriLeser {
 public:
  JmriLeser(const xmllesen::XmlDokument &dok, TImportBericht *b, std::string &fehler)
      : dok_(dok), b_(b), fehler_(fehler) {}

  bool Tabellen() {
    const XmlElement &w = dok_.wurzel;
    if (w.name != "timetable-data")
      return Fehler("Keine JMRI-Fahrplandatei: Das Wurzelelement ist <" + w.name +
                    ">, erwartet wird <timetable-data>.");
    static const char *const namen[] = {"layouts",   "train_types", "segments", "stations",
                                        "schedules", "trains",      "stops"};
    // All tables must be present, even if empty. Lesen relies on this and uses the result of Kind
    // without a test.
    for (const char *n : namen)
      if (w.Kind(n) == nullptr) return Fehler("JMRI-Fahrplandatei ohne Tabelle <" + std::string(n) + ">.");
    for (const XmlElement &e : w.Kind("layouts")->kinder) {
      if (e.name != "layout") continue;
      Layout l{};
      if (!Zahl(e, "layout_id", 0, l.id) || !Zahl(e, "throttles", 0, l.throttles)) return false;
      l.name = Text(e, "layout_name");
      l.metrisch = Text(e, "metric") == "yes";
      // A row without an id reads as 0, so a second such row is refused as a duplicate.
      if (!Neu(layoutNr_, l.id, e, "layout_id")) return false;
      // Stores the index the next push_back will fill. An index stays valid while the vector
      // grows, a pointer would not.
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

  bool Lesen(std::string_view wahl, TImportQuelle &q) {
    const XmlElement &w = dok_.wurzel;
    // The schedule and with it the layout.
    const Schedule *s = nullptr;
    // An empty choice takes the first schedule of the file.
    if (wahl.empty()) {
      if (!schedules_.empty()) s = &schedules_.front();
    } else {
      // The id has priority over the name: the choice "3" finds a schedule named "3" only if none
      // has the id 3.
      long long id = 0;
      if (ZahlLesenLL(SpaceWegView(wahl), id))
        for (const Schedule &x : schedules_)
          if (x.id == id) s = &x;
      // The search does not stop at a hit, so of several schedules with this name the last one is
      // taken.
      if (s == nullptr)
        for (const Schedule &x : schedules_)
          if (x.name == wahl) s = &x;
      if (s == nullptr) {
        std::string vorhanden;
        for (const Schedule &x : schedules_)
          vorhanden += (vorhanden.empty() ? "" : ", ") + Zitat(x.name) + " (" + std::to_string(x.id) + ")";
        return Fehler(
            "Die Datei enthält keinen Fahrplan " + Zitat(wahl) + "." +
            (vorhanden.empty() ? std::string(" Sie enthält keinen Fahrplan.") : " Vorhanden: " + vorhanden + "."));
      }
    }
    const Layout *layout = nullptr;
    if (s != nullptr) {
      const auto it = layoutNr_.find(s->layout);
      if (it == layoutNr_.end())
        return Fehler("Der Fahrplan " + Zitat(s->name) + " gehört zu keiner Anlage der Datei (layout_id " +
                      std::to_string(s->layout) + ").");
      layout = &layouts_[it->second];
    } else {
      // Without a schedule the first layout is read alone, and the method ends before the trains.
      if (layouts_.empty()) return Fehler("Die Datei enthält keine Anlage (layout).");
      layout = &layouts_.front();
      b_->Dazu("Die Datei enthält keinen Fahrplan; übernommen wird nur das Streckennetz.");
    }
    if (layouts_.size() > 1)
      b_->Dazu("Die Datei enthält " + std::to_string(layouts_.size()) + " Anlagen; übernommen wird nur " +
               Zitat(layout->name) + ".");

    // Segments and stations of the layout.
    std::vector<Segment> segmente;
    std::unordered_map<int, int> segNr;
    for (const XmlElement &e : w.Kind("segments")->kinder) {
      if (e.name != "segment") continue;
      Segment g{};
      if (!Zahl(e, "segment_id", 0, g.id) || !Zahl(e, "layout_id", 0, g.layout)) return false;
      g.name = Text(e, "segment_name");
      if (!Neu(segNr, g.id, e, "segment_id")) return false;
      // Segments of other layouts are remembered with -1, so their stations can be told apart from
      // stations whose segment does not exist.
      segNr[g.id] = g.layout == layout->id ? static_cast<int>(segmente.size()) : -1;
      if (g.layout == layout->id) segmente.push_back(g);
    }
    // Needs the final number of segments, since the index from segNr is used directly.
    std::vector<std::vector<Station>> proSegment(segmente.size());
    std::unordered_map<int, int> stationBf;  // station_id -> plan station index (-1: other layout)
    // Kept apart from stationBf, which has no entry yet for this layout's stations while the table
    // is being read and so could not reveal duplicates.
    std::unordered_map<int, bool> stationIds;
    std::vector<Station> alle;
    int verwaist = 0;
    for (const XmlElement &e : w.Kind("stations")->kinder) {
      if (e.name != "station") continue;
      Station st{};
      if (!Zahl(e, "station_id", 0, st.id) || !Zahl(e, "segment_id", 0, st.segment) ||
          !Zahl(e, "sidings", 0, st.ausweich) || !Zahl(e, "staging", 0, st.abstell))
        return false;
      st.name = Text(e, "station_name");
      st.distanzText = Text(e, "distance");
      // A missing distance counts as 1.0; the text is set to match further down.
      st.distanz = 1.0;
      // Only finite values pass, because the stations are sorted by them.
      if (!st.distanzText.empty() && (!RealLesen(st.distanzText, st.distanz) || !std::isfinite(st.distanz)))
        return Fehler("Zeile " + std::to_string(e.zeile) + ": <distance> " + Zitat(st.distanzText) +
                      " ist keine Zahl.");
      if (st.distanzText.empty()) st.distanzText = "1.0";
      st.doppelt = Text(e, "double_track") == "yes";
      if (stationIds.count(st.id) != 0)
        return Fehler("Zeile " + std::to_string(e.zeile) + ": Die station_id " + std::to_string(st.id) +
                      " kommt doppelt vor.");
      stationIds[st.id] = true;
      const auto it = segNr.find(st.segment);
      // Three outcomes: an unknown segment is counted for a note, a segment of another layout is
      // skipped silently, and the rest are gathered per segment.
      if (it == segNr.end()) {
        ++verwaist;
        continue;
      }
      if (it->second < 0) {
        stationBf[st.id] = -1;
        continue;
      }
      proSegment[it->second].push_back(st);
    }
    if (verwaist > 0)
      b_->Dazu(std::to_string(verwaist) + (verwaist == 1 ? " Bahnhof gehört" : " Bahnhöfe gehören") +
               " zu keinem Abschnitt (segment) der Datei und " + (verwaist == 1 ? "entfällt." : "entfallen."));

    // One plan station per name; a name repeated on another segment is the junction.
    std::map<std::string, int> nachName;
    // Track features of one plan station, merged from all rows with its name. Starting at 0 and
    // taking the maximum also turns negative counts into 0.
    struct Merkmale {
      bool doppelt = false;
      int ausweich = 0, abstell = 0;
    };
    // Grows together with the target's Bahnhoefe, so one index fits both.
    std::vector<Merkmale> merkmale;
    for (std::size_t g = 0; g < segmente.size(); ++g) {
      std::vector<Station> &liste = proSegment[g];
      // Equal distances keep the order of the file.
      std::stable_sort(liste.begin(), liste.end(),
                       [](const Station &a, const Station &b) { return a.distanz < b.distanz; });
      TImportRoute ro;
      ro.Nummer = static_cast<int>(g);
      // The substitute name counts from 1, while Nummer counts from 0.
      ro.Name = segmente[g].name.empty() ? "Strecke " + std::to_string(g + 1) : segmente[g].name;
      for (const Station &st : liste) {
        auto it = nachName.find(st.name);
        int bf;
        if (it == nachName.end()) {
          if (q.Bahnhoefe.size() >= 16000)
            return Fehler("Die Anlage hat mehr Bahnhöfe, als ein Fahrplan aufnehmen kann.");
          bf = static_cast<int>(q.Bahnhoefe.size());
          nachName[st.name] = bf;
          q.Bahnhoefe.emplace_back();
          q.Bahnhoefe.back().Name = st.name;
          merkmale.emplace_back();
        } else {
          bf = it->second;
        }
        // At a junction several station ids lead to the same plan station, so stops may use any of
        // them.
        stationBf[st.id] = bf;
        Merkmale &m = merkmale[bf];
        // The values are combined, not added: 2 sidings on one segment and 3 on another give 3.
        m.doppelt = m.doppelt || st.doppelt;
        m.ausweich = std::max(m.ausweich, st.ausweich);
        m.abstell = std::max(m.abstell, st.abstell);
        // Adds one line per segment, for example "Nord 12.5 m", so a junction lists its distance
        // on each.
        q.Bahnhoefe[bf].Info.push_back(segmente[g].name + " " + st.distanzText + (layout->metrisch ? " m" : " ft"));
        ro.Bahnhoefe.push_back(bf);
        ro.Km.push_back(st.distanz);
      }
      q.Routen.push_back(std::move(ro));
    }
    constexpr int MaxGleisArt = 99;
    for (std::size_t i = 0; i < q.Bahnhoefe.size(); ++i) {
      TImportBahnhof &b = q.Bahnhoefe[i];
      Merkmale &m = merkmale[i];
      if (m.ausweich > MaxGleisArt || m.abstell > MaxGleisArt) {
        b_->Dazu("Bahnhof " + Zitat(b.Name) + ": Es werden höchstens " + std::to_string(MaxGleisArt) +
                 " Ausweich- und Abstellgleise angelegt.");
        // The limit is written back through the reference, because the track number of a stop is
        // later computed from the same counts.
        m.ausweich = std::min(m.ausweich, MaxGleisArt);
        m.abstell = std::min(m.abstell, MaxGleisArt);
      }
      // The order main track, opposite track, sidings, staging tracks is fixed; the computation
      // for the stops below depends on it.
      b.Gleise.push_back("Hauptgleis");
      if (m.doppelt) {
        b.Gleise.push_back("Gegengleis");
        b.GleisGegen = 2;
      }
      for (int k = 1; k <= m.ausweich; ++k) b.Gleise.push_back("Ausweichgleis " + std::to_string(k));
      for (int k = 1; k <= m.abstell; ++k) b.Gleise.push_back("Abstellgleis " + std::to_string(k));
    }
    // A count of 0 or less keeps the default set; more than 15 is cut to 15.
    if (layout->throttles > 0)
      q.Reglerfarben = ReglerFarbenAnzahl2Set(static_cast<unsigned>(std::min(layout->throttles, 15)));
    if (s == nullptr) return true;

    // Trains of the schedule and their stops.
    std::vector<Train> zuege;
    std::unordered_map<int, int> zugNr;  // train_id -> index, -1: another schedule
    for (const XmlElement &e : w.Kind("trains")->kinder) {
      if (e.name != "train") continue;
      Train t{};
      if (!Zahl(e, "train_id", 0, t.id) || !Zahl(e, "schedule_id", 0, t.schedule) ||
          !Zahl(e, "throttle", 0, t.throttle))
        return false;
      t.name = Einzeilig(Text(e, "train_name"));
      t.desc = Einzeilig(Text(e, "train_desc"));
      if (!Neu(zugNr, t.id, e, "train_id")) return false;
      // Trains of other schedules get -1 but still take part in the duplicate check.
      zugNr[t.id] = t.schedule == s->id ? static_cast<int>(zuege.size()) : -1;
      if (t.schedule == s->id) zuege.push_back(t);
    }
    std::vector<std::vector<Stop>> halte(zuege.size());
    for (const XmlElement &e : w.Kind("stops")->kinder) {
      if (e.name != "stop") continue;
      Stop h{};
      if (!Zahl(e, "train_id", 0, h.train) || !Zahl(e, "station_id", 0, h.station) || !Zahl(e, "seq", 0, h.seq) ||
          !Zahl(e, "arrive_time", 0, h.an) || !Zahl(e, "depart_time", 0, h.ab) ||
          !Zahl(e, "staging_track", 0, h.abstell))
        return false;
      h.zeile = e.zeile;
      const auto it = zugNr.find(h.train);
      // Stops of other schedules or of unknown trains are left out without a note.
      if (it == zugNr.end() || it->second < 0) continue;
      halte[it->second].push_back(h);
    }
    for (std::size_t i = 0; i < zuege.size(); ++i) {
      const Train &t = zuege[i];
      TImportZug z;
      // Falls back from name to description to the id, so the name is never empty.
      z.Name = !t.name.empty() ? t.name : !t.desc.empty() ? t.desc : "Zug " + std::to_string(t.id);
      const std::string zn = "Zug " + Zitat(z.Name);
      if (t.throttle > 15 || t.throttle < 0) {
        b_->Dazu(zn + ": Den Regler " + std::to_string(t.throttle) +
                 " gibt es als Reglerfarbe nicht (höchstens 15); der Zug fährt ohne Reglerfarbe (keine).");
      } else {
        z.Regler = static_cast<uint8_t>(t.throttle);
      }
      std::vector<Stop> &liste = halte[i];
      // Stops follow seq and not their order in the file; uhr needs them in travel order.
      std::stable_sort(liste.begin(), liste.end(), [](const Stop &a, const Stop &b) { return a.seq < b.seq; });
      int tag = 0, vorige = -1;
      // Carries times over midnight. Here any step backwards means the next day: arrival 1430 and
      // departure 5 give 1430 and 1445, and an arrival at 20 after that gives 1460.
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
        const auto it = stationBf.find(h.station);
        // Covers stations of other layouts as well as those dropped for lack of a segment.
        if (it == stationBf.end() || it->second < 0) {
          ++fremd;
          continue;
        }
        // Checked before uhr is called, so a dropped stop cannot move the following ones to
        // another day.
        if (h.an < 0 || h.an > 1439 || h.ab < 0 || h.ab > 1439) {
          b_->Dazu(zn + ": Der Halt in Zeile " + std::to_string(h.zeile) +
                   " hat eine Zeit außerhalb von 0..1439 Minuten und entfällt.");
          continue;
        }
        TImportHalt x;
        x.Bahnhof = it->second;
        // Arrival first, since each call builds on the one before.
        x.An = uhr(h.an);
        x.Ab = uhr(h.ab);
        if (h.abstell > 0) {
          const Merkmale &m = merkmale[x.Bahnhof];
          // Staging tracks stand last in the list, so the tracks before them are added up. With
          // double track, 2 sidings and staging track 1 this gives 1 + 1 + 2 + 1 = 5, counted from
          // 1.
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
      q.Zuege.push_back(std::move(z));
    }
    return true;
  }

 private:
  bool Fehler(const std::string &text) {
    fehler_ = text;
    return false;
  }

  // Line breaks and runs of blanks become one space.
  static std::string Einzeilig(const std::string &s) {
    std::string a;
    // Remembers a pending blank that is written only before the next visible character, so blanks
    // at both ends vanish: " A \n B " becomes "A B".
    bool leer = false;
    for (char c : s) {
      if (c == ' ' || c == '\r' || c == '\n' || c == '\t') {
        leer = !a.empty();
        continue;
      }
      if (leer) a += ' ';
      leer = false;
      a += c;
    }
    return a;
  }

  // A missing element and an empty one both give an empty string.
  static std::string Text(const XmlElement &e, std::string_view kind) {
    const XmlElement *k = e.Kind(kind);
    return k != nullptr ? SpaceWeg(k->text) : std::string();
  }

  // Missing or blank elements give the default and count as success; only text that is no number
  // or lies beyond a thousand million is an error. That bound also makes the conversion to int
  // lossless.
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

  // Only tests; the caller enters the id afterwards, because the value to store differs from table
  // to table.
  bool Neu(const std::unordered_map<int, int> &m, int id, const XmlElement &e, std::string_view was) {
    if (m.count(id) == 0) return true;
    return Fehler("Zeile " + std::to_string(e.zeile) + ": Die " + std::string(was) + " " + std::to_string(id) +
                  " kommt doppelt vor.");
  }

  const xmllesen::XmlDokument &dok_;
  // Null when only the schedules are listed.
  TImportBericht *b_;
  std::string &fehler_;
  std::vector<Layout> layouts_;
  std::unordered_map<int, int> layoutNr_;
  std::vector<Schedule> schedules_;
  std::unordered_map<int, int> scheduleNr_;
};

}  // namespace

// Resets target and error text, but only adds to the report. On false the target may be partly
// filled, since errors in trains or stops appear after the stations are built.
bool JmriLesen(const xmllesen::XmlDokument &dok, std::string_view fahrplan, TImportQuelle &q, TImportBericht &bericht,
               std::string &fehler) {
  q = TImportQuelle{};
  fehler.clear();
  JmriLeser l(dok, &bericht, fehler);
  return l.Tabellen() && l.Lesen(fahrplan, q);
}

bool JmriFahrplaene(const xmllesen::XmlDokument &dok, std::vector<RJmriFahrplan> &liste, std::string &fehler) {
  liste.clear();
  fehler.clear();
  // Passes no report, which is allowed because only Tabellen runs on this object.
  JmriLeser l(dok, nullptr, fehler);
  if (!l.Tabellen()) return false;
  // Names are converted from UTF-8 to code page 1252 for the caller. The order is that of the
  // file, so the first entry is the one JmriLesen takes for an empty choice.
  for (const Schedule &s : l.Schedules()) liste.push_back({s.id, cp1252::fromUtf8(s.name)});
  return true;
}
