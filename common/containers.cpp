/*
 * Sorts a text list and converts it from and to one string, in which each line break comes back as
 * CR LF.
 */
#include "containers.h"

void TPCharArray::Sort(const VergleichsFunktion<std::string> &vergleich) {
  std::stable_sort(items_.begin(), items_.end(),
                   [&](const std::string &a, const std::string &b) { return vergleich(a, b) < 0; });
}

bool TPCharArray::SetText(std::string_view text) {
  items_.clear();
  std::size_t start = 0;
  for (;;) {
    // Tested before every line, so the empty last line after a final break needs a free slot too.
    if (IstVoll()) return false;
    const std::size_t ende = text.find_first_of("\r\n", start);
    if (ende == std::string_view::npos) {
      items_.emplace_back(text.substr(start));
      return true;
    }
    items_.emplace_back(text.substr(start, ende - start));
    start = ende + 1;
    // Takes CR LF as one break: "a\r\nb" gives two lines, but "a\n\rb" gives three.
    if (text[ende] == '\r' && start < text.size() && text[start] == '\n') ++start;
  }
}

std::string TPCharArray::GetText() const {
  std::string s;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (i > 0) s += "\r\n";
    s += items_[i];
  }
  return s;
}
