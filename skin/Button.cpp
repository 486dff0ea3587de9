/*
 * Drives a button drawn from a strip of frames. Mouse and Enter events move state_ between the
 * State frame indices. Paint draws the frame at state_ times the frame width, and user actions go
 * up the tree through Notify. A toggle flips toggled_ on mouse down, while Enter only presses it.
 * On release, the resting state is chosen from toggled_ and hover_. Press-reporting buttons send
 * NC_PRESSED, NC_DRAGGED and NC_RELEASED; other buttons send one NC_CLICKED on release.
 */
#include "skin/Button.h"

#include "skin/SkinHost.h"

namespace velmorax {

bool CBitMapButton::SetBitmap(const std::string& imageName, int clickType) {
  clickType_ = clickType;
  if (!image_.Load(imageName)) return false;
  // Example: a 280-pixel CT_SHOT strip gives 70-pixel frames, and the same strip under any other
  // click type gives 40. Integer division drops leftover columns.
  frameWidth_ = image_.Width() / (clickType == CT_SHOT ? 4 : 7);
  frameHeight_ = image_.Height();
  rect_.right = rect_.left + frameWidth_;
  rect_.bottom = rect_.top + frameHeight_;
  return true;
}

void CBitMapButton::SetTransparentColour(ColorRef colour) { image_.SetTransparentColour(colour); }

void CBitMapButton::SetToggled(bool toggled) {
  toggled_ = toggled;
  if (toggled) {
    // The hover look is kept, so toggling while the mouse is over the button shows the over frame
    // of the new side.
    state_ = hover_ ? kToggledOnOver : kToggledOn;
  } else {
    state_ = hover_ ? kOver : kNormal;
  }
}

int CBitMapButton::RestingState() const {
  if (IsToggleButton() && toggled_) return hover_ ? kToggledOnOver : kToggledOn;
  return hover_ ? kOver : kNormal;
}

void CBitMapButton::HideTooltip() const {
  if (SkinHost* host = Host()) host->HideTooltip();
}

void CBitMapButton::Paint(QPainter& painter, bool showFocus) {
  if (!visible_) return;
  // The source x picks the frame. For example, state_ kToggledOn (4) with 70-pixel frames reads
  // columns 280 to 349.
  image_.Draw(painter, AbsoluteLeft(), AbsoluteTop(), frameWidth_, image_.Height(),
              state_ * frameWidth_, 0);
  PaintFocus(painter, showFocus);
}

CControl* CBitMapButton::OnMouseDown(int x, int y, bool& handled) {
  if (!ReactsToInput()) return nullptr;
  // The base search tries the children first, then this button's own flags and rectangle. A miss
  // leaves the state untouched.
  CControl* hit = CControl::OnMouseDown(x, y, handled);
  if (!hit) return nullptr;
  if (IsToggleButton()) {
    // The pressed frame shows the side the toggle was on before the click. toggled_ flips now, so
    // the release already rests on the new side.
    state_ = toggled_ ? kToggledOnPressed : kPressed;
    toggled_ = !toggled_;
  } else {
    state_ = kPressed;
  }
  handled = true;
  if (reportPresses_) Notify(NC_PRESSED, this, x, y);
  HideTooltip();
  return hit;
}

CControl* CBitMapButton::OnMouseMove(int x, int y, bool& handled) {
  if (!ReactsToInput()) return nullptr;
  // While held down, a press-reporting button streams the mouse position to its parent.
  if (hover_ && reportPresses_ && IsPressedState()) {
    Notify(NC_DRAGGED, this, x, y);
    handled = true;
    return nullptr;
  }
  return CControl::OnMouseMove(x, y, handled);
}

CControl* CBitMapButton::OnMouseUp(int x, int y, bool& handled) {
  if (!ReactsToInput()) return nullptr;
  // The release counts wherever the mouse is: the frame sends it to the pressed button.
  if (IsPressedState()) Notify(reportPresses_ ? NC_RELEASED : NC_CLICKED, this, x, y);
  // RestingState reads hover_, so a push button released outside rests on kNormal because
  // OnMouseLeave has already cleared hover_.
  state_ = RestingState();
  handled = true;
  return nullptr;
}

CControl* CBitMapButton::OnKey(int message, int virtualKey) {
  if (!ReactsToInput()) return nullptr;
  // Keys other than Enter return this without any state change.
  if (virtualKey != VK_RETURN) return this;
  // Enter presses and releases the button without flipping a toggle.
  if (message == WM_KEYDOWN) {
    state_ = (IsToggleButton() && toggled_) ? kToggledOnPressed : kPressed;
    HideTooltip();
  } else if (message == WM_KEYUP) {
    // A key up sends NC_CLICKED only after an Enter key down, even for a press-reporting button;
    // otherwise it only resets the state.
    if (IsPressedState()) Notify(NC_CLICKED, this, 0, 0);
    state_ = RestingState();
  }
  return this;
}

void CBitMapButton::OnMouseEnter() {
  if (!ReactsToInput()) {
    // A disabled or hidden button shows the disabled frame and leaves hover_ as it was.
    state_ = kDisabled;
    return;
  }
  state_ = (IsToggleButton() && toggled_) ? kToggledOnOver : kOver;
  hover_ = true;
}

void CBitMapButton::OnMouseLeave() {
  if (!ReactsToInput()) {
    state_ = kDisabled;
    return;
  }
  if (IsToggleButton()) {
    // A toggle drops its pressed frame at once, since toggled_ already holds the side set on mouse
    // down.
    state_ = toggled_ ? kToggledOn : kNormal;
  } else if (state_ != kPressed) {
    // A push button held down keeps its pressed look while the mouse is outside.
    state_ = kNormal;
  }
  hover_ = false;
}

void CBitMapButton::SetEnabled(bool enabled) {
  enabled_ = enabled;
  if (!enabled) {
    state_ = kDisabled;
  } else {
    // Enabling drops the hover look; the over frame comes back with the next mouse enter.
    state_ = (IsToggleButton() && toggled_) ? kToggledOn : kNormal;
  }
}

}  // namespace velmorax
