// The shared station dialogs on stations of the plan: the station information of
// a node, the station editor on a plan station, and what they show and keep.
#pragma once

#include <QString>

#include <cstdint>
#include <functional>

#include "uikit/bahnhofseditor.h"
#include "uikit/bfinfo.h"

class QWidget;
class TBahnhof;
class TEditorSitzung;
class TFahrplanDaten;

// A plan station as the dialogs edit it, and back (tracks and info replaced).
TBfEditDaten PlanBahnhofLesen(const TBahnhof &bf);
void PlanBahnhofSchreiben(const TBfEditDaten &d, TBahnhof &bf);

// Control 23: the line colours of every connection joined by "/", the
// connections by ", " from the first one with a line; "-- keine --" without.
QString BfLinienText(const TFahrplanDaten &daten, uint16_t bf);
// The highest track at station bf that a train of the session's plan, or the
// train being entered, uses; 0 when none stops there.
uint16_t MinGleisZahl(const TEditorSitzung &sitzung, uint16_t bf);
RBfInfoTexte BfInfoTexte(const TFahrplanDaten &daten, uint16_t bf);

// Runs the station editor on a plan station; true when it was changed.
bool ExecuteBahnhofsEditor(QWidget *parent, TBahnhof &bf, uint16_t minGleisZahl);
// The station information of node bf of the session's plan; its button runs
// BahnhofEditieren.
void DoBfInfo(QWidget *parent, TEditorSitzung &sitzung, uint16_t bf);
// The station editor on node bf, keeping the tracks that trains (and the train
// being entered) use; a change is reported to the plan document. The editor
// run is editor (tests put a scripted one there).
using TBfEditorLauf = std::function<bool(QWidget *, TBahnhof &, uint16_t minGleisZahl)>;
bool BahnhofEditieren(QWidget *owner, TEditorSitzung &sitzung, uint16_t bf, const TBfEditorLauf &editor = nullptr);
