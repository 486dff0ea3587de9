#pragma once
// CStaticText: a label (title, author). One line centred in its rectangle on an optional solid
// or horizontally graded background; a label without text draws nothing at all.
#include <string>

#include <QFont>

#include "skin/Control.h"

namespace velmorax {

class CStaticText : public CControl {
 public:
  CStaticText();
  ControlType GetType() const override { return ControlType::StaticText; }
  void Paint(QPainter& painter, bool showFocus) override;

  void SetText(const std::string& text) { text_ = text; }
  const std::string& Text() const { return text_; }
  void SetFontColour(ColorRef colour) { fontColour_ = colour; }
  void SetFillColour(ColorRef colour);
  // The colour the background runs to at the right edge.
  void SetGradientColour(ColorRef colour);
  // `size` in points.
  void SetFont(const std::string& face, int size, bool bold);

  ColorRef FontColour() const { return fontColour_; }
  ColorRef FillColour() const { return fillColour_; }
  ColorRef GradientColour() const { return gradientColour_; }
  bool HasFill() const { return hasFill_; }
  bool HasGradient() const { return hasGradient_; }
  const QFont& Font() const { return font_; }

 private:
  std::string text_;
  ColorRef fontColour_ = 0;
  bool hasFill_ = false;
  bool hasGradient_ = false;
  ColorRef fillColour_ = 0;
  ColorRef gradientColour_ = 0;
  QFont font_;
};

}  // namespace velmorax
