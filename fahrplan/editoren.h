// The timetable windows inside the editor: their module state for the whole
// program run (train entry, dragging, pointers, fonts) over the editor's plan
// document and settings, and the plan's lines with their windows as the
// document's hooks see them.
#pragma once

#include <QRect>
#include <QString>

#include <memory>
#include <string>

#include "editordaten.h"
#include "editorfenster.h"
#include "einstellungen.h"
#include "line.h"
#include "planadapter.h"
#include "planzugriff.h"

class QWidget;
class TEditorFenster;
class TNewMDIWindow;
class TTimetableModul;

// The editor's plan document as the timetable windows see it.
class TEditorPlanZugriff : public TPlanZugriff {
 public:
  explicit TEditorPlanZugriff(TEditorFahrplanDaten &plan) : plan_(plan) {}

  uint16_t GleisAnzahl(PKnoten k) const override { return z().GleisAnzahl(k); }
  std::string GleisBezeichnung(PKnoten k, uint16_t gleis) const override { return z().GleisBezeichnung(k, gleis); }
  std::string BahnhofsName(PKnoten k) const override { return z().BahnhofsName(k); }
  std::string KurzName(PKnoten k) const override { return z().KurzName(k); }
  bool Benachbart(PKnoten a, PKnoten b) const override { return z().Benachbart(a, b); }

  bool LinieDa(TLinienFarbe f) const override { return z().LinieDa(f); }
  std::string LinienName(TLinienFarbe f) const override { return z().LinienName(f); }
  std::vector<PKnoten> LinieAufbauen(TLinienFarbe f) override { return z().LinieAufbauen(f); }
  void LinieUmdrehen(TLinienFarbe f) override { z().LinieUmdrehen(f); }

  uint16_t ZuegeGetAnzahl() const override { return z().ZuegeGetAnzahl(); }
  uint8_t GetZugRegler(uint16_t zug) const override { return z().GetZugRegler(zug); }
  std::string GetZugName(uint16_t zug) const override { return z().GetZugName(zug); }
  uint16_t GetHaltAnzahl(uint16_t zug) const override { return z().GetHaltAnzahl(zug); }
  RHalt GetHalt(uint16_t zug, uint16_t nr) const override { return z().GetHalt(zug, nr); }
  void GetHalte(uint16_t zug, std::vector<RHalt> &halte) const override { z().GetHalte(zug, halte); }
  void SetHalt(uint16_t zug, uint16_t nr, const RHalt &h) override { z().SetHalt(zug, nr, h); }
  bool ZugHinzufuegen(const TEditZug &zug) override { return z().ZugHinzufuegen(zug); }
  bool ErsterFehlerInZug(uint16_t zug, const TEditZug *entered, std::string &text) override {
    return z().ErsterFehlerInZug(zug, entered, text);
  }
  bool ErsterFehlerLive(uint16_t zug, const TEditZug *entered, std::string &text) override {
    return z().ErsterFehlerLive(zug, entered, text);
  }
  void LiveCheckEnde() override { z().LiveCheckEnde(); }
  void ZuegeVeraendert() override { z().ZuegeVeraendert(); }
  void SchrittOeffnen(const std::string &name) override { plan_.SchrittOeffnen(name); }
  void SchrittSchliessen() override { plan_.SchrittSchliessen(); }

 private:
  TFahrplanDatenZugriff z() const { return TFahrplanDatenZugriff(plan_); }
  TEditorFahrplanDaten &plan_;
};

// The editor's settings (ZeitZoom, ZeitRaster, AutoCheck, FarbBalkenZeigen) as
// the timetable windows read them: the option objects' present values.
class TEditorOptionen : public TEditorEinstellungen {
 public:
  explicit TEditorOptionen(const TEinstellungen &e) : e_(e) {}
  TZeitZoom ZeitZoom() const override;
  TZeitRaster ZeitRaster() const override;
  bool AutoCheck() const override;
  bool FarbBalkenZeigen() const override;

 private:
  const TEinstellungen &e_;
};

// The dialog "Zug starten": the edit-and-list dialog with the default name and
// the six regulator colours, the first one chosen. name is Windows-1252;
// farbe is the chosen colour (0 = keine). True on OK.
bool ZugStartenDialog(QWidget *owner, std::string &name, int &farbe);

// The timetable windows' module over the plan document and the settings.
class TEditorModul {
 public:
  // Train entry with its pointers, fonts, drag state; the dialog "Zug starten".
  TEditorModul(TEditorFahrplanDaten &plan, const TEinstellungen &einstellungen);
  ~TEditorModul();
  TEditorModul(const TEditorModul &) = delete;
  TEditorModul &operator=(const TEditorModul &) = delete;

  TTimetableModul &Modul() { return *modul_; }
  const TTimetableModul &Modul() const { return *modul_; }

 private:
  TEditorPlanZugriff plan_;
  TEditorOptionen optionen_;
  std::unique_ptr<TTimetableModul> modul_;
};

// The plan's lines with their timetable windows in a frame; the plan document
// reaches them through its hooks.
class TEditorLinien : public TEditorFensterVerwaltung {
 public:
  TEditorLinien(TTimetableModul &modul, TNewMDIWindow *frame) : Lines(modul, frame), modul_(modul), frame_(frame) {}

  TLineArray Lines;

  void EditorenNeueDaten() override;
  void EditorenNeuZeichnen() override;
  void EditorenZeitspanneNeuZeichnen(int von, int bis) override;
  void ZugEingabeBeenden() override { Lines.ZugEingabeBeenden(); }
  bool Beschaeftigt() const override;
  void AuswahlVerwerfen() override;

  // The size a timetable window gets when it is first shown in its normal
  // size: three quarters of the document area, cascaded by the line's colour
  // (0..5), inside the area.
  static QRect NormalGroesse(QSize bereich, int nr);

 private:
  // Windows made since the last call: they lay out their columns again when
  // they leave the minimised state, and get a usable normal size the first
  // time they are shown in it (they are made minimised, without one).
  void neueFenster();
  TTimetableModul &modul_;
  TNewMDIWindow *frame_;
};
