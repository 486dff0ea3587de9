#include "skin/TrackBar.h"

#include <algorithm>
#include <memory>

#include "skin/Button.h"
#include "skin/Thumb.h"

namespace velmorax {
namespace {

// Repeats `tile` across [from, to) on one row, the last copy cut to fit.
void TileAcross(QPainter& painter, const SkinImage& tile, int from, int to, int y) {
  if (tile.Width() <= 0) return;
  for (int x = from; x < to; x += tile.Width()) {
    tile.Draw(painter, x, y, std::min(tile.Width(), to - x), tile.Height());
  }
}

}  // namespace

void CTrackbar::SetImages(const std::string& leftOff, const std::string& middleOff,
                          const std::string& rightOff, const std::string& leftOn,
                          const std::string& middleOn, const std::string& rightOn,
                          const std::string& thumb, int buttonY) {
  buttonY_ = buttonY;
  leftOff_.Load(leftOff);
  middleOff_.Load(middleOff);
  rightOff_.Load(rightOff);
  leftOn_.Load(leftOn);
  middleOn_.Load(middleOn);
  rightOn_.Load(rightOn);
  thumb_ = AttachThumb(*this, thumb_, thumb, buttonY);
  SetValue(value_, false);
}

void CTrackbar::SetTransparentColour(ColorRef colour) {
  for (SkinImage* image : {&leftOff_, &middleOff_, &rightOff_, &leftOn_, &middleOn_, &rightOn_}) {
    image->SetTransparentColour(colour);
  }
  if (thumb_) thumb_->SetTransparentColour(colour);
}

void CTrackbar::SetRange(double minimum, double maximum) {
  minimum_ = minimum;
  maximum_ = maximum;
  SetValue(value_, false);
}

int CTrackbar::Travel() const { return rect_.Width() - (thumb_ ? thumb_->GetRect().Width() : 0); }

void CTrackbar::SetValue(double value, bool notify) {
  value = std::max(minimum_, std::min(value, maximum_));
  value_ = value;
  thumbX_ = maximum_ == minimum_
                ? 0
                : static_cast<int>(Travel() * (value - minimum_) / (maximum_ - minimum_));
  MoveThumbTo(thumb_, thumbX_);
  if (notify && parent_) Notify(NC_POSITION_CHOSEN, this, static_cast<int>(value_), 0);
}

void CTrackbar::SetEnabled(bool enabled) {
  CControl::SetEnabled(enabled);
  if (thumb_) thumb_->SetEnabled(enabled);
}

int CTrackbar::Notify(int code, CControl* control, int x, int y) {
  if (!thumb_ || control != thumb_) return CControl::Notify(code, control, x, y);
  const int localX = x - AbsoluteLeft();
  if (code == NC_PRESSED) {
    grabX_ = localX;
    grabOffset_ = thumbX_ - localX;
  } else if (code == NC_DRAGGED && Travel() != 0) {
    // The thumb keeps the distance to the mouse it had when grabbed; its left edge maps onto the
    // range.
    const int p = grabOffset_ + localX;
    SetValue(minimum_ + (maximum_ - minimum_) / Travel() * p, true);
  }
  return 0;  // the thumb's own presses and releases stay inside the track bar
}

CControl* CTrackbar::OnKey(int message, int virtualKey) {
  if (visible_ && enabled_ && message == WM_KEYDOWN) {
    if (virtualKey == VK_LEFT) SetValue(value_ - 1, true);
    if (virtualKey == VK_RIGHT) SetValue(value_ + 1, true);
  }
  return this;
}

void CTrackbar::Paint(QPainter& painter, bool showFocus) {
  if (!visible_) return;
  const Rect a = AbsoluteRect();
  // Layout may have resized the bar since the value was set: place the thumb for the new width.
  if (!(a == paintedRect_)) SetValue(value_, false);
  paintedRect_ = a;
  leftOn_.Draw(painter, a.left, a.top);
  rightOff_.Draw(painter, a.right - rightOff_.Width(), a.top);
  TileAcross(painter, middleOn_, a.left + leftOn_.Width(), a.left + thumbX_, a.top);
  TileAcross(painter, middleOff_, a.left + thumbX_ + leftOn_.Width(), a.right - rightOff_.Width(),
             a.top);
  PaintFocus(painter, showFocus);
  PaintChildren(painter, showFocus);
}

}  // namespace velmorax
