/*
 * Forwards to the platform layer, reordering arguments and converting file names where its
 * signatures differ, so the library's other sources need not call it directly for these services.
 */
#include "host.h"

#include "platform/messagebox.h"
#include "platform/profile.h"
#include "platform/text.h"

namespace mervak::host {

std::string readProfileString(const char *file, const char *section, const char *key, const char *def,
                              size_t maxLength) {
  std::string value = platform::profileString(section, key, def, QString::fromLatin1(file));
  // A longer value is shortened without notice, so callers comparing it must allow enough length.
  if (value.size() > maxLength) value.resize(maxLength);
  return value;
}

bool writeProfileString(const char *file, const char *section, const char *key, const char *value) {
  return platform::writeProfileString(section, key, std::string_view(value), QString::fromLatin1(file));
}

int messageBox(QWidget *owner, std::string_view text, std::string_view caption, uint16_t style) {
  return platform::MessageBoxA(owner, text, caption, style);
}

QString toQt(std::string_view cp1252) { return platform::fromCp1252(cp1252); }

std::string fromQt(const QString &text) { return platform::toCp1252(text); }

}  // namespace mervak::host
