/*
 * Implements the control tree: children owned through unique_ptr, hit search for mouse routing,
 * notification and host lookup up the parent chain, and layout. Layout runs parent before
 * children. Each non-root control saves rect_ as previousRect_, then applies pins, then anchors or
 * positioning. It then lays out its children and finally its dependents, so positioning reads the
 * parent's updated rect_ against its saved previousRect_. Rectangles are parent-relative, and
 * absolute positions are summed on demand by walking the ancestors.
 */
#include "skin/Control.h"

#include <algorithm>

#include "skin/ControlIds.h"
#include "skin/Drawing.h"
#include "skin/RootControl.h"
#include "skin/SkinHost.h"

namespace velmorax {

CControl::~CControl() = default;  // children (owned) go first, then the rest

void CControl::Paint(QPainter&, bool) {}

void CControl::AdjustRegion(QRegion&, int, int) {}

CControl* CControl::OnMouseDown(int x, int y, bool& handled) {
  // Mouse down and move set the cursor on a hit; mouse up does not.
  return HitSearch(x, y, true, &CControl::OnMouseDown, handled);
}

CControl* CControl::OnMouseUp(int x, int y, bool& handled) {
  return HitSearch(x, y, false, &CControl::OnMouseUp, handled);
}

CControl* CControl::OnMouseMove(int x, int y, bool& handled) {
  return HitSearch(x, y, true, &CControl::OnMouseMove, handled);
}

CControl* CControl::OnKey(int, int) { return this; }
void CControl::OnSetFocus() { focused_ = true; }
void CControl::OnKillFocus() { focused_ = false; }
void CControl::OnMouseEnter() { hover_ = true; }
void CControl::OnMouseLeave() { hover_ = false; }
bool CControl::IsTabStop() const { return tabStop_; }
void CControl::SetTabStop(bool tabStop) { tabStop_ = tabStop; }
bool CControl::ContainsLocal(int x, int y) const { return rect_.Contains(x, y); }
void CControl::SetEnabled(bool enabled) { enabled_ = enabled; }
bool CControl::IsEnabledInTree() const {
  // Any disabled ancestor makes this control disabled even when its own flag is set; HitSearch
  // itself checks only the own flags.
  if (parent_ && !parent_->IsEnabledInTree()) return false;
  return enabled_;
}
void CControl::SetVisible(bool visible) { visible_ = visible; }
bool CControl::IsVisibleInTree() const {
  if (parent_ && !parent_->IsVisibleInTree()) return false;
  return visible_;
}
void CControl::OnChildLayout(Rect&) {}

int CControl::Notify(int code, CControl* control, int x, int y) {
  // A parentless control that does not override Notify answers 0.
  return parent_ ? parent_->Notify(code, control, x, y) : 0;
}

CControl* CControl::HitSearch(int x, int y, bool setCursor,
                              CControl* (CControl::*handler)(int, int, bool&), bool& handled) {
  // Children are tried last to first, so the one painted last (on top) wins where they overlap. A
  // hit in any child ends the search before this control's own test.
  for (auto child = children_.rbegin(); child != children_.rend(); ++child) {
    if (CControl* hit = ((**child).*handler)(x, y, handled)) return hit;
  }
  if (!visible_ || !enabled_ || !AbsoluteHitTest(x, y)) return nullptr;
  if (setCursor) {
    int cursor = cursor_;
    if (cursor == 0 && parent_) cursor = parent_->cursor_;  // one level only
    // When neither this control nor its parent has a cursor, the current cursor is left as it is.
    if (cursor != 0) {
      if (SkinHost* host = Host()) host->SetCursor(cursor);
    }
  }
  return this;
}

CControl* CControl::AddChild(std::unique_ptr<CControl> child) {
  // The returned pointer stays valid while the child is in the vector, since growing the vector
  // moves only the unique_ptr, not the control.
  child->parent_ = this;
  children_.push_back(std::move(child));
  return children_.back().get();
}

std::unique_ptr<CControl> CControl::RemoveChild(CControl* child) {
  const auto found = std::find_if(children_.begin(), children_.end(),
                                  [child](const auto& owned) { return owned.get() == child; });
  // A control that is not a direct child gives null and nothing changes.
  if (found == children_.end()) return nullptr;
  std::unique_ptr<CControl> removed = std::move(*found);
  children_.erase(found);
  // Once detached, the control's absolute position and Host no longer reach this tree.
  removed->parent_ = nullptr;
  return removed;
}

CControl* CControl::FindById(int id) const {
  // Direct children are checked before any grandchild, then each subtree is searched in order;
  // with duplicate ids the first match in that order wins.
  for (const auto& child : children_) {
    if (child->id_ == id) return child.get();
  }
  for (const auto& child : children_) {
    if (CControl* found = child->FindById(id)) return found;
  }
  return nullptr;
}

SkinHost* CControl::Host() const {
  const CControl* control = this;
  while (control->parent_) control = control->parent_;
  // Only a CRootControl at the top supplies a host; a detached subtree gets null.
  const auto* root = dynamic_cast<const CRootControl*>(control);
  return root ? root->GetHost() : nullptr;
}

int CControl::AbsoluteLeft() const {
  int left = rect_.left;
  // Example: rect_.left 10 inside a parent at 20 inside a root at 5 gives 35.
  for (const CControl* p = parent_; p; p = p->parent_) left += p->rect_.left;
  return left;
}

int CControl::AbsoluteTop() const {
  int top = rect_.top;
  for (const CControl* p = parent_; p; p = p->parent_) top += p->rect_.top;
  return top;
}

Rect CControl::AbsoluteRect() const {
  const int left = AbsoluteLeft();
  const int top = AbsoluteTop();
  return {left, top, left + rect_.Width(), top + rect_.Height()};
}

void CControl::SetHorizontalPin(int mySide, int toSide, CControl* target) {
  // Vertical sides are rejected. Sides and target sides are OR-ed in, so later calls add to
  // earlier ones rather than replacing them.
  if (mySide & (PIN_TOP | PIN_BOTTOM)) return;
  horzPinSides_ |= mySide;
  horzTargetSides_ |= toSide;
  if (mySide & PIN_LEFT) leftTarget_ = target;
  if (mySide & PIN_RIGHT) rightTarget_ = target;
}

void CControl::SetVerticalPin(int mySide, int toSide, CControl* target) {
  if (mySide & (PIN_LEFT | PIN_RIGHT)) return;
  vertPinSides_ |= mySide;
  vertTargetSides_ |= toSide;
  if (mySide & PIN_TOP) topTarget_ = target;
  if (mySide & PIN_BOTTOM) bottomTarget_ = target;
}

void CControl::ClearPins() {
  // The targets are kept but go unused while the side masks are zero.
  horzPinSides_ = horzTargetSides_ = vertPinSides_ = vertTargetSides_ = 0;
  dependents_.clear();
  hasDependents_ = false;
}

void CControl::AddDependent(CControl* pinned) {
  // Skips itself, its parent, any descendant with the same id and any listed control with the same
  // id, so this list does not lay out such a control again.
  if (pinned == this || pinned == parent_ || FindById(pinned->id_) != nullptr) return;
  for (const CControl* dependent : dependents_) {
    if (dependent->id_ == pinned->id_) return;
  }
  dependents_.push_back(pinned);
  hasDependents_ = true;
}

void CControl::Layout() {
  // The root keeps the previous rectangle the frame saved before resizing it.
  if (parent_) previousRect_ = rect_;
  if (parent_) {
    // The parent may adjust the rectangle first, but only for pinned or positioned children.
    if (horzPinSides_ || vertPinSides_ || positioning_) parent_->OnChildLayout(rect_);
    ApplyHorizontalPins();
    ApplyVerticalPins();
    if (anchors_) {
      ApplyAnchors();
    } else {
      ApplyPositioning();
    }
  }
  // Children come after this control so their pins, anchors and positioning read its final
  // rectangle.
  for (const auto& child : children_) child->Layout();
  if (hasDependents_) {
    for (CControl* dependent : dependents_) dependent->Layout();
  }
}

void CControl::ApplyHorizontalPins() {
  const bool keepSize = horzPinSides_ & PIN_KEEPSIZE;
  const bool autoSnap = horzPinSides_ & PIN_AUTOSNAP;
  if ((horzPinSides_ & PIN_LEFT) && leftTarget_) {
    CControl* x = leftTarget_;
    if (horzTargetSides_ & PIN_LEFT) {
      const int w = rect_.Width();
      // The parent's left is 0 because rect_ is parent-relative; a sibling's rect_ is in the same
      // coordinates.
      rect_.left = x == parent_ ? 0 : x->rect_.left;
      if (keepSize) rect_.right = rect_.left + w;
    }
    // Pinning a left edge to a right side is skipped when the target is the parent.
    if ((horzTargetSides_ & PIN_RIGHT) && x != parent_) {
      const int w = rect_.Width();
      // With PIN_AUTOSNAP and a hidden target, the edge takes the target's left instead of its
      // right.
      rect_.left = (!x->IsVisibleInTree() && autoSnap) ? x->rect_.left : x->rect_.right;
      if (keepSize) rect_.right = rect_.left + w;
    }
  }
  if ((horzPinSides_ & PIN_RIGHT) && rightTarget_) {
    CControl* x = rightTarget_;
    if ((horzTargetSides_ & PIN_LEFT) && x != parent_) {
      const int w = rect_.Width();
      rect_.right = (!x->IsVisibleInTree() && autoSnap) ? x->rect_.right : x->rect_.left;
      if (keepSize) rect_.left = rect_.right - w;
    }
    if (horzTargetSides_ & PIN_RIGHT) {
      const int w = rect_.Width();
      // Example: in a parent 300 wide, a 50-wide control pinned right to the parent's right with
      // PIN_KEEPSIZE gets right 300 and left 250.
      rect_.right = x == parent_ ? parent_->rect_.Width() : x->rect_.right;
      if (keepSize) rect_.left = rect_.right - w;
    }
  }
}

// Mirrors ApplyHorizontalPins, with top and bottom in place of left and right and heights in place
// of widths.
void CControl::ApplyVerticalPins() {
  const bool keepSize = vertPinSides_ & PIN_KEEPSIZE;
  const bool autoSnap = vertPinSides_ & PIN_AUTOSNAP;
  if ((vertPinSides_ & PIN_TOP) && topTarget_) {
    CControl* x = topTarget_;
    if (vertTargetSides_ & PIN_TOP) {
      const int h = rect_.Height();
      rect_.top = x == parent_ ? 0 : x->rect_.top;
      if (keepSize) rect_.bottom = rect_.top + h;
    }
    if ((vertTargetSides_ & PIN_BOTTOM) && x != parent_) {
      const int h = rect_.Height();
      rect_.top = (!x->IsVisibleInTree() && autoSnap) ? x->rect_.top : x->rect_.bottom;
      if (keepSize) rect_.bottom = rect_.top + h;
    }
  }
  if ((vertPinSides_ & PIN_BOTTOM) && bottomTarget_) {
    CControl* x = bottomTarget_;
    if ((vertTargetSides_ & PIN_TOP) && x != parent_) {
      const int h = rect_.Height();
      rect_.bottom = (!x->IsVisibleInTree() && autoSnap) ? x->rect_.bottom : x->rect_.top;
      if (keepSize) rect_.top = rect_.bottom - h;
    }
    if (vertTargetSides_ & PIN_BOTTOM) {
      const int h = rect_.Height();
      rect_.bottom = x == parent_ ? parent_->rect_.Height() : x->rect_.bottom;
      if (keepSize) rect_.top = rect_.bottom - h;
    }
  }
}

void CControl::ApplyAnchors() {
  const int parentWidth = parent_->rect_.Width();
  const int parentHeight = parent_->rect_.Height();
  if (!marginsComputed_) {
    // Margins are measured once, on the first anchored layout. For children of the main frame they
    // are measured against kAnchorReferenceWidth and kAnchorReferenceHeight rather than the
    // frame's current size.
    const bool frameChild = parent_->id_ == IDC_MAIN_FRAME;
    const int referenceWidth = frameChild ? kAnchorReferenceWidth : parentWidth;
    const int referenceHeight = frameChild ? kAnchorReferenceHeight : parentHeight;
    margins_ = {rect_.left, rect_.top, referenceWidth - rect_.right, referenceHeight - rect_.bottom};
    marginsComputed_ = true;
  }
  const int w = rect_.Width();
  const int h = rect_.Height();
  if (anchors_ & ANCHOR_LEFT) rect_.left = margins_.left;
  if (anchors_ & ANCHOR_TOP) rect_.top = margins_.top;
  if (anchors_ & ANCHOR_RIGHT) {
    // Example: parent 400 wide, right margin 20, width 60, anchored right only: right becomes 380
    // and left 320. Anchored left and right, the control stretches instead.
    rect_.right = parentWidth - margins_.right;
    if (!(anchors_ & ANCHOR_LEFT)) rect_.left = rect_.right - w;
  }
  if (anchors_ & ANCHOR_BOTTOM) {
    rect_.bottom = parentHeight - margins_.bottom;
    if (!(anchors_ & ANCHOR_TOP)) rect_.top = rect_.bottom - h;
  }
}

void CControl::ApplyPositioning() {
  const Rect& p = parent_->rect_;
  const Rect& previous = parent_->previousRect_;
  const int w = rect_.Width();
  const int h = rect_.Height();
  if (positioning_ & POS_RESIZE) {
    // POS_RESIZE grows the control by how far the parent's right and bottom moved since the
    // parent's previousRect_ was saved.
    rect_.right += p.right - previous.right;
    rect_.bottom += p.bottom - previous.bottom;
  }
  if (positioning_ & POS_HORZ) {
    // Example: parent 300 wide, control 100 wide: left 100, right 200. An odd difference rounds
    // toward zero.
    rect_.left = (p.Width() - w) / 2;
    rect_.right = rect_.left + w;
  }
  if (positioning_ & POS_VERT) {
    rect_.top = (p.Height() - h) / 2;
    rect_.bottom = rect_.top + h;
  }
  if (positioning_ & POS_MOVEH) {
    // POS_MOVEH shifts the control by the change in parent width, keeping its distance to the
    // parent's right side.
    const int d = p.Width() - previous.Width();
    rect_.left += d;
    rect_.right += d;
  }
  if (positioning_ & POS_MOVEV) {
    const int d = p.Height() - previous.Height();
    rect_.top += d;
    rect_.bottom += d;
  }
}

void CControl::PaintFocus(QPainter& painter, bool showFocus) const {
  if (!focused_ || !showFocus) return;
  const Rect a = AbsoluteRect();
  // Example: an absolute rectangle 10,10,110,40 with insets of 2 on each side draws 12,12,108,38.
  DrawFocusRect(painter, {a.left + focusAdjust_.left, a.top + focusAdjust_.top,
                          a.right - focusAdjust_.right, a.bottom - focusAdjust_.bottom});
}

void CControl::PaintChildren(QPainter& painter, bool showFocus) {
  for (const auto& child : children_) child->Paint(painter, showFocus);
}

}  // namespace velmorax
