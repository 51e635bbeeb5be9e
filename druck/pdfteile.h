// The PDF output of the batch mode. A long run whose page source offers a
// second source (TSeitenQuelle::Zweig) is drawn on several threads: each
// draws a contiguous range of pages into a PDF of its own, and the parts are
// joined in page order into one document (libqpdf), which keeps the first
// part's document information (title, creator). Short runs, and sources
// without a second source, are drawn page by page on the calling thread.
#pragma once

#include <QByteArray>
#include <QPageLayout>
#include <QString>

#include <functional>

#include "batch.h"

// How the pages of a PDF are set up: the resolution and the page layout of a
// page in portrait or landscape.
struct RPdfSeiten {
  int Dpi = 600;
  std::function<QPageLayout(bool quer)> Lage;
};

// Draws every page of seiten into one PDF in daten. Answers BatchOk, or
// BatchNichtsZuDrucken with the reason of the first page that could not be
// drawn (on any thread), or BatchNichtSchreibbar when the parts could not be
// joined; daten is then empty.
int PdfSeitenZeichnen(TSeitenQuelle &seiten, const RPdfSeiten &art, QByteArray &daten, QString &fehler);

// The threads a PDF of that many pages is drawn on: 1 for short runs, else up
// to as many as the machine has cores (at most 8), each with a few dozen pages.
int PdfFaeden(int seiten);
// Sets the number of threads (for measurements and tests): n > 0, n threads
// for every run of at least 3n pages; 0, the default, as PdfFaeden says.
void PdfFaedenVorgeben(int faeden);
