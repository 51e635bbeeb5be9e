// The bitmaps of the button bars, drawn by us: the editor's "but_bf",
// "but_zugstart", "but_zugstop", "but_zugliste", "but_trasse" and "but_hilfe", the station
// browser's "but_open", "but_plus", "but_minus" and "but_edit", each as "_n" (up)
// and "_g" (pressed), 22 x 20 pixels (buttons of 24 x 22 with their border).
#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

// The names of the bitmaps below (without "_n" / "_g").
QStringList FrameworkBitmapNames();
// One bitmap; pressed draws the sunken look.
QImage DrawFrameworkBitmap(const QString &name, bool pressed);
// Registers all of them with the resource lookup (platform/resources.h).
void RegisterFrameworkBitmaps();
