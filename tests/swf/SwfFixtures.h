#pragma once
// Helpers for building movies in tests.
#include <cstdint>
#include <string>
#include <vector>

#include "flash/swf/SwfMovie.h"
#include "flash/swf/SwfWriter.h"

namespace velmorax::swf::testing {

using Bytes = std::vector<std::uint8_t>;

inline constexpr Rect kStage{0, 11000, 0, 8000};

inline bool HasWarningContaining(const Movie& movie, const std::string& text) {
  for (const std::string& warning : movie.warnings) {
    if (warning.find(text) != std::string::npos) return true;
  }
  return false;
}

// The bytes of a tag record list: body lengths from `bodies`, codes from `codes`.
inline Bytes TagRecords(const std::vector<std::pair<std::uint16_t, Bytes>>& tags) {
  SwfWriter writer(10, kStage, 0x0C00, 1);
  for (const auto& [code, body] : tags) writer.Tag(code, body);
  return writer.tags();
}

}  // namespace velmorax::swf::testing
