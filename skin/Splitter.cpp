/*
 * Handles the splitter's painting and input. A mouse press or a Return key-down puts it in the
 * pressed state and hides the host's tooltip. Moves made while pressed and hovered are raised as
 * NC_DRAGGED, which Notify turns into a clamped move followed by NC_SPLITTER_MOVED to the parent.
 * A mouse release reports NC_RELEASED and a Return key-up reports NC_CLICKED, each only after a
 * press.
 */
#include "skin/Splitter.h"

#include <algorithm>

#include "skin/Drawing.h"
#include "skin/SkinHost.h"

namespace velmorax {

void CSplitter::SetFillColour(ColorRef colour) {
  fillColour_ = colour;
  hasFill_ = true;
}

void CSplitter::SetRange(int minimum, int maximum) {
  minimum_ = minimum;
  maximum_ = maximum;
}

bool CSplitter::AddImage(const std::string& name, int x, int y, int tile, bool centreX,
                         bool centreY) {
  return images_.AddImage(name, x, y, tile, centreX, centreY, rect_);
}

void CSplitter::Paint(QPainter& painter, bool) {
  if (!visible_) return;
  const Rect a = AbsoluteRect();
  FillSolid(painter, a, fillColour_);
  images_.Draw(painter, a.left, a.top, a.Width(), a.Height(), ImageList::TileOrigin::EntryOffset);
}

CControl* CSplitter::OnMouseDown(int x, int y, bool& handled) {
  // A hidden or disabled bar, or a press that misses it, returns null and leaves the state
  // unchanged.
  if (!visible_ || !enabled_ || !AbsoluteHitTest(x, y)) return nullptr;
  state_ = STATE_PRESSED;
  Notify(NC_PRESSED, this, x, y);
  if (SkinHost* host = Host()) host->HideTooltip();
  handled = true;
  return this;
}

CControl* CSplitter::OnMouseUp(int x, int y, bool& handled) {
  if (!visible_ || !enabled_ || !AbsoluteHitTest(x, y)) return nullptr;
  if (state_ == STATE_PRESSED) Notify(NC_RELEASED, this, x, y);
  // After a release the state falls back to over or normal, depending on whether the pointer is
  // still on the bar.
  state_ = hover_ ? STATE_OVER : STATE_NORMAL;
  handled = true;
  return this;
}

CControl* CSplitter::OnMouseMove(int x, int y, bool& handled) {
  // The base handler runs first, and hover_ is read only after it.
  CControl* hit = CControl::OnMouseMove(x, y, handled);
  // Only a move made while both pressed and hovered counts as a drag. Any other move drops the
  // state to normal, so leaving the bar ends the drag, and coming back does not resume it.
  if (hover_ && state_ == STATE_PRESSED) {
    Notify(NC_DRAGGED, this, x, y);
  } else {
    state_ = STATE_NORMAL;
  }
  handled = true;
  return hit;
}

CControl* CSplitter::OnKey(int message, int virtualKey) {
  // Keys other than Return are consumed with no effect.
  if (virtualKey != VK_RETURN) return this;
  if (message == WM_KEYDOWN) {
    state_ = STATE_PRESSED;
    if (SkinHost* host = Host()) host->HideTooltip();
  } else if (message == WM_KEYUP) {
    if (state_ == STATE_PRESSED) Notify(NC_CLICKED, this, 0, 0);
    state_ = hover_ ? STATE_OVER : STATE_NORMAL;
  }
  return this;
}

int CSplitter::Notify(int code, CControl* control, int x, int y) {
  // Only the splitter's own drags are converted; codes from other controls pass through unchanged.
  // The moved notice carries no coordinates.
  if (code == NC_DRAGGED && control == this) {
    MoveTo(x, y);
    return CControl::Notify(NC_SPLITTER_MOVED, this, 0, 0);
  }
  return CControl::Notify(code, control, x, y);
}

void CSplitter::MoveTo(int x, int y) {
  // The new place is worked out on the absolute rectangle (mouse positions and the range are
  // frame coordinates) and that rectangle becomes the splitter's own.
  Rect r = AbsoluteRect();
  if (orientation_ == ORIENT_VERTICAL) {
    const int width = r.Width();
    // Example: with the default range 280..480, x = 600 puts the left edge at 480 and x = 100 puts
    // it at 280. The old width is then added back. When the minimum exceeds the maximum, the
    // maximum wins.
    r.left = std::min(std::max(x, minimum_), maximum_);
    r.right = r.left + width;
  } else {
    const int height = r.Height();
    r.top = std::min(std::max(y, minimum_), maximum_);
    r.bottom = r.top + height;
  }
  SetRect(r);
}

}  // namespace velmorax
