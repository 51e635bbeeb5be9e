// A page drawn into an image on several threads at once: the image is cut
// into horizontal bands, and each thread draws the whole page clipped to its
// band, the first one into the image itself, the others into pages of their
// own whose band rows are copied back. Every band is drawn on a device of the
// page's full size, so that Qt clips lines as on the whole page, and the page
// source draws a shape that reaches across the band's edge unclipped (Qt
// fills a clipped turned rectangle or broad line from the cut shape). Every
// pixel comes out as one painter on the whole page would set it.
#pragma once

#include <QString>

#include <memory>
#include <vector>

#include "batch.h"

class QImage;

// How many threads draw an image: the processors this process may use, at most four.
int BildFaeden();

// Up to faeden - 1 branches of the source (none when it offers none or is
// not to be drawn in bands, TSeitenQuelle::InBaendern).
std::vector<std::unique_ptr<TSeitenQuelle>> Zweige(const TSeitenQuelle &seiten, int faeden);

// Draws page seite into bild (white, of the page's size in pixels at dpi):
// seiten draws the top band on this thread, each branch one band below on a
// thread of its own; without branches the page is drawn here alone. False
// and the reason when any band could not be drawn.
bool BildZeichnen(TSeitenQuelle &seiten, std::vector<std::unique_ptr<TSeitenQuelle>> &zweige, int seite, QImage &bild,
                  int dpi, QString &fehler);
