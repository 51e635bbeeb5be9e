#include "parser.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
  if (Datei != nullptr) std::fclose(Datei);
}

void TFileParser::done() {
  if (Datei != nullptr) std::fclose(Datei);
  Datei = nullptr;
  Dateiende = true;
}

bool TFileParser::Oeffnen() {
  done();
  ZeilenZaehler = 0;
  if (DateiName.find('\0') != std::string::npos) {  // would name another path
    IOresultCp = io_DateiNichtGefunden;
    return false;
  }
  // Non-blocking, so that opening a FIFO cannot hang; only regular files are read.
  const int fd = ::open(DateiName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    IOresultCp = ioErgebnis(errno);
    return false;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    IOresultCp = io_ZugriffVerweigert;
    return false;
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  Datei = ::fdopen(fd, "rb");
  if (Datei == nullptr) {
    IOresultCp = ioErgebnis(errno);
    ::close(fd);
    return false;
  }
  std::setvbuf(Datei, nullptr, _IOFBF, 1 << 16);
  Dateiende = false;
  ausstehend = -1;
  ausstehendeZ = 0;
  IOresultCp = io_Ok;
  return true;
}

int TFileParser::naechstesByte() {
  if (ausstehendeZ > 0) {
    --ausstehendeZ;
    return 0x1A;
  }
  if (ausstehend >= 0) {
    const int c = ausstehend;
    ausstehend = -1;
    return c;
  }
  int c = getc_unlocked(Datei);
  if (c != 0x1A) return c;
  // Ctrl-Z bytes at the very end of the file are a DOS end-of-file mark;
  // anywhere else they are ordinary bytes.
  std::size_t n = 1;
  while ((c = getc_unlocked(Datei)) == 0x1A) ++n;
  if (c == EOF) return EOF;
  ausstehendeZ = n - 1;
  ausstehend = c;
  return 0x1A;
}

bool TFileParser::physischeZeile() {
  if (Datei == nullptr) {
    IOresultCp = io_DateiNichtOffen;
    return false;
  }
  if (Dateiende) return false;
  int c = naechstesByte();
  if (c == EOF) {
    Dateiende = true;
    if (std::ferror(Datei)) IOresultCp = io_LesefehlerDatentraeger;
    return false;
  }
  ++ZeilenZaehler;
  // Keep one byte more than a line may hold, so that a CR before the LF of a
  // line of exactly 255 characters can be told apart.
  char puffer[MaxText + 1];
  std::size_t gespeichert = 0;
  std::size_t laenge = 0;
  int letztes = 0;
  while (c != EOF && c != '\n') {
    if (gespeichert < sizeof puffer) puffer[gespeichert++] = static_cast<char>(c);
    ++laenge;
    letztes = c;
    c = naechstesByte();
  }
  if (c == EOF) {
    Dateiende = true;
    if (std::ferror(Datei)) {
      IOresultCp = io_LesefehlerDatentraeger;
      Zeile.assign(puffer, gespeichert < MaxText ? gespeichert : MaxText);
      return false;
    }
  }
  if (letztes == '\r') --laenge;  // CR LF, or a CR before the end of the file
  if (laenge > MaxText) laenge = MaxText;
  Zeile.assign(puffer, laenge);
  IOresultCp = io_Ok;
  return true;
}

bool TFileParser::LiesZeile() {
  for (;;) {
    if (!physischeZeile()) return false;
    const std::string kopie = SpaceWeg(Zeile);
    if (!kopie.empty() && kopie[0] != '#' && kopie[0] != ';') return true;
  }
}

bool TFileParser::Schliessen() {
  if (Datei == nullptr) {
    IOresultCp = io_DateiNichtOffen;
    return false;
  }
  const int r = std::fclose(Datei);
  Datei = nullptr;
  Dateiende = true;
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
