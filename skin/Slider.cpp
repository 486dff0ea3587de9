#include "skin/Slider.h"

#include <algorithm>
#include <memory>

#include "skin/Button.h"
#include "skin/Thumb.h"

namespace velmorax {

void CSlider::SetImages(const std::string& on, const std::string& off, const std::string& thumb,
                        int buttonY) {
  buttonY_ = buttonY;
  on_.Load(on);
  off_.Load(off);
  thumb_ = AttachThumb(*this, thumb_, thumb, buttonY);
  rect_.right = rect_.left + off_.Width();
  rect_.bottom = rect_.top + off_.Height();
  travel_ = off_.Width() - thumb_->FrameWidth();
  SetValue(value_);
}

void CSlider::SetTransparentColour(ColorRef colour) {
  on_.SetTransparentColour(colour);
  off_.SetTransparentColour(colour);
  if (thumb_) thumb_->SetTransparentColour(colour);
}

void CSlider::SetRange(int minimum, int maximum) {
  minimum_ = minimum;
  maximum_ = maximum;
  SetValue(value_);
}

void CSlider::SetValue(int value) {
  value = std::max(minimum_, std::min(value, maximum_));
  value_ = value;
  thumbX_ = maximum_ == minimum_ ? 0
                                 : static_cast<int>(static_cast<long long>(value - minimum_) *
                                                    travel_ / (maximum_ - minimum_));
  MoveThumbTo(thumb_, thumbX_);
  if (parent_) Notify(NC_VALUE_SET, this, value_, 0);
}

void CSlider::SetEnabled(bool enabled) {
  CControl::SetEnabled(enabled);
  if (thumb_) thumb_->SetEnabled(enabled);
}

int CSlider::Notify(int code, CControl* control, int x, int y) {
  if (!thumb_ || control != thumb_) return CControl::Notify(code, control, x, y);
  const int localX = x - AbsoluteLeft();
  if (code == NC_PRESSED) {
    grabX_ = localX;
    grabOffset_ = thumbX_ - localX;
  } else if (code == NC_DRAGGED && travel_ != 0) {
    // The thumb keeps the distance to the mouse it had when grabbed; its left edge maps onto the
    // range in single precision, truncated.
    const int p = grabOffset_ + localX;
    const float step = static_cast<float>(maximum_ - minimum_) / static_cast<float>(travel_);
    float value = static_cast<float>(minimum_) + step * static_cast<float>(p);
    // Out-of-range values clamp the same way after truncation; clamping first keeps the
    // conversion defined.
    value = std::clamp(value, static_cast<float>(minimum_), static_cast<float>(maximum_));
    SetValue(static_cast<int>(value));
  }
  return 0;  // the thumb's own presses and releases stay inside the slider
}

CControl* CSlider::OnKey(int message, int virtualKey) {
  if (visible_ && enabled_ && message == WM_KEYDOWN) {
    if (virtualKey == VK_LEFT) SetValue(value_ - 1);
    if (virtualKey == VK_RIGHT) SetValue(value_ + 1);
  }
  return this;
}

void CSlider::Paint(QPainter& painter, bool showFocus) {
  if (!visible_) return;
  const int left = AbsoluteLeft();
  const int top = AbsoluteTop();
  const int width = rect_.Width();
  // The "on" picture up to the thumb, the "off" picture from there to the right edge.
  if (thumbX_ > 0) on_.Draw(painter, left, top, thumbX_, on_.Height(), 0, 0);
  if (width - thumbX_ > 0)
    off_.Draw(painter, left + thumbX_, top, width - thumbX_, off_.Height(), thumbX_, 0);
  PaintFocus(painter, showFocus);
  PaintChildren(painter, showFocus);
}

}  // namespace velmorax
