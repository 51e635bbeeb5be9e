// Helpers of the store tests: a message recorder and a temporary folder.
#pragma once

#include <bfstore.h>
#include <cp1252.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace bftest {

inline std::string W(const char *utf8) { return cp1252::fromUtf8(utf8); }

struct Recorder : bf::TBfMeldungen {
  std::vector<bf::BfMeldung> liste;
  void Zeigen(const bf::BfMeldung &m) override { liste.push_back(m); }
};

class TempDir {
 public:
  TempDir() {
    // mkdtemp overwrites the six X characters in place, so it needs the writable buffer of t and
    // not a temporary's c_str().
    std::string t = (std::filesystem::temp_directory_path() / "bfstoreXXXXXX").string();
    pfad_ = ::mkdtemp(t.data());
  }
  ~TempDir() {
    // The error_code overload reports failure through ec instead of throwing, which would end the
    // program from a destructor.
    std::error_code ec;
    std::filesystem::remove_all(pfad_, ec);
  }
  std::string operator/(const std::string &name) const { return pfad_ + "/" + name; }
  const std::string &pfad() const { return pfad_; }

 private:
  std::string pfad_;
};

inline std::string Lies(const std::string &pfad) {
  std::ifstream f(pfad, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

inline void Schreib(const std::string &pfad, const std::string &inhalt) {
  // Binary mode keeps "\r\n" as written; trunc replaces earlier content instead of leaving its
  // tail.
  std::ofstream f(pfad, std::ios::binary | std::ios::trunc);
  f << inhalt;
}

}  // namespace bftest
