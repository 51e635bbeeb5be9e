#include "stationseditor.h"

// The shared station editor widgets are not in the framework yet.
TBahnhofsBrowser::TEditor DatenbankBahnhofsEditor() { return {}; }
