/*
 * Paints a label: nothing at all when it is hidden or its text is empty. Otherwise it draws an
 * optional background and then the text, centred in the absolute rectangle in the font colour.
 */
#include "skin/StaticText.h"

#include "skin/Drawing.h"
#include "skin/SkinFont.h"

namespace velmorax {

CStaticText::CStaticText() { font_.setStyleStrategy(QFont::PreferAntialias); }

void CStaticText::SetFillColour(ColorRef colour) {
  fillColour_ = colour;
  hasFill_ = true;
}

void CStaticText::SetGradientColour(ColorRef colour) {
  gradientColour_ = colour;
  hasGradient_ = true;
}

void CStaticText::SetFont(const std::string& face, int size, bool bold) {
  font_ = MakeSkinFont(face, PointsToPixels(size), bold, kStaticTextFaceLength);
}

void CStaticText::Paint(QPainter& painter, bool) {
  if (!visible_ || text_.empty()) return;
  const Rect a = AbsoluteRect();
  if (hasFill_) {
    // A gradient colour only has an effect together with a fill; set alone, it draws no
    // background.
    if (hasGradient_) {
      FillGradientHorizontal(painter, a.left, a.top, a.Width(), a.Height(), fillColour_,
                             gradientColour_);
    } else {
      FillSolid(painter, a, fillColour_);
    }
  }
  DrawCentredText(painter, a.ToQRect(), QString::fromStdString(text_), font_, fontColour_);
}

}  // namespace velmorax
