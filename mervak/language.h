// The user language shared by all programs that load the library.
#pragma once

#include <cstdint>

namespace mervak {

class Language {
 public:
  static Language &instance();

  uint16_t current() const { return current_; }
  uint16_t messageId() const { return messageId_; }

  // Stores the language, writes it to the profile and announces it; false for a
  // value that names no language.
  bool set(uint16_t language);

 private:
  Language();
  uint16_t current_ = 0;
  uint16_t messageId_ = 0;
};

inline uint16_t currentLanguage() { return Language::instance().current(); }

}  // namespace mervak
