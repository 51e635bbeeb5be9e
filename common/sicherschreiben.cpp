#include "sicherschreiben.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "cp1252.h"

namespace fpsicher {

namespace {

// An errno of 0 becomes EIO, so a failure carries a nonzero code.
Ergebnis Fehler(Schritt s, int e) { return Ergebnis{s, e != 0 ? e : EIO}; }

// With ab >= 0 the bytes go to that offset and the file position is left alone; -1 writes at the
// current position. Short writes are continued, and on false errno tells why.
bool AllesSchreiben(int fd, std::string_view daten, off_t ab) {
  const char *p = daten.data();
  std::size_t rest = daten.size();
  while (rest > 0) {
    const ssize_t n = ab >= 0 ? ::pwrite(fd, p, rest, ab) : ::write(fd, p, rest);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // No progress without an error would otherwise loop forever.
    if (n == 0) {
      errno = EIO;
      return false;
    }
    p += n;
    rest -= static_cast<std::size_t>(n);
    if (ab >= 0) ab += n;
  }
  return true;
}

// Reads from offset 0 with pread, so the same descriptor can be read again after writing without
// seeking.
bool AllesLesen(int fd, std::string &out) {
  out.clear();
  char puffer[65536];
  for (off_t ab = 0;;) {
    const ssize_t n = ::pread(fd, puffer, sizeof puffer, ab);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) return true;
    out.append(puffer, static_cast<std::size_t>(n));
    ab += n;
  }
}

// "/a/b" gives "/a", "/b" gives "/", and a bare "b" gives ".".
std::string Ordner(const std::string &pfad) {
  const std::size_t schnitt = pfad.rfind('/');
  if (schnitt == std::string::npos) return ".";
  return schnitt == 0 ? "/" : pfad.substr(0, schnitt);
}

// Syncing the folder makes the rename itself durable. Errors are ignored, since the file has
// already been replaced by then.
void OrdnerSichern(const std::string &ordner) {
  if (const int dfd = ::open(ordner.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
}

// Puts the old bytes back after a failed in-place write.
bool Zurueck(int fd, std::string_view alt) {
  // The cut to the old size removes what a longer new text left behind the old bytes.
  return AllesSchreiben(fd, alt, 0) && ::ftruncate(fd, static_cast<off_t>(alt.size())) == 0 && ::fsync(fd) == 0;
}

}  // namespace

bool ZielDatei(const std::string &dateiname, std::string &ziel, int *fehler) {
  struct stat st {};
  // A name that does not exist is accepted as it stands, because the file may be about to be
  // created.
  if (::lstat(dateiname.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
    ziel = dateiname;
    return true;
  }
  char *echt = ::realpath(dateiname.c_str(), nullptr);
  if (echt == nullptr) {
    // A link to nothing gets a code of its own, so that FehlerText does not report a missing
    // folder.
    if (fehler != nullptr) *fehler = errno == ENOENT ? ENOLINK : errno;
    return false;
  }
  ziel = echt;
  std::free(echt);
  return true;
}

Ergebnis ImOrtSchreiben(const std::string &ziel, std::string_view inhalt) {
  // The old bytes, and a copy of them in the temporary folder.
  const int fd = ::open(ziel.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return Fehler(Schritt::Erzeugen, errno);
  std::string alt;
  if (!AllesLesen(fd, alt)) {
    // Saved first, since close may overwrite errno.
    const int e = errno;
    ::close(fd);
    return Fehler(Schritt::Erzeugen, e);
  }
  const char *tmp = std::getenv("TMPDIR");
  std::string sicherung = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/fahrplan-sicherung-XXXXXX";
  // Replaces the XXXXXX in sicherung with the name actually created, which the unlink calls below
  // need.
  const int sfd = ::mkostemp(sicherung.data(), O_CLOEXEC);
  if (sfd < 0) {
    const int e = errno;
    ::close(fd);
    return Fehler(Schritt::Erzeugen, e);
  }
  // The copy must be on disk before the first byte of the target changes.
  if (!AllesSchreiben(sfd, alt, -1) || ::fsync(sfd) != 0 || ::close(sfd) != 0) {
    const int e = errno;
    ::unlink(sicherung.c_str());
    ::close(fd);
    return Fehler(Schritt::Erzeugen, e);
  }

  // The new bytes in place, checked by reading them back.
  Ergebnis r;
  std::string gelesen;
  // Writing comes before cutting: 10 new bytes over 50 old ones leave 40 to remove.
  if (!AllesSchreiben(fd, inhalt, 0) || ::ftruncate(fd, static_cast<off_t>(inhalt.size())) != 0)
    r = Fehler(Schritt::Schreiben, errno);
  else if (::fsync(fd) != 0)
    r = Fehler(Schritt::Abschluss, errno);
  else if (!AllesLesen(fd, gelesen))
    r = Fehler(Schritt::Abschluss, errno);
  else if (gelesen != inhalt)
    r = Fehler(Schritt::Abschluss, EIO);
  // r converts to true on success, so the old bytes are put back only after a failure.
  const bool zurueck = r || Zurueck(fd, alt);
  if (::close(fd) != 0 && r) r = Fehler(Schritt::Abschluss, errno);
  // The copy stays when the old bytes could not be put back.
  if (zurueck) ::unlink(sicherung.c_str());
  return r;
}

Ergebnis SicherSchreiben(const std::string &dateiname, std::string_view inhalt) {
  if (dateiname.empty() || dateiname.find('\0') != std::string::npos) return Fehler(Schritt::Erzeugen, ENOENT);
  std::string ziel;
  int fehler = 0;
  if (!ZielDatei(dateiname, ziel, &fehler)) return Fehler(Schritt::Erzeugen, fehler);

  struct stat st {};
  const bool vorhanden = ::stat(ziel.c_str(), &st) == 0;
  if (!vorhanden && errno != ENOENT) return Fehler(Schritt::Erzeugen, errno);
  mode_t modus;
  if (vorhanden) {
    if (S_ISDIR(st.st_mode)) return Fehler(Schritt::Erzeugen, EISDIR);
    if (!S_ISREG(st.st_mode)) return Fehler(Schritt::Erzeugen, EACCES);
    // A file the user may not write stays as it is, as it would when written in place.
    if (::faccessat(AT_FDCWD, ziel.c_str(), W_OK, AT_EACCESS) != 0) return Fehler(Schritt::Erzeugen, errno);
    modus = st.st_mode & 07777;
  } else {
    const mode_t maske = ::umask(0);
    ::umask(maske);
    modus = 0666 & ~maske;
  }

  // A short temporary name: beside a name of up to 255 bytes it must still fit the limit.
  const std::string ordner = Ordner(ziel);
  std::string temp = (ziel.rfind('/') == std::string::npos ? std::string()
                      : ordner == "/"                      ? ordner
                                                           : ordner + "/") +
                     ".fp-XXXXXX";
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) {
    const int e = errno;
    if (vorhanden && (e == EACCES || e == EPERM)) return ImOrtSchreiben(ziel, inhalt);
    return Fehler(Schritt::Erzeugen, e);
  }
  auto abbrechen = [&](Schritt s, int e) {
    ::close(fd);
    ::unlink(temp.c_str());
    return Fehler(s, e);
  };
  if (!AllesSchreiben(fd, inhalt, -1)) return abbrechen(Schritt::Schreiben, errno);
  // Owner and group of the old file where the system allows it (only the
  // super-user may give a file away; a member may still set the group); the
  // mode after that, since a change of owner clears the set-id bits.
  if (vorhanden && ::fchown(fd, st.st_uid, st.st_gid) != 0) {
    if (::fchown(fd, static_cast<uid_t>(-1), st.st_gid) != 0) {
      // The new file stays ours.
    }
  }
  if (::fchmod(fd, modus) != 0) return abbrechen(Schritt::Abschluss, errno);
  if (::fsync(fd) != 0) return abbrechen(Schritt::Abschluss, errno);
  if (::close(fd) != 0) {
    const int e = errno;
    ::unlink(temp.c_str());
    return Fehler(Schritt::Abschluss, e);
  }
  if (::rename(temp.c_str(), ziel.c_str()) != 0) {
    const int e = errno;
    ::unlink(temp.c_str());
    // A sticky folder (like /tmp) lets only the owner replace a file; another
    // user's writable file is written in place, as in a folder that takes no new file.
    if (vorhanden && (e == EPERM || e == EACCES)) return ImOrtSchreiben(ziel, inhalt);
    return Fehler(Schritt::Abschluss, e);
  }
  OrdnerSichern(ordner);
  return Ergebnis{};
}

std::string FehlerText(int fehler) {
  const char *text = nullptr;
  switch (fehler) {
    case ENOSPC:
    case EDQUOT: text = "Der Datenträger ist voll."; break;
    case EACCES:
    case EPERM: text = "Keine Berechtigung zum Schreiben."; break;
    case EROFS: text = "Der Datenträger ist schreibgeschützt."; break;
    case EISDIR: text = "Der Name bezeichnet einen Ordner."; break;
    case EFBIG: text = "Die Datei wird für den Datenträger zu groß."; break;
    case ENOENT:
    case ENOTDIR: text = "Der Ordner existiert nicht."; break;
    case ENAMETOOLONG: text = "Der Dateiname ist zu lang."; break;
    case ENOLINK: text = "Der symbolische Verweis zeigt auf keine Datei."; break;
    case ELOOP: text = "Die symbolischen Verweise bilden einen Kreis."; break;
    // Only the first part needs converting; the appended digits and signs are ASCII.
    default: return cp1252::fromUtf8("Schreibfehler (Fehler ") + std::to_string(fehler) + ").";
  }
  return cp1252::fromUtf8(text);
}

}  // namespace fpsicher
