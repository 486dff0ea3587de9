#pragma once
// The window the skin builder dresses: the main frame gives it the root of its control tree and
// takes the window-level settings of the skin document.
#include <string>
#include <vector>

#include "skin/SkinTypes.h"

namespace velmorax {

class CControl;
class CRootControl;

class SkinFrame {
 public:
  virtual ~SkinFrame() = default;
  virtual CRootControl& Root() = 0;
  // Moves the window to the screen origin and sizes its client area.
  virtual void SetFrameSize(int width, int height) = 0;
  virtual void SetFrameFillColour(ColorRef colour) = 0;
  virtual void SetSkinStartMode(const std::string& mode) = 0;
  virtual const std::string& SkinStartMode() const = 0;
  virtual void SetCaptionMode(int mode) = 0;
  virtual void SetTooltipStyle(const std::string& face, int heightPx, ColorRef fontColour,
                               ColorRef fillColour, ColorRef borderColour) = 0;
  // The keyboard tab order, replaced on every build and mode switch.
  virtual void SetTabOrder(const std::vector<CControl*>& controls) = 0;
};

}  // namespace velmorax
