// The exported interface of libbahnhof.
#include "bahnhof.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

#include <cp1252.h>
#include <cstdlib>
#include <cstring>
#include <new>

#include "bfdialoge.h"
#include "bfmodul.h"
#include "platform/busycursor.h"
#include "platform/messagebox.h"
#include "platform/text.h"

namespace bfmod {

namespace {

// The unload work: every database still changed is written while everything it
// needs lives (the module is never destroyed, nor is what its messages use).
// Runs when the host unloads the library or ends, when windows may be gone or
// going: its messages go to standard error, and a file another program changed
// meanwhile is not overwritten.
void Entladen() {
  // This stands in for the message boxes during the unload pass. It lives on the stack, so it is
  // valid just for the call below.
  bf::TBfStderrMeldungen standardfehler;
  Modul().Registry.Entladen(&standardfehler);
}

}  // namespace

// The module lives in static storage and is never destroyed; the unload work
// leaves it holding no memory, so nothing is lost when the library is unmapped.
TBahnhofModul &Modul() {
  // Raw static bytes plus placement new: the compiler registers no destructor for them, so the end
  // of the process cannot tear the module down before Entladen has used it.
  alignas(TBahnhofModul) static unsigned char speicher[sizeof(TBahnhofModul)];
  // The initialiser of a local static runs once, on the first call, even when threads race for it.
  // Later calls, including the one in Entladen, get the same module.
  static TBahnhofModul *modul = [] {
    auto *m = new (speicher) TBahnhofModul;
    // Registered after the construction, so the handler finds a complete module. A process that
    // does not reach Modul() registers nothing and has nothing to write.
    std::atexit(Entladen);
    return m;
  }();
  return *modul;
}

void QtMeldungen::Zeigen(const bf::BfMeldung &m) { platform::MessageBoxA(nullptr, m.Text, m.Titel, platform::MB_OK); }

// Compares addresses with the live widgets and does not dereference p until one matches, so a
// pointer to a destroyed window gives nullptr instead of a crash. The caller must pass the QWidget
// address itself: a pointer to another base of the same object may differ and would not be found.
QWidget *Fenster(void *p) {
  if (!p || !qobject_cast<QApplication *>(QCoreApplication::instance())) return nullptr;
  const QWidgetList alle = QApplication::allWidgets();
  for (QWidget *w : alle)
    if (static_cast<void *>(w) == p) return w;
  return nullptr;
}

}  // namespace bfmod

namespace {

using bfmod::Modul;

bf::TBfRegistry &Reg() { return Modul().Registry; }

// Dialogs need a widget application; without one a dialog export answers as cancelled.
bool DialogeMoeglich() { return qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr; }

// Copies text and its zero when the buffer takes MaxChars + 1 bytes and MaxChars
// is at least the length; answers the length either way.
uint16_t TextAusgeben(const std::string &text, char *puffer, uint16_t maxChars) {
  // The length is answered in 16 bits, so a longer text is cut to 65535 bytes for both the copy
  // and the answer.
  const size_t n = std::min<size_t>(text.size(), 65535);
  // All or nothing, no shortened copy. For "Ulm" n is 3: maxChars 3 writes four bytes including
  // the zero, maxChars 2 writes nothing, and both answer 3. A caller can therefore ask with a null
  // buffer first and then provide length + 1 bytes.
  if (puffer && maxChars >= n) {
    std::memcpy(puffer, text.data(), n);
    puffer[n] = '\0';
  }
  return static_cast<uint16_t>(n);
}

// Turns the CR LF line ends of an info text into the single LF that Qt's text widgets work with;
// the counterpart is FenstertextAlsInfo.
QString InfoAlsFenstertext(const std::string &info) {
  QString s = platform::fromCp1252(info);
  s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  return s;
}

// The order matters: every kind of line end first becomes LF, then LF becomes CR LF. "a\r\nb\rc"
// turns into "a\nb\nc" and then "a\r\nb\r\nc". Without the first step the pair in "a\r\nb" would
// count as two line ends and add an empty line.
std::string FenstertextAlsInfo(QString s) {
  s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  s.replace(QLatin1String("\n"), QLatin1String("\r\n"));
  return platform::toCp1252(s);
}

// Picks the setter by the widget's real class and falls back to the window title. A null widget is
// ignored, which lets BF_INFO2WINDOW pass the result of the window lookup on unchecked.
void SetzeFenstertext(QWidget *w, const QString &text) {
  if (!w) return;
  if (auto *p = qobject_cast<QPlainTextEdit *>(w)) {
    p->setPlainText(text);
  } else if (auto *t = qobject_cast<QTextEdit *>(w)) {
    t->setPlainText(text);
  } else if (auto *l = qobject_cast<QLineEdit *>(w)) {
    l->setText(text);
  } else if (auto *lb = qobject_cast<QLabel *>(w)) {
    // A QLabel guesses the format by default; set to plain text, an info that looks like HTML is
    // shown literally.
    lb->setTextFormat(Qt::PlainText);
    lb->setText(text);
  } else {
    w->setWindowTitle(text);
  }
}

// Reads from the same place SetzeFenstertext writes to. w must not be null; BF_WINDOW2INFO checks
// that first.
QString Fenstertext(QWidget *w) {
  if (auto *p = qobject_cast<QPlainTextEdit *>(w)) return p->toPlainText();
  if (auto *t = qobject_cast<QTextEdit *>(w)) return t->toPlainText();
  if (auto *l = qobject_cast<QLineEdit *>(w)) return l->text();
  if (auto *lb = qobject_cast<QLabel *>(w)) return lb->text();
  return w->windowTitle();
}

// File names are the system's own bytes throughout the library and its interface.
std::string AlsPfad(const QString &datei) { return QFile::encodeName(datei).toStdString(); }

}  // namespace

extern "C" {

uint16_t BF_OPENDIRECT(BfFenster, const char *DateiName) {
  if (!DateiName) return 0;
  platform::DisketteCursor cursor;
  return Reg().Oeffnen(DateiName);
}

uint16_t BF_OPENDIALOG(BfFenster parent) {
  if (!DialogeMoeglich()) return 0;
  std::optional<QString> datei = bfdlg::DateiOeffnenDialog(bfmod::Fenster(parent));
  if (!datei) return 0;
  // Created after the dialog has closed, so the busy cursor covers the reading of the file and not
  // the user's choosing.
  platform::DisketteCursor cursor;
  return Reg().Oeffnen(AlsPfad(*datei));
}

uint16_t BF_CREATEDIALOG(BfFenster parent) {
  if (!DialogeMoeglich()) return 0;
  std::optional<QString> datei = bfdlg::DateiErzeugenDialog(bfmod::Fenster(parent));
  if (!datei) return 0;
  platform::DisketteCursor cursor;
  return Reg().Erzeugen(AlsPfad(*datei));
}

BfBoolean BF_CLOSE(uint16_t Handle) {
  // An invalid handle is answered before the busy cursor appears.
  if (!Reg().Datei(Handle)) return 0;
  platform::DisketteCursor cursor;
  return Reg().Schliessen(Handle) ? 1 : 0;
}

uint16_t BF_GETFILENAME(uint16_t Handle, char *Puffer, uint16_t MaxChars) {
  const bf::TBahnhofsDatei *db = Reg().Datei(Handle);
  if (!db) return 0;
  return TextAusgeben(db->DateiName(), Puffer, MaxChars);
}

TDatenbankStatus BF_GETSTATUS(uint16_t Handle) { return Reg().Datei(Handle) ? BF_ok : BF_Ungueltig; }

// 0 covers an invalid handle, a failed write and a conflict question answered with cancel. An
// unchanged database answers 1 without a write, and so does a conflict settled by successfully
// reading the other program's file.
BfBoolean BF_SICHERN(uint16_t Handle) {
  if (!Reg().Datei(Handle)) return 0;
  platform::DisketteCursor cursor;
  return Reg().Sichern(Handle) ? 1 : 0;
}

uint16_t BF_BAHNHOFSAUSWAHLDIALOG(BfFenster parent, uint16_t Handle, const char *Titel) {
  // The dialog runs its own event loop, so the host can call in again while it is open; such a
  // call gets 0. The flag belongs to the module, not to the handle, so a selection for another
  // database is refused too.
  if (Modul().AuswahlDialogOffen || !Reg().Datei(Handle) || !DialogeMoeglich()) return 0;
  Reg().Abgleichen(Handle);
  // Set after the checks, because its destructor clears the flag: a refused call must not release
  // the guard of the dialog still open.
  bfmod::Waechter w(Modul().AuswahlDialogOffen);
  return bfdlg::BahnhofsAuswahlDialog(bfmod::Fenster(parent), Handle, platform::fromCp1252(Titel ? Titel : ""));
}

// Has its own flag, so the status dialog can open while a station selection is showing, but not
// twice.
void BF_EXECUTESTATUSDIALOG(BfFenster parent) {
  if (Modul().StatusDialogOffen || !DialogeMoeglich()) return;
  bfmod::Waechter w(Modul().StatusDialogOffen);
  bfdlg::StatusDialog(bfmod::Fenster(parent));
}

TBfError BF_AUFZAEHLUNG(uint16_t Handle, TBfRueckruf Rueckruf) {
  if (!Reg().Datei(Handle)) return DatenbankUngueltig;
  // A missing callback is no error; the file is not examined in that case.
  if (!Rueckruf) return KeinFehler;
  Reg().Abgleichen(Handle);
  Reg().Aufzaehlung(Handle, [Rueckruf](uint16_t nr) { Rueckruf(nr); });
  return KeinFehler;
}

uint16_t BF_BAHNHOFDAZU(uint16_t Handle) {
  bf::TBahnhofsDatei *db = Reg().Datei(Handle);
  return db ? db->BahnhofDazu() : 0;
}

TBfError BF_BAHNHOFLOESCHEN(uint16_t Handle, uint16_t Bahnhof) {
  bf::TBahnhofsDatei *db = Reg().Datei(Handle);
  if (!db) return DatenbankUngueltig;
  return db->BahnhofLoeschen(Bahnhof) ? KeinFehler : BahnhofUngueltig;
}

// Copies the record out, so the caller's buffer does not follow later changes of the station. A
// null buffer is reported like an invalid station.
TBfError BF_GETDATA(uint16_t Handle, uint16_t Bahnhof, RBfBahnhofsDaten *DatenPuffer) {
  bf::TBahnhofsDatei *db = Reg().Datei(Handle);
  if (!db) return DatenbankUngueltig;
  const bf::TBfBahnhof *b = db->Bahnhof(Bahnhof);
  if (!b || !DatenPuffer) return BahnhofUngueltig;
  std::memcpy(DatenPuffer, &b->Daten, sizeof(RBfBahnhofsDaten));
  return KeinFehler;
}

TBfError BF_SETDATA(uint16_t Handle, uint16_t Bahnhof, const RBfBahnhofsDaten *Daten) {
  bf::TBahnhofsDatei *db = Reg().Datei(Handle);
  if (!db) return DatenbankUngueltig;
  if (!Daten) return BahnhofUngueltig;
  // A local copy goes to SetDaten, so the database works on a record of its own and not on the
  // caller's memory.
  RBfBahnhofsDaten d;
  std::memcpy(&d, Daten, sizeof d);
  return db->SetDaten(Bahnhof, d) ? KeinFehler : BahnhofUngueltig;
}

// 0 can mean an invalid handle, an invalid station or an empty info. In the first two cases the
// buffer stays untouched; an empty info writes the terminating zero, even with MaxChars 0.
uint16_t BF_GETINFO(uint16_t Handle, uint16_t Bahnhof, char *InfoPuffer, uint16_t MaxChars) {
  const bf::TBahnhofsDatei *db = Reg().Datei(Handle);
  if (!db) return 0;
  const bf::TBfBahnhof *b = db->Bahnhof(Bahnhof);
  if (!b) return 0;
  return TextAusgeben(b->Info, InfoPuffer, MaxChars);
}

TBfError BF_SETINFO(uint16_t Handle, uint16_t Bahnhof, const char *Text) {
  bf::TBahnhofsDatei *db = Reg().Datei(Handle);
  if (!db) return DatenbankUngueltig;
  return db->SetInfo(Bahnhof, Text ? Text : "") ? KeinFehler : BahnhofUngueltig;
}

TBfError BF_INFO2WINDOW(uint16_t Handle, uint16_t Bahnhof, BfFenster Fenster) {
  const bf::TBahnhofsDatei *db = Reg().Datei(Handle);
  if (!db) return DatenbankUngueltig;
  const bf::TBfBahnhof *b = db->Bahnhof(Bahnhof);
  // An invalid station clears the widget, so no text of a previous station remains. The answer is
  // still KeinFehler, as it is when the window is not found.
  SetzeFenstertext(bfmod::Fenster(Fenster), b ? InfoAlsFenstertext(b->Info) : QString());
  return KeinFehler;
}

TBfError BF_WINDOW2INFO(uint16_t Handle, uint16_t Bahnhof, BfFenster Fenster) {
  bf::TBahnhofsDatei *db = Reg().Datei(Handle);
  if (!db) return DatenbankUngueltig;
  QWidget *w = bfmod::Fenster(Fenster);
  // Stricter than BF_INFO2WINDOW: without a live widget there is no text to read, and taking that
  // for an empty text would remove the info.
  if (!w || !db->Bahnhof(Bahnhof)) return BahnhofUngueltig;
  return db->SetInfo(Bahnhof, FenstertextAlsInfo(Fenstertext(w))) ? KeinFehler : BahnhofUngueltig;
}

uint16_t BF_GETGLEISANZAHL(uint16_t Handle, uint16_t Bahnhof) {
  const bf::TBahnhofsDatei *db = Reg().Datei(Handle);
  if (!db) return 0;
  const bf::TBfBahnhof *b = db->Bahnhof(Bahnhof);
  return b ? static_cast<uint16_t>(b->Gleise.size()) : 0;
}

TBfError BF_GETGLEIS(uint16_t Handle, uint16_t Bahnhof, uint16_t Gleis, RBfGleisDaten *GleisPuffer) {
  const bf::TBahnhofsDatei *db = Reg().Datei(Handle);
  if (!db) return DatenbankUngueltig;
  const bf::TBfBahnhof *b = db->Bahnhof(Bahnhof);
  // Tracks count from 1 while the vector counts from 0. With three tracks, 1 reads Gleise[0], 3
  // reads Gleise[2], and 0 and 4 are refused before the index is formed.
  if (!b || Gleis == 0 || Gleis > b->Gleise.size() || !GleisPuffer) return BahnhofUngueltig;
  std::memcpy(GleisPuffer, &b->Gleise[Gleis - 1], sizeof(RBfGleisDaten));
  return KeinFehler;
}

uint16_t BF_GLEISDAZU(uint16_t Handle, uint16_t Bahnhof, const RBfGleisDaten *Gleis) {
  bf::TBahnhofsDatei *db = Reg().Datei(Handle);
  if (!db || !Gleis) return 0;
  RBfGleisDaten g;
  std::memcpy(&g, Gleis, sizeof g);
  return db->GleisDazu(Bahnhof, g);
}

TBfError BF_GLEISELOESCHEN(uint16_t Handle, uint16_t Bahnhof) {
  bf::TBahnhofsDatei *db = Reg().Datei(Handle);
  if (!db) return DatenbankUngueltig;
  return db->GleiseLoeschen(Bahnhof) ? KeinFehler : BahnhofUngueltig;
}

// Builds one row from the bare name: CLOSE gives ordinal 13, the text "BF_CLOSE" and the
// function's address. A new export needs its BF_ORD_ constant in the header and a row in the
// table. The cast drops the signature, so a caller must cast back to the matching PBF_ type before
// calling.
#define BF_EINTRAG(name) \
  { BF_ORD_##name, "BF_" #name, reinterpret_cast<FpProc>(&BF_##name) }

const FpOrdinal *BAHNHOF_ORDINALS(void) {
  // Static, so the pointer handed out stays valid as long as the library is loaded. Readers find
  // the end by the zero row, which must stay last.
  static const FpOrdinal tabelle[] = {
      BF_EINTRAG(OPENDIRECT),
      BF_EINTRAG(OPENDIALOG),
      BF_EINTRAG(CREATEDIALOG),
      BF_EINTRAG(CLOSE),
      BF_EINTRAG(GETFILENAME),
      BF_EINTRAG(GETSTATUS),
      BF_EINTRAG(SICHERN),
      BF_EINTRAG(BAHNHOFSAUSWAHLDIALOG),
      BF_EINTRAG(EXECUTESTATUSDIALOG),
      BF_EINTRAG(AUFZAEHLUNG),
      BF_EINTRAG(BAHNHOFDAZU),
      BF_EINTRAG(BAHNHOFLOESCHEN),
      BF_EINTRAG(GETDATA),
      BF_EINTRAG(SETDATA),
      BF_EINTRAG(GETINFO),
      BF_EINTRAG(SETINFO),
      BF_EINTRAG(INFO2WINDOW),
      BF_EINTRAG(WINDOW2INFO),
      BF_EINTRAG(GETGLEISANZAHL),
      BF_EINTRAG(GETGLEIS),
      BF_EINTRAG(GLEISDAZU),
      BF_EINTRAG(GLEISELOESCHEN),
      {0, nullptr, nullptr},
  };
  return tabelle;
}

}  // extern "C"
