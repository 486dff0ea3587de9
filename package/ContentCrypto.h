#pragma once
// Enciphering of package items. Every enciphered item is the package cipher applied to an 8-byte
// lead-in followed by the content; text items are then Base64 encoded, binary items are stored
// as raw ciphertext. Readers drop the lead-in with a skip of 8.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "package/ResultCodes.h"

namespace velmorax {

inline constexpr std::size_t kLeadInLength = 8;
using LeadIn = std::array<std::uint8_t, kLeadInLength>;

// Base64-decodes `base64Text`, decrypts it with the final-block flag, drops `skip` bytes and
// returns the rest, up to its first zero byte, as Windows-1252 text converted to UTF-8.
// Empty text, bad padding or a skip beyond the plaintext give E_FAIL and an empty output.
HRESULT DecryptText(std::string_view base64Text, std::string_view ansiPassphrase, bool enhanced,
                    std::size_t skip, std::string& plainUtf8);

// Decrypts without the final-block flag (padding bytes stay) and returns the bytes from `skip`
// on, plus one zero byte when `addTerminator` is set. The length must be a multiple of 8 and at
// least `skip`; otherwise E_FAIL and an empty output.
HRESULT DecryptBytes(std::span<const std::uint8_t> data, std::string_view ansiPassphrase,
                     bool enhanced, std::size_t skip, bool addTerminator,
                     std::vector<std::uint8_t>& out);

class PackageCipher;
// The same with a cipher whose key is already derived, for readers that decipher many spans of
// one item (media streaming) and must not derive the key for each.
HRESULT DecryptBytes(std::span<const std::uint8_t> data, const PackageCipher& cipher, std::size_t skip,
                     bool addTerminator, std::vector<std::uint8_t>& out);

// Writer side. A fresh random lead-in is used unless one is given.
LeadIn RandomLeadIn();
std::string EncryptText(std::string_view plainUtf8, std::string_view ansiPassphrase, bool enhanced,
                        const LeadIn& leadIn = RandomLeadIn());
// Encrypts lead-in + content with the final-block flag (PKCS#5 padding), so the stored length is
// a multiple of 8 and the padding tells a reader the content's exact length.
std::vector<std::uint8_t> EncryptBytes(std::span<const std::uint8_t> content,
                                       std::string_view ansiPassphrase, bool enhanced,
                                       const LeadIn& leadIn = RandomLeadIn());

// Removes a valid PKCS#5 padding from content decrypted by DecryptBytes; returns false and
// leaves the bytes alone when the tail is not a valid padding.
bool StripBlockPadding(std::vector<std::uint8_t>& bytes);

}  // namespace velmorax
