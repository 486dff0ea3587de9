#include "skin/StretchButton.h"

#include <algorithm>

namespace velmorax {

void CStretchButton::Paint(QPainter& painter, bool showFocus) {
  if (!visible_) return;
  if (horizontal_) {
    PaintHorizontal(painter, AbsoluteLeft(), AbsoluteTop());
  } else {
    PaintVertical(painter, AbsoluteLeft(), AbsoluteTop());
  }
  PaintFocus(painter, showFocus);
}

// Along the width: start cap, middle piece repeated up to the end cap (the last copy cut to
// fit), end cap where the middle stopped. A button shorter than its caps gets both caps, the
// end one right after the start one.
void CStretchButton::PaintHorizontal(QPainter& painter, int x0, int y0) const {
  const int column = frameWidth_ * state_;
  const int height = frameHeight_;
  const int width = rect_.Width();
  const int middle = frameWidth_ - startCap_ - endCap_;
  image_.Draw(painter, x0, y0, startCap_, height, column, 0);
  int x = startCap_;
  if (middle > 0) {
    while (x < width - endCap_) {
      const int piece = std::min(middle, width - endCap_ - x);
      image_.Draw(painter, x0 + x, y0, piece, height, column + startCap_, 0);
      x += piece;
    }
  }
  image_.Draw(painter, x0 + x, y0, endCap_, height, column + frameWidth_ - endCap_, 0);
}

// The same down the height, every piece the full frame width.
void CStretchButton::PaintVertical(QPainter& painter, int x0, int y0) const {
  const int column = frameWidth_ * state_;
  const int height = rect_.Height();
  const int middle = frameHeight_ - startCap_ - endCap_;
  image_.Draw(painter, x0, y0, frameWidth_, startCap_, column, 0);
  int y = startCap_;
  if (middle > 0) {
    while (y < height - endCap_) {
      const int piece = std::min(middle, height - endCap_ - y);
      image_.Draw(painter, x0, y0 + y, frameWidth_, piece, column, startCap_);
      y += piece;
    }
  }
  image_.Draw(painter, x0, y0 + y, frameWidth_, endCap_, column, frameHeight_ - endCap_);
}

}  // namespace velmorax
