#pragma once
// The media source's read path and Load on arbitrary entries. Input layout:
//   byte 0      settings: bit 0 enciphered, bit 1 enhanced provider, bits 2-7 the number of reads
//   bytes 1-2   start of the entry in the file (little-endian), bytes before it are file content
//   then 4 bytes per read: position (2 bytes), count (2 bytes), relative to the entry's length
//   the rest    the file
// Every read must either fail cleanly or return exactly the bytes a whole-entry decipherment
// gives at that place, and never succeed outside the entry.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "media/TCSourceFilter.h"
#include "package/ContentCrypto.h"
#include "package/PackageCipher.h"

namespace velmorax::fuzz {

inline constexpr char kMediaPassphrase[] = "media fuzz";

// The file part of an input: everything after the settings, start and reads.
inline std::vector<std::uint8_t> MediaSourceFile(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return {};
  const std::size_t header = std::min<std::size_t>(size, 3 + 4 * (data[0] >> 2));
  return {data + header, data + size};
}

struct MediaSourceOutcome {
  HRESULT load = S_OK;
  std::string inconsistency;  // empty when every read agreed with the reference
};

inline MediaSourceOutcome CheckMediaSource(const std::uint8_t* data, std::size_t size, const std::string& path,
                                           const std::vector<std::uint8_t>& file) {
  MediaSourceOutcome outcome;
  if (size < 3) return outcome;
  const bool enciphered = (data[0] & 1) != 0;
  const bool enhanced = (data[0] & 2) != 0;
  const std::size_t reads = data[0] >> 2;
  const std::size_t start = std::min<std::size_t>(data[1] | (data[2] << 8), file.size());
  const std::size_t header = std::min(size, 3 + 4 * reads);

  TCSourceFilter filter;
  outcome.load = filter.Load(path, start, file.size() - start, enciphered, kMediaPassphrase, enhanced);
  if (Failed(outcome.load)) return outcome;

  // The reference: the whole entry deciphered at once, lead-in dropped.
  std::vector<std::uint8_t> plain(file.begin() + static_cast<std::ptrdiff_t>(start), file.end());
  if (enciphered) {
    std::vector<std::uint8_t> out;
    if (Failed(DecryptBytes(plain, PackageCipher(kMediaPassphrase, enhanced), kLeadInLength, false, out))) {
      outcome.inconsistency = "loaded an entry that does not decipher";
      return outcome;
    }
    plain = std::move(out);
  }
  const std::int64_t length = filter.Length();
  if (length < 0 || static_cast<std::size_t>(length) > plain.size()) {
    outcome.inconsistency = "offers more than the entry holds";
    return outcome;
  }
  std::vector<std::uint8_t> buffer;
  for (std::size_t i = 3; i + 4 <= header; i += 4) {
    const std::int64_t position = (data[i] | (data[i + 1] << 8)) - 64;  // some reads start before 0
    const std::uint32_t count = static_cast<std::uint32_t>(data[i + 2] | (data[i + 3] << 8));
    buffer.assign(count, 0);
    const HRESULT hr = filter.ReadAt(position, buffer.data(), count);
    const bool inside = position >= 0 && position + count <= length;
    if (Succeeded(hr) != inside) {
      outcome.inconsistency = "read at " + std::to_string(position) + "+" + std::to_string(count) +
                              (inside ? " failed inside the entry" : " succeeded outside the entry");
      return outcome;
    }
    if (inside && !std::equal(buffer.begin(), buffer.end(), plain.begin() + position)) {
      outcome.inconsistency = "read at " + std::to_string(position) + " differs from the entry";
      return outcome;
    }
  }
  return outcome;
}

}  // namespace velmorax::fuzz
