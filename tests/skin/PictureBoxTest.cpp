// Picture boxes: the four size modes, scrolling a natural-size picture, hiding while empty,
// fill colours, and links under the pointer.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <QImage>
#include <QPainter>

#include "skin/PictureBox.h"
#include "skin/RootControl.h"
#include "skin/ScrollBar.h"
#include "skin/SkinHost.h"
#include "tests/skin/SkinTestSupport.h"
#include "tests/support/TempDir.h"

namespace velmorax {
namespace {

using test::Notice;
using test::RecordingHost;

// kFill matches the fixture's first fill colour, and kGrey is the canvas outside the box.
constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kRed = 0xFFFF0000;
constexpr QRgb kFill = 0xFF3040A0;
constexpr QRgb kGrey = 0xFF808080;

// Builds a single-colour opaque image for scroll-bar parts and plain pictures.
QImage Solid(int w, int h, QRgb colour) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(colour);
  return image;
}

// Each pixel tells where it is: red and green carry x, blue carries y (modulo 256).
QImage Positions(int w, int h) {
  // For example, pixel (399, 299) is qRgb(399 % 256, 399 / 256, 299 % 256) = (143, 1, 43). Any
  // painted pixel therefore shows which picture pixel was drawn there.
  QImage image(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) image.setPixel(x, y, qRgb(x % 256, x / 256, y % 256));
  }
  return image;
}

// A 400 x 400 box at (20, 30) with 17-pixel scroll bars.
class PictureBoxTest : public ::testing::Test {
 protected:
  static constexpr int kLeft = 20;
  static constexpr int kTop = 30;

  PictureBoxTest() {
    root_.Resize(640, 480);
    // The recording host collects cursor changes and opened links, so tests can check what the box
    // asked the host to do.
    root_.SetHost(&host_);
    // Every notification through the root is recorded with its code, control and arguments.
    root_.SetDispatcher([this](int code, CControl* control, int x, int y) {
      notices_.push_back({code, control, x, y});
      return 0;
    });
    // The root owns the box. box_ is a raw pointer that stays valid as long as root_ does.
    box_ = static_cast<CPictureBox*>(root_.AddChild(std::make_unique<CPictureBox>()));
    box_->SetRect({kLeft, kTop, kLeft + 400, kTop + 400});
    box_->SetFillColour(MakeColorRef(0x30, 0x40, 0xA0));
    // Eight images build the vertical and horizontal bars. Both tracks are pure green, so
    // 0xFF00FF00 in a frame marks a bar's track.
    box_->SetScrollBarImages(
        Save("up", Solid(68, 17, 0xFFFFFFFF)), Save("down", Solid(68, 17, 0xFFFFFFFF)),
        Save("left", Solid(68, 17, 0xFFFFFFFF)), Save("right", Solid(68, 17, 0xFFFFFFFF)),
        Save("vthumb", Solid(68, 10, 0xFFFFFFFF)), Save("vtrack", Solid(17, 1, 0xFF00FF00)),
        Save("hthumb", Solid(40, 17, 0xFFFFFFFF)), Save("htrack", Solid(1, 17, 0xFF00FF00)));
  }

  // Writes the image as a PNG named after the part and returns its path, because the box takes
  // file paths.
  std::string Save(const std::string& name, const QImage& image) {
    const std::string path = dir_.File(name + ".png");
    EXPECT_TRUE(image.save(QString::fromStdString(path), "PNG"));
    return path;
  }

  // The box is painted without focus onto a grey canvas, so grey means the box drew nothing there.
  QImage Paint() {
    QImage target(640, 480, QImage::Format_RGB32);
    target.fill(kGrey);
    QPainter painter(&target);
    box_->Paint(painter, false);
    return target;
  }

  test::TempDir dir_;
  RecordingHost host_;
  CRootControl root_;
  CPictureBox* box_ = nullptr;
  std::vector<Notice> notices_;
};

TEST_F(PictureBoxTest, SizeModesFitStretchOrZoomThePictureIntoTheBox) {
  struct Case {
    QSize picture;
    int mode;
    QRect placed;
  };
  // FIT only ever shrinks and keeps the aspect ratio: 800 x 600 becomes 400 x 300, centred at y =
  // (400 - 300) / 2 = 50. ZOOM also enlarges: 200 x 50 becomes 400 x 100 at y 150. STRETCH fills
  // the box whatever the ratio.
  for (const Case& c : std::vector<Case>{
           {{800, 600}, CPictureBox::SIZE_FIT, {0, 50, 400, 300}},
           {{800, 600}, CPictureBox::SIZE_ZOOM, {0, 50, 400, 300}},
           {{600, 800}, CPictureBox::SIZE_FIT, {50, 0, 300, 400}},
           {{100, 100}, CPictureBox::SIZE_FIT, {150, 150, 100, 100}},  // never enlarged
           {{100, 100}, CPictureBox::SIZE_ZOOM, {0, 0, 400, 400}},
           {{200, 50}, CPictureBox::SIZE_ZOOM, {0, 150, 400, 100}},
           {{200, 50}, CPictureBox::SIZE_FIT, {100, 175, 200, 50}},
           {{800, 100}, CPictureBox::SIZE_STRETCH, {0, 0, 400, 400}},
       }) {
    SCOPED_TRACE(testing::Message()
                 << c.picture.width() << "x" << c.picture.height() << " mode " << c.mode);
    box_->SetSizeMode(c.mode);
    box_->SetPicture(Solid(c.picture.width(), c.picture.height(), kRed));
    EXPECT_EQ(box_->ScaledPictureRect(), c.placed);
    // The bars appear only in natural size, so none of these modes shows them.
    EXPECT_FALSE(box_->HorizontalBar()->Visible());
    EXPECT_FALSE(box_->VerticalBar()->Visible());

    const QImage frame = Paint();
    const QRect r = c.placed.translated(kLeft, kTop);
    EXPECT_EQ(frame.pixel(r.topLeft()), kRed);
    EXPECT_EQ(frame.pixel(r.bottomRight()), kRed);
    // Just outside the picture: the fill, where the picture leaves room.
    const QRect box(kLeft, kTop, 400, 400);
    for (const QPoint outside :
         {QPoint(r.left() - 1, r.top()), QPoint(r.left(), r.top() - 1),
          QPoint(r.right() + 1, r.bottom()), QPoint(r.right(), r.bottom() + 1)}) {
      // Points outside the box are skipped. When the picture touches an edge of the box, the pixel
      // beyond it belongs to the canvas, not to the fill.
      if (box.contains(outside)) {
        EXPECT_EQ(frame.pixel(outside), kFill) << outside.x() << "," << outside.y();
      }
    }
    // The pixel just past the box's bottom-right corner stays canvas grey: nothing is drawn
    // outside the box.
    EXPECT_EQ(frame.pixel(kLeft + 400, kTop + 400), kGrey);
  }
}

TEST_F(PictureBoxTest, NaturalSizeShowsScrollBarsOnlyWhereThePictureDoesNotFit) {
  struct Case {
    QSize picture;
    bool horizontal;
    bool vertical;
    Rect hBar;
    Rect vBar;
    int hMaximum;
    int vMaximum;
  };
  // A bar's maximum is the picture length minus the visible length. With only a horizontal bar
  // that is 600 - 400 = 200. With both bars each is shortened to 383, so 800 - 383 = 417. 390 x
  // 390 gets both bars with 390 - 383 = 7 steps, while 383 x 383 gets none.
  for (const Case& c : std::vector<Case>{
           {{600, 300}, true, false, {0, 383, 400, 400}, {}, 200, 0},
           {{300, 600}, false, true, {}, {383, 0, 400, 400}, 0, 200},
           {{800, 800}, true, true, {0, 383, 383, 400}, {383, 0, 400, 383}, 417, 417},
           {{390, 390}, true, true, {0, 383, 383, 400}, {383, 0, 400, 383}, 7, 7},
           {{383, 383}, false, false, {}, {}, 0, 0},
       }) {
    SCOPED_TRACE(testing::Message() << c.picture.width() << "x" << c.picture.height());
    box_->SetPicture(Positions(c.picture.width(), c.picture.height()));
    CHScrollbar* h = box_->HorizontalBar();
    CVScrollbar* v = box_->VerticalBar();
    EXPECT_EQ(h->Visible(), c.horizontal);
    EXPECT_EQ(v->Visible(), c.vertical);
    if (c.horizontal) {
      EXPECT_EQ(h->GetRect(), c.hBar);
      EXPECT_EQ(h->Maximum(), c.hMaximum);
      EXPECT_EQ(h->Page(), 1);
    }
    if (c.vertical) {
      EXPECT_EQ(v->GetRect(), c.vBar);
      EXPECT_EQ(v->Maximum(), c.vMaximum);
      EXPECT_EQ(v->Page(), 1);
    }
    // A shown bar takes 17 pixels from the other direction's visible length.
    EXPECT_EQ(box_->VisibleWidth(), c.vertical ? 383 : 400);
    EXPECT_EQ(box_->VisibleHeight(), c.horizontal ? 383 : 400);
  }
  // Another size mode puts the bars away.
  box_->SetPicture(Positions(800, 800));
  // Leaving natural size hides both bars and gives back the full 400-pixel width.
  box_->SetSizeMode(CPictureBox::SIZE_FIT);
  EXPECT_FALSE(box_->HorizontalBar()->Visible());
  EXPECT_FALSE(box_->VerticalBar()->Visible());
  EXPECT_EQ(box_->VisibleWidth(), 400);
}

TEST_F(PictureBoxTest, NaturalSizeDrawsFromTheScrollPositions) {
  box_->SetPicture(Positions(600, 300));
  QImage frame = Paint();
  // Without scrolling, picture pixel (0, 0) lands on the box's top-left corner.
  EXPECT_EQ(frame.pixel(kLeft, kTop), qRgb(0, 0, 0));
  EXPECT_EQ(frame.pixel(kLeft + 399, kTop + 299), qRgb(143, 1, 43));  // x 399, y 299
  EXPECT_EQ(frame.pixel(kLeft + 10, kTop + 300), kFill);              // below the picture
  EXPECT_EQ(frame.pixel(kLeft + 200, kTop + 390), 0xFF00FF00u);       // the bar's track

  box_->HorizontalBar()->SetPosition(57);
  frame = Paint();
  // With the horizontal position at 57, the box's left column shows picture x = 57. The vertical
  // position stays 0, so row 5 keeps y = 5.
  EXPECT_EQ(frame.pixel(kLeft, kTop + 5), qRgb(57, 0, 5));
  EXPECT_EQ(frame.pixel(kLeft + 10, kTop + 300), kFill);

  // A new, taller picture replaces the horizontal bar with a vertical one, and the 300-wide
  // picture leaves fill from x = 300 across to the bar.
  box_->SetPicture(Positions(300, 600));
  box_->VerticalBar()->SetPosition(120);
  frame = Paint();
  EXPECT_EQ(frame.pixel(kLeft + 7, kTop), qRgb(7, 0, 120));
  EXPECT_EQ(frame.pixel(kLeft + 300, kTop), kFill);
  EXPECT_EQ(frame.pixel(kLeft + 390, kTop + 200), 0xFF00FF00u);
}

// The box starts without a picture and paints only its fill across all 400 x 400 pixels.
TEST_F(PictureBoxTest, EmptyBoxShowsItsFillAndTransparentPicturesShowBlack) {
  EXPECT_FALSE(box_->HasPicture());
  QImage frame = Paint();
  EXPECT_EQ(frame.pixel(kLeft, kTop), kFill);
  EXPECT_EQ(frame.pixel(kLeft + 399, kTop + 399), kFill);
  EXPECT_EQ(frame.pixel(kLeft + 400, kTop + 399), kGrey);

  // A fully transparent picture paints black, not the fill. In the default size mode the 50 x 50
  // picture sits at the top-left, so x = 60 shows fill.
  QImage clear(50, 50, QImage::Format_ARGB32);
  clear.fill(Qt::transparent);
  box_->SetPicture(clear);
  EXPECT_TRUE(box_->HasPicture());
  frame = Paint();
  EXPECT_EQ(frame.pixel(kLeft + 10, kTop + 10), kBlack);
  EXPECT_EQ(frame.pixel(kLeft + 60, kTop + 10), kFill);

  box_->SetFillColour(MakeColorRef(1, 2, 3));
  box_->SetFillColour(MakeColorRef(4, 5, 6));
  // The skin fill colour keeps the first colour ever set, the one from the fixture. FillColour
  // follows the latest call, and that is the one painted.
  EXPECT_EQ(box_->GetSkinFillColour(), MakeColorRef(0x30, 0x40, 0xA0));  // the first one set
  EXPECT_EQ(box_->FillColour(), MakeColorRef(4, 5, 6));
  box_->SetPicture(QImage());
  EXPECT_FALSE(box_->HasPicture());
  EXPECT_EQ(Paint().pixel(kLeft + 10, kTop + 10), qRgb(4, 5, 6));
}

TEST_F(PictureBoxTest, BoxThatHidesWhenEmptyReportsEachChange) {
  // Without hide-when-empty, setting an empty picture neither hides the box nor sends a notice.
  box_->SetPicture(QImage());  // without the setting an empty box stays
  EXPECT_TRUE(box_->Visible());
  EXPECT_TRUE(notices_.empty());

  box_->SetHideWhenEmpty(true);
  struct Step {
    bool picture;
    bool visible;
    bool reported;
  };
  // Each step sends NC_VALUE_SET only when the visibility changes. Repeating the same kind of
  // picture sends nothing.
  for (const Step& step : std::vector<Step>{
           {false, false, true}, {false, false, false}, {true, true, true}, {true, true, false}}) {
    SCOPED_TRACE(testing::Message() << step.picture << step.visible << step.reported);
    notices_.clear();
    box_->SetPicture(step.picture ? Solid(10, 10, kRed) : QImage());
    EXPECT_EQ(box_->Visible(), step.visible);
    const std::vector<Notice> expected =
        step.reported ? std::vector<Notice>{{NC_VALUE_SET, box_, 0, 0}} : std::vector<Notice>{};
    EXPECT_EQ(notices_, expected);
  }
  box_->SetPicture(QImage());
  // Once hidden, the box paints nothing, so the canvas grey shows through.
  EXPECT_EQ(Paint().pixel(kLeft + 10, kTop + 10), kGrey);
}

TEST_F(PictureBoxTest, LinkShowsTheHandAndOpensOnClickOverThePicture) {
  box_->SetPicture(Positions(600, 300));  // a horizontal bar along the bottom
  bool handled = false;
  // Without a link, the box still takes the move and the click, but asks the host for no cursor
  // and opens nothing.
  EXPECT_EQ(box_->OnMouseMove(kLeft + 50, kTop + 50, handled), box_);
  EXPECT_EQ(box_->OnMouseDown(kLeft + 50, kTop + 50, handled), box_);
  EXPECT_TRUE(host_.cursors.empty());
  EXPECT_TRUE(host_.links.empty());

  box_->SetLink("https://example.org/");
  box_->OnMouseMove(kLeft + 50, kTop + 50, handled);
  // Over the picture with a link set, moving asks the host for the hand cursor, and a click passes
  // the link to the host to open.
  EXPECT_EQ(host_.cursors, std::vector<int>{IDC_HAND_CURSOR});
  EXPECT_EQ(box_->OnMouseDown(kLeft + 50, kTop + 50, handled), box_);
  EXPECT_EQ(host_.links, std::vector<std::string>{"https://example.org/"});

  // Over the scroll bar or outside the box the link plays no part.
  host_.cursors.clear();
  host_.links.clear();
  // (kLeft + 200, kTop + 390) lies on the horizontal bar (rows 383..399), and kLeft + 450 is right
  // of the box.
  for (const QPoint away : {QPoint(kLeft + 200, kTop + 390), QPoint(kLeft + 450, kTop + 50)}) {
    box_->OnMouseMove(away.x(), away.y(), handled);
    box_->OnMouseDown(away.x(), away.y(), handled);
  }
  EXPECT_TRUE(host_.cursors.empty());
  EXPECT_TRUE(host_.links.empty());
}

TEST_F(PictureBoxTest, TakesKeysOnlyWhileShownAndEnabled) {
  // The box takes key-downs while it is enabled and visible. If either is cleared, OnKey returns
  // nullptr.
  EXPECT_EQ(box_->OnKey(WM_KEYDOWN, VK_DOWN), box_);
  box_->SetEnabled(false);
  EXPECT_EQ(box_->OnKey(WM_KEYDOWN, VK_DOWN), nullptr);
  box_->SetEnabled(true);
  box_->SetVisible(false);
  EXPECT_EQ(box_->OnKey(WM_KEYDOWN, VK_DOWN), nullptr);
}

}  // namespace
}  // namespace velmorax
