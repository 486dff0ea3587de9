#pragma once
// Vocabulary shared by the skinned controls: rectangles and colours as the skin writes them,
// and the numbers that are behaviour (control IDs, type codes, notifications, keys, flags).
#include <cstdint>

#include <QColor>
#include <QRect>

namespace velmorax {

// A rectangle as left, top, right, bottom (right and bottom exclusive).
struct Rect {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;

  std::int32_t Width() const { return right - left; }
  std::int32_t Height() const { return bottom - top; }
  bool Contains(std::int32_t x, std::int32_t y) const {
    return x >= left && x < right && y >= top && y < bottom;
  }
  QRect ToQRect() const { return QRect(left, top, right - left, bottom - top); }
  bool operator==(const Rect&) const = default;
};

// A Windows colour value: red in the low byte, then green, then blue.
using ColorRef = std::uint32_t;

constexpr ColorRef MakeColorRef(int red, int green, int blue) {
  return static_cast<ColorRef>(red) | (static_cast<ColorRef>(green) << 8) |
         (static_cast<ColorRef>(blue) << 16);
}
inline QColor ToQColor(ColorRef colour) {
  return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                static_cast<int>((colour >> 16) & 0xFF));
}

// Control type codes (GetType).
enum class ControlType : int {
  Button = 0,
  StaticText = 1,
  Slider = 2,
  ListBox = 3,
  PictureBox = 4,
  VScrollBar = 5,
  HScrollBar = 6,
  Container = 7,
  MainFrame = 8,
  Splitter = 9,
  TrackBar = 10,
};

// Notification codes sent with Notify(code, control, x, y).
enum NotifyCode : int {
  NC_VALUE_SET = 0,      // slider value set; picture box shown or hidden
  NC_PRESSED = 1,
  NC_RELEASED = 2,
  NC_DRAGGED = 3,        // moved while pressed, with the mouse position
  NC_CLICKED = 4,
  NC_ROW_SELECTED = 5,
  NC_SPLITTER_MOVED = 6,
  NC_POSITION_CHOSEN = 7,
};

// Key messages and the virtual keys the controls handle.
inline constexpr int WM_KEYDOWN = 256;
inline constexpr int WM_KEYUP = 257;
inline constexpr int VK_RETURN = 13;
inline constexpr int VK_LEFT = 37;
inline constexpr int VK_UP = 38;
inline constexpr int VK_RIGHT = 39;
inline constexpr int VK_DOWN = 40;

// Pins: my side and the target's side; KEEPSIZE and AUTOSNAP modify my side.
enum PinFlags : int {
  PIN_LEFT = 1,
  PIN_RIGHT = 2,
  PIN_TOP = 4,
  PIN_BOTTOM = 8,
  PIN_KEEPSIZE = 16,
  PIN_AUTOSNAP = 32,
};

enum AnchorFlags : int {
  ANCHOR_LEFT = 1,
  ANCHOR_TOP = 2,
  ANCHOR_RIGHT = 4,
  ANCHOR_BOTTOM = 8,
};

enum PositioningFlags : int {
  POS_NONE = 0,
  POS_HORZ = 1,
  POS_VERT = 2,
  POS_RESIZE = 4,
  POS_MOVEH = 8,
  POS_MOVEV = 16,
};

// Button click types.
enum ClickType : int { CT_SHOT = 1, CT_TOGGLE = 2 };

// The reference size that anchors of the main frame's children are measured against.
inline constexpr int kAnchorReferenceWidth = 640;
inline constexpr int kAnchorReferenceHeight = 480;

// Standard cursor identifiers a control may show.
inline constexpr int IDC_HAND_CURSOR = 32649;

}  // namespace velmorax
