// The station editor of the add and edit commands, on a local station at the
// lengths of the database record.
#pragma once

#include "browser.h"

TBahnhofsBrowser::TEditor DatenbankBahnhofsEditor();
