/*
 * Implements BitReader's reads over a borrowed byte span. Byte reads go through Need, which drops
 * any partial bit byte and then either confirms enough bytes remain or marks failure and moves the
 * position to the end. Bit reads draw from a one-byte buffer, so consecutive bit fields share
 * bytes. The composite readers for rect, matrix, color transform and colors align before and
 * after, and return zeroed values once any part has failed.
 */
#include "flash/swf/SwfBits.h"

namespace velmorax::swf {

bool BitReader::Need(std::size_t count) {
  bitsLeft_ = 0;
  if (failed_) return false;
  // pos_ never passes data_.size(), so this subtraction cannot wrap. Moving pos_ to the end on
  // failure keeps position() in step with remaining() reporting 0.
  if (data_.size() - pos_ < count) {
    failed_ = true;
    pos_ = data_.size();
    return false;
  }
  return true;
}

std::uint8_t BitReader::U8() {
  if (!Need(1)) return 0;
  return data_[pos_++];
}

std::uint16_t BitReader::U16() {
  if (!Need(2)) return 0;
  // Little-endian: bytes 0x34 0x12 give 0x1234.
  const auto value = static_cast<std::uint16_t>(data_[pos_] | (data_[pos_ + 1] << 8));
  pos_ += 2;
  return value;
}

std::uint32_t BitReader::U32() {
  if (!Need(4)) return 0;
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | data_[pos_ + static_cast<std::size_t>(i)];
  pos_ += 4;
  return value;
}

std::int16_t BitReader::S16() { return static_cast<std::int16_t>(U16()); }

std::uint32_t BitReader::UB(unsigned bits) {
  if (bits > 32) failed_ = true;
  if (failed_) return 0;
  std::uint32_t value = 0;
  for (unsigned i = 0; i < bits; ++i) {
    if (bitsLeft_ == 0) {
      if (pos_ >= data_.size()) {
        failed_ = true;
        return 0;
      }
      bitBuffer_ = data_[pos_++];
      bitsLeft_ = 8;
    }
    --bitsLeft_;
    // Bits come from the most significant end of each byte. After loading 0xA0, UB(3) gives 0b101
    // = 5 and leaves 5 bits for the next field.
    value = (value << 1) | ((bitBuffer_ >> bitsLeft_) & 1u);
  }
  return value;
}

std::int32_t BitReader::SB(unsigned bits) {
  const std::uint32_t raw = UB(bits);
  // Zero bits gives 0, and 32 bits already fill the int. Otherwise xor-then-subtract sign-extends:
  // with bits 4 and raw 0b1110 = 14, sign is 8, and (14 ^ 8) - 8 = -2.
  if (bits == 0 || bits >= 32) return static_cast<std::int32_t>(raw);
  const std::uint32_t sign = 1u << (bits - 1);
  return static_cast<std::int32_t>((raw ^ sign) - sign);
}

std::uint32_t BitReader::EncodedU32() {
  std::uint32_t value = 0;
  // Reads seven bits per byte, lowest group first, while the high bit is set, for at most five
  // bytes. For example, bytes 0x96 0x01 give 0x16 | 1 << 7 = 150. A failed U8 returns 0, which
  // ends the loop.
  for (unsigned i = 0; i < 5; ++i) {
    const std::uint8_t byte = U8();
    value |= static_cast<std::uint32_t>(byte & 0x7F) << (7 * i);
    if ((byte & 0x80) == 0) break;
  }
  return value;
}

std::string BitReader::String() {
  bitsLeft_ = 0;
  if (failed_) return {};
  // The position moves only once a terminator is found. Without one, the reader fails and jumps to
  // the end.
  for (std::size_t end = pos_; end < data_.size(); ++end) {
    if (data_[end] == 0) {
      std::string text(data_.begin() + static_cast<std::ptrdiff_t>(pos_),
                       data_.begin() + static_cast<std::ptrdiff_t>(end));
      pos_ = end + 1;
      return text;
    }
  }
  failed_ = true;
  pos_ = data_.size();
  return {};
}

std::span<const std::uint8_t> BitReader::Bytes(std::size_t count) {
  if (!Need(count)) return {};
  const auto bytes = data_.subspan(pos_, count);
  pos_ += count;
  return bytes;
}

std::span<const std::uint8_t> BitReader::Rest() {
  bitsLeft_ = 0;
  if (failed_) return {};
  const auto bytes = data_.subspan(pos_);
  pos_ = data_.size();
  return bytes;
}

Rect BitReader::ReadRect() {
  Align();
  Rect rect;
  // A single 5-bit width is shared by all four coordinates.
  const unsigned bits = UB(5);
  rect.xMin = SB(bits);
  rect.xMax = SB(bits);
  rect.yMin = SB(bits);
  rect.yMax = SB(bits);
  Align();
  return failed_ ? Rect{} : rect;
}

Matrix BitReader::ReadMatrix() {
  Align();
  Matrix matrix;
  if (UB(1) != 0) {
    const unsigned bits = UB(5);
    matrix.scaleX = FB(bits);
    matrix.scaleY = FB(bits);
  }
  if (UB(1) != 0) {
    const unsigned bits = UB(5);
    matrix.rotateSkew0 = FB(bits);
    matrix.rotateSkew1 = FB(bits);
  }
  const unsigned bits = UB(5);
  matrix.translateX = SB(bits);
  matrix.translateY = SB(bits);
  Align();
  // Scale and rotate fields whose flag bit is clear keep the values a default-constructed Matrix
  // has.
  return failed_ ? Matrix{0, 0, 0, 0, 0, 0} : matrix;
}

ColorTransform BitReader::ReadColorTransform(bool withAlpha) {
  Align();
  ColorTransform cx;
  // The add flag comes first in the bits, but the multiply values are read before the add values.
  // The fourth channel is read only when withAlpha is set.
  const bool hasAdd = UB(1) != 0;
  const bool hasMult = UB(1) != 0;
  const unsigned bits = UB(4);
  const int channels = withAlpha ? 4 : 3;
  if (hasMult) {
    for (int i = 0; i < channels; ++i) cx.mult[i] = SB(bits);
  }
  if (hasAdd) {
    for (int i = 0; i < channels; ++i) cx.add[i] = SB(bits);
  }
  Align();
  return failed_ ? ColorTransform{{0, 0, 0, 0}, {0, 0, 0, 0}} : cx;
}

Rgba BitReader::ReadRgb() {
  Rgba color;
  color.r = U8();
  color.g = U8();
  color.b = U8();
  return failed_ ? Rgba{0, 0, 0, 0} : color;
}

Rgba BitReader::ReadRgba() {
  Rgba color = ReadRgb();
  color.a = U8();
  return failed_ ? Rgba{0, 0, 0, 0} : color;
}

}  // namespace velmorax::swf
