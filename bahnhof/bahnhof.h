/* libbahnhof: the station database library.
 *
 * Callers hold 16-bit handles (0 = no database); two handles on one file share
 * one database. Texts are zero-terminated Windows-1252 strings; records are
 * the fixed layouts of bfrecords.h. Window arguments are QWidget pointers passed
 * as opaque pointers (NULL: no owner). Programs bind the functions by ordinal
 * through BAHNHOF_ORDINALS(). */
#ifndef FAHRPLAN_BAHNHOF_H
#define FAHRPLAN_BAHNHOF_H

#include <stdint.h>

#include "store/bfrecords.h"
#include "ordinals.h"

#ifdef __cplusplus
extern "C" {
#endif

/* TBfError, one byte. */
typedef uint8_t TBfError;
enum {
  KeinFehler = 0,
  DatenbankUngueltig = 1, /* invalid handle */
  BahnhofUngueltig = 2    /* invalid station or track number, or a parameter the file cannot hold */
};

/* TDatenbankStatus, one byte: Ungueltig 0, ok 1. */
typedef uint8_t TDatenbankStatus;
enum { BF_Ungueltig = 0, BF_ok = 1 };

typedef uint8_t BfBoolean; /* 0 false, 1 true */
typedef void *BfFenster;   /* a QWidget*, or NULL */
typedef void (*TBfRueckruf)(uint16_t Bahnhof);

/* Ordinals of the exports. */
enum {
  BF_ORD_OPENDIRECT = 10,
  BF_ORD_OPENDIALOG = 11,
  BF_ORD_CREATEDIALOG = 12,
  BF_ORD_CLOSE = 13,
  BF_ORD_GETFILENAME = 14,
  BF_ORD_GETSTATUS = 15,
  BF_ORD_SICHERN = 16,
  BF_ORD_BAHNHOFSAUSWAHLDIALOG = 20,
  BF_ORD_EXECUTESTATUSDIALOG = 21,
  BF_ORD_AUFZAEHLUNG = 30,
  BF_ORD_BAHNHOFDAZU = 31,
  BF_ORD_BAHNHOFLOESCHEN = 32,
  BF_ORD_GETDATA = 40,
  BF_ORD_SETDATA = 41,
  BF_ORD_GETINFO = 42,
  BF_ORD_SETINFO = 43,
  BF_ORD_INFO2WINDOW = 44,
  BF_ORD_WINDOW2INFO = 45,
  BF_ORD_GETGLEISANZAHL = 50,
  BF_ORD_GETGLEIS = 51,
  BF_ORD_GLEISDAZU = 52,
  BF_ORD_GLEISELOESCHEN = 53
};

/* File names, here and in BF_GETFILENAME, are the system's own bytes (UTF-8),
 * not Windows-1252 like the texts. */
/* Opens the database of the file (parent is not used); 0 when it cannot be read. */
FP_EXPORT uint16_t BF_OPENDIRECT(BfFenster parent, const char *DateiName);
/* Asks for a file with the open dialog, then opens it; 0 on cancel or failure. */
FP_EXPORT uint16_t BF_OPENDIALOG(BfFenster parent);
/* Asks for a file with the create dialog and creates an empty database there;
 * 0 on cancel, failure, or when that file is already open. */
FP_EXPORT uint16_t BF_CREATEDIALOG(BfFenster parent);
/* Closes the handle; with other handles left the database is written, else it
 * is written when changed and freed. False for an invalid handle. */
FP_EXPORT BfBoolean BF_CLOSE(uint16_t Handle);
/* Length of the file name; copied with its zero only when Puffer is not NULL and
 * MaxChars is at least that length (Puffer holds MaxChars + 1 bytes). */
FP_EXPORT uint16_t BF_GETFILENAME(uint16_t Handle, char *Puffer, uint16_t MaxChars);
FP_EXPORT TDatenbankStatus BF_GETSTATUS(uint16_t Handle);
/* Writes the database now when it has changes (the safe save of the library).
 * When another program changed the file since it was read or written here, the
 * user is asked first (without a window: refused with a message). True when the
 * file holds what the database holds. */
FP_EXPORT BfBoolean BF_SICHERN(uint16_t Handle);
/* The station selection dialog; the chosen station number, or 0. Like
 * BF_AUFZAEHLUNG it first reads the file again when another program changed it
 * and the database has no changes of its own. */
FP_EXPORT uint16_t BF_BAHNHOFSAUSWAHLDIALOG(BfFenster parent, uint16_t Handle, const char *Titel);
/* The status dialog with the list of open databases. */
FP_EXPORT void BF_EXECUTESTATUSDIALOG(BfFenster parent);
/* Calls Rueckruf with each station number in ascending order. */
FP_EXPORT TBfError BF_AUFZAEHLUNG(uint16_t Handle, TBfRueckruf Rueckruf);
/* A new station in the lowest empty slot or at the end; its number, 0 on failure. */
FP_EXPORT uint16_t BF_BAHNHOFDAZU(uint16_t Handle);
FP_EXPORT TBfError BF_BAHNHOFLOESCHEN(uint16_t Handle, uint16_t Bahnhof);
FP_EXPORT TBfError BF_GETDATA(uint16_t Handle, uint16_t Bahnhof, RBfBahnhofsDaten *DatenPuffer);
/* A ";" in name, short name or owner (the file reads it as a comment) is refused
 * with BahnhofUngueltig; so is one in an info text (BF_SETINFO, BF_WINDOW2INFO)
 * and in a track designation (BF_GLEISDAZU answers 0). */
FP_EXPORT TBfError BF_SETDATA(uint16_t Handle, uint16_t Bahnhof, const RBfBahnhofsDaten *Daten);
/* Length of the info text (0 for none or an invalid station); copied with the
 * same buffer rule as BF_GETFILENAME. */
FP_EXPORT uint16_t BF_GETINFO(uint16_t Handle, uint16_t Bahnhof, char *InfoPuffer, uint16_t MaxChars);
/* A NULL or empty text removes the info. */
FP_EXPORT TBfError BF_SETINFO(uint16_t Handle, uint16_t Bahnhof, const char *Text);
/* Text widgets: QPlainTextEdit, QTextEdit, QLineEdit, QLabel (other widgets: the
 * window title). */
FP_EXPORT TBfError BF_INFO2WINDOW(uint16_t Handle, uint16_t Bahnhof, BfFenster Fenster);
FP_EXPORT TBfError BF_WINDOW2INFO(uint16_t Handle, uint16_t Bahnhof, BfFenster Fenster);
FP_EXPORT uint16_t BF_GETGLEISANZAHL(uint16_t Handle, uint16_t Bahnhof);
FP_EXPORT TBfError BF_GETGLEIS(uint16_t Handle, uint16_t Bahnhof, uint16_t Gleis, RBfGleisDaten *GleisPuffer);
/* Appends a track; the new number of tracks, 0 on failure. */
FP_EXPORT uint16_t BF_GLEISDAZU(uint16_t Handle, uint16_t Bahnhof, const RBfGleisDaten *Gleis);
/* Deletes all tracks of the station. */
FP_EXPORT TBfError BF_GLEISELOESCHEN(uint16_t Handle, uint16_t Bahnhof);

/* The ordinal table (ordinal, name, function), ending with ordinal 0. */
FP_EXPORT const FpOrdinal *BAHNHOF_ORDINALS(void);

/* Function types for binding by ordinal. */
typedef uint16_t (*PBF_OPENDIRECT)(BfFenster, const char *);
typedef uint16_t (*PBF_OPENDIALOG)(BfFenster);
typedef uint16_t (*PBF_CREATEDIALOG)(BfFenster);
typedef BfBoolean (*PBF_CLOSE)(uint16_t);
typedef uint16_t (*PBF_GETFILENAME)(uint16_t, char *, uint16_t);
typedef TDatenbankStatus (*PBF_GETSTATUS)(uint16_t);
typedef BfBoolean (*PBF_SICHERN)(uint16_t);
typedef uint16_t (*PBF_BAHNHOFSAUSWAHLDIALOG)(BfFenster, uint16_t, const char *);
typedef void (*PBF_EXECUTESTATUSDIALOG)(BfFenster);
typedef TBfError (*PBF_AUFZAEHLUNG)(uint16_t, TBfRueckruf);
typedef uint16_t (*PBF_BAHNHOFDAZU)(uint16_t);
typedef TBfError (*PBF_BAHNHOFLOESCHEN)(uint16_t, uint16_t);
typedef TBfError (*PBF_GETDATA)(uint16_t, uint16_t, RBfBahnhofsDaten *);
typedef TBfError (*PBF_SETDATA)(uint16_t, uint16_t, const RBfBahnhofsDaten *);
typedef uint16_t (*PBF_GETINFO)(uint16_t, uint16_t, char *, uint16_t);
typedef TBfError (*PBF_SETINFO)(uint16_t, uint16_t, const char *);
typedef TBfError (*PBF_INFO2WINDOW)(uint16_t, uint16_t, BfFenster);
typedef TBfError (*PBF_WINDOW2INFO)(uint16_t, uint16_t, BfFenster);
typedef uint16_t (*PBF_GETGLEISANZAHL)(uint16_t, uint16_t);
typedef TBfError (*PBF_GETGLEIS)(uint16_t, uint16_t, uint16_t, RBfGleisDaten *);
typedef uint16_t (*PBF_GLEISDAZU)(uint16_t, uint16_t, const RBfGleisDaten *);
typedef TBfError (*PBF_GLEISELOESCHEN)(uint16_t, uint16_t);

#ifdef __cplusplus
}
#endif

#endif
