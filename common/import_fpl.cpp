// Reader of FPLedit timetables: linear files (one line, trains with a
// direction) and network files (routes joined at junctions, trains with a path).
#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <unordered_map>

#include "planimport.h"
#include "texttools.h"

using xmllesen::XmlElement;

namespace {

// Turns a parsed FPLedit document into the neutral import structure: stations, routes with km,
// tracks, trains. FplLesen empties the target and runs one FplLeser, whose Lesen first collects
// the stations, then builds the routes, then the tracks, and converts the trains last. Each stage
// needs the result of the one before, and all of them share the station index, which is the same
// in stationen_ and in the target's Bahnhoefe. The version attribute decides early between line
// and network mode, and nearly every stage branches on that. Problems that stop the import go into
// the error text, tolerable ones become notes in the report.
std::string Zitat(std::string_view s) { return "\"" + std::string(s) + "\""; }
std::string ZeileVon(const XmlElement &e) { return "Zeile " + std::to_string(e.zeile) + ": "; }

// Blank input yields false, so callers treat an empty attribute like one that holds no number.
bool Ganzzahl(std::string_view s, long long &v) {
  s = SpaceWegView(s);
  return !s.empty() && ZahlLesenLL(s, v);
}

// A time of a time entry: minutes (hours above 23 allowed), -1 for none.
// Forms: H:M, H:M:S, H:M,dd (hundredths), :M, HMM, HHMM. False when unreadable.
bool FplZeit(std::string_view s, int &minuten, bool &sekunden) {
  s = SpaceWegView(s);
  minuten = -1;
  sekunden = false;
  if (s.empty()) return true;
  // Takes one to four digits and nothing else, so signs and inner blanks are refused and v cannot
  // overflow.
  auto ziffern = [](std::string_view t, int &v) {
    if (t.empty() || t.size() > 4) return false;
    v = 0;
    for (char c : t) {
      if (c < '0' || c > '9') return false;
      v = v * 10 + (c - '0');
    }
    return true;
  };
  int h = 0, m = 0;
  const std::size_t dp = s.find(':');
  if (dp == std::string_view::npos) {
    // Without a colon the last two digits are the minutes: "730" becomes h = 7 and m = 30. One or
    // two digits alone are ambiguous and refused.
    if (s.size() < 3 || s.size() > 4 || !ziffern(s, h)) return false;
    m = h % 100;
    h /= 100;
  } else {
    // An empty hour part is allowed and leaves h at 0, so ":05" is five past midnight.
    if (dp > 0 && !ziffern(s.substr(0, dp), h)) return false;
    std::string_view rest = s.substr(dp + 1);
    const std::size_t trenner = rest.find_first_of(":,");
    if (trenner != std::string_view::npos) {
      int teil = 0;
      if (!ziffern(rest.substr(trenner + 1), teil)) return false;
      if (rest[trenner] == ':') {
        if (teil > 59) return false;
        // Seconds are only flagged here, not added; Zug reports them once per train.
        if (teil != 0) sekunden = true;
      }
      rest = rest.substr(0, trenner);  // hundredths of a minute: rounded down
    }
    if (!ziffern(rest, m)) return false;
  }
  // Hours up to 47 let a time lie on the following day: "24:10" gives 1450 minutes.
  if (m > 59 || h > 47) return false;
  minuten = h * 60 + m;
  // Midnight itself can therefore only be given as 24:00, which gives 1440.
  if (minuten == 0) minuten = -1;  // 00:00 stands for no time
  return true;
}

// The items of a per-route value: "r:v;r:v", a doubled ";" inside a value.
bool RoutenWerte(std::string_view s, std::map<int, std::string> &werte) {
  werte.clear();
  std::string item;
  // Closes the collected item and stores it. Empty items are skipped, so a trailing ";" does no
  // harm; route -1 is accepted but not stored, and a repeated route keeps its last value.
  auto fertig = [&]() {
    if (item.empty()) return true;
    const std::size_t dp = item.find(':');
    long long r = 0;
    if (dp == std::string::npos || !Ganzzahl(std::string_view(item).substr(0, dp), r) || r < -1 || r > 1000000)
      return false;
    if (r >= 0) werte[static_cast<int>(r)] = SpaceWeg(std::string_view(item).substr(dp + 1));
    item.clear();
    return true;
  };
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == ';') {
      // The doubled separator must be tested before the single one, or the value would be cut in
      // two: "0:a;;b;1:c" gives route 0 the value "a;b" and route 1 the value "c".
      if (i + 1 < s.size() && s[i + 1] == ';') {
        item += ';';
        ++i;
        continue;
      }
      if (!fertig()) return false;
      continue;
    }
    item += s[i];
  }
  // The last item has no separator behind it and is stored here. After a false result the map may
  // hold the items read so far, so callers must not use it.
  return fertig();
}

// What one sta element says, kept until routes and tracks can be worked out. The per-route maps
// hold only routes for which a value was readable, so look them up with find unless Station has
// guaranteed the entry.
struct Station {
  const XmlElement *el;
  std::string name;
  std::vector<std::string> gleise;  // from track elements
  std::map<int, double> km;         // per route (linear: route 0)
  std::map<int, long long> tr;      // line tracks per route
  std::map<int, std::string> dTa, dTi;
  std::vector<int> routen;  // network: fpl-rt
  bool hatLage = false;
  double x = 0, y = 0;
};

// Works for a single run: the members gather state while Lesen proceeds and are not reset.
// Document, target, report and error text are references and must outlive the object.
class FplLeser {
 public:
  FplLeser(const xmllesen::XmlDokument &dok, TImportQuelle &q, TImportBericht &b, std::string &fehler)
      : dok_(dok), q_(q), b_(b), fehler_(fehler) {}

  // The fixed order matters: Gleise needs the sorted routes, and Zug needs linie_, ids_ and the
  // finished track lists. Errors arise only up to the end of the station loop, before the target
  // is first written.
  bool Lesen() {
    const XmlElement &w = dok_.wurzel;
    if (w.name != "jTrainGraph_timetable")
      return Fehler("Keine FPLedit-Datei: Das Wurzelelement ist <" + w.name +
                    ">, erwartet wird <jTrainGraph_timetable>.");
    if (dok_.namensraeume)
      b_.Dazu(
          "Die Datei verwendet XML-Namensräume, die FPLedit nicht zulässt; gelesen wurden die Elemente nach ihrem "
          "Namen ohne Präfix.");
    const std::string *version = w.Attribut("version");
    long long v = 0;
    if (version == nullptr)
      return Fehler(ZeileVon(w) + "<jTrainGraph_timetable> nennt keine Version (Attribut version).");
    if (!Ganzzahl(*version, v) || v < 0 || v > 999)
      return Fehler(ZeileVon(w) + "Die Version " + Zitat(*version) + " ist keine dreistellige Zahl.");
    static const std::set<long long> bekannt = {8, 9, 10, 11, 12, 100, 101};
    // The mode depends on the number alone, so an unknown version is still read with a note: 13 as
    // a line file, 102 as a network file.
    netz_ = v >= 100;
    if (bekannt.count(v) == 0)
      b_.Dazu("Die Version " + *version + " ist unbekannt; die Datei wurde wie eine " +
              (netz_ ? std::string("Netzdatei (Version 101)") : std::string("Streckendatei (Version 012)")) +
              " gelesen.");
    name_ = SpaceWeg(w.AttributOder("name"));
    if (const XmlElement *st = w.Kind("stations"))
      for (const XmlElement &e : st->kinder)
        if (e.name == "sta" && !Station(e)) return false;
    if (!Routen()) return false;
    Gleise();
    if (const XmlElement *tr = w.Kind("trains"))
      for (const XmlElement &e : tr->kinder)
        if ((e.name == "ti" || e.name == "ta" || e.name == "tr") && !Zug(e)) return false;
    if (tage_) b_.Dazu("Verkehrstage kann ein Fahrplan nicht ausdrücken: Alle Züge stehen im einen Tag des Fahrplans.");
    // With five colours or fewer the target keeps its default set.
    if (hoechsteFarbe_ > 5) q_.Reglerfarben = ReglerFarbenAnzahl2Set(static_cast<unsigned>(hoechsteFarbe_));
    return true;
  }

 private:
  // Returns false so that a caller can store the text and leave in one statement.
  bool Fehler(const std::string &text) {
    fehler_ = text;
    return false;
  }

  // Infinite and NaN values are refused as well, because Routen sorts by these numbers and NaN
  // would break the ordering.
  bool Km(const XmlElement &e, const std::string &text, double &km) {
    if (!RealLesen(SpaceWegView(text), km) || !std::isfinite(km))
      return Fehler(ZeileVon(e) + "Bahnhof " + Zitat(e.AttributOder("name")) + ": Die km-Angabe " + Zitat(text) +
                    " ist keine Zahl.");
    return true;
  }

  // Reads one sta element into stationen_. Bad numbers for id, route list or km end the import;
  // unreadable line track counts, track names or positions are passed over.
  bool Station(const XmlElement &e) {
    if (stationen_.size() >= 16000)
      return Fehler(ZeileVon(e) + "Die Datei hat mehr Bahnhöfe, als ein Fahrplan aufnehmen kann.");
    // The method hides the type of the same name inside this class, so the type needs the word
    // struct here and wherever else it is used.
    struct Station s;
    s.el = &e;
    s.name = e.AttributOder("name");
    for (const XmlElement &t : e.kinder)
      if (t.name == "track") s.gleise.push_back(t.AttributOder("name"));
    // Names beyond the limit are dropped, and a train that refers to one gets track 0, meaning
    // none.
    if (s.gleise.size() > 1000) s.gleise.resize(1000);
    const std::string wer = ZeileVon(e) + "Bahnhof " + Zitat(s.name) + ": ";
    if (!netz_) {
      double km = 0.0;
      const std::string *kml = e.Attribut("kml");
      const std::string *kmr = e.Attribut("kmr");
      const std::string *kmAlt = e.Attribut("km");
      if (kml != nullptr) {
        if (!Km(e, *kml, km)) return false;
        double r = km;
        // The right-hand value serves only for comparison. If it is unreadable, Km returns false,
        // the note is skipped and the import goes on with kml.
        if (kmr != nullptr && Km(e, *kmr, r) && r != km)
          b_.Dazu("Bahnhof " + Zitat(s.name) + ": kml und kmr weichen ab; gelesen wurde kml.");
        // Removes the message a failed kmr may have left, since the import has not failed.
        fehler_.clear();
      } else if (kmAlt != nullptr) {
        if (!Km(e, *kmAlt, km)) return false;
      }
      // Line files store everything under route 0, so the later stages can treat both kinds of
      // file alike. Without any km attribute the value is 0.
      s.km[0] = km;
      long long tr = 1;
      if (Ganzzahl(e.AttributOder("tr", "1"), tr)) s.tr[0] = tr;
      s.dTa[0] = SpaceWeg(e.AttributOder("dTa"));
      s.dTi[0] = SpaceWeg(e.AttributOder("dTi"));
    } else {
      long long id = 0;
      const std::string *ids = e.Attribut("fpl-id");
      if (ids == nullptr || !Ganzzahl(*ids, id))
        return Fehler(wer + "Die Bahnhofsnummer (fpl-id) fehlt oder ist keine Zahl.");
      if (ids_.count(id) != 0)
        return Fehler(wer + "Die Bahnhofsnummer fpl-id=" + std::to_string(id) + " kommt doppelt vor.");
      // Correct only because this station is appended at the end of the method and nothing is
      // appended in between.
      ids_[id] = static_cast<int>(stationen_.size());
      std::map<int, std::string> werte;
      const std::string rt = e.AttributOder("fpl-rt");
      std::set<int> gesehen;
      std::string item;
      // Runs one step past the end so that the last item is handled like those before a comma.
      // "0,1,,1" gives the routes 0 and 1: blanks and repeats are skipped.
      for (std::size_t i = 0; i <= rt.size(); ++i) {
        if (i == rt.size() || rt[i] == ',') {
          long long r = 0;
          if (!SpaceWeg(item).empty()) {
            if (!Ganzzahl(item, r) || r < -1 || r > 1000000)
              return Fehler(wer + "Die Streckenliste (fpl-rt) " + Zitat(rt) + " ist fehlerhaft.");
            if (r >= 0 && gesehen.insert(static_cast<int>(r)).second) s.routen.push_back(static_cast<int>(r));
          }
          item.clear();
        } else {
          item += rt[i];
        }
      }
      if (!RoutenWerte(e.AttributOder("km"), werte))
        return Fehler(wer + "Die km-Angabe " + Zitat(e.AttributOder("km")) +
                      " nennt nicht zu jedem Wert die Strecke (Form Strecke:km).");
      for (const auto &[r, t] : werte) {
        double km = 0;
        if (!Km(e, t, km)) return false;
        s.km[r] = km;
      }
      // One map serves several attributes in turn; RoutenWerte clears it each time. From here on a
      // malformed value is ignored and does not end the import.
      if (RoutenWerte(e.AttributOder("tr"), werte))
        for (const auto &[r, t] : werte) {
          long long n = 1;
          if (Ganzzahl(t, n)) s.tr[r] = n;
        }
      if (RoutenWerte(e.AttributOder("dTa"), werte)) s.dTa = werte;
      if (RoutenWerte(e.AttributOder("dTi"), werte)) s.dTi = werte;
      // Ensures a km entry for each listed route. Routen fetches it with at(), which would throw
      // if one were missing.
      for (int r : s.routen)
        if (s.km.count(r) == 0) {
          b_.Dazu("Bahnhof " + Zitat(s.name) + ": Für Strecke " + std::to_string(r) +
                  " fehlt die km-Angabe; gelesen als 0.");
          s.km[r] = 0.0;
        }
    }
    const std::string pos = e.AttributOder("fpl-pos");
    const std::size_t semi = pos.find(';');
    double x = 0, y = 0;
    // Both coordinates must be finite numbers, otherwise the station counts as having no position.
    if (semi != std::string::npos && RealLesen(SpaceWegView(std::string_view(pos).substr(0, semi)), x) &&
        RealLesen(SpaceWegView(std::string_view(pos).substr(semi + 1)), y) && std::isfinite(x) && std::isfinite(y)) {
      s.hatLage = true;
      s.x = x;
      s.y = y;
    }
    stationen_.push_back(std::move(s));
    return true;
  }

  bool Routen() {
    const int n = static_cast<int>(stationen_.size());
    // The target gets exactly one station per entry of stationen_, in the same order, so an index
    // is valid in both.
    q_.Bahnhoefe.resize(stationen_.size());
    for (int i = 0; i < n; ++i) {
      TImportBahnhof &b = q_.Bahnhoefe[i];
      b.Name = stationen_[i].name;
      b.HatLage = stationen_[i].hatLage && netz_;
      b.LageX = stationen_[i].x;
      b.LageY = stationen_[i].y;
    }
    // The stations of each route, in file order.
    std::map<int, std::vector<int>> routen;
    for (int i = 0; i < n; ++i) {
      if (!netz_)
        routen[0].push_back(i);
      else
        for (int r : stationen_[i].routen) routen[r].push_back(i);
    }
    // Creates the route even when the file has no stations, so a line file always yields one
    // route.
    if (!netz_) routen[0];
    for (auto &[r, auf] : routen) {
      std::vector<std::pair<double, int>> nachKm;
      nachKm.reserve(auf.size());
      for (int i : auf) nachKm.push_back({stationen_[i].km.at(r), i});
      // Stations with equal km stay in file order, which a plain sort would not promise.
      std::stable_sort(nachKm.begin(), nachKm.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
      TImportRoute ro;
      ro.Nummer = r;
      ro.Name = !netz_ && !name_.empty() ? name_ : "Strecke " + std::to_string(r);
      for (const auto &[km, i] : nachKm) {
        ro.Bahnhoefe.push_back(i);
        ro.Km.push_back(km);
      }
      // Trains in line files carry no station ids; Zug assigns their time entries by position in
      // this sorted list.
      if (!netz_) linie_ = ro.Bahnhoefe;
      q_.Routen.push_back(std::move(ro));
    }
    return true;
  }

  // Index (1-based) of the track named so at station i, 0 when there is none.
  uint16_t GleisNr(int i, std::string_view name) const {
    // An empty name means no track was given, so it must not match a track whose own name is
    // empty.
    if (name.empty()) return 0;
    // Searches the target's list, which Gleise fills, so names can be resolved only afterwards.
    // With equal names the first one wins.
    const std::vector<std::string> &g = q_.Bahnhoefe[i].Gleise;
    for (std::size_t k = 0; k < g.size(); ++k)
      if (g[k] == name) return static_cast<uint16_t>(k + 1);
    return 0;
  }

  // Gives each station its track list and then resolves the per-route track names against it, in
  // that order within one pass.
  void Gleise() {
    const int n = static_cast<int>(stationen_.size());
    std::vector<bool> zwei(stationen_.size(), false);
    for (const TImportRoute &ro : q_.Routen)
      for (std::size_t i = 0; i < ro.Bahnhoefe.size(); ++i) {
        const struct Station &s = stationen_[ro.Bahnhoefe[i]];
        auto it = s.tr.find(ro.Nummer);
        // The track count of a station applies to the section up to the next station by km, so a
        // value of 2 or more marks both ends. If A has 2 and B and C have 1, then A and B get two
        // tracks and C gets one.
        bool doppelt = it != s.tr.end() && it->second >= 2;
        if (i > 0) {
          const struct Station &v = stationen_[ro.Bahnhoefe[i - 1]];
          auto iv = v.tr.find(ro.Nummer);
          doppelt = doppelt || (iv != v.tr.end() && iv->second >= 2);
        }
        if (doppelt) zwei[ro.Bahnhoefe[i]] = true;
      }
    for (int i = 0; i < n; ++i) {
      TImportBahnhof &b = q_.Bahnhoefe[i];
      const struct Station &s = stationen_[i];
      // Tracks named in the file take precedence; the double-track mark then changes nothing.
      if (!s.gleise.empty()) {
        b.Gleise = s.gleise;
      } else {
        b.Gleise = {"1"};
        if (zwei[i]) {
          b.Gleise.push_back("2");
          // Track numbers count from 1, so this is the track just added.
          b.GleisGegen = 2;
        }
      }
      std::set<int> routen;
      for (const auto &[r, t] : s.dTa) routen.insert(r);
      for (const auto &[r, t] : s.dTi) routen.insert(r);
      // Covers routes named in either map. An entry is written only if at least one of the two
      // names exists at the station.
      for (int r : routen) {
        const auto a = s.dTa.find(r);
        const auto g = s.dTi.find(r);
        const uint16_t vor = a != s.dTa.end() ? GleisNr(i, a->second) : 0;
        const uint16_t gegen = g != s.dTi.end() ? GleisNr(i, g->second) : 0;
        if (vor != 0 || gegen != 0) b.RoutenGleise.push_back({r, vor, gegen});
      }
    }
  }

  // Hands out colours 1 to 15 in the order in which new names appear; an empty name gets 0, no
  // colour.
  uint8_t Farbe(const std::string &tfz) {
    if (tfz.empty()) return 0;
    const auto it = tfz_.find(tfz);
    if (it != tfz_.end()) return it->second;
    uint8_t f = 0;
    if (tfz_.size() < 15) {
      f = static_cast<uint8_t>(tfz_.size() + 1);
      hoechsteFarbe_ = std::max<int>(hoechsteFarbe_, f);
    } else {
      b_.Dazu("Triebfahrzeug " + Zitat(tfz) +
              ": Es gibt nur 15 Reglerfarben; seine Züge fahren ohne Reglerfarbe (keine).");
    }
    // Names without a colour are remembered with 0 too, so the note appears once per name and not
    // once per train.
    tfz_[tfz] = f;
    return f;
  }

  // Converts one train. Both exits return true, because faults in a train lead to notes and lost
  // entries but do not end the import.
  bool Zug(const XmlElement &e) {
    TImportZug z;
    z.Name = e.AttributOder("name");
    const std::string zn = "Zug " + Zitat(z.Name);
    const std::string tage = SpaceWeg(e.AttributOder("d", "1111111"));
    if (!tage.empty() && tage != "1111111") tage_ = true;
    std::vector<const XmlElement *> eintraege;
    for (const XmlElement &t : e.kinder)
      if (t.name == "t") eintraege.push_back(&t);
    // Runs parallel to eintraege; -1 marks an entry whose station is unknown.
    std::vector<int> bahnhof(eintraege.size(), -1);
    if (!netz_) {
      // Surplus entries could not be matched to a station. Fewer entries are accepted and belong
      // to the first stations of the line.
      if (eintraege.size() > linie_.size()) {
        b_.Dazu(zn + " entfällt: Er hat mehr Zeiteinträge (" + std::to_string(eintraege.size()) +
                ") als die Strecke Bahnhöfe (" + std::to_string(linie_.size()) + ").");
        return true;
      }
      for (std::size_t i = 0; i < eintraege.size(); ++i) bahnhof[i] = linie_[i];
      if (e.name == "ta") {
        // Entries for this direction are also stored in line order. They are matched to stations
        // first and then both lists are turned together, so that times run in travel order.
        std::reverse(eintraege.begin(), eintraege.end());
        std::reverse(bahnhof.begin(), bahnhof.end());
      }
    } else {
      int unbekannt = 0;
      for (std::size_t i = 0; i < eintraege.size(); ++i) {
        long long id = 0;
        const auto it = Ganzzahl(eintraege[i]->AttributOder("fpl-id"), id) ? ids_.find(id) : ids_.end();
        if (it == ids_.end())
          ++unbekannt;
        else
          bahnhof[i] = it->second;
      }
      if (unbekannt > 0)
        b_.Dazu(zn + ": " + std::to_string(unbekannt) +
                (unbekannt == 1 ? " Zeiteintrag nennt einen unbekannten Bahnhof und entfällt."
                                : " Zeiteinträge nennen unbekannte Bahnhöfe und entfallen."));
    }
    bool sekunden = false;
    int tag = 0, vorige = -1;
    // Puts times on one continuous scale. A drop of more than 720 minutes counts as midnight:
    // after 1430, the time 10 becomes 1450, and later times get the same 1440 added. A smaller
    // step back is kept as it stands.
    auto uhr = [&](int t) {
      t += tag;
      if (vorige >= 0 && t < vorige - 720) {
        tag += 1440;
        t += 1440;
      }
      vorige = t;
      return t;
    };
    // The path takes in stations without times as well, while Halte below receives only those with
    // a time.
    if (netz_)
      for (int b : bahnhof)
        if (b >= 0) z.Weg.push_back(b);
    for (std::size_t i = 0; i < eintraege.size(); ++i) {
      if (bahnhof[i] < 0) continue;
      const XmlElement &t = *eintraege[i];
      int an = -1, ab = -1;
      bool s1 = false, s2 = false;
      const std::string aText = t.AttributOder("a"), dText = t.AttributOder("d");
      if (!FplZeit(aText, an, s1)) {
        b_.Dazu(zn + ": Die Zeit " + Zitat(aText) + " (Zeile " + std::to_string(t.zeile) +
                ") ist unlesbar und entfällt.");
        an = -1;
      }
      if (!FplZeit(dText, ab, s2)) {
        b_.Dazu(zn + ": Die Zeit " + Zitat(dText) + " (Zeile " + std::to_string(t.zeile) +
                ") ist unlesbar und entfällt.");
        ab = -1;
      }
      sekunden = sekunden || s1 || s2;
      // An unreadable time counts as none. If only one of the two is present, it serves for both
      // arrival and departure.
      if (an < 0 && ab < 0) continue;
      if (an < 0) an = ab;
      if (ab < 0) ab = an;
      TImportHalt h;
      h.Bahnhof = bahnhof[i];
      // Arrival must go through uhr before departure, since each call depends on the one before.
      h.An = uhr(an);
      h.Ab = uhr(ab);
      uint16_t g = GleisNr(h.Bahnhof, SpaceWeg(t.AttributOder("at")));
      // The departure track is used only if the arrival track is missing or unknown; 0 remains
      // when neither is found.
      if (g == 0) g = GleisNr(h.Bahnhof, SpaceWeg(t.AttributOder("dt")));
      h.Gleis = g;
      z.Halte.push_back(h);
    }
    if (sekunden) b_.Dazu(zn + ": Sekunden in den Zeiten entfallen.");
    // Comes after the early exit, so a dropped train uses up no colour.
    z.Regler = Farbe(SpaceWeg(e.AttributOder("fpl-tfz")));
    q_.Zuege.push_back(std::move(z));
    return true;
  }

  const xmllesen::XmlDokument &dok_;
  TImportQuelle &q_;
  TImportBericht &b_;
  std::string &fehler_;
  bool netz_ = false;
  std::string name_;
  std::vector<struct Station> stationen_;
  // Network files only: maps fpl-id to the index in stationen_.
  std::unordered_map<long long, int> ids_;
  std::vector<int> linie_;  // linear: the stations in line order
  // Size decides the next free colour, so nothing may be removed during a run.
  std::map<std::string, uint8_t> tfz_;
  int hoechsteFarbe_ = 0;
  bool tage_ = false;
};

}  // namespace

// Clears target and error text but only adds to the report. On false the target is still empty,
// though the report may already hold notes.
bool FplLesen(const xmllesen::XmlDokument &dok, TImportQuelle &q, TImportBericht &bericht, std::string &fehler) {
  q = TImportQuelle{};
  fehler.clear();
  return FplLeser(dok, q, bericht, fehler).Lesen();
}
