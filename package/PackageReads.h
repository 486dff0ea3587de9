#pragma once
// The primitive reads of the package container. Each opens the file by path, reads in
// 1024-byte chunks and closes it again; none reads outside the file or allocates more than the
// file holds.
#include <cstdint>
#include <string>
#include <vector>

namespace velmorax {

inline constexpr std::uint8_t kBlockStart = 0x02;  // STX
inline constexpr std::uint8_t kBlockEnd = 0x04;    // EOT
inline constexpr std::size_t kReadChunkSize = 1024;

struct DelimitedBlock {
  std::string text;                // UTF-8, converted from the package's ANSI text
  std::int64_t eotPosition = -1;   // absolute position of the closing EOT; -1 when not found
};

// The bytes strictly between the first STX at or after `start` and the next EOT. A block
// without its STX or EOT, or a file that cannot be opened, gives empty text and no position.
DelimitedBlock ScanDelimitedBlock(const std::string& path, std::int64_t start);

// Exactly `count` bytes at `position`; fails (empty output) when the file ends first.
bool ReadSpan(const std::string& path, std::int64_t position, std::int64_t count,
              std::vector<std::uint8_t>& out);

// The bytes from `position` up to, not including, the first `stop` byte or the end of the file,
// as UTF-8 converted from ANSI.
std::string ReadUntilByte(const std::string& path, std::int64_t position, std::uint8_t stop);

}  // namespace velmorax
