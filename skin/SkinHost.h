#pragma once
// What the controls ask of the window that hosts them: the mouse cursor, the one tooltip
// window, opening links, and the timers of the tooltip. The main frame implements it; tests use
// a recording implementation.
#include <functional>
#include <string>

namespace velmorax {

class SkinHost {
 public:
  virtual ~SkinHost() = default;
  // Shows a standard cursor (Windows cursor ids, e.g. 32649 the hand); -1 shows none.
  virtual void SetCursor(int cursorId) = 0;
  virtual void ShowTooltip(const std::string& text) = 0;
  virtual void HideTooltip() = 0;
  // A click on a picture box that carries a web address.
  virtual void ActivateLink(const std::string& address) = 0;
};

}  // namespace velmorax
