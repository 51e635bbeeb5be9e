/* The interface header as a C caller sees it: it compiles as C and its records
 * have the byte layouts of the interface. */
#include <stddef.h>

#include "trassik.h"

/* 1 colour byte + 51 name bytes = 52. A caller compiled with other layouts would read and write
   its records at wrong offsets. */
_Static_assert(sizeof(RZugDaten) == 52, "RZugDaten");
_Static_assert(sizeof(ROrt) == 4, "ROrt");
_Static_assert(sizeof(RWaypoint) == 8, "RWaypoint");
_Static_assert(offsetof(RWaypoint, anZeit) == 4 && offsetof(RWaypoint, abZeit) == 6, "RWaypoint fields");
/* 2 + 2 + 6 = 10, with the six colour flags straight after the two station numbers. */
_Static_assert(sizeof(REdge) == 10 && offsetof(REdge, Faerbung) == 4, "REdge");
_Static_assert(sizeof(RLinie) == 86, "RLinie");
_Static_assert(offsetof(RLinie, Farbe) == 81 && offsetof(RLinie, anfang) == 82 && offsetof(RLinie, ende) == 84,
               "RLinie fields");
/* 30 + 9 + 30 = 69 puts Strecken on an odd offset. Without byte packing a compiler would normally
   move it to 70 and the size would grow to 74. */
_Static_assert(sizeof(RBahnhofsDaten) == 73, "RBahnhofsDaten");
_Static_assert(offsetof(RBahnhofsDaten, KurzName) == 30 && offsetof(RBahnhofsDaten, Eigner) == 39 &&
                   offsetof(RBahnhofsDaten, Strecken) == 69 && offsetof(RBahnhofsDaten, ReglerFarben) == 71,
               "RBahnhofsDaten fields");
_Static_assert(sizeof(RGleisDaten) == 32 && offsetof(RGleisDaten, Bezeichnung) == 2, "RGleisDaten");
_Static_assert(sizeof(RRelPunkt) == 8, "RRelPunkt");
/* The severity byte is followed directly by 256 text bytes. */
_Static_assert(sizeof(RDatenFehler) == 257 && offsetof(RDatenFehler, Beschreibung) == 1, "RDatenFehler");
_Static_assert(TRASSIK_ReentrantCall == -4 && TRASSIK_InvalidParameter == -2, "result codes");

/* The druck program's ordinals, bound from C. */
int trassik_h_c_binden(const FpOrdinal *tabelle) {
  /* The order matters: procs is filled in parallel, so procs[1] is close and procs[2] the train
     count. The array size and the count passed to FpBindOrdinals must both match the 14 entries. */
  static const uint16_t ordinale[] = {TRASSIK_ORD_PLN_DATEILADEN,
                                      TRASSIK_ORD_PLN_CLOSE,
                                      TRASSIK_ORD_PLN_ZUEGEGETANZAHL,
                                      TRASSIK_ORD_PLN_GETZUGDATEN,
                                      TRASSIK_ORD_PLN_GETZUGWAYPOINTS,
                                      TRASSIK_ORD_PLN_GETZUGWAYPOINTSANZAHL,
                                      TRASSIK_ORD_PLN_GETZEITRANGE,
                                      TRASSIK_ORD_PLN_GETBAHNHOFSDATEN,
                                      TRASSIK_ORD_PLN_GETGLEISDATEN,
                                      TRASSIK_ORD_PLN_GETANZAHLGLEISE,
                                      TRASSIK_ORD_PLN_GETLINIE,
                                      TRASSIK_ORD_PLN_LINIEUMDREHEN,
                                      TRASSIK_ORD_PLN_LINIEGETKNOTENANZAHL,
                                      TRASSIK_ORD_PLN_LINIEGETKNOTEN};
  FpProc procs[14];
  if (FpBindOrdinals(tabelle, ordinale, procs, 14) != 0) return -1;
  /* Create is not in the list above, so it is looked up on its own. */
  PPLN_CREATE erzeugen = (PPLN_CREATE)FpFindOrdinal(tabelle, TRASSIK_ORD_PLN_CREATE);
  PPLN_CLOSE schliessen = (PPLN_CLOSE)procs[1];
  PPLN_ZUEGEGETANZAHL zuege = (PPLN_ZUEGEGETANZAHL)procs[2];
  const TtrassikResult h = erzeugen();
  /* Both 0 (no plan made) and negative error codes end here; beyond this line h is a valid handle
     that must be closed. */
  if (h <= 0) return -2;
  /* The count is fetched before the close, since the handle is no longer valid afterwards. */
  const TtrassikResult n = zuege((hPLN)h);
  schliessen((hPLN)h);
  return n;
}
