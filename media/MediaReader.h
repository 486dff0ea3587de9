#pragma once
// A media entry as a random-access byte stream: what a parser or demultiplexer reads from.
#include <cstdint>

#include "package/ResultCodes.h"

namespace velmorax {

class MediaReader {
 public:
  virtual ~MediaReader() = default;
  // Copies exactly `count` bytes of the entry's plain content at `position`.
  virtual HRESULT ReadAt(std::int64_t position, std::uint8_t* buffer, std::uint32_t count) = 0;
  // The number of plain bytes the entry offers.
  virtual std::int64_t Length() const = 0;
};

}  // namespace velmorax
