/* The three libraries in a plain C program without Qt: every export returns to
 * its caller, messages go to standard error as caption line and text, dialogs
 * answer "cancelled". Driven through the failure paths: missing, garbled and
 * unwritable station databases, a failed close, failed plan loads and saves,
 * and the tool library's boxes and dialogs.
 *
 * ohnegui LIBBAHNHOF LIBTRASSIK LIBMERVAK; prints "N passed, M failed". */
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "bahnhof.h"
#include "mervak.h"
#include "trassik.h"

static int passed, failed;

static void check(int ok, const char *what) {
  if (ok) {
    ++passed;
  } else {
    ++failed;
    printf("FAILED: %s\n", what);
  }
}

/* Standard error goes into a file for the length of one step. */
static char errfile[256];
static int saved_stderr = -1;

static void capture(void) {
  fflush(stderr);
  saved_stderr = dup(2);
  int fd = open(errfile, O_WRONLY | O_CREAT | O_TRUNC, 0600);
  dup2(fd, 2);
  close(fd);
}

/* Ends the capture and answers what was written (static buffer). */
static const char *captured(void) {
  static char buf[8192];
  fflush(stderr);
  dup2(saved_stderr, 2);
  close(saved_stderr);
  FILE *f = fopen(errfile, "rb");
  size_t n = f ? fread(buf, 1, sizeof buf - 1, f) : 0;
  if (f) fclose(f);
  buf[n] = '\0';
  return buf;
}

static void write_file(const char *path, const char *text) {
  FILE *f = fopen(path, "wb");
  if (!f) return;
  fputs(text, f);
  fclose(f);
}

static int file_contains(const char *path, const char *text) {
  static char buf[8192];
  FILE *f = fopen(path, "rb");
  if (!f) return 0;
  size_t n = fread(buf, 1, sizeof buf - 1, f);
  fclose(f);
  buf[n] = '\0';
  return strstr(buf, text) != NULL;
}

static void *load(const char *path) {
  void *lib = dlopen(path, RTLD_NOW | RTLD_LOCAL);
  if (!lib) printf("FAILED: dlopen %s: %s\n", path, dlerror());
  return lib;
}

#define SYM(lib, type, name) ((type)dlsym(lib, name))

static void bahnhof(const char *libpath, const char *dir) {
  void *lib = load(libpath);
  check(lib != NULL, "libbahnhof loads");
  if (!lib) return;
  PBF_OPENDIRECT opendirect = SYM(lib, PBF_OPENDIRECT, "BF_OPENDIRECT");
  PBF_OPENDIALOG opendialog = SYM(lib, PBF_OPENDIALOG, "BF_OPENDIALOG");
  PBF_CREATEDIALOG createdialog = SYM(lib, PBF_CREATEDIALOG, "BF_CREATEDIALOG");
  PBF_CLOSE closedb = SYM(lib, PBF_CLOSE, "BF_CLOSE");
  PBF_GETSTATUS getstatus = SYM(lib, PBF_GETSTATUS, "BF_GETSTATUS");
  PBF_BAHNHOFSAUSWAHLDIALOG auswahl = SYM(lib, PBF_BAHNHOFSAUSWAHLDIALOG, "BF_BAHNHOFSAUSWAHLDIALOG");
  PBF_EXECUTESTATUSDIALOG status = SYM(lib, PBF_EXECUTESTATUSDIALOG, "BF_EXECUTESTATUSDIALOG");
  PBF_BAHNHOFDAZU dazu = SYM(lib, PBF_BAHNHOFDAZU, "BF_BAHNHOFDAZU");
  PBF_INFO2WINDOW info2window = SYM(lib, PBF_INFO2WINDOW, "BF_INFO2WINDOW");
  PBF_WINDOW2INFO window2info = SYM(lib, PBF_WINDOW2INFO, "BF_WINDOW2INFO");
  char path[512], sub[512], moved[512];

  /* Missing file: the reader's I/O message, no handle. */
  snprintf(path, sizeof path, "%s/fehlt.bf", dir);
  capture();
  uint16_t h = opendirect(NULL, path);
  const char *err = captured();
  check(h == 0, "missing database: no handle");
  check(strstr(err,
               "Dateizugriffsfehler bei Bahnhofsdatei\n\xC3\x96"
               "ffnen der Datei; Fehlercode=2\n") != NULL,
        "missing database: caption line and text on standard error");

  /* Garbled file: the syntax message, no handle. */
  snprintf(path, sizeof path, "%s/kaputt.bf", dir);
  write_file(path, "GLEIS 1 120\r\n");
  capture();
  h = opendirect(NULL, path);
  err = captured();
  check(h == 0, "garbled database: no handle");
  check(strstr(err, "Syntaxfehler in Bahnhofsdatei\nErste Zeile muss \"BAHNHOF\"-Zeile sein!\n") != NULL,
        "garbled database: caption line and text on standard error");

  /* A good file in a folder of its own. */
  snprintf(sub, sizeof sub, "%s/db", dir);
  mkdir(sub, 0700);
  snprintf(path, sizeof path, "%s/db/ho.bf", dir);
  write_file(path, "BAHNHOF 1 Bergstadt\r\n");
  h = opendirect(NULL, path);
  check(h != 0, "good database opens");
  if (h == 0) return;

  /* Dialogs answer cancelled; window arguments are no widgets here. */
  check(opendialog(NULL) == 0, "open dialog answers cancelled");
  check(createdialog(NULL) == 0, "create dialog answers cancelled");
  check(auswahl(NULL, h, "Titel") == 0, "selection dialog answers cancelled");
  status(NULL);
  check(info2window(h, 1, path) == KeinFehler, "INFO2WINDOW with no widget");
  check(window2info(h, 1, path) == BahnhofUngueltig, "WINDOW2INFO with no widget");

  /* The folder becomes a plain file: the final write fails, the close answers
   * failure, and the database stays open with its change. */
  check(dazu(h) == 2, "station added");
  snprintf(moved, sizeof moved, "%s/db.weg", dir);
  rename(sub, moved);
  write_file(sub, "kein Ordner");
  capture();
  BfBoolean ok = closedb(h);
  err = captured();
  check(ok == 0, "failed final write: BF_CLOSE answers failure");
  check(strstr(err, "Dateizugriffsfehler bei Bahnhofsdatei\n") != NULL, "failed final write: message");
  check(getstatus(h) == BF_ok, "failed final write: the handle stays open");

  /* The folder is back: closing again writes the change. */
  unlink(sub);
  rename(moved, sub);
  check(closedb(h) == 1, "second close succeeds");
  check(file_contains(path, "BAHNHOF 2"), "second close wrote the change");
  check(getstatus(h) == BF_Ungueltig, "closed handle is invalid");
  dlclose(lib);
}

/* A child process loads the library, opens a database, adds a station and
 * unloads the library (dlclose, or the end of the process) with the change
 * still open: the library writes it then; when the folder has become a plain
 * file, the write fails and says so on standard error. Answers the child's
 * exit status (0 when it ended normally, with nothing found by a sanitizer). */
static int unload_child(const char *libpath, const char *dir, const char *name, int break_folder, int use_dlclose) {
  char sub[512], path[512], moved[512];
  snprintf(sub, sizeof sub, "%s/%s", dir, name);
  snprintf(path, sizeof path, "%s/ho.bf", sub);
  snprintf(moved, sizeof moved, "%s.weg", sub);
  mkdir(sub, 0700);
  write_file(path, "BAHNHOF 1 Bergstadt\r\n");
  fflush(stdout);
  fflush(stderr);
  pid_t pid = fork();
  if (pid == 0) {
    int fd = open(errfile, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(fd, 2);
    close(fd);
    void *lib = dlopen(libpath, RTLD_NOW | RTLD_LOCAL);
    if (!lib) _exit(10);
    PBF_OPENDIRECT opendirect = SYM(lib, PBF_OPENDIRECT, "BF_OPENDIRECT");
    PBF_BAHNHOFDAZU dazu = SYM(lib, PBF_BAHNHOFDAZU, "BF_BAHNHOFDAZU");
    char missing[600];
    snprintf(missing, sizeof missing, "%s/fehlt.bf", sub);
    /* A message before the unload: its texts exist from now on. */
    if (opendirect(NULL, missing) != 0) _exit(11);
    uint16_t h = opendirect(NULL, path);
    if (h == 0 || dazu(h) != 2) _exit(12);
    if (break_folder) {
      rename(sub, moved);
      write_file(sub, "kein Ordner");
    }
    if (use_dlclose) dlclose(lib);
    exit(0);
  }
  int status = -1;
  waitpid(pid, &status, 0);
  if (break_folder) {
    unlink(sub);
    rename(moved, sub);
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

static void bahnhof_unload(const char *libpath, const char *dir) {
  static const struct {
    const char *name;
    int break_folder, use_dlclose;
  } cases[] = {{"entladen1", 0, 1}, {"entladen2", 0, 0}, {"entladen3", 1, 1}, {"entladen4", 1, 0}};
  for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
    char what[160], path[512];
    const char *how = cases[i].use_dlclose ? "dlclose" : "exit";
    int rc = unload_child(libpath, dir, cases[i].name, cases[i].break_folder, cases[i].use_dlclose);
    snprintf(what, sizeof what, "unload at %s%s: the process ends normally (rc %d)", how,
             cases[i].break_folder ? " with a failing write" : "", rc);
    check(rc == 0, what);
    snprintf(path, sizeof path, "%s/%s/ho.bf", dir, cases[i].name);
    if (cases[i].break_folder) {
      snprintf(what, sizeof what, "unload at %s: the failed write says so", how);
      check(file_contains(errfile, "Dateizugriffsfehler bei Bahnhofsdatei\n"), what);
      snprintf(what, sizeof what, "unload at %s: the old file stays", how);
      check(!file_contains(path, "BAHNHOF 2") && file_contains(path, "Bergstadt"), what);
    } else {
      snprintf(what, sizeof what, "unload at %s: the change is written", how);
      check(file_contains(path, "BAHNHOF 2"), what);
    }
  }
}

static void trassik(const char *libpath, const char *dir) {
  void *lib = load(libpath);
  check(lib != NULL, "libtrassik loads");
  if (!lib) return;
  PPLN_DATEILADEN laden = SYM(lib, PPLN_DATEILADEN, "PLN_DATEILADEN");
  PPLN_DATEISICHERN sichern = SYM(lib, PPLN_DATEISICHERN, "PLN_DATEISICHERN");
  PPLN_CREATE create = SYM(lib, PPLN_CREATE, "PLN_CREATE");
  PPLN_CLOSE closepln = SYM(lib, PPLN_CLOSE, "PLN_CLOSE");
  char path[512];

  snprintf(path, sizeof path, "%s/fehlt.pln", dir);
  capture();
  TtrassikResult r = laden(path);
  const char *err = captured();
  check(r == 0, "missing plan: no handle");
  check(strstr(err, "Schwerer Fehler beim Laden\nIO-Fehler 2\n") != NULL, "missing plan: message");

  snprintf(path, sizeof path, "%s/kaputt.pln", dir);
  write_file(path, "Fahrplan-Dateiformat V0.2\r\n[Knoten]\r\nWEICHE 3\r\n");
  capture();
  r = laden(path);
  err = captured();
  check(r == 0, "garbled plan: no handle");
  check(strstr(err, "Fehler beim Laden\nFehlerbeschreibung:\n") != NULL, "garbled plan: message");

  /* A save into a folder that does not exist fails and says so through its result. */
  TtrassikResult h = create();
  check(h > 0, "plan created");
  snprintf(path, sizeof path, "%s/gibtsnicht/neu.pln", dir);
  check(sichern((hPLN)h, path) == 0, "save into a missing folder answers false");
  check(closepln((hPLN)h) == TRASSIK_NoError, "plan closed");
  dlclose(lib);
}

static void mervak(const char *libpath) {
  void *lib = load(libpath);
  check(lib != NULL, "libmervak loads");
  if (!lib) return;
  TOOL_MESSAGEBOX_FN box = SYM(lib, TOOL_MESSAGEBOX_FN, "TOOL_MESSAGEBOX");
  TOOL_LANGUAGEDIALOG_FN sprache = SYM(lib, TOOL_LANGUAGEDIALOG_FN, "TOOL_LANGUAGEDIALOG");
  TOOL_IGNOREQUITABORT_FN fehler = SYM(lib, TOOL_IGNOREQUITABORT_FN, "TOOL_IGNOREQUITABORT");
  TOOL_ABOUT_FN about = SYM(lib, TOOL_ABOUT_FN, "TOOL_ABOUT");
  TOOL_TEXTEDITOR_FN editor = SYM(lib, TOOL_TEXTEDITOR_FN, "TOOL_TEXTEDITOR");
  TOOL_INITFILEDIALOG_FN initdlg = SYM(lib, TOOL_INITFILEDIALOG_FN, "TOOL_INITFILEDIALOG");
  TOOL_GETOPENFILENAME_FN opendlg = SYM(lib, TOOL_GETOPENFILENAME_FN, "TOOL_GETOPENFILENAME");
  TOOL_DONEFILEDIALOG_FN donedlg = SYM(lib, TOOL_DONEFILEDIALOG_FN, "TOOL_DONEFILEDIALOG");

  /* Message 72, its caption message 80: the default button answers. */
  capture();
  int16_t a = box(NULL, TOOL_INSTANCE_MERVAK, 72, TOOL_MB_YESNO | TOOL_MB_DEFBUTTON2);
  const char *err = captured();
  check(a == TOOL_IDNO, "message box answers its default button");
  check(strstr(err,
               "Globaler Speicherblock f\xC3\xBCr Transfer des editierten Textes konnte nicht erstellt "
               "oder gesperrt werden.\nNicht behebbarer Programmfehler\n") != NULL,
        "message box: caption line and text on standard error");

  capture();
  uint16_t ignore = fehler(NULL, TOOL_INSTANCE_MERVAK, 80);
  err = captured();
  check(ignore == 0, "error dialog answers 0");
  check(strstr(err, "Programmfehler\nGlobaler Speicherblock f\xC3\xBCr Transfer") != NULL,
        "error dialog: caption line and text on standard error");

  check(sprache(NULL) == 0, "language dialog answers cancelled");
  about(NULL);
  uint16_t block = 0;
  check(editor(NULL, 0, &block) == 0 && block == 0, "text editor answers cancelled");
  TOOL_OPENFILENAME ofn;
  char name[260] = "";
  memset(&ofn, 0, sizeof ofn);
  initdlg(&ofn, NULL, TOOL_INSTANCE_MERVAK, 0, name, sizeof name);
  check(opendlg(&ofn) == 0, "file dialog answers cancelled");
  donedlg(&ofn);
  dlclose(lib);
}

int main(int argc, char **argv) {
  if (argc != 4) {
    fprintf(stderr, "usage: ohnegui LIBBAHNHOF LIBTRASSIK LIBMERVAK\n");
    return 2;
  }
  char dir[] = "/tmp/ohneguiXXXXXX";
  if (!mkdtemp(dir)) return 2;
  snprintf(errfile, sizeof errfile, "%s/stderr.txt", dir);
  bahnhof(argv[1], dir);
  bahnhof_unload(argv[1], dir);
  trassik(argv[2], dir);
  mervak(argv[3]);
  char cmd[600];
  snprintf(cmd, sizeof cmd, "rm -rf '%s'", dir);
  if (system(cmd) != 0) fprintf(stderr, "could not remove %s\n", dir);
  printf("%d passed, %d failed\n", passed, failed);
  return failed == 0 ? 0 : 1;
}
