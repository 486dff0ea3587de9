#pragma once
// Bounds-checked reading of SWF fields. Byte-sized fields are little-endian and start at a byte
// boundary; bit fields are read most significant bit first and continue across bytes until the
// next byte-sized field (or record) realigns. A read past the end sets the failure flag and
// yields zero, and every read after a failure yields zero too, so parsers check once per record.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "flash/swf/SwfTypes.h"

namespace velmorax::swf {

class BitReader {
 public:
  explicit BitReader(std::span<const std::uint8_t> data) : data_(data) {}

  bool failed() const { return failed_; }
  // Byte offset of the next byte-aligned read.
  std::size_t position() const { return pos_; }
  std::size_t remaining() const { return failed_ ? 0 : data_.size() - pos_; }
  bool atEnd() const { return remaining() == 0; }

  // Drops the rest of a partly read byte.
  void Align() { bitsLeft_ = 0; }

  std::uint8_t U8();
  std::uint16_t U16();
  std::uint32_t U32();
  std::int16_t S16();
  // Unsigned and signed bit fields of 0 to 32 bits; more than 32 is a failure.
  std::uint32_t UB(unsigned bits);
  std::int32_t SB(unsigned bits);
  // A signed 16.16 fixed-point bit field, returned raw.
  std::int32_t FB(unsigned bits) { return SB(bits); }
  // 8.8 and 16.16 fixed point, returned raw (signed).
  std::int16_t Fixed8() { return S16(); }
  std::int32_t Fixed() { return static_cast<std::int32_t>(U32()); }
  std::uint32_t EncodedU32();
  // Bytes up to a terminating zero (the zero is consumed, not returned). No terminator is a
  // failure.
  std::string String();
  // The next `count` bytes, or an empty span and failure when fewer remain.
  std::span<const std::uint8_t> Bytes(std::size_t count);
  std::span<const std::uint8_t> Rest();
  void Skip(std::size_t count) { Bytes(count); }

  Rect ReadRect();
  Matrix ReadMatrix();
  ColorTransform ReadColorTransform(bool withAlpha);
  Rgba ReadRgb();
  Rgba ReadRgba();

 private:
  bool Need(std::size_t count);

  std::span<const std::uint8_t> data_;
  std::size_t pos_ = 0;
  std::uint8_t bitBuffer_ = 0;
  unsigned bitsLeft_ = 0;
  bool failed_ = false;
};

}  // namespace velmorax::swf
