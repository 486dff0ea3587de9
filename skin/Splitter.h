#pragma once
// CSplitter: the bar between two panes that the user drags. A vertical splitter
// (orientation 1) moves left and right, a horizontal one (2) up and down, always within its
// minimum and maximum position. Each move is reported to the parent chain as
// NC_SPLITTER_MOVED so the panes can be laid out again.
#include <string>

#include "skin/Control.h"
#include "skin/ImageList.h"

namespace velmorax {

class CSplitter : public CControl {
 public:
  enum State : int { STATE_NORMAL = 0, STATE_OVER = 1, STATE_PRESSED = 2 };
  enum Orientation : int { ORIENT_VERTICAL = 1, ORIENT_HORIZONTAL = 2 };

  ControlType GetType() const override { return ControlType::Splitter; }
  void Paint(QPainter& painter, bool showFocus) override;
  CControl* OnMouseDown(int x, int y, bool& handled) override;
  CControl* OnMouseUp(int x, int y, bool& handled) override;
  CControl* OnMouseMove(int x, int y, bool& handled) override;
  CControl* OnKey(int message, int virtualKey) override;
  // Its own drags move it; everything else goes up to the parent.
  int Notify(int code, CControl* control, int x, int y) override;

  void SetFillColour(ColorRef colour);
  void SetRange(int minimum, int maximum);
  void SetOrientation(int orientation) { orientation_ = orientation; }
  bool AddImage(const std::string& name, int x, int y, int tile, bool centreX, bool centreY);
  void ClearImages() { images_.Clear(); }

  int State() const { return state_; }
  int Orientation() const { return orientation_; }
  int Minimum() const { return minimum_; }
  int Maximum() const { return maximum_; }
  ColorRef FillColour() const { return fillColour_; }
  bool HasFill() const { return hasFill_; }
  ImageList& Images() { return images_; }

 private:
  void MoveTo(int x, int y);

  ImageList images_;
  int state_ = STATE_NORMAL;
  int orientation_ = ORIENT_VERTICAL;
  ColorRef fillColour_ = 0;
  bool hasFill_ = false;
  int minimum_ = 280;
  int maximum_ = 480;
};

}  // namespace velmorax
