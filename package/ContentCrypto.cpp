/*
 * Wraps PackageCipher for package items. Text goes through Base64 and the Windows-1252/UTF-8
 * conversion, while binary spans are deciphered from the block that holds the skip offset. Writers
 * prepend a lead-in and encipher with padding, and readers drop it with a skip. The passphrase
 * overloads derive a key on every call, and the cipher overload reuses one.
 */
#include "package/ContentCrypto.h"

#include <random>

#include "package/AnsiText.h"
#include "package/Base64.h"
#include "package/PackageCipher.h"

namespace velmorax {

HRESULT DecryptText(std::string_view base64Text, std::string_view ansiPassphrase, bool enhanced,
                    std::size_t skip, std::string& plainUtf8) {
  plainUtf8.clear();
  if (base64Text.empty()) return E_FAIL;
  std::vector<std::uint8_t> bytes = Base64Decode(base64Text);
  // Input that decodes to nothing fails before any key is derived.
  if (bytes.empty()) return E_FAIL;

  const PackageCipher cipher(ansiPassphrase, enhanced);
  std::size_t plainLength = 0;
  if (!cipher.Decrypt(bytes, true, plainLength)) return E_FAIL;
  // A skip equal to plainLength is allowed and yields empty text.
  if (skip > plainLength) return E_FAIL;

  // The text ends at its first zero byte, if it has one before the end of the plaintext.
  const auto* begin = reinterpret_cast<const char*>(bytes.data()) + skip;
  std::string_view ansi(begin, plainLength - skip);
  if (const std::size_t zero = ansi.find('\0'); zero != std::string_view::npos) {
    ansi = ansi.substr(0, zero);
  }
  plainUtf8 = AnsiToUtf8(ansi);
  return S_OK;
}

HRESULT DecryptBytes(std::span<const std::uint8_t> data, std::string_view ansiPassphrase,
                     bool enhanced, std::size_t skip, bool addTerminator,
                     std::vector<std::uint8_t>& out) {
  return DecryptBytes(data, PackageCipher(ansiPassphrase, enhanced), skip, addTerminator, out);
}

HRESULT DecryptBytes(std::span<const std::uint8_t> data, const PackageCipher& cipher, std::size_t skip,
                     bool addTerminator, std::vector<std::uint8_t>& out) {
  out.clear();
  constexpr std::size_t kBlock = Rc2::kBlockSize;
  // A skip equal to the data length passes: the copy is empty, and deciphering with no final-block
  // flag succeeds, giving an empty result.
  if (data.size() % kBlock != 0 || data.size() < skip) return E_FAIL;

  // Only the blocks from the one holding byte `skip` on are deciphered, straight into `out`
  // (whose capacity is reused). In CBC a plaintext block is the deciphered block XOR the
  // ciphertext block before it; deciphering from a zero IV leaves the first block to be
  // corrected with that ciphertext block.
  const std::size_t first = skip / kBlock * kBlock;
  // The extra byte leaves room for the terminator, so the later push_back does not reallocate.
  out.reserve(data.size() - first + 1);
  out.assign(data.begin() + static_cast<std::ptrdiff_t>(first), data.end());
  std::size_t plainLength = 0;
  if (!cipher.Decrypt(out, false, plainLength)) {
    out.clear();
    return E_FAIL;
  }
  if (first > 0 && !out.empty()) {
    // With skip 20: first is 16, so out holds data[16..]. Its first block was XORed with zeros and
    // is corrected here with ciphertext bytes 8..15.
    for (std::size_t i = 0; i < kBlock; ++i) out[i] ^= data[first - kBlock + i];
  }
  // Drops the bytes of the first block that lie before skip, which is 4 in the example above.
  out.erase(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(skip - first));
  if (addTerminator) out.push_back(0);
  return S_OK;
}

LeadIn RandomLeadIn() {
  std::random_device device;
  LeadIn leadIn{};
  // Each 32-bit draw fills four bytes, low byte first, so the 8-byte lead-in takes two draws.
  for (std::size_t i = 0; i < leadIn.size(); i += 4) {
    const unsigned value = device();
    for (std::size_t k = 0; k < 4 && i + k < leadIn.size(); ++k) {
      leadIn[i + k] = static_cast<std::uint8_t>(value >> (8 * k));
    }
  }
  return leadIn;
}

std::string EncryptText(std::string_view plainUtf8, std::string_view ansiPassphrase, bool enhanced,
                        const LeadIn& leadIn) {
  // Characters that Windows-1252 cannot hold are stored as '?', so they do not survive a round
  // trip.
  const std::string ansi = Utf8ToAnsi(plainUtf8);
  std::vector<std::uint8_t> bytes(leadIn.begin(), leadIn.end());
  bytes.insert(bytes.end(), ansi.begin(), ansi.end());
  const PackageCipher cipher(ansiPassphrase, enhanced);
  cipher.Encrypt(bytes, true);
  return Base64Encode(bytes);
}

std::vector<std::uint8_t> EncryptBytes(std::span<const std::uint8_t> content,
                                       std::string_view ansiPassphrase, bool enhanced,
                                       const LeadIn& leadIn) {
  std::vector<std::uint8_t> bytes;
  // The extra block covers the 1..8 padding bytes that Encrypt appends, so there is no
  // reallocation.
  bytes.reserve(leadIn.size() + content.size() + Rc2::kBlockSize);
  bytes.insert(bytes.end(), leadIn.begin(), leadIn.end());
  bytes.insert(bytes.end(), content.begin(), content.end());
  const PackageCipher cipher(ansiPassphrase, enhanced);
  cipher.Encrypt(bytes, true);
  return bytes;
}

bool StripBlockPadding(std::vector<std::uint8_t>& bytes) {
  if (bytes.empty()) return false;
  const std::uint8_t n = bytes.back();
  // The size check keeps the erase within the vector. A last byte of 0 or above 8 is never a
  // padding.
  if (n == 0 || n > Rc2::kBlockSize || n > bytes.size()) return false;
  for (std::size_t i = bytes.size() - n; i < bytes.size(); ++i) {
    if (bytes[i] != n) return false;
  }
  bytes.erase(bytes.end() - n, bytes.end());
  return true;
}

}  // namespace velmorax
