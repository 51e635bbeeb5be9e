// The print program's cursors and icons, drawn by us and registered under the
// names the dialogs load them by ("Grapsch", "Fahrplan", "Fahrplan_BW",
// "Fahrplan_gedreht", "Gedreht", "FAHRDRUCKICON").
#pragma once

#include <QPixmap>
#include <QString>

void DruckRessourcenLaden();
// An icon of the program as a 32-pixel pixmap (the "Gedreht" mark is 20 by 30).
QPixmap DruckIcon(const QString &name);
