#pragma once
// CControl: the base of every skinned control. Controls are windowless: they live in a tree
// rooted in the main frame, paint into the frame's back buffer with a QPainter in the frame's
// client coordinates, and get mouse and keys routed to them by the frame. Rectangles are
// relative to the parent; the absolute position is the sum of the ancestors' left/top.
#include <memory>
#include <string>
#include <vector>

#include <QPainter>
#include <QRegion>

#include "skin/SkinTypes.h"

namespace velmorax {

class SkinHost;

class CControl {
 public:
  CControl() = default;
  virtual ~CControl();
  CControl(const CControl&) = delete;
  CControl& operator=(const CControl&) = delete;

  // --- virtual operations, in the order the design lists them ---
  virtual ControlType GetType() const = 0;
  virtual void Paint(QPainter& painter, bool showFocus);
  // Takes the control's parts out of the window region (see CContainer); the base leaves it.
  virtual void AdjustRegion(QRegion& region, int frameWidth, int frameHeight);
  virtual void Layout();
  // Mouse handlers take absolute (frame client) coordinates and return the control under the
  // point, or null. `handled` asks the frame to repaint.
  virtual CControl* OnMouseDown(int x, int y, bool& handled);
  virtual CControl* OnMouseUp(int x, int y, bool& handled);
  virtual CControl* OnMouseMove(int x, int y, bool& handled);
  virtual CControl* OnKey(int message, int virtualKey);
  virtual void OnSetFocus();
  virtual void OnKillFocus();
  virtual void OnMouseEnter();
  virtual void OnMouseLeave();
  virtual bool IsTabStop() const;
  virtual void SetTabStop(bool tabStop);
  virtual bool ContainsLocal(int x, int y) const;
  virtual void SetEnabled(bool enabled);
  virtual bool IsEnabledInTree() const;
  virtual void SetVisible(bool visible);
  virtual bool IsVisibleInTree() const;
  // Called on the parent before a pinned or positioned child is laid out.
  virtual void OnChildLayout(Rect& childRect);
  // Reports a user action; the base forwards it to the parent, the root to the frame.
  virtual int Notify(int code, CControl* control, int x, int y);

  // --- tree ---
  CControl* AddChild(std::unique_ptr<CControl> child);
  // Removes a child and hands it back (the builder drops controls whose parent is missing).
  std::unique_ptr<CControl> RemoveChild(CControl* child);
  const std::vector<std::unique_ptr<CControl>>& Children() const { return children_; }
  CControl* Parent() const { return parent_; }
  // The first control with this id: the direct children in order, then inside each child.
  CControl* FindById(int id) const;
  // The root's host (cursor, tooltip, links); null when the tree has none.
  SkinHost* Host() const;

  // --- geometry ---
  const Rect& GetRect() const { return rect_; }
  virtual void SetRect(const Rect& rect) { rect_ = rect; }
  const Rect& PreviousRect() const { return previousRect_; }
  void SetPreviousRect(const Rect& rect) { previousRect_ = rect; }
  int AbsoluteLeft() const;
  int AbsoluteTop() const;
  Rect AbsoluteRect() const;
  bool AbsoluteHitTest(int x, int y) const { return AbsoluteRect().Contains(x, y); }

  // --- pins, anchors, positioning ---
  void SetHorizontalPin(int mySide, int toSide, CControl* target);
  void SetVerticalPin(int mySide, int toSide, CControl* target);
  void ClearPins();
  // `pinned` follows this control: it is laid out again after this one.
  void AddDependent(CControl* pinned);
  const std::vector<CControl*>& Dependents() const { return dependents_; }
  int HorizontalPinSides() const { return horzPinSides_; }
  int VerticalPinSides() const { return vertPinSides_; }
  void SetAnchors(int anchors) { anchors_ = anchors; }
  int Anchors() const { return anchors_; }
  void SetPositioning(int positioning) { positioning_ = positioning; }
  int Positioning() const { return positioning_; }

  // --- plain state ---
  int Id() const { return id_; }
  void SetId(int id) { id_ = id; }
  bool Visible() const { return visible_; }
  bool Enabled() const { return enabled_; }
  bool Hover() const { return hover_; }
  bool Focused() const { return focused_; }
  const std::string& TooltipText() const { return tooltipText_; }
  void SetTooltipText(const std::string& text) { tooltipText_ = text; }
  bool TooltipShown() const { return tooltipShown_; }
  void SetTooltipShown(bool shown) { tooltipShown_ = shown; }
  const Rect& FocusAdjust() const { return focusAdjust_; }
  void SetFocusAdjust(const Rect& insets) { focusAdjust_ = insets; }
  int Cursor() const { return cursor_; }
  void SetCursor(int cursorId) { cursor_ = cursorId; }
  bool HasHitTest() const { return hasHitTest_; }
  int HitTestCode() const { return hitTest_; }
  void SetHitTest(int code) { hasHitTest_ = true; hitTest_ = code; }
  bool ModifyRegion() const { return modifyRegion_; }
  void SetModifyRegion(bool modify) { modifyRegion_ = modify; }

 protected:
  // The hit search shared by the mouse handlers: children last to first, then this control
  // (own visible and enabled flags, point inside), with the cursor step when asked.
  CControl* HitSearch(int x, int y, bool setCursor, CControl* (CControl::*handler)(int, int, bool&),
                      bool& handled);
  // The focus rectangle: the absolute rectangle shrunk by the focus insets.
  void PaintFocus(QPainter& painter, bool showFocus) const;
  // Paints the children in order (containers and controls that own children).
  void PaintChildren(QPainter& painter, bool showFocus);

  bool tabStop_ = false;
  bool visible_ = true;
  bool hover_ = false;
  bool focused_ = false;
  CControl* parent_ = nullptr;
  int id_ = 0;
  bool enabled_ = true;
  Rect previousRect_;
  Rect rect_;
  std::vector<std::unique_ptr<CControl>> children_;
  std::string tooltipText_;
  bool tooltipShown_ = false;
  Rect focusAdjust_;
  int cursor_ = 0;
  bool hasHitTest_ = false;
  int hitTest_ = 0;
  bool modifyRegion_ = false;
  bool marginsComputed_ = false;
  Rect margins_;
  int anchors_ = 0;
  int horzPinSides_ = 0;
  int horzTargetSides_ = 0;
  CControl* leftTarget_ = nullptr;
  CControl* rightTarget_ = nullptr;
  int vertPinSides_ = 0;
  int vertTargetSides_ = 0;
  CControl* topTarget_ = nullptr;
  CControl* bottomTarget_ = nullptr;
  std::vector<CControl*> dependents_;
  bool hasDependents_ = false;
  int positioning_ = 0;

 private:
  void ApplyHorizontalPins();
  void ApplyVerticalPins();
  void ApplyAnchors();
  void ApplyPositioning();
};

}  // namespace velmorax
