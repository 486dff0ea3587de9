/*
 * Reads DefineShape bodies of versions 1 to 4. ParseShape reads the id and bounds, plus the edge
 * bounds and flags for version 4, then a style table, then a bit-packed stream of style-change,
 * straight-edge and curved-edge records. ReadStyleTable and ReadFillStyle serve both the leading
 * table and any new table a style change brings in. The version decides colour width, extended
 * counts and the DefineShape4 line-style layout. Errors after the header end the read with a
 * warning and keep what was already read.
 */
#include "flash/swf/SwfShape.h"

#include "flash/swf/SwfBits.h"

namespace velmorax::swf {
namespace {

// Versions 3 and later store four colour bytes; earlier versions store three.
Rgba ReadColor(BitReader& in, int version) { return version >= 3 ? in.ReadRgba() : in.ReadRgb(); }

bool IsGradient(FillType type) {
  return type == FillType::LinearGradient || type == FillType::RadialGradient ||
         type == FillType::FocalRadialGradient;
}

// The bitmap fill types are the contiguous codes 0x40 to 0x43.
bool IsBitmap(FillType type) {
  return type >= FillType::RepeatingBitmap && type <= FillType::NonSmoothedClippedBitmap;
}

// False for an unknown fill type: the rest of the table cannot be located then.
bool ReadFillStyle(BitReader& in, int version, FillStyle& fill) {
  fill.type = static_cast<FillType>(in.U8());
  if (fill.type == FillType::Solid) {
    fill.color = ReadColor(in, version);
  } else if (IsGradient(fill.type)) {
    fill.matrix = in.ReadMatrix();
    fill.gradient.spread = static_cast<std::uint8_t>(in.UB(2));
    fill.gradient.interpolation = static_cast<std::uint8_t>(in.UB(2));
    // The gradient record count is a 4-bit field, so there are at most 15 records. The loop also
    // stops at the first failed read.
    const std::uint32_t count = in.UB(4);
    for (std::uint32_t i = 0; i < count && !in.failed(); ++i) {
      GradientRecord record;
      record.ratio = in.U8();
      record.color = ReadColor(in, version);
      fill.gradient.records.push_back(record);
    }
    if (fill.type == FillType::FocalRadialGradient) fill.gradient.focalPoint = in.Fixed8();
  } else if (IsBitmap(fill.type)) {
    fill.bitmapId = in.U16();
    fill.matrix = in.ReadMatrix();
  } else {
    return false;
  }
  // Also returns false on a short read. Callers tell that case from an unknown type by checking
  // in.failed().
  return !in.failed();
}

// When extended counts are allowed, a count byte of 0xFF means a U16 count follows, so FF 2C 01
// gives 300. Without extension, 0xFF is itself the count.
std::uint32_t ReadCount(BitReader& in, bool extendedAllowed) {
  std::uint32_t count = in.U8();
  if (count == 0xFF && extendedAllowed) count = in.U16();
  return count;
}

bool ReadStyleTable(BitReader& in, int version, StyleTable& table, std::string& problem) {
  // Fill counts take the extended form only from version 2, while line counts always may.
  const std::uint32_t fills = ReadCount(in, version >= 2);
  for (std::uint32_t i = 0; i < fills; ++i) {
    FillStyle fill;
    if (!ReadFillStyle(in, version, fill)) {
      problem = in.failed() ? "fill style table truncated" : "unknown fill style type";
      return false;
    }
    table.fills.push_back(fill);
  }
  const std::uint32_t lines = ReadCount(in, true);
  for (std::uint32_t i = 0; i < lines; ++i) {
    LineStyle line;
    line.width = in.U16();
    // A DefineShape4 line style packs caps, join, flag bits and 5 reserved bits into two bytes. An
    // optional miter limit follows, then either a fill style or an RGBA colour.
    if (version >= 4) {
      line.startCap = static_cast<std::uint8_t>(in.UB(2));
      line.join = static_cast<std::uint8_t>(in.UB(2));
      const bool hasFill = in.UB(1) != 0;
      line.noHScale = in.UB(1) != 0;
      line.noVScale = in.UB(1) != 0;
      line.pixelHinting = in.UB(1) != 0;
      in.UB(5);
      line.noClose = in.UB(1) != 0;
      line.endCap = static_cast<std::uint8_t>(in.UB(2));
      // The miter limit is present only for a miter join.
      if (line.join == static_cast<std::uint8_t>(JoinStyle::Miter)) line.miterLimit = in.U16();
      if (hasFill) {
        FillStyle fill;
        if (!ReadFillStyle(in, version, fill)) {
          problem = in.failed() ? "line style table truncated" : "unknown line fill type";
          return false;
        }
        line.fill = fill;
      } else {
        line.color = in.ReadRgba();
      }
    } else {
      line.color = ReadColor(in, version);
    }
    // Checked after every line so a line style that was cut short is never stored.
    if (in.failed()) {
      problem = "line style table truncated";
      return false;
    }
    table.lines.push_back(line);
  }
  return true;
}

}  // namespace

std::optional<Shape> ParseShape(std::span<const std::uint8_t> body, int version,
                                std::vector<std::string>& warnings) {
  BitReader in(body);
  Shape shape;
  shape.version = version;
  shape.id = in.U16();
  shape.bounds = in.ReadRect();
  if (version >= 4) {
    shape.edgeBounds = in.ReadRect();
    // Five reserved bits come before the three version 4 flags.
    in.UB(5);
    shape.usesFillWindingRule = in.UB(1) != 0;
    shape.usesNonScalingStrokes = in.UB(1) != 0;
    shape.usesScalingStrokes = in.UB(1) != 0;
  }
  if (in.failed()) return std::nullopt;
  const std::string where = "shape " + std::to_string(shape.id) + ": ";

  std::string problem;
  if (!ReadStyleTable(in, version, shape.styles, problem)) {
    warnings.push_back(where + problem);
    // A damaged style table keeps the styles read so far and returns with no records, since the
    // records cannot be located after it.
    return shape;
  }
  // These are the widths of the fill and line index fields in style-change records. A new style
  // table replaces them.
  unsigned fillBits = in.UB(4);
  unsigned lineBits = in.UB(4);
  while (true) {
    if (in.failed()) {
      warnings.push_back(where + "shape records end early");
      break;
    }
    // A first bit of 0 marks a style-change or end record, whose 5 flag bits say which fields
    // follow; all five zero is the end record.
    if (in.UB(1) == 0) {
      const std::uint32_t flags = in.UB(5);
      // On a short read the loop returns to the top, which warns and stops.
      if (in.failed()) continue;
      if (flags == 0) break;  // end record
      StyleChange change;
      if (flags & 0x01) {
        // A move gives one 5-bit width shared by both coordinates.
        const unsigned bits = in.UB(5);
        change.moveX = in.SB(bits);
        change.moveY = in.SB(bits);
      }
      if (flags & 0x02) change.fill0 = in.UB(fillBits);
      if (flags & 0x04) change.fill1 = in.UB(fillBits);
      if (flags & 0x08) change.line = in.UB(lineBits);
      if (flags & 0x10) {
        StyleTable table;
        if (!ReadStyleTable(in, version, table, problem)) {
          warnings.push_back(where + problem);
          break;
        }
        change.newStyles = std::move(table);
        fillBits = in.UB(4);
        lineBits = in.UB(4);
      }
      // A record is stored only if all its fields were read.
      if (!in.failed())
        shape.records.emplace_back(std::in_place_type<StyleChange>, std::move(change));
    } else if (in.UB(1) != 0) {
      const unsigned bits = in.UB(4) + 2;
      StraightEdge edge;
      // A general line carries both deltas. Otherwise one bit picks vertical (dy only) or
      // horizontal (dx only), and the other delta stays 0.
      if (in.UB(1) != 0) {  // general line
        edge.dx = in.SB(bits);
        edge.dy = in.SB(bits);
      } else if (in.UB(1) != 0) {  // vertical
        edge.dy = in.SB(bits);
      } else {
        edge.dx = in.SB(bits);
      }
      if (!in.failed()) shape.records.emplace_back(std::in_place_type<decltype(edge)>, edge);
    } else {
      const unsigned bits = in.UB(4) + 2;
      CurvedEdge edge;
      edge.controlDx = in.SB(bits);
      edge.controlDy = in.SB(bits);
      edge.anchorDx = in.SB(bits);
      edge.anchorDy = in.SB(bits);
      if (!in.failed()) shape.records.emplace_back(std::in_place_type<decltype(edge)>, edge);
    }
  }
  return shape;
}

}  // namespace velmorax::swf
