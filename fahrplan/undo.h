// Undo and redo of plan changes. The history knows no commands: it keeps an
// exact copy of the plan as it was after the last step (each station, edge,
// line slot and train as its own byte string) and, when a step is taken,
// compares the plan with that copy; what differs becomes one step, stored as
// the changed stretch of each list before and after, under the name the user
// action gave it. Whatever changed the plan, the comparison sees it.
#pragma once

#include <QByteArray>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class TFahrplanDaten;

// The lists of a plan copy.
enum TAbbildListe : uint8_t { al_Bahnhoefe = 0, al_Kanten = 1, al_Linien = 2, al_Zuege = 3, al_Anzahl = 4 };

// An exact copy of a plan's data: stations (data, position, info text, tracks,
// track plan, the order of their edges), edges (ends, colouring), the six line
// slots and the trains (data record, waypoints). Stations are referred to by
// their number. Findings and the change flag are not part of it.
struct TPlanAbbild {
  std::array<std::vector<std::string>, al_Anzahl> Liste;
  bool operator==(const TPlanAbbild &) const = default;
  std::size_t Bytes() const;
};

TPlanAbbild AbbildMachen(const TFahrplanDaten &daten);
// Whether the plan equals the copy (AbbildMachen(daten) == a, without making one).
bool AbbildGleich(const TFahrplanDaten &daten, const TPlanAbbild &a);

// What applying a copy had to rebuild, so that the windows follow with the least work.
enum class TUmbau : uint8_t {
  nichts,     // the plan already was so
  zuege,      // trains only: repaint the timetables
  bahnhoefe,  // station data (and trains) changed in place: windows take the data anew
  ganz,       // the whole plan was rebuilt: windows and network take the data anew
};

// Makes the plan equal to the copy; alt is the copy the plan equals now (it
// tells what may stay). The change flag stays as it is; a kept check index is
// dropped.
TUmbau AbbildAnwenden(TFahrplanDaten &daten, const TPlanAbbild &alt, const TPlanAbbild &neu);

class TUndoVerlauf {
 public:
  // The history keeps at most this many steps and this many bytes of them
  // (the oldest go first).
  explicit TUndoVerlauf(std::size_t maxSchritte = 1000, std::size_t maxBytes = 60u << 20);

  // A new history over the plan as it is (loaded, new or emptied): no steps,
  // this state is the saved one.
  void Zuruecksetzen(const TFahrplanDaten &daten);
  // Compares the plan with the state after the last step; a difference becomes
  // a new step of that name (Windows-1252, for the hints; the steps undone so
  // far are dropped). True when one was added.
  bool Erfassen(const TFahrplanDaten &daten, const std::string &name);

  bool KannRueckgaengig() const { return pos_ > 0; }
  bool KannWiederherstellen() const { return pos_ < schritte_.size(); }
  // The names of the next step to undo and to redo (empty when none).
  std::string RueckgaengigName() const;
  std::string WiederherstellenName() const;

  // Takes the plan back to the state before the last step, or forward again.
  // The plan must equal the state after the last step (Erfassen first).
  TUmbau Rueckgaengig(TFahrplanDaten &daten);
  TUmbau Wiederherstellen(TFahrplanDaten &daten);

  // The present state is the one on disk (after a save).
  void Gesichert() { gesichert_ = static_cast<long>(pos_); }
  // No state of the history is the one on disk (a plan restored from a copy).
  void KeinGesicherterStand() { gesichert_ = -1; }
  // Whether the present state is the saved one.
  bool AmGesichertenStand() const { return gesichert_ == static_cast<long>(pos_); }

  // Whether the next undo (rueck) or redo changes trains only; then the
  // trains from pos on, anzahl of them now, are the ones it replaces.
  bool NurZuege(bool rueck, std::size_t &pos, std::size_t &anzahl) const;

  std::size_t Schritte() const { return schritte_.size(); }
  // Bytes held: the copy of the present state and the steps.
  std::size_t Bytes() const;
  const TPlanAbbild &Stand() const { return stand_; }

 private:
  // The changed stretch of one list: from position pos, anzahlAlt items
  // before, anzahlNeu after; items packed (length, bytes), compressed when
  // large. When every item keeps its length, one list of the items' byte
  // differences (xor) leads either way, in alt; neu stays empty.
  struct RStrecke {
    uint32_t pos = 0;
    uint32_t anzahlAlt = 0, anzahlNeu = 0;
    QByteArray alt, neu;
    bool gepackt = false;
    bool differenz = false;
  };
  struct RSchritt {
    std::array<RStrecke, al_Anzahl> Strecken;
    std::string Name;
    std::size_t Bytes() const;
  };
  static RStrecke strecke(const std::vector<std::string> &alt, const std::vector<std::string> &neu);
  static QByteArray packen(const std::vector<std::string> &l, std::size_t von, std::size_t anzahl, bool &gepackt);
  static void einsetzen(std::vector<std::string> &l, const RStrecke &s, bool rueck);
  TUmbau gehen(TFahrplanDaten &daten, const RSchritt &s, bool rueck);
  void kuerzen();

  std::size_t maxSchritte_, maxBytes_;
  TPlanAbbild stand_;
  std::vector<RSchritt> schritte_;
  std::size_t pos_ = 0;  // steps applied
  long gesichert_ = 0;   // the saved state's position, -1: none reachable
};
