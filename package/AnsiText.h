#pragma once
// The package stores text in the Windows-1252 ("ANSI") code page; the rest of the program works
// in UTF-8. This is the one place where the two are converted.
#include <string>
#include <string_view>

namespace velmorax {

// Windows-1252 bytes to UTF-8. The five bytes the code page leaves undefined (0x81, 0x8D, 0x8F,
// 0x90, 0x9D) map to the C1 controls of the same value, so every byte sequence round-trips.
std::string AnsiToUtf8(std::string_view ansi);

// What becomes of a character that Windows-1252 cannot hold.
enum class Unmappable {
  DefaultChar,   // '?', the system's default character (also for malformed UTF-8)
  XmlCharRef,    // an XML character reference "&#N;", for XML text that must survive intact
};

// UTF-8 to Windows-1252 bytes.
std::string Utf8ToAnsi(std::string_view utf8, Unmappable unmappable = Unmappable::DefaultChar);

// The first `limit` characters of UTF-8 text (whole characters, never a split sequence).
std::string FirstCharacters(const std::string& utf8, std::size_t limit);

}  // namespace velmorax
