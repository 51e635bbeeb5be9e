/*
 * Turns a zoom step into the fraction of pixels over minutes used by both conversions; an unknown
 * step counts as one to one.
 */
#include "umrechner.h"

void TUmrechner::SetZoom(TZeitZoom zoom) {
  switch (zoom) {
    case Zoom_drei_halbe:
      d_Pixel = 3;
      d_Zeit = 2;
      break;
    case Zoom_zwei:
      d_Pixel = 2;
      d_Zeit = 1;
      break;
    case Zoom_drei:
      d_Pixel = 3;
      d_Zeit = 1;
      break;
    case Zoom_eins:
    default:
      d_Pixel = 1;
      d_Zeit = 1;
      break;
  }
}
