// The volume slider and the media position bar: value and thumb place agree, the range and the
// keys, dragging the thumb, what reaches the parent, and how the track is drawn around the thumb.
#include <gtest/gtest.h>

#include <QImage>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "skin/Button.h"
#include "skin/RootControl.h"
#include "skin/Slider.h"
#include "skin/TrackBar.h"
#include "tests/skin/SkinTestSupport.h"
#include "tests/support/TempDir.h"

namespace velmorax {
namespace {

using test::Solid;
using test::WriteImage;

class Panel : public CControl {
 public:
  ControlType GetType() const override { return ControlType::Container; }
};

struct Note {
  int code;
  CControl* control;
  int x;
  bool operator==(const Note&) const = default;
};

const QColor kBackground(0, 0, 0);
const QColor kThumbColour(250, 250, 250);
const QColor kKey(1, 2, 3);

// The control under test sits at (20, 30) in a panel at (5, 6) under a recording root.
class TrackControlTest : public ::testing::Test {
 protected:
  TrackControlTest() {
    root_.SetDispatcher([this](int code, CControl* control, int x, int) {
      notes_.push_back({code, control, x});
      return 0;
    });
    auto panel = std::make_unique<Panel>();
    panel_ = panel.get();
    panel_->SetRect({5, 6, 395, 295});
    root_.AddChild(std::move(panel));
  }

  template <typename T>
  T* Add(std::unique_ptr<T> control) {
    T* added = control.get();
    panel_->AddChild(std::move(control));
    return added;
  }

  // Presses the thumb `into` pixels from its left edge, then drags so that the mouse is at
  // `to` in the control's coordinates.
  static void PressThumb(CBitMapButton* thumb, int into) {
    thumb->OnMouseEnter();
    const Rect a = thumb->AbsoluteRect();
    bool handled = false;
    ASSERT_EQ(thumb->OnMouseDown(a.left + into, a.top + 1, handled), thumb);
  }
  static void DragTo(CControl* control, CBitMapButton* thumb, int to) {
    bool handled = false;
    thumb->OnMouseMove(control->AbsoluteLeft() + to, thumb->AbsoluteTop() + 1, handled);
  }
  static QImage Paint(CControl& control) {
    QImage canvas(400, 300, QImage::Format_RGB32);
    canvas.fill(kBackground);
    QPainter painter(&canvas);
    control.Paint(painter, false);
    painter.end();
    return canvas;
  }

  test::TempDir dir_;
  CRootControl root_;
  Panel* panel_ = nullptr;
  std::vector<Note> notes_;
};

// ---- slider ----

// A track of 68 x 10 (the "off" picture's columns each their own colour, the "on" picture one
// colour) and a thumb strip of four 12 x 6 frames placed 2 pixels down.
class SliderTest : public TrackControlTest {
 protected:
  SliderTest() {
    slider_ = Add(std::make_unique<CSlider>());
    slider_->SetRect({20, 30, 21, 31});
    slider_->SetImages(WriteImage(dir_, "on.bmp", 68, 10, Solid(kOn)),
                       WriteImage(dir_, "off.bmp", 68, 10, OffColumn),
                       WriteImage(dir_, "thumb.bmp", 48, 6, Solid(kThumbColour)), 2);
  }
  static QColor OffColumn(int x, int) { return QColor(x * 3, 100, 50); }
  const QColor kOn{200, 0, 0};
  CSlider* slider_ = nullptr;
};

TEST_F(SliderTest, TakesTheTrackSizeAndPlacesTheThumbForTheValue) {
  EXPECT_EQ(slider_->GetRect(), (Rect{20, 30, 88, 40}));
  EXPECT_EQ(slider_->Travel(), 56);
  EXPECT_EQ(slider_->Value(), 50);
  EXPECT_EQ(slider_->ThumbX(), 28);
  CBitMapButton* thumb = slider_->Thumb();
  ASSERT_NE(thumb, nullptr);
  EXPECT_EQ(thumb->Id(), 1);
  EXPECT_TRUE(thumb->ReportsPresses());
  EXPECT_EQ(thumb->GetRect(), (Rect{28, 2, 40, 8}));
  EXPECT_EQ(notes_, (std::vector<Note>{{NC_VALUE_SET, slider_, 50}}));

  // New images reuse the thumb.
  slider_->SetImages(dir_.File("on.bmp"), dir_.File("off.bmp"), dir_.File("thumb.bmp"), 3);
  EXPECT_EQ(slider_->Children().size(), 1u);
  EXPECT_EQ(slider_->Thumb(), thumb);
  EXPECT_EQ(thumb->GetRect(), (Rect{28, 3, 40, 9}));
}

TEST_F(SliderTest, ClampsTheValueAndMovesTheThumbEveryTime) {
  struct Case {
    int minimum, maximum, requested, value, thumbX;
  };
  const std::vector<Case> cases = {
      {0, 100, 0, 0, 0},    {0, 100, 100, 100, 56}, {0, 100, 150, 100, 56}, {0, 100, -5, 0, 0},
      {0, 100, 33, 33, 18}, {10, 20, 15, 15, 28},   {10, 20, 9, 10, 0},     {-50, 50, 0, 0, 28},
      {7, 7, 7, 7, 0},      {7, 7, 100, 7, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.minimum << ".." << c.maximum << " set " << c.requested);
    slider_->SetRange(c.minimum, c.maximum);
    notes_.clear();
    slider_->SetValue(c.requested);
    EXPECT_EQ(slider_->Value(), c.value);
    EXPECT_EQ(slider_->ThumbX(), c.thumbX);
    EXPECT_EQ(slider_->Thumb()->GetRect(), (Rect{c.thumbX, 2, c.thumbX + 12, 8}));
    EXPECT_EQ(notes_, (std::vector<Note>{{NC_VALUE_SET, slider_, c.value}}));
  }

  // A new range keeps the value inside it and reports it.
  slider_->SetRange(0, 100);
  slider_->SetValue(80);
  notes_.clear();
  slider_->SetRange(0, 40);
  EXPECT_EQ(slider_->Value(), 40);
  EXPECT_EQ(slider_->ThumbX(), 56);
  EXPECT_EQ(notes_, (std::vector<Note>{{NC_VALUE_SET, slider_, 40}}));

  // Without a parent there is no one to tell.
  CSlider alone;
  alone.SetValue(20);
  EXPECT_EQ(alone.Value(), 20);
}

TEST_F(SliderTest, DraggingTheThumbMapsItsLeftEdgeOntoTheRange) {
  struct Case {
    int minimum, maximum, to, value;
  };
  const std::vector<Case> cases = {
      {0, 100, 40, 62},    // edge at 35: 35 * 100 / 56 = 62.5
      {0, 100, 19, 25},    // edge at 14
      {0, 100, 400, 100},  // beyond the track
      {0, 100, -30, 0},
      {0, 300, 47, 225},  // edge at 42: 224.99999999999997 in double, 225 in single precision
      {10, 20, 33, 15},   // edge at 28
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.minimum << ".." << c.maximum << " to " << c.to);
    slider_->SetRange(c.minimum, c.maximum);
    slider_->SetValue(c.minimum);  // thumb at 0
    notes_.clear();
    PressThumb(slider_->Thumb(), 5);
    DragTo(slider_, slider_->Thumb(), c.to);
    EXPECT_EQ(slider_->Value(), c.value);
    // The press itself stays inside the slider.
    EXPECT_EQ(notes_, (std::vector<Note>{{NC_VALUE_SET, slider_, c.value}}));
    bool handled = false;
    slider_->Thumb()->OnMouseUp(0, 0, handled);
  }

  // The grip is kept: pressed 5 pixels into a thumb at 28, the mouse at 30 puts the edge at 25.
  slider_->SetRange(0, 56);
  slider_->SetValue(28);
  PressThumb(slider_->Thumb(), 5);
  DragTo(slider_, slider_->Thumb(), 30);
  EXPECT_EQ(slider_->Value(), 25);
  EXPECT_EQ(slider_->ThumbX(), 25);
  // Nor does the release.
  notes_.clear();
  bool handled = false;
  slider_->Thumb()->OnMouseUp(0, 0, handled);
  EXPECT_TRUE(notes_.empty());
}

TEST_F(SliderTest, ArrowKeysStepTheValueWhileEnabled) {
  struct Case {
    int message, key, value;
  };
  slider_->SetValue(99);
  notes_.clear();
  const std::vector<Case> cases = {
      {WM_KEYDOWN, VK_RIGHT, 100}, {WM_KEYDOWN, VK_RIGHT, 100}, {WM_KEYDOWN, VK_LEFT, 99},
      {WM_KEYUP, VK_LEFT, 99},     {WM_KEYDOWN, VK_UP, 99},     {WM_KEYDOWN, VK_RETURN, 99},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(slider_->OnKey(c.message, c.key), slider_);
    EXPECT_EQ(slider_->Value(), c.value);
  }
  EXPECT_EQ(notes_, (std::vector<Note>{{NC_VALUE_SET, slider_, 100},
                                       {NC_VALUE_SET, slider_, 100},
                                       {NC_VALUE_SET, slider_, 99}}));

  slider_->SetEnabled(false);
  EXPECT_FALSE(slider_->Thumb()->Enabled());
  EXPECT_EQ(slider_->Thumb()->State(), CBitMapButton::kDisabled);
  EXPECT_EQ(slider_->OnKey(WM_KEYDOWN, VK_LEFT), slider_);
  EXPECT_EQ(slider_->Value(), 99);
  slider_->SetEnabled(true);
  EXPECT_TRUE(slider_->Thumb()->Enabled());
  slider_->SetVisible(false);
  EXPECT_EQ(slider_->OnKey(WM_KEYDOWN, VK_LEFT), slider_);
  EXPECT_EQ(slider_->Value(), 99);
}

TEST_F(SliderTest, ClicksOnTheTrackLeaveTheValueAndOtherReportsPassThrough) {
  bool handled = false;
  slider_->OnMouseDown(slider_->AbsoluteLeft() + 2, slider_->AbsoluteTop() + 1, handled);
  slider_->OnMouseDown(slider_->AbsoluteLeft() + 60, slider_->AbsoluteTop() + 9, handled);
  EXPECT_EQ(slider_->Value(), 50);

  notes_.clear();
  Panel other;
  slider_->Notify(NC_CLICKED, &other, 7, 8);
  EXPECT_EQ(notes_, (std::vector<Note>{{NC_CLICKED, &other, 7}}));
}

TEST_F(SliderTest, PaintsOnLeftOfTheThumbAndOffRightOfIt) {
  slider_->SetValue(25);  // thumb at 14
  const int left = slider_->AbsoluteLeft();
  const int top = slider_->AbsoluteTop();
  QImage canvas = Paint(*slider_);
  for (const int row : {0, 9}) {
    for (int x = 0; x < 68; ++x) {
      SCOPED_TRACE(testing::Message() << x << ", " << row);
      EXPECT_EQ(canvas.pixelColor(left + x, top + row), x < 14 ? kOn : OffColumn(x, row));
    }
    EXPECT_EQ(canvas.pixelColor(left + 68, top + row), kBackground);
    EXPECT_EQ(canvas.pixelColor(left - 1, top + row), kBackground);
  }
  EXPECT_EQ(canvas.pixelColor(left + 14, top + 2), kThumbColour);
  EXPECT_EQ(canvas.pixelColor(left + 25, top + 7), kThumbColour);
  EXPECT_EQ(canvas.pixelColor(left + 26, top + 7), OffColumn(26, 7));

  // The transparent colour reaches the thumb too, and a hidden slider paints nothing.
  slider_->SetImages(dir_.File("on.bmp"), dir_.File("off.bmp"),
                     WriteImage(dir_, "keyed.bmp", 48, 6, Solid(kKey)), 2);
  slider_->SetTransparentColour(MakeColorRef(kKey.red(), kKey.green(), kKey.blue()));
  canvas = Paint(*slider_);
  EXPECT_EQ(canvas.pixelColor(left + 20, top + 4), OffColumn(20, 4));
  EXPECT_EQ(canvas.pixelColor(left + 10, top + 4), kOn);
  slider_->SetVisible(false);
  canvas = Paint(*slider_);
  EXPECT_EQ(canvas.pixelColor(left + 20, top + 4), kBackground);
  EXPECT_EQ(canvas.pixelColor(left + 10, top + 4), kBackground);
}

// ---- track bar ----

// The skin gives the bar 100 x 8 at (20, 30). Track pieces: on-left 3 wide, on-middle 4, off-
// middle 6, off-right 5; each column has its own colour so tiles can be read back. Off-left and
// on-right are loaded but never drawn. Thumb strip of four 10 x 4 frames, 2 pixels down.
class TrackbarTest : public TrackControlTest {
 protected:
  TrackbarTest() {
    bar_ = Add(std::make_unique<CTrackbar>());
    bar_->SetRect({20, 30, 120, 38});
    bar_->SetImages(WriteImage(dir_, "offleft.bmp", 3, 8, Solid(kUnused)),
                    Piece("offmiddle.bmp", 'u', 6), Piece("offright.bmp", 'R', 5),
                    Piece("onleft.bmp", 'L', 3), Piece("onmiddle.bmp", 'a', 4),
                    WriteImage(dir_, "onright.bmp", 5, 8, Solid(kUnused)),
                    WriteImage(dir_, "thumb.bmp", 40, 4, Solid(kThumbColour)), 2);
  }
  // A piece whose columns read back as consecutive letters from `first`.
  std::string Piece(const std::string& name, char first, int width) {
    return WriteImage(dir_, name, width, 8,
                      [first](int x, int) { return QColor(first + x, 60, 60); });
  }
  // One row of the painted bar as letters ('.' for background, '?' for anything else).
  std::string ReadRow(const QImage& canvas, int row) const {
    std::string text;
    for (int x = -1; x <= 100; ++x) {
      const QColor c = canvas.pixelColor(bar_->AbsoluteLeft() + x, bar_->AbsoluteTop() + row);
      if (c == kBackground) {
        text += '.';
      } else if (c.green() == 60 && c.blue() == 60) {
        text += static_cast<char>(c.red());
      } else {
        text += '?';
      }
    }
    return text;
  }
  const QColor kUnused{0, 0, 255};
  CTrackbar* bar_ = nullptr;
};

TEST_F(TrackbarTest, KeepsItsRectangleAndPlacesTheThumbSilently) {
  EXPECT_EQ(bar_->GetRect(), (Rect{20, 30, 120, 38}));
  EXPECT_DOUBLE_EQ(bar_->Value(), 50.0);
  EXPECT_EQ(bar_->ThumbX(), 45);
  CBitMapButton* thumb = bar_->Thumb();
  ASSERT_NE(thumb, nullptr);
  EXPECT_EQ(thumb->Id(), 1);
  EXPECT_TRUE(thumb->ReportsPresses());
  EXPECT_EQ(thumb->GetRect(), (Rect{45, 2, 55, 6}));
  EXPECT_TRUE(notes_.empty());
}

TEST_F(TrackbarTest, ClampsTheValueAndReportsOnlyWhenAsked) {
  struct Case {
    double minimum, maximum, requested, value;
    int thumbX;
  };
  const std::vector<Case> cases = {
      {0, 100, 0, 0, 0},
      {0, 100, 100, 100, 90},
      {0, 100, 101.5, 100, 90},
      {0, 100, -3, 0, 0},
      {0, 200, 50, 50, 22},
      {0, 100, 33.9, 33.9, 30},
      {1000, 2000, 1500, 1500, 45},
      {5, 5, 5, 5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.minimum << ".." << c.maximum << " set " << c.requested);
    bar_->SetRange(c.minimum, c.maximum);
    for (const bool notify : {false, true}) {
      notes_.clear();
      bar_->SetValue(c.requested, notify);
      EXPECT_DOUBLE_EQ(bar_->Value(), c.value);
      EXPECT_EQ(bar_->ThumbX(), c.thumbX);
      EXPECT_EQ(bar_->Thumb()->GetRect(), (Rect{c.thumbX, 2, c.thumbX + 10, 6}));
      const std::vector<Note> expected =
          notify ? std::vector<Note>{{NC_POSITION_CHOSEN, bar_, static_cast<int>(c.value)}}
                 : std::vector<Note>{};
      EXPECT_EQ(notes_, expected);
    }
  }
  notes_.clear();
  bar_->SetRange(0, 10);
  EXPECT_DOUBLE_EQ(bar_->Value(), 5);
  EXPECT_TRUE(notes_.empty());
}

TEST_F(TrackbarTest, DraggingAndKeysChooseAPosition) {
  PressThumb(bar_->Thumb(), 3);  // thumb at 45
  notes_.clear();
  struct Step {
    int to;
    double value;
    int thumbX;
  };
  for (const Step step : {Step{21, 20, 18}, Step{3, 0, 0}, Step{-40, 0, 0}, Step{300, 100, 90},
                          Step{51, 53.333333, 48}}) {
    SCOPED_TRACE(step.to);
    DragTo(bar_, bar_->Thumb(), step.to);
    EXPECT_NEAR(bar_->Value(), step.value, 1e-6);
    EXPECT_EQ(bar_->ThumbX(), step.thumbX);
  }
  EXPECT_EQ(notes_, (std::vector<Note>{{NC_POSITION_CHOSEN, bar_, 20},
                                       {NC_POSITION_CHOSEN, bar_, 0},
                                       {NC_POSITION_CHOSEN, bar_, 0},
                                       {NC_POSITION_CHOSEN, bar_, 100},
                                       {NC_POSITION_CHOSEN, bar_, 53}}));
  bool handled = false;
  bar_->Thumb()->OnMouseUp(0, 0, handled);

  notes_.clear();
  EXPECT_EQ(bar_->OnKey(WM_KEYDOWN, VK_LEFT), bar_);
  EXPECT_NEAR(bar_->Value(), 52.333333, 1e-6);
  EXPECT_EQ(bar_->OnKey(WM_KEYDOWN, VK_RIGHT), bar_);
  EXPECT_EQ(bar_->OnKey(WM_KEYUP, VK_RIGHT), bar_);
  EXPECT_NEAR(bar_->Value(), 53.333333, 1e-6);
  EXPECT_EQ(notes_,
            (std::vector<Note>{{NC_POSITION_CHOSEN, bar_, 52}, {NC_POSITION_CHOSEN, bar_, 53}}));

  bar_->SetEnabled(false);
  EXPECT_EQ(bar_->Thumb()->State(), CBitMapButton::kDisabled);
  EXPECT_EQ(bar_->OnKey(WM_KEYDOWN, VK_LEFT), bar_);
  EXPECT_NEAR(bar_->Value(), 53.333333, 1e-6);
}

// `length` letters of `tile` repeated.
std::string Tiles(const std::string& tile, int length) {
  std::string text;
  while (static_cast<int>(text.size()) < length) text += tile;
  return text.substr(0, length);
}

TEST_F(TrackbarTest, PaintsOnUpToTheThumbAndOffAfterIt) {
  // Rows from one pixel left of the bar to one pixel right of it. On-left; on-middle tiles up to
  // the thumb, the last one cut; a gap as wide as on-left (under the thumb); off-middle tiles up
  // to off-right, the last one cut; off-right.
  struct Case {
    double value;
    std::string row;
  };
  const std::vector<Case> cases = {
      {50, ".LMN" + Tiles("abcd", 42) + "..." + Tiles("uvwxyz", 47) + "RSTUV."},  // thumb at 45
      {0, ".LMN" + Tiles("uvwxyz", 92) + "RSTUV."},
      {100, ".LMN" + Tiles("abcd", 87) + "..." + "uv" + "RSTUV."},  // thumb at 90
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    bar_->SetValue(c.value, false);
    const QImage canvas = Paint(*bar_);
    EXPECT_EQ(ReadRow(canvas, 0), c.row);
    EXPECT_EQ(ReadRow(canvas, 7), c.row);
    EXPECT_EQ(canvas.pixelColor(bar_->AbsoluteLeft() + bar_->ThumbX(), bar_->AbsoluteTop() + 3),
              kThumbColour);
    EXPECT_EQ(canvas.pixelColor(bar_->AbsoluteLeft() + 50, bar_->AbsoluteTop() + 8), kBackground);
  }
  bar_->SetVisible(false);
  EXPECT_EQ(ReadRow(Paint(*bar_), 0), std::string(102, '.'));
}

TEST_F(TrackbarTest, PlacesTheThumbAgainWhenPaintedAtANewSize) {
  bar_->SetValue(50, false);
  Paint(*bar_);
  bar_->SetRect({20, 30, 220, 38});  // layout widened it
  EXPECT_EQ(bar_->ThumbX(), 45);
  Paint(*bar_);
  EXPECT_EQ(bar_->ThumbX(), 95);
  EXPECT_EQ(bar_->Thumb()->GetRect(), (Rect{95, 2, 105, 6}));
  // A value set between paints stands when the size has not changed.
  bar_->SetValue(0, false);
  Paint(*bar_);
  EXPECT_EQ(bar_->ThumbX(), 0);
  EXPECT_TRUE(notes_.empty());
}

}  // namespace
}  // namespace velmorax
