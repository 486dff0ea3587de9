#pragma once
// Base64 as the package uses it for enciphered text items and slide notes.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velmorax {

// Lenient decoder: characters outside the standard alphabet and '=' are skipped; groups of four
// are decoded, a missing trailing character counts as 'A', and '=' in the third or fourth place
// ends that group's output early.
std::vector<std::uint8_t> Base64Decode(std::string_view text);

// Standard alphabet with '=' padding, no line breaks.
std::string Base64Encode(std::span<const std::uint8_t> bytes);

}  // namespace velmorax
