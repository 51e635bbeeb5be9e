/*
 * Builds a new train stop by stop from mouse presses and hands it to the plan when it is accepted.
 * A press leads from es_start, es_ziel or es_weiter to the state of the same name with an A, moves
 * then adjust the last stop, and the release confirms it or takes it back. After the start,
 * arrivals and onward departures take turns. Until Accept the train lives only in EditierterZug.
 * The checks and texts read the stored Cursor, so StoreCursor has to come first.
 */
#include "insertzug.h"

#include <cmath>

#include "cp1252.h"
#include "meldungscodes.h"

// Literals with umlauts are written in UTF-8 and need this conversion; pure ASCII ones are the
// same in Windows-1252 and go without it.
std::string W1252(const char *utf8) { return cp1252::fromUtf8(utf8); }

// Gleis 0 stands for the open line behind a station. The null node is sorted out first, as it has
// no station name to look up.
std::string Ort2String(const TPlanZugriff &plan, const ROrtRef &ort) {
  if (ort.Knoten == nullptr) return "nirgendwo";
  if (ort.Gleis == 0) return "Strecke hinter " + plan.BahnhofsName(ort.Knoten);
  return plan.BahnhofsName(ort.Knoten) + " auf Gleis " + plan.GleisBezeichnung(ort.Knoten, ort.Gleis);
}

TInsertZug::TInsertZug(TPlanZugriff &plan, const TEditorEinstellungen &einst, TUmgebung &umg)
    : plan_(plan), einst_(einst), umg_(umg) {}

int TInsertZug::Rastern(int zeit, TZeitRaster raster) {
  static const int schritte[] = {1, 2, 5, 10};
  // Values beyond Raster_10 fall back to the step of 1.
  const int r = schritte[raster <= Raster_10 ? raster : 0];
  // With step 5, 12 becomes 10 and 13 becomes 15. In the default rounding mode a tie goes to the
  // even multiple: with step 10, 25 becomes 20 but 35 becomes 40.
  return static_cast<int>(std::nearbyint(double(zeit) / r)) * r;
}

void TInsertZug::StoreCursor(const RFahrplanCursor &p) {
  Cursor = p;
  Cursor.Zeit = static_cast<TZeit>(Rastern(p.Zeit, einst_.ZeitRaster()));
}

bool TInsertZug::CursorGueltig() const {
  return Cursor.Ort.Knoten != nullptr && Cursor.Ort.Gleis != 0 && RangeCheckZeit(Cursor.Zeit);
}

// The stop being placed is already the last in the list, so the one to start from is the last but
// one. The arrival must be strictly later: after a departure at 100, 100 is refused and 101
// accepted.
bool TInsertZug::ZielGueltig() const {
  const auto &h = EditierterZug.Halte;
  if (!CursorGueltig() || h.size() < 2) return false;
  const RHalt &vorher = h[h.size() - 2];
  return plan_.Benachbart(Cursor.Ort.Knoten, vorher.Ort.Knoten) && Cursor.Zeit > vorher.abZeit;
}

// Here the last stop itself is the reference. Equal times are allowed, which is a train passing
// through.
bool TInsertZug::WeiterGueltig() const {
  const auto &h = EditierterZug.Halte;
  if (!CursorGueltig() || h.empty()) return false;
  const RHalt &letzter = h.back();
  return Cursor.Ort == letzter.Ort && Cursor.Zeit >= letzter.anZeit;
}

std::string TInsertZug::Cursor2String() const {
  return Ort2String(plan_, Cursor.Ort) + " um " + Zeit2hmin(Cursor.Zeit, true);
}

// Counts up first, so a counter at 4 gives "Zug #5". Dropping the train does not give the number
// back.
std::string TInsertZug::NeuerZugName() {
  ++ZugCounter;
  return "Zug #" + std::to_string(ZugCounter);
}

void TInsertZug::Start(uint8_t farbe, const std::string &name) {
  // Has to come first: Reset drops an unfinished train and sets Status to es_nix, which would undo
  // the lines below.
  Reset();
  Status = es_start;
  EditierterZug.Regler = farbe;
  // Cut to what the plan stores, so that the name drawn is the name kept.
  EditierterZug.Name = name.substr(0, MaxZugName);
}

void TInsertZug::Reset() {
  Status = es_nix;
  Konflikt = false;
  KonfliktText.clear();
  plan_.LiveCheckEnde();
  EditierterZug.Halte.clear();
  altCursor = RFahrplanCursor{};
  umg_.AlleNeuZeichnen();
}

// At the start or a destination the press appends a provisional stop with equal times; for the
// onward journey it adds none, as the departure of the last stop is what gets dragged.
void TInsertZug::MouseDown(TSheetDienste &sheet, const RFahrplanCursor &p) {
  StoreCursor(p);
  switch (Status) {
    case es_start:
    case es_ziel:
      EditierterZug.Halte.push_back(RHalt{Cursor.Ort, Cursor.Zeit, Cursor.Zeit});
      Status = Status == es_start ? es_startA : es_zielA;
      break;
    case es_weiter: Status = es_weiterA; break;
    default: return;  // idle, or a press while held (the sheet's capture prevents it)
  }
  // A null node means that no rubber band needs erasing yet. The call after it gives feedback at
  // the press, before the first move.
  altCursor.Ort.Knoten = nullptr;
  bewegen(sheet);
}

void TInsertZug::MouseMove(TSheetDienste &sheet, const RFahrplanCursor &p) {
  StoreCursor(p);
  switch (Status) {
    case es_start:
      umg_.StatusZeile(Cursor2String());
      sheet.SetZeiger(TZeiger::start);
      break;
    case es_ziel:
      umg_.StatusZeile(Cursor2String());
      sheet.SetZeiger(TZeiger::ziel);
      break;
    case es_weiter:
      umg_.StatusZeile(Cursor2String());
      sheet.SetZeiger(TZeiger::weiter);
      break;
    case es_startA:
    case es_zielA:
    case es_weiterA: bewegen(sheet); break;
    case es_nix: break;
  }
}

// Takes the cursor into the last stop on every move, valid or not; validity decides only the
// pointer, the text, the check and the rubber band. MouseUp removes what turns out invalid.
void TInsertZug::bewegen(TSheetDienste &sheet) {
  auto &h = EditierterZug.Halte;
  const RHalt neu{Cursor.Ort, Cursor.Zeit, Cursor.Zeit};
  switch (Status) {
    case es_startA:
      h.front() = neu;
      umg_.StatusZeile("Start: " + Cursor2String());
      sheet.SetZeiger(CursorGueltig() ? TZeiger::start : TZeiger::totenkopf);
      break;
    case es_zielA: {
      h.back() = neu;
      const RHalt &vorher = h[h.size() - 2];
      const RFahrplanCursor bezug{vorher.Ort, nullptr, vorher.abZeit};
      const bool gueltig = ZielGueltig();
      // Runs before the status text is put together, since that reads Konflikt and KonfliktText.
      pruefen(sheet, gueltig);
      if (gueltig) {
        umg_.StatusZeile(
            KonfliktStatus("Fahrzeit: " + Zeit2hmin(Cursor.Zeit - vorher.abZeit, false) + ";  Ziel: " + Cursor2String(),
                           Konflikt, KonfliktText));
        sheet.SetZeiger(TZeiger::ziel);
      } else if (CursorGueltig()) {
        umg_.StatusZeile(W1252("Zug muß in benachbartem Bahnhof zu späterer Zeit ankommen!!!"));
        sheet.SetZeiger(TZeiger::totenkopf);
      } else {
        umg_.StatusZeile(
            W1252("Eingabe ungültig (was machst du da eigentlich??"
                  "?)"));
        sheet.SetZeiger(TZeiger::totenkopf);
      }
      gummiband(sheet, bezug, gueltig);
      break;
    }
    case es_weiterA: {
      RHalt &letzter = h.back();
      // Only the time is taken over. The track under the mouse merely has to match for the
      // position to be valid.
      letzter.abZeit = Cursor.Zeit;
      const RFahrplanCursor bezug{letzter.Ort, nullptr, letzter.anZeit};
      const bool gueltig = WeiterGueltig();
      pruefen(sheet, gueltig);
      if (gueltig) {
        // With an arrival at 100, a cursor at 100 reads as passing through and one at 104 as a
        // dwell of 4.
        const std::string text =
            Cursor.Zeit == letzter.anZeit
                ? "Durchfahrt in " + Cursor2String()
                : "Aufenthalt " + Zeit2hmin(Cursor.Zeit - letzter.anZeit, false) + " in " + Cursor2String();
        umg_.StatusZeile(KonfliktStatus(text, Konflikt, KonfliktText));
        sheet.SetZeiger(TZeiger::weiter);
      } else if (CursorGueltig()) {
        umg_.StatusZeile(W1252("Zug kann nur von gleichem Gleis zu späterer Zeit weiterfahren!!! (Blödmann)"));
        sheet.SetZeiger(TZeiger::totenkopf);
      } else {
        umg_.StatusZeile(
            W1252("Eingabe ungültig (wo hälst du eigentlich die Maus hin??"
                  "?)"));
        sheet.SetZeiger(TZeiger::totenkopf);
      }
      gummiband(sheet, bezug, gueltig);
      break;
    }
    default: break;
  }
}

// An invalid position counts as free of findings, so a conflict shown before goes away. The check
// gets a copy, which leaves the times being dragged untouched.
void TInsertZug::pruefen(TSheetDienste &sheet, bool gueltig) {
  bool jetzt = false;
  std::string befund;
  if (gueltig && EditierterZug.Halte.size() >= 2) {
    // While the departure from the last stop is dragged the train goes on from
    // there: that dwell counts; otherwise the train as it would be taken now.
    TEditZug zug = EditierterZug;
    if (Status == es_weiterA)
      zug.FaehrtWeiter = true;
    else
      zug.Halte.back().abZeit = zug.Halte.back().anZeit;
    // Number 0 goes with the pointer because the train is not in the plan yet.
    jetzt = plan_.ErsterFehlerLive(0, &zug, befund);
  }
  KonfliktText = jetzt ? befund : std::string();
  if (jetzt == Konflikt) return;
  Konflikt = jetzt;
  ZugInvalidieren(sheet, EditierterZug.Halte);
}

// Repaints the band last shown, then the new one, and remembers its end in altCursor for the next
// move. An invalid position shows no band and leaves a null node, so nothing is erased next time.
void TInsertZug::gummiband(TSheetDienste &sheet, const RFahrplanCursor &bezug, bool gueltig) {
  if (altCursor.Ort.Knoten != nullptr) sheet.UserInvalidate(bezug, altCursor, true);
  if (gueltig) {
    sheet.UserInvalidate(bezug, Cursor, false);
    altCursor = Cursor;
  } else {
    altCursor.Ort.Knoten = nullptr;
  }
}

// On true the caller takes back the last press. On false Reset has already emptied the train, so
// the caller must not touch its stops any more.
bool TInsertZug::wiederholen(TSheetDienste &sheet, const char *grund) {
  const std::string text = W1252(grund) + " (" + Cursor2String() + ")";
  const int a = umg_.MessageBox(&sheet, text, "Letzten Klick wiederholen!!?", mbcodes::MB_RETRYCANCEL);
  if (a == mbcodes::IDRETRY) return true;
  umg_.FehlerBeep();
  Reset();
  return false;
}

// The release brings no position of its own: it is judged by the Cursor of the last press or move.
void TInsertZug::MouseUp(TSheetDienste &sheet) {
  auto &h = EditierterZug.Halte;
  Konflikt = false;
  KonfliktText.clear();
  switch (Status) {
    case es_startA:
      if (CursorGueltig()) {
        Status = es_ziel;
        umg_.StatusZeile("Start in " + Cursor2String());
        umg_.AlleNeuZeichnen();
      } else if (wiederholen(sheet, "Ungültige Startposition")) {
        // Removes the provisional stop the press appended, so that the next press can append it
        // anew.
        h.pop_back();
        Status = es_start;
        sheet.NeuZeichnen();
      }
      break;
    case es_zielA:
      if (ZielGueltig()) {
        Status = es_weiter;
        umg_.StatusZeile("Ankunft in " + Cursor2String());
        umg_.AlleNeuZeichnen();
      } else if (wiederholen(sheet, "Ungültige Zielposition")) {
        h.pop_back();
        Status = es_ziel;
        sheet.NeuZeichnen();
      }
      break;
    case es_weiterA:
      if (WeiterGueltig()) {
        // An onward departure is followed by another arrival, which closes the circle between
        // es_ziel and es_weiter.
        Status = es_ziel;
        umg_.StatusZeile("Weiterfahrt von " + Cursor2String());
        umg_.AlleNeuZeichnen();
      } else if (wiederholen(sheet, "Ungültige Startposition für Weiterfahrt")) {
        // The stop was confirmed earlier and stays; only its departure returns to the arrival
        // time, as it was before the press.
        h.back().abZeit = h.back().anZeit;
        Status = es_weiter;
        sheet.NeuZeichnen();
      }
      break;
    default: break;
  }
  altCursor.Ort.Knoten = nullptr;
}

// Takes back only the press that is still held and keeps the stops confirmed before it. Without a
// held press it changes nothing and returns false.
bool TInsertZug::Abbrechen(TSheetDienste &sheet) {
  auto &h = EditierterZug.Halte;
  switch (Status) {
    case es_startA:
    case es_zielA:
      h.pop_back();
      Status = Status == es_startA ? es_start : es_ziel;
      break;
    case es_weiterA:
      h.back().abZeit = h.back().anZeit;
      Status = es_weiter;
      break;
    default: return false;
  }
  if (Konflikt) ZugInvalidieren(sheet, h);
  Konflikt = false;
  KonfliktText.clear();
  plan_.LiveCheckEnde();
  altCursor.Ort.Knoten = nullptr;
  // Only es_start, es_ziel and es_weiter can occur here, so the last branch means es_weiter.
  sheet.SetZeiger(Status == es_start ? TZeiger::start : Status == es_ziel ? TZeiger::ziel : TZeiger::weiter);
  umg_.StatusZeile(Cursor2String());
  umg_.AlleNeuZeichnen();
  return true;
}

// Apart from a held button, every way through ends idle with an empty train, also when the train
// is incomplete, declined at the question or refused by the plan.
void TInsertZug::Accept(TSheetDienste *fenster) {
  using namespace mbcodes;
  auto &h = EditierterZug.Halte;
  switch (Status) {
    case es_startA:
    case es_zielA:
    case es_weiterA: return;  // the mouse button is held: the command waits for the release
    case es_nix:
      umg_.MessageBox(fenster, "Sie haben doch gar keinen Zug in der Mache!?!", "Eingabefehler!", MB_OK);
      break;
    case es_start: umg_.MessageBox(fenster, "Erst Zug zuende malen!", "Eingabefehler", MB_OK); break;
    case es_ziel:
    case es_weiter:
      // es_ziel is already reached with the start alone, so the state does not prove that there is
      // a run.
      if (h.size() < 2) {
        umg_.MessageBox(fenster, "Erst Zug zuende malen!", "Eingabefehler", MB_OK);
        break;
      }
      {
        // KillAufenthaltAmEnde first, so that the check sees the train that is taken.
        h.back().abZeit = h.back().anZeit;
        plan_.LiveCheckEnde();
        // Stays true when AutoCheck is off or nothing is found; the user is asked only about a
        // finding.
        bool nehmen = true;
        std::string befund;
        if (einst_.AutoCheck() && plan_.ErsterFehlerInZug(0, &EditierterZug, befund))
          nehmen = umg_.MessageBox(fenster, befund, "Daten inkonsistent! Trotzdem nehmen?", MB_OKCANCEL) == IDOK;
        if (nehmen) {
          // Opened before the train is added, so that the addition falls within the step.
          const TPlanSchritt schritt(plan_, W1252("Zug „") + EditierterZug.Name + W1252("“ eingegeben"));
          // A false result means the plan did not take the train; the user is told and no change
          // is announced.
          if (plan_.ZugHinzufuegen(EditierterZug))
            plan_.ZuegeVeraendert();
          else
            umg_.MessageBox(fenster,
                            W1252("Der Zug kann nicht übernommen werden: der Fahrplan hat schon zu viele Züge "
                                  "oder der Zug zu viele Halte."),
                            "Fehler!", MB_OK | MB_ICONSTOP);
        }
      }
      break;
  }
  Status = es_nix;
  h.clear();
  altCursor = RFahrplanCursor{};
  umg_.AlleNeuZeichnen();
}
