/* libtrassik: the plan library.
 *
 * Up to 42 plans are open at once; callers hold 16-bit handles (1..42, 0 is
 * never valid). Every function except VERSION answers a TtrassikResult:
 * negative values are errors (TRASSIK_InvalidHandle -1, TRASSIK_InvalidParameter
 * -2, TRASSIK_OutOfResources -3, TRASSIK_ReentrantCall -4), non-negative ones the value of
 * the call. Texts are zero-terminated Windows-1252 strings; records are the
 * byte-packed little-endian layouts below and are passed as pointers to caller
 * memory. An out-record is written only when the call succeeds; a NULL record
 * pointer is an invalid parameter. Stations, edges, tracks, trains, waypoints,
 * findings and line positions are numbered from 1.
 *
 * Programs bind the functions by ordinal through TRASSIK_ORDINALS(); the
 * TRASSIK_ORD_ constants are the ordinals, the PPLN_ types their signatures.
 *
 * The library serves one thread. A call made while another call on the same
 * plan is still running (from inside a message box the library shows, say)
 * answers TRASSIK_ReentrantCall. */
#ifndef FAHRPLAN_TRASSIK_H
#define FAHRPLAN_TRASSIK_H

#include <stdint.h>

#include "ordinals.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef uint16_t hPLN;

typedef int16_t TtrassikResult;

/* The library's own sources take the result codes and records from the C++
 * plan-data headers (same values, same layouts) and define TRASSIK_INTERNAL. */
#ifndef TRASSIK_INTERNAL
enum {
  TRASSIK_NoError = 0,
  TRASSIK_InvalidHandle = -1,
  TRASSIK_InvalidParameter = -2,
  TRASSIK_OutOfResources = -3,
  TRASSIK_ReentrantCall = -4
};
#endif

/* Ordinals of the exports. */
enum {
  TRASSIK_ORD_VERSION = 10,
  TRASSIK_ORD_PLN_CLOSE = 13,
  TRASSIK_ORD_PLN_CREATE = 14,
  TRASSIK_ORD_PLN_DATEILADEN = 15,
  TRASSIK_ORD_PLN_DATEISICHERN = 16,
  TRASSIK_ORD_PLN_RESETCHECK = 100,
  TRASSIK_ORD_PLN_GETFEHLERANZAHL = 101,
  TRASSIK_ORD_PLN_GETFEHLER = 102,
  TRASSIK_ORD_PLN_ERSTERFEHLERINZUG = 103,
  TRASSIK_ORD_PLN_GETVERAENDERT = 111,
  TRASSIK_ORD_PLN_GETREGLERINBAHNHOF = 201,
  TRASSIK_ORD_PLN_ZUGHINZUFUEGEN = 202,
  TRASSIK_ORD_PLN_CHECKZUG = 203,
  TRASSIK_ORD_PLN_ZUEGEGETANZAHL = 204,
  TRASSIK_ORD_PLN_GETZUGDATEN = 205,
  TRASSIK_ORD_PLN_SETZUGDATEN = 206,
  TRASSIK_ORD_PLN_GETZUGWAYPOINTS = 207,
  TRASSIK_ORD_PLN_GETZUGWAYPOINT = 208,
  TRASSIK_ORD_PLN_SETZUGWAYPOINT = 209,
  TRASSIK_ORD_PLN_ZUGENDENSICHERSTELLEN = 210,
  TRASSIK_ORD_PLN_GETZUGWAYPOINTSANZAHL = 211,
  TRASSIK_ORD_PLN_GETZEITRANGE = 212,
  TRASSIK_ORD_PLN_ZUGLOESCHEN = 213,
  TRASSIK_ORD_PLN_VERSCHIEBZUG = 214,
  TRASSIK_ORD_PLN_NODESGETANZAHL = 301,
  TRASSIK_ORD_PLN_CHECKGRAPH = 302,
  TRASSIK_ORD_PLN_GETGLEISDATEN = 304,
  TRASSIK_ORD_PLN_GETANZAHLGLEISE = 305,
  TRASSIK_ORD_PLN_GETBAHNHOFSRELPUNKT = 306,
  TRASSIK_ORD_PLN_SETBAHNHOFSRELPUNKT = 307,
  TRASSIK_ORD_PLN_GETNACHBARANZAHL = 308,
  TRASSIK_ORD_PLN_GETNACHBARKANTE = 309,
  TRASSIK_ORD_PLN_GETNACHBARKNOTEN = 310,
  TRASSIK_ORD_PLN_BAHNHOFEXPORTTOMEMBLOCK = 311,
  TRASSIK_ORD_PLN_BAHNHOFIMPORTFROMMEMBLOCK = 312,
  TRASSIK_ORD_PLN_KANTEZWISCHENKNOTEN = 313,
  TRASSIK_ORD_PLN_KNOTENDAZU = 314,
  TRASSIK_ORD_PLN_KNOTENLOESCHEN = 315,
  TRASSIK_ORD_PLN_KNOTENSETINFO = 316,
  TRASSIK_ORD_PLN_KNOTENAPPENDGLEIS = 317,
  TRASSIK_ORD_PLN_GETKANTE = 318,
  TRASSIK_ORD_PLN_KANTENGETANZAHL = 319,
  TRASSIK_ORD_PLN_GETBAHNHOFSDATEN = 321,
  TRASSIK_ORD_PLN_SETBAHNHOFSDATEN = 322,
  TRASSIK_ORD_PLN_LINIEDAZU = 401,
  TRASSIK_ORD_PLN_GETLINIE = 402,
  TRASSIK_ORD_PLN_LINIEUMDREHEN = 403,
  TRASSIK_ORD_PLN_LINIELOESCHEN = 404,
  TRASSIK_ORD_PLN_LINIEGETKNOTENANZAHL = 405,
  TRASSIK_ORD_PLN_LINIEGETKNOTEN = 406
};

/* Number of exported functions (the ordinal table holds one entry each). */
#define TRASSIK_EXPORT_COUNT 50

/* Records, byte-packed. */
#ifndef TRASSIK_INTERNAL
#pragma pack(push, 1)

/* A train: regulator colour 0..15 and name (up to 50 characters). */
typedef struct RZugDaten {
  uint8_t Regler;
  char name[51];
} RZugDaten;

/* A place: station number (0 = none) and track number. */
typedef struct ROrt {
  uint16_t Knoten;
  uint16_t Gleis;
} ROrt;

/* A waypoint: place, arrival and departure in minutes after midnight. */
typedef struct RWaypoint {
  ROrt Ort;
  int16_t anZeit;
  int16_t abZeit;
} RWaypoint;

/* An edge: its two stations and, per line colour 0..5, 1 when that line uses it. */
typedef struct REdge {
  uint16_t n1;
  uint16_t n2;
  uint8_t Faerbung[6];
} REdge;

/* A line: name (up to 80 characters), colour 0..5, start and end station. */
typedef struct RLinie {
  char name[81];
  uint8_t Farbe;
  uint16_t anfang;
  uint16_t ende;
} RLinie;

/* A station: name, short name, owner, number of routes, admitted regulator
 * colours (bit k = colour k). */
typedef struct RBahnhofsDaten {
  char Name[30];
  char KurzName[9];
  char Eigner[30];
  uint16_t Strecken;
  uint16_t ReglerFarben;
} RBahnhofsDaten;

/* A track: usable length in cm (0 = not stated) and designation. */
typedef struct RGleisDaten {
  uint16_t Nutzlaenge;
  char Bezeichnung[30];
} RGleisDaten;

/* A station's position in the network window, x and y each 0..1. */
typedef struct RRelPunkt {
  float x;
  float y;
} RRelPunkt;

/* A finding: severity (0 warning, 1 error, 2 fatal) and its text. */
typedef struct RDatenFehler {
  uint8_t Schwere;
  char Beschreibung[256];
} RDatenFehler;

#pragma pack(pop)
#else
typedef struct RZugDaten RZugDaten;
typedef struct ROrt ROrt;
typedef struct RWaypoint RWaypoint;
typedef struct REdge REdge;
typedef struct RLinie RLinie;
typedef struct RBahnhofsDaten RBahnhofsDaten;
typedef struct RGleisDaten RGleisDaten;
typedef struct RRelPunkt RRelPunkt;
typedef struct RDatenFehler RDatenFehler;
#endif

/* Plan library: version, create, close, load, save, change flag. */

/* The constant version text ("DebugVersion"). */
FP_EXPORT const char *VERSION(void);
/* Releases the plan; 0. */
FP_EXPORT TtrassikResult PLN_CLOSE(hPLN h);
/* A new empty plan: its handle, 0 when none could be made. */
FP_EXPORT TtrassikResult PLN_CREATE(void);
/* A new plan holding the file: its handle; 0 when the load failed (the user
 * was told why); -3 when no plan could be made. */
FP_EXPORT TtrassikResult PLN_DATEILADEN(const char *dateiname);
/* 1 when the file was written, 0 when not. */
FP_EXPORT TtrassikResult PLN_DATEISICHERN(hPLN h, const char *dateiname);
/* 1 when the plan changed since create, load or save, else 0. */
FP_EXPORT TtrassikResult PLN_GETVERAENDERT(hPLN h);

/* Findings. */

/* Empties the findings list; 0. */
FP_EXPORT TtrassikResult PLN_RESETCHECK(hPLN h);
/* Number of findings. */
FP_EXPORT TtrassikResult PLN_GETFEHLERANZAHL(hPLN h);
/* Copies finding nr; 0. */
FP_EXPORT TtrassikResult PLN_GETFEHLER(hPLN h, uint16_t nr, RDatenFehler *f);
/* Checks train Zug against all others: 1 and its first finding copied, 0 when
 * it has none. The findings list is empty afterwards. */
FP_EXPORT TtrassikResult PLN_ERSTERFEHLERINZUG(hPLN h, uint16_t Zug, RDatenFehler *f);
/* Appends the findings of train Zug compared with the trains Start..k; 0. */
FP_EXPORT TtrassikResult PLN_CHECKZUG(hPLN h, uint16_t Zug, uint16_t Start);
/* Appends the findings of the network check; 0. */
FP_EXPORT TtrassikResult PLN_CHECKGRAPH(hPLN h);

/* Trains and waypoints. */

/* The regulator colours of all trains with a waypoint at station bf; 0. */
FP_EXPORT TtrassikResult PLN_GETREGLERINBAHNHOF(hPLN h, uint16_t bf, uint16_t *rf);
/* Appends a train with Anzahl waypoints (Waypoints may be NULL when Anzahl is 0); 0. */
FP_EXPORT TtrassikResult PLN_ZUGHINZUFUEGEN(hPLN h, const RWaypoint *Waypoints, uint16_t Anzahl,
                                            const RZugDaten *Daten);
/* Number of trains. */
FP_EXPORT TtrassikResult PLN_ZUEGEGETANZAHL(hPLN h);
FP_EXPORT TtrassikResult PLN_GETZUGDATEN(hPLN h, uint16_t Zug, RZugDaten *Daten);
FP_EXPORT TtrassikResult PLN_SETZUGDATEN(hPLN h, uint16_t Zug, const RZugDaten *ZugDaten);
/* 1 and all waypoints copied when max is at least their number; 0 and nothing
 * written otherwise. */
FP_EXPORT TtrassikResult PLN_GETZUGWAYPOINTS(hPLN h, uint16_t Zug, RWaypoint *Waypoints, uint16_t max);
FP_EXPORT TtrassikResult PLN_GETZUGWAYPOINT(hPLN h, uint16_t Zug, uint16_t nr, RWaypoint *wp);
FP_EXPORT TtrassikResult PLN_SETZUGWAYPOINT(hPLN h, uint16_t Zug, uint16_t nr, const RWaypoint *wp);
FP_EXPORT TtrassikResult PLN_ZUGENDENSICHERSTELLEN(hPLN h, uint16_t Zug);
/* Number of waypoints of train Zug. */
FP_EXPORT TtrassikResult PLN_GETZUGWAYPOINTSANZAHL(hPLN h, uint16_t Zug);
/* Departure at the first and arrival at the last waypoint; 0. */
FP_EXPORT TtrassikResult PLN_GETZEITRANGE(hPLN h, uint16_t Zug, int16_t *Start, int16_t *Stop);
FP_EXPORT TtrassikResult PLN_ZUGLOESCHEN(hPLN h, uint16_t Zug);
/* 1 when the train was shifted by delta minutes, 0 when refused. */
FP_EXPORT TtrassikResult PLN_VERSCHIEBZUG(hPLN h, uint16_t Zug, int16_t delta);

/* Network and stations. */

FP_EXPORT TtrassikResult PLN_NODESGETANZAHL(hPLN h);
FP_EXPORT TtrassikResult PLN_KANTENGETANZAHL(hPLN h);
FP_EXPORT TtrassikResult PLN_GETKANTE(hPLN h, uint16_t i, REdge *e);
FP_EXPORT TtrassikResult PLN_GETGLEISDATEN(hPLN h, uint16_t bf, uint16_t gl, RGleisDaten *dat);
FP_EXPORT TtrassikResult PLN_GETANZAHLGLEISE(hPLN h, uint16_t bf);
FP_EXPORT TtrassikResult PLN_GETBAHNHOFSRELPUNKT(hPLN h, uint16_t bf, RRelPunkt *rp);
/* -2 also for x or y outside 0..1. */
FP_EXPORT TtrassikResult PLN_SETBAHNHOFSRELPUNKT(hPLN h, uint16_t bf, const RRelPunkt *rp);
/* Number of edges at station bf. */
FP_EXPORT TtrassikResult PLN_GETNACHBARANZAHL(hPLN h, uint16_t bf);
/* The i-th edge of station bf. */
FP_EXPORT TtrassikResult PLN_GETNACHBARKANTE(hPLN h, uint16_t bf, uint16_t i, REdge *e);
/* The station at the other end of the i-th edge of station bf. */
FP_EXPORT TtrassikResult PLN_GETNACHBARKNOTEN(hPLN h, uint16_t bf, uint16_t i);
/* 1 and the handle of a new memory block holding the station; 0 and handle 0
 * when not. The caller frees the block. */
FP_EXPORT TtrassikResult PLN_BAHNHOFEXPORTTOMEMBLOCK(hPLN h, uint16_t bf, uint16_t *Handle);
/* 1 when station bf was replaced by the block's station, 0 when not. */
FP_EXPORT TtrassikResult PLN_BAHNHOFIMPORTFROMMEMBLOCK(hPLN h, uint16_t bf, uint16_t Handle);
/* 1 when an edge joins n1 and n2, else 0. */
FP_EXPORT TtrassikResult PLN_KANTEZWISCHENKNOTEN(hPLN h, uint16_t n1, uint16_t n2);
/* Number of the new station attached to Nachbar (0 for the first station);
 * 0 when refused. */
FP_EXPORT TtrassikResult PLN_KNOTENDAZU(hPLN h, const RRelPunkt *Wohin, uint16_t Nachbar);
/* 1 when the station was removed, 0 when refused. */
FP_EXPORT TtrassikResult PLN_KNOTENLOESCHEN(hPLN h, uint16_t Welchen);
/* Sets the station's info text (NULL removes it); 0. */
FP_EXPORT TtrassikResult PLN_KNOTENSETINFO(hPLN h, uint16_t bf, const char *Neu);
FP_EXPORT TtrassikResult PLN_KNOTENAPPENDGLEIS(hPLN h, uint16_t bf, const char *bez, uint16_t nl);
FP_EXPORT TtrassikResult PLN_GETBAHNHOFSDATEN(hPLN h, uint16_t bf, RBahnhofsDaten *dat);
FP_EXPORT TtrassikResult PLN_SETBAHNHOFSDATEN(hPLN h, uint16_t bf, const RBahnhofsDaten *dat);

/* Lines (Farbe: line colour 0..5). */

/* 1 when the line was created, 0 when refused. */
FP_EXPORT TtrassikResult PLN_LINIEDAZU(hPLN h, uint16_t Anfang, uint16_t Ende, const char *Name, uint16_t Farbe);
/* 1 and the line copied when the colour has a line, 0 (Linie untouched) when not. */
FP_EXPORT TtrassikResult PLN_GETLINIE(hPLN h, uint16_t Farbe, RLinie *Linie);
FP_EXPORT TtrassikResult PLN_LINIEUMDREHEN(hPLN h, uint16_t Farbe);
FP_EXPORT TtrassikResult PLN_LINIELOESCHEN(hPLN h, uint16_t Farbe);
/* Number of stations on the line's route. */
FP_EXPORT TtrassikResult PLN_LINIEGETKNOTENANZAHL(hPLN h, uint16_t Farbe);
/* Number of the station at position nr of the route (1 = start station). */
FP_EXPORT TtrassikResult PLN_LINIEGETKNOTEN(hPLN h, uint16_t Farbe, uint16_t nr);

/* The ordinal table: one entry per export, ending with ordinal 0. */
FP_EXPORT const FpOrdinal *TRASSIK_ORDINALS(void);

/* Signatures for binding by ordinal. */
typedef const char *(*PVERSION)(void);
typedef TtrassikResult (*PPLN_CLOSE)(hPLN);
typedef TtrassikResult (*PPLN_CREATE)(void);
typedef TtrassikResult (*PPLN_DATEILADEN)(const char *);
typedef TtrassikResult (*PPLN_DATEISICHERN)(hPLN, const char *);
typedef TtrassikResult (*PPLN_GETVERAENDERT)(hPLN);
typedef TtrassikResult (*PPLN_RESETCHECK)(hPLN);
typedef TtrassikResult (*PPLN_GETFEHLERANZAHL)(hPLN);
typedef TtrassikResult (*PPLN_GETFEHLER)(hPLN, uint16_t, RDatenFehler *);
typedef TtrassikResult (*PPLN_ERSTERFEHLERINZUG)(hPLN, uint16_t, RDatenFehler *);
typedef TtrassikResult (*PPLN_CHECKZUG)(hPLN, uint16_t, uint16_t);
typedef TtrassikResult (*PPLN_CHECKGRAPH)(hPLN);
typedef TtrassikResult (*PPLN_GETREGLERINBAHNHOF)(hPLN, uint16_t, uint16_t *);
typedef TtrassikResult (*PPLN_ZUGHINZUFUEGEN)(hPLN, const RWaypoint *, uint16_t, const RZugDaten *);
typedef TtrassikResult (*PPLN_ZUEGEGETANZAHL)(hPLN);
typedef TtrassikResult (*PPLN_GETZUGDATEN)(hPLN, uint16_t, RZugDaten *);
typedef TtrassikResult (*PPLN_SETZUGDATEN)(hPLN, uint16_t, const RZugDaten *);
typedef TtrassikResult (*PPLN_GETZUGWAYPOINTS)(hPLN, uint16_t, RWaypoint *, uint16_t);
typedef TtrassikResult (*PPLN_GETZUGWAYPOINT)(hPLN, uint16_t, uint16_t, RWaypoint *);
typedef TtrassikResult (*PPLN_SETZUGWAYPOINT)(hPLN, uint16_t, uint16_t, const RWaypoint *);
typedef TtrassikResult (*PPLN_ZUGENDENSICHERSTELLEN)(hPLN, uint16_t);
typedef TtrassikResult (*PPLN_GETZUGWAYPOINTSANZAHL)(hPLN, uint16_t);
typedef TtrassikResult (*PPLN_GETZEITRANGE)(hPLN, uint16_t, int16_t *, int16_t *);
typedef TtrassikResult (*PPLN_ZUGLOESCHEN)(hPLN, uint16_t);
typedef TtrassikResult (*PPLN_VERSCHIEBZUG)(hPLN, uint16_t, int16_t);
typedef TtrassikResult (*PPLN_NODESGETANZAHL)(hPLN);
typedef TtrassikResult (*PPLN_KANTENGETANZAHL)(hPLN);
typedef TtrassikResult (*PPLN_GETKANTE)(hPLN, uint16_t, REdge *);
typedef TtrassikResult (*PPLN_GETGLEISDATEN)(hPLN, uint16_t, uint16_t, RGleisDaten *);
typedef TtrassikResult (*PPLN_GETANZAHLGLEISE)(hPLN, uint16_t);
typedef TtrassikResult (*PPLN_GETBAHNHOFSRELPUNKT)(hPLN, uint16_t, RRelPunkt *);
typedef TtrassikResult (*PPLN_SETBAHNHOFSRELPUNKT)(hPLN, uint16_t, const RRelPunkt *);
typedef TtrassikResult (*PPLN_GETNACHBARANZAHL)(hPLN, uint16_t);
typedef TtrassikResult (*PPLN_GETNACHBARKANTE)(hPLN, uint16_t, uint16_t, REdge *);
typedef TtrassikResult (*PPLN_GETNACHBARKNOTEN)(hPLN, uint16_t, uint16_t);
typedef TtrassikResult (*PPLN_BAHNHOFEXPORTTOMEMBLOCK)(hPLN, uint16_t, uint16_t *);
typedef TtrassikResult (*PPLN_BAHNHOFIMPORTFROMMEMBLOCK)(hPLN, uint16_t, uint16_t);
typedef TtrassikResult (*PPLN_KANTEZWISCHENKNOTEN)(hPLN, uint16_t, uint16_t);
typedef TtrassikResult (*PPLN_KNOTENDAZU)(hPLN, const RRelPunkt *, uint16_t);
typedef TtrassikResult (*PPLN_KNOTENLOESCHEN)(hPLN, uint16_t);
typedef TtrassikResult (*PPLN_KNOTENSETINFO)(hPLN, uint16_t, const char *);
typedef TtrassikResult (*PPLN_KNOTENAPPENDGLEIS)(hPLN, uint16_t, const char *, uint16_t);
typedef TtrassikResult (*PPLN_GETBAHNHOFSDATEN)(hPLN, uint16_t, RBahnhofsDaten *);
typedef TtrassikResult (*PPLN_SETBAHNHOFSDATEN)(hPLN, uint16_t, const RBahnhofsDaten *);
typedef TtrassikResult (*PPLN_LINIEDAZU)(hPLN, uint16_t, uint16_t, const char *, uint16_t);
typedef TtrassikResult (*PPLN_GETLINIE)(hPLN, uint16_t, RLinie *);
typedef TtrassikResult (*PPLN_LINIEUMDREHEN)(hPLN, uint16_t);
typedef TtrassikResult (*PPLN_LINIELOESCHEN)(hPLN, uint16_t);
typedef TtrassikResult (*PPLN_LINIEGETKNOTENANZAHL)(hPLN, uint16_t);
typedef TtrassikResult (*PPLN_LINIEGETKNOTEN)(hPLN, uint16_t, uint16_t);

#ifdef __cplusplus
}
#endif

#endif
