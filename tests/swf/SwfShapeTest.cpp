// Shapes of every version: style tables, edge records, bounds, and record streams that stop short.
#include <gtest/gtest.h>

#include "flash/swf/SwfBits.h"
#include "flash/swf/SwfShape.h"
#include "tests/swf/SwfFixtures.h"

namespace velmorax::swf {
namespace {

using testing::Bytes;

// Only the type and colour are set; every other field keeps its default, which the round-trip test
// then expects back unchanged.
FillStyle Solid(Rgba color) {
  FillStyle fill;
  fill.type = FillType::Solid;
  fill.color = color;
  return fill;
}

// Builds a three-stop gradient whose first and last stops take the given alpha, so versions
// without alpha can pass 255 and still compare equal. The focal point is set only for the focal
// radial type and keeps its default for the others.
FillStyle GradientFill(FillType type, std::uint8_t spread, std::uint8_t interpolation, int alpha) {
  FillStyle fill;
  fill.type = type;
  fill.matrix = Matrix{0x2000, 0x2000, 0, 0, 100, -100};
  fill.gradient.spread = spread;
  fill.gradient.interpolation = interpolation;
  fill.gradient.records = {{0, {255, 0, 0, static_cast<std::uint8_t>(alpha)}},
                           {128, {0, 255, 0, 255}},
                           {255, {0, 0, 255, static_cast<std::uint8_t>(alpha)}}};
  if (type == FillType::FocalRadialGradient) fill.gradient.focalPoint = -0x80;
  return fill;
}

// Both bitmap fills share one character id and matrix, so the two bitmap entries in the sample
// differ only by type.
FillStyle BitmapFill(FillType type) {
  FillStyle fill;
  fill.type = type;
  fill.bitmapId = 17;
  fill.matrix = Matrix{20 << 16, 20 << 16, 0, 0, 0, 0};
  return fill;
}

LineStyle Line(std::uint16_t width, Rgba color) {
  LineStyle line;
  line.width = width;
  line.color = color;
  return line;
}

// A square drawn with every kind of record, then a new style table and a curve.
Shape SampleShape(int version) {
  // Passing 255 for versions 1 and 2 lets colours written without alpha compare equal to what is
  // read back.
  const int alpha = version >= 3 ? 128 : 255;  // earlier versions carry no alpha
  Shape shape;
  shape.id = 7;
  shape.version = version;
  shape.bounds = {-200, 2200, -100, 2100};
  // Every version gets five fills: solid, linear, radial and two bitmap kinds. The radial
  // gradient's spread and interpolation are nonzero only from version 4, so earlier versions write
  // zeros that read back equal.
  shape.styles.fills = {
      Solid({10, 20, 30, static_cast<std::uint8_t>(alpha)}),
      GradientFill(FillType::LinearGradient, 0, 0, alpha),
      GradientFill(FillType::RadialGradient, version >= 4 ? 2 : 0, version >= 4 ? 1 : 0, alpha),
      BitmapFill(FillType::RepeatingBitmap), BitmapFill(FillType::NonSmoothedClippedBitmap)};
  // Only version 4 adds edge bounds, the winding and scaling-stroke flags, a focal gradient as
  // sixth fill, and two line styles: one with a miter join, different start and end caps and both
  // hint flags, and one filled with a gradient and marked noClose.
  if (version >= 4) {
    shape.edgeBounds = {-180, 2180, -80, 2080};
    shape.usesFillWindingRule = true;
    shape.usesScalingStrokes = true;
    shape.styles.fills.push_back(GradientFill(FillType::FocalRadialGradient, 1, 1, alpha));
    LineStyle miter = Line(40, {1, 2, 3, 4});
    miter.join = static_cast<std::uint8_t>(JoinStyle::Miter);
    miter.miterLimit = 0x0300;
    miter.startCap = static_cast<std::uint8_t>(CapStyle::None);
    miter.endCap = static_cast<std::uint8_t>(CapStyle::Square);
    miter.noHScale = true;
    miter.pixelHinting = true;
    LineStyle filled = Line(60, {});
    filled.fill = GradientFill(FillType::LinearGradient, 0, 0, alpha);
    filled.join = static_cast<std::uint8_t>(JoinStyle::Bevel);
    filled.noClose = true;
    filled.color = Rgba{};  // a filled line has no colour of its own
    shape.styles.lines = {miter, filled};
  } else {
    shape.styles.lines = {Line(20, {0, 0, 0, static_cast<std::uint8_t>(alpha)})};
  }
  // Fill0 0 selects no fill, while fill1 and line pick the first entry of each table.
  StyleChange start;
  start.moveX = 0;
  start.moveY = -1;
  start.fill0 = 0;
  start.fill1 = 1;
  start.line = 1;
  // The edges mix horizontal, vertical and diagonal steps, and the last delta -4001 needs more
  // bits than 2000. Summed, x returns to 0 and y goes from -1 to -2.
  shape.records = {start, StraightEdge{2000, 0}, StraightEdge{0, 2000}, StraightEdge{-2000, 2000},
                   StraightEdge{0, -4001}};
  StyleChange restyle;
  restyle.newStyles = StyleTable{{Solid({9, 9, 9, 255})}, {}};
  restyle.fill1 = 1;
  restyle.line = 0;
  shape.records.push_back(restyle);
  StyleChange move;
  // 70000 and -70000 are outside the signed 16-bit range, so each move coordinate needs at least
  // 18 bits.
  move.moveX = 70000;
  move.moveY = -70000;
  shape.records.push_back(move);
  shape.records.push_back(CurvedEdge{100, -3, 1, 99});
  // Control deltas sit at the signed 16-bit limits and the anchor deltas are zero.
  shape.records.push_back(CurvedEdge{-32768, 32767, 0, 0});
  return shape;
}

// For each version the sample is encoded, parsed back and compared field by field with no
// warnings. The sample never sets usesNonScalingStrokes, so that check covers its default.
TEST(SwfShape, EveryVersionReadsBackAsWritten) {
  for (const int version : {1, 2, 3, 4}) {
    SCOPED_TRACE(version);
    const Shape written = SampleShape(version);
    std::vector<std::string> warnings;
    const auto read = ParseShape(EncodeShape(written), version, warnings);
    ASSERT_TRUE(read);
    // The streamed front() runs only when the expectation fails, that is when the vector is not
    // empty.
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    EXPECT_EQ(read->id, written.id);
    EXPECT_EQ(read->bounds, written.bounds);
    EXPECT_EQ(read->edgeBounds, written.edgeBounds);
    EXPECT_EQ(read->usesFillWindingRule, written.usesFillWindingRule);
    EXPECT_EQ(read->usesNonScalingStrokes, written.usesNonScalingStrokes);
    EXPECT_EQ(read->usesScalingStrokes, written.usesScalingStrokes);
    EXPECT_EQ(read->styles, written.styles);
    EXPECT_EQ(read->records, written.records);
  }
}

// Style tables with 255 or more entries use the extended count (fills from DefineShape2 on).
TEST(SwfShape, ExtendedStyleCounts) {
  Shape shape;
  shape.id = 1;
  shape.version = 2;
  // 300 fills need a count beyond one byte, and 255 lines sit exactly on the threshold where the
  // extended count starts.
  shape.styles.fills.assign(300, Solid({1, 2, 3, 255}));
  shape.styles.lines.assign(255, Line(1, {4, 5, 6, 255}));
  StyleChange pick;
  // Index 300 needs at least 9 fill-index bits and 255 needs 8, so both fields of the style change
  // must widen.
  pick.fill0 = 300;
  pick.line = 255;
  shape.records = {pick, StraightEdge{5, 0}};
  std::vector<std::string> warnings;
  const auto read = ParseShape(EncodeShape(shape), 2, warnings);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->styles.fills.size(), 300u);
  EXPECT_EQ(read->styles.lines.size(), 255u);
  EXPECT_EQ(read->records, shape.records);
}

// In DefineShape a fill count of 255 is just 255: no extended count follows.
TEST(SwfShape, FirstVersionHasNoExtendedFillCount) {
  BitWriter out;
  out.U16(1);
  out.WriteRect({});
  // If the reader took this as the extended marker, it would read the next two bytes, the first
  // fill's type 0 and red 0, as the count and misread everything after.
  out.U8(0xFF);
  for (int i = 0; i < 255; ++i) {
    out.U8(0);
    // Red carries the index, so the last fill's red of 254 shows that all 255 were read in order.
    out.WriteRgb({static_cast<std::uint8_t>(i), 0, 0, 255});
  }
  out.U8(0);     // no lines
  out.U8(0x80);  // 8 fill bits, 0 line bits
  out.UB(6, 0);  // end
  std::vector<std::string> warnings;
  const auto read = ParseShape(out.Take(), 1, warnings);
  ASSERT_TRUE(read);
  EXPECT_TRUE(warnings.empty());
  ASSERT_EQ(read->styles.fills.size(), 255u);
  EXPECT_EQ(read->styles.fills[254].color.r, 254);
}

TEST(SwfShape, DamagedShapesKeepWhatWasReadAndWarn) {
  const Bytes full = EncodeShape(SampleShape(3));
  // This case is encoded as version 1 but parsed as version 3 below. It still reaches the same
  // byte, because the sample has fewer than 255 fills and so a one-byte count.
  Bytes unknownFill = EncodeShape(SampleShape(1));
  // The first fill type byte follows id (2), bounds and the count byte.
  {
    // Reading the id, the variable-length bounds and the count leaves position() on the first
    // fill's type byte, whatever size the bounds took.
    BitReader probe(unknownFill);
    probe.U16();
    probe.ReadRect();
    probe.U8();
    unknownFill[probe.position()] = 0x77;
  }
  struct Case {
    const char* name;
    Bytes body;
    const char* warning;
    std::size_t minRecords;
  };
  // Dropping three bytes cuts the tail of the record stream but leaves the first five records
  // whole: the style change and the four straight edges. The 20-byte cut stops in the fill table,
  // so no records are expected.
  const std::vector<Case> cases = {
      {"records end early", Bytes(full.begin(), full.end() - 3), "shape records end early", 5},
      {"cut inside the style table", Bytes(full.begin(), full.begin() + 20),
       "fill style table truncated", 0},
      {"unknown fill type", unknownFill, "unknown fill style type", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> warnings;
    const auto read = ParseShape(c.body, 3, warnings);
    // Damage after the id still yields a shape that keeps its id and carries exactly one warning.
    // It also has fewer records than the nine written.
    ASSERT_TRUE(read);
    EXPECT_EQ(read->id, 7);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(c.warning), std::string::npos) << warnings[0];
    EXPECT_GE(read->records.size(), c.minRecords);
    EXPECT_LT(read->records.size(), SampleShape(3).records.size());
  }
  std::vector<std::string> warnings;
  // Three bytes, the id and one byte after it, give no shape at all, unlike the later damage
  // above, which keeps a partial one.
  EXPECT_FALSE(ParseShape(Bytes{0x07, 0x00, 0x78}, 3, warnings));
}

TEST(SwfShape, MovieDictionaryHoldsEveryShapeVersion) {
  // Each version's sample goes under its own tag code with ids 101 to 104, all in one frame. The
  // movie is LZMA-compressed, so reading also goes through decompression.
  SwfWriter writer(13, testing::kStage, 0x0C00, 1);
  const std::uint16_t codes[] = {tag::DefineShape, tag::DefineShape2, tag::DefineShape3,
                                 tag::DefineShape4};
  for (int version = 1; version <= 4; ++version) {
    Shape shape = SampleShape(version);
    shape.id = static_cast<std::uint16_t>(100 + version);
    writer.Tag(codes[version - 1], EncodeShape(shape));
  }
  writer.ShowFrame();
  writer.End();
  const Movie movie = ParseMovie(writer.Finish(Compression::Lzma));
  ASSERT_TRUE(movie.ok());
  EXPECT_TRUE(movie.warnings.empty());
  ASSERT_EQ(movie.dictionary.size(), 4u);
  for (int version = 1; version <= 4; ++version) {
    // std::get throws, failing the test, if the entry holds another kind of character. Frame tags
    // keep write order, so index version-1 is that shape's define tag.
    const auto& shape =
        std::get<Shape>(movie.dictionary.at(static_cast<std::uint16_t>(100 + version)));
    EXPECT_EQ(shape.version, version);
    EXPECT_EQ(shape.records.size(), SampleShape(version).records.size());
    EXPECT_EQ(std::get<DefineCharacter>(
                  movie.timeline.frames.at(0).tags.at(static_cast<std::size_t>(version - 1)))
                  .code,
              codes[version - 1]);
  }
}

}  // namespace
}  // namespace velmorax::swf
