#pragma once
// The small value types SWF records are built from. Coordinates are in twips (1/20 pixel);
// fixed-point values keep their raw integers so that a movie reads back exactly as written.
#include <cstdint>

namespace velmorax::swf {

struct Rect {
  std::int32_t xMin = 0;
  std::int32_t xMax = 0;
  std::int32_t yMin = 0;
  std::int32_t yMax = 0;
  friend bool operator==(const Rect&, const Rect&) = default;
};

struct Rgba {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 255;
  friend bool operator==(const Rgba&, const Rgba&) = default;
};

// A 2x3 affine transform. Scale and rotate/skew are 16.16 fixed (0x10000 is 1.0), translation is
// in twips.
struct Matrix {
  std::int32_t scaleX = 0x10000;
  std::int32_t scaleY = 0x10000;
  std::int32_t rotateSkew0 = 0;
  std::int32_t rotateSkew1 = 0;
  std::int32_t translateX = 0;
  std::int32_t translateY = 0;
  friend bool operator==(const Matrix&, const Matrix&) = default;
};

// Colour transform: channel' = channel * mult / 256 + add, for red, green, blue, alpha. A
// transform read without alpha keeps the alpha terms at their identity values.
struct ColorTransform {
  std::int32_t mult[4] = {256, 256, 256, 256};
  std::int32_t add[4] = {0, 0, 0, 0};
  friend bool operator==(const ColorTransform&, const ColorTransform&) = default;
};

}  // namespace velmorax::swf
