#include "bfabgleich.h"

#include <cp1252.h>
#include <sys/stat.h>

#include "bfregistry.h"

namespace bf {

TDateiStempel StempelVon(const std::string &pfad) {
  TDateiStempel s;
  struct stat st;
  if (::stat(pfad.c_str(), &st) != 0) return s;
  s.vorhanden = true;
  s.geraet = static_cast<uint64_t>(st.st_dev);
  s.inode = static_cast<uint64_t>(st.st_ino);
  s.groesse = static_cast<uint64_t>(st.st_size);
  s.mtimeNs = int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  return s;
}

std::string TitelKonflikt() { return cp1252::fromUtf8("Bahnhofsdatei geändert"); }

// The file name (the system's bytes) inside a Windows-1252 text: "?" for what it cannot hold.
std::string KonfliktFrage(const std::string &dateiName) {
  return "Die Bahnhofsdatenbank\r" + cp1252::fromUtf8(dateiName) +
         cp1252::fromUtf8(
             "\rwurde seit dem Lesen von einem anderen Programm geändert.\r\r"
             "Ja: mit den eigenen Änderungen überschreiben (die Änderungen des anderen Programms gehen "
             "verloren)\r"
             "Nein: die eigenen Änderungen verwerfen und die Datei neu lesen\r"
             "Abbrechen: jetzt nicht sichern, die eigenen Änderungen bleiben im Speicher");
}

std::string KonfliktOhneFenster(const std::string &dateiName) {
  return "Die Bahnhofsdatenbank " + cp1252::fromUtf8(dateiName) +
         cp1252::fromUtf8(
             " wurde seit dem Lesen von einem anderen Programm geändert und wird nicht überschrieben; "
             "die eigenen Änderungen sind nicht gesichert.");
}

// ---- the registry's side: reading again and saving with the check ----

bool TBfRegistry::LesenMitStempel(TBahnhofsDatei &db) {
  // Taken before the read: a change during the read shows as a change later.
  const TDateiStempel vorher = StempelVon(db.DateiName());
  if (!db.Lesen(*Meldungen_)) return false;
  db.Stempel = vorher;
  db.FehlStempel = {};
  return true;
}

bool TBfRegistry::Abgleichen(uint16_t h) {
  std::shared_ptr<TBahnhofsDatei> db = Geteilt(h);
  if (!db || db->Veraendert()) return false;
  const TDateiStempel jetzt = StempelVon(db->DateiName());
  // A file that vanished keeps its stations in memory; a file that could not be
  // read is not tried again (and reported again) until it changes once more.
  if (!jetzt.vorhanden || jetzt == db->Stempel || jetzt == db->FehlStempel) return false;
  TBahnhofsDatei neu(db->DateiName());
  if (!LesenMitStempel(neu)) {
    db->FehlStempel = jetzt;
    return false;
  }
  *db = std::move(neu);
  return true;
}

bool TBfRegistry::Schreiben(TBahnhofsDatei &db) {
  const TDateiStempel jetzt = StempelVon(db.DateiName());
  // A file that vanished meanwhile is written again: nothing of another program is lost.
  if (jetzt.vorhanden && jetzt != db.Stempel) {
    // Nothing of ours to keep: the other program's file stays as it is.
    if (!db.Veraendert()) return true;
    const BfMeldung frage{TitelKonflikt(), KonfliktFrage(db.DateiName()), BfKnoepfe::janeinabbrechen, BfSymbol::frage};
    const BfMeldung ohneFenster{TitelKonflikt(), KonfliktOhneFenster(db.DateiName())};
    switch (Meldungen_->Fragen(frage, ohneFenster)) {
      case BfAntwort::ja: break;
      case BfAntwort::nein: {
        TBahnhofsDatei neu(db.DateiName());
        if (!LesenMitStempel(neu)) return false;
        db = std::move(neu);
        return true;
      }
      case BfAntwort::abbrechen: return false;
    }
  }
  if (!db.Schreiben(*Meldungen_)) return false;
  db.Stempel = StempelVon(db.DateiName());
  db.FehlStempel = {};
  return true;
}

bool TBfRegistry::Sichern(uint16_t h) {
  std::shared_ptr<TBahnhofsDatei> db = Geteilt(h);
  if (!db) return false;
  if (!db->Veraendert()) return true;
  return Schreiben(*db);
}

}  // namespace bf
