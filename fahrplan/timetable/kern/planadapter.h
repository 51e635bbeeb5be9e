// The plan document as the timetable windows see it.
#pragma once

#include "fahrplandaten.h"
#include "planzugriff.h"

// Implements the windows' narrow view of the plan over a TFahrplanDaten that it refers to but does
// not own. It holds no data of its own, so several adapters over one document see the same trains
// and the same check index. A series of ErsterFehlerLive calls should be closed with
// LiveCheckEnde, because the request to keep the index stays set in the plan until that call or a
// plain ErsterFehlerInZug.
class TFahrplanDatenZugriff : public TPlanZugriff {
 public:
  explicit TFahrplanDatenZugriff(TFahrplanDaten &plan) : Plan(plan) {}
  // A reference, so the document has to outlive the adapter.
  TFahrplanDaten &Plan;

  uint16_t GleisAnzahl(PKnoten k) const override;
  std::string GleisBezeichnung(PKnoten k, uint16_t gleis) const override;
  std::string BahnhofsName(PKnoten k) const override;
  std::string KurzName(PKnoten k) const override;
  bool Benachbart(PKnoten a, PKnoten b) const override;

  bool LinieDa(TLinienFarbe f) const override;
  std::string LinienName(TLinienFarbe f) const override;
  std::vector<PKnoten> LinieAufbauen(TLinienFarbe f) override;
  void LinieUmdrehen(TLinienFarbe f) override;

  uint16_t ZuegeGetAnzahl() const override { return Plan.ZuegeGetAnzahl(); }
  uint8_t GetZugRegler(uint16_t zug) const override;
  std::string GetZugName(uint16_t zug) const override;
  uint16_t GetHaltAnzahl(uint16_t zug) const override;
  RHalt GetHalt(uint16_t zug, uint16_t nr) const override;
  void GetHalte(uint16_t zug, std::vector<RHalt> &halte) const override;
  void SetHalt(uint16_t zug, uint16_t nr, const RHalt &h) override;
  bool ZugHinzufuegen(const TEditZug &zug) override;
  bool ErsterFehlerInZug(uint16_t zug, const TEditZug *entered, std::string &text) override;
  bool ErsterFehlerLive(uint16_t zug, const TEditZug *entered, std::string &text) override;
  void LiveCheckEnde() override;

 private:
  // The first finding of train zug (0: entered) as the plan's check gives it.
  bool ersterFehler(uint16_t zug, const TEditZug *entered, std::string &text);

 public:
  // SetHalt and ZugHinzufuegen do not call this themselves; a caller can make several changes and
  // then announce them once.
  void ZuegeVeraendert() override { Plan.ZuegeVeraendert(); }

  // The station object of an identity.
  static Tnode *Knoten(PKnoten k) { return const_cast<Tnode *>(static_cast<const Tnode *>(k)); }
};
