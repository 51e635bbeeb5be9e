/* libmervak.so, the tool library: one user language (German or English) for all
 * programs, texts and message boxes by message number, the program-error dialog,
 * the about box, file-dialog preparation and a small text editor.
 *
 * Texts crossing this interface are zero-terminated Windows-1252 byte strings.
 * Booleans are answered as 1 (true) and 0 (false).
 *
 * String tables and the "instance" argument
 *   Every program or library that wants texts from here registers its own table
 *   of numbered strings once (TOOL_REGISTERSTRINGS or TOOL_REGISTERSTRINGFILE) and
 *   passes the handle it gets as "instance". A message has a base number n: string
 *   n is its German text, string n + 1 its English text, and strings n + 8 / n + 9
 *   are its caption. A missing English string falls back to the German one.
 *   TOOL_INSTANCE_MERVAK names the library's own table.
 *
 *   Table text (UTF-8, one entry a line; blank lines and lines starting with '#'
 *   are ignored):
 *       64 "Programmfehler"
 *       65 "Program error"
 *   The text stands in double quotes with the escapes \" \\ \n \r \t; numbers
 *   are 0..65535 and appear once. Every character must exist in Windows-1252.
 *
 * Windows ("owner window", "parent")
 *   A TOOL_HWND is a QWidget* of the calling program, or NULL for none. A value
 *   that is no live widget is treated as NULL.
 *
 * Parameter lists
 *   The formatted variants take a TOOL_PARAMLIST: the values for the placeholders
 *   of the format text, in order. Placeholders: %s (text), %c, %d, %i, %u, %x, %X,
 *   with the flags '-', '0', '#', a width, a precision and the size letters l / h,
 *   and %% for a percent sign. A placeholder without a value of its own is copied
 *   unchanged into the result; a NULL text prints as "(null)"; text values for
 *   number placeholders print as text and number values for %s as decimal.
 *   Writing never goes beyond the caller's buffer: at most size - 1 characters and
 *   a terminating zero; size 0 leaves the buffer untouched.
 *
 * The language-change announcement ("SpracheGeaendert")
 *   TOOL_GETMESSAGEID() answers a Qt event type (QEvent::Type, registered once per
 *   process when the library is loaded). TOOL_SETLANGUAGE posts one QEvent of that
 *   type, without parameters, to every top-level widget of the application
 *   (QApplication::topLevelWidgets()). Windows that show language-dependent texts
 *   reload them when they receive it:
 *       bool MyWindow::event(QEvent *e) {
 *         if (e->type() == static_cast<QEvent::Type>(TOOL_GETMESSAGEID())) reloadTexts();
 *         return QWidget::event(e);
 *       }
 *
 * The language lives in the profile "fahrplan.ini", section "MERVAK", key
 * "Sprache" ("Deutsch" or "English", exactly so); it is read when the library is
 * loaded and written at once by TOOL_SETLANGUAGE.
 */
#ifndef MERVAK_H
#define MERVAK_H

#include <stdint.h>

#include "ordinals.h"

#ifdef __cplusplus
extern "C" {
#endif

#if defined(__GNUC__)
#define TOOL_NORETURN __attribute__((noreturn))
#else
#define TOOL_NORETURN
#endif

typedef void *TOOL_HWND;

/* Languages. */
#define TOOL_SPRACHE_DEUTSCH 0
#define TOOL_SPRACHE_ENGLISCH 1
#define TOOL_SPRACHE_DEFAULT 0

/* The handle of the library's own string table. */
#define TOOL_INSTANCE_MERVAK 1

/* One value of a parameter list. */
#define TOOL_PARAM_NUMBER 0
#define TOOL_PARAM_TEXT 1
typedef struct TOOL_PARAM {
  int32_t type;     /* TOOL_PARAM_NUMBER or TOOL_PARAM_TEXT */
  int32_t number;   /* the value of a number */
  const char *text; /* the value of a text (Windows-1252, zero-terminated) */
} TOOL_PARAM;

typedef struct TOOL_PARAMLIST {
  const TOOL_PARAM *params; /* count values; may be NULL when count is 0 */
  uint16_t count;
} TOOL_PARAMLIST;

/* Message box styles and results (the classic values). */
#define TOOL_MB_OK 0x0000
#define TOOL_MB_OKCANCEL 0x0001
#define TOOL_MB_ABORTRETRYIGNORE 0x0002
#define TOOL_MB_YESNOCANCEL 0x0003
#define TOOL_MB_YESNO 0x0004
#define TOOL_MB_RETRYCANCEL 0x0005
#define TOOL_MB_ICONHAND 0x0010
#define TOOL_MB_ICONQUESTION 0x0020
#define TOOL_MB_ICONEXCLAMATION 0x0030
#define TOOL_MB_ICONASTERISK 0x0040
#define TOOL_MB_DEFBUTTON2 0x0100
#define TOOL_MB_DEFBUTTON3 0x0200
#define TOOL_MB_APPLMODAL 0x0000
#define TOOL_MB_SYSTEMMODAL 0x1000
#define TOOL_MB_TASKMODAL 0x2000

#define TOOL_IDOK 1
#define TOOL_IDCANCEL 2
#define TOOL_IDABORT 3
#define TOOL_IDRETRY 4
#define TOOL_IDIGNORE 5
#define TOOL_IDYES 6
#define TOOL_IDNO 7

/* The file dialog record. TOOL_INITFILEDIALOG fills it; the caller runs it with
 * TOOL_GETOPENFILENAME or TOOL_GETSAVEFILENAME and releases it with
 * TOOL_DONEFILEDIALOG. The filter is a sequence of zero-terminated pairs
 * (description, patterns separated by ';') closed by an empty string. */
typedef uint16_t (*TOOL_FILEHOOK)(TOOL_HWND dialog, uint16_t message, uint16_t wParam, int32_t lParam);

#define TOOL_OFN_READONLY 0x00000001u
#define TOOL_OFN_OVERWRITEPROMPT 0x00000002u
#define TOOL_OFN_HIDEREADONLY 0x00000004u
#define TOOL_OFN_ENABLEHOOK 0x00000020u
#define TOOL_OFN_ENABLETEMPLATE 0x00000040u
#define TOOL_OFN_PATHMUSTEXIST 0x00000800u
#define TOOL_OFN_FILEMUSTEXIST 0x00001000u

typedef struct TOOL_OPENFILENAME {
  uint32_t lStructSize; /* sizeof(TOOL_OPENFILENAME) */
  TOOL_HWND hwndOwner;
  uint16_t hInstance; /* TOOL_INSTANCE_MERVAK: the template is the library's */
  char *lpstrFilter;
  char *lpstrCustomFilter;
  uint32_t nMaxCustFilter;
  uint32_t nFilterIndex; /* 1-based entry of the filter */
  char *lpstrFile;       /* in: initial name; out: the chosen path */
  uint32_t nMaxFile;     /* size of lpstrFile in bytes */
  char *lpstrFileTitle;  /* optional: the chosen name without folder */
  uint32_t nMaxFileTitle;
  const char *lpstrInitialDir;
  char *lpstrTitle;
  uint32_t Flags;
  uint16_t nFileOffset;    /* out: offset of the name in lpstrFile */
  uint16_t nFileExtension; /* out: offset of the extension, 0 for none */
  const char *lpstrDefExt;
  int32_t lCustData;
  TOOL_FILEHOOK lpfnHook;
  const char *lpTemplateName; /* FILECOMMDLG_DEU or FILECOMMDLG_ENG */
} TOOL_OPENFILENAME;

/* Language (ordinals 11..17). */
FP_EXPORT uint16_t TOOL_GETLANGUAGE(void);
FP_EXPORT uint16_t TOOL_SETLANGUAGE(uint16_t language); /* a value above 1 is refused (0) */
FP_EXPORT uint16_t TOOL_GETMESSAGEID(void);
FP_EXPORT uint16_t TOOL_LANGUAGEDIALOG(TOOL_HWND parent);

/* Message boxes (21, 22): text message n, caption message n + 8, "<no string>"
 * for either when missing; answers the TOOL_IDxxx of the button pressed. */
FP_EXPORT int16_t TOOL_MESSAGEBOX(TOOL_HWND window, uint16_t instance, uint16_t message, uint16_t style);
FP_EXPORT int16_t TOOL_MESSAGEBOXPARAM(TOOL_HWND window, uint16_t instance, uint16_t message,
                                       const TOOL_PARAMLIST *params, uint16_t style);

/* Strings (31, 32): 1 when at least one character was placed in the buffer.
 * TOOL_LOADSTRINGPARAM leaves the buffer unchanged when the message is missing. */
FP_EXPORT uint16_t TOOL_LOADSTRING(uint16_t instance, uint16_t message, char *buffer, uint16_t size);
FP_EXPORT uint16_t TOOL_LOADSTRINGPARAM(uint16_t instance, uint16_t message, char *buffer, uint16_t size,
                                        const TOOL_PARAMLIST *params);

/* String tables (35..37): the handle of the new table, 0 when the text is not a
 * valid table (*badLine, when given, then names its first bad line, 1-based). */
FP_EXPORT uint16_t TOOL_REGISTERSTRINGS(const char *tableText, uint32_t size, uint16_t *badLine);
/* The same from a file or a Qt resource path (":/..."); 0 when unreadable or bad. */
FP_EXPORT uint16_t TOOL_REGISTERSTRINGFILE(const char *path, uint16_t *badLine);
/* Forgets a registered table; 0 for an unknown handle or the library's own. */
FP_EXPORT uint16_t TOOL_RELEASESTRINGS(uint16_t instance);

/* File dialog (41, 42, and 45, 46 to run it): title message n, filter message
 * n + 8 with '$' as separator. TOOL_GETOPENFILENAME / TOOL_GETSAVEFILENAME answer
 * 1 when the user chose a file that fits into lpstrFile; with TOOL_OFN_ENABLETEMPLATE
 * the dialog's labels and buttons are those of the template lpTemplateName. */
FP_EXPORT void TOOL_INITFILEDIALOG(TOOL_OPENFILENAME *ofn, TOOL_HWND owner, uint16_t instance, uint16_t message,
                                   char *fileName, uint16_t size);
FP_EXPORT void TOOL_DONEFILEDIALOG(TOOL_OPENFILENAME *ofn);
FP_EXPORT uint16_t TOOL_GETOPENFILENAME(TOOL_OPENFILENAME *ofn);
FP_EXPORT uint16_t TOOL_GETSAVEFILENAME(TOOL_OPENFILENAME *ofn);

/* Error dialog (51, 52, 55, 56). Ignore answers 1; quit posts the end of the
 * program's event loop with exit code 2 and answers 0; abort ends the program at
 * once without clean-up (_exit with code 3). Without a QApplication the text goes
 * to standard error; the ignore variants then answer 0. */
FP_EXPORT uint16_t TOOL_IGNOREQUITABORT(TOOL_HWND owner, uint16_t instance, uint16_t message);
FP_EXPORT TOOL_NORETURN void TOOL_ABORT(TOOL_HWND owner, uint16_t instance, uint16_t message);
FP_EXPORT uint16_t TOOL_IGNOREQUITABORTPARAM(TOOL_HWND owner, uint16_t instance, uint16_t message,
                                             const TOOL_PARAMLIST *params);
FP_EXPORT TOOL_NORETURN void TOOL_ABORTPARAM(TOOL_HWND owner, uint16_t instance, uint16_t message,
                                             const TOOL_PARAMLIST *params);

/* About box with the versions of the suite's libraries (61). */
FP_EXPORT void TOOL_ABOUT(TOOL_HWND owner);

/* Text editor (71). *block is a movable memory block (globalmem.h) holding a
 * zero-terminated Windows-1252 text, or 0 to start empty; the editor takes it
 * over. On "ok" (answer 1) *block is a new block owned by the caller, else 0. */
FP_EXPORT uint16_t TOOL_TEXTEDITOR(TOOL_HWND owner, uint32_t initParam, uint16_t *block);

/* The library's version text (ordinal 1). */
FP_EXPORT const char *VERSION(void);

/* The ordinal table, ending with ordinal 0. */
FP_EXPORT const FpOrdinal *MERVAK_ORDINALS(void);

/* Function types for binding by ordinal. */
typedef uint16_t (*TOOL_GETLANGUAGE_FN)(void);
typedef uint16_t (*TOOL_SETLANGUAGE_FN)(uint16_t);
typedef uint16_t (*TOOL_GETMESSAGEID_FN)(void);
typedef uint16_t (*TOOL_LANGUAGEDIALOG_FN)(TOOL_HWND);
typedef int16_t (*TOOL_MESSAGEBOX_FN)(TOOL_HWND, uint16_t, uint16_t, uint16_t);
typedef int16_t (*TOOL_MESSAGEBOXPARAM_FN)(TOOL_HWND, uint16_t, uint16_t, const TOOL_PARAMLIST *, uint16_t);
typedef uint16_t (*TOOL_LOADSTRING_FN)(uint16_t, uint16_t, char *, uint16_t);
typedef uint16_t (*TOOL_LOADSTRINGPARAM_FN)(uint16_t, uint16_t, char *, uint16_t, const TOOL_PARAMLIST *);
typedef uint16_t (*TOOL_REGISTERSTRINGS_FN)(const char *, uint32_t, uint16_t *);
typedef uint16_t (*TOOL_REGISTERSTRINGFILE_FN)(const char *, uint16_t *);
typedef uint16_t (*TOOL_RELEASESTRINGS_FN)(uint16_t);
typedef void (*TOOL_INITFILEDIALOG_FN)(TOOL_OPENFILENAME *, TOOL_HWND, uint16_t, uint16_t, char *, uint16_t);
typedef void (*TOOL_DONEFILEDIALOG_FN)(TOOL_OPENFILENAME *);
typedef uint16_t (*TOOL_GETOPENFILENAME_FN)(TOOL_OPENFILENAME *);
typedef uint16_t (*TOOL_GETSAVEFILENAME_FN)(TOOL_OPENFILENAME *);
typedef uint16_t (*TOOL_IGNOREQUITABORT_FN)(TOOL_HWND, uint16_t, uint16_t);
typedef void (*TOOL_ABORT_FN)(TOOL_HWND, uint16_t, uint16_t);
typedef uint16_t (*TOOL_IGNOREQUITABORTPARAM_FN)(TOOL_HWND, uint16_t, uint16_t, const TOOL_PARAMLIST *);
typedef void (*TOOL_ABORTPARAM_FN)(TOOL_HWND, uint16_t, uint16_t, const TOOL_PARAMLIST *);
typedef void (*TOOL_ABOUT_FN)(TOOL_HWND);
typedef uint16_t (*TOOL_TEXTEDITOR_FN)(TOOL_HWND, uint32_t, uint16_t *);
typedef const char *(*TOOL_VERSION_FN)(void);

/* Ordinals. */
enum {
  TOOL_ORD_VERSION = 1,
  TOOL_ORD_GETLANGUAGE = 11,
  TOOL_ORD_SETLANGUAGE = 12,
  TOOL_ORD_GETMESSAGEID = 15,
  TOOL_ORD_LANGUAGEDIALOG = 17,
  TOOL_ORD_MESSAGEBOX = 21,
  TOOL_ORD_MESSAGEBOXPARAM = 22,
  TOOL_ORD_LOADSTRING = 31,
  TOOL_ORD_LOADSTRINGPARAM = 32,
  TOOL_ORD_REGISTERSTRINGS = 35,
  TOOL_ORD_REGISTERSTRINGFILE = 36,
  TOOL_ORD_RELEASESTRINGS = 37,
  TOOL_ORD_INITFILEDIALOG = 41,
  TOOL_ORD_DONEFILEDIALOG = 42,
  TOOL_ORD_GETOPENFILENAME = 45,
  TOOL_ORD_GETSAVEFILENAME = 46,
  TOOL_ORD_IGNOREQUITABORT = 51,
  TOOL_ORD_ABORT = 52,
  TOOL_ORD_IGNOREQUITABORTPARAM = 55,
  TOOL_ORD_ABORTPARAM = 56,
  TOOL_ORD_ABOUT = 61,
  TOOL_ORD_TEXTEDITOR = 71
};

#ifdef __cplusplus
}
#endif

#endif
