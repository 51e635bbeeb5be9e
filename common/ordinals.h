/* Ordinal tables of the suite's shared libraries.
 *
 * Every library exports, besides its functions, one table function
 * (TRASSIK_ORDINALS, BAHNHOF_ORDINALS, MERVAK_ORDINALS) that answers a table of
 * (ordinal, name, function) entries ending with an entry whose ordinal is 0.
 * A program binds the functions it imports by ordinal through that table when it
 * starts and refuses to start when one is missing. */
#ifndef FAHRPLAN_ORDINALS_H
#define FAHRPLAN_ORDINALS_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef void (*FpProc)(void);

typedef struct FpOrdinal {
  uint16_t ordinal;
  const char *name;
  FpProc function;
} FpOrdinal;

typedef const FpOrdinal *(*FpOrdinalTableFunc)(void);

/* Looks an ordinal up in a table; NULL when the table has no such ordinal. */
static inline FpProc FpFindOrdinal(const FpOrdinal *table, uint16_t ordinal) {
  if (table == 0 || ordinal == 0) return 0;
  for (const FpOrdinal *e = table; e->ordinal != 0; ++e)
    if (e->ordinal == ordinal) return e->function;
  return 0;
}

/* Binds count ordinals into out[]; answers 0 when all were found, else the
 * first missing ordinal (out[] is then only partly filled). */
static inline uint16_t FpBindOrdinals(const FpOrdinal *table, const uint16_t *ordinals, FpProc *out, int count) {
  for (int i = 0; i < count; ++i) {
    out[i] = FpFindOrdinal(table, ordinals[i]);
    if (out[i] == 0) return ordinals[i];
  }
  return 0;
}

#ifdef __cplusplus
}
#endif

#if defined(__GNUC__)
#define FP_EXPORT __attribute__((visibility("default")))
#else
#define FP_EXPORT
#endif

#endif
