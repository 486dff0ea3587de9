// The bit/byte reader: field encodings, sign extension, and reads past the end.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "flash/swf/SwfBits.h"
#include "flash/swf/SwfWriter.h"

namespace velmorax::swf {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Reads in order: 02 03 makes 0x0302, and 04..07 makes 0x07060504. Then 80 FF makes 0xFF80, which
// is -128 in signed 8.8, and 00 80 FF FF makes 0xFFFF8000, which is -0x8000 in 16.16. All 13 bytes
// are used, so the reader ends exactly at the end.
TEST(SwfBits, LittleEndianIntegersAndFixedPoint) {
  const Bytes data = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x80, 0xFF, 0x00, 0x80, 0xFF, 0xFF};
  BitReader in(data);
  EXPECT_EQ(in.U8(), 0x01);
  EXPECT_EQ(in.U16(), 0x0302);
  EXPECT_EQ(in.U32(), 0x07060504u);
  EXPECT_EQ(in.Fixed8(), -128);    // -0.5 in 8.8
  EXPECT_EQ(in.Fixed(), -0x8000);  // -0.5 in 16.16
  EXPECT_TRUE(in.atEnd());
  EXPECT_FALSE(in.failed());
}

// One table row: fields are read in order from a fresh reader over data, and each is compared with
// the expected value at the same index.
struct BitCase {
  const char* name;
  Bytes data;
  std::vector<int> widths;  // negative: signed field of that many bits
  std::vector<std::int64_t> expected;
};

TEST(SwfBits, BitFieldsReadMostSignificantBitFirstAcrossBytes) {
  // Examples: 0b1011 as a 4-bit signed field is 11 - 16 = -5. A set bit read as a 1-bit signed
  // field is -1. The spanning case reads 00000 and then 11111 across the byte boundary. A
  // zero-width field yields 0 and consumes nothing.
  const std::vector<BitCase> cases = {
      {"nibbles", {0xA5}, {4, 4}, {0xA, 0x5}},
      {"signed negative", {0b1011'0000}, {-4}, {-5}},
      {"signed positive", {0b0101'0000}, {-4}, {5}},
      {"one-bit signed is -1 or 0", {0b1000'0000}, {-1, -1}, {-1, 0}},
      {"field spanning bytes", {0b0000'0111, 0b1100'0000}, {5, 5}, {0, 0x1F}},
      {"zero-width field", {0xFF}, {0, 8}, {0, 0xFF}},
      {"full 32 bits", {0xDE, 0xAD, 0xBE, 0xEF}, {32}, {0xDEADBEEF}},
      {"signed 32 bits", {0xFF, 0xFF, 0xFF, 0xFE}, {-32}, {-2}},
  };
  for (const BitCase& c : cases) {
    SCOPED_TRACE(c.name);
    BitReader in(c.data);
    for (std::size_t i = 0; i < c.widths.size(); ++i) {
      const int w = c.widths[i];
      // The sign picks SB or UB and the magnitude gives the bit count. Both results are widened to
      // 64 bits, so unsigned 0xDEADBEEF and signed -2 compare exactly.
      const std::int64_t value = w < 0 ? std::int64_t{in.SB(static_cast<unsigned>(-w))}
                                       : std::int64_t{in.UB(static_cast<unsigned>(w))};
      EXPECT_EQ(value, c.expected[i]) << "field " << i;
    }
    EXPECT_FALSE(in.failed());
  }
}

TEST(SwfBits, ByteReadRealignsAfterBitField) {
  const Bytes data = {0b1110'0000, 0x42};
  BitReader in(data);
  // The bits 111 give 7. The U8 then skips the five unused bits of that byte and reads the whole
  // next byte.
  EXPECT_EQ(in.UB(3), 7u);
  EXPECT_EQ(in.U8(), 0x42);
}

TEST(SwfBits, EncodedU32) {
  // Seven bits per byte, low group first, with the high bit set while more bytes follow. E5 8E 26
  // is 0x65 + 0x0E*128 + 0x26*16384 = 624485. The writer must emit the same bytes, and 0xFFFFFFFF
  // needs all five.
  const std::vector<std::pair<Bytes, std::uint32_t>> cases = {
      {{0x00}, 0},
      {{0x7F}, 127},
      {{0x80, 0x01}, 128},
      {{0xE5, 0x8E, 0x26}, 624485},
      {{0xFF, 0xFF, 0xFF, 0xFF, 0x0F}, 0xFFFFFFFF},
  };
  for (const auto& [data, expected] : cases) {
    BitReader in(data);
    EXPECT_EQ(in.EncodedU32(), expected);
    EXPECT_TRUE(in.atEnd());
    EXPECT_FALSE(in.failed());
    BitWriter out;
    out.EncodedU32(expected);
    EXPECT_EQ(out.bytes(), data);
  }
}

TEST(SwfBits, StringStopsAtTerminator) {
  const Bytes data = {'a', 'b', 0, 'c', 0};
  BitReader in(data);
  // Each call stops after its zero byte, so the second call starts at 'c'.
  EXPECT_EQ(in.String(), "ab");
  EXPECT_EQ(in.String(), "c");
  EXPECT_TRUE(in.atEnd());
}

// The usual 550x400 pixel stage as movie files carry it.
TEST(SwfBits, KnownRectEncoding) {
  // The first five bits, 01111, give 15 bits per field. Values are in twips at 20 per pixel, so
  // 11000 and 8000 are 550 and 400 pixels. The writer must choose the same width for the bytes to
  // match.
  const Bytes data = {0x78, 0x00, 0x05, 0x5F, 0x00, 0x00, 0x0F, 0xA0, 0x00};
  BitReader in(data);
  EXPECT_EQ(in.ReadRect(), (Rect{0, 11000, 0, 8000}));
  EXPECT_TRUE(in.atEnd());
  BitWriter out;
  out.WriteRect(Rect{0, 11000, 0, 8000});
  EXPECT_EQ(out.bytes(), data);
}

struct PastEndCase {
  const char* name;
  Bytes data;
  std::function<std::int64_t(BitReader&)> read;
};

TEST(SwfBits, ReadPastEndFailsAndYieldsZero) {
  // Every read runs out of input, and each lambda returns zero when the read yields zero. The
  // EncodedU32 result is masked with & 0 because only the failure flag matters there. String and
  // Bytes report the size of what they returned.
  const std::vector<PastEndCase> cases = {
      {"U8 of nothing", {}, [](BitReader& in) { return in.U8(); }},
      {"U16 of one byte", {0xFF}, [](BitReader& in) { return in.U16(); }},
      {"U32 of three bytes", {0xFF, 0xFF, 0xFF}, [](BitReader& in) { return in.U32(); }},
      {"UB past the last bit", {0xFF}, [](BitReader& in) { return in.UB(9); }},
      {"SB past the last bit", {0xFF}, [](BitReader& in) { return in.SB(12); }},
      {"UB wider than 32", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, [](BitReader& in) { return in.UB(33); }},
      {"EncodedU32 cut in its continuation",
       {0xFF, 0xFF},
       [](BitReader& in) { return in.EncodedU32() & 0; }},
      {"String without terminator",
       {'a', 'b'},
       [](BitReader& in) { return static_cast<std::int64_t>(in.String().size()); }},
      {"Bytes beyond the end",
       {1, 2},
       [](BitReader& in) { return static_cast<std::int64_t>(in.Bytes(3).size()); }},
      {"RECT cut short", {0x78, 0x00, 0x05}, [](BitReader& in) { return in.ReadRect().xMax; }},
      {"MATRIX cut short", {0xFC}, [](BitReader& in) { return in.ReadMatrix().scaleX; }},
      {"CXFORM cut short",
       {0xFF},
       [](BitReader& in) { return in.ReadColorTransform(true).mult[0]; }},
      {"RGBA cut short", {1, 2, 3}, [](BitReader& in) { return in.ReadRgba().r; }},
  };
  for (const PastEndCase& c : cases) {
    SCOPED_TRACE(c.name);
    BitReader in(c.data);
    EXPECT_EQ(c.read(in), 0);
    EXPECT_TRUE(in.failed());
    // Once failed, everything reads as zero, even bytes that exist.
    EXPECT_EQ(in.U8(), 0);
    EXPECT_EQ(in.UB(8), 0u);
    // Once failed, the reader reports nothing left, so it looks exhausted to any caller that
    // checks remaining().
    EXPECT_EQ(in.remaining(), 0u);
  }
}

TEST(SwfBits, RecordsRoundTripThroughWriter) {
  // Covers empty, small, negative and wide values that need many bits per field. All records go
  // into one buffer and are read back in the same order, so a wrong width or a missed realignment
  // in one record shifts every later one.
  const std::vector<Rect> rects = {{}, {0, 1, 0, 1}, {-20, 20, -1, 0}, {-1000000, 1000000, 5, 7}};
  const std::vector<Matrix> matrices = {
      {},
      {0x20000, 0x8000, 0, 0, 0, 0},
      {0x10000, 0x10000, -0x4000, 0x4000, 0, 0},
      {-0x10000, 0x30000, 12, -7, -2000, 4000},
  };
  ColorTransform tint;
  tint.mult[0] = 128;
  tint.add[2] = -255;
  ColorTransform fade;
  fade.mult[3] = 0;
  fade.add[3] = 64;
  const std::vector<ColorTransform> transforms = {{}, tint, fade};

  BitWriter out;
  for (const Rect& r : rects) out.WriteRect(r);
  for (const Matrix& m : matrices) out.WriteMatrix(m);
  for (const ColorTransform& cx : transforms) out.WriteColorTransform(cx, true);
  // Without alpha, only three channels are written, and reading with false must consume exactly
  // those bits.
  out.WriteColorTransform(tint, false);
  // Alpha is given as 255 so the value read back by ReadRgb compares equal.
  out.WriteRgb({1, 2, 3, 255});
  out.WriteRgba({4, 5, 6, 7});
  const Bytes data = out.Take();

  BitReader in(data);
  for (const Rect& r : rects) EXPECT_EQ(in.ReadRect(), r);
  for (const Matrix& m : matrices) EXPECT_EQ(in.ReadMatrix(), m);
  for (const ColorTransform& cx : transforms) EXPECT_EQ(in.ReadColorTransform(true), cx);
  EXPECT_EQ(in.ReadColorTransform(false), tint);
  EXPECT_EQ(in.ReadRgb(), (Rgba{1, 2, 3, 255}));
  EXPECT_EQ(in.ReadRgba(), (Rgba{4, 5, 6, 7}));
  EXPECT_TRUE(in.atEnd());
  EXPECT_FALSE(in.failed());
}

// A colour transform without alpha leaves the alpha terms at identity even when the stream
// would have more bits.
TEST(SwfBits, ColorTransformWithoutAlphaReadsThreeChannels) {
  // add+mult, 9 bits: mult 256,128,64 then add 1,2,3.
  BitWriter out;
  // Flags for the add and mult terms come first, then a 4-bit width of 10. Ten signed bits hold
  // -512..511, which is wide enough for 256.
  out.UB(1, 1);
  out.UB(1, 1);
  out.UB(4, 10);
  for (int v : {256, 128, 64, 1, 2, 3}) out.SB(10, v);
  const Bytes data = out.Take();
  BitReader in(data);
  // The six values are consumed, while mult[3] and add[3] keep the identity values 256 and 0.
  // atEnd holds because the 2 + 4 + 60 = 66 written bits pad out to nine bytes.
  const ColorTransform cx = in.ReadColorTransform(false);
  EXPECT_EQ(cx.mult[1], 128);
  EXPECT_EQ(cx.mult[2], 64);
  EXPECT_EQ(cx.mult[3], 256);
  EXPECT_EQ(cx.add[2], 3);
  EXPECT_EQ(cx.add[3], 0);
  EXPECT_TRUE(in.atEnd());
}

}  // namespace
}  // namespace velmorax::swf
