// The plain plan copy of the table models, filled from a plan document.
#pragma once

#include "tabellen/tabellen.h"

class TFahrplanDaten;

namespace tabellen {

// Every station, train and line of the plan, numbered as in the plan.
RPlan PlanAusDaten(const TFahrplanDaten &daten);

}  // namespace tabellen
