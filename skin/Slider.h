#pragma once
// CSlider: the volume slider. A thumb button slides along a track drawn in two pictures: the
// "on" picture left of the thumb, the "off" picture right of it. The value runs over an integer
// range; every change is reported to the parent with NC_VALUE_SET and the value as x.
#include <string>

#include "skin/Control.h"
#include "skin/SkinImage.h"

namespace velmorax {

class CBitMapButton;

class CSlider : public CControl {
 public:
  // The thumb is child 1 of the slider.
  static constexpr int kThumbId = 1;

  ControlType GetType() const override { return ControlType::Slider; }

  // Loads the track pictures and the thumb strip (a push strip), puts the thumb at `buttonY`
  // and sizes the slider to the "off" picture at its current top-left corner.
  void SetImages(const std::string& on, const std::string& off, const std::string& thumb,
                 int buttonY);
  void SetTransparentColour(ColorRef colour);
  void SetRange(int minimum, int maximum);
  // Clamps into the range, moves the thumb and notifies the parent (even when unchanged).
  void SetValue(int value);
  int Value() const { return value_; }
  int Minimum() const { return minimum_; }
  int Maximum() const { return maximum_; }
  // The thumb's left edge in slider coordinates.
  int ThumbX() const { return thumbX_; }
  // How far the thumb can move: the track width less the thumb width.
  int Travel() const { return travel_; }
  // Null until SetImages.
  CBitMapButton* Thumb() const { return thumb_; }

  void Paint(QPainter& painter, bool showFocus) override;
  CControl* OnKey(int message, int virtualKey) override;
  void SetEnabled(bool enabled) override;
  int Notify(int code, CControl* control, int x, int y) override;

 private:
  SkinImage on_;
  SkinImage off_;
  CBitMapButton* thumb_ = nullptr;
  int value_ = 50;
  int minimum_ = 0;
  int maximum_ = 100;
  int grabX_ = 0;       // where the thumb was pressed, slider coordinates
  int grabOffset_ = 0;  // thumb's left edge relative to that point
  int thumbX_ = 0;
  int buttonY_ = 0;
  int travel_ = 0;
};

}  // namespace velmorax
