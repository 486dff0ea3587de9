#pragma once
// Writes SWF movies from the parsed structures: the test fixtures and the fuzzer's seeds are made
// with it. Bit fields get the fewest bits that hold their values.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "flash/swf/SwfContainer.h"
#include "flash/swf/SwfMovie.h"
#include "flash/swf/SwfShape.h"
#include "flash/swf/SwfTypes.h"

namespace velmorax::swf {

class BitWriter {
 public:
  void U8(std::uint8_t value);
  void U16(std::uint16_t value);
  void U32(std::uint32_t value);
  void UB(unsigned bits, std::uint32_t value);
  void SB(unsigned bits, std::int32_t value);
  void EncodedU32(std::uint32_t value);
  void String(const std::string& text);
  void Bytes(std::span<const std::uint8_t> bytes);
  // Pads a partly written byte with zero bits.
  void Align();

  void WriteRect(const Rect& rect);
  void WriteMatrix(const Matrix& matrix);
  void WriteColorTransform(const ColorTransform& cx, bool withAlpha);
  void WriteRgb(const Rgba& color);
  void WriteRgba(const Rgba& color);

  const std::vector<std::uint8_t>& bytes() const { return bytes_; }
  std::vector<std::uint8_t> Take() {
    Align();
    return std::move(bytes_);
  }

  // Bits needed for a signed (two's complement) or unsigned bit field holding every value.
  static unsigned SignedBits(std::initializer_list<std::int32_t> values);
  static unsigned UnsignedBits(std::uint32_t value);

 private:
  std::vector<std::uint8_t> bytes_;
  unsigned bitsUsed_ = 0;  // in the last byte; 0 means byte-aligned
};

// Tag bodies.
std::vector<std::uint8_t> EncodePlaceObject2(const PlaceObject2& place, int version);
// Supports every fill type and both line style layouts; records are written as given (a
// StyleChange's style indexes need the current table's bit widths, computed from its sizes).
std::vector<std::uint8_t> EncodeShape(const Shape& shape);

class SwfWriter {
 public:
  SwfWriter(std::uint8_t version, Rect frameSize, std::uint16_t frameRate,
            std::uint16_t frameCount);

  // Appends a tag record; lengths under 63 get the short header unless `forceLong`.
  void Tag(std::uint16_t code, std::span<const std::uint8_t> body, bool forceLong = false);
  void ShowFrame() { Tag(tag::ShowFrame, {}); }
  void End() { Tag(tag::End, {}); }
  const std::vector<std::uint8_t>& tags() const { return tags_; }

  // The whole file; the declared file length is the true uncompressed length.
  std::vector<std::uint8_t> Finish(Compression compression) const;

 private:
  std::uint8_t version_;
  Rect frameSize_;
  std::uint16_t frameRate_;
  std::uint16_t frameCount_;
  std::vector<std::uint8_t> tags_;
};

// A DefineSprite body around tag records written with a SwfWriter (its tags()).
std::vector<std::uint8_t> EncodeSprite(std::uint16_t id, std::uint16_t frameCount,
                                       std::span<const std::uint8_t> tagRecords);

}  // namespace velmorax::swf
