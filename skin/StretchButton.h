#pragma once
// CStretchButton: a button whose frames stretch to the control's length. Each frame is cut into
// a start cap, a middle piece and an end cap; the caps are drawn once and the middle piece is
// repeated between them. Scroll bar thumbs are stretch buttons.
#include "skin/Button.h"

namespace velmorax {

class CStretchButton : public CBitMapButton {
 public:
  // Cap lengths in pixels: left/right when horizontal, top/bottom when vertical.
  void SetCaps(int start, int end) {
    startCap_ = start;
    endCap_ = end;
  }
  // Horizontal stretches along the width; otherwise (the default) along the height.
  void SetHorizontal(bool horizontal) { horizontal_ = horizontal; }
  int StartCap() const { return startCap_; }
  int EndCap() const { return endCap_; }
  bool Horizontal() const { return horizontal_; }

  void Paint(QPainter& painter, bool showFocus) override;

 private:
  void PaintHorizontal(QPainter& painter, int x0, int y0) const;
  void PaintVertical(QPainter& painter, int x0, int y0) const;

  int startCap_ = 0;
  int endCap_ = 0;
  bool horizontal_ = false;
};

}  // namespace velmorax
