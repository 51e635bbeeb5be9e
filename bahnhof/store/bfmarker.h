// Which programs have a database open: each process with a database open keeps
// one small marker file for it in $XDG_RUNTIME_DIR/fahrplan-bahnhof (without that
// variable in /tmp/fahrplan-bahnhof-UID), named after the file and the process.
// A marker whose process is gone is ignored and removed when the markers are
// counted. No daemon, no shared memory.
#pragma once

#include <string>

namespace bf {

class TOffenMarker {
 public:
  // Marks the file (its canonical name) as open in this process.
  explicit TOffenMarker(const std::string &datei);
  ~TOffenMarker();
  TOffenMarker(const TOffenMarker &) = delete;
  TOffenMarker &operator=(const TOffenMarker &) = delete;

 private:
  std::string Pfad_;  // empty when no marker could be made
};

// The programs that have the file open, this one included when it has; 0 when
// no marker folder can be used.
unsigned ProgrammeMitDatei(const std::string &datei);

}  // namespace bf
