/*
 * Builds the container's three reads on FindByte, a forward search for one byte in chunks of
 * kReadChunkSize. ScanDelimitedBlock finds an STX and the next EOT, ReadSpan takes a fixed-length
 * span, and ReadUntilByte takes text up to a stop byte. Each call opens the file itself, and every
 * buffer is sized from positions found inside the file or checked against its size.
 */
#include "package/PackageReads.h"

#include <array>
#include <string_view>

#include "package/AnsiText.h"
#include "package/PackageFile.h"

namespace velmorax {
namespace {

// Walks the file chunk by chunk from `position` and returns the absolute position of the first
// byte equal to `wanted`, or -1 when the file ends first.
std::int64_t FindByte(const PackageFile& file, std::int64_t position, std::uint8_t wanted) {
  std::array<std::uint8_t, kReadChunkSize> chunk{};
  // A negative start, or one at or past the end, returns -1 without reading.
  while (position >= 0 && position < file.Size()) {
    const std::size_t got = file.ReadAt(position, chunk);
    if (got == 0) return -1;
    for (std::size_t i = 0; i < got; ++i) {
      if (chunk[i] == wanted) return position + static_cast<std::int64_t>(i);
    }
    position += static_cast<std::int64_t>(got);
  }
  return -1;
}

// Views the bytes as characters without copying them, as AnsiToUtf8 takes them.
std::string_view AsText(const std::vector<std::uint8_t>& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace

DelimitedBlock ScanDelimitedBlock(const std::string& path, std::int64_t start) {
  DelimitedBlock block;
  const auto file = PackageFile::Open(path);
  if (!file) return block;
  const std::int64_t stx = FindByte(*file, start, kBlockStart);
  if (stx < 0) return block;
  const std::int64_t eot = FindByte(*file, stx + 1, kBlockEnd);
  if (eot < 0) return block;
  // The length leaves out both delimiters; e.g. STX at 10 and EOT at 15 give the 4 bytes at 11 to
  // 14. Adjacent delimiters give empty text but still set eotPosition.
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(eot - stx - 1));
  if (!file->ReadExactlyAt(stx + 1, bytes)) return block;
  block.text = AnsiToUtf8(AsText(bytes));
  block.eotPosition = eot;
  return block;
}

bool ReadSpan(const std::string& path, std::int64_t position, std::int64_t count,
              std::vector<std::uint8_t>& out) {
  out.clear();
  const auto file = PackageFile::Open(path);
  // The count is compared with the bytes left after position before anything is allocated, written
  // as a subtraction so position plus count cannot overflow; out stays empty on every failure.
  if (!file || position < 0 || count < 0 || count > file->Size() - position) return false;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(count));
  if (!file->ReadExactlyAt(position, bytes)) return false;
  out = std::move(bytes);
  return true;
}

std::string ReadUntilByte(const std::string& path, std::int64_t position, std::uint8_t stop) {
  const auto file = PackageFile::Open(path);
  if (!file || position < 0 || position >= file->Size()) return {};
  std::int64_t end = FindByte(*file, position, stop);
  // With no stop byte, the text runs to the end of the file.
  if (end < 0) end = file->Size();
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(end - position));
  if (!file->ReadExactlyAt(position, bytes)) return {};
  return AnsiToUtf8(AsText(bytes));
}

}  // namespace velmorax
