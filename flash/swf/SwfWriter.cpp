/*
 * Encodes SWF data in the layouts the readers parse. BitWriter writes bytes little-endian and bit
 * fields most significant bit first. The free functions build PlaceObject2/3, DefineShape and
 * DefineSprite bodies from the same structs the parser fills. SwfWriter collects tag records in
 * the order Tag is called. Finish puts the frame size, rate and count in front of the tags, then
 * wraps the result in a signature, version and length header, compressing it with zlib or LZMA on
 * request.
 */
#include "flash/swf/SwfWriter.h"

#include <lzma.h>
#include <zlib.h>

#include <algorithm>
#include <stdexcept>

namespace velmorax::swf {

// Whole-byte values always start at a byte boundary. A partly filled byte is left with its unused
// low bits zero.
void BitWriter::U8(std::uint8_t value) {
  Align();
  bytes_.push_back(value);
}

// Little-endian: the low byte goes first.
void BitWriter::U16(std::uint16_t value) {
  U8(static_cast<std::uint8_t>(value));
  U8(static_cast<std::uint8_t>(value >> 8));
}

void BitWriter::U32(std::uint32_t value) {
  U16(static_cast<std::uint16_t>(value));
  U16(static_cast<std::uint16_t>(value >> 16));
}

// Writes the low `bits` bits of value, most significant first, starting a new zeroed byte whenever
// the previous one is full. For example, UB(3, 5) into a fresh byte gives 0b10100000. Higher bits
// of value are dropped.
void BitWriter::UB(unsigned bits, std::uint32_t value) {
  for (unsigned i = bits; i-- > 0;) {
    if (bitsUsed_ == 0) bytes_.push_back(0);
    const std::uint32_t bit = (value >> i) & 1u;
    bytes_.back() = static_cast<std::uint8_t>(bytes_.back() | (bit << (7 - bitsUsed_)));
    bitsUsed_ = (bitsUsed_ + 1) % 8;
  }
}

// The two's complement bits are written, so a width from SignedBits keeps the sign bit.
void BitWriter::SB(unsigned bits, std::int32_t value) {
  UB(bits, static_cast<std::uint32_t>(value));
}

// Writes 7 bits per byte, lowest group first, with the high bit set on every byte but the last.
// For example, 300 becomes 0xAC 0x02.
void BitWriter::EncodedU32(std::uint32_t value) {
  do {
    std::uint8_t byte = value & 0x7F;
    value >>= 7;
    if (value != 0) byte |= 0x80;
    U8(byte);
  } while (value != 0);
}

// Null-terminated, as the reader's String fields expect.
void BitWriter::String(const std::string& text) {
  Align();
  bytes_.insert(bytes_.end(), text.begin(), text.end());
  bytes_.push_back(0);
}

void BitWriter::Bytes(std::span<const std::uint8_t> bytes) {
  Align();
  bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
}

// Only resets the bit position. The next UB starts a new byte, and byte writes append after the
// current one.
void BitWriter::Align() { bitsUsed_ = 0; }

// Counts bits up to the highest set one: 0 needs 0 bits and 5 needs 3.
unsigned BitWriter::UnsignedBits(std::uint32_t value) {
  unsigned bits = 0;
  while (bits < 32 && (value >> bits) != 0) ++bits;
  return bits;
}

// Returns the width that holds every value as a signed field: one more than the bits of the
// magnitude, where a negative value uses its complement. For example, 5 and -5 both give 4, -1
// gives 1, and an empty list gives 0.
unsigned BitWriter::SignedBits(std::initializer_list<std::int32_t> values) {
  unsigned bits = 0;
  for (const std::int32_t value : values) {
    const std::uint32_t magnitude =
        value < 0 ? ~static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
    bits = std::max(bits, UnsignedBits(magnitude) + 1);
  }
  return bits;
}

// A 5-bit width, then the four coordinates at that width, padded to a byte.
void BitWriter::WriteRect(const Rect& rect) {
  Align();
  const unsigned bits = SignedBits({rect.xMin, rect.xMax, rect.yMin, rect.yMax});
  UB(5, bits);
  SB(bits, rect.xMin);
  SB(bits, rect.xMax);
  SB(bits, rect.yMin);
  SB(bits, rect.yMax);
  Align();
}

void BitWriter::WriteMatrix(const Matrix& m) {
  Align();
  // The scale and rotate parts each appear behind a one-bit flag only when they differ from
  // identity. Translation always has its 5-bit width, and a width of 0 for a zero translation
  // makes the two SB calls write nothing.
  const bool hasScale = m.scaleX != 0x10000 || m.scaleY != 0x10000;
  UB(1, hasScale);
  if (hasScale) {
    const unsigned bits = SignedBits({m.scaleX, m.scaleY});
    UB(5, bits);
    SB(bits, m.scaleX);
    SB(bits, m.scaleY);
  }
  const bool hasRotate = m.rotateSkew0 != 0 || m.rotateSkew1 != 0;
  UB(1, hasRotate);
  if (hasRotate) {
    const unsigned bits = SignedBits({m.rotateSkew0, m.rotateSkew1});
    UB(5, bits);
    SB(bits, m.rotateSkew0);
    SB(bits, m.rotateSkew1);
  }
  const unsigned bits =
      (m.translateX == 0 && m.translateY == 0) ? 0 : SignedBits({m.translateX, m.translateY});
  UB(5, bits);
  SB(bits, m.translateX);
  SB(bits, m.translateY);
  Align();
}

void BitWriter::WriteColorTransform(const ColorTransform& cx, bool withAlpha) {
  Align();
  const int channels = withAlpha ? 4 : 3;
  bool hasMult = false;
  bool hasAdd = false;
  // The width starts at 1, so an identity transform still writes a nonzero width. Only the
  // channels written (3, or 4 with alpha) count toward it.
  unsigned bits = 1;
  for (int i = 0; i < channels; ++i) {
    hasMult = hasMult || cx.mult[i] != 256;
    hasAdd = hasAdd || cx.add[i] != 0;
  }
  for (int i = 0; i < channels; ++i) {
    if (hasMult) bits = std::max(bits, SignedBits({cx.mult[i]}));
    if (hasAdd) bits = std::max(bits, SignedBits({cx.add[i]}));
  }
  // The add flag comes before the mult flag, while mult values are written before add values.
  UB(1, hasAdd);
  UB(1, hasMult);
  UB(4, bits);
  if (hasMult) {
    for (int i = 0; i < channels; ++i) SB(bits, cx.mult[i]);
  }
  if (hasAdd) {
    for (int i = 0; i < channels; ++i) SB(bits, cx.add[i]);
  }
  Align();
}

void BitWriter::WriteRgb(const Rgba& color) {
  U8(color.r);
  U8(color.g);
  U8(color.b);
}

void BitWriter::WriteRgba(const Rgba& color) {
  WriteRgb(color);
  U8(color.a);
}

namespace {

// Mirrors ReadClipActions: a reserved zero U16, the union of events, each record, then a zero
// event word as terminator. Flags are 32 bits from version 6 and 16 bits before.
void WriteClipActions(BitWriter& out, const ClipActions& actions, int version) {
  const auto writeFlags = [&](std::uint32_t flags) {
    if (version >= 6) {
      out.U32(flags);
    } else {
      out.U16(static_cast<std::uint16_t>(flags));
    }
  };
  out.U16(0);
  writeFlags(actions.allEvents);
  for (const ClipActionRecord& record : actions.records) {
    writeFlags(record.events);
    // The size includes the key code byte, which the reader subtracts again.
    out.U32(static_cast<std::uint32_t>(record.actions.size() + (record.keyCode ? 1 : 0)));
    if (record.keyCode) out.U8(*record.keyCode);
    out.Bytes(record.actions);
  }
  writeFlags(0);
}

void WriteColor(BitWriter& out, const Rgba& color, int version) {
  if (version >= 3) {
    out.WriteRgba(color);
  } else {
    out.WriteRgb(color);
  }
}

// Any type other than solid and the three gradients is written as a bitmap fill.
void WriteFill(BitWriter& out, const FillStyle& fill, int version) {
  out.U8(static_cast<std::uint8_t>(fill.type));
  switch (fill.type) {
    case FillType::Solid:
      WriteColor(out, fill.color, version);
      return;
    case FillType::LinearGradient:
    case FillType::RadialGradient:
    case FillType::FocalRadialGradient:
      out.WriteMatrix(fill.matrix);
      out.UB(2, fill.gradient.spread);
      out.UB(2, fill.gradient.interpolation);
      // Only 4 bits hold the record count.
      out.UB(4, static_cast<std::uint32_t>(fill.gradient.records.size()));
      for (const GradientRecord& record : fill.gradient.records) {
        out.U8(record.ratio);
        WriteColor(out, record.color, version);
      }
      if (fill.type == FillType::FocalRadialGradient) {
        out.U16(static_cast<std::uint16_t>(fill.gradient.focalPoint));
      }
      return;
    default:
      out.U16(fill.bitmapId);
      out.WriteMatrix(fill.matrix);
      return;
  }
}

// Counts of 255 or more use the 0xFF escape followed by a U16, so 255 becomes FF FF 00.
void WriteCount(BitWriter& out, std::size_t count) {
  if (count >= 0xFF) {
    out.U8(0xFF);
    out.U16(static_cast<std::uint16_t>(count));
  } else {
    out.U8(static_cast<std::uint8_t>(count));
  }
}

void WriteStyles(BitWriter& out, const StyleTable& styles, int version, unsigned& fillBits,
                 unsigned& lineBits) {
  WriteCount(out, styles.fills.size());
  for (const FillStyle& fill : styles.fills) WriteFill(out, fill, version);
  WriteCount(out, styles.lines.size());
  for (const LineStyle& line : styles.lines) {
    out.U16(line.width);
    if (version >= 4) {
      out.UB(2, line.startCap);
      out.UB(2, line.join);
      out.UB(1, line.fill.has_value());
      out.UB(1, line.noHScale);
      out.UB(1, line.noVScale);
      out.UB(1, line.pixelHinting);
      out.UB(5, 0);
      out.UB(1, line.noClose);
      out.UB(2, line.endCap);
      if (line.join == static_cast<std::uint8_t>(JoinStyle::Miter)) out.U16(line.miterLimit);
      if (line.fill) {
        WriteFill(out, *line.fill, version);
      } else {
        out.WriteRgba(line.color);
      }
    } else {
      WriteColor(out, line.color, version);
    }
  }
  // These index widths apply to the records that follow. They allow enough bits for the table
  // size, since indexes are 1-based with 0 meaning none; for example, 3 fills give 2 bits.
  fillBits = BitWriter::UnsignedBits(static_cast<std::uint32_t>(styles.fills.size()));
  lineBits = BitWriter::UnsignedBits(static_cast<std::uint32_t>(styles.lines.size()));
  out.UB(4, fillBits);
  out.UB(4, lineBits);
}

// At least 2 bits, because an edge stores its width minus 2 in 4 bits.
unsigned EdgeBits(std::initializer_list<std::int32_t> values) {
  return std::max(2u, BitWriter::SignedBits(values));
}

}  // namespace

// Flag bits come from which optional fields are set, in the layout ParsePlaceObject2 reads. The
// second flags byte is written only for tag version 3.
std::vector<std::uint8_t> EncodePlaceObject2(const PlaceObject2& p, int version) {
  BitWriter out;
  std::uint8_t flags = 0;
  if (p.move) flags |= 0x01;
  if (p.characterId) flags |= 0x02;
  if (p.matrix) flags |= 0x04;
  if (p.colorTransform) flags |= 0x08;
  if (p.ratio) flags |= 0x10;
  if (p.name) flags |= 0x20;
  if (p.clipDepth) flags |= 0x40;
  if (p.clipActions) flags |= 0x80;
  out.U8(flags);
  if (p.tagVersion >= 3) {
    std::uint8_t flags3 = 0;
    if (p.filters) flags3 |= 0x01;
    if (p.blendMode) flags3 |= 0x02;
    if (p.cacheAsBitmap) flags3 |= 0x04;
    if (p.className) flags3 |= 0x08;
    if (p.hasImage) flags3 |= 0x10;
    if (p.visible) flags3 |= 0x20;
    if (p.backgroundColor) flags3 |= 0x40;
    out.U8(flags3);
  }
  out.U16(p.depth);
  if (p.className) out.String(*p.className);
  if (p.characterId) out.U16(*p.characterId);
  if (p.matrix) out.WriteMatrix(*p.matrix);
  if (p.colorTransform) out.WriteColorTransform(*p.colorTransform, true);
  if (p.ratio) out.U16(*p.ratio);
  if (p.name) out.String(*p.name);
  if (p.clipDepth) out.U16(*p.clipDepth);
  if (p.filters) {
    out.U8(static_cast<std::uint8_t>(p.filters->size()));
    for (const Filter& filter : *p.filters) {
      out.U8(filter.type);
      out.Bytes(filter.bytes);
    }
  }
  if (p.blendMode) out.U8(*p.blendMode);
  if (p.cacheAsBitmap) out.U8(*p.cacheAsBitmap);
  if (p.visible) out.U8(*p.visible);
  if (p.backgroundColor) out.WriteRgba(*p.backgroundColor);
  if (p.clipActions) WriteClipActions(out, *p.clipActions, version);
  return out.Take();
}

std::vector<std::uint8_t> EncodeShape(const Shape& shape) {
  BitWriter out;
  out.U16(shape.id);
  out.WriteRect(shape.bounds);
  if (shape.version >= 4) {
    out.WriteRect(shape.edgeBounds);
    out.UB(5, 0);
    out.UB(1, shape.usesFillWindingRule);
    out.UB(1, shape.usesNonScalingStrokes);
    out.UB(1, shape.usesScalingStrokes);
  }
  unsigned fillBits = 0;
  unsigned lineBits = 0;
  WriteStyles(out, shape.styles, shape.version, fillBits, lineBits);
  for (const ShapeRecord& record : shape.records) {
    if (const auto* change = std::get_if<StyleChange>(&record)) {
      out.UB(1, 0);
      out.UB(1, change->newStyles.has_value());
      out.UB(1, change->line.has_value());
      out.UB(1, change->fill1.has_value());
      out.UB(1, change->fill0.has_value());
      out.UB(1, change->moveX.has_value());
      if (change->moveX) {
        // Both move coordinates share one width, and a missing moveY is written as 0.
        const unsigned bits = BitWriter::SignedBits({*change->moveX, change->moveY.value_or(0)});
        out.UB(5, bits);
        out.SB(bits, *change->moveX);
        out.SB(bits, change->moveY.value_or(0));
      }
      if (change->fill0) out.UB(fillBits, *change->fill0);
      if (change->fill1) out.UB(fillBits, *change->fill1);
      if (change->line) out.UB(lineBits, *change->line);
      // New styles replace fillBits and lineBits for the records after this one, as the reader
      // does.
      if (change->newStyles)
        WriteStyles(out, *change->newStyles, shape.version, fillBits, lineBits);
    } else if (const auto* line = std::get_if<StraightEdge>(&record)) {
      const unsigned bits = EdgeBits({line->dx, line->dy});
      out.UB(1, 1);
      out.UB(1, 1);
      out.UB(4, bits - 2);
      // An edge with one zero delta uses the shorter horizontal or vertical form. A zero-length
      // edge is written as vertical with dy 0.
      const bool general = line->dx != 0 && line->dy != 0;
      out.UB(1, general);
      if (general) {
        out.SB(bits, line->dx);
        out.SB(bits, line->dy);
      } else {
        out.UB(1, line->dx == 0);
        out.SB(bits, line->dx == 0 ? line->dy : line->dx);
      }
    } else {
      const auto& curve = std::get<CurvedEdge>(record);
      const unsigned bits =
          EdgeBits({curve.controlDx, curve.controlDy, curve.anchorDx, curve.anchorDy});
      out.UB(1, 1);
      out.UB(1, 0);
      out.UB(4, bits - 2);
      out.SB(bits, curve.controlDx);
      out.SB(bits, curve.controlDy);
      out.SB(bits, curve.anchorDx);
      out.SB(bits, curve.anchorDy);
    }
  }
  // Six zero bits make the end record: the non-edge marker plus five zero flags.
  out.UB(6, 0);  // end record
  return out.Take();
}

// A sprite body is its id and declared frame count followed by tag records the caller has already
// encoded.
std::vector<std::uint8_t> EncodeSprite(std::uint16_t id, std::uint16_t frameCount,
                                       std::span<const std::uint8_t> tagRecords) {
  BitWriter out;
  out.U16(id);
  out.U16(frameCount);
  out.Bytes(tagRecords);
  return out.Take();
}

SwfWriter::SwfWriter(std::uint8_t version, Rect frameSize, std::uint16_t frameRate,
                     std::uint16_t frameCount)
    : version_(version), frameSize_(frameSize), frameRate_(frameRate), frameCount_(frameCount) {}

// A short header packs the length into the low 6 bits and is used only for bodies under 63 bytes,
// so code 1 with an empty body gives 0x0040. Otherwise 0x3F marks the long form with a U32 length,
// which forceLong requests at any size.
void SwfWriter::Tag(std::uint16_t code, std::span<const std::uint8_t> body, bool forceLong) {
  BitWriter out;
  if (body.size() < 0x3F && !forceLong) {
    out.U16(static_cast<std::uint16_t>((code << 6) | body.size()));
  } else {
    out.U16(static_cast<std::uint16_t>((code << 6) | 0x3F));
    out.U32(static_cast<std::uint32_t>(body.size()));
  }
  out.Bytes(body);
  const auto record = out.Take();
  tags_.insert(tags_.end(), record.begin(), record.end());
}

std::vector<std::uint8_t> SwfWriter::Finish(Compression compression) const {
  BitWriter body;
  body.WriteRect(frameSize_);
  body.U16(frameRate_);
  body.U16(frameCount_);
  body.Bytes(tags_);
  const std::vector<std::uint8_t> plain = body.Take();

  BitWriter file;
  const char* signature = compression == Compression::None   ? "FWS"
                          : compression == Compression::Zlib ? "CWS"
                                                             : "ZWS";
  file.U8(static_cast<std::uint8_t>(signature[0]));
  file.U8(static_cast<std::uint8_t>(signature[1]));
  file.U8(static_cast<std::uint8_t>(signature[2]));
  file.U8(version_);
  // The length field holds the uncompressed size plus the 8 header bytes, whichever compression is
  // chosen.
  file.U32(static_cast<std::uint32_t>(plain.size() + 8));
  if (compression == Compression::None) {
    file.Bytes(plain);
  } else if (compression == Compression::Zlib) {
    // compressBound gives room for the worst case, and the buffer is shrunk to what compress used.
    uLongf length = compressBound(static_cast<uLong>(plain.size()));
    std::vector<std::uint8_t> packed(length);
    if (compress(packed.data(), &length, plain.data(), static_cast<uLong>(plain.size())) != Z_OK) {
      throw std::runtime_error("zlib compression failed");
    }
    packed.resize(length);
    file.Bytes(packed);
  } else {
    // The .lzma ("alone") encoder writes 5 property bytes and an 8-byte unknown size, then the
    // stream with an end marker; the SWF container keeps the properties and drops the size.
    lzma_options_lzma options;
    lzma_lzma_preset(&options, 1);
    lzma_stream stream = LZMA_STREAM_INIT;
    if (lzma_alone_encoder(&stream, &options) != LZMA_OK) {
      throw std::runtime_error("LZMA encoder could not start");
    }
    // Allows 1.5 times the input plus 1024 bytes of room. One LZMA_FINISH call must produce the
    // whole stream, and any result other than LZMA_STREAM_END throws.
    std::vector<std::uint8_t> packed(plain.size() + plain.size() / 2 + 1024);
    stream.next_in = plain.data();
    stream.avail_in = plain.size();
    stream.next_out = packed.data();
    stream.avail_out = packed.size();
    const lzma_ret rc = lzma_code(&stream, LZMA_FINISH);
    const std::size_t length = packed.size() - stream.avail_out;
    lzma_end(&stream);
    if (rc != LZMA_STREAM_END || length < 13) throw std::runtime_error("LZMA compression failed");
    // Writes the compressed size first, counting neither the properties nor the dropped size
    // field.
    file.U32(static_cast<std::uint32_t>(length - 13));
    file.Bytes(std::span(packed).subspan(0, 5));
    file.Bytes(std::span(packed).subspan(13, length - 13));
  }
  return file.Take();
}

}  // namespace velmorax::swf
