// Scroll bars: placement along the owner, the position kept inside the range, the thumb's size
// and place, paging by track clicks, arrow clicks, dragging the thumb, and painting the track.
#include <gtest/gtest.h>

#include <QImage>
#include <memory>
#include <string>
#include <vector>

#include "skin/Button.h"
#include "skin/RootControl.h"
#include "skin/ScrollBar.h"
#include "skin/StretchButton.h"
#include "tests/skin/SkinTestSupport.h"
#include "tests/support/TempDir.h"

namespace velmorax {
namespace {

using test::WriteSolid;

// The control a bar scrolls; the bar is its child.
class Owner : public CControl {
 public:
  ControlType GetType() const override { return ControlType::ListBox; }
};

struct Notification {
  int code;
  CControl* control;
};

const QColor kBackground(0, 0, 0);
const QColor kArrowColour(200, 0, 0);
const QColor kThumbColour(0, 0, 200);
const QColor kTrackMark(255, 255, 0);
const QColor kTrackFill(0, 160, 0);

// A track tile whose first column (horizontal) or first row (vertical) is marked.
std::string WriteTrack(const test::TempDir& dir, bool horizontal, int length, int thickness) {
  const int w = horizontal ? length : thickness;
  const int h = horizontal ? thickness : length;
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(kTrackFill);
  for (int i = 0; i < thickness; ++i) {
    image.setPixelColor(horizontal ? 0 : i, horizontal ? i : 0, kTrackMark);
  }
  const std::string path = dir.File(horizontal ? "trackh.bmp" : "trackv.bmp");
  EXPECT_TRUE(image.save(QString::fromStdString(path), "BMP"));
  return path;
}

// An owner of 200 x 200 at (10, 20) in a root of 400 x 400, with one bar: arrows 12 x 12 (push
// strips of four frames), a thumb strip of 6 x 12 frames (12 x 6 vertical), a track tile 7 long
// and 12 thick.
class ScrollBarTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    root_.SetDispatcher([this](int code, CControl* control, int, int) {
      notifications_.push_back({code, control});
      return 0;
    });
    auto owner = std::make_unique<Owner>();
    owner_ = owner.get();
    owner_->SetRect({10, 20, 210, 220});
    root_.AddChild(std::move(owner));
    if (Horizontal()) {
      bar_ = static_cast<CScrollbarBase*>(owner_->AddChild(std::make_unique<CHScrollbar>(owner_)));
    } else {
      bar_ = static_cast<CScrollbarBase*>(owner_->AddChild(std::make_unique<CVScrollbar>(owner_)));
    }
    const std::string arrow = WriteSolid(dir_, "arrow.bmp", 48, 12, kArrowColour);
    const std::string thumb = Horizontal() ? WriteSolid(dir_, "thumb.bmp", 24, 12, kThumbColour)
                                           : WriteSolid(dir_, "thumb.bmp", 48, 6, kThumbColour);
    bar_->SetImages(arrow, arrow, thumb, WriteTrack(dir_, Horizontal(), 7, 12));
    root_.Resize(400, 400);
  }

  bool Horizontal() const { return GetParam(); }
  // A point of the bar (bar coordinates along and across) in frame coordinates.
  int AbsX(int along, int across) const {
    return bar_->AbsoluteLeft() + (Horizontal() ? along : across);
  }
  int AbsY(int along, int across) const {
    return bar_->AbsoluteTop() + (Horizontal() ? across : along);
  }
  int Start(const Rect& r) const { return Horizontal() ? r.left : r.top; }
  int End(const Rect& r) const { return Horizontal() ? r.right : r.bottom; }

  CControl* MouseDown(int along) {
    bool handled = false;
    CControl* hit = root_.OnMouseDown(AbsX(along, 6), AbsY(along, 6), handled);
    lastHandled_ = handled;
    return hit;
  }
  void MouseMove(int along) {
    bool handled = false;
    root_.OnMouseMove(AbsX(along, 6), AbsY(along, 6), handled);
  }
  void MouseUp(int along) {
    bool handled = false;
    root_.OnMouseUp(AbsX(along, 6), AbsY(along, 6), handled);
  }
  // Clicks an arrow the way the frame does: enter, press, release on it.
  void ClickArrow(CBitMapButton* arrow) {
    arrow->OnMouseEnter();
    const Rect a = arrow->AbsoluteRect();
    bool handled = false;
    ASSERT_EQ(root_.OnMouseDown(a.left + 1, a.top + 1, handled), arrow);
    arrow->OnMouseUp(a.left + 1, a.top + 1, handled);
  }

  void Setup(int minimum, int maximum, int page, int position) {
    bar_->SetRange(minimum, maximum);
    bar_->SetPage(page);
    bar_->SetPosition(position);
  }

  test::TempDir dir_;
  CRootControl root_;
  Owner* owner_ = nullptr;
  CScrollbarBase* bar_ = nullptr;
  std::vector<Notification> notifications_;
  bool lastHandled_ = false;
};

INSTANTIATE_TEST_SUITE_P(Orientations, ScrollBarTest, ::testing::Bool(),
                         [](const auto& param) { return param.param ? "Horizontal" : "Vertical"; });

TEST_P(ScrollBarTest, RunsAlongTheOwnersEdgeWithTheArrowsAtBothEnds) {
  if (Horizontal()) {
    EXPECT_EQ(bar_->GetRect(), (Rect{0, 188, 200, 200}));
    EXPECT_EQ(bar_->SecondButton()->GetRect(), (Rect{188, 0, 200, 12}));
    EXPECT_EQ(bar_->TrackRect(), (Rect{12, 0, 188, 12}));
  } else {
    EXPECT_EQ(bar_->GetRect(), (Rect{188, 0, 200, 200}));
    EXPECT_EQ(bar_->SecondButton()->GetRect(), (Rect{0, 188, 12, 200}));
    EXPECT_EQ(bar_->TrackRect(), (Rect{0, 12, 12, 188}));
  }
  EXPECT_EQ(bar_->FirstButton()->GetRect(), (Rect{0, 0, 12, 12}));
  EXPECT_EQ(bar_->ThumbButton()->Horizontal(), Horizontal());

  // The owner grows: the bar and its far arrow follow.
  owner_->SetRect({10, 20, 310, 320});
  root_.Resize(400, 400);
  if (Horizontal()) {
    EXPECT_EQ(bar_->GetRect(), (Rect{0, 288, 300, 300}));
    EXPECT_EQ(bar_->SecondButton()->GetRect(), (Rect{288, 0, 300, 12}));
    EXPECT_EQ(bar_->TrackRect(), (Rect{12, 0, 288, 12}));
  } else {
    EXPECT_EQ(bar_->GetRect(), (Rect{288, 0, 300, 300}));
    EXPECT_EQ(bar_->SecondButton()->GetRect(), (Rect{0, 288, 12, 300}));
    EXPECT_EQ(bar_->TrackRect(), (Rect{0, 12, 12, 288}));
  }
}

TEST_P(ScrollBarTest, KeepsThePositionInsideTheRange) {
  struct Case {
    int minimum, maximum, page, requested, expected;
  };
  const std::vector<Case> cases = {
      {0, 100, 10, 40, 40}, {0, 100, 10, -5, 0},  {0, 100, 10, 95, 90},
      {0, 100, 10, 90, 90}, {0, 100, 100, 30, 0}, {0, 100, 150, 30, 0},
      {20, 50, 10, 5, 20},  {20, 50, 10, 45, 40}, {-10, 10, 5, -20, -10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.minimum << ".." << c.maximum << " page " << c.page
                                    << " position " << c.requested);
    Setup(c.minimum, c.maximum, c.page, c.requested);
    EXPECT_EQ(bar_->Position(), c.expected);
  }

  // Narrowing the range or widening the page pulls the position back in.
  Setup(0, 100, 10, 90);
  bar_->SetRange(0, 50);
  EXPECT_EQ(bar_->Position(), 40);
  bar_->SetPage(60);
  EXPECT_EQ(bar_->Position(), 0);
  Setup(0, 100, 10, 50);
  bar_->ScrollBy(-70);
  EXPECT_EQ(bar_->Position(), 0);
  bar_->ScrollBy(200);
  EXPECT_EQ(bar_->Position(), 90);
}

TEST_P(ScrollBarTest, SizesAndPlacesTheThumbByPageAndPosition) {
  // The track is 176 long, from 12 to 188.
  struct Case {
    int minimum, maximum, page, position, start, end;
  };
  const std::vector<Case> cases = {
      {0, 100, 10, 0, 12, 29},     // 10 * 176 / 100 = 17
      {0, 100, 10, 90, 171, 188},  // at the far end
      {0, 100, 10, 45, 91, 108},   // 12 + 159 * 45 / 90
      {50, 150, 10, 95, 91, 108},  // the same, shifted range
      {0, 88, 4, 0, 12, 20},       // 8 stays 8
      {0, 176, 3, 0, 12, 20},      // 3 becomes 8
      {0, 176, 9, 0, 12, 21},      // 9 stays 9
      {0, 176, 8, 84, 96, 104},    // 12 + 168 * 84 / 168
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.minimum << ".." << c.maximum << " page " << c.page
                                    << " position " << c.position);
    Setup(c.minimum, c.maximum, c.page, c.position);
    const Rect thumb = bar_->ThumbRect();
    EXPECT_EQ(Start(thumb), c.start);
    EXPECT_EQ(End(thumb), c.end);
    // Across the bar the thumb is as thick as the arrows.
    EXPECT_EQ(Horizontal() ? thumb.top : thumb.left, 0);
    EXPECT_EQ(Horizontal() ? thumb.bottom : thumb.right, 12);
    EXPECT_EQ(bar_->ThumbButton()->GetRect(), thumb);
    EXPECT_TRUE(bar_->ThumbButton()->Visible());
  }
}

TEST_P(ScrollBarTest, DisablesItselfWhenThePageCoversTheRange) {
  Setup(0, 5, 10, 3);
  EXPECT_EQ(bar_->Position(), 0);
  EXPECT_FALSE(bar_->Enabled());
  EXPECT_FALSE(bar_->ThumbButton()->Visible());
  EXPECT_EQ(Start(bar_->ThumbRect()), End(bar_->ThumbRect()));
  for (CBitMapButton* arrow : {bar_->FirstButton(), bar_->SecondButton()}) {
    EXPECT_FALSE(arrow->Enabled());
    EXPECT_EQ(arrow->State(), CBitMapButton::kDisabled);
  }
  // Nothing in the bar answers the mouse: clicks fall through to the owner.
  EXPECT_EQ(MouseDown(5), owner_);
  EXPECT_EQ(MouseDown(100), owner_);

  // Growing the range brings it back.
  bar_->SetRange(0, 100);
  EXPECT_TRUE(bar_->Enabled());
  EXPECT_TRUE(bar_->ThumbButton()->Visible());
  for (CBitMapButton* arrow : {bar_->FirstButton(), bar_->SecondButton()}) {
    EXPECT_TRUE(arrow->Enabled());
    EXPECT_EQ(arrow->State(), CBitMapButton::kNormal);
  }
  EXPECT_EQ(MouseDown(5), bar_->FirstButton());
}

TEST_P(ScrollBarTest, TrackClicksPageTowardsTheClickKeepingOneLine) {
  Setup(0, 100, 10, 50);  // thumb from 100 to 117
  ASSERT_EQ(Start(bar_->ThumbRect()), 100);

  EXPECT_EQ(MouseDown(50), bar_);
  EXPECT_TRUE(lastHandled_);
  EXPECT_EQ(bar_->Position(), 41);
  EXPECT_EQ(Start(bar_->ThumbRect()), 84);

  EXPECT_EQ(MouseDown(187), bar_);
  EXPECT_EQ(bar_->Position(), 50);
  EXPECT_EQ(MouseDown(187), bar_);
  EXPECT_EQ(bar_->Position(), 59);

  // Right beside the thumb on either side still pages; on the thumb it does not.
  const int thumbStart = Start(bar_->ThumbRect());
  const int thumbEnd = End(bar_->ThumbRect());
  EXPECT_EQ(MouseDown(thumbEnd), bar_);
  EXPECT_EQ(bar_->Position(), 68);
  EXPECT_EQ(MouseDown(Start(bar_->ThumbRect()) - 1), bar_);
  EXPECT_EQ(bar_->Position(), 59);
  ASSERT_EQ(Start(bar_->ThumbRect()), thumbStart);
  EXPECT_EQ(MouseDown(thumbStart), bar_->ThumbButton());
  EXPECT_EQ(MouseDown(thumbEnd - 1), bar_->ThumbButton());
  EXPECT_EQ(bar_->Position(), 59);

  // Paging stops at the ends.
  for (int i = 0; i < 20; ++i) MouseDown(15);
  EXPECT_EQ(bar_->Position(), 0);
  for (int i = 0; i < 20; ++i) MouseDown(185);
  EXPECT_EQ(bar_->Position(), 90);
  EXPECT_TRUE(notifications_.empty());
}

TEST_P(ScrollBarTest, ArrowsStepByOneWithinTheRange) {
  Setup(0, 12, 10, 1);
  ClickArrow(bar_->FirstButton());
  EXPECT_EQ(bar_->Position(), 0);
  ClickArrow(bar_->FirstButton());
  EXPECT_EQ(bar_->Position(), 0);
  ClickArrow(bar_->SecondButton());
  EXPECT_EQ(bar_->Position(), 1);
  EXPECT_EQ(Start(bar_->ThumbRect()), 27);  // a thumb of 146 with 30 pixels of play for 2 steps
  ClickArrow(bar_->SecondButton());
  EXPECT_EQ(bar_->Position(), 2);
  ClickArrow(bar_->SecondButton());
  EXPECT_EQ(bar_->Position(), 2);
  EXPECT_EQ(End(bar_->ThumbRect()), 188);
  // The bar keeps its children's clicks to itself.
  EXPECT_TRUE(notifications_.empty());
}

TEST_P(ScrollBarTest, DraggingTheThumbFollowsTheMouseWithinTheTrack) {
  Setup(0, 100, 10, 0);  // thumb 17 long at 12; 159 pixels of play for 90 steps
  CStretchButton* thumb = bar_->ThumbButton();
  thumb->OnMouseEnter();
  ASSERT_EQ(MouseDown(16), thumb);  // grabbed 4 pixels into the thumb

  struct Step {
    int mouse, start, position;
  };
  const std::vector<Step> steps = {
      {95, 91, 44},     // 79 * 90 / 159 = 44.7: steps under 2 pixels get no rounding
      {20, 16, 2},      // 4 * 90 / 159 = 2.26
      {1000, 171, 90},  // pushed back to the far end
      {-50, 12, 0},     // and to the near end
      {100, 96, 47},    // 84 * 90 / 159 = 47.5
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.mouse);
    MouseMove(step.mouse);
    EXPECT_EQ(Start(bar_->ThumbRect()), step.start);
    EXPECT_EQ(End(bar_->ThumbRect()) - Start(bar_->ThumbRect()), 17);
    EXPECT_EQ(thumb->GetRect(), bar_->ThumbRect());
    EXPECT_EQ(bar_->Position(), step.position);
  }
  MouseUp(100);
  EXPECT_EQ(thumb->State(), CBitMapButton::kOver);
  EXPECT_EQ(bar_->Position(), 47);
  EXPECT_TRUE(notifications_.empty());
}

TEST_P(ScrollBarTest, DraggingRoundsToTheNearestStep) {
  // Range 20 with page 10: a thumb of 88 with 88 pixels of play for 10 steps, so each step is
  // 8.8 pixels and positions change half way between steps.
  Setup(0, 20, 10, 0);
  ASSERT_EQ(End(bar_->ThumbRect()) - Start(bar_->ThumbRect()), 88);
  CStretchButton* thumb = bar_->ThumbButton();
  thumb->OnMouseEnter();
  ASSERT_EQ(MouseDown(12), thumb);
  struct Step {
    int offset, position;
  };
  for (const Step step :
       {Step{3, 0}, Step{4, 0}, Step{5, 1}, Step{13, 1}, Step{14, 2}, Step{88, 10}}) {
    SCOPED_TRACE(step.offset);
    MouseMove(12 + step.offset);
    EXPECT_EQ(bar_->Position(), step.position);
  }
}

TEST_P(ScrollBarTest, PaintsTheTrackTiledAndCutAtTheBarsEnd) {
  Setup(0, 5, 10, 0);  // no thumb: the track shows between the arrows
  QImage canvas(400, 400, QImage::Format_RGB32);
  canvas.fill(kBackground);
  {
    QPainter painter(&canvas);
    bar_->Paint(painter, false);
  }
  const auto pixel = [&](int along) { return canvas.pixelColor(AbsX(along, 6), AbsY(along, 6)); };
  // Tiles start at the bar's start every 7 pixels, under the arrows too.
  for (int along = 12; along < 188; ++along) {
    SCOPED_TRACE(along);
    EXPECT_EQ(pixel(along), along % 7 == 0 ? kTrackMark : kTrackFill);
  }
  EXPECT_EQ(pixel(6), kArrowColour);
  EXPECT_EQ(pixel(194), kArrowColour);
  // The last tile (196..202) is cut at the bar's end.
  EXPECT_EQ(pixel(200), kBackground);
  EXPECT_EQ(pixel(201), kBackground);
  // Across, the track keeps its own thickness.
  EXPECT_EQ(canvas.pixelColor(AbsX(35, 11), AbsY(35, 11)), kTrackMark);
  EXPECT_EQ(canvas.pixelColor(AbsX(35, 12), AbsY(35, 12)), kBackground);

  // With a thumb, it is drawn over the track where the bar places it.
  Setup(0, 100, 10, 45);
  {
    QPainter painter(&canvas);
    bar_->Paint(painter, false);
  }
  EXPECT_EQ(pixel(90), kTrackFill);
  EXPECT_EQ(pixel(91), kThumbColour);
  EXPECT_EQ(pixel(107), kThumbColour);
  EXPECT_EQ(pixel(108), kTrackFill);

  // A hidden bar paints nothing.
  canvas.fill(kBackground);
  bar_->SetVisible(false);
  {
    QPainter painter(&canvas);
    bar_->Paint(painter, false);
  }
  EXPECT_EQ(pixel(35), kBackground);
  EXPECT_EQ(pixel(6), kBackground);
}

}  // namespace
}  // namespace velmorax
