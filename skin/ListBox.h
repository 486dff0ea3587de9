#pragma once
// CListbox: the slide list. In thumbnail mode each row shows a slide's picture scaled into the
// row with its number beside it, the selected row on the highlight colour; before that (text
// mode) rows are plain titles. A vertical scroll bar (a child) scrolls whole rows. Clicks and
// the arrow keys select rows and report NC_ROW_SELECTED with the row.
#include <string>
#include <vector>

#include <QFont>
#include <QImage>

#include "skin/Control.h"

namespace velmorax {

class CVScrollbar;

class CListbox : public CControl {
 public:
  CListbox();
  ControlType GetType() const override { return ControlType::ListBox; }
  void Paint(QPainter& painter, bool showFocus) override;
  void Layout() override;
  CControl* OnMouseDown(int x, int y, bool& handled) override;
  CControl* OnMouseMove(int x, int y, bool& handled) override;
  CControl* OnKey(int message, int virtualKey) override;

  void SetFontColour(ColorRef colour);
  void SetFillColour(ColorRef colour);
  void SetHighlightColour(ColorRef colour);
  // `size` in points; text rows become size + 8 pixels high.
  void SetFont(const std::string& face, int size, bool bold);
  void SetScrollBarImages(const std::string& up, const std::string& down, const std::string& thumb,
                          const std::string& track);
  // Leaves text mode for good. Thumbnails are kept at width x height; `reset` empties the list
  // first and makes room for `count` slides.
  void SetThumbnailMode(bool reset, int width, int height, int count);
  // A row: the title (the row's tooltip) and the slide's picture, scaled to the thumbnail
  // size; a null picture gives a black thumbnail.
  void AddItem(const std::string& title, const QImage& bitmapOrNull);
  void ReplaceImage(int row, const QImage& bitmapOrNull);
  void Clear();
  // Ignored for rows past the end.
  void SetSelection(int row);
  int Selection() const { return selection_; }
  // Scrolls so that the selected row is the first visible one (as far as the range allows).
  void EnsureSelectionVisible();
  // Thumbnail rows are three quarters of the row width (the list less the scroll bar).
  int RowHeight() const;
  CVScrollbar* ScrollBar() const { return scrollBar_; }

  bool TextMode() const { return textMode_; }
  int RowCount() const;
  int VisibleRows() const { return visibleRows_; }
  int HoverRow() const { return hoverRow_; }
  const std::vector<std::string>& Titles() const { return titles_; }
  const std::vector<QImage>& Thumbnails() const { return thumbnails_; }
  int ThumbnailWidth() const { return thumbWidth_; }
  int ThumbnailHeight() const { return thumbHeight_; }
  const QFont& Font() const { return font_; }
  ColorRef FillColour() const { return fillColour_; }
  ColorRef FontColour() const { return fontColour_; }
  ColorRef HighlightColour() const { return highlightColour_; }
  // The thumbnail's place inside a row: where a thumbnail drawn in a row of `rowWidth` x
  // `rowHeight` goes.
  QRect ThumbnailRect(int rowWidth, int rowHeight, bool selected) const;

 private:
  QImage MakeThumbnail(const QImage& bitmapOrNull) const;
  int ScrollPosition() const;
  int ScrollBarWidth() const;
  // The row under an absolute point of the list area, or -1.
  int RowAt(int y) const;
  bool OnScrollBar(int x, int y) const;
  void DrawThumbnailRows(QPainter& buffer, int rowWidth);
  void DrawTextRows(QPainter& buffer, int rowWidth);

  int selection_ = 0;
  bool textMode_ = true;
  ColorRef fillColour_ = 0;
  ColorRef fontColour_ = 0xFFFFFF;
  ColorRef highlightColour_ = 0x0000FF;
  QFont font_;
  std::vector<QImage> thumbnails_;
  std::vector<std::string> titles_;
  CVScrollbar* scrollBar_ = nullptr;
  int textRowHeight_ = -1;
  int thumbWidth_ = 0;
  int thumbHeight_ = 0;
  int visibleRows_ = 0;
  int hoverRow_ = -1;
  QImage backBuffer_;
  bool dirty_ = true;
  int paintedScrollPosition_ = -1;
};

}  // namespace velmorax
