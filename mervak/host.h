// The services of the platform layer this library uses: profile files, message
// boxes, Windows-1252 <-> QString.
#pragma once

#include <QString>

#include <cstdint>
#include <string>
#include <string_view>

class QWidget;

namespace mervak::host {

std::string readProfileString(const char *file, const char *section, const char *key, const char *def,
                              size_t maxLength);
bool writeProfileString(const char *file, const char *section, const char *key, const char *value);

// The message box of the platform; answers the number of the button pressed.
int messageBox(QWidget *owner, std::string_view text, std::string_view caption, uint16_t style);

QString toQt(std::string_view cp1252);
std::string fromQt(const QString &text);

}  // namespace mervak::host
