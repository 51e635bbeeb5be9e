/* Records of the station database: a station and a track, byte-packed and
 * little-endian, exchanged with callers of libbahnhof in exactly this layout.
 * A short string of n is one length byte followed by n character bytes
 * (Windows-1252); only the first "length" bytes are meaningful.
 * Plain C so that the library's C header can include it. */
#ifndef FAHRPLAN_BFRECORDS_H
#define FAHRPLAN_BFRECORDS_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define BF_NAME_LEN 30
#define BF_KURZNAME_LEN 6
#define BF_EIGNER_LEN 30
#define BF_BEZEICHNUNG_LEN 37

/* Number of regulator colours a station offers, 3..5. */
typedef uint8_t TReglerFarbenAnzahl;

#pragma pack(push, 1)

typedef struct RBfBahnhofsDaten {
  unsigned char Name[BF_NAME_LEN + 1];         /* offset 0 */
  unsigned char KurzName[BF_KURZNAME_LEN + 1]; /* offset 31 */
  unsigned char Eigner[BF_EIGNER_LEN + 1];     /* offset 38 */
  uint16_t Strecken;                           /* offset 69 */
  TReglerFarbenAnzahl ReglerFarben;            /* offset 71 */
} RBfBahnhofsDaten;

typedef struct RBfGleisDaten {
  uint16_t Nutzlaenge;                               /* offset 0, cm; 0 = not given */
  unsigned char Bezeichnung[BF_BEZEICHNUNG_LEN + 1]; /* offset 2 */
} RBfGleisDaten;

#pragma pack(pop)

#ifdef __cplusplus
}
static_assert(sizeof(RBfBahnhofsDaten) == 72, "RBfBahnhofsDaten must be 72 bytes");
static_assert(offsetof(RBfBahnhofsDaten, KurzName) == 31);
static_assert(offsetof(RBfBahnhofsDaten, Eigner) == 38);
static_assert(offsetof(RBfBahnhofsDaten, Strecken) == 69);
static_assert(offsetof(RBfBahnhofsDaten, ReglerFarben) == 71);
static_assert(sizeof(RBfGleisDaten) == 40, "RBfGleisDaten must be 40 bytes");
static_assert(offsetof(RBfGleisDaten, Bezeichnung) == 2);
#else
_Static_assert(sizeof(RBfBahnhofsDaten) == 72, "RBfBahnhofsDaten must be 72 bytes");
_Static_assert(sizeof(RBfGleisDaten) == 40, "RBfGleisDaten must be 40 bytes");
#endif

#endif
