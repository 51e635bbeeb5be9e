/*
 * Connects the editor to the station database library through function pointers and copies
 * stations from it into the plan. BahnhofImporteBinden has to succeed before a database method is
 * called, because the methods go through the one shared pointer table and assert that it is bound.
 * A TBahnhofsDatenbank holds the library's handle, with 0 for none open, and passes it along with
 * its queries. CopyBahnhofFromDatabase builds on those queries to fill a plan station with data,
 * info text and tracks.
 */
#include "datenbank.h"

#include <QFile>

#include <cstring>

#include "interr.h"
#include "platform/exec.h"
#include "platform/messagebox.h"
#include "planbahnhof.h"
#include "texttools.h"
#include "platform/text.h"

namespace {

// The imports in the order of Funktionen[].
constexpr uint16_t Ordinale[10] = {BF_ORD_OPENDIALOG, BF_ORD_CLOSE, BF_ORD_GETFILENAME, BF_ORD_BAHNHOFSAUSWAHLDIALOG,
                                   BF_ORD_EXECUTESTATUSDIALOG, BF_ORD_GETDATA, BF_ORD_GETINFO, BF_ORD_GETGLEISANZAHL,
                                   BF_ORD_GETGLEIS,
                                   // opening a named file again (a restored recovery copy)
                                   BF_ORD_OPENDIRECT};

// Shared by all TBahnhofsDatenbank objects. The flag gebunden is set last, after every pointer has
// been stored.
struct {
  PBF_OPENDIALOG OpenDialog = nullptr;
  PBF_CLOSE Close = nullptr;
  PBF_GETFILENAME GetFileName = nullptr;
  PBF_BAHNHOFSAUSWAHLDIALOG AuswahlDialog = nullptr;
  PBF_EXECUTESTATUSDIALOG StatusDialog = nullptr;
  PBF_GETDATA GetData = nullptr;
  PBF_GETINFO GetInfo = nullptr;
  PBF_GETGLEISANZAHL GetGleisAnzahl = nullptr;
  PBF_GETGLEIS GetGleis = nullptr;
  PBF_OPENDIRECT OpenDirect = nullptr;
  bool gebunden = false;
} bf;

// Run before a pointer is used, so that a call without binding ends in the assertion and not in a
// null pointer.
void gebunden() { FP_ASSERT(bf.gebunden, ie_Zustand); }

}  // namespace

uint16_t BahnhofImporteBinden(const FpOrdinal *tabelle) {
  FpProc f[10] = {};
  // Bound into a local array first: if an ordinal is missing, bf keeps its former state and is
  // never half filled.
  const uint16_t fehlt = FpBindOrdinals(tabelle, Ordinale, f, 10);
  if (fehlt != 0) return fehlt;
  // The index in f is the position in Ordinale. Both orders must change together, since the casts
  // would hide a mix-up from the compiler.
  bf.OpenDialog = reinterpret_cast<PBF_OPENDIALOG>(f[0]);
  bf.Close = reinterpret_cast<PBF_CLOSE>(f[1]);
  bf.GetFileName = reinterpret_cast<PBF_GETFILENAME>(f[2]);
  bf.AuswahlDialog = reinterpret_cast<PBF_BAHNHOFSAUSWAHLDIALOG>(f[3]);
  bf.StatusDialog = reinterpret_cast<PBF_EXECUTESTATUSDIALOG>(f[4]);
  bf.GetData = reinterpret_cast<PBF_GETDATA>(f[5]);
  bf.GetInfo = reinterpret_cast<PBF_GETINFO>(f[6]);
  bf.GetGleisAnzahl = reinterpret_cast<PBF_GETGLEISANZAHL>(f[7]);
  bf.GetGleis = reinterpret_cast<PBF_GETGLEIS>(f[8]);
  bf.OpenDirect = reinterpret_cast<PBF_OPENDIRECT>(f[9]);
  bf.gebunden = true;
  return 0;
}

bool BahnhofImporteGebunden() { return bf.gebunden; }

QString FehlendeOrdinalMeldung(uint16_t ordinal) {
  return QStringLiteral(
             "Die Bahnhofs-Datenbank-Bibliothek (libbahnhof.so) enthält die Funktion mit der Ordinalzahl %1 "
             "nicht.\rDer Fahrplan-Editor kann nicht gestartet werden.")
      .arg(ordinal);
}

TBahnhofsDatenbank::~TBahnhofsDatenbank() {
  // Tests the flag instead of asserting, so destroying an object that never opened anything works
  // without bound imports.
  if (IsOpen() && bf.gebunden) bf.Close(Handle);
  Handle = 0;
}

bool TBahnhofsDatenbank::OpenDialog(QWidget *parent) {
  gebunden();
  Handle = bf.OpenDialog(parent);
  return IsOpen();
}

bool TBahnhofsDatenbank::OpenDirect(const QString &datei) {
  gebunden();
  // The handle is overwritten next, so an open database has to be closed while its handle is still
  // known.
  if (IsOpen()) Close();
  Handle = bf.OpenDirect(nullptr, QFile::encodeName(datei).constData());  // file names are the system's bytes
  return IsOpen();
}

bool TBahnhofsDatenbank::Close() {
  gebunden();
  const bool r = bf.Close(Handle) != 0;
  // Cleared even when the library reports a failure, so the object counts as closed either way.
  Handle = 0;
  return r;
}

uint16_t TBahnhofsDatenbank::GetFileName(char *puffer, uint16_t maxChars) const {
  gebunden();
  return bf.GetFileName(Handle, puffer, maxChars);
}

QString TBahnhofsDatenbank::GetFileName() const {
  // The first call, without a buffer, asks for the length; the second fills the text. The extra
  // byte leaves room for a terminating zero and is cut off again by the resize.
  const uint16_t n = GetFileName(nullptr, 0);
  std::string s(size_t(n) + 1, '\0');
  GetFileName(s.data(), n);
  s.resize(n);
  return QFile::decodeName(QByteArray::fromStdString(s));  // file names are the system's bytes
}

uint16_t TBahnhofsDatenbank::BahnhofsAuswahlDialog(QWidget *parent, const QString &titel) const {
  gebunden();
  // Kept in a named string so that the pointer passed on stays valid for the whole dialog.
  const std::string t = platform::toCp1252(titel);
  return bf.AuswahlDialog(parent, Handle, t.c_str());
}

void TBahnhofsDatenbank::ExecuteStatusDialog(QWidget *parent) const {
  gebunden();
  bf.StatusDialog(parent);
}

TBfError TBahnhofsDatenbank::GetData(uint16_t bahnhof, RBfBahnhofsDaten &puffer) const {
  gebunden();
  return bf.GetData(Handle, bahnhof, &puffer);
}

uint16_t TBahnhofsDatenbank::GetInfo(uint16_t bahnhof, char *puffer, uint16_t maxChars) const {
  gebunden();
  return bf.GetInfo(Handle, bahnhof, puffer, maxChars);
}

uint16_t TBahnhofsDatenbank::GetInfoLength(uint16_t bahnhof) const {
  gebunden();
  // Without a buffer the call serves to ask for the length of the info text.
  return bf.GetInfo(Handle, bahnhof, nullptr, 0);
}

uint16_t TBahnhofsDatenbank::GetGleisAnzahl(uint16_t bahnhof) const {
  gebunden();
  return bf.GetGleisAnzahl(Handle, bahnhof);
}

TBfError TBahnhofsDatenbank::GetGleis(uint16_t bahnhof, uint16_t gleis, RBfGleisDaten &puffer) const {
  gebunden();
  return bf.GetGleis(Handle, bahnhof, gleis, &puffer);
}

namespace {
// A length-prefixed text of the database record, at most cap characters.
std::string kurzString(const unsigned char *s, size_t cap) {
  // The first byte is the length and the text follows it: a length byte of 40 with cap 20 yields
  // 20 characters.
  return std::string(reinterpret_cast<const char *>(s + 1), std::min<size_t>(s[0], cap));
}
}  // namespace

// Inside this function bf is the plan station and hides the import table of the same name, so the
// library is reached through db alone.
bool CopyBahnhofFromDatabase(const TBahnhofsDatenbank &db, uint16_t nr, TBahnhof &bf) {
  // The old tracks and info go before the database is asked. After a false result they are gone,
  // and the station may hold part of the new data.
  bf.KillGleise();
  bf.SetInfo(std::nullopt);
  RBfBahnhofsDaten d{};
  if (db.GetData(nr, d) != KeinFehler) return false;
  FeldSetzen(bf.Daten.Name, kurzString(d.Name, BF_NAME_LEN));
  FeldSetzen(bf.Daten.KurzName, kurzString(d.KurzName, BF_KURZNAME_LEN));
  FeldSetzen(bf.Daten.Eigner, kurzString(d.Eigner, BF_EIGNER_LEN));
  bf.Daten.Strecken = d.Strecken;
  bf.Daten.ReglerFarben = ReglerFarbenAnzahl2Set(d.ReglerFarben);
  if (const uint16_t laenge = db.GetInfoLength(nr); laenge != 0) {
    std::string info(size_t(laenge) + 1, '\0');
    db.GetInfo(nr, info.data(), laenge);
    // Cut at the first zero byte, so the info has its real length even if less was written than
    // announced.
    info.resize(std::strlen(info.c_str()));
    bf.SetInfo(info);
  }
  const uint16_t gleise = db.GetGleisAnzahl(nr);
  // The database counts tracks from 1. One track that cannot be read or appended ends the copy;
  // those appended before it stay.
  for (uint16_t i = 1; i <= gleise; ++i) {
    RBfGleisDaten g{};
    if (db.GetGleis(nr, i, g) != KeinFehler) return false;
    if (bf.AppendGleis(kurzString(g.Bezeichnung, BF_BEZEICHNUNG_LEN), g.Nutzlaenge) == 0) return false;
  }
  return true;
}

QStringList KolmarnArgumente(const QString &datenbank) {
  // An empty name gives no argument at all, as an empty string in the list would reach the program
  // as an argument of its own.
  return datenbank.isEmpty() ? QStringList() : QStringList{datenbank};
}

bool StartKolmarn(const QString &datenbank) {
  // Found beside the editor first (built or installed), then on the PATH; no shell.
  if (platform::programStartService().start(QStringLiteral("gondrel"), KolmarnArgumente(datenbank)).started())
    return true;
  platform::MessageBox(nullptr, QStringLiteral("Kolmarn konnte nicht geladen werden"), QStringLiteral("Fehler!"),
                       platform::MB_OK | platform::MB_TASKMODAL);
  return false;
}
