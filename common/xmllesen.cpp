/*
 * Turns a complete XML text in memory into a tree of elements by recursive descent. Leser keeps
 * one read position that its methods share: Lesen settles the encoding and walks the top-level
 * items, and Element calls itself for every child. A failing step records a German message with
 * its line through Fehler and returns false, which each caller passes straight up until XmlLesen
 * discards the partial tree. UTF-16 is converted before parsing, while the UTF-8 check and the
 * conversion of single-byte encodings follow after it. XmlDateiLesen just fetches the bytes of a
 * file, so its result still has to go through XmlLesen.
 */
#include "xmllesen.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <unordered_set>
#include <vector>

#include "cp1252.h"
#include "dateilesen.h"

namespace xmllesen {

// Compares local names, so with a:x and b:x on one element both are stored as x and the first in
// document order is returned. The pointer leads into the tree and lasts as long as the attribute
// list is unchanged.
const std::string *XmlElement::Attribut(std::string_view n) const {
  for (const XmlAttribut &a : attribute)
    if (a.name == n) return &a.wert;
  return nullptr;
}

// An attribute that is present but empty yields the empty string, not vorgabe.
std::string XmlElement::AttributOder(std::string_view n, std::string_view vorgabe) const {
  const std::string *w = Attribut(n);
  return w != nullptr ? *w : std::string(vorgabe);
}

const XmlElement *XmlElement::Kind(std::string_view n) const {
  for (const XmlElement &k : kinder)
    if (k.name == n) return &k;
  return nullptr;
}

namespace {

// Bytes from 0x80 up count as name characters, so a multi-byte UTF-8 letter stays whole although
// the encoding is not checked until the parse is over.
bool NamensZeichen(unsigned char c) {
  return c >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '-' || c == '.' || c == ':';
}

bool Leerraum(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Expects a code point up to 0x10FFFF that is no surrogate; both callers rule out the rest
// beforehand. Example: 0x20AC takes the three-byte branch and gives E2 (0x20AC >> 12 = 2), 82 (the
// middle six bits are 2) and AC (the low six bits are 0x2C).
void Utf8Anhaengen(std::string &s, uint32_t cp) {
  if (cp < 0x80) {
    s += static_cast<char>(cp);
  } else if (cp < 0x800) {
    s += static_cast<char>(0xC0 | (cp >> 6));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    s += static_cast<char>(0xE0 | (cp >> 12));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (cp >> 18));
    s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// The first byte at which s is no valid UTF-8 (overlong forms, surrogates and
// values beyond U+10FFFF included), npos when it is valid.
std::size_t Utf8Fehler(std::string_view s) {
  const auto *p = reinterpret_cast<const unsigned char *>(s.data());
  const std::size_t n = s.size();
  std::size_t i = 0;
  while (i < n) {
    // Eight ASCII bytes at once.
    if (i + 8 <= n) {
      uint64_t w;
      // Copied with memcpy because p + i need not be aligned for a 64-bit read. The mask tests the
      // top bit of each byte, so the byte order of the machine does not matter.
      std::memcpy(&w, p + i, 8);
      if ((w & 0x8080808080808080ull) == 0) {
        i += 8;
        continue;
      }
    }
    const unsigned char b = p[i];
    if (b < 0x80) {
      ++i;
      continue;
    }
    std::size_t laenge;
    uint32_t cp, min;
    if ((b & 0xE0) == 0xC0) {
      laenge = 2, cp = b & 0x1F, min = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
      laenge = 3, cp = b & 0x0F, min = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
      laenge = 4, cp = b & 0x07, min = 0x10000;
    } else {
      return i;
    }
    // A sequence cut off by the end of the text is reported at its lead byte, as are the other
    // faults below.
    if (i + laenge > n) return i;
    for (std::size_t k = 1; k < laenge; ++k) {
      if ((p[i + k] & 0xC0) != 0x80) return i;
      cp = (cp << 6) | (p[i + k] & 0x3F);
    }
    // min is the smallest value that needs this length, which exposes overlong forms: C0 80
    // decodes to 0, below the 0x80 required of two bytes.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return i;
    i += laenge;
  }
  return std::string_view::npos;
}

// UTF-16 after its byte-order mark as UTF-8; false for a lone surrogate or an odd length.
bool Utf16NachUtf8(std::string_view d, bool bigEndian, std::string &aus) {
  // The even length also guarantees that einheit can read the byte at i + 1 for every even i
  // inside the text.
  if (d.size() % 2 != 0) return false;
  aus.clear();
  aus.reserve(d.size() / 2 + d.size() / 8);
  const auto *p = reinterpret_cast<const unsigned char *>(d.data());
  auto einheit = [&](std::size_t i) -> uint32_t {
    return bigEndian ? (uint32_t(p[i]) << 8 | p[i + 1]) : (uint32_t(p[i + 1]) << 8 | p[i]);
  };
  // Starts at 2 to leave out the byte-order mark, which the caller has already recognised.
  for (std::size_t i = 2; i < d.size(); i += 2) {
    uint32_t cp = einheit(i);
    if (cp >= 0xDC00 && cp <= 0xDFFF) return false;
    if (cp >= 0xD800 && cp <= 0xDBFF) {
      if (i + 2 >= d.size()) return false;
      const uint32_t lo = einheit(i + 2);
      if (lo < 0xDC00 || lo > 0xDFFF) return false;
      // Each surrogate carries ten bits. D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
      // The extra step of 2 then passes over the low half.
      cp = 0x10000 + ((cp - 0xD800) << 10) + (lo - 0xDC00);
      i += 2;
    }
    Utf8Anhaengen(aus, cp);
  }
  return true;
}

// Serves for one document: position, counters and encoding flags are not reset. The input bytes,
// dok and fehler are held by view or reference and must outlive the object.
class Leser {
 public:
  Leser(std::string_view d, XmlDokument &dok, std::string &fehler) : d_(d), dok_(dok), fehler_(fehler) {}

  bool Lesen() {
    if (d_.size() > MaxXmlGroesse) return Fehler("Die Datei ist zu groß.");
    if (d_.size() >= 2 && ((d_[0] == '\xFF' && d_[1] == '\xFE') || (d_[0] == '\xFE' && d_[1] == '\xFF'))) {
      if (!Utf16NachUtf8(d_, d_[0] == '\xFE', utf8_)) return Fehler("Die Datei ist kein gültiges UTF-16.");
      // From here on positions and line numbers refer to the converted text. d_ now points into
      // utf8_, which therefore must not change again.
      d_ = utf8_;
      utf16_ = true;
    }
    if (d_.substr(0, 3) == "\xEF\xBB\xBF") p_ = 3;
    bool wurzel = false;
    while (true) {
      SpringLeer();
      if (p_ >= d_.size()) break;
      if (d_[p_] != '<') return Fehler(wurzel ? "Text nach dem Ende des Dokuments." : "Text vor dem ersten Element.");
      // The order of these tests matters: "<!--" and "<!DOCTYPE" also begin with "<!", so the
      // general case has to come after them.
      if (Beginnt("<?")) {
        if (!Verarbeitungsanweisung(!wurzel)) return false;
      } else if (Beginnt("<!--")) {
        if (!Kommentar()) return false;
      } else if (Beginnt("<!DOCTYPE")) {
        if (wurzel) return Fehler("Dokumenttyp nach dem Wurzelelement.");
        if (!Dokumenttyp()) return false;
      } else if (Beginnt("<!")) {
        return Fehler("Unerwartete Deklaration.");
      } else {
        if (wurzel) return Fehler("Mehr als ein Wurzelelement.");
        if (!Element(dok_.wurzel, 1)) return false;
        wurzel = true;
      }
      // Cleared after the first item of any kind, so an XML declaration that follows a comment or
      // another instruction is refused.
      erstesZeichen_ = false;
    }
    if (!wurzel) return Fehler("Die Datei enthält kein XML-Element.");
    if (latin_) {
      Umwandeln(dok_.wurzel);
    } else if (const std::size_t falsch = Utf8Fehler(d_); falsch != std::string_view::npos) {
      // Moves the read position to the bad byte so that Fehler names its line.
      p_ = falsch;
      return Fehler("Die Datei ist kein gültiges UTF-8 (Byte " + Hex(static_cast<unsigned char>(d_[falsch])) +
                    "); in der XML-Deklaration ist keine andere Kodierung angegeben.");
    }
    return true;
  }

 private:
  // Returns false in every case, so that callers can record the message and fail in one statement.
  bool Fehler(const std::string &text) {
    fehler_ = "Zeile " + std::to_string(Zeile(p_ < d_.size() ? p_ : d_.size())) + ": " + text;
    return false;
  }

  // The line of position pos (positions asked for only grow, except in messages).
  uint32_t Zeile(std::size_t pos) {
    if (pos < zeilePos_) {
      zeilePos_ = 0;
      zeile_ = 1;
    }
    const char *a = d_.data() + zeilePos_;
    const char *e = d_.data() + pos;
    while (a < e) {
      const void *lf = std::memchr(a, '\n', static_cast<std::size_t>(e - a));
      if (lf == nullptr) break;
      ++zeile_;
      a = static_cast<const char *>(lf) + 1;
    }
    zeilePos_ = pos;
    return zeile_;
  }

  // compare shortens the range at the end of the text, so a remainder shorter than s is simply
  // unequal. p_ itself must not lie beyond the end.
  bool Beginnt(std::string_view s) const { return d_.compare(p_, s.size(), s) == 0; }

  void SpringLeer() {
    while (p_ < d_.size() && Leerraum(d_[p_])) ++p_;
  }

  // Reads the qualified name, colon included, and leaves p_ directly behind it; Element relies on
  // that to find the name again in the input.
  bool Name(std::string &name) {
    const std::size_t a = p_;
    while (p_ < d_.size() && NamensZeichen(static_cast<unsigned char>(d_[p_]))) ++p_;
    if (p_ == a) return Fehler("Name erwartet.");
    name.assign(d_.data() + a, p_ - a);
    return true;
  }

  // The local part of a qualified name; notes that the document uses prefixes.
  void Lokal(std::string &name) {
    // Cuts at the first colon: "gml:id" becomes "id".
    const std::size_t doppelpunkt = name.find(':');
    if (doppelpunkt != std::string::npos) {
      dok_.namensraeume = true;
      name.erase(0, doppelpunkt + 1);
    }
  }

  bool Verarbeitungsanweisung(bool amAnfang) {
    // The search starts behind "<?", so the question mark of "<?>" cannot serve as part of the end
    // mark too.
    const std::size_t ende = d_.find("?>", p_ + 2);
    if (ende == std::string_view::npos) return Fehler("Verarbeitungsanweisung ohne Ende.");
    const std::string_view inhalt = d_.substr(p_ + 2, ende - p_ - 2);
    // Whitespace or the end must follow "xml"; otherwise an instruction such as xml-stylesheet
    // would be taken for the declaration.
    if (inhalt.substr(0, 3) == "xml" && (inhalt.size() == 3 || Leerraum(inhalt[3]))) {
      if (!amAnfang || !erstesZeichen_) return Fehler("Die XML-Deklaration steht nicht am Anfang.");
      if (!Kodierung(inhalt)) return false;
    }
    p_ = ende + 2;
    return true;
  }

  bool Kodierung(std::string_view dekl) {
    const std::size_t k = dekl.find("encoding");
    // Without a stated encoding latin_ stays false, and the text has to pass the UTF-8 check at
    // the end of Lesen.
    if (k == std::string_view::npos) return true;
    std::size_t q = dekl.find_first_of("\"'", k);
    if (q == std::string_view::npos) return Fehler("Fehlerhafte XML-Deklaration.");
    const std::size_t q2 = dekl.find(dekl[q], q + 1);
    if (q2 == std::string_view::npos) return Fehler("Fehlerhafte XML-Deklaration.");
    std::string kod(dekl.substr(q + 1, q2 - q - 1));
    for (char &c : kod)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    // Utf16Falsch records the message and returns false, so this line accepts the name when the
    // bytes agree with it and fails otherwise. The next line is its mirror image for UTF-16.
    if (kod == "utf-8" || kod == "utf8" || kod == "us-ascii" || kod == "ascii") return !utf16_ || Utf16Falsch();
    if (kod == "utf-16" || kod == "utf-16le" || kod == "utf-16be") return utf16_ || Utf16Falsch();
    if (kod == "iso-8859-1" || kod == "latin1" || kod == "iso-8859-15" || kod == "windows-1252" || kod == "cp1252") {
      if (utf16_) return Utf16Falsch();
      // Just noted here: the markup characters are ASCII in these encodings, so parsing goes on
      // over the raw bytes and Lesen converts afterwards.
      latin_ = true;
      return true;
    }
    return Fehler("Nicht unterstützte Zeichenkodierung \"" + kod + "\".");
  }

  bool Kommentar() {
    // Searching from behind the four opening characters keeps "<!-->" from counting as a complete
    // comment.
    const std::size_t ende = d_.find("-->", p_ + 4);
    if (ende == std::string_view::npos) return Fehler("Kommentar ohne Ende.");
    p_ = ende + 3;
    return true;
  }

  // Skips the document type declaration with its internal subset; nothing
  // declared in it is used.
  bool Dokumenttyp() {
    // Steps over "<!DOCTYPE", nine characters. After that a ">" ends the declaration only outside
    // quotes and outside the square brackets, since the declarations of the internal subset have
    // their own ">".
    p_ += 9;
    char quote = 0;
    int klammer = 0;
    while (p_ < d_.size()) {
      const char c = d_[p_];
      if (quote != 0) {
        if (c == quote) quote = 0;
      } else if (c == '"' || c == '\'') {
        quote = c;
      } else if (c == '[') {
        ++klammer;
      } else if (c == ']') {
        --klammer;
      } else if (c == '<' && Beginnt("<!--")) {
        // Comments are skipped whole, because an apostrophe inside one would otherwise open a
        // quoted string and hide the real end. Kommentar has already advanced p_, hence the
        // continue.
        if (!Kommentar()) return false;
        continue;
      } else if (c == '>' && klammer <= 0) {
        ++p_;
        return true;
      }
      ++p_;
    }
    return Fehler("Dokumenttyp-Deklaration ohne Ende.");
  }

  // A reference after '&' at p_; appends its character.
  bool Referenz(std::string &aus) {
    const std::size_t semi = d_.find(';', p_);
    // Allows at most 11 characters between "&" and ";", so a bare ampersand is reported as such
    // and not joined with a semicolon far behind it.
    if (semi == std::string_view::npos || semi - p_ > 12) return Fehler("Ein \"&\" ohne gültige Referenz.");
    const std::string_view ref = d_.substr(p_ + 1, semi - p_ - 1);
    if (ref == "lt")
      aus += '<';
    else if (ref == "gt")
      aus += '>';
    else if (ref == "amp")
      aus += '&';
    else if (ref == "quot")
      aus += '"';
    else if (ref == "apos")
      aus += '\'';
    else if (ref.size() >= 2 && ref[0] == '#') {
      uint32_t cp = 0;
      const bool hex = ref[1] == 'x';
      const std::string_view ziffern = ref.substr(hex ? 2 : 1);
      if (ziffern.empty()) return Fehler("Fehlerhafte Zeichenreferenz.");
      for (char c : ziffern) {
        int z;
        if (c >= '0' && c <= '9')
          z = c - '0';
        else if (hex && c >= 'a' && c <= 'f')
          z = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F')
          z = c - 'A' + 10;
        else
          return Fehler("Fehlerhafte Zeichenreferenz.");
        cp = cp * (hex ? 16 : 10) + static_cast<uint32_t>(z);
        // Checked after every digit, so cp is at most 0x10FFFF before the next multiplication and
        // the 32-bit value cannot overflow however many digits follow. Example: "#x41" gives 4,
        // then 4 * 16 + 1 = 65, the letter A.
        if (cp > 0x10FFFF) return Fehler("Fehlerhafte Zeichenreferenz.");
      }
      if (cp == 0 || (cp >= 0xD800 && cp <= 0xDFFF)) return Fehler("Fehlerhafte Zeichenreferenz.");
      Utf8Anhaengen(aus, cp);
    } else {
      return Fehler("Verweis auf die Entität \"&" + std::string(ref) + ";\": Entitäten werden nicht ersetzt.");
    }
    p_ = semi + 1;
    return true;
  }

  // Appends to wert without clearing it, so the caller has to pass an empty string.
  bool Attributwert(std::string &wert) {
    if (p_ >= d_.size() || (d_[p_] != '"' && d_[p_] != '\'')) return Fehler("Attributwert ohne Anführungszeichen.");
    const char quote = d_[p_++];
    while (true) {
      if (p_ >= d_.size()) return Fehler("Attributwert ohne Ende.");
      const char c = d_[p_];
      if (c == quote) break;
      if (c == '<') return Fehler("\"<\" in einem Attributwert.");
      if (c == '&') {
        if (!Referenz(wert)) return false;
        continue;
      }
      // A tab or line break typed in the value becomes a blank, while one written as a reference,
      // such as "&#10;", is kept because Referenz appends it directly.
      wert += Leerraum(c) ? ' ' : c;
      ++p_;
    }
    ++p_;
    return true;
  }

  bool Element(XmlElement &e, std::size_t tiefe) {
    // Tested before anything is read, which bounds the recursion and with it the stack use. The
    // root has depth 1.
    if (tiefe > MaxXmlTiefe) return Fehler("Die Elemente sind zu tief verschachtelt.");
    if (++elemente_ > MaxXmlElemente)
      return Fehler("Die Datei enthält mehr als " + std::to_string(MaxXmlElemente) + " Elemente.");
    e.zeile = Zeile(p_);
    ++p_;  // '<'
    // The qualified name is kept for comparison with the end tag and for messages; e.name loses
    // its prefix.
    std::string qname;
    if (!Name(qname)) return false;
    e.name = qname;
    Lokal(e.name);
    while (true) {
      // Remembered to notice missing whitespace: in a="1"b="2" SpringLeer does not move before b.
      // The tests for "/" and ">" come first because those may follow directly.
      const std::size_t vorher = p_;
      SpringLeer();
      if (p_ >= d_.size()) return Fehler("Element <" + qname + "> ohne Ende.");
      if (d_[p_] == '/') {
        if (p_ + 1 >= d_.size() || d_[p_ + 1] != '>') return Fehler("\"/>\" erwartet.");
        p_ += 2;
        return true;
      }
      if (d_[p_] == '>') {
        ++p_;
        break;
      }
      if (p_ == vorher) return Fehler("Leerzeichen vor dem Attribut erwartet.");
      std::string an;
      if (!Name(an)) return false;
      // Refers to the input and not to an, which dies with this pass of the loop while the name
      // list keeps its views longer. It must be taken before SpringLeer moves p_ away from the
      // name.
      const std::string_view roh(d_.data() + p_ - an.size(), an.size());
      SpringLeer();
      if (p_ >= d_.size() || d_[p_] != '=') return Fehler("\"=\" nach dem Attribut \"" + an + "\" erwartet.");
      ++p_;
      SpringLeer();
      XmlAttribut a;
      if (!Attributwert(a.wert)) return false;
      if (an == "xmlns" || an.compare(0, 6, "xmlns:") == 0) dok_.namensraeume = true;
      if (e.attribute.size() >= MaxXmlAttribute)
        return Fehler("Das Element <" + qname + "> hat mehr als " + std::to_string(MaxXmlAttribute) + " Attribute.");
      // Has to precede the push_back, since NeuerAttributname uses the number of attributes stored
      // so far to decide where to look.
      if (!NeuerAttributname(e, roh)) return Fehler("Attribut \"" + an + "\" doppelt in <" + qname + ">.");
      a.name = an;
      e.attribute.push_back(std::move(a));
    }
    // Prefixes go once the whole tag is read. Duplicates were judged by qualified name, so a:x and
    // b:x are both kept, now under the same local name.
    for (XmlAttribut &a : e.attribute) Lokal(a.name);
    // Content.
    while (true) {
      if (p_ >= d_.size()) return Fehler("Element <" + qname + "> (Zeile " + std::to_string(e.zeile) + ") ohne Ende.");
      const char c = d_[p_];
      if (c == '<') {
        if (Beginnt("</")) {
          p_ += 2;
          std::string ende;
          if (!Name(ende)) return false;
          if (ende != qname)
            return Fehler("</" + ende + "> schließt <" + qname + "> (Zeile " + std::to_string(e.zeile) + ").");
          SpringLeer();
          if (p_ >= d_.size() || d_[p_] != '>') return Fehler("\">\" erwartet.");
          ++p_;
          return true;
        }
        if (Beginnt("<!--")) {
          if (!Kommentar()) return false;
        } else if (Beginnt("<![CDATA[")) {
          const std::size_t ende = d_.find("]]>", p_ + 9);
          if (ende == std::string_view::npos) return Fehler("CDATA-Abschnitt ohne Ende.");
          // Taken over literally: "&" and "<" have no special meaning in a CDATA section.
          e.text.append(d_.data() + p_ + 9, ende - p_ - 9);
          p_ = ende + 3;
        } else if (Beginnt("<?")) {
          if (!Verarbeitungsanweisung(false)) return false;
        } else if (Beginnt("<!")) {
          return Fehler("Unerwartete Deklaration.");
        } else {
          e.kinder.emplace_back();
          // The reference to the new child stays valid during the call, because the recursion adds
          // to the child's own list and leaves e.kinder alone.
          if (!Element(e.kinder.back(), tiefe + 1)) return false;
        }
      } else if (c == '&') {
        if (!Referenz(e.text)) return false;
      } else {
        const std::size_t a = p_;
        while (p_ < d_.size() && d_[p_] != '<' && d_[p_] != '&') ++p_;
        // Text pieces around children are joined without a separator: "a<b/>c" gives "ac".
        e.text.append(d_.data() + a, p_ - a);
      }
    }
  }

  // Whether the element has no attribute of that (qualified) name yet; a few
  // are compared directly, more through a set of the names of this element.
  bool NeuerAttributname(const XmlElement &e, std::string_view roh) {
    constexpr std::size_t Direkt = 16;
    // One list serves all elements, because the attributes of a start tag are read completely
    // before any child begins. An element's first attribute discards the names of the element
    // before.
    if (e.attribute.empty()) namen_.clear();
    if (e.attribute.size() < Direkt) {
      for (std::string_view n : namen_)
        if (n == roh) return false;
      namen_.push_back(roh);
      return true;
    }
    // At the 17th attribute the 16 names collected so far move into the set, replacing what an
    // earlier element left there. From then on the set alone is used, which avoids comparing each
    // new name with up to 1023 others.
    if (e.attribute.size() == Direkt) menge_ = {namen_.begin(), namen_.end()};
    return menge_.insert(roh).second;
  }

  bool Utf16Falsch() { return Fehler("Die XML-Deklaration nennt eine andere Kodierung, als die Datei hat."); }

  static std::string Hex(unsigned char b) {
    const char *z = "0123456789ABCDEF";
    return std::string("0x") + z[b >> 4] + z[b & 15];
  }

  static void Umwandeln(XmlElement &e) {
    e.text = cp1252::toUtf8(e.text);
    for (XmlAttribut &a : e.attribute) a.wert = cp1252::toUtf8(a.wert);
    // The depth of this recursion is bounded by the limit that Element enforced while building the
    // tree.
    for (XmlElement &k : e.kinder) Umwandeln(k);
  }

  std::string_view d_;
  std::string utf8_;                     // the document converted from UTF-16
  std::vector<std::string_view> namen_;  // the attribute names of the element being read
  std::unordered_set<std::string_view> menge_;
  bool utf16_ = false;
  XmlDokument &dok_;
  std::string &fehler_;
  // The shared read position: each reading method starts here and, when it succeeds, leaves it
  // behind what it consumed.
  std::size_t p_ = 0;
  std::size_t zeilePos_ = 0;
  uint32_t zeile_ = 1;
  std::size_t elemente_ = 0;
  bool erstesZeichen_ = true;
  bool latin_ = false;
};

}  // namespace

bool XmlLesen(std::string_view daten, XmlDokument &dok, std::string &fehler) {
  // Emptied before and, on failure, after the parse, so the caller sees either a full tree or an
  // empty one. fehler is left untouched on success.
  dok = XmlDokument{};
  Leser l(daten, dok, fehler);
  if (l.Lesen()) return true;
  dok = XmlDokument{};
  return false;
}

bool XmlDateiLesen(const std::string &dateiname, std::string &inhalt, std::string &fehler) {
  const fplesen::Pruefung p = fplesen::GanzLesen(dateiname, MaxXmlGroesse, inhalt);
  if (p) return true;
  const int e = p.fehler;
  // These two kinds take their wording from fplesen::Grund, which is given the size limit as well;
  // the remaining failures are worded from the system error number.
  if (p.art == fplesen::Art::KeineDatei || p.art == fplesen::Art::ZuGross)
    fehler = fplesen::Grund(p, MaxXmlGroesse);
  else if (e == ENOENT || e == ENOTDIR)
    fehler = "Die Datei existiert nicht.";
  else if (e == EACCES || e == EPERM)
    fehler = "Keine Berechtigung zum Lesen der Datei.";
  else
    fehler = "Die Datei kann nicht gelesen werden (Fehler " + std::to_string(e) + ").";
  return false;
}

}  // namespace xmllesen
