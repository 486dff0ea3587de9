// Panels and the splitter: background pictures placed and tiled, fills, the window region cut
// along magenta pixels, and dragging the splitter within its range.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <QImage>
#include <QPainter>
#include <QRegion>

#include "skin/Container.h"
#include "skin/RootControl.h"
#include "skin/SkinHost.h"
#include "skin/Splitter.h"
#include "tests/skin/SkinTestSupport.h"
#include "tests/support/TempDir.h"

namespace velmorax {
namespace {

using test::Notice;
using test::RecordingHost;

// Fully opaque colours in QRgb form, alpha FF, so pixel() results compare directly.
constexpr QRgb kRed = 0xFFFF0000;
constexpr QRgb kGreen = 0xFF00FF00;
constexpr QRgb kBlue = 0xFF0000FF;
constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kGrey = 0xFF808080;  // the frame's background before a paint
constexpr QRgb kMagenta = 0xFFFF00FF;

// A w x h picture in `body` whose first column is `edge`: every tile start shows as an edge
// column.
QImage EdgedImage(int w, int h, QRgb body, QRgb edge) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(body);
  for (int y = 0; y < h; ++y) image.setPixel(0, y, edge);
  return image;
}

class SkinPanels : public ::testing::Test {
 protected:
  // The root is sized to match PaintFrame's 640 x 480 target; each report to the root is kept with
  // the control it names.
  SkinPanels() {
    root_.Resize(640, 480);
    root_.SetHost(&host_);
    root_.SetDispatcher([this](int code, CControl* control, int x, int y) {
      notices_.push_back({code, control, x, y});
      return 0;
    });
  }

  // Saved as PNG in the test's temporary directory; a failed save fails the test here through
  // EXPECT rather than later as a failed load.
  std::string SavePicture(const std::string& name, const QImage& image) {
    const std::string path = dir_.File(name);
    EXPECT_TRUE(image.save(QString::fromStdString(path), "PNG"));
    return path;
  }

  template <typename T>
  T* Add(CControl& parent, const Rect& rect) {
    // AddChild returns the child as a CControl*; the static_cast back to T holds because the child
    // was made as T just above.
    auto* control = static_cast<T*>(parent.AddChild(std::make_unique<T>()));
    // The rect is given after adding, in the parent's coordinates: a child at (10, 10) inside a
    // panel at (10, 10) paints at (20, 20).
    control->SetRect(rect);
    return control;
  }

  // Paints `control` into a grey frame-sized target.
  QImage PaintFrame(CControl& control) {
    // Nothing else paints into the target, so kGrey marks every pixel the control left alone.
    QImage target(640, 480, QImage::Format_RGB32);
    target.fill(kGrey);
    QPainter painter(&target);
    control.Paint(painter, false);
    return target;
  }

  test::TempDir dir_;
  RecordingHost host_;
  CRootControl root_;
  std::vector<Notice> notices_;
};

// --- container background ---

TEST_F(SkinPanels, ContainerTilesPicturesFromItsCornerAndCutsTheLastCopy) {
  // A green picture with a red first column, so every place a copy starts shows red.
  const std::string tile = SavePicture("tile.png", EdgedImage(30, 10, kGreen, kRed));
  auto* panel = Add<CContainer>(root_, {20, 40, 120, 75});  // 100 x 35
  ASSERT_TRUE(panel->AddImage(tile, 7, 9, TILE_HORIZONTAL, false, false));
  ASSERT_TRUE(panel->AddImage(tile, 0, 0, TILE_VERTICAL, false, false));
  const QImage frame = PaintFrame(*panel);

  // Across the top: copies start at 0, 30, 60 and 90 whatever the entry's own x and y say.
  for (int x = 0; x < 100; ++x) {
    SCOPED_TRACE(x);
    // Row 45 is 5 rows into the 10-row strip; red at x = 0, 30, 60 and 90.
    EXPECT_EQ(frame.pixel(20 + x, 40 + 5), x % 30 == 0 ? kRed : kGreen);
  }
  EXPECT_EQ(frame.pixel(120, 45), kGrey);  // the last copy is cut at the edge
  // Down the left side: 30-wide copies at rows 0, 10, 20 and a 5-row piece at 30.
  for (int y = 10; y < 35; ++y) {
    SCOPED_TRACE(y);
    EXPECT_EQ(frame.pixel(20, 40 + y), kRed);
    EXPECT_EQ(frame.pixel(20 + 29, 40 + y), kGreen);
    EXPECT_EQ(frame.pixel(20 + 30, 40 + y), kBlack);  // no fill: the background is black
  }
  // Row 75 is outside: the rect's right and bottom are exclusive, and the last vertical piece ends
  // at row 74.
  EXPECT_EQ(frame.pixel(20, 75), kGrey);
  // Nothing paints left of the container.
  EXPECT_EQ(frame.pixel(19, 50), kGrey);
}

TEST_F(SkinPanels, ContainerPlacesPicturesAtTheirPositionOrCentredWhenAdded) {
  const std::string block = SavePicture("block.png", EdgedImage(30, 10, kGreen, kRed));
  auto* panel = Add<CContainer>(root_, {0, 0, 101, 51});
  panel->SetFillColour(MakeColorRef(0, 0, 255));
  // TILE_NONE places the picture at the entry's own (5, 6) from the container's corner.
  ASSERT_TRUE(panel->AddImage(block, 5, 6, TILE_NONE, false, false));
  // Centred across 101: (101 - 30) / 2 = 35; down 51: (51 - 10) / 2 = 20.
  ASSERT_TRUE(panel->AddImage(block, 0, 40, TILE_NONE, true, false));
  // The last flag centres only down: x stays 60 and y becomes 20, so rows 20 to 29 hold it.
  ASSERT_TRUE(panel->AddImage(block, 60, 0, TILE_NONE, false, true));
  // The centred place is worked out once: a wider container later keeps it.
  panel->SetRect({0, 0, 301, 251});
  const QImage frame = PaintFrame(*panel);

  struct Expect {
    int x, y;
    QRgb colour;
  };
  // Each copy's red column marks its left edge at (5, 6), (35, 40) and (60, 20); blue just outside
  // shows the fill, and grey at 301 shows the widened rect is painted to 300 and no further.
  for (const Expect& e : std::vector<Expect>{{5, 6, kRed},
                                             {6, 6, kGreen},
                                             {34, 15, kGreen},
                                             {4, 6, kBlue},
                                             {5, 5, kBlue},
                                             {35, 40, kRed},
                                             {34, 40, kBlue},
                                             {64, 49, kGreen},
                                             {65, 49, kBlue},
                                             {60, 20, kRed},
                                             {60, 19, kBlue},
                                             {60, 30, kBlue},
                                             {300, 250, kBlue},
                                             {301, 250, kGrey}}) {
    SCOPED_TRACE(testing::Message() << e.x << "," << e.y);
    EXPECT_EQ(frame.pixel(e.x, e.y), e.colour);
  }
}

TEST_F(SkinPanels, ContainerLeavesOutPicturesThatDoNotLoadAndHonoursTransparentColours) {
  QImage keyed = EdgedImage(10, 10, kGreen, kRed);
  // Row 4 turns magenta from column 3 on, leaving the red edge pixel at (0, 4) as it was.
  for (int x = 3; x < 10; ++x) keyed.setPixel(x, 4, kMagenta);
  const std::string keyedPath = SavePicture("keyed.png", keyed);
  test::WriteFile(dir_.File("broken.png"), "not a picture");

  auto* panel = Add<CContainer>(root_, {0, 0, 20, 20});
  panel->SetFillColour(MakeColorRef(0, 0, 255));
  // Neither a missing file nor a non-picture adds an entry, as the count of zero confirms.
  EXPECT_FALSE(panel->AddImage(dir_.File("missing.png"), 0, 0, TILE_NONE, false, false));
  EXPECT_FALSE(panel->AddImage(dir_.File("broken.png"), 0, 0, TILE_NONE, false, false));
  EXPECT_EQ(panel->Images().Entries().size(), 0u);
  ASSERT_TRUE(panel->AddImage(keyedPath, 0, 0, TILE_NONE, false, false));
  // The transparent colour is set on the stored entry after adding; its magenta pixels then show
  // what lies beneath.
  panel->Images().Entries().back().image.SetTransparentColour(MakeColorRef(255, 0, 255));

  const QImage frame = PaintFrame(*panel);
  EXPECT_EQ(frame.pixel(5, 4), kBlue);  // see-through to the fill
  EXPECT_EQ(frame.pixel(5, 3), kGreen);
  EXPECT_EQ(frame.pixel(0, 4), kRed);
}

TEST_F(SkinPanels, ContainerRedrawsItsBackgroundWhenContentOrSizeChanges) {
  const std::string tile = SavePicture("tile.png", EdgedImage(30, 10, kGreen, kRed));
  auto* panel = Add<CContainer>(root_, {0, 0, 50, 20});
  EXPECT_EQ(PaintFrame(*panel).pixel(10, 10), kBlack);  // nothing set yet: black

  panel->SetFillColour(MakeColorRef(0, 0, 255));
  EXPECT_EQ(PaintFrame(*panel).pixel(10, 10), kBlue);
  ASSERT_TRUE(panel->AddImage(tile, 0, 0, TILE_HORIZONTAL, false, false));
  QImage frame = PaintFrame(*panel);
  // The 50-wide panel holds copies at 0 and 30, the second cut after 20 columns; 60 is outside.
  EXPECT_EQ(frame.pixel(30, 5), kRed);
  EXPECT_EQ(frame.pixel(60, 5), kGrey);

  panel->SetRect({0, 0, 90, 20});  // wider: the tiles reach the new edge
  frame = PaintFrame(*panel);
  EXPECT_EQ(frame.pixel(60, 5), kRed);
  // Below the 10-row tiles the fill shows.
  EXPECT_EQ(frame.pixel(89, 15), kBlue);

  panel->ClearImages();
  frame = PaintFrame(*panel);
  // With the pictures gone only the fill is drawn.
  EXPECT_EQ(frame.pixel(30, 5), kBlue);

  panel->SetVisible(false);
  // A hidden container paints nothing, leaving the grey target.
  EXPECT_EQ(PaintFrame(*panel).pixel(30, 5), kGrey);
}

TEST_F(SkinPanels, ContainerPaintsItsChildrenOverItsBackgroundInOrder) {
  auto* outer = Add<CContainer>(root_, {10, 10, 110, 110});
  outer->SetFillColour(MakeColorRef(0, 0, 255));
  // Children's rects are relative to outer, so first covers 20 to 59 and second 40 to 79 in the
  // frame.
  auto* first = Add<CContainer>(*outer, {10, 10, 50, 50});
  first->SetFillColour(MakeColorRef(255, 0, 0));
  auto* second = Add<CContainer>(*outer, {30, 30, 70, 70});
  second->SetFillColour(MakeColorRef(0, 255, 0));

  const QImage frame = PaintFrame(*outer);
  EXPECT_EQ(frame.pixel(15, 15), kBlue);
  EXPECT_EQ(frame.pixel(25, 25), kRed);    // first child at 10 + 10
  EXPECT_EQ(frame.pixel(45, 45), kGreen);  // the second overlaps the first
  EXPECT_EQ(frame.pixel(79, 79), kGreen);
  // Right and bottom are exclusive: 80 is past the second child, where outer's fill shows.
  EXPECT_EQ(frame.pixel(80, 80), kBlue);
}

// --- window region ---

TEST_F(SkinPanels, RegionShapingContainerCutsOutItsMagentaRuns) {
  // Key pixels in separate runs on different rows, with gaps between them.
  QImage mask(8, 4, QImage::Format_RGB32);
  // Green elsewhere, so only the eight magenta pixels can be cut.
  mask.fill(kGreen);
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{
           {0, 0}, {1, 0}, {2, 0}, {5, 0}, {6, 0}, {3, 1}, {7, 3}, {0, 3}}) {
    mask.setPixel(x, y, kMagenta);
  }
  const std::string maskPath = SavePicture("mask.png", mask);
  // The picture lands at (20 + 2, 30 + 1) = (22, 31), so mask pixel (x, y) maps to (22 + x, 31 +
  // y).
  auto* frameLeft = Add<CContainer>(root_, {20, 30, 60, 70});
  // Only containers with this flag cut the region; the blue fill is not magenta, so only the
  // picture's pixels count.
  frameLeft->SetModifyRegion(true);
  frameLeft->SetFillColour(MakeColorRef(0, 0, 255));
  ASSERT_TRUE(frameLeft->AddImage(maskPath, 2, 1, TILE_NONE, false, false));
  // Painted before AdjustRegion, as every region check in this file does.
  PaintFrame(*frameLeft);

  QRegion region(0, 0, 640, 480);
  frameLeft->AdjustRegion(region, 640, 480);
  QRegion expected(0, 0, 640, 480);
  // Row 0's pixels 0 to 2 make one 3-wide run at 22, pixels 5 and 6 a 2-wide run at 27; (3, 1)
  // gives (25, 32); (7, 3) and (0, 3) give (29, 34) and (22, 34).
  for (const QRect& run : {QRect(22, 31, 3, 1), QRect(27, 31, 2, 1), QRect(25, 32, 1, 1),
                           QRect(29, 34, 1, 1), QRect(22, 34, 1, 1)}) {
    expected -= run;
  }
  EXPECT_EQ(region, expected);

  // The cut follows the picture: without it nothing is cut.
  frameLeft->ClearImages();
  PaintFrame(*frameLeft);
  region = QRegion(0, 0, 640, 480);
  frameLeft->AdjustRegion(region, 640, 480);
  EXPECT_EQ(region, QRegion(0, 0, 640, 480));
}

TEST_F(SkinPanels, RegionIsCutOnlyByShapingContainersAnywhereInTheTreeThatAreShown) {
  auto* outer = Add<CContainer>(root_, {10, 10, 110, 110});
  outer->SetFillColour(MakeColorRef(255, 0, 255));  // magenta, but the outer panel keeps its shape
  // Placed at (10 + 5, 10 + 5) with size 10 x 3, the only rect the expected region loses.
  auto* caption = Add<CContainer>(*outer, {5, 5, 15, 8});
  caption->SetFillColour(MakeColorRef(255, 0, 255));
  caption->SetModifyRegion(true);
  auto* hidden = Add<CContainer>(*outer, {50, 50, 60, 60});
  hidden->SetFillColour(MakeColorRef(255, 0, 255));
  hidden->SetModifyRegion(true);
  PaintFrame(*outer);
  // Hidden after the paint, it still cuts nothing.
  hidden->SetVisible(false);

  QRegion region(0, 0, 640, 480);
  outer->AdjustRegion(region, 640, 480);
  EXPECT_EQ(region, QRegion(0, 0, 640, 480) - QRegion(15, 15, 10, 3));
}

// --- splitter ---

TEST_F(SkinPanels, SplitterFillsItselfAndTilesAlongItsEdges) {
  // A 4 x 6 tile, red in its first column.
  const std::string tile = SavePicture("tile.png", EdgedImage(4, 6, kGreen, kRed));
  auto* splitter = Add<CSplitter>(root_, {300, 10, 310, 30});  // 10 x 20
  ASSERT_TRUE(splitter->AddImage(tile, 3, 2, TILE_VERTICAL, false, false));
  ASSERT_TRUE(splitter->AddImage(tile, 0, 12, TILE_HORIZONTAL, false, false));
  QImage frame = PaintFrame(*splitter);

  EXPECT_EQ(frame.pixel(305, 11), kBlack);  // black fill even without a fill colour
  EXPECT_EQ(frame.pixel(309, 29), kBlack);
  EXPECT_EQ(frame.pixel(310, 20), kGrey);
  // Vertical tiles at the left edge (not the entry's x), from the top.
  EXPECT_EQ(frame.pixel(300, 10), kRed);
  // Row 21 lies in the second copy, rows 16 to 21, whose first column is red too.
  EXPECT_EQ(frame.pixel(300, 21), kRed);
  EXPECT_EQ(frame.pixel(303, 10), kGreen);
  // The tile is 4 wide, so column 304 is past it and shows the black fill.
  EXPECT_EQ(frame.pixel(304, 10), kBlack);
  // Horizontal tiles at the entry's y: copies at 0, 4, 8 (the last cut to 2 columns).
  for (const int x : {0, 4, 8}) EXPECT_EQ(frame.pixel(300 + x, 10 + 12), kRed) << x;
  // Row 17 is the tile's last row (12 + 5); row 18 is below it.
  EXPECT_EQ(frame.pixel(309, 10 + 17), kGreen);
  EXPECT_EQ(frame.pixel(306, 10 + 18), kBlack);

  splitter->SetFillColour(MakeColorRef(0, 0, 255));
  frame = PaintFrame(*splitter);
  // Once a fill colour is set it replaces the black.
  EXPECT_EQ(frame.pixel(306, 11), kBlue);
}

TEST_F(SkinPanels, SplitterDragMovesItWithinItsRangeAndReportsEachMove) {
  auto* splitter = Add<CSplitter>(root_, {300, 0, 306, 400});
  // A new splitter is vertical and moves left and right.
  ASSERT_EQ(splitter->Orientation(), CSplitter::ORIENT_VERTICAL);
  bool handled = false;
  // The press is taken, marked handled, hides the tooltip and reports NC_PRESSED with the mouse
  // point.
  EXPECT_EQ(splitter->OnMouseDown(302, 50, handled), splitter);
  EXPECT_TRUE(handled);
  EXPECT_EQ(splitter->State(), CSplitter::STATE_PRESSED);
  EXPECT_EQ(host_.hides, 1);
  EXPECT_EQ(notices_, (std::vector<Notice>{{NC_PRESSED, splitter, 302, 50}}));

  splitter->OnMouseEnter();  // the frame keeps the pressed control hovered while it drags
  struct Step {
    int mouseX;
    int left;
  };
  // The default range is 280 to 480.
  for (const Step& step : std::vector<Step>{{600, 480}, {350, 350}, {100, 280}, {480, 480}}) {
    SCOPED_TRACE(step.mouseX);
    notices_.clear();
    handled = false;
    splitter->OnMouseMove(step.mouseX, 70, handled);
    EXPECT_TRUE(handled);
    EXPECT_EQ(splitter->GetRect(), (Rect{step.left, 0, step.left + 6, 400}));
    // Each move reports NC_SPLITTER_MOVED once, with (0, 0) rather than the mouse point, even when
    // clamped.
    EXPECT_EQ(notices_, (std::vector<Notice>{{NC_SPLITTER_MOVED, splitter, 0, 0}}));
  }

  notices_.clear();
  // Released over itself at 482: NC_RELEASED with the mouse point, then the over state since it is
  // still hovered.
  EXPECT_EQ(splitter->OnMouseUp(482, 70, handled), splitter);
  EXPECT_EQ(notices_, (std::vector<Notice>{{NC_RELEASED, splitter, 482, 70}}));
  EXPECT_EQ(splitter->State(), CSplitter::STATE_OVER);
}

TEST_F(SkinPanels, HorizontalSplitterMovesUpAndDownWithinItsOwnRange) {
  auto* splitter = Add<CSplitter>(root_, {0, 200, 640, 205});
  // Horizontal orientation moves the top edge with the mouse y; SetRange replaces the default 280
  // to 480.
  splitter->SetOrientation(CSplitter::ORIENT_HORIZONTAL);
  splitter->SetRange(100, 300);
  bool handled = false;
  splitter->OnMouseDown(10, 202, handled);
  splitter->OnMouseEnter();
  for (const auto& [mouseY, top] :
       std::vector<std::pair<int, int>>{{40, 100}, {250, 250}, {900, 300}}) {
    splitter->OnMouseMove(999, mouseY, handled);  // the x of the mouse plays no part
    // 40 clamps to 100 and 900 to 300; the height of 5 is kept.
    EXPECT_EQ(splitter->GetRect(), (Rect{0, top, 640, top + 5})) << mouseY;
  }
}

TEST_F(SkinPanels, SplitterMovesOnlyWhilePressedAndHoveredAndReleasesOnlyOverItself) {
  auto* splitter = Add<CSplitter>(root_, {300, 0, 306, 400});
  bool handled = false;
  splitter->OnMouseEnter();
  splitter->OnMouseMove(303, 10, handled);  // hovering without a press moves nothing
  EXPECT_EQ(splitter->GetRect().left, 300);
  EXPECT_EQ(splitter->State(), CSplitter::STATE_NORMAL);

  splitter->OnMouseDown(303, 10, handled);
  notices_.clear();
  // The mouse at 200 is left of the splitter's 300 to 305, so the release is not taken and the
  // press stays.
  EXPECT_EQ(splitter->OnMouseUp(200, 10, handled), nullptr);  // released elsewhere
  EXPECT_EQ(splitter->State(), CSplitter::STATE_PRESSED);
  EXPECT_TRUE(notices_.empty());

  splitter->OnMouseLeave();
  splitter->OnMouseMove(400, 10, handled);  // pressed but not hovered: the press is dropped
  EXPECT_EQ(splitter->State(), CSplitter::STATE_NORMAL);
  EXPECT_EQ(splitter->GetRect().left, 300);
  // With no press, a release over itself is still answered but reports nothing.
  EXPECT_EQ(splitter->OnMouseUp(303, 10, handled), splitter);
  EXPECT_TRUE(notices_.empty());  // no release without a press
  EXPECT_EQ(splitter->State(), CSplitter::STATE_NORMAL);

  // Disabled and shown, then enabled and hidden: either alone makes it refuse the press.
  for (const bool enabled : {false, true}) {
    splitter->SetEnabled(enabled);
    splitter->SetVisible(!enabled);
    EXPECT_EQ(splitter->OnMouseDown(303, 10, handled), nullptr);
    EXPECT_EQ(splitter->State(), CSplitter::STATE_NORMAL);
  }
  EXPECT_TRUE(notices_.empty());
}

TEST_F(SkinPanels, SplitterClicksWithTheEnterKey) {
  auto* splitter = Add<CSplitter>(root_, {300, 0, 306, 400});
  EXPECT_EQ(splitter->OnKey(WM_KEYUP, VK_RETURN), splitter);
  EXPECT_TRUE(notices_.empty());  // a release without a press

  for (const bool hovered : {false, true}) {
    SCOPED_TRACE(hovered);
    notices_.clear();
    // The Enter key presses whether or not it is hovered; the release then returns it to over or
    // normal to match.
    hovered ? splitter->OnMouseEnter() : splitter->OnMouseLeave();
    const int hidesBefore = host_.hides;
    EXPECT_EQ(splitter->OnKey(WM_KEYDOWN, VK_RETURN), splitter);
    EXPECT_EQ(splitter->State(), CSplitter::STATE_PRESSED);
    EXPECT_EQ(host_.hides, hidesBefore + 1);
    splitter->OnKey(WM_KEYUP, VK_RETURN);
    EXPECT_EQ(notices_, (std::vector<Notice>{{NC_CLICKED, splitter, 0, 0}}));
    EXPECT_EQ(splitter->State(), hovered ? CSplitter::STATE_OVER : CSplitter::STATE_NORMAL);
  }
  notices_.clear();
  // Other keys neither press nor report.
  splitter->OnKey(WM_KEYDOWN, VK_DOWN);
  splitter->OnKey(WM_KEYUP, VK_DOWN);
  EXPECT_TRUE(notices_.empty());
  EXPECT_NE(splitter->State(), CSplitter::STATE_PRESSED);
}

}  // namespace
}  // namespace velmorax
