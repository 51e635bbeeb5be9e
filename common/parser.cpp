#include "parser.h"

#include <cerrno>
#include <cstring>
#include <new>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "dateilesen.h"
#include "interr.h"

namespace {

int16_t ioErgebnis(int fehler) {
  switch (fehler) {
    case 0: return io_Ok;
    case ENOENT: return io_DateiNichtGefunden;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return io_PfadNichtGefunden;
    case EMFILE:
    case ENFILE: return io_ZuVieleDateien;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS: return io_ZugriffVerweigert;
    default: return io_LesefehlerDatentraeger;
  }
}

}  // namespace

TFileParser::TFileParser(std::string_view dateiName) : DateiName(dateiName) {}

TFileParser::~TFileParser() {
  if (Datei >= 0) ::close(Datei);
}

void TFileParser::done() {
  if (Datei >= 0) ::close(Datei);
  Datei = -1;
  Dateiende = true;
  puffer.reset();
  pos = ende = 0;
}

bool TFileParser::Oeffnen() {
  done();
  ZeilenZaehler = 0;
  PruefGrund.clear();
  // Only regular files of a size a plan can have are read; a FIFO cannot hang the open.
  int fd;
  const fplesen::Pruefung p = fplesen::PruefendOeffnen(DateiName, fplesen::MaxPlanGroesse, fd);
  if (!p) {
    IOresultCp = p.art == fplesen::Art::Oeffnen   ? ioErgebnis(p.fehler)
                 : p.art == fplesen::Art::ZuGross ? io_ZuWenigSpeicher
                                                  : io_ZugriffVerweigert;
    if (p.fehler != EISDIR) PruefGrund = fplesen::Grund(p, fplesen::MaxPlanGroesse);
    return false;
  }
  puffer.reset(new (std::nothrow) char[PufferGroesse]);
  if (puffer == nullptr) {
    ::close(fd);
    IOresultCp = io_ZuWenigSpeicher;
    return false;
  }
  Datei = fd;
  pos = ende = 0;
  Dateiende = false;
  IOresultCp = io_Ok;
  return true;
}

long TFileParser::nachladen() {
  pos = ende = 0;
  for (;;) {
    const ssize_t n = ::read(Datei, puffer.get(), PufferGroesse);
    if (n >= 0) {
      ende = static_cast<std::size_t>(n);
      return static_cast<long>(n);
    }
    if (errno != EINTR) return -1;
  }
}

bool TFileParser::physischeZeile() {
  if (Datei < 0) {
    IOresultCp = io_DateiNichtOffen;
    return false;
  }
  if (Dateiende) return false;
  // Usually the whole line, with its LF, is in the block.
  const char *anfang = puffer.get() + pos;
  const auto *lf = static_cast<const char *>(std::memchr(anfang, '\n', ende - pos));
  if (lf == nullptr) return langeZeile();
  std::size_t laenge = static_cast<std::size_t>(lf - anfang);
  pos += laenge + 1;
  ++ZeilenZaehler;
  if (laenge > 0 && anfang[laenge - 1] == '\r') --laenge;  // CR LF
  Zeile.assign(anfang, laenge < MaxText ? laenge : MaxText);
  IOresultCp = io_Ok;
  return true;
}

// A line that goes beyond the bytes in the block: read on block by block. Ctrl-Z
// bytes that end the file are a DOS end-of-file mark; anywhere else they are
// ordinary bytes.
bool TFileParser::langeZeile() {
  // Keep one byte more than a line may hold, so that a CR before the LF of a
  // line of exactly 255 characters can be told apart.
  char kopf[MaxText + 1];
  std::size_t gespeichert = 0;
  std::size_t laenge = 0;  // bytes of the line so far
  std::size_t ohneZ = 0;   // bytes up to the last byte that is no Ctrl-Z
  char letztes = 0;        // last byte of the line
  char letztesOhneZ = 0;   // last byte that is no Ctrl-Z
  for (;;) {
    const char *anfang = puffer.get() + pos;
    const std::size_t da = ende - pos;
    const auto *lf = static_cast<const char *>(std::memchr(anfang, '\n', da));
    const std::size_t stueck = lf != nullptr ? static_cast<std::size_t>(lf - anfang) : da;
    if (gespeichert < sizeof kopf) {
      const std::size_t n = stueck < sizeof kopf - gespeichert ? stueck : sizeof kopf - gespeichert;
      std::memcpy(kopf + gespeichert, anfang, n);
      gespeichert += n;
    }
    if (stueck > 0) {
      letztes = anfang[stueck - 1];
      std::size_t j = stueck;
      while (j > 0 && anfang[j - 1] == '\x1A') --j;
      if (j > 0) {
        ohneZ = laenge + j;
        letztesOhneZ = anfang[j - 1];
      }
      laenge += stueck;
    }
    if (lf != nullptr) {
      pos += stueck + 1;
      break;
    }
    const long n = nachladen();
    if (n > 0) continue;
    Dateiende = true;
    if (n < 0) {
      IOresultCp = io_LesefehlerDatentraeger;
      if (laenge > 0) {
        ++ZeilenZaehler;
        Zeile.assign(kopf, gespeichert < MaxText ? gespeichert : MaxText);
      }
      return false;
    }
    // End of file: a line of Ctrl-Z bytes only is none.
    if (ohneZ == 0) return false;
    laenge = ohneZ;
    letztes = letztesOhneZ;
    break;
  }
  ++ZeilenZaehler;
  if (letztes == '\r') --laenge;  // CR LF, or a CR before the end of the file
  Zeile.assign(kopf, laenge < MaxText ? laenge : MaxText);
  IOresultCp = io_Ok;
  return true;
}

bool TFileParser::LiesZeile() {
  for (;;) {
    if (!physischeZeile()) return false;
    // Only the first byte that is no space decides; Zeile stays as read.
    const std::string_view z = SpaceWegView(Zeile);
    if (!z.empty() && z.front() != '#' && z.front() != ';') return true;
  }
}

bool TFileParser::Schliessen() {
  if (Datei < 0) {
    IOresultCp = io_DateiNichtOffen;
    return false;
  }
  const int r = ::close(Datei);
  Datei = -1;
  Dateiende = true;
  puffer.reset();
  pos = ende = 0;
  IOresultCp = r == 0 ? static_cast<int16_t>(io_Ok) : ioErgebnis(errno);
  return IOresultCp == io_Ok;
}

static std::string erwartet(std::string_view was, std::string_view ueberschrift) {
  std::string s(was);
  s += "\r\"";
  s += ueberschrift;
  s += "\" erwartet!";
  return s;
}

bool TFileParser::DoParse(const TAbschnittArray &abschnitte, int hoechster) {
  FP_ASSERT(hoechster >= 0 && static_cast<std::size_t>(hoechster) < abschnitte.size(), ie_Zustand);
  for (int i = 0; i <= hoechster; ++i) FP_ASSERT(abschnitte[i] != nullptr, ie_Zustand);

  if (!LiesZeile()) {
    Fehler("Keine Daten in Datei");
    return false;
  }
  if (Zeile != abschnitte[0]->ueberschrift) {
    Fehler(erwartet("Dateianfang fehlerhaft;", abschnitte[0]->ueberschrift));
    return false;
  }
  for (int i = 0; i <= hoechster; ++i) {
    TAbschnitt &a = *abschnitte[i];
    const bool letzter = i == hoechster;
    if (!a.start()) return false;
    bool gelesen = LiesZeile();
    while (gelesen) {
      if (!letzter && Zeile == abschnitte[i + 1]->ueberschrift) break;
      if (!a.Line(Zeile)) return false;
      gelesen = LiesZeile();
    }
    if (!gelesen && !letzter) {
      Fehler(erwartet("Unerwartetes Ende der Datei;", abschnitte[i + 1]->ueberschrift));
      return false;
    }
    if (!a.stop()) return false;
  }
  return true;
}

std::string LadeFehlerText(std::string_view grund, uint32_t zeilenZaehler, std::string_view zeile) {
  std::string s = "Fehlerbeschreibung:\r\"";
  s += grund;
  s += "\"\rZeile #";
  s += std::to_string(zeilenZaehler);
  s += ":\r\"";
  s += zeile;
  s += '"';
  return s;
}

TAbschnitt::TAbschnitt(std::string_view ueberschrift, TFileParser *parser)
    : ueberschrift(Kuerzen(ueberschrift, MaxUeberschrift)), Parser(parser) {}
