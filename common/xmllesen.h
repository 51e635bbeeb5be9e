// A small XML reader for the import of foreign timetable files: the whole
// document as a tree of elements with their attributes and text.
//
// It never expands entities other than the five predefined ones and character
// references: a document type declaration is skipped (its internal subset
// included), and a reference to any other entity is an error. So neither an
// external file nor a recursive entity can be reached through it. Texts are
// UTF-8: a document in UTF-8 must be valid UTF-8; one in UTF-16 (with its
// byte-order mark) or declared ISO-8859-1 or Windows-1252 is converted.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace xmllesen {

struct XmlAttribut {
  std::string name;  // local name (a namespace prefix removed)
  std::string wert;
};

struct XmlElement {
  std::string name;  // local name (a namespace prefix removed)
  std::vector<XmlAttribut> attribute;
  std::vector<XmlElement> kinder;
  std::string text;    // the character data directly inside, joined
  uint32_t zeile = 0;  // line of the start tag

  // The value of the attribute, nullptr when the element has none of that name.
  const std::string *Attribut(std::string_view n) const;
  // The value of the attribute, or vorgabe.
  std::string AttributOder(std::string_view n, std::string_view vorgabe = {}) const;
  // The first child of that name, nullptr when there is none.
  const XmlElement *Kind(std::string_view n) const;
};

struct XmlDokument {
  XmlElement wurzel;
  // Whether any element or attribute carried a namespace prefix or an xmlns
  // declaration was present.
  bool namensraeume = false;
};

// Limits that keep a hostile document from exhausting the program.
constexpr std::size_t MaxXmlTiefe = 256;
constexpr std::size_t MaxXmlGroesse = 64u * 1024u * 1024u;
constexpr std::size_t MaxXmlElemente = 2000000;
constexpr std::size_t MaxXmlAttribute = 1024;  // per element

// Parses the document; false and a German message naming the line in fehler
// when it is not well-formed XML or exceeds a limit.
bool XmlLesen(std::string_view daten, XmlDokument &dok, std::string &fehler);

// Reads the file (at most MaxXmlGroesse bytes) into inhalt; false and a German
// message in fehler when it cannot be read or is too large.
bool XmlDateiLesen(const std::string &dateiname, std::string &inhalt, std::string &fehler);

}  // namespace xmllesen
