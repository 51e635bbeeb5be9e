// Small real plans for the tests, and recorders for what the modules report.
#pragma once

#include <QColor>
#include <QImage>
#include <QString>

#include <cstring>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "../../tests/testzuege.h"
#include "cp1252.h"
#include "fahrplandaten.h"
#include "planadapter.h"
#include "sheetdienste.h"

// The plan document with a trains-changed hook, as the editor's.
class THookPlan : public TFahrplanDaten {
 public:
  std::function<void()> BeiZuegen;
  void ZuegeVeraendert() override {
    TFahrplanDaten::ZuegeVeraendert();
    if (BeiZuegen) BeiZuegen();
  }
};

// A plan with stations in a chain; station i has the given tracks "1", "2", ...
class TTestPlan {
 public:
  // Stations in a chain with the track counts (names "A", "B", ...).
  explicit TTestPlan(const std::vector<int> &gleise) {
    BahnhoefeDazu(Daten, gleise);
    Daten.ResetVeraendert();
  }
  THookPlan Daten;
  TFahrplanDatenZugriff Zugriff{Daten};

  PKnoten K(uint16_t bf) const { return Daten.NetzGraph.GetKnoten(bf); }
  ROrtRef Ort(uint16_t bf, uint16_t gleis) const { return ROrtRef{K(bf), gleis}; }

  // Appends a train; stops as (station, track, arrival, departure).
  struct Halt {
    uint16_t bf, gleis;
    int16_t an, ab;
  };
  uint16_t Zug(uint8_t regler, const char *name, const std::vector<Halt> &halte) {
    std::vector<RWaypoint> w;
    for (const Halt &h : halte) w.push_back(RWaypoint{ROrt{h.bf, h.gleis}, h.an, h.ab});
    RZugDaten d{};
    d.Regler = regler;
    std::strncpy(d.name, name, MaxZugName);
    Daten.ZugHinzufuegen(w.data(), static_cast<uint16_t>(w.size()), d);
    return Daten.ZuegeGetAnzahl();
  }
  std::vector<RHalt> Halte(uint16_t zug) const {
    std::vector<RHalt> v;
    for (uint16_t i = 1; i <= Zugriff.GetHaltAnzahl(zug); ++i) v.push_back(Zugriff.GetHalt(zug, i));
    return v;
  }
};

// Records status texts, redraws, questions (answered from a script) and beeps.
class TUmgebungsRecorder : public TUmgebung {
 public:
  std::vector<std::string> Status;
  int NeuZeichnenAnzahl = 0;
  struct Box {
    std::string text, caption;
    unsigned style;
  };
  std::vector<Box> Boxen;
  std::deque<int> Antworten;
  int Beeps = 0;

  void StatusZeile(const std::string &text) override { Status.push_back(text); }
  void AlleNeuZeichnen() override { ++NeuZeichnenAnzahl; }
  int MessageBox(TSheetDienste *, const std::string &text, const std::string &caption, unsigned style) override {
    Boxen.push_back({text, caption, style});
    if (Antworten.empty()) return 1;
    const int a = Antworten.front();
    Antworten.pop_front();
    return a;
  }
  void FehlerBeep() override { ++Beeps; }
  QString LetzterStatus() const {
    return Status.empty() ? QString() : QString::fromStdString(cp1252::toUtf8(Status.back()));
  }
};

// A sheet without a window: records invalidations, redraws and pointers.
class TSheetRecorder : public TSheetDienste {
 public:
  struct Inval {
    RFahrplanCursor p1, p2;
    bool erase;
  };
  std::vector<Inval> Invalidierungen;
  int NeuZeichnenAnzahl = 0;
  TZeiger Zeiger = TZeiger::pfeil;
  void UserInvalidate(const RFahrplanCursor &p1, const RFahrplanCursor &p2, bool erase) override {
    Invalidierungen.push_back({p1, p2, erase});
  }
  void NeuZeichnen() override { ++NeuZeichnenAnzahl; }
  void SetZeiger(TZeiger z) override { Zeiger = z; }
};

inline QString U(const std::string &cp) { return QString::fromStdString(cp1252::toUtf8(cp)); }

// Pixels of a colour in a picture.
inline int anzahl(const QImage &img, QColor farbe) {
  int n = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) n += img.pixelColor(x, y) == farbe;
  return n;
}
