#pragma once
// CBitMapButton: a push or toggle button drawn from a horizontal strip of equal frames, one
// frame per state. CStretchButton (StretchButton.h) stretches the same frames to any length.
#include <string>

#include "skin/Control.h"
#include "skin/SkinImage.h"

namespace velmorax {

class CBitMapButton : public CControl {
 public:
  // The frame drawn for each state; a push strip has the first four, a toggle strip all seven.
  enum State : int {
    kNormal = 0,
    kOver = 1,
    kPressed = 2,
    kDisabled = 3,  // disabled or hidden
    kToggledOn = 4,
    kToggledOnOver = 5,
    kToggledOnPressed = 6,
  };

  ControlType GetType() const override { return ControlType::Button; }

  // Loads the strip; when it loads, the frame size follows (a CT_SHOT strip holds 4 frames, any
  // other 7) and the button takes that size at its current top-left corner. When it does not
  // load nothing but the click type changes.
  bool SetBitmap(const std::string& imageName, int clickType);
  void SetTransparentColour(ColorRef colour);
  void SetToggled(bool toggled);
  bool Toggled() const { return toggled_; }
  // A button that reports presses sends press, drag and release (NC_PRESSED, NC_DRAGGED,
  // NC_RELEASED) instead of one NC_CLICKED; slider and scroll bar thumbs use it.
  void SetReportPresses(bool report) { reportPresses_ = report; }
  bool ReportsPresses() const { return reportPresses_; }
  int State() const { return state_; }
  int GetClickType() const { return clickType_; }
  int FrameWidth() const { return frameWidth_; }
  int FrameHeight() const { return frameHeight_; }
  bool HasImage() const { return !image_.IsEmpty(); }

  void Paint(QPainter& painter, bool showFocus) override;
  CControl* OnMouseDown(int x, int y, bool& handled) override;
  CControl* OnMouseUp(int x, int y, bool& handled) override;
  CControl* OnMouseMove(int x, int y, bool& handled) override;
  CControl* OnKey(int message, int virtualKey) override;
  void OnMouseEnter() override;
  void OnMouseLeave() override;
  void SetEnabled(bool enabled) override;

 protected:
  bool IsToggleButton() const { return clickType_ == CT_TOGGLE; }
  bool IsPressedState() const { return state_ == kPressed || state_ == kToggledOnPressed; }
  bool ReactsToInput() const { return visible_ && enabled_; }
  // The resting state after a release: toggled on or not, with the mouse over it or not.
  int RestingState() const;
  void HideTooltip() const;

  int state_ = kNormal;
  int clickType_ = CT_SHOT;
  bool toggled_ = false;
  SkinImage image_;
  bool reportPresses_ = false;
  int frameWidth_ = 0;
  int frameHeight_ = 0;
};

}  // namespace velmorax
