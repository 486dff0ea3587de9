/*
 * Computes CRC-32 one byte per step, using a 256-entry table built at compile time from the
 * reflected polynomial. Crc32Text prints the value as signed decimal, the form used for digest
 * comparison.
 */
#include "package/Crc32.h"

#include <array>

namespace velmorax {
namespace {

constexpr std::array<std::uint32_t, 256> MakeTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}
constexpr std::array<std::uint32_t, 256> kTable = MakeTable();

}  // namespace

void Crc32::Update(std::span<const std::uint8_t> bytes) {
  std::uint32_t c = state_;
  // The state starts at all ones and is complemented only when read, so several Update calls give
  // the same value as one call over the joined bytes.
  for (const std::uint8_t b : bytes) c = kTable[(c ^ b) & 0xFFu] ^ (c >> 8);
  state_ = c;
}

std::uint32_t Crc32Of(std::span<const std::uint8_t> bytes) {
  Crc32 crc;
  crc.Update(bytes);
  return crc.Value();
}

std::string Crc32Text(std::span<const std::uint8_t> bytes) {
  return std::to_string(static_cast<std::int32_t>(Crc32Of(bytes)));
}

std::string Crc32Text(std::string_view bytes) {
  return Crc32Text(std::span<const std::uint8_t>(
      reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

}  // namespace velmorax
