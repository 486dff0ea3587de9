#pragma once
// CRC-32 (reflected polynomial 0xEDB88320, initial 0xFFFFFFFF, final complement), used for the
// package checksum and for hide-level password digests.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace velmorax {

// Incremental form for data that arrives in pieces.
class Crc32 {
 public:
  void Update(std::span<const std::uint8_t> bytes);
  std::uint32_t Value() const { return ~state_; }

 private:
  std::uint32_t state_ = 0xFFFFFFFFu;
};

std::uint32_t Crc32Of(std::span<const std::uint8_t> bytes);

// The CRC as signed 32-bit decimal text: "abc" gives "891568578", values of 2^31 and above
// print negative.
std::string Crc32Text(std::span<const std::uint8_t> bytes);
std::string Crc32Text(std::string_view bytes);

}  // namespace velmorax
