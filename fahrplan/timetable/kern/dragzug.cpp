/*
 * Picks the arrival, departure, dwell or run nearest to a mouse click and lets the mouse shift it
 * in time or, for a dwell, to another track. PlaceCursor fills the one shared selection;
 * lMouseDown adds the backup, the permitted time range and the grab offset. MouseMove writes each
 * accepted position straight into the plan, so Backup is what undoes a drag in lMouseUp or
 * Abbrechen. Train and stop numbers count from 1, and AuswahlGueltig is asked before neighbouring
 * stops are read.
 */
#include "dragzug.h"

#include <cstdlib>
#include <limits>
#include <vector>

#include "meldungscodes.h"

TDragZug::TDragZug(TPlanZugriff &plan, const TEditorEinstellungen &einst, TUmgebung &umg)
    : plan_(plan), einst_(einst), umg_(umg) {}

// The plan can change while a selection stands, so its numbers are compared with the plan as it is
// now. An arrival needs a stop before it, a departure or run one after it: with 4 stops, Datum 4
// passes as Ankunft but not as Abfahrt or Fahrt. Callers rely on this when they read stop Datum -
// 1 or Datum + 1 unchecked.
bool TDragZug::AuswahlGueltig() const {
  const TDragZug_Cursor &c = DragZug_Cursor;
  if (c.TrefferArt == ta_nix || c.Fenster == nullptr) return false;
  if (c.zug < 1 || c.zug > plan_.ZuegeGetAnzahl()) return false;
  const uint16_t w = plan_.GetHaltAnzahl(c.zug);
  if (c.Datum < 1 || c.Datum > w) return false;
  switch (c.TrefferArt) {
    case Ankunft: return c.Datum > 1;
    case Abfahrt:
    case Fahrt: return c.Datum < w;
    default: return true;
  }
}

// Works out the marked area from the times the plan holds at this moment, so a move has to call it
// both before and after it changes a stop. An arrival takes in the run leading to it, a departure
// or run the one leading away.
void TDragZug::InvalidateCursor() {
  if (!AuswahlGueltig()) return;
  const TDragZug_Cursor &c = DragZug_Cursor;
  TSheetDienste &s = *c.Fenster;
  const RHalt h = plan_.GetHalt(c.zug, c.Datum);
  const RFahrplanCursor an{h.Ort, nullptr, h.anZeit};
  const RFahrplanCursor ab{h.Ort, nullptr, h.abZeit};
  if (c.TrefferArt != Fahrt) s.UserInvalidate(an, ab, true);
  if (c.TrefferArt == Ankunft) {
    const RHalt v = plan_.GetHalt(c.zug, c.Datum - 1);
    s.UserInvalidateFahrt(c.zug, RFahrplanCursor{v.Ort, nullptr, v.abZeit}, an, true);
  }
  if (c.TrefferArt == Abfahrt || c.TrefferArt == Fahrt) {
    const RHalt n = plan_.GetHalt(c.zug, c.Datum + 1);
    s.UserInvalidateFahrt(c.zug, ab, RFahrplanCursor{n.Ort, nullptr, n.anZeit}, true);
  }
}

// The repaint comes first: once the kind is ta_nix or Fenster is null, InvalidateCursor returns at
// once and the old mark would stay on the sheet.
void TDragZug::KillCursor() {
  InvalidateCursor();
  DragZug_Cursor.TrefferArt = ta_nix;
  DragZug_Cursor.Fenster = nullptr;
}

void TDragZug::SheetWeg(TSheetDienste *sheet) {
  // A selection elsewhere goes as well, its mark repainted there.
  if (DragZug_Cursor.Fenster != sheet) {
    KillCursor();
    return;
  }
  // Cleared by hand, because KillCursor would still call into the sheet that is going away.
  DragZug_Cursor.TrefferArt = ta_nix;
  DragZug_Cursor.Fenster = nullptr;
  if (DragAndDrop) konfliktEnde();
  DragAndDrop = false;
}

std::string TDragZug::MachStatusZeile() const {
  if (!AuswahlGueltig()) return W1252("nichts angewählt...");
  const TDragZug_Cursor &c = DragZug_Cursor;
  const std::string name = plan_.GetZugName(c.zug);
  const RHalt h = plan_.GetHalt(c.zug, c.Datum);
  const uint16_t w = plan_.GetHaltAnzahl(c.zug);
  switch (c.TrefferArt) {
    case Ankunft: {
      const RHalt v = plan_.GetHalt(c.zug, c.Datum - 1);
      return "Ankunft von " + name + " um " + Zeit2hmin(h.anZeit, true) +
             "; Fahrzeit=" + Zeit2hmin(h.anZeit - v.abZeit, false) +
             "; Aufenthalt=" + Zeit2hmin(h.abZeit - h.anZeit, false);
    }
    case Abfahrt: {
      const RHalt n = plan_.GetHalt(c.zug, c.Datum + 1);
      return "Abfahrt von " + name + " um " + Zeit2hmin(h.abZeit, true) +
             "; Aufenthalt=" + Zeit2hmin(h.abZeit - h.anZeit, false) +
             "; Fahrzeit=" + Zeit2hmin(n.anZeit - h.abZeit, false);
    }
    case Aufenthalt:
      return "Aufenthalt von " + name + " in " + Ort2String(plan_, h.Ort) +
             "; Aufenthalt=" + Zeit2hmin(h.abZeit - h.anZeit, false);
    case Fahrt: {
      (void)w;
      const RHalt n = plan_.GetHalt(c.zug, c.Datum + 1);
      return "Fahrt von " + name + " von " + Ort2String(plan_, h.Ort) + " nach " + Ort2String(plan_, n.Ort) +
             "; Fahrzeit=" + Zeit2hmin(n.anZeit - h.abZeit, false);
    }
    default: return W1252("nichts angewählt...");
  }
}

// Searches the whole plan for the candidate closest in time to the click, on the clicked track or
// line section. The old selection is dropped first, so a miss leaves nothing selected.
bool TDragZug::PlaceCursor(TSheetDienste &sheet, const RFahrplanCursor &cursor) {
  KillCursor();
  const int t = cursor.Zeit;
  unsigned best = std::numeric_limits<unsigned>::max();
  TDragZug_Cursor treffer;
  // The strict comparison lets the first of equally near candidates win: the lower train number,
  // then the earlier stop, then departure before dwell before arrival.
  auto kandidat = [&](int zeit, uint16_t zug, uint16_t datum, TTrefferArt art) {
    const unsigned d = static_cast<unsigned>(std::abs(zeit - t));
    if (d < best) {
      best = d;
      treffer = TDragZug_Cursor{zug, datum, art, &sheet};
    }
  };
  if (cursor.Ort.Knoten != nullptr) {
    const uint16_t k = plan_.ZuegeGetAnzahl();
    for (uint16_t z = 1; z <= k; ++z) {
      const uint16_t w = plan_.GetHaltAnzahl(z);
      if (cursor.Ort.Gleis != 0) {
        for (uint16_t i = 1; i <= w; ++i) {
          const RHalt h = plan_.GetHalt(z, i);
          if (!(h.Ort == cursor.Ort)) continue;
          // The 3 units of offset keep the three kinds apart even without a dwell: with arrival
          // and departure both at 100, the arrival counts at 97, the dwell at 100 and the
          // departure at 103, so a click at 102 takes the departure.
          if (i != w) kandidat(h.abZeit + 3, z, i, Abfahrt);
          kandidat((h.anZeit + h.abZeit) / 2, z, i, Aufenthalt);
          if (i != 1) kandidat(h.anZeit - 3, z, i, Ankunft);
        }
      } else if (w >= 2) {
        // Gleis 0 means the click lies between stations. A run matches when both its ends are
        // among the cursor's two nodes, whichever way it goes, and counts at its middle: 100 to
        // 120 is compared at 110.
        auto aufStrecke = [&](PKnoten n) { return n == cursor.Ort.Knoten || n == cursor.ZweitKnoten; };
        RHalt a = plan_.GetHalt(z, 1);
        for (uint16_t i = 1; i < w; ++i) {
          const RHalt b = plan_.GetHalt(z, i + 1);
          if (aufStrecke(a.Ort.Knoten) && aufStrecke(b.Ort.Knoten)) kandidat((b.anZeit + a.abZeit) / 2, z, i, Fahrt);
          a = b;
        }
      }
    }
  }
  // Without a candidate best still has its starting maximum, so this test covers that case too. A
  // distance of exactly MaxAbstand is still a hit.
  if (best > static_cast<unsigned>(MaxAbstand)) {
    umg_.StatusZeile(W1252("nichts angewählt..."));
    return false;
  }
  DragZug_Cursor = treffer;
  InvalidateCursor();
  umg_.StatusZeile(MachStatusZeile());
  return true;
}

// A train's runs and dwells invalidated in a sheet.
void ZugInvalidieren(TSheetDienste &sheet, const std::vector<RHalt> &halte) {
  // Every stop gives its dwell and, from the second on, the run from the stop before; an empty
  // list gives nothing.
  for (std::size_t i = 0; i < halte.size(); ++i) {
    const RHalt &h = halte[i];
    sheet.UserInvalidate(RFahrplanCursor{h.Ort, nullptr, h.anZeit}, RFahrplanCursor{h.Ort, nullptr, h.abZeit}, true);
    if (i > 0) {
      const RHalt &v = halte[i - 1];
      sheet.UserInvalidate(RFahrplanCursor{v.Ort, nullptr, v.abZeit}, RFahrplanCursor{h.Ort, nullptr, h.anZeit}, true);
    }
  }
}

// The status texts are Windows-1252, where byte 97 hex is a long dash.
std::string KonfliktStatus(const std::string &text, bool konflikt, const std::string &befund) {
  return konflikt ? text + " \x97 " + befund : text;
}

void TDragZug::pruefen(TSheetDienste &sheet) {
  std::string befund;
  const bool jetzt = plan_.ErsterFehlerLive(DragZug_Cursor.zug, nullptr, befund);
  // The text is renewed on every check, since the finding can change while the train stays in
  // conflict; the repaint below waits for the flag to flip.
  KonfliktText = jetzt ? befund : std::string();
  if (jetzt == Konflikt) return;
  Konflikt = jetzt;
  std::vector<RHalt> halte;
  plan_.GetHalte(DragZug_Cursor.zug, halte);
  ZugInvalidieren(sheet, halte);
}

void TDragZug::konfliktEnde() {
  Konflikt = false;
  KonfliktText.clear();
  plan_.LiveCheckEnde();
}

void TDragZug::lMouseDown(TSheetDienste &sheet, const RFahrplanCursor &cursor) {
  konfliktEnde();
  // A miss leaves DragAndDrop false, which makes the later move, release and cancel return at
  // once.
  DragAndDrop = PlaceCursor(sheet, cursor);
  if (!DragAndDrop) return;
  const TDragZug_Cursor &c = DragZug_Cursor;
  const uint16_t w = plan_.GetHaltAnzahl(c.zug);
  const RHalt h = plan_.GetHalt(c.zug, c.Datum);
  Backup[0] = h;
  sheet.SetZeiger(c.TrefferArt == Aufenthalt ? TZeiger::horizontalPfeil : TZeiger::vertikalPfeil);
  const int t = cursor.Zeit;
  const bool erster = c.Datum == 1, letzter = c.Datum == w;
  // Both limits are inclusive. For an arrival with the previous departure at 100 and its own
  // departure at 130 they are 101 and 130; the last stop has no onward departure to respect. The
  // offset keeps the grabbed point under the mouse: grabbing an arrival of 120 at 117 stores -3,
  // so a cursor at 125 later means 128.
  switch (c.TrefferArt) {
    case Ankunft:
      Minimum = plan_.GetHalt(c.zug, c.Datum - 1).abZeit + 1;
      Maximum = letzter ? maxZeit : h.abZeit;
      CursorZeitVersatz = t - h.anZeit;
      break;
    case Abfahrt:
      Minimum = erster ? minZeit : h.anZeit;
      Maximum = plan_.GetHalt(c.zug, c.Datum + 1).anZeit - 1;
      CursorZeitVersatz = t - h.abZeit;
      break;
    // A dwell changes only its track, so the full time range is let through.
    case Aufenthalt:
      Minimum = minZeit;
      Maximum = maxZeit;
      CursorZeitVersatz = t - h.anZeit;
      break;
    // The limits hold for the departure, but the arrival moves along, so the running time is taken
    // off the upper one. A run from 100 to 120 with the next departure at 125 may start at 105 at
    // the latest.
    case Fahrt: {
      const RHalt n = plan_.GetHalt(c.zug, c.Datum + 1);
      Backup[1] = n;
      const int fahrzeit = n.anZeit - h.abZeit;
      Minimum = erster ? minZeit : h.anZeit;
      Maximum = (c.Datum + 1 == w) ? maxZeit - fahrzeit : n.abZeit - fahrzeit;
      CursorZeitVersatz = t - h.abZeit;
      break;
    }
    default: break;
  }
}

// A position outside the limits only changes the status line; the train stays at the last accepted
// one.
void TDragZug::MouseMove(TSheetDienste &sheet, const RFahrplanCursor &cursor) {
  if (!DragAndDrop || !AuswahlGueltig()) return;
  const TDragZug_Cursor c = DragZug_Cursor;
  const int z = cursor.Zeit - CursorZeitVersatz;
  if (z < Minimum) {
    umg_.StatusZeile(W1252("zu früh!!!!!!!!!!"));
    return;
  }
  if (z > Maximum) {
    umg_.StatusZeile(W1252("zu spät"));
    return;
  }
  // Has to run while the plan still holds the old times, or the mark at the old place would not be
  // repainted.
  InvalidateCursor();
  const uint16_t w = plan_.GetHaltAnzahl(c.zug);
  RHalt h = plan_.GetHalt(c.zug, c.Datum);
  const bool hatNaechsten = c.Datum < w;
  // The empty stop is never read: only a run uses n, and a valid run has a next stop.
  RHalt n = hatNaechsten ? plan_.GetHalt(c.zug, c.Datum + 1) : RHalt{};
  bool geaendert = true;
  bool ganzNeu = false;
  switch (c.TrefferArt) {
    case Ankunft: h.anZeit = static_cast<TZeit>(z); break;
    case Abfahrt: h.abZeit = static_cast<TZeit>(z); break;
    case Fahrt: {
      // The running time is kept: a run from 100 to 120 moved to 103 arrives at 123.
      const int r = n.anZeit - h.abZeit;
      h.abZeit = static_cast<TZeit>(z);
      n.anZeit = static_cast<TZeit>(z + r);
      break;
    }
    case Aufenthalt:
      // A dwell accepts only another track of its own station. The adjoining runs then end in a
      // different column, so the whole sheet is redrawn instead of the mark alone.
      geaendert = cursor.Ort.Knoten == h.Ort.Knoten && cursor.Ort.Gleis != 0;
      if (geaendert && cursor.Ort.Gleis != h.Ort.Gleis) {
        h.Ort.Gleis = cursor.Ort.Gleis;
        ganzNeu = true;
      }
      break;
    default: break;
  }
  // The ends of the train: at the first stop only the departure counts, at the
  // last only the arrival. A run onto the last stop keeps that stop's times
  // equal also when the run starts at the first stop.
  if (c.Datum == 1) h.anZeit = h.abZeit;
  if (c.Datum == w) h.abZeit = h.anZeit;
  if (c.TrefferArt == Fahrt && c.Datum + 1 == w) n.abZeit = n.anZeit;
  plan_.SetHalt(c.zug, c.Datum, h);
  if (c.TrefferArt == Fahrt) plan_.SetHalt(c.zug, c.Datum + 1, n);
  if (ganzNeu) sheet.NeuZeichnen();
  if (geaendert) {
    // Comes after SetHalt, because the check reads the train from the plan, and before the status
    // line, which shows its result.
    pruefen(sheet);
    umg_.StatusZeile(KonfliktStatus(MachStatusZeile(), Konflikt, KonfliktText));
    InvalidateCursor();
  }
}

void TDragZug::lMouseUp(TSheetDienste &sheet) {
  if (!DragAndDrop) return;
  sheet.SetZeiger(TZeiger::pfeil);
  // Cleared before the question below, so that moves arriving while it is open no longer change
  // the train.
  DragAndDrop = false;
  konfliktEnde();
  if (!AuswahlGueltig()) return;
  const TDragZug_Cursor c = DragZug_Cursor;
  // A train that the drag left as it was is not asked about (a mere click).
  const bool geaendert = plan_.GetHalt(c.zug, c.Datum) != Backup[0] ||
                         (c.TrefferArt == Fahrt && plan_.GetHalt(c.zug, c.Datum + 1) != Backup[1]);
  // The moves changed the plan already; the step takes them when it closes,
  // and nothing when the check question puts the stops back.
  const TPlanSchritt schritt(plan_, W1252("Zug „") + plan_.GetZugName(c.zug) + W1252("“ verschoben"));
  std::string befund;
  if (geaendert && einst_.AutoCheck() && plan_.ErsterFehlerInZug(c.zug, nullptr, befund)) {
    const int a = umg_.MessageBox(&sheet, befund, "Daten inkonsistent! Trotzdem nehmen?", mbcodes::MB_OKCANCEL);
    if (a != mbcodes::IDOK) {
      // With the old stops back in place the function returns without announcing a change of the
      // trains.
      plan_.SetHalt(c.zug, c.Datum, Backup[0]);
      if (c.TrefferArt == Fahrt) plan_.SetHalt(c.zug, c.Datum + 1, Backup[1]);
      umg_.AlleNeuZeichnen();
      return;
    }
  }
  plan_.ZuegeVeraendert();
}

bool TDragZug::Abbrechen(TSheetDienste &sheet) {
  if (!DragAndDrop) return false;
  DragAndDrop = false;
  konfliktEnde();
  sheet.SetZeiger(TZeiger::pfeil);
  if (AuswahlGueltig()) {
    const TDragZug_Cursor &c = DragZug_Cursor;
    plan_.SetHalt(c.zug, c.Datum, Backup[0]);
    // Backup[1] is filled for runs only; for other kinds it can hold a stop of an earlier drag.
    if (c.TrefferArt == Fahrt) plan_.SetHalt(c.zug, c.Datum + 1, Backup[1]);
    umg_.StatusZeile(MachStatusZeile());
  }
  umg_.AlleNeuZeichnen();
  return true;
}

// Selects without starting a drag: Backup, limits and offset stay as they are.
void TDragZug::rMouseDown(TSheetDienste &sheet, const RFahrplanCursor &cursor) {
  if (!PlaceCursor(sheet, cursor)) umg_.FehlerBeep();
}
