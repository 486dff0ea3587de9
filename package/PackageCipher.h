#pragma once
// The package cipher: the key a CryptoAPI provider derives from an MD5 hash of the pass phrase
// (CryptDeriveKey with CALG_RC2), used in CBC mode with a zero IV restarted for every item.
//   base provider:     40-bit key  = hash[0..4] + 11 zero salt bytes, 40 effective bits
//   enhanced provider: 128-bit key = hash[0..15], 128 effective bits
// The key is derived once per object; an object can then process any number of items.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "package/Rc2.h"

namespace velmorax {

class PackageCipher {
 public:
  // ansiPassphrase: the pass phrase as Windows-1252 bytes, without terminator.
  PackageCipher(std::string_view ansiPassphrase, bool enhanced);

  // Decrypts in place. With `final`, the PKCS#5 padding is checked and its length subtracted
  // from plainLength; a bad padding fails. Without it every byte is returned, padding included.
  // Fails when the length is not a multiple of 8, or is zero with `final`.
  bool Decrypt(std::span<std::uint8_t> data, bool final, std::size_t& plainLength) const;

  // Encrypts in place. With `final`, PKCS#5 padding (1..8 bytes) is appended first; without it
  // the length must already be a multiple of 8.
  bool Encrypt(std::vector<std::uint8_t>& data, bool final) const;

 private:
  Rc2 rc2_;
};

}  // namespace velmorax
