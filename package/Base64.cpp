/*
 * Decodes Base64 through a 256-entry lookup built at compile time. It collects four values per
 * group and flushes each full group and any trailing partial one. Encoding packs three bytes into
 * 24 bits and writes four characters. A final group of one or two bytes is padded with '='.
 */
#include "package/Base64.h"

#include <array>

namespace velmorax {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int kPad = 64;
constexpr int kSkip = -1;

// Value of every byte: 0..63 for the alphabet, kPad for '=', kSkip for everything else.
constexpr std::array<int, 256> MakeDecodeTable() {
  std::array<int, 256> table{};
  for (int& v : table) v = kSkip;
  // The cast keeps the indexes within 0..255 where char is signed.
  for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = i;
  table[static_cast<unsigned char>('=')] = kPad;
  return table;
}
constexpr std::array<int, 256> kDecode = MakeDecodeTable();

}  // namespace

std::vector<std::uint8_t> Base64Decode(std::string_view text) {
  std::vector<std::uint8_t> out;
  out.reserve(text.size() / 4 * 3 + 3);

  // Characters of the current group; missing trailing ones stay 'A' (zero).
  std::array<int, 4> group{};
  std::size_t filled = 0;
  auto flush = [&] {
    auto bits = [&](std::size_t i) {
      return group[i] == kPad ? 0u : static_cast<unsigned>(group[i]);
    };
    // '=' contributes zero bits, and a pad only limits how many bytes are written. "QQ==" gives
    // value 0x410000 and one byte, 0x41. A trailing group with no '=' always writes three bytes.
    const unsigned value = (bits(0) << 18) | (bits(1) << 12) | (bits(2) << 6) | bits(3);
    out.push_back(static_cast<std::uint8_t>(value >> 16));
    if (group[2] != kPad) {
      out.push_back(static_cast<std::uint8_t>(value >> 8));
      if (group[3] != kPad) out.push_back(static_cast<std::uint8_t>(value));
    }
    group = {};
    filled = 0;
  };

  for (const char c : text) {
    const int v = kDecode[static_cast<unsigned char>(c)];
    if (v == kSkip) continue;
    group[filled++] = v;
    // '=' takes a slot like any alphabet character, so "QQ==" completes a group.
    if (filled == 4) flush();
  }
  if (filled > 0) flush();
  return out;
}

std::string Base64Encode(std::span<const std::uint8_t> bytes) {
  std::string out;
  // This size is exact: four characters for every started group of three bytes.
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    const unsigned v = (static_cast<unsigned>(bytes[i]) << 16) |
                       (static_cast<unsigned>(bytes[i + 1]) << 8) | bytes[i + 2];
    out.push_back(kAlphabet[(v >> 18) & 63]);
    out.push_back(kAlphabet[(v >> 12) & 63]);
    out.push_back(kAlphabet[(v >> 6) & 63]);
    out.push_back(kAlphabet[v & 63]);
  }
  const std::size_t rest = bytes.size() - i;
  if (rest > 0) {
    // With one byte 0x41, v is 0x410000, which gives 'Q', 'Q', '=', '='.
    unsigned v = static_cast<unsigned>(bytes[i]) << 16;
    if (rest == 2) v |= static_cast<unsigned>(bytes[i + 1]) << 8;
    out.push_back(kAlphabet[(v >> 18) & 63]);
    out.push_back(kAlphabet[(v >> 12) & 63]);
    out.push_back(rest == 2 ? kAlphabet[(v >> 6) & 63] : '=');
    out.push_back('=');
  }
  return out;
}

}  // namespace velmorax
