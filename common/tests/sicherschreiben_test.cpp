// The safe-save routine: targets, links, kept mode and owner, failures that
// leave the old file, and the in-place path with its backup.
#include "sicherschreiben.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

namespace fs = std::filesystem;
using fpsicher::Schritt;

namespace {

// Gives each test a fresh folder and points TMPDIR at a subfolder of it, so that backups of the
// in-place path can be counted apart from files left beside the target.
class SicherSchreibenTest : public ::testing::Test {
 protected:
  fs::path ordner;
  fs::path tmp;  // TMPDIR of the in-place backups
  std::string altesTmpdir;
  void SetUp() override {
    std::string muster = (fs::temp_directory_path() / "sicherXXXXXX").string();
    // mkdtemp writes the final name over the X's in the buffer it is given, so it needs a writable
    // string.
    ordner = mkdtemp(muster.data());
    tmp = ordner / "tmp";
    fs::create_directory(tmp);
    // Copied at once, because the setenv below may make the pointer from getenv invalid.
    if (const char *t = std::getenv("TMPDIR")) altesTmpdir = t;
    setenv("TMPDIR", tmp.c_str(), 1);
  }
  void TearDown() override {
    if (altesTmpdir.empty())
      unsetenv("TMPDIR");
    else
      setenv("TMPDIR", altesTmpdir.c_str(), 1);
    std::error_code ec;
    // A test may have taken away the write permission, and without it the entries could not be
    // removed. The error code keeps a failed cleanup from throwing.
    fs::permissions(ordner, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(ordner, ec);
  }
  std::string pfad(const std::string &name) const { return (ordner / name).string(); }
  static std::string lesen(const fs::path &p) {
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
  }
  // The stream is a temporary, so the file is closed and complete when the statement ends.
  static void schreiben(const fs::path &p, const std::string &s) { std::ofstream(p, std::ios::binary) << s; }
  // Entries of the folder besides tmp/.
  int eintraege() const {
    int n = 0;
    for (const auto &e : fs::directory_iterator(ordner))
      if (e.path() != tmp) ++n;
    return n;
  }
  // Must be 0 after an in-place write, whether it succeeded or put the old bytes back.
  int sicherungen() const { return static_cast<int>(std::distance(fs::directory_iterator(tmp), {})); }
};

TEST_F(SicherSchreibenTest, NeueUndVorhandeneDateiMitModusUndEigner) {
  // A fixed mask makes the mode of a new file predictable: 0666 without 022 is 0644.
  const mode_t maske = ::umask(022);
  ASSERT_TRUE(fpsicher::SicherSchreiben(pfad("neu.txt"), "eins\r\n"));
  ::umask(maske);
  EXPECT_EQ(lesen(pfad("neu.txt")), "eins\r\n");
  EXPECT_EQ(fs::status(pfad("neu.txt")).permissions(), fs::perms(0644));

  schreiben(pfad("alt.txt"), "alter Inhalt");
  ::chmod(pfad("alt.txt").c_str(), 0640);
  // Only root may give a file to another owner, so the owner is checked only then.
  const bool root = ::geteuid() == 0;
  if (root) ASSERT_EQ(::chown(pfad("alt.txt").c_str(), 4321, 4322), 0);
  ASSERT_TRUE(fpsicher::SicherSchreiben(pfad("alt.txt"), "neuer Inhalt"));
  EXPECT_EQ(lesen(pfad("alt.txt")), "neuer Inhalt");
  struct stat st {};
  ASSERT_EQ(::stat(pfad("alt.txt").c_str(), &st), 0);
  // The mask drops the file type bits that st_mode also holds.
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  if (root) {
    EXPECT_EQ(st.st_uid, 4321u);
    EXPECT_EQ(st.st_gid, 4322u);
  }
  EXPECT_EQ(eintraege(), 2);  // no temporary file left
}

TEST_F(SicherSchreibenTest, SymbolischeVerweise) {
  schreiben(pfad("ziel.txt"), "alt");
  fs::create_directory(ordner / "unter");
  // A relative link counts from its own folder: "../ziel.txt" starts in unter, while the next link
  // starts in ordner.
  fs::create_symlink("../ziel.txt", ordner / "unter" / "verweis.txt");
  fs::create_symlink("unter/verweis.txt", ordner / "kette.txt");
  // A chain of links: the file at its end is replaced, every link stays.
  ASSERT_TRUE(fpsicher::SicherSchreiben(pfad("kette.txt"), "neu"));
  EXPECT_EQ(lesen(pfad("ziel.txt")), "neu");
  EXPECT_TRUE(fs::is_symlink(ordner / "kette.txt"));
  EXPECT_TRUE(fs::is_symlink(ordner / "unter" / "verweis.txt"));

  // A link without target and a loop fail and change nothing.
  fs::create_symlink("gibtsnicht.txt", ordner / "leer.txt");
  fs::create_symlink("b.txt", ordner / "a.txt");
  fs::create_symlink("a.txt", ordner / "b.txt");
  // A dangling link is reported and its target is not created; the two links that point at each
  // other end in ELOOP.
  const struct {
    const char *name;
    int fehler;
  } faelle[] = {{"leer.txt", ENOLINK}, {"a.txt", ELOOP}};
  for (const auto &f : faelle) {
    const fpsicher::Ergebnis r = fpsicher::SicherSchreiben(pfad(f.name), "x");
    EXPECT_FALSE(r) << f.name;
    EXPECT_EQ(r.schritt, Schritt::Erzeugen) << f.name;
    EXPECT_EQ(r.fehler, f.fehler) << f.name;
    EXPECT_TRUE(fs::is_symlink(ordner / f.name)) << f.name;
  }
  EXPECT_FALSE(fs::exists(ordner / "gibtsnicht.txt"));
}

TEST_F(SicherSchreibenTest, UngeeigneteZiele) {
  fs::create_directory(ordner / "ordner");
  schreiben(pfad("datei"), "d");
  // Each target fails in the first step, before any content is written, so the neighbouring file
  // and the number of entries stay the same.
  const struct {
    std::string name;
    int fehler;
  } faelle[] = {
      {pfad("ordner"), EISDIR},
      {pfad("fehlt/x.txt"), ENOENT},
      {pfad("datei/x.txt"), ENOTDIR},
      {"", ENOENT},
  };
  for (const auto &f : faelle) {
    const fpsicher::Ergebnis r = fpsicher::SicherSchreiben(f.name, "x");
    EXPECT_FALSE(r) << f.name;
    EXPECT_EQ(r.schritt, Schritt::Erzeugen) << f.name;
    EXPECT_EQ(r.fehler, f.fehler) << f.name;
  }
  EXPECT_EQ(lesen(pfad("datei")), "d");
  EXPECT_EQ(eintraege(), 2);
}

// Files may grow to 64 bytes only: a write fails halfway, as on a full disk.
class KleineDateien {
 public:
  // SIGXFSZ would end the process by default; ignored, it lets the write return EFBIG. Only the
  // soft limit is lowered, because an unprivileged process could not raise the hard one again.
  KleineDateien() {
    std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &vorher_);
    rlimit klein = vorher_;
    klein.rlim_cur = 64;
    setrlimit(RLIMIT_FSIZE, &klein);
  }
  ~KleineDateien() {
    setrlimit(RLIMIT_FSIZE, &vorher_);
    std::signal(SIGXFSZ, SIG_DFL);
  }

 private:
  rlimit vorher_{};
};

TEST_F(SicherSchreibenTest, SchreibfehlerLaesstAlteDateiStehen) {
  schreiben(pfad("alt.txt"), "alter Inhalt");
  fpsicher::Ergebnis r;
  {
    // The limit holds for the whole process, so the block ends it before the checks run.
    KleineDateien k;
    r = fpsicher::SicherSchreiben(pfad("alt.txt"), std::string(200, 'x'));
  }
  EXPECT_FALSE(r);
  EXPECT_EQ(r.schritt, Schritt::Schreiben);
  EXPECT_EQ(r.fehler, EFBIG);
  EXPECT_EQ(lesen(pfad("alt.txt")), "alter Inhalt");
  // Only the old file is left; the half-written one has been removed.
  EXPECT_EQ(eintraege(), 1);
}

TEST_F(SicherSchreibenTest, ImOrtMitSicherung) {
  // Forty bytes, so that "kurz" shows the file is cut to its new length and the 50 bytes show it
  // can grow.
  schreiben(pfad("alt.txt"), std::string(40, 'a'));
  ::chmod(pfad("alt.txt").c_str(), 0604);
  // Shorter and longer contents replace the old one completely; the backup goes.
  for (const std::string &neu : {std::string("kurz"), std::string(50, 'b')}) {
    ASSERT_TRUE(fpsicher::ImOrtSchreiben(pfad("alt.txt"), neu));
    EXPECT_EQ(lesen(pfad("alt.txt")), neu);
    EXPECT_EQ(sicherungen(), 0);
  }
  EXPECT_EQ(fs::status(pfad("alt.txt")).permissions(), fs::perms(0604));

  // A write that fails halfway puts the old bytes back.
  fpsicher::Ergebnis r;
  {
    // The old content has 50 bytes and fits under the limit of 64, so backup and restoring work
    // and only the write of 200 bytes fails.
    KleineDateien k;
    r = fpsicher::ImOrtSchreiben(pfad("alt.txt"), std::string(200, 'c'));
  }
  EXPECT_FALSE(r);
  EXPECT_EQ(r.schritt, Schritt::Schreiben);
  EXPECT_EQ(lesen(pfad("alt.txt")), std::string(50, 'b'));
  EXPECT_EQ(sicherungen(), 0);
  EXPECT_EQ(eintraege(), 1);

  // No backup possible: nothing is written.
  fs::remove(tmp);
  // The backup folder is gone. The backup comes before the first write, so the call stops in the
  // Erzeugen step with the file unchanged.
  r = fpsicher::ImOrtSchreiben(pfad("alt.txt"), "neu");
  EXPECT_FALSE(r);
  EXPECT_EQ(r.schritt, Schritt::Erzeugen);
  EXPECT_EQ(lesen(pfad("alt.txt")), std::string(50, 'b'));
}

// A name as long as the system allows (255 bytes) is saved anew and over itself:
// the temporary name beside it stays short.
TEST_F(SicherSchreibenTest, LangeNamen) {
  for (std::size_t laenge : {248u, 255u}) {
    const std::string name = pfad(std::string(laenge - 4, 'x') + ".pln");
    ASSERT_TRUE(fpsicher::SicherSchreiben(name, "eins")) << laenge;
    ASSERT_TRUE(fpsicher::SicherSchreiben(name, "zwei")) << laenge;
    EXPECT_EQ(lesen(name), "zwei");
    fs::remove(name);
  }
  EXPECT_EQ(eintraege(), 0);
}

// Runs f as another user (nobody) in a child process; its result, or -1 when
// the test does not run as root and cannot change the user.
int AlsAndererNutzer(const std::function<int()> &f) {
  if (::geteuid() != 0) return -1;
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(90);
    ::_exit(f());
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 99;
}

// In a sticky folder (like /tmp) only a file's owner may replace it: another
// user's writable file is written in place instead, and keeps its owner.
TEST_F(SicherSchreibenTest, KlebrigerOrdner) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs a second user: runs as root and saves as nobody";
  const fs::path klebrig = ordner / "klebrig";
  fs::create_directory(klebrig);
  fs::permissions(ordner, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
  fs::permissions(klebrig, fs::perms::all | fs::perms::sticky_bit);
  fs::permissions(tmp, fs::perms::all | fs::perms::sticky_bit);
  const std::string fremd = (klebrig / "fremd.pln").string();
  schreiben(fremd, "alt");
  fs::permissions(fremd, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                             fs::perms::group_write | fs::perms::others_read | fs::perms::others_write);
  const int r = AlsAndererNutzer([&] { return fpsicher::SicherSchreiben(fremd, "neu") ? 0 : 1; });
  EXPECT_EQ(r, 0);
  EXPECT_EQ(lesen(fremd), "neu");
  struct stat st {};
  ASSERT_EQ(::stat(fremd.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 0u);
  EXPECT_EQ(std::distance(fs::directory_iterator(klebrig), {}), 1);  // no temporary file left
  EXPECT_EQ(sicherungen(), 0);
}

TEST_F(SicherSchreibenTest, OrdnerOhneSchreibrecht) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into any folder";
  schreiben(pfad("alt.txt"), "alt");
  // Reading and searching stay allowed, but no entry can be created or replaced in the folder.
  fs::permissions(ordner, fs::perms::owner_read | fs::perms::owner_exec);
  // An existing file is written in place; a new one cannot be made.
  EXPECT_TRUE(fpsicher::SicherSchreiben(pfad("alt.txt"), "neu"));
  // There is no file to write in place, so the refusal of the folder reaches the caller as EACCES.
  const fpsicher::Ergebnis r = fpsicher::SicherSchreiben(pfad("neu.txt"), "x");
  fs::permissions(ordner, fs::perms::owner_all);
  EXPECT_EQ(lesen(pfad("alt.txt")), "neu");
  EXPECT_FALSE(r);
  EXPECT_EQ(r.fehler, EACCES);
  EXPECT_FALSE(fs::exists(pfad("neu.txt")));
}

}  // namespace
