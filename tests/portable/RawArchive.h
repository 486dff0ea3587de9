/*
 * Writes the runtime archive's uncompressed layout by hand and checks nothing, so tests can build
 * archives the writer would refuse. Header puts the magic, a 4-byte version and a 4-byte count;
 * each Entry appends a 2-byte path length, the path, a 4-byte mode, a 1-byte kind, an 8-byte size
 * and the content; Compressed wraps the result in one zstd frame.
 */
#pragma once
// Runtime archive content built field by field, independently of the writer, for archives the
// writer refuses to make.
#include <zstd.h>

#include <cstdint>
#include <string>
#include <vector>

namespace velmorax::test {

class RawArchive {
 public:
  static RawArchive Header(std::uint32_t count, const std::string& magic = "VMXA", std::uint32_t version = 1) {
    RawArchive raw;
    raw.bytes_ = magic;
    raw.Int(version, 4).Int(count, 4);
    return raw;
  }
  // Little-endian, low byte first, keeping only width bytes: Int(0x0102, 2) appends 02 01.
  RawArchive& Int(std::uint64_t value, int width) {
    for (int i = 0; i < width; ++i) bytes_ += static_cast<char>(value >> (8 * i));
    return *this;
  }
  RawArchive& Entry(const std::string& path, std::uint32_t mode, std::uint8_t kind, const std::string& content) {
    Int(path.size(), 2);
    bytes_ += path;
    Int(mode, 4).Int(kind, 1).Int(content.size(), 8);
    bytes_ += content;
    return *this;
  }
  RawArchive& Append(const std::string& tail) {
    bytes_ += tail;
    return *this;
  }
  const std::string& Text() const { return bytes_; }
  std::vector<std::uint8_t> Compressed() const { return Compress(bytes_); }

  // One plain zstd frame holding `content`.
  static std::vector<std::uint8_t> Compress(const std::string& content) {
    std::vector<std::uint8_t> out(ZSTD_compressBound(content.size()));
    const std::size_t size = ZSTD_compress(out.data(), out.size(), content.data(), content.size(), 3);
    // A failed compression yields an empty vector.
    out.resize(ZSTD_isError(size) ? 0 : size);
    return out;
  }

 private:
  std::string bytes_;
};

}  // namespace velmorax::test
