// The check before every reader: what is no regular file, or far too large for
// its format, is refused before a byte is read.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "dateilesen.h"

namespace fs = std::filesystem;

TEST(DateiLesen, RefusesWhatNoReaderShouldRead) {
  const fs::path ordner = fs::temp_directory_path() / ("dateilesen-" + std::to_string(getpid()));
  fs::create_directories(ordner);
  const std::string gut = (ordner / "gut.txt").string(), gross = (ordner / "gross.txt").string(),
                    fifo = (ordner / "fifo").string();
  std::ofstream(gut) << "1234";
  std::ofstream(gross) << "x";
  fs::resize_file(gross, 1001);  // sparse: nothing of it is read
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  struct Fall {
    std::string name;
    fplesen::Art art;
    int fehler;
  };
  const Fall faelle[] = {
      {gut, fplesen::Art::Ok, 0},
      {gross, fplesen::Art::ZuGross, 0},
      {fifo, fplesen::Art::KeineDatei, 0},         // would hang a blocking open
      {"/dev/zero", fplesen::Art::KeineDatei, 0},  // would never end
      {ordner.string(), fplesen::Art::KeineDatei, EISDIR},
      {(ordner / "fehlt").string(), fplesen::Art::Oeffnen, ENOENT},
      {gut + std::string(1, '\0') + "x", fplesen::Art::Oeffnen, ENOENT},
  };
  for (const Fall &f : faelle) {
    std::string inhalt = "alt";
    const fplesen::Pruefung p = fplesen::GanzLesen(f.name, 1000, inhalt);
    EXPECT_EQ(p.art, f.art) << f.name;
    EXPECT_EQ(p.fehler, f.fehler) << f.name;
    EXPECT_EQ(inhalt, f.art == fplesen::Art::Ok ? "1234" : "") << f.name;
  }
  std::string inhalt;
  EXPECT_EQ(fplesen::GanzLesen(gross, 1000, inhalt).groesse, 1001u);
  EXPECT_EQ(fplesen::Grund(fplesen::Pruefung{fplesen::Art::ZuGross, 0, 3u << 30}, 4u << 20),
            "Die Datei ist zu groß (3072 MB; höchstens 4 MB werden gelesen).");
  fs::remove_all(ordner);
}
