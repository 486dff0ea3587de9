/*
 * Keeps an RGB32 copy of the picture and paints it through a cached back buffer, which is rebuilt
 * only when a setter has marked it dirty or a scroll position has moved. Layout and size-mode
 * changes go through PlaceScrollBars, which shows the bars only in natural mode when the picture
 * overflows and ranges them by the hidden amount. The other modes place the picture with
 * ScaledPictureRect. The mouse handlers act on the link only inside the area the bars leave free.
 */
#include "skin/PictureBox.h"

#include <algorithm>

#include "skin/Drawing.h"
#include "skin/ScrollBar.h"
#include "skin/SkinHost.h"

namespace velmorax {

CPictureBox::CPictureBox() {
  vBar_ = static_cast<CVScrollbar*>(AddChild(std::make_unique<CVScrollbar>(this)));
  hBar_ = static_cast<CHScrollbar*>(AddChild(std::make_unique<CHScrollbar>(this)));
}

void CPictureBox::SetPicture(const QImage& pictureOrNull) {
  if (pictureOrNull.isNull()) {
    picture_ = QImage();
  } else {
    // The copy keeps the source's size but is always RGB32, whatever format came in.
    picture_ = QImage(pictureOrNull.size(), QImage::Format_RGB32);
    picture_.fill(Qt::black);
    QPainter painter(&picture_);
    painter.drawImage(0, 0, pictureOrNull);
  }
  dirty_ = true;
  // It toggles and notifies only when visibility disagrees with having a picture, so setting the
  // same state again sends no NC_VALUE_SET.
  if (hideWhenEmpty_ && IsVisibleInTree() != HasPicture()) {
    SetVisible(HasPicture());
    Notify(NC_VALUE_SET, this, 0, 0);
  }
  // A new picture size can change whether the bars are needed, so they are placed again.
  Layout();
}

void CPictureBox::SetSizeMode(int mode) {
  sizeMode_ = mode;
  PlaceScrollBars();
}

void CPictureBox::SetFillColour(ColorRef colour) {
  fillColour_ = colour;
  // Only the first call records the skin colour; later calls change just the colour that is
  // painted.
  if (!skinFillSet_) {
    skinFillColour_ = colour;
    skinFillSet_ = true;
  }
  dirty_ = true;
}

void CPictureBox::SetScrollBarImages(const std::string& up, const std::string& down,
                                     const std::string& left, const std::string& right,
                                     const std::string& vThumb, const std::string& vTrack,
                                     const std::string& hThumb, const std::string& hTrack) {
  vBar_->SetImages(up, down, vThumb, vTrack);
  hBar_->SetImages(left, right, hThumb, hTrack);
  // Laying the bars out now gives them the thickness their track images set, which PlaceScrollBars
  // reads as the bar width and height.
  vBar_->Layout();
  hBar_->Layout();
  // From here on the box places its bars itself (PlaceScrollBars).
  vBar_->ClearPins();
  hBar_->ClearPins();
  dirty_ = true;
  Layout();
}

int CPictureBox::VisibleWidth() const {
  return rect_.Width() - (vBar_->Visible() ? vBar_->GetRect().Width() : 0);
}

int CPictureBox::VisibleHeight() const {
  return rect_.Height() - (hBar_->Visible() ? hBar_->GetRect().Height() : 0);
}

// A hidden bar counts as position 0, so the other modes and fitting pictures ignore old positions.
int CPictureBox::HorizontalPosition() const { return hBar_->Visible() ? hBar_->Position() : 0; }
int CPictureBox::VerticalPosition() const { return vBar_->Visible() ? vBar_->Position() : 0; }

void CPictureBox::Layout() {
  CControl::Layout();
  PlaceScrollBars();
}

void CPictureBox::PlaceScrollBars() {
  const int width = rect_.Width();
  const int height = rect_.Height();
  const int barWidth = vBar_->GetRect().Width();
  const int barHeight = hBar_->GetRect().Height();
  const bool natural = HasPicture() && sizeMode_ == SIZE_NATURAL;
  // Each test uses the space left if the other bar were shown. For example, with a 200x150 box,
  // bars 16 thick and a 190x140 picture, 190 > 184 and 140 > 134, so both bars show.
  const bool showH = natural && picture_.width() > width - barWidth;
  const bool showV = natural && picture_.height() > height - barHeight;
  hBar_->SetVisible(showH);
  vBar_->SetVisible(showV);

  // Each bar stops short of the corner when the other is shown, so the two do not overlap.
  vBar_->SetRect({width - barWidth, 0, width, showH ? height - barHeight : height});
  hBar_->SetRect({0, height - barHeight, showV ? width - barWidth : width, height});
  vBar_->Layout();
  hBar_->Layout();
  if (natural) {
    if (showH) {
      // The range is the overflow in pixels, with one step per pixel.
      hBar_->SetRange(0, picture_.width() - VisibleWidth());
      hBar_->SetPage(1);
    }
    if (showV) {
      vBar_->SetRange(0, picture_.height() - VisibleHeight());
      vBar_->SetPage(1);
    }
  }
  dirty_ = true;
}

QRect CPictureBox::ScaledPictureRect() const {
  const int width = VisibleWidth();
  const int height = VisibleHeight();
  if (!HasPicture() || width <= 0 || height <= 0) return {};
  if (sizeMode_ == SIZE_STRETCH) return {0, 0, width, height};
  // The picture is scaled to the width first, then to the height if that overflows. With a visible
  // area of 200x100 and a 400x100 picture, 0.5 gives a height of 50 and stays, so the rectangle is
  // 200x50 at (0,25).
  double scale = static_cast<double>(width) / picture_.width();
  if (picture_.height() * scale >= height) scale = static_cast<double>(height) / picture_.height();
  // Fit mode never enlarges; zoom mode keeps a scale above 1.
  if (sizeMode_ == SIZE_FIT) scale = std::min(scale, 1.0);
  const double w = picture_.width() * scale;
  const double h = picture_.height() * scale;
  return {static_cast<int>(width / 2 - w * 0.5), static_cast<int>(height / 2 - h * 0.5),
          static_cast<int>(w), static_cast<int>(h)};
}

void CPictureBox::Paint(QPainter& painter, bool showFocus) {
  if (!visible_) return;
  const Rect a = AbsoluteRect();
  if (!HasPicture()) {
    FillSolid(painter, a, fillColour_);
  } else {
    const int h = HorizontalPosition();
    const int v = VerticalPosition();
    if (dirty_ || h != paintedHorizontal_ || v != paintedVertical_) {
      // The buffer has the whole box's size; the bars are painted over it afterwards.
      backBuffer_ =
          QImage(std::max(0, rect_.Width()), std::max(0, rect_.Height()), QImage::Format_RGB32);
      backBuffer_.fill(ToQColor(fillColour_));
      if (!backBuffer_.isNull()) {
        QPainter buffer(&backBuffer_);
        buffer.setRenderHint(QPainter::SmoothPixmapTransform);
        if (sizeMode_ == SIZE_NATURAL) {
          // The clip keeps the picture out from under the bars, and the negative offset brings the
          // scrolled-to part into view.
          buffer.setClipRect(QRect(0, 0, VisibleWidth(), VisibleHeight()));
          buffer.drawImage(-h, -v, picture_);
        } else {
          buffer.drawImage(ScaledPictureRect(), picture_);
        }
      }
      paintedHorizontal_ = h;
      paintedVertical_ = v;
      dirty_ = false;
    }
    painter.drawImage(a.left, a.top, backBuffer_);
  }
  vBar_->Paint(painter, showFocus);
  hBar_->Paint(painter, showFocus);
}

bool CPictureBox::InVisibleArea(int x, int y) const {
  const int left = AbsoluteLeft();
  const int top = AbsoluteTop();
  return x >= left && x < left + VisibleWidth() && y >= top && y < top + VisibleHeight();
}

CControl* CPictureBox::OnMouseMove(int x, int y, bool& handled) {
  // The hand shows only over the picture area, not over the bars; the base handler still runs.
  if (visible_ && enabled_ && !link_.empty() && InVisibleArea(x, y)) {
    if (SkinHost* host = Host()) host->SetCursor(IDC_HAND_CURSOR);
  }
  return CControl::OnMouseMove(x, y, handled);
}

CControl* CPictureBox::OnMouseDown(int x, int y, bool& handled) {
  if (visible_ && enabled_ && !link_.empty() && InVisibleArea(x, y)) {
    if (SkinHost* host = Host()) host->ActivateLink(link_);
  }
  return CControl::OnMouseDown(x, y, handled);
}

// A visible, enabled box claims every key without acting on it.
CControl* CPictureBox::OnKey(int, int) { return visible_ && enabled_ ? this : nullptr; }

}  // namespace velmorax
