#pragma once
// Scroll bars for the controls that scroll their contents (list boxes, picture boxes). A bar is
// made of two arrow buttons at its ends, a track between them and a stretchable thumb on the
// track. The bar keeps the scroll position itself; the owner reads Position() when it paints,
// because the bar consumes its children's notifications and never notifies its owner.
//
// A bar is a child of the control it scrolls: the owner creates it with itself as argument and
// adds it, e.g. owner->AddChild(std::make_unique<CVScrollbar>(owner)). The constructor pins the
// bar to the owner's edges (the owner being the bar's parent, the pins resolve to 0 and the
// owner's width/height), so the owner's layout keeps it along the bottom or right side.
#include <string>

#include "skin/Control.h"
#include "skin/SkinImage.h"

namespace velmorax {

class CBitMapButton;
class CStretchButton;

// What the horizontal and vertical bars share; they differ only in the axis.
class CScrollbarBase : public CControl {
 public:
  // Child control ids inside a bar.
  enum ChildId : int { kFirstButtonId = 1, kSecondButtonId = 2, kThumbId = 3 };

  // The left/up arrow, the right/down arrow, the thumb and the track tile. Each button takes its
  // strip's frame size at (0, 0); the second one is pinned to the bar's far end. The bar goes
  // along the owner's bottom (horizontal) or right side (vertical), as thick as the track tile.
  void SetImages(const std::string& first, const std::string& second, const std::string& thumb,
                 const std::string& track);

  // Each setter keeps the position valid and places the thumb again.
  void SetRange(int minimum, int maximum);
  void SetPage(int page);
  void SetPosition(int position);
  void ScrollBy(int delta);
  int Position() const { return position_; }
  int Page() const { return page_; }
  int Minimum() const { return minimum_; }
  int Maximum() const { return maximum_; }
  // In bar coordinates.
  const Rect& TrackRect() const { return trackRect_; }
  const Rect& ThumbRect() const { return thumbRect_; }

  CBitMapButton* FirstButton() const { return first_; }
  CBitMapButton* SecondButton() const { return second_; }
  CStretchButton* ThumbButton() const { return thumb_; }

  void Paint(QPainter& painter, bool showFocus) override;
  void Layout() override;
  CControl* OnMouseDown(int x, int y, bool& handled) override;
  // Enabling or disabling the bar does the same to its buttons and thumb.
  void SetEnabled(bool enabled) override;
  int Notify(int code, CControl* control, int x, int y) override;

 protected:
  CScrollbarBase(CControl* owner, bool horizontal);

 private:
  // Coordinates along the bar's axis.
  int Start(const Rect& r) const { return horizontal_ ? r.left : r.top; }
  int End(const Rect& r) const { return horizontal_ ? r.right : r.bottom; }
  void SetAlong(Rect& r, int start, int end) const;
  // A mouse position (absolute) along the axis in bar coordinates.
  int LocalAlong(int x, int y) const;

  void ClampPosition();
  void UpdateThumb();
  void DragThumb(int mouseAlong);

  const bool horizontal_;
  CControl* owner_;
  CBitMapButton* first_ = nullptr;
  CBitMapButton* second_ = nullptr;
  CStretchButton* thumb_ = nullptr;
  Rect trackRect_;
  Rect thumbRect_;
  int position_ = 0;
  int page_ = 0;
  int minimum_ = 0;
  int maximum_ = 0;
  int grabOffset_ = 0;
  SkinImage track_;
};

class CHScrollbar : public CScrollbarBase {
 public:
  explicit CHScrollbar(CControl* owner) : CScrollbarBase(owner, true) {}
  ControlType GetType() const override { return ControlType::HScrollBar; }
};

class CVScrollbar : public CScrollbarBase {
 public:
  explicit CVScrollbar(CControl* owner) : CScrollbarBase(owner, false) {}
  ControlType GetType() const override { return ControlType::VScrollBar; }
};

}  // namespace velmorax
