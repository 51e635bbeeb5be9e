// Line-oriented section parser of plan files: a parser that delivers the
// significant lines one at a time and counts physical lines for messages,
// section handlers that receive the lines of their section, and the driver that
// walks the sections in their fixed order.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "texttools.h"

class TAbschnitt;
using TAbschnittArray = std::vector<TAbschnitt *>;  // indexed from 0

// I/O result numbers, as the file operations report them.
enum TIOResult : int16_t {
  io_Ok = 0,
  io_DateiNichtGefunden = 2,
  io_PfadNichtGefunden = 3,
  io_ZuVieleDateien = 4,
  io_ZugriffVerweigert = 5,
  io_ZuWenigSpeicher = 8,
  io_LesefehlerDatentraeger = 100,
  io_DateiNichtOffen = 103,
};

class TFileParser {
 public:
  // init: stores the file name (the path as the file system takes it).
  explicit TFileParser(std::string_view dateiName);
  // done: closes the file when it is still open.
  virtual ~TFileParser();

  // Opens the file for reading; only regular files are opened. Stores the I/O
  // result; true when it is 0.
  virtual bool Oeffnen();
  // Delivers the next significant line in Zeile (blank lines and lines whose
  // first non-blank character is '#' or ';' are skipped but counted); true when
  // there is one. Lines end at LF or CR LF; a line longer than 255 characters is
  // cut, the rest skipped. A read error answers false and leaves its number in
  // IOresultCp; reading ends there. Ctrl-Z bytes that end the file are a DOS
  // end-of-file mark and not read.
  virtual bool LiesZeile();
  // Closes the file; stores the I/O result; true when it is 0.
  virtual bool Schliessen();
  // Reports a load error at the current line.
  virtual void Fehler(std::string_view grund) = 0;
  // Releases what the parser holds (the open file); the object stays usable.
  virtual void done();

  // Drives the sections 0..hoechster; true when every section accepted all of
  // its lines.
  bool DoParse(const TAbschnittArray &abschnitte, int hoechster);

  std::string Zeile;           // the current line exactly as read (not trimmed)
  std::string DateiName;       // path of the file
  int16_t IOresultCp = 0;      // result of the last file operation
  std::string PruefGrund;      // why Oeffnen refused the file by its type or size (UTF-8), else empty
  uint32_t ZeilenZaehler = 0;  // physical lines read so far, blank and comment lines included

  // Size of the blocks in which the file is read.
  static constexpr std::size_t PufferGroesse = std::size_t{1} << 17;

 protected:
  // Reads one physical line into Zeile; false at end of file or on a read error.
  bool physischeZeile();
  int Datei = -1;  // descriptor of the open file, -1 when none
  bool Dateiende = true;

 private:
  // The file is read in blocks; lines are handed out of the block.
  bool langeZeile();
  long nachladen();
  std::unique_ptr<char[]> puffer;
  std::size_t pos = 0;   // next byte to read in puffer
  std::size_t ende = 0;  // end of the bytes read into puffer
};

// The text of the message box "Fehler beim Laden" for a reason at the parser's
// current line: "Fehlerbeschreibung:", the reason in quotes, "Zeile #n:" and the
// line in quotes, separated by CR.
std::string LadeFehlerText(std::string_view grund, uint32_t zeilenZaehler, std::string_view zeile);

constexpr const char *LadeFehlerTitel = "Fehler beim Laden";
constexpr const char *SchwererLadeFehlerTitel = "Schwerer Fehler beim Laden";
constexpr std::size_t MaxUeberschrift = 42;

// A section handler: gets the lines of its section.
class TAbschnitt {
 public:
  // ueberschrift: the heading line that opens the section (cut to 42 characters).
  TAbschnitt(std::string_view ueberschrift, TFileParser *parser);
  virtual ~TAbschnitt() = default;
  // Called when the section begins; false aborts the load.
  virtual bool start() { return true; }
  // Called with each line of the section (never with a heading); false aborts.
  virtual bool Line(const std::string &zeile) = 0;
  // Called when the section ends; false aborts.
  virtual bool stop() { return true; }

  std::string ueberschrift;
  TFileParser *Parser;
};
