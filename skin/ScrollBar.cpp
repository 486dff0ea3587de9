#include "skin/ScrollBar.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "skin/Button.h"
#include "skin/StretchButton.h"

namespace velmorax {
namespace {

// A thumb that would come out shorter than kShortThumbLimit pixels is drawn kShortThumb long, so
// that it stays easy to grab.
constexpr int kShortThumbLimit = 9;
constexpr int kShortThumb = 8;
// Pixels of the thumb image kept unstretched at each end.
constexpr int kThumbCap = 2;

}  // namespace

CScrollbarBase::CScrollbarBase(CControl* owner, bool horizontal)
    : horizontal_(horizontal), owner_(owner) {
  auto first = std::make_unique<CBitMapButton>();
  first_ = first.get();
  first_->SetId(kFirstButtonId);
  AddChild(std::move(first));
  auto second = std::make_unique<CBitMapButton>();
  second_ = second.get();
  second_->SetId(kSecondButtonId);
  AddChild(std::move(second));
  // The thumb reports press and drag so that the bar can move it with the mouse.
  auto thumb = std::make_unique<CStretchButton>();
  thumb_ = thumb.get();
  thumb_->SetId(kThumbId);
  thumb_->SetCaps(kThumbCap, kThumbCap);
  thumb_->SetReportPresses(true);
  thumb_->SetHorizontal(horizontal);
  AddChild(std::move(thumb));

  if (horizontal) {
    SetHorizontalPin(PIN_LEFT, PIN_LEFT, owner);
    SetHorizontalPin(PIN_RIGHT, PIN_RIGHT, owner);
    SetVerticalPin(PIN_BOTTOM | PIN_KEEPSIZE, PIN_BOTTOM, owner);
  } else {
    SetVerticalPin(PIN_BOTTOM, PIN_BOTTOM, owner);
    SetVerticalPin(PIN_TOP, PIN_TOP, owner);
    SetHorizontalPin(PIN_RIGHT | PIN_KEEPSIZE, PIN_RIGHT, owner);
  }
}

void CScrollbarBase::SetImages(const std::string& first, const std::string& second,
                               const std::string& thumb, const std::string& track) {
  first_->SetRect({});
  first_->SetBitmap(first, CT_SHOT);
  second_->SetRect({});
  second_->SetBitmap(second, CT_SHOT);
  if (horizontal_) {
    second_->SetHorizontalPin(PIN_RIGHT | PIN_KEEPSIZE, PIN_RIGHT, this);
  } else {
    second_->SetVerticalPin(PIN_BOTTOM | PIN_KEEPSIZE, PIN_BOTTOM, this);
  }
  thumb_->SetBitmap(thumb, CT_SHOT);
  track_.Load(track);

  const int ownerWidth = owner_ ? owner_->GetRect().Width() : 0;
  const int ownerHeight = owner_ ? owner_->GetRect().Height() : 0;
  if (horizontal_) {
    rect_ = {0, ownerHeight - track_.Height(), 0, ownerHeight};
  } else {
    rect_ = {ownerWidth - track_.Width(), 0, ownerWidth, 0};
  }
}

void CScrollbarBase::SetRange(int minimum, int maximum) {
  minimum_ = minimum;
  maximum_ = maximum;
  ClampPosition();
  UpdateThumb();
}

void CScrollbarBase::SetPage(int page) {
  page_ = page;
  ClampPosition();
  UpdateThumb();
}

void CScrollbarBase::SetPosition(int position) {
  position_ = position;
  ClampPosition();
  UpdateThumb();
}

void CScrollbarBase::ScrollBy(int delta) { SetPosition(position_ + delta); }

void CScrollbarBase::ClampPosition() {
  if (position_ < minimum_) {
    position_ = minimum_;
  } else if (page_ >= maximum_ - minimum_) {
    position_ = minimum_;  // everything fits: nothing to scroll
  } else if (position_ + page_ > maximum_) {
    position_ = maximum_ - page_;
  }
}

void CScrollbarBase::SetAlong(Rect& r, int start, int end) const {
  if (horizontal_) {
    r.left = start;
    r.right = end;
  } else {
    r.top = start;
    r.bottom = end;
  }
}

int CScrollbarBase::LocalAlong(int x, int y) const {
  return horizontal_ ? x - AbsoluteLeft() : y - AbsoluteTop();
}

void CScrollbarBase::Layout() {
  CControl::Layout();
  // The track fills the space between the arrows, as thick as they are; so does the thumb.
  const Rect& a = first_->GetRect();
  const Rect& b = second_->GetRect();
  if (horizontal_) {
    trackRect_ = {a.right, a.top, b.left, a.bottom};
    thumbRect_.top = trackRect_.top;
    thumbRect_.bottom = trackRect_.bottom;
  } else {
    trackRect_ = {a.left, a.bottom, a.right, b.top};
    thumbRect_.left = trackRect_.left;
    thumbRect_.right = trackRect_.right;
  }
  UpdateThumb();
}

// The thumb's length shows the page against the whole range, its place the position. When the
// page covers the range there is nothing to scroll: the thumb goes and the bar is disabled.
void CScrollbarBase::UpdateThumb() {
  const std::int64_t range = std::int64_t{maximum_} - minimum_;
  const int trackStart = Start(trackRect_);
  const int trackLength = End(trackRect_) - trackStart;
  if (page_ >= range) {
    SetAlong(thumbRect_, trackStart, trackStart);
    thumb_->SetRect(thumbRect_);
    thumb_->SetVisible(false);
    SetEnabled(false);
    return;
  }
  int length = static_cast<int>(page_ * std::int64_t{trackLength} / range);
  if (length < kShortThumbLimit) length = kShortThumb;
  const int start = trackStart + static_cast<int>(std::int64_t{trackLength - length} *
                                                  (position_ - minimum_) / (range - page_));
  SetAlong(thumbRect_, start, start + length);
  thumb_->SetVisible(true);
  SetEnabled(true);
  thumb_->SetRect(thumbRect_);
}

// Follows the mouse with the thumb (kept inside the track) and takes the position the thumb's
// place stands for: the nearest one when a step is two pixels or more, else the one below.
void CScrollbarBase::DragThumb(int mouseAlong) {
  const int trackStart = Start(trackRect_);
  const int trackEnd = End(trackRect_);
  const int length = End(thumbRect_) - Start(thumbRect_);
  int start = mouseAlong - grabOffset_;
  if (start + length > trackEnd) start = trackEnd - length;
  if (start < trackStart) start = trackStart;
  SetAlong(thumbRect_, start, start + length);

  const std::int64_t steps = std::int64_t{maximum_} - page_ - minimum_;
  const std::int64_t room = trackEnd - trackStart - length;
  if (room == 0 || steps == 0) {
    position_ = minimum_;
  } else {
    position_ =
        minimum_ + static_cast<int>(((start - trackStart) + room / (2 * steps)) * steps / room);
  }
  thumb_->SetRect(thumbRect_);
}

CControl* CScrollbarBase::OnMouseDown(int x, int y, bool& handled) {
  if (visible_ && enabled_) {
    const int localX = x - AbsoluteLeft();
    const int localY = y - AbsoluteTop();
    if (trackRect_.Contains(localX, localY)) {
      // A click on the track beside the thumb pages towards the click, keeping one line of
      // overlap.
      const int along = horizontal_ ? localX : localY;
      if (along < Start(thumbRect_)) {
        ScrollBy(1 - page_);
        handled = true;
        return this;
      }
      if (along >= End(thumbRect_)) {
        ScrollBy(page_ - 1);
        handled = true;
        return this;
      }
    }
  }
  return CControl::OnMouseDown(x, y, handled);
}

void CScrollbarBase::SetEnabled(bool enabled) {
  CControl::SetEnabled(enabled);
  for (const auto& child : children_) child->SetEnabled(enabled);
}

int CScrollbarBase::Notify(int code, CControl* control, int x, int y) {
  if (control == first_ && code == NC_CLICKED) {
    if (position_ > minimum_) {
      --position_;
      UpdateThumb();
    }
  } else if (control == second_ && code == NC_CLICKED) {
    if (position_ + page_ < maximum_) {
      ++position_;
      UpdateThumb();
    }
  } else if (control == thumb_ && code == NC_PRESSED) {
    grabOffset_ = LocalAlong(x, y) - Start(thumbRect_);
  } else if (control == thumb_ && code == NC_DRAGGED) {
    DragThumb(LocalAlong(x, y));
  }
  return 0;
}

void CScrollbarBase::Paint(QPainter& painter, bool showFocus) {
  if (!visible_) return;
  const Rect a = AbsoluteRect();
  if (horizontal_) {
    for (int x = a.left; track_.Width() > 0 && x < a.right; x += track_.Width()) {
      track_.Draw(painter, x, a.top, std::min(track_.Width(), a.right - x), track_.Height());
    }
  } else {
    for (int y = a.top; track_.Height() > 0 && y < a.bottom; y += track_.Height()) {
      track_.Draw(painter, a.left, y, track_.Width(), std::min(track_.Height(), a.bottom - y));
    }
  }
  PaintChildren(painter, showFocus);
}

}  // namespace velmorax
