// Station database files: the line grammar, the reader and the writer.
#include "bfstore.h"

#include <cp1252.h>
#include <dateilesen.h>
#include <sicherschreiben.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace bf {

namespace {

// The reader cuts longer lines to this many bytes, and the writer cuts INFO lines to it, so one
// INFO line carries at most 250 bytes after "INFO ".
constexpr size_t MaxZeile = 255;

std::string W(const char *utf8) { return cp1252::fromUtf8(utf8); }

std::string_view Trim(std::string_view s) {
  size_t a = s.find_first_not_of(' ');
  if (a == std::string_view::npos) return {};
  size_t e = s.find_last_not_of(' ');
  return s.substr(a, e - a + 1);
}

// Splits at the first space; both halves trimmed. False when there is no space.
bool Split(std::string_view s, std::string_view &vorne, std::string_view &rest) {
  size_t p = s.find(' ');
  if (p == std::string_view::npos) {
    vorne = s;
    rest = {};
    return false;
  }
  vorne = Trim(s.substr(0, p));
  rest = Trim(s.substr(p + 1));
  return true;
}

// "Not a number" and "out of range" are kept apart because Bahnhof and Gleis take a non-number as
// another word of the line, while a number that is too large is still a number to them.
enum class Zahl { keine, ausserhalb, ok };

// A decimal integer with an optional sign; ok only within 0..65535.
Zahl ParseZahl(std::string_view s, uint16_t &wert) {
  size_t i = 0;
  bool negativ = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negativ = s[i++] == '-';
  if (i == s.size()) return Zahl::keine;
  uint32_t v = 0;
  bool gross = false;
  for (; i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') return Zahl::keine;
    v = v * 10 + static_cast<uint32_t>(s[i] - '0');
    // Holding v at 65536 keeps the next step far from a 32-bit overflow, while the loop still
    // checks the remaining characters: "70000" is out of range, but "70000x" is no number at all.
    if (v > 65535) {
      gross = true;
      v = 65536;
    }
  }
  // "-0" passes as 0, "-5" does not. wert is written only on ok.
  if (gross || (negativ && v != 0)) return Zahl::ausserhalb;
  wert = static_cast<uint16_t>(v);
  return Zahl::ok;
}

std::string Gross(std::string_view s) {
  std::string r(s);
  for (char &c : r)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return r;
}

// Reading turns '_' into a blank and writing does the reverse, so that "Bad Ems" stays one word in
// its line: "Bad_Ems".
std::string Ersetzen(std::string s, char alt, char neu) {
  for (char &c : s)
    if (c == alt) c = neu;
  return s;
}

// Takes one line at a time. A BAHNHOF line opens a station and makes it Aktuell, and later lines
// fill it. INFO lines wait in InfoZeilen until the next BAHNHOF line or Ende, so Ende must follow
// the last line.
class Parser {
 public:
  BfLeseErgebnis Ergebnis;

  bool Zeile(std::string_view roh) {
    // The cut comes first, so a ';' after byte 255 is not seen; then the comment goes, then the
    // blanks left before it.
    std::string_view z = roh.substr(0, MaxZeile);
    z = z.substr(0, z.find(';'));
    z = Trim(z);
    if (z.empty()) return true;
    std::string_view kw, par;
    if (!Split(z, kw, par)) {
      // The writer puts a bare INFO for an empty line of the information text; no other keyword
      // may stand alone.
      if (z != "INFO") return Fehler(W("Zeile ohne Parameter: ") + std::string(z));
      if (!Aktuell) return Fehler(W("Erste Zeile muss \"BAHNHOF\"-Zeile sein!"));
      return Info({});
    }
    std::string KW = Gross(kw);
    if (KW == "BAHNHOF") return Bahnhof(par);
    if (!Aktuell) return Fehler(W("Erste Zeile muss \"BAHNHOF\"-Zeile sein!"));
    if (KW == "EIGNER") {
      // The owner may hold blanks and keeps its underscores, unlike names and designations.
      SetEigner(Aktuell->Daten, par);
      return true;
    }
    if (KW == "STRECKEN") {
      uint16_t v;
      if (ParseZahl(par, v) != Zahl::ok) return Fehler(W("Streckenanzahl fehlerhaft"));
      Aktuell->Daten.Strecken = v;
      return true;
    }
    if (KW == "REGLERFARBEN") {
      uint16_t v;
      if (ParseZahl(par, v) != Zahl::ok) return Fehler(W("Numerisches Format der Reglerfarbenanzahl falsch!"));
      if (v < 3 || v > 5) return Fehler(W("Reglerfarbenanzahl ist nicht zwischen 3 und 5!"));
      Aktuell->Daten.ReglerFarben = static_cast<uint8_t>(v);
      return true;
    }
    if (KW == "GLEIS") return Gleis(par);
    if (KW == "INFO") return Info(par);
    return Fehler(W("Unbekanntes Schlüsselwort: ") + "\"" + KW + "\"");
  }

  void Ende() { InfoAnhaengen(); }

 private:
  // Points to a station owned by Ergebnis.Bahnhoefe. It stays valid while that list grows, since
  // the list holds pointers.
  TBfBahnhof *Aktuell = nullptr;
  std::vector<std::string> InfoZeilen;

  bool Fehler(std::string text) {
    Ergebnis.ok = false;
    Ergebnis.Fehler = std::move(text);
    return false;
  }

  // Joins the waiting lines with CR LF; an empty one in the middle becomes a blank line. INFO
  // lines of one station belong together even with GLEIS lines between them, and the length limit
  // applies to the joined text.
  void InfoAnhaengen() {
    if (!Aktuell || InfoZeilen.empty()) return;
    std::string info;
    for (size_t i = 0; i < InfoZeilen.size(); ++i) {
      if (i) info += "\r\n";
      info += InfoZeilen[i];
    }
    Aktuell->Info = InfoGekuerzt(info);
    InfoZeilen.clear();
  }

  bool Bahnhof(std::string_view par) {
    // Must run while Aktuell is still the previous station, or that station's information would go
    // to the new one.
    InfoAnhaengen();
    if (Ergebnis.Bahnhoefe.size() >= MaxBahnhoefe) return Fehler(W("Zu viele Bahnhöfe in der Datei (höchstens 65535)"));
    std::string name, kurz;
    std::string_view erstes, rest;
    // Four forms are accepted: "Ulm", "Ulm Ul", "12 Ulm" and "12 Ulm Ul". A single word is the
    // name even when it is a number.
    if (!Split(par, erstes, rest)) {
      name = par;
      kurz = KurzNameAbleiten(name);
    } else {
      uint16_t nr;
      // The number is recognised, also when out of range, but not kept: a station's number is its
      // place in the list.
      if (ParseZahl(erstes, nr) == Zahl::keine) {
        name = erstes;
        kurz = rest;
      } else {
        std::string_view n, k;
        if (Split(rest, n, k)) {
          name = n;
          kurz = k;
        } else {
          name = rest;
          // The derivation still sees underscores: "Bad_Ems" gives "Bd_ms", which is stored as "Bd
          // ms".
          kurz = KurzNameAbleiten(name);
        }
      }
    }
    if (name.size() > BF_NAME_LEN) name.resize(BF_NAME_LEN);
    if (kurz.size() > BF_KURZNAME_LEN) kurz.resize(BF_KURZNAME_LEN);
    auto b = std::make_unique<TBfBahnhof>();
    SetName(b->Daten, Ersetzen(name, '_', ' '));
    SetKurzName(b->Daten, Ersetzen(kurz, '_', ' '));
    Aktuell = b.get();
    Ergebnis.Bahnhoefe.push_back(std::move(b));
    return true;
  }

  bool Gleis(std::string_view par) {
    std::string_view bez, rest;
    uint16_t laenge = 0;
    if (Split(par, bez, rest)) {
      Zahl z = ParseZahl(rest, laenge);
      if (z == Zahl::ausserhalb) return Fehler(W("Fehlerhafte  Nutzlänge"));
      // "3 Nord 450" ignores the middle word and takes 450; "3 Nord" is accepted with length 0,
      // meaning not given; "3 Nord x" is refused.
      if (z == Zahl::keine) {
        std::string_view mitte, letztes;
        laenge = 0;
        if (Split(rest, mitte, letztes) && ParseZahl(letztes, laenge) != Zahl::ok)
          return Fehler(W("Fehlerhafte  Nutzlänge"));
      }
    }
    if (Aktuell->Gleise.size() >= MaxGleise) return Fehler(W("Zu viele Gleise in einem Bahnhof (höchstens 65535)"));
    Aktuell->Gleise.push_back(MacheGleis(Ersetzen(std::string(bez), '_', ' '), laenge));
    return true;
  }

  bool Info(std::string_view text) {
    InfoZeilen.emplace_back(text);
    return true;
  }
};

// Single-line fields must not break the line they are written on.
std::string EineZeile(std::string s) { return Ersetzen(Ersetzen(std::move(s), '\r', ' '), '\n', ' '); }

std::string Fehlercode(const char *utf8, int err) { return W(utf8) + std::to_string(err); }

void Melde(TBfMeldungen &m, const std::string &titel, std::string text) { m.Zeigen(BfMeldung{titel, std::move(text)}); }

}  // namespace

// All or nothing: the first refused line drops the stations already read and leaves the error
// text. A last line without a line end is read too.
BfLeseErgebnis ParseBahnhofsText(std::string_view text) {
  Parser p;
  // A DOS text file may end with Ctrl-Z.
  while (!text.empty() && text.back() == '\x1A') text.remove_suffix(1);
  size_t pos = 0;
  while (pos < text.size()) {
    size_t e = text.find_first_of("\r\n", pos);
    std::string_view zeile = text.substr(pos, e == std::string_view::npos ? std::string_view::npos : e - pos);
    if (!p.Zeile(zeile)) {
      p.Ergebnis.Bahnhoefe.clear();
      return std::move(p.Ergebnis);
    }
    if (e == std::string_view::npos) break;
    pos = e + 1;
    if (text[e] == '\r' && pos < text.size() && text[pos] == '\n') ++pos;
  }
  p.Ende();
  return std::move(p.Ergebnis);
}

std::string BahnhofsBlock(uint16_t nr, const TBfBahnhof &b) {
  const RBfBahnhofsDaten &d = b.Daten;
  std::string s = "BAHNHOF " + std::to_string(nr) + " " + Ersetzen(EineZeile(GetName(d)), ' ', '_');
  std::string kurz = GetKurzName(d);
  if (!kurz.empty()) s += " " + Ersetzen(EineZeile(kurz), ' ', '_');
  s += "\r\n";
  std::string eigner = EineZeile(GetEigner(d));
  // An owner that would read back as nothing (blank up to a comment) is not written.
  if (!Trim(std::string_view(eigner).substr(0, eigner.find(';'))).empty()) s += "EIGNER " + eigner + "\r\n";
  // Also 0 is written: left out, the station would read back with the default 2.
  s += "STRECKEN " + std::to_string(d.Strecken) + "\r\n";
  // SetDaten stores a record without checking this value, but the reader refuses a whole file for
  // a value outside 3..5; so 0 is written as 3 and 9 as 5.
  unsigned rf = d.ReglerFarben < 3 ? 3u : d.ReglerFarben > 5 ? 5u : d.ReglerFarben;
  s += "REGLERFARBEN " + std::to_string(rf) + "\r\n";
  if (!b.Info.empty()) {
    std::string_view info = b.Info;
    size_t pos = 0;
    // The loop ends when no line break is left, not at the end of the text, so that a closing
    // break survives: "a" CR LF gives "INFO a" and a bare INFO, which join to the same text again.
    while (true) {
      size_t e = info.find_first_of("\r\n", pos);
      std::string_view zeile = info.substr(pos, e == std::string_view::npos ? std::string_view::npos : e - pos);
      std::string z = zeile.empty() ? std::string("INFO") : "INFO " + std::string(zeile);
      if (z.size() > MaxZeile) z.resize(MaxZeile);
      s += z + "\r\n";
      if (e == std::string_view::npos) break;
      pos = e + 1;
      if (info[e] == '\r' && pos < info.size() && info[pos] == '\n') ++pos;
    }
  }
  for (const RBfGleisDaten &g : b.Gleise) {
    std::string bez = Ersetzen(EineZeile(GetBezeichnung(g)), ' ', '_');
    // An empty designation (or one that a comment would empty) still has to read back.
    if (bez.empty() || bez[0] == ';') bez.insert(0, "_");
    s += "GLEIS " + bez;
    if (g.Nutzlaenge != 0) s += " " + std::to_string(g.Nutzlaenge);
    s += "\r\n";
  }
  return s;
}

// Emptied slots show only as a gap in the numbers: with slots 1 and 3 filled the blocks say 1 and
// 3, and reading them gives stations 1 and 2.
std::string BahnhofsText(const BahnhofsSlots &slots) {
  std::string s;
  for (size_t i = 0; i < slots.size(); ++i)
    if (slots[i]) s += BahnhofsBlock(static_cast<uint16_t>(i + 1), *slots[i]);
  return s;
}

// The stations in memory are replaced only after the file was read and parsed without error; a
// failure shows one message and leaves them and the change flag as they were.
bool TBahnhofsDatei::Lesen(TBfMeldungen &m) {
  std::string inhalt;
  const fplesen::Pruefung p = fplesen::GanzLesen(DateiName_, fplesen::MaxBahnhofsGroesse, inhalt);
  switch (p.art) {
    case fplesen::Art::Ok: break;
    case fplesen::Art::Oeffnen:
      Melde(m, TitelDateizugriff(), Fehlercode("Öffnen der Datei; Fehlercode=", p.fehler));
      return false;
    case fplesen::Art::KeineDatei:
      // A folder is reported like a read error, with its code; the other cases of this kind get
      // the general text below.
      if (p.fehler != EISDIR) break;
      [[fallthrough]];
    case fplesen::Art::Lesen:
      Melde(m, TitelDateizugriff(), Fehlercode("Datei lesen; Fehlercode=", p.fehler));
      return false;
    case fplesen::Art::ZuGross: break;
  }
  if (!p) {
    Melde(m, TitelDateizugriff(), W(fplesen::Grund(p, fplesen::MaxBahnhofsGroesse).c_str()));
    return false;
  }
  BfLeseErgebnis e = ParseBahnhofsText(inhalt);
  if (!e.ok) {
    Melde(m, TitelSyntaxfehler(), e.Fehler);
    return false;
  }
  Slots_ = std::move(e.Bahnhoefe);
  Veraendert_ = false;
  return true;
}

bool TBahnhofsDatei::Schreiben(TBfMeldungen &m) {
  // The whole text through the safe-save routine; a failed step is reported
  // with the message of the writer's step.
  const fpsicher::Ergebnis r = fpsicher::SicherSchreiben(DateiName_, BahnhofsText(Slots_));
  if (!r) {
    const char *text = r.schritt == fpsicher::Schritt::Erzeugen
                           ? "Erzeugen einer neuen Datei zum schreiben; Fehlercode="
                       : r.schritt == fpsicher::Schritt::Schreiben ? "Schreiben eines Bahnhofsblocks; Fehlercode="
                                                                   : "Datei nach dem Schreiben schließen; Fehlercode=";
    Melde(m, TitelDateizugriff(), Fehlercode(text, r.fehler));
    return false;
  }
  // After a failed write the flag stays set, so the changes still count as unsaved.
  Veraendert_ = false;
  return true;
}

namespace {

// An owner cut to 30 bytes may end in a blank, which the reader trims from the written line; that
// counts as no difference.
std::string OhneEndLeer(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

std::string Unterschied(const TBfBahnhof &a, const TBfBahnhof &b) {
  const RBfBahnhofsDaten &x = a.Daten, &y = b.Daten;
  if (GetName(x) != GetName(y)) return "Name";
  if (GetKurzName(x) != GetKurzName(y)) return "KurzName";
  if (OhneEndLeer(GetEigner(x)) != OhneEndLeer(GetEigner(y))) return "Eigner";
  if (x.Strecken != y.Strecken) return "Strecken";
  if (x.ReglerFarben != y.ReglerFarben) return "ReglerFarben";
  if (a.Info != b.Info) return "Info";
  if (a.Gleise.size() != b.Gleise.size()) return "Gleisanzahl";
  for (size_t i = 0; i < a.Gleise.size(); ++i)
    if (a.Gleise[i].Nutzlaenge != b.Gleise[i].Nutzlaenge || GetBezeichnung(a.Gleise[i]) != GetBezeichnung(b.Gleise[i]))
      return "Gleis " + std::to_string(i + 1);
  return {};
}

}  // namespace

// Reads, writes and reads again, then compares both readings. Text refused by the first reading
// leaves nothing to compare and gives an empty result, but what the writer made must be accepted.
std::string PruefeRueckweg(std::string_view text) {
  BfLeseErgebnis erst = ParseBahnhofsText(text);
  if (!erst.ok) return {};
  BfLeseErgebnis wieder = ParseBahnhofsText(BahnhofsText(erst.Bahnhoefe));
  if (!wieder.ok) return "geschriebene Datei abgelehnt: " + wieder.Fehler;
  if (wieder.Bahnhoefe.size() != erst.Bahnhoefe.size()) return "Bahnhofsanzahl";
  for (size_t i = 0; i < erst.Bahnhoefe.size(); ++i) {
    std::string u = Unterschied(*erst.Bahnhoefe[i], *wieder.Bahnhoefe[i]);
    if (!u.empty()) return "Bahnhof " + std::to_string(i + 1) + ": " + u;
  }
  return {};
}

// Takes arbitrary bytes as a file; a difference aborts the process, so that the caller cannot miss
// it.
int BfLeserPruefen(const uint8_t *data, size_t size) {
  std::string u = PruefeRueckweg(std::string_view(reinterpret_cast<const char *>(data), size));
  if (!u.empty()) {
    std::fprintf(stderr, "Bahnhofsdatei: %s\n", u.c_str());
    std::abort();
  }
  return 0;
}

}  // namespace bf
