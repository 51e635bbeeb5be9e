/*
 * Carries out two commands on the plan: inserting a train on a path chosen in a dialog, and
 * shifting the marked train until its conflicts are gone. Both give up while a drag is running,
 * and both read the marked train before they kill the drag cursor it is read from. The plan
 * changes only after the user's consent, under a TSchritt opened just before, and ZuegeVeraendert
 * follows only when the change succeeded. The result is true only then.
 */
#include "trassenbefehle.h"

#include <QString>

#include <algorithm>
#include <vector>

#include "editorfenster.h"
#include "modul.h"
#include "platform/messagebox.h"
#include "platform/text.h"
#include "schritt.h"
#include "sitzung.h"
#include "trassendialog.h"
#include "trasse.h"

using namespace platform;

namespace {

// The marked train of the timetable windows, 0 when none.
uint16_t MarkierterZug(TEditorSitzung &s) {
  // The cursor's train number counts only with a hit and a valid selection; otherwise the answer
  // is 0, which no train has.
  const TDragZug &d = s.Modul().DragZug;
  return d.DragZug_Cursor.TrefferArt != ta_nix && d.AuswahlGueltig() ? d.DragZug_Cursor.zug : 0;
}

// Scrolls the window to the hour of the chosen ghost's departure when the
// ghost is not all in view.
void Zeigen(TEditorFenster &f, const RGeisterzuege &g) {
  // The sign is tested before the cast, since -1 as size_t would index far outside Zuege.
  if (g.Markiert < 0 || g.Zuege[static_cast<std::size_t>(g.Markiert)].Halte.empty()) return;
  const std::vector<RHalt> &h = g.Zuege[static_cast<std::size_t>(g.Markiert)].Halte;
  const int von = h.front().abZeit, bis = h.back().anZeit;
  const int oben = f.Umrechner.GetFensterObenZeit(), unten = f.Umrechner.Y2Zeit(f.Sheet->Client()->height());
  if (von >= oben && bis <= unten) return;
  // The position counts hours and is capped so that the last page stays full: with Gesammt 24 and
  // Seite 10 the cap is 14, so a departure at 1200 (hour 20) scrolls to 14, one at 470 to 7.
  const int hoechste = std::max(0, int(f.Vertical->Gesammt) - int(f.Vertical->Seite));
  f.Vertical->SetPosition(static_cast<uint16_t>(std::min(von / 60, hoechste)));
}

QString InAnfuehrung(const std::string &w1252) { return QStringLiteral("„") + fromCp1252(w1252) + QStringLiteral("“"); }

}  // namespace

bool CMTrasseSuchen(TEditorSitzung &s, QWidget *owner, TEditorFenster *fenster) {
  if (fenster == nullptr)
    for (uint16_t nr = 1; nr <= 6 && fenster == nullptr; ++nr) fenster = s.EditorFenster(nr);
  if (fenster == nullptr || fenster->AnzahlBahnhoefe() < 2) {
    MessageBox(owner, QStringLiteral("Eine Trasse wird auf einer Fahrplanlinie gesucht; es gibt noch keine."),
               QStringLiteral("Trasse suchen"), MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  // A train being entered stays as it is; a drag holds the mouse.
  if (!s.Modul().DragZug.Idle()) return false;
  TEditorFahrplanDaten &plan = s.Plan();
  std::vector<uint16_t> bahnhoefe;
  for (PKnoten k : fenster->Pfad()) bahnhoefe.push_back(static_cast<const Tnode *>(k)->Index);
  const uint16_t vorbild = MarkierterZug(s);
  s.Modul().DragZug.KillCursor();
  TTimetableModul &modul = s.Modul();
  // The callback also runs from the dialog's destructor, so modul and fenster must outlive d.
  TTrassenDialog d(owner, plan, bahnhoefe, vorbild, [&modul, fenster](const RGeisterzuege &g) {
    modul.GeisterZeigen(g);
    Zeigen(*fenster, g);
  });
  if (d.Execute() != TDialog::IDOK) return false;
  RZugDaten daten{};
  daten.Regler = d.Regler();
  FeldSetzen(daten.name, d.ZugName());
  const std::vector<RWaypoint> wps = TrassenWaypoints(d.Gewaehlt());
  TSchritt schritt(s, "Zug „%s“ eingefügt", d.ZugName());
  if (plan.ZugHinzufuegen(wps.data(), static_cast<uint16_t>(wps.size()), daten) != 0) {
    MessageBox(owner, QStringLiteral("Der Zug kann nicht übernommen werden: der Fahrplan hat schon zu viele Züge."),
               QStringLiteral("Trasse suchen"), MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  plan.ZuegeVeraendert();
  return true;
}

bool CMKonfliktLoesen(TEditorSitzung &s, QWidget *owner) {
  const QString titel = QStringLiteral("Konflikt lösen");
  if (!s.Modul().DragZug.Idle()) return false;
  const uint16_t zug = MarkierterZug(s);
  TEditorFahrplanDaten &plan = s.Plan();
  if (zug == 0) {
    MessageBox(owner, QStringLiteral("Erst einen Zug anwählen, dann seine Konflikte lösen!"), titel, MB_OK);
    return false;
  }
  const std::string name = plan.ZugArray.GetZug(zug)->GetName();
  const RKonfliktLoesung l = KonfliktLoesen(plan, zug);
  if (!l.Konflikte) {
    MessageBox(owner, QStringLiteral("Zug %1 hat keine Konflikte.").arg(InAnfuehrung(name)), titel, MB_OK);
    return false;
  }
  if (!l.Gefunden) {
    MessageBox(owner,
               QStringLiteral("Keine Verschiebung innerhalb des Tages löst alle Konflikte von Zug %1.")
                   .arg(InAnfuehrung(name)),
               titel, MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  // QString::number writes only a minus, so the plus is added by hand: 5 becomes "+5", -3 stays
  // "-3".
  const QString delta = (l.Delta > 0 ? QStringLiteral("+") : QString()) + QString::number(l.Delta);
  if (MessageBox(owner, QStringLiteral("Zug um %1 min verschieben löst alle Konflikte.").arg(delta), titel,
                 MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
    return false;
  // Killed only after the confirmation, so a cancel leaves the selection as it was.
  s.Modul().DragZug.KillCursor();
  TSchritt schritt(s, "Zug „%s“ verschoben", name);
  // Success is 1 here, while ZugHinzufuegen reports it as 0.
  if (plan.VerschiebZug(zug, static_cast<int16_t>(l.Delta)) != 1) return false;
  plan.ZuegeVeraendert();
  return true;
}
