// The station editor of the add and edit commands: the shared station editor on
// a local station, at the lengths of the database record.
#pragma once

#include "browser.h"
#include "uikit/bahnhofseditor.h"

// The local station as the editor sees it: the texts whole (the record's
// lengths are the editor's limits), the colour count n as the colours 1..n.
TBfEditDaten AlsEditDaten(const bf::TBfBahnhof &station);
// The editor's result back into the local station: texts into the record's
// fields, the colours as the count 3, 4 or 5; a set that is no such count
// keeps the station's count when that is 3..5, else gives 5.
void AusEditDaten(const TBfEditDaten &e, bf::TBfBahnhof &station);

// Runs ExecuteBahnhofsEditor with the database's field lengths.
TBahnhofsBrowser::TEditor DatenbankBahnhofsEditor();
