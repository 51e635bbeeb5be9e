// The preview picture of a plan for file managers (the thumbnailer):
// druck --vorschau PLAN AUS.png GRÖSSE draws the first sheet into a PNG whose
// longer side is GRÖSSE pixels, without any window.
#pragma once

#include <QString>
#include <QStringList>

#include "batch.h"

struct RBatchAusgabe;

// The sizes a preview may have.
constexpr int VorschauMin = 16;
constexpr int VorschauMax = 2048;

// --vorschau PLAN AUS GRÖSSE: the plan, the output "vorschau" and the size.
bool VorschauLesen(RBatchAuftrag &auftrag, const QStringList &werte, QString &fehler);
// True when the request is a preview (it always runs offscreen).
bool IstVorschau(const RBatchAuftrag &auftrag);

// The output "vorschau": the first page, drawn at 150 dpi and scaled down
// smoothly (or drawn at the size itself when that is larger).
int VorschauZeichnen(TSeitenQuelle &seiten, const QString &datei, const RBatchAuftrag &auftrag, RBatchAusgabe &ausgabe,
                     QString &fehler);
