#pragma once
// CTrackbar: the media position bar. A thumb button slides along a track of three pieces per
// side: the part left of the thumb is drawn "on" (left cap, tiled middle), the part right of it
// "off" (tiled middle, right cap). The value is a real number over a real range; positions the
// user chooses are reported to the parent with NC_POSITION_CHOSEN and the value as x.
#include <string>

#include "skin/Control.h"
#include "skin/SkinImage.h"

namespace velmorax {

class CBitMapButton;

class CTrackbar : public CControl {
 public:
  // The thumb is child 1 of the track bar.
  static constexpr int kThumbId = 1;

  ControlType GetType() const override { return ControlType::TrackBar; }

  // Loads the six track pieces and the thumb strip (a push strip) and puts the thumb at
  // `buttonY`; the track bar keeps the rectangle the skin gave it.
  void SetImages(const std::string& leftOff, const std::string& middleOff,
                 const std::string& rightOff, const std::string& leftOn,
                 const std::string& middleOn, const std::string& rightOn, const std::string& thumb,
                 int buttonY);
  void SetTransparentColour(ColorRef colour);
  void SetRange(double minimum, double maximum);
  // Clamps into the range and moves the thumb; notifies the parent only when asked (the user
  // moved it) and not when the player reports progress.
  void SetValue(double value, bool notify);
  double Value() const { return value_; }
  double Minimum() const { return minimum_; }
  double Maximum() const { return maximum_; }
  // The thumb's left edge in track bar coordinates.
  int ThumbX() const { return thumbX_; }
  // Null until SetImages.
  CBitMapButton* Thumb() const { return thumb_; }

  void Paint(QPainter& painter, bool showFocus) override;
  CControl* OnKey(int message, int virtualKey) override;
  void SetEnabled(bool enabled) override;
  int Notify(int code, CControl* control, int x, int y) override;

 private:
  // The room the thumb's left edge moves in.
  int Travel() const;

  SkinImage leftOff_;
  SkinImage middleOff_;
  SkinImage rightOff_;
  SkinImage leftOn_;
  SkinImage middleOn_;
  SkinImage rightOn_;
  CBitMapButton* thumb_ = nullptr;
  double value_ = 50.0;
  double minimum_ = 0.0;
  double maximum_ = 100.0;
  int grabX_ = 0;       // where the thumb was pressed, track bar coordinates
  int grabOffset_ = 0;  // thumb's left edge relative to that point
  int thumbX_ = 0;
  int buttonY_ = 0;
  Rect paintedRect_;  // absolute rectangle at the last paint
};

}  // namespace velmorax
