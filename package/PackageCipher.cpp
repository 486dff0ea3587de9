#include "package/PackageCipher.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "package/Md5.h"

namespace velmorax {
namespace {

constexpr std::size_t kBlock = Rc2::kBlockSize;

// The RC2 key a provider derives from the pass-phrase hash: the base provider keeps 5 hash
// bytes (40 bits) followed by an 11-byte zero salt, the enhanced provider all 16 bytes.
Rc2 DeriveKey(std::string_view ansiPassphrase, bool enhanced) {
  const Md5Digest hash = Md5(std::span<const std::uint8_t>(
      reinterpret_cast<const std::uint8_t*>(ansiPassphrase.data()), ansiPassphrase.size()));
  std::array<std::uint8_t, 16> key{};
  const std::size_t keyBytes = enhanced ? 16 : 5;
  std::copy_n(hash.begin(), keyBytes, key.begin());
  return Rc2(key, enhanced ? 128u : 40u);
}

void XorBlock(std::uint8_t* dst, const std::uint8_t* src) {
  for (std::size_t i = 0; i < kBlock; ++i) dst[i] ^= src[i];
}

// Length of a valid PKCS#5 padding at the end of `plain`, or 0 when the tail is not one.
std::size_t PaddingLength(const std::uint8_t* lastBlock, std::size_t totalLength) {
  const std::uint8_t n = lastBlock[kBlock - 1];
  if (n == 0 || n > kBlock || n > totalLength) return 0;
  for (std::size_t i = kBlock - n; i < kBlock; ++i) {
    if (lastBlock[i] != n) return 0;
  }
  return n;
}

}  // namespace

PackageCipher::PackageCipher(std::string_view ansiPassphrase, bool enhanced)
    : rc2_(DeriveKey(ansiPassphrase, enhanced)) {}

bool PackageCipher::Decrypt(std::span<std::uint8_t> data, bool final,
                            std::size_t& plainLength) const {
  plainLength = 0;
  const std::size_t length = data.size();
  if (length % kBlock != 0) return false;
  if (length == 0) return !final;

  std::size_t padding = 0;
  if (final) {
    // Check the padding on a copy of the last block first, so that a rejected item is left as
    // it was.
    std::array<std::uint8_t, kBlock> last{};
    std::memcpy(last.data(), data.data() + length - kBlock, kBlock);
    rc2_.DecryptBlock(last.data());
    if (length > kBlock) XorBlock(last.data(), data.data() + length - 2 * kBlock);
    padding = PaddingLength(last.data(), length);
    if (padding == 0) return false;
  }

  // CBC with a zero IV: every plaintext block is the deciphered block XOR the previous
  // ciphertext block.
  std::array<std::uint8_t, kBlock> previous{};
  std::array<std::uint8_t, kBlock> current{};
  for (std::size_t offset = 0; offset < length; offset += kBlock) {
    std::uint8_t* block = data.data() + offset;
    std::memcpy(current.data(), block, kBlock);
    rc2_.DecryptBlock(block);
    XorBlock(block, previous.data());
    previous = current;
  }
  plainLength = length - padding;
  return true;
}

bool PackageCipher::Encrypt(std::vector<std::uint8_t>& data, bool final) const {
  if (final) {
    const std::size_t n = kBlock - data.size() % kBlock;
    data.insert(data.end(), n, static_cast<std::uint8_t>(n));
  } else if (data.size() % kBlock != 0) {
    return false;
  }

  const std::uint8_t* previous = nullptr;
  for (std::size_t offset = 0; offset < data.size(); offset += kBlock) {
    std::uint8_t* block = data.data() + offset;
    if (previous != nullptr) XorBlock(block, previous);
    rc2_.EncryptBlock(block);
    previous = block;
  }
  return true;
}

}  // namespace velmorax
