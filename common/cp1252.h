// Windows-1252 text: every text inside the programs is a byte string in this
// encoding. Bytes 0x80..0x9F follow the Windows table; the five bytes it leaves
// undefined map to the control characters of the same number, so that every byte
// string survives a round trip through Unicode.
#pragma once

#include <string>
#include <string_view>

namespace cp1252 {

// The Unicode code point of one byte.
char32_t toUnicode(unsigned char byte);

// The byte for a code point; false when Windows-1252 cannot hold it.
bool fromUnicode(char32_t cp, unsigned char &byte);

// True when the code point has a byte in Windows-1252.
bool canEncode(char32_t cp);

// Windows-1252 bytes to UTF-8.
std::string toUtf8(std::string_view bytes);

// UTF-8 to Windows-1252 bytes. Characters without a byte and malformed UTF-8
// become '?'; *lossless (when given) tells whether nothing was replaced.
std::string fromUtf8(std::string_view utf8, bool *lossless = nullptr);

}  // namespace cp1252
