// The slide list: row geometry, thumbnails drawn with their numbers, selection by mouse and
// arrow keys with scrolling, hover tooltips, and the plain text rows before thumbnail mode.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <QImage>
#include <QPainter>

#include "skin/ListBox.h"
#include "skin/RootControl.h"
#include "skin/ScrollBar.h"
#include "tests/skin/SkinTestSupport.h"
#include "tests/support/TempDir.h"

namespace velmorax {
namespace {

using test::Notice;

// These colours match the images and colours set in the fixture, so painted pixels can be compared
// with == directly. kGrey is the canvas behind the list.
constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kRed = 0xFFFF0000;
constexpr QRgb kGreen = 0xFF00FF00;
constexpr QRgb kTrack = 0xFF123456;
constexpr QRgb kFill = 0xFF282828;
constexpr QRgb kHighlight = 0xFF0000C0;
constexpr QRgb kGrey = 0xFF808080;

// Builds a single-colour opaque image, used for scroll-bar parts and for slide pictures.
QImage Solid(int w, int h, QRgb colour) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(colour);
  return image;
}

// Tests whether any pixel in the rectangle has the colour. Both edges are included, because
// QRect::right() and bottom() are left + width - 1 and top + height - 1. It is used where the
// exact pixels of drawn text cannot be pinned down.
bool AnyPixel(const QImage& image, QRgb colour, const QRect& within) {
  for (int y = within.top(); y <= within.bottom(); ++y) {
    for (int x = within.left(); x <= within.right(); ++x) {
      if (image.pixel(x, y) == colour) return true;
    }
  }
  return false;
}

// A 280 x 400 list at (10, 20) with a 17-pixel scroll bar: rows of 195 pixels.
class ListBoxTest : public ::testing::Test {
 protected:
  static constexpr int kLeft = 10;
  static constexpr int kTop = 20;

  // The list is 280 wide and the bar is 17, which leaves rows 263 wide. Every geometry number
  // below comes from that 263.
  ListBoxTest() {
    root_.Resize(640, 480);
    // Records every notification sent through the root, so tests can compare the exact code,
    // control and arguments.
    root_.SetDispatcher([this](int code, CControl* control, int x, int y) {
      notices_.push_back({code, control, x, y});
      return 0;
    });
    // The root owns the list. The fixture keeps only a raw pointer, which stays valid as long as
    // root_ does.
    list_ = static_cast<CListbox*>(root_.AddChild(std::make_unique<CListbox>()));
    list_->SetRect({kLeft, kTop, kLeft + 280, kTop + 400});
    // The scroll bar takes file paths, so each image is written to the temporary directory first.
    // With these images the bar comes out 17 pixels wide, as the first test checks.
    list_->SetScrollBarImages(
        Save("up.png", Solid(68, 17, kWhite)), Save("down.png", Solid(68, 17, kWhite)),
        Save("thumb.png", Solid(68, 10, kWhite)), Save("track.png", Solid(17, 1, kTrack)));
    // The 10-point font sets the text-mode row height.
    list_->SetFont("DejaVu Sans", 10, true);
    list_->SetFillColour(MakeColorRef(0x28, 0x28, 0x28));
    list_->SetHighlightColour(MakeColorRef(0, 0, 0xC0));
  }

  // Writes the image as PNG in the temporary directory and returns its path. A failed write is
  // recorded, but the path is still returned.
  std::string Save(const std::string& name, const QImage& image) {
    const std::string path = dir_.File(name);
    EXPECT_TRUE(image.save(QString::fromStdString(path), "PNG"));
    return path;
  }

  // Thumbnail mode with 104 x 78 thumbnails and `count` slides, each a solid picture.
  void AddSlides(int count) {
    // Passing true both switches to thumbnail mode and resets the list (see the test below), so
    // each call starts from an empty list.
    list_->SetThumbnailMode(true, 104, 78, count);
    // Slides cycle red, green, blue, yellow. Slide i gets colour i % 4, so with four slides the
    // fourth is yellow.
    const QRgb colours[] = {kRed, kGreen, 0xFF0000FF, 0xFFFFFF00};
    for (int i = 0; i < count; ++i) {
      // Source pictures are 208 x 156, twice the thumbnail size. Titles are 1-based ("Slide 1")
      // and serve as tooltips.
      list_->AddItem("Slide " + std::to_string(i + 1), Solid(208, 156, colours[i % 4]));
    }
    // Row height, page and visible rows are only recomputed here, so tests that add rows must call
    // Layout before checking them.
    list_->Layout();
  }

  // The list is painted onto a grey 640 x 480 canvas, so any grey pixel is one the list left
  // untouched.
  QImage Paint(bool showFocus = false) {
    QImage target(640, 480, QImage::Format_RGB32);
    target.fill(kGrey);
    QPainter painter(&target);
    list_->Paint(painter, showFocus);
    return target;
  }

  // The centre of row `visibleRow` (counted from the first one shown), absolute.
  static QPoint RowCentre(int visibleRow) {
    // Rows begin 2 pixels below the list's top. 97 is half of the 195-pixel row, rounded down. x =
    // 100 falls inside the thumbnail and well left of the bar.
    return {kLeft + 100, kTop + 2 + visibleRow * 195 + 97};
  }

  test::TempDir dir_;
  CRootControl root_;
  CListbox* list_ = nullptr;
  std::vector<Notice> notices_;
};

TEST_F(ListBoxTest, ThumbnailRowsAreThreeQuartersOfTheRowWidthAndThumbnailsFitInThem) {
  EXPECT_EQ(list_->ScrollBar()->GetRect().Width(), 17);
  EXPECT_EQ(list_->RowHeight(), 18);  // text rows: 10 pt + 8
  AddSlides(1);
  EXPECT_EQ(list_->RowHeight(), 195);  // (263 / 4) * 3

  struct Case {
    int thumbWidth, thumbHeight;
    bool selected;
    QRect expected;
  };
  // The row is 195 high. Where the height limits, the picture gets y = 10 and 175 pixels, so 10 +
  // 175 + 10 = 195. For 50 x 100 the width is 50 * 175 / 100 = 87.5, truncated to 87. A selected
  // row shifts the picture 2 pixels right and down.
  for (const Case& c : std::vector<Case>{
           {104, 78, false, {30, 19, 208, 156}},
           {104, 78, true, {32, 21, 208, 156}},
           {50, 100, false, {91, 10, 87, 175}},  // too tall for the width: fitted to the height
           {10, 10, false, {47, 10, 175, 175}},  // small thumbnails are enlarged
       }) {
    SCOPED_TRACE(testing::Message() << c.thumbWidth << "x" << c.thumbHeight << " " << c.selected);
    list_->SetThumbnailMode(false, c.thumbWidth, c.thumbHeight, 0);
    EXPECT_EQ(list_->ThumbnailRect(263, 195, c.selected), c.expected);
  }

  // A width of 117 minus the 17-pixel bar gives rows 100 wide, so the thumbnail row is (100 / 4) *
  // 3 = 75.
  list_->SetRect({kLeft, kTop, kLeft + 117, kTop + 400});  // 100-pixel rows: (100 / 4) * 3
  list_->Layout();
  EXPECT_EQ(list_->RowHeight(), 75);
}

// Every stored thumbnail is scaled to the thumbnail size and converted to opaque RGB32. An image
// with alpha still keeps its colour, and a null image becomes black.
TEST_F(ListBoxTest, ThumbnailsAreKeptAtTheThumbnailSizeAndMissingOnesAreBlack) {
  list_->SetThumbnailMode(true, 104, 78, 2);
  QImage withAlpha(30, 20, QImage::Format_ARGB32);
  withAlpha.fill(QColor(0, 255, 0));
  list_->AddItem("One", withAlpha);
  list_->AddItem("Two", QImage());
  ASSERT_EQ(list_->Thumbnails().size(), 2u);
  for (const QImage& thumb : list_->Thumbnails()) {
    EXPECT_EQ(thumb.size(), QSize(104, 78));
    EXPECT_EQ(thumb.format(), QImage::Format_RGB32);
  }
  EXPECT_EQ(list_->Thumbnails()[0].pixel(52, 39), kGreen);
  EXPECT_EQ(list_->Thumbnails()[1].pixel(52, 39), kBlack);
  // The bar's maximum counts rows, not pixels.
  EXPECT_EQ(list_->ScrollBar()->Maximum(), 2);

  list_->ReplaceImage(1, Solid(10, 10, kRed));
  // An index beyond the last row is ignored: nothing is replaced and no row is added.
  list_->ReplaceImage(5, Solid(10, 10, kRed));  // no such row: ignored
  EXPECT_EQ(list_->Thumbnails()[1].pixel(52, 39), kRed);
  EXPECT_EQ(list_->Thumbnails().size(), 2u);

  list_->SetThumbnailMode(true, 104, 78, 2);  // reset empties the list
  EXPECT_TRUE(list_->Titles().empty());
  EXPECT_TRUE(list_->Thumbnails().empty());
  EXPECT_EQ(list_->ScrollBar()->Maximum(), 0);
}

// With three rows and a page of two, the third row is only partly visible.
TEST_F(ListBoxTest, PaintsRowsWithShadowedThumbnailsNumbersAndTheSelectedRowRaised) {
  AddSlides(3);
  list_->SetSelection(1);
  const QImage frame = Paint();
  const int row0 = kTop + 2;
  const int row1 = kTop + 2 + 195;

  EXPECT_EQ(frame.pixel(kLeft + 5, kTop), kFill);  // above the first row
  EXPECT_EQ(frame.pixel(kLeft + 5, row0 + 100), kFill);
  // Row 0, not selected: picture at (30, 19), outline just outside, shadow 2 pixels down-right.
  EXPECT_EQ(frame.pixel(kLeft + 30, row0 + 19), kRed);
  // The picture occupies x 30..237 (30 + 208 - 1) and y 19..174. The black outline sits at x 29
  // and x 238, the 2-pixel shadow reaches x 239 and y 176, and x 240 and y 177 show the fill
  // again.
  EXPECT_EQ(frame.pixel(kLeft + 237, row0 + 174), kRed);
  EXPECT_EQ(frame.pixel(kLeft + 29, row0 + 100), kBlack);
  EXPECT_EQ(frame.pixel(kLeft + 238, row0 + 100), kBlack);
  EXPECT_EQ(frame.pixel(kLeft + 239, row0 + 100), kBlack);  // shadow
  EXPECT_EQ(frame.pixel(kLeft + 240, row0 + 100), kFill);
  EXPECT_EQ(frame.pixel(kLeft + 100, row0 + 176), kBlack);
  EXPECT_EQ(frame.pixel(kLeft + 100, row0 + 177), kFill);
  // Its number in the box left of the picture.
  EXPECT_TRUE(AnyPixel(frame, kWhite, QRect(kLeft + 2, row0 + 5, 26, 25)));
  // The number is drawn only near the top of the box left of the picture, so nothing white appears
  // lower down in that strip.
  EXPECT_FALSE(AnyPixel(frame, kWhite, QRect(kLeft + 2, row0 + 40, 26, 100)));
  // Row 1, selected: on the highlight, picture at (32, 21), no shadow.
  EXPECT_EQ(frame.pixel(kLeft + 5, row1 + 100), kHighlight);
  // The selected picture at (32, 21) still has its outline at x 31. x 241 shows the highlight,
  // where an unselected row would have shadow and fill.
  EXPECT_EQ(frame.pixel(kLeft + 32, row1 + 21), kGreen);
  EXPECT_EQ(frame.pixel(kLeft + 31, row1 + 21), kBlack);
  EXPECT_EQ(frame.pixel(kLeft + 241, row1 + 100), kHighlight);
  EXPECT_TRUE(AnyPixel(frame, kWhite, QRect(kLeft + 2, row1 + 5, 28, 25)));
  // Row 2 starts at 392 and is cut at the list's bottom; the scroll bar is on the right.
  EXPECT_EQ(frame.pixel(kLeft + 5, kTop + 399), kFill);
  EXPECT_EQ(frame.pixel(kLeft + 5, kTop + 400), kGrey);
  // x = kLeft + 270 lies in the bar (263..279). The thumb covers the top part of the track for
  // page 2 of 3, so y = 350 shows track. x = kLeft + 280 is outside the list.
  EXPECT_EQ(frame.pixel(kLeft + 270, kTop + 350), kTrack);  // below the thumb (2 rows of 3)
  EXPECT_EQ(frame.pixel(kLeft + 280, kTop + 350), kGrey);
}

TEST_F(ListBoxTest, SlideWithoutThumbnailShowsBlackWithItsNumber) {
  list_->SetThumbnailMode(true, 104, 78, 1);
  list_->AddItem("Blank", QImage());
  list_->Layout();
  // Indices past the last row are ignored, while -1 clears the selection.
  list_->SetSelection(1);  // ignored: there is one row
  EXPECT_EQ(list_->Selection(), 0);
  list_->SetSelection(-1);  // nothing selected: the row is drawn unselected
  const QImage frame = Paint();
  EXPECT_EQ(frame.pixel(kLeft + 100, kTop + 2 + 100), kBlack);
  // A missing thumbnail is drawn black with its outline and shadow like any other, so x 240 is
  // fill.
  EXPECT_EQ(frame.pixel(kLeft + 240, kTop + 2 + 100), kFill);
  EXPECT_TRUE(AnyPixel(frame, kWhite, QRect(kLeft + 2, kTop + 2 + 5, 26, 25)));
}

// The page counts whole rows: 400 / 195 = 2. The visible count also includes a partly shown row,
// but only if that row starts above the bottom edge (row 2 starts at 392) and only if the slide
// exists.
TEST_F(ListBoxTest, LayoutSetsThePageAndTheVisibleRows) {
  struct Case {
    int height;
    int slides;
    int page;
    int visible;
  };
  for (const Case& c :
       std::vector<Case>{{400, 5, 2, 3}, {390, 5, 2, 2}, {100, 5, 0, 1}, {400, 1, 2, 1}}) {
    SCOPED_TRACE(testing::Message() << c.height << " " << c.slides);
    list_->SetRect({kLeft, kTop, kLeft + 280, kTop + c.height});
    AddSlides(c.slides);
    EXPECT_EQ(list_->ScrollBar()->Page(), c.page);
    EXPECT_EQ(list_->ScrollBar()->Maximum(), c.slides);
    EXPECT_EQ(list_->VisibleRows(), c.visible);
  }
  // The visible rows stop at the last slide when scrolled.
  list_->SetRect({kLeft, kTop, kLeft + 280, kTop + 400});
  AddSlides(5);
  // With 5 rows and a page of 2 the highest position is 3, so 3 is kept and only slides 4 and 5
  // remain visible.
  list_->ScrollBar()->SetPosition(3);
  list_->Layout();
  EXPECT_EQ(list_->ScrollBar()->Position(), 3);
  EXPECT_EQ(list_->VisibleRows(), 2);
}

TEST_F(ListBoxTest, ClickSelectsTheRowUnderThePointerAndReportsIt) {
  AddSlides(5);
  bool handled = false;
  const QPoint second = RowCentre(1);
  // A click on a row selects it, marks the event handled and notifies NC_ROW_SELECTED with the row
  // index as the first argument.
  EXPECT_EQ(list_->OnMouseDown(second.x(), second.y(), handled), list_);
  EXPECT_TRUE(handled);
  EXPECT_EQ(list_->Selection(), 1);
  EXPECT_EQ(notices_, (std::vector<Notice>{{NC_ROW_SELECTED, list_, 1, 0}}));

  // Scrolled by two rows, the first visible row is slide 3.
  notices_.clear();
  // The row under the pointer is the visible row plus the scroll position: 0 + 2 = 2.
  list_->ScrollBar()->SetPosition(2);
  const QPoint first = RowCentre(0);
  list_->OnMouseDown(first.x(), first.y(), handled);
  EXPECT_EQ(list_->Selection(), 2);
  EXPECT_EQ(notices_, (std::vector<Notice>{{NC_ROW_SELECTED, list_, 2, 0}}));

  // On the scroll bar the bar takes the click; outside the list nothing does.
  notices_.clear();
  handled = false;
  // x = kLeft + 275 is inside the bar, so the hit goes to one of its children and the selection
  // does not change.
  CControl* hit = list_->OnMouseDown(kLeft + 275, kTop + 100, handled);
  ASSERT_NE(hit, nullptr);
  EXPECT_NE(hit, list_);
  EXPECT_EQ(list_->OnMouseDown(kLeft + 300, kTop + 100, handled), nullptr);
  EXPECT_EQ(list_->Selection(), 2);
  EXPECT_TRUE(notices_.empty());
}

TEST_F(ListBoxTest, ClickBelowTheLastRowChangesNothing) {
  AddSlides(1);
  bool handled = false;
  const QPoint below = RowCentre(1);
  // A click below the last row is still taken by the list and marked handled, but it selects
  // nothing and sends no notice.
  EXPECT_EQ(list_->OnMouseDown(below.x(), below.y(), handled), list_);
  EXPECT_TRUE(handled);
  EXPECT_EQ(list_->Selection(), 0);
  EXPECT_TRUE(notices_.empty());

  list_->SetEnabled(false);
  const QPoint first = RowCentre(0);
  // A disabled list takes no clicks and returns nullptr.
  EXPECT_EQ(list_->OnMouseDown(first.x(), first.y(), handled), nullptr);
  EXPECT_TRUE(notices_.empty());
}

TEST_F(ListBoxTest, HoverShowsTheRowTitleAsTooltip) {
  AddSlides(2);
  bool handled = false;
  struct Step {
    QPoint at;
    int hoverRow;
    std::string tooltip;
    bool tooltipReset;  // a new row asks for the tooltip to be shown afresh
  };
  // Moving within the same row keeps the tooltip shown. Entering a new row, or leaving all rows (y
  // = kTop + 395 lies in the row-2 area, which has no slide), clears TooltipShown so the tooltip
  // is shown afresh.
  for (const Step& step : std::vector<Step>{{RowCentre(0), 0, "Slide 1", true},
                                            {RowCentre(0) + QPoint(0, 40), 0, "Slide 1", false},
                                            {RowCentre(1), 1, "Slide 2", true},
                                            {{kLeft + 100, kTop + 395}, -1, "", true}}) {
    SCOPED_TRACE(step.tooltip);
    list_->SetTooltipShown(true);
    handled = false;
    EXPECT_EQ(list_->OnMouseMove(step.at.x(), step.at.y(), handled), list_);
    EXPECT_TRUE(handled);
    EXPECT_EQ(list_->HoverRow(), step.hoverRow);
    EXPECT_EQ(list_->TooltipText(), step.tooltip);
    EXPECT_EQ(list_->TooltipShown(), !step.tooltipReset);
  }
  // Over the scroll bar and outside the list the hover row goes.
  for (const QPoint away : {QPoint(kLeft + 275, kTop + 100), QPoint(kLeft + 300, kTop + 100)}) {
    list_->OnMouseMove(RowCentre(0).x(), RowCentre(0).y(), handled);
    ASSERT_EQ(list_->HoverRow(), 0);
    list_->OnMouseMove(away.x(), away.y(), handled);
    EXPECT_EQ(list_->HoverRow(), -1);
  }
}

TEST_F(ListBoxTest, ArrowKeysMoveTheSelectionScrollAndReport) {
  // Four rows with a page of two give a highest scroll position of 2.
  AddSlides(4);  // page of 2 rows
  struct Step {
    int key;
    int selection;
    int scroll;
  };
  // The scroll position moves only when the selection would leave the view: down to row 2 gives
  // position 1, up to row 2 stays at 2, up to row 1 gives 1. Every key-down sends NC_ROW_SELECTED,
  // even when the selection does not change.
  const std::vector<Step> steps = {
      {VK_DOWN, 1, 0}, {VK_DOWN, 2, 1},
      {VK_DOWN, 3, 2}, {VK_DOWN, 3, 2},  // the last row stays selected and is still reported
      {VK_UP, 2, 2},   {VK_UP, 1, 1},
      {VK_UP, 0, 0},   {VK_UP, 0, 0}};
  for (const Step& step : steps) {
    SCOPED_TRACE(testing::Message() << step.key << " to " << step.selection);
    notices_.clear();
    EXPECT_EQ(list_->OnKey(WM_KEYDOWN, step.key), list_);
    EXPECT_EQ(list_->Selection(), step.selection);
    EXPECT_EQ(list_->ScrollBar()->Position(), step.scroll);
    EXPECT_EQ(notices_, (std::vector<Notice>{{NC_ROW_SELECTED, list_, step.selection, 0}}));
  }
  notices_.clear();
  // Key-up and keys other than the arrows are still taken by the list, but they neither move the
  // selection nor notify.
  EXPECT_EQ(list_->OnKey(WM_KEYUP, VK_DOWN), list_);
  EXPECT_EQ(list_->OnKey(WM_KEYDOWN, VK_RETURN), list_);
  EXPECT_EQ(list_->Selection(), 0);
  EXPECT_TRUE(notices_.empty());
}

TEST_F(ListBoxTest, PaintFollowsScrollingAndShowsFocusOnTheSelectedRow) {
  AddSlides(4);  // red, green, blue, yellow
  // SetSelection does not scroll, so slide 1 is still at the top.
  list_->SetSelection(3);
  EXPECT_EQ(Paint().pixel(kLeft + 100, RowCentre(0).y()), kRed);
  // The selection is row 3, but the highest position is 4 - 2 = 2, so row 3 ends up second from
  // the top.
  list_->EnsureSelectionVisible();  // as far as the range allows: slides 3 and 4 at the top
  EXPECT_EQ(list_->ScrollBar()->Position(), 2);
  QImage frame = Paint();
  EXPECT_EQ(frame.pixel(kLeft + 100, RowCentre(0).y()), 0xFF0000FFu);
  EXPECT_EQ(frame.pixel(kLeft + 100, RowCentre(1).y()), 0xFFFFFF00u);
  // Scrolling with the bar alone redraws the rows too.
  list_->ScrollBar()->SetPosition(1);
  EXPECT_EQ(Paint().pixel(kLeft + 100, RowCentre(0).y()), kGreen);
  list_->ScrollBar()->SetPosition(2);

  // The pale colour that the focus marking is searched for. It must appear only when the list has
  // focus and Paint is asked to show it.
  const QRgb focusDots = 0xFFC8C8C8;
  const int selectedTop = kTop + 2 + 195;
  // This frame was painted before focus was set. The selected row (row 3, second from the top)
  // shows no focus marking.
  EXPECT_FALSE(AnyPixel(frame, focusDots, QRect(kLeft, selectedTop, 263, 10)));
  list_->OnSetFocus();
  list_->SetFocusAdjust({3, 4, 3, 4});
  EXPECT_FALSE(AnyPixel(Paint(false), focusDots, QRect(kLeft, selectedTop, 263, 10)));
  frame = Paint(true);
  // The focus adjustment moves the marking 3 pixels in from the left and 4 down from the row's
  // top, so the first 4 lines of the row stay free of it.
  EXPECT_TRUE(AnyPixel(frame, focusDots, QRect(kLeft + 3, selectedTop + 4, 250, 1)));
  EXPECT_FALSE(AnyPixel(frame, focusDots, QRect(kLeft, selectedTop, 263, 4)));
}

TEST_F(ListBoxTest, TextModeListsTitlesOnTextRows) {
  // Adding rows without ever calling SetThumbnailMode leaves the list in text mode.
  for (const char* title : {"Introduction", "Agenda", "Results"}) list_->AddItem(title, QImage());
  list_->SetFontColour(MakeColorRef(255, 0, 0));
  list_->Layout();
  EXPECT_TRUE(list_->TextMode());
  EXPECT_EQ(list_->RowHeight(), 18);
  // The page is 400 / 18 = 22 text rows.
  EXPECT_EQ(list_->ScrollBar()->Page(), 400 / 18);
  // With three rows, index 3 is ignored and the selection stays at its first value, 0.
  list_->SetSelection(3);
  EXPECT_EQ(list_->Selection(), 0);
  list_->SetSelection(2);
  EXPECT_EQ(list_->Selection(), 2);

  const QImage frame = Paint();
  for (int row = 0; row < 3; ++row) {
    SCOPED_TRACE(row);
    // Text rows start right at the list's top, with no 2-pixel offset. Row n spans kTop + 18n to
    // kTop + 18n + 17.
    const QRect text(kLeft, kTop + row * 18, 150, 18);
    EXPECT_TRUE(AnyPixel(frame, kRed, text));  // left-aligned: the title starts at the left
    EXPECT_EQ(frame.pixel(kLeft + 250, kTop + row * 18 + 9), row == 2 ? kHighlight : kFill);
  }
  // Three rows end at 3 * 18 = 54, so no title colour appears below that.
  EXPECT_FALSE(AnyPixel(frame, kRed, QRect(kLeft, kTop + 54, 263, 300)));

  bool handled = false;
  // y = kTop + 27 is the middle of text row 1.
  list_->OnMouseDown(kLeft + 50, kTop + 18 + 9, handled);
  EXPECT_EQ(list_->Selection(), 1);
  EXPECT_EQ(notices_, (std::vector<Notice>{{NC_ROW_SELECTED, list_, 1, 0}}));
}

}  // namespace
}  // namespace velmorax
