#pragma once
// MD5 (RFC 1321), the digest the package cipher derives its keys from.
#include <array>
#include <cstdint>
#include <span>

namespace velmorax {

using Md5Digest = std::array<std::uint8_t, 16>;

Md5Digest Md5(std::span<const std::uint8_t> data);

}  // namespace velmorax
