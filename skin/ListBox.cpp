/*
 * A scrollable list drawn either as text rows or as thumbnail rows, with a vertical scroll bar it
 * owns as a child. Setters and row changes only mark the list dirty. Paint redraws an off-screen
 * back buffer when it is dirty or the scroll position has moved, then draws the focus outline and
 * the scroll bar on top. Mouse and key handlers map positions to rows through RowHeight and the
 * scroll position, change the selection and notify NC_ROW_SELECTED.
 */
#include "skin/ListBox.h"

#include <algorithm>

#include "skin/Drawing.h"
#include "skin/ScrollBar.h"
#include "skin/SkinFont.h"

namespace velmorax {
namespace {

// Thumbnail rows: the rows start this far down the list.
constexpr int kFirstRowTop = 2;
// Room around the thumbnail in a row: the number column on the left, margins elsewhere.
constexpr int kThumbBoxWidthLess = 55;
constexpr int kThumbBoxHeightLess = 20;
constexpr int kThumbLeft = 30;
constexpr int kThumbTop = 10;
// The selected thumbnail sits this much lower and further right, where the shadow would be.
constexpr int kSelectedShift = 2;
constexpr int kShadowOffset = 2;
// The slide number's box (left, top, bottom; its right edge is kNumberGap left of the picture).
constexpr int kNumberLeft = 2;
constexpr int kNumberTop = 5;
constexpr int kNumberBottom = 30;
constexpr int kNumberGap = 2;
// Text rows: a font's rows are this much taller than its point size; titles start this far in.
constexpr int kTextRowPadding = 8;
constexpr int kTextIndent = 2;

}  // namespace

CListbox::CListbox() {
  font_.setStyleStrategy(QFont::PreferAntialias);
  // AddChild keeps ownership of the scroll bar; the raw pointer kept here stays valid for as long
  // as the child lives.
  scrollBar_ = static_cast<CVScrollbar*>(AddChild(std::make_unique<CVScrollbar>(this)));
}

void CListbox::SetFontColour(ColorRef colour) {
  fontColour_ = colour;
  dirty_ = true;
}

void CListbox::SetFillColour(ColorRef colour) {
  fillColour_ = colour;
  dirty_ = true;
}

void CListbox::SetHighlightColour(ColorRef colour) {
  highlightColour_ = colour;
  dirty_ = true;
}

void CListbox::SetFont(const std::string& face, int size, bool bold) {
  font_ = MakeSkinFont(face, PointsToPixels(size), bold, kListFaceLength);
  // Text row height comes from the point size, not the pixel size: size 14 gives rows 22 pixels
  // high.
  textRowHeight_ = size + kTextRowPadding;
  dirty_ = true;
}

void CListbox::SetScrollBarImages(const std::string& up, const std::string& down,
                                  const std::string& thumb, const std::string& track) {
  scrollBar_->SetImages(up, down, thumb, track);
}

void CListbox::SetThumbnailMode(bool reset, int width, int height, int count) {
  textMode_ = false;
  thumbWidth_ = width;
  thumbHeight_ = height;
  if (reset) {
    Clear();
    // A negative count reserves nothing. Without reset the existing rows stay, and their pictures
    // keep the size they were made with.
    thumbnails_.reserve(static_cast<std::size_t>(std::max(0, count)));
    titles_.reserve(static_cast<std::size_t>(std::max(0, count)));
  }
  dirty_ = true;
}

// Stored thumbnails are made at add time. A zero thumbnail size gives a null image, a null input
// gives a black picture, and anything else is stretched to exactly the thumbnail size, ignoring
// aspect ratio.
QImage CListbox::MakeThumbnail(const QImage& bitmapOrNull) const {
  if (thumbWidth_ <= 0 || thumbHeight_ <= 0) return QImage();  // text mode keeps no pictures
  if (bitmapOrNull.isNull()) {
    QImage black(thumbWidth_, thumbHeight_, QImage::Format_RGB32);
    black.fill(Qt::black);
    return black;
  }
  return bitmapOrNull
      .scaled(thumbWidth_, thumbHeight_, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
      .convertToFormat(QImage::Format_RGB32);
}

void CListbox::AddItem(const std::string& title, const QImage& bitmapOrNull) {
  titles_.push_back(title);
  thumbnails_.push_back(MakeThumbnail(bitmapOrNull));
  // The scroll range runs from 0 to the number of rows.
  scrollBar_->SetRange(0, static_cast<int>(thumbnails_.size()));
  dirty_ = true;
}

void CListbox::ReplaceImage(int row, const QImage& bitmapOrNull) {
  if (row < 0 || row >= static_cast<int>(thumbnails_.size())) return;
  thumbnails_[static_cast<std::size_t>(row)] = MakeThumbnail(bitmapOrNull);
  dirty_ = true;
}

void CListbox::Clear() {
  titles_.clear();
  thumbnails_.clear();
  selection_ = 0;
  hoverRow_ = -1;
  scrollBar_->SetRange(0, 0);
  scrollBar_->SetPosition(0);
  dirty_ = true;
}

int CListbox::RowCount() const {
  return static_cast<int>(textMode_ ? titles_.size() : thumbnails_.size());
}

void CListbox::SetSelection(int row) {
  // A row at or past the row count is ignored, but the list is still marked dirty.
  if (row < RowCount()) selection_ = row;
  dirty_ = true;
}

void CListbox::EnsureSelectionVisible() {
  // Layout runs first so the scroll bar's page matches the current size before the selection is
  // scrolled to.
  Layout();
  scrollBar_->SetPosition(selection_);
}

int CListbox::ScrollPosition() const { return scrollBar_->Position(); }
int CListbox::ScrollBarWidth() const { return scrollBar_->GetRect().Width(); }

int CListbox::RowHeight() const {
  if (textMode_) return textRowHeight_;
  // Thumbnail rows are three quarters of the width left of the scroll bar: a width of 200 with a
  // 16-pixel bar gives 184 / 4 * 3 = 138.
  return ((rect_.Width() - ScrollBarWidth()) / 4) * 3;
}

void CListbox::Layout() {
  CControl::Layout();
  const int rowHeight = RowHeight();
  if (rowHeight <= 0) return;
  const int height = rect_.Height();
  const int fullRows = height / rowHeight;
  scrollBar_->SetPage(fullRows);
  // Visible rows include a partly shown last row, capped at the rows left after the scroll
  // position. A height of 300 with 138-pixel rows gives a page of 2 and 3 visible rows, but only 1
  // when 5 rows are scrolled to position 4.
  visibleRows_ = fullRows + (height % rowHeight != 0 ? 1 : 0);
  visibleRows_ = std::min(visibleRows_, RowCount() - ScrollPosition());
  scrollBar_->Layout();
  dirty_ = true;
}

QRect CListbox::ThumbnailRect(int rowWidth, int rowHeight, bool selected) const {
  if (thumbWidth_ <= 0 || thumbHeight_ <= 0) return {};
  const int boxWidth = rowWidth - kThumbBoxWidthLess;
  const int boxHeight = rowHeight - kThumbBoxHeightLess;
  // As wide as the box allows, unless that makes it too tall; small thumbnails grow too.
  float scale = static_cast<float>(boxWidth) / static_cast<float>(thumbWidth_);
  if (static_cast<float>(thumbHeight_) * scale >= static_cast<float>(boxHeight)) {
    scale = static_cast<float>(boxHeight) / static_cast<float>(thumbHeight_);
  }
  const int w = static_cast<int>(scale * static_cast<float>(thumbWidth_));
  const int h = static_cast<int>(scale * static_cast<float>(thumbHeight_));
  int x = boxWidth / 2 - w / 2 + kThumbLeft;
  int y = boxHeight / 2 - h / 2 + kThumbTop;
  if (selected) {
    x += kSelectedShift;
    y += kSelectedShift;
  }
  return {x, y, w, h};
}

void CListbox::DrawThumbnailRows(QPainter& buffer, int rowWidth) {
  const int rowHeight = RowHeight();
  if (rowHeight <= 0 || rowWidth <= 0) return;
  const int count = static_cast<int>(thumbnails_.size());
  // Each row is painted into its own image and then copied into the buffer. Rows start
  // kFirstRowTop down and stop once they pass the control's height.
  for (int i = ScrollPosition(), y = kFirstRowTop; i < count && y < rect_.Height();
       ++i, y += rowHeight) {
    const bool selected = i == selection_;
    QImage row(rowWidth, rowHeight, QImage::Format_RGB32);
    row.fill(ToQColor(selected ? highlightColour_ : fillColour_));
    {
      QPainter painter(&row);
      const QRect picture = ThumbnailRect(rowWidth, rowHeight, selected);
      // Only unselected rows get the shadow, because the selected picture is shifted onto the
      // shadow's place.
      if (!selected) painter.fillRect(picture.translated(kShadowOffset, kShadowOffset), Qt::black);
      painter.setRenderHint(QPainter::SmoothPixmapTransform);
      painter.drawImage(picture, thumbnails_[static_cast<std::size_t>(i)]);
      painter.setPen(Qt::black);
      painter.setBrush(Qt::NoBrush);
      painter.drawRect(picture.adjusted(-1, -1, 0, 0));  // the pen runs just outside the picture
      // A rect built from two points includes both corners, hence the -1 on the right and bottom
      // edges.
      const QRect number(QPoint(kNumberLeft, kNumberTop),
                         QPoint(picture.left() - kNumberGap - 1, kNumberBottom - 1));
      DrawCentredText(painter, number, QString::number(i + 1), font_, fontColour_);
    }
    buffer.drawImage(0, y, row);
  }
}

void CListbox::DrawTextRows(QPainter& buffer, int rowWidth) {
  const int rowHeight = textRowHeight_;
  if (rowHeight <= 0 || rowWidth <= 0) return;
  const int count = static_cast<int>(titles_.size());
  buffer.save();
  buffer.setFont(font_);
  buffer.setPen(ToQColor(fontColour_));
  // Text rows start at the very top, without kFirstRowTop, which the focus outline in Paint
  // mirrors.
  for (int i = ScrollPosition(), y = 0; i < count && y < rect_.Height(); ++i, y += rowHeight) {
    const QRect row(0, y, rowWidth, rowHeight);
    if (i == selection_) buffer.fillRect(row, ToQColor(highlightColour_));
    buffer.drawText(row.adjusted(kTextIndent, 0, 0, 0),
                    Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                    QString::fromStdString(titles_[static_cast<std::size_t>(i)]));
  }
  buffer.restore();
}

void CListbox::Paint(QPainter& painter, bool showFocus) {
  if (!visible_) return;
  // A scroll change made through the scroll bar does not mark the list dirty, so it is detected
  // here by comparing with the last painted position.
  if (ScrollPosition() != paintedScrollPosition_) dirty_ = true;
  const Rect a = AbsoluteRect();
  FillSolid(painter, a, fillColour_);
  const int rowWidth = rect_.Width() - ScrollBarWidth();
  if (dirty_) {
    backBuffer_ =
        QImage(std::max(0, rect_.Width()), std::max(0, rect_.Height()), QImage::Format_RGB32);
    backBuffer_.fill(ToQColor(fillColour_));
    if (!backBuffer_.isNull()) {
      QPainter buffer(&backBuffer_);
      if (textMode_) {
        DrawTextRows(buffer, rowWidth);
      } else {
        DrawThumbnailRows(buffer, rowWidth);
      }
    }
    paintedScrollPosition_ = ScrollPosition();
    dirty_ = false;
  }
  painter.drawImage(a.left, a.top, backBuffer_);

  const int rowHeight = RowHeight();
  // The focus outline is drawn only when the selection is at or below the first shown row, and
  // only while its top stays above the control's bottom.
  if (focused_ && showFocus && rowHeight > 0 && selection_ >= ScrollPosition()) {
    const int top =
        a.top + (textMode_ ? 0 : kFirstRowTop) + (selection_ - ScrollPosition()) * rowHeight;
    if (top < a.bottom && selection_ < RowCount()) {
      DrawFocusRect(
          painter, {a.left + focusAdjust_.left, top + focusAdjust_.top,
                    a.left + rowWidth - focusAdjust_.right, top + rowHeight - focusAdjust_.bottom});
    }
  }
  // The scroll bar is painted here, after the rows and the focus outline, so it stays on top.
  scrollBar_->Paint(painter, showFocus);
}

bool CListbox::OnScrollBar(int x, int y) const {
  return scrollBar_->Visible() && scrollBar_->AbsoluteHitTest(x, y);
}

int CListbox::RowAt(int y) const {
  const int rowHeight = RowHeight();
  if (rowHeight <= 0) return -1;
  // y is measured from the control's absolute top without the kFirstRowTop offset. With 138-pixel
  // rows, scroll position 2 and y 150 pixels below the top, the result is row 3. A row past the
  // last thumbnail gives -1.
  const int row = ScrollPosition() + (y - AbsoluteTop()) / rowHeight;
  return row < static_cast<int>(thumbnails_.size()) ? row : -1;
}

CControl* CListbox::OnMouseMove(int x, int y, bool& handled) {
  if (!visible_ || !enabled_) {
    hoverRow_ = -1;
    return nullptr;
  }
  if (AbsoluteHitTest(x, y) && !OnScrollBar(x, y) && !thumbnails_.empty() && RowHeight() > 0) {
    const int row = RowAt(y);
    // The tooltip text changes only when the hovered row changes, and it is then marked as not
    // shown.
    if (row != hoverRow_) {
      SetTooltipText(row >= 0 ? titles_[static_cast<std::size_t>(row)] : std::string());
      SetTooltipShown(false);
    }
    hoverRow_ = row;
    handled = true;
    return this;
  }
  hoverRow_ = -1;
  // Outside the list, over the scroll bar, or with no rows, the base handler takes the move.
  return CControl::OnMouseMove(x, y, handled);
}

CControl* CListbox::OnMouseDown(int x, int y, bool& handled) {
  if (!visible_ || !enabled_) return nullptr;
  if (!AbsoluteHitTest(x, y) || OnScrollBar(x, y)) return CControl::OnMouseDown(x, y, handled);
  // A click inside the list but off any row is still consumed; selection needs both thumbnails and
  // titles.
  if (!thumbnails_.empty() && !titles_.empty()) {
    const int row = RowAt(y);
    if (row >= 0) {
      SetSelection(row);
      Notify(NC_ROW_SELECTED, this, selection_, 0);
    }
  }
  handled = true;
  return this;
}

CControl* CListbox::OnKey(int message, int virtualKey) {
  // Non-keydown messages and a hidden or disabled list return this without acting.
  if (!visible_ || !enabled_ || message != WM_KEYDOWN) return this;
  if (virtualKey == VK_UP) {
    selection_ = std::max(0, selection_ - 1);
    // Moving up past the first shown row scrolls up by one.
    if (selection_ < ScrollPosition()) scrollBar_->SetPosition(ScrollPosition() - 1);
    dirty_ = true;
    Notify(NC_ROW_SELECTED, this, selection_, 0);
  } else if (virtualKey == VK_DOWN) {
    const int count = RowCount();
    ++selection_;
    // For example, with 5 rows, selection 3 moves to 4 and then equals count - 1, so
    // SetSelection(4) keeps it there. The list scrolls by one when the selection reaches the
    // scroll position plus the page.
    if (selection_ >= count - 1) SetSelection(count - 1);
    if (selection_ >= ScrollPosition() + scrollBar_->Page())
      scrollBar_->SetPosition(ScrollPosition() + 1);
    dirty_ = true;
    Notify(NC_ROW_SELECTED, this, selection_, 0);
  }
  return this;
}

}  // namespace velmorax
