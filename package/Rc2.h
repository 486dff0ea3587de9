#pragma once
// RC2 block cipher (RFC 2268). The key bytes and the effective key bits are separate inputs:
// the base provider uses 16 key bytes with 40 effective bits.
#include <array>
#include <cstdint>
#include <span>

namespace velmorax {

class Rc2 {
 public:
  static constexpr std::size_t kBlockSize = 8;

  Rc2(std::span<const std::uint8_t> key, unsigned effectiveBits);

  void EncryptBlock(std::uint8_t* block) const;
  void DecryptBlock(std::uint8_t* block) const;

 private:
  std::array<std::uint16_t, 64> expandedKey_{};
};

}  // namespace velmorax
