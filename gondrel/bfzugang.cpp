/*
 * Binds the functions of the station database library by ordinal into one table and wraps them in
 * a class that holds the database handle. GondrelImporteBinden has to succeed before a database
 * can be opened; after that the methods reach the table through B(), which asserts this. At the
 * end, CopyFromDatabase and CopyToDatabase use these methods to move a whole station between a
 * database and memory.
 */
#include "bfzugang.h"

#include <QFile>

#include "interr.h"
#include "platform/text.h"

namespace {

// The imports in the order of the table below.
constexpr uint16_t Ordinale[] = {BF_ORD_OPENDIRECT,
                                 BF_ORD_OPENDIALOG,
                                 BF_ORD_CREATEDIALOG,
                                 BF_ORD_CLOSE,
                                 BF_ORD_GETFILENAME,
                                 BF_ORD_SICHERN,
                                 BF_ORD_EXECUTESTATUSDIALOG,
                                 BF_ORD_AUFZAEHLUNG,
                                 BF_ORD_BAHNHOFDAZU,
                                 BF_ORD_BAHNHOFLOESCHEN,
                                 BF_ORD_GETDATA,
                                 BF_ORD_SETDATA,
                                 BF_ORD_GETINFO,
                                 BF_ORD_SETINFO,
                                 BF_ORD_INFO2WINDOW,
                                 BF_ORD_GETGLEISANZAHL,
                                 BF_ORD_GETGLEIS,
                                 BF_ORD_GLEISDAZU,
                                 BF_ORD_GLEISELOESCHEN};
constexpr int AnzahlImporte = sizeof(Ordinale) / sizeof(Ordinale[0]);

// The order matches Ordinale and the Binde calls below. A new import needs an entry at the same
// place in all three.
struct Importe {
  PBF_OPENDIRECT OpenDirect;
  PBF_OPENDIALOG OpenDialog;
  PBF_CREATEDIALOG CreateDialog;
  PBF_CLOSE Close;
  PBF_GETFILENAME GetFileName;
  PBF_SICHERN Sichern;
  PBF_EXECUTESTATUSDIALOG StatusDialog;
  PBF_AUFZAEHLUNG Aufzaehlung;
  PBF_BAHNHOFDAZU BahnhofDazu;
  PBF_BAHNHOFLOESCHEN BahnhofLoeschen;
  PBF_GETDATA GetData;
  PBF_SETDATA SetData;
  PBF_GETINFO GetInfo;
  PBF_SETINFO SetInfo;
  PBF_INFO2WINDOW Info2Window;
  PBF_GETGLEISANZAHL GetGleisAnzahl;
  PBF_GETGLEIS GetGleis;
  PBF_GLEISDAZU GleisDazu;
  PBF_GLEISELOESCHEN GleiseLoeschen;
};
// Catches an import missing from either list, but not two that are swapped, as only the sizes are
// compared.
static_assert(sizeof(Importe) == AnzahlImporte * sizeof(FpProc));

Importe imp{};
bool gebunden = false;

const Importe &B() {
  FP_ASSERT(gebunden, ie_Zustand);
  return imp;
}

// The cast accepts any function type, so the compiler does not notice a pointer bound to the wrong
// member; only the order of the calls decides.
template <class F>
void Binde(F &ziel, FpProc f) {
  ziel = reinterpret_cast<F>(f);
}

}  // namespace

// Gives 0 on success, otherwise the ordinal that could not be bound. The pointers go into a local
// array first, so a failure leaves imp and gebunden as they were.
uint16_t GondrelImporteBinden(const FpOrdinal *tabelle) {
  FpProc f[AnzahlImporte] = {};
  if (const uint16_t fehlt = FpBindOrdinals(tabelle, Ordinale, f, AnzahlImporte)) return fehlt;
  int i = 0;
  Binde(imp.OpenDirect, f[i++]);
  Binde(imp.OpenDialog, f[i++]);
  Binde(imp.CreateDialog, f[i++]);
  Binde(imp.Close, f[i++]);
  Binde(imp.GetFileName, f[i++]);
  Binde(imp.Sichern, f[i++]);
  Binde(imp.StatusDialog, f[i++]);
  Binde(imp.Aufzaehlung, f[i++]);
  Binde(imp.BahnhofDazu, f[i++]);
  Binde(imp.BahnhofLoeschen, f[i++]);
  Binde(imp.GetData, f[i++]);
  Binde(imp.SetData, f[i++]);
  Binde(imp.GetInfo, f[i++]);
  Binde(imp.SetInfo, f[i++]);
  Binde(imp.Info2Window, f[i++]);
  Binde(imp.GetGleisAnzahl, f[i++]);
  Binde(imp.GetGleis, f[i++]);
  Binde(imp.GleisDazu, f[i++]);
  Binde(imp.GleiseLoeschen, f[i++]);
  gebunden = true;
  return 0;
}

bool GondrelImporteGebunden() { return gebunden; }

QString GondrelFehlendeOrdinalMeldung(uint16_t ordinal) {
  return QStringLiteral(
             "Die Bahnhofs-Datenbank-Bibliothek (libbahnhof.so) enthält die Funktion mit der Ordinalzahl %1 "
             "nicht.\rDer Bahnhofs-Browser kann nicht gestartet werden.")
      .arg(ordinal);
}

TBfDatenbank::~TBfDatenbank() {
  // Tests gebunden itself instead of calling B(), whose assertion would otherwise be raised from a
  // destructor.
  if (IsOpen() && gebunden) imp.Close(Handle);
}

bool TBfDatenbank::OpenDirect(QWidget *owner, const QString &datei) {
  const QByteArray name = QFile::encodeName(datei);  // file names are the system's bytes
  // Replaces Handle without closing it, so an open database has to be closed first; the same holds
  // for the two dialog variants.
  Handle = B().OpenDirect(owner, name.constData());
  return IsOpen();
}

bool TBfDatenbank::OpenDialog(QWidget *owner) {
  Handle = B().OpenDialog(owner);
  return IsOpen();
}

bool TBfDatenbank::CreateDialog(QWidget *owner) {
  Handle = B().CreateDialog(owner);
  return IsOpen();
}

// After false, IsOpen tells the two cases apart: still open means the close was not carried out,
// closed means the library no longer knew the handle.
bool TBfDatenbank::Close() {
  const bool ok = B().Close(Handle) != 0;
  // A handle the library still knows stays ours (its file name answers).
  if (ok || B().GetFileName(Handle, nullptr, 0) == 0) Handle = 0;
  return ok;
}

bool TBfDatenbank::Sichern() { return B().Sichern(Handle) != 0; }

QString TBfDatenbank::GetFileName() const {
  // The first call, without a buffer, asks for the length. The buffer gets one byte more for the
  // closing zero, which resize drops again; size_t keeps 65535 + 1 from wrapping to 0.
  const uint16_t n = B().GetFileName(Handle, nullptr, 0);
  std::string s(size_t(n) + 1, '\0');
  B().GetFileName(Handle, s.data(), n);
  s.resize(n);
  return QFile::decodeName(QByteArray::fromStdString(s));
}

void TBfDatenbank::ExecuteStatusDialog(QWidget *owner) const { B().StatusDialog(owner); }
TBfError TBfDatenbank::Aufzaehlung(TBfRueckruf r) const { return B().Aufzaehlung(Handle, r); }
uint16_t TBfDatenbank::BahnhofDazu() { return B().BahnhofDazu(Handle); }
TBfError TBfDatenbank::BahnhofLoeschen(uint16_t nr) { return B().BahnhofLoeschen(Handle, nr); }
TBfError TBfDatenbank::GetData(uint16_t nr, RBfBahnhofsDaten &d) const { return B().GetData(Handle, nr, &d); }
TBfError TBfDatenbank::SetData(uint16_t nr, const RBfBahnhofsDaten &d) { return B().SetData(Handle, nr, &d); }

std::string TBfDatenbank::GetInfo(uint16_t nr) const {
  const uint16_t n = B().GetInfo(Handle, nr, nullptr, 0);
  if (n == 0) return {};
  std::string s(size_t(n) + 1, '\0');
  // A length different from the first answer counts as failure. The caller gets an empty string
  // then, just as for a station without text.
  if (B().GetInfo(Handle, nr, s.data(), n) != n) return {};
  s.resize(n);
  return s;
}

// Passed as a C string, so the text ends at its first zero byte.
TBfError TBfDatenbank::SetInfo(uint16_t nr, const std::string &text) { return B().SetInfo(Handle, nr, text.c_str()); }
TBfError TBfDatenbank::Info2Window(uint16_t nr, QWidget *f) const { return B().Info2Window(Handle, nr, f); }
uint16_t TBfDatenbank::GetGleisAnzahl(uint16_t nr) const { return B().GetGleisAnzahl(Handle, nr); }
TBfError TBfDatenbank::GetGleis(uint16_t nr, uint16_t gleis, RBfGleisDaten &g) const {
  return B().GetGleis(Handle, nr, gleis, &g);
}
uint16_t TBfDatenbank::GleisDazu(uint16_t nr, const RBfGleisDaten &g) { return B().GleisDazu(Handle, nr, &g); }
TBfError TBfDatenbank::GleiseLoeschen(uint16_t nr) { return B().GleiseLoeschen(Handle, nr); }

// Old tracks and text are cleared first. On false the station may be partly filled: if track 3
// fails, tracks 1 and 2 are already in it, so use it only after true.
bool CopyFromDatabase(const TBfDatenbank &db, uint16_t nr, bf::TBfBahnhof &station) {
  station.Gleise.clear();
  station.Info.clear();
  if (db.GetData(nr, station.Daten) != KeinFehler) return false;
  station.Info = db.GetInfo(nr);
  const uint16_t gleise = db.GetGleisAnzahl(nr);
  for (uint16_t i = 1; i <= gleise; ++i) {
    RBfGleisDaten g{};
    if (db.GetGleis(nr, i, g) != KeinFehler) return false;
    station.Gleise.push_back(g);
  }
  return true;
}

// Number 0 means a new station. The result is the number written to, or 0 on failure.
uint16_t CopyToDatabase(TBfDatenbank &db, uint16_t nr, const bf::TBfBahnhof &station) {
  if (!db.IsOpen()) return 0;
  const bool neu = nr == 0;
  if (neu) nr = db.BahnhofDazu();
  if (nr == 0) return 0;
  // The old tracks go before the new ones are appended, otherwise an existing station would end up
  // with both. The first failing step skips the rest.
  bool ok = db.SetData(nr, station.Daten) == KeinFehler && db.SetInfo(nr, station.Info) == KeinFehler &&
            db.GleiseLoeschen(nr) == KeinFehler;
  for (size_t i = 0; ok && i < station.Gleise.size(); ++i) ok = db.GleisDazu(nr, station.Gleise[i]) != 0;
  if (ok) return nr;
  // Only a station added here is removed again; an existing one keeps whatever was written before
  // the failure.
  if (neu) db.BahnhofLoeschen(nr);
  return 0;
}
