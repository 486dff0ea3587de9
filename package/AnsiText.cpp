/*
 * Converts between Windows-1252 bytes and UTF-8 by hand. Bytes 0x80..0x9F go through a 32-entry
 * table, and every other byte is the code point of the same value. The reverse direction decodes
 * one UTF-8 sequence at a time and looks for that code point in the same table. FirstCharacters
 * cuts text by counting lead bytes only.
 */
#include "package/AnsiText.h"

#include <array>
#include <cstdint>
#include <string>

namespace velmorax {
namespace {

// Unicode code points of the bytes 0x80..0x9F; the rest of the code page equals Latin-1.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Callers here pass only bytes or table entries, all below 0x10000, so there is no four-byte form;
// for example 0xE9 gives 0xC3 (0xC0|3) then 0xA9 (0x80|0x29).
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// The Windows-1252 byte for a code point, or -1 when the code page has none.
int AnsiByteFor(char32_t cp) {
  // Code points 0x80..0x9F are not taken on this fast path. Those in the table still find their
  // byte through the search below.
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
  for (std::size_t i = 0; i < kHighControls.size(); ++i) {
    if (kHighControls[i] == cp) return static_cast<int>(0x80 + i);
  }
  return -1;
}

// Decodes one UTF-8 sequence at s[i]; advances i. Returns U+FFFD for malformed input.
char32_t NextCodePoint(std::string_view s, std::size_t& i) {
  // The lead byte is consumed before it is checked, so a bad lead costs exactly one byte.
  const auto lead = static_cast<std::uint8_t>(s[i++]);
  if (lead < 0x80) return lead;
  int extra = 0;
  char32_t cp = 0;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    cp = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    cp = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    cp = lead & 0x07;
  } else {
    return 0xFFFD;
  }
  for (int k = 0; k < extra; ++k) {
    if (i >= s.size()) return 0xFFFD;
    const auto next = static_cast<std::uint8_t>(s[i]);
    // On a bad continuation byte, i is left on that byte, so the next call decodes it again as a
    // lead.
    if ((next & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (next & 0x3F);
    ++i;
  }
  return cp;
}

}  // namespace

std::string AnsiToUtf8(std::string_view ansi) {
  std::string out;
  // Each input byte gives at least one output byte, so this is only a lower bound.
  out.reserve(ansi.size());
  for (char c : ansi) {
    const auto byte = static_cast<std::uint8_t>(c);
    if (byte >= 0x80 && byte < 0xA0) {
      AppendUtf8(out, kHighControls[byte - 0x80]);
    } else {
      AppendUtf8(out, byte);
    }
  }
  return out;
}

std::string Utf8ToAnsi(std::string_view utf8, Unmappable unmappable) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    const char32_t cp = NextCodePoint(utf8, i);
    const int byte = AnsiByteFor(cp);
    if (byte >= 0) {
      out.push_back(static_cast<char>(byte));
    } else if (unmappable == Unmappable::XmlCharRef && cp != 0xFFFD) {
      out += "&#" + std::to_string(static_cast<std::uint32_t>(cp)) + ";";
    } else {
      out.push_back('?');
    }
  }
  return out;
}

std::string FirstCharacters(const std::string& utf8, std::size_t limit) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto byte = static_cast<unsigned char>(utf8[i]);
    // The count rises at each lead byte, and the cut falls just before lead number limit+1. For
    // "héllo" with limit 2 this gives "hé". A limit of 0 gives "".
    if ((byte & 0xC0) != 0x80 && count++ == limit) return utf8.substr(0, i);
  }
  return utf8;
}

}  // namespace velmorax
