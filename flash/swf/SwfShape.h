#pragma once
// Shapes (DefineShape, DefineShape2, 3 and 4): fill and line style tables and the edge records
// that draw with them.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "flash/swf/SwfTypes.h"

namespace velmorax::swf {

enum class FillType : std::uint8_t {
  Solid = 0x00,
  LinearGradient = 0x10,
  RadialGradient = 0x12,
  FocalRadialGradient = 0x13,
  RepeatingBitmap = 0x40,
  ClippedBitmap = 0x41,
  NonSmoothedRepeatingBitmap = 0x42,
  NonSmoothedClippedBitmap = 0x43,
};

enum class SpreadMode : std::uint8_t { Pad = 0, Reflect = 1, Repeat = 2 };
enum class InterpolationMode : std::uint8_t { Normal = 0, Linear = 1 };

struct GradientRecord {
  std::uint8_t ratio = 0;
  Rgba color;
  friend bool operator==(const GradientRecord&, const GradientRecord&) = default;
};

struct Gradient {
  // Raw 2-bit values; 3 is reserved (treated as Pad by renderers).
  std::uint8_t spread = 0;
  std::uint8_t interpolation = 0;
  std::vector<GradientRecord> records;
  std::int16_t focalPoint = 0;  // 8.8 fixed, focal radial gradients only
  SpreadMode spreadMode() const {
    return spread <= 2 ? static_cast<SpreadMode>(spread) : SpreadMode::Pad;
  }
  friend bool operator==(const Gradient&, const Gradient&) = default;
};

struct FillStyle {
  FillType type = FillType::Solid;
  Rgba color;                  // solid
  Matrix matrix;               // gradient and bitmap
  Gradient gradient;           // gradients
  std::uint16_t bitmapId = 0;  // bitmaps
  friend bool operator==(const FillStyle&, const FillStyle&) = default;
};

enum class CapStyle : std::uint8_t { Round = 0, None = 1, Square = 2 };
enum class JoinStyle : std::uint8_t { Round = 0, Bevel = 1, Miter = 2 };

struct LineStyle {
  std::uint16_t width = 0;  // twips
  Rgba color;
  // The extended fields below come from DefineShape4 and keep their defaults otherwise.
  std::uint8_t startCap = 0;  // CapStyle, raw
  std::uint8_t endCap = 0;
  std::uint8_t join = 0;  // JoinStyle, raw
  bool noHScale = false;
  bool noVScale = false;
  bool pixelHinting = false;
  bool noClose = false;
  std::uint16_t miterLimit = 0;  // 8.8 fixed, miter joins only
  std::optional<FillStyle> fill;
  friend bool operator==(const LineStyle&, const LineStyle&) = default;
};

struct StyleTable {
  std::vector<FillStyle> fills;
  std::vector<LineStyle> lines;
  friend bool operator==(const StyleTable&, const StyleTable&) = default;
};

// Style indexes are 1-based into the current style table; 0 means "none".
struct StyleChange {
  std::optional<std::int32_t> moveX;  // absolute, twips; both set or neither
  std::optional<std::int32_t> moveY;
  std::optional<std::uint32_t> fill0;
  std::optional<std::uint32_t> fill1;
  std::optional<std::uint32_t> line;
  std::optional<StyleTable> newStyles;
  friend bool operator==(const StyleChange&, const StyleChange&) = default;
};

struct StraightEdge {
  std::int32_t dx = 0;
  std::int32_t dy = 0;
  friend bool operator==(const StraightEdge&, const StraightEdge&) = default;
};

struct CurvedEdge {
  std::int32_t controlDx = 0;
  std::int32_t controlDy = 0;
  std::int32_t anchorDx = 0;
  std::int32_t anchorDy = 0;
  friend bool operator==(const CurvedEdge&, const CurvedEdge&) = default;
};

using ShapeRecord = std::variant<StyleChange, StraightEdge, CurvedEdge>;

struct Shape {
  std::uint16_t id = 0;
  int version = 1;  // 1 to 4: DefineShape, DefineShape2, 3, 4
  Rect bounds;
  // DefineShape4 only.
  Rect edgeBounds;
  bool usesFillWindingRule = false;
  bool usesNonScalingStrokes = false;
  bool usesScalingStrokes = false;
  StyleTable styles;
  std::vector<ShapeRecord> records;  // without the end record
};

// Reads a DefineShape tag body of the given version (1 to 4). Problems (a record stream that
// ends early, say) are appended to `warnings`; what was read before them is kept. Returns
// nothing only when not even the id and bounds are there.
std::optional<Shape> ParseShape(std::span<const std::uint8_t> body, int version,
                                std::vector<std::string>& warnings);

}  // namespace velmorax::swf
