// Numbered string tables, one per registered module, and the message lookup of
// the current language.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace mervak {

using StringMap = std::map<uint16_t, std::string>;  // number -> Windows-1252 text

// Parses the table text (UTF-8, lines of: number "text"). On failure answers
// nothing and sets badLine to the first bad line (1-based).
std::optional<StringMap> parseStringTable(std::string_view utf8, uint16_t &badLine);

class StringTables {
 public:
  static StringTables &instance();

  uint16_t add(StringMap table);  // 0 when no handle is left
  bool release(uint16_t handle);  // the library's own table cannot be released

  // String number of a module; nothing when missing or empty.
  const std::string *find(uint16_t handle, uint32_t number) const;

  // The text of message n in the current language, falling back to German.
  const std::string *message(uint16_t handle, uint16_t n, uint16_t language) const;

 private:
  StringTables();
  std::map<uint16_t, StringMap> tables_;
  uint16_t next_ = 2;
};

// Copies at most size - 1 bytes and a terminating zero; answers the bytes copied.
size_t copyToBuffer(std::string_view text, char *buffer, uint16_t size);

}  // namespace mervak
