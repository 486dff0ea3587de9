// Strip buttons: frame size from the strip, the state machine behind the frames (mouse, Enter
// key, enabling, toggling), what they report, and which frame they paint; stretch buttons'
// caps and repeated middle.
#include <gtest/gtest.h>

#include <QImage>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "skin/Button.h"
#include "skin/RootControl.h"
#include "skin/SkinHost.h"
#include "skin/StretchButton.h"
#include "tests/skin/SkinTestSupport.h"
#include "tests/support/TempDir.h"

namespace velmorax {
namespace {

using test::RecordingHost;
using test::WriteImage;

// One call that reached the root's dispatcher: the notification code and the x and y passed with
// it. The defaulted == lets whole vectors of notes be compared with EXPECT_EQ.
struct Note {
  int code;
  int x;
  int y;
  bool operator==(const Note&) const = default;
};

// Seven solid frames, 10 x 8, each its own colour.
const std::vector<QColor> kFrameColours = {{255, 0, 0},   {0, 255, 0},   {0, 0, 255},
                                           {255, 255, 0}, {0, 255, 255}, {255, 0, 255},
                                           {128, 64, 32}};
// Painted under the button by PaintOnCanvas, so a pixel of this colour means nothing of the button
// was drawn there; ReadLine reads it as '.'.
const QColor kBackground(10, 10, 10);
const QColor kKey(1, 2, 3);  // the transparent colour, at each frame's top-left pixel

// Has no behaviour beyond reporting itself a container; it only gives the button a parent whose
// position offsets it.
class Panel : public CControl {
 public:
  ControlType GetType() const override { return ControlType::Container; }
};

// A button at (20, 30) inside a panel at (5, 6), under a root that records what reaches it.
class ButtonTest : public ::testing::Test {
 protected:
  ButtonTest() {
    root_.SetHost(&host_);
    // Every report reaching the root must name the button under test; the note keeps the code and
    // coordinates so each step can compare what arrived.
    root_.SetDispatcher([this](int code, CControl* control, int x, int y) {
      EXPECT_EQ(control, button_);
      notes_.push_back({code, x, y});
      return 0;
    });
    auto panel = std::make_unique<Panel>();
    panel_ = panel.get();
    panel_->SetRect({5, 6, 300, 200});
    root_.AddChild(std::move(panel));
    NewButton();
    // Seventy pixels wide and 8 high: frame n covers columns 10n to 10n+9 in kFrameColours[n],
    // except its top-left pixel, which is kKey.
    strip_ = WriteImage(dir_, "strip.bmp", 70, 8, [](int x, int y) {
      return (x % 10 == 0 && y == 0) ? kKey : kFrameColours[x / 10];
    });
  }

  void NewButton() {
    // Removing the old child first gives each scenario a button with no state left from the one
    // before; button_ is null only on the first call, from the constructor.
    if (button_) panel_->RemoveChild(button_);
    auto button = std::make_unique<CBitMapButton>();
    button_ = button.get();
    // Zero-sized at (20, 30) relative to the panel; SetBitmap later sizes it from one frame, as
    // TakesTheFrameSizeFromTheStrip checks.
    button_->SetRect({20, 30, 20, 30});
    panel_->AddChild(std::move(button));
  }

  // A point inside the button (frame coordinates); 50 pixels to the right is outside.
  int InX() const { return 5 + 20 + 3; }
  // The panel offset (5, 6) and the button offset (20, 30) add up, giving (28, 39). The button is
  // 17 wide with the strip loaded as CT_SHOT (25 to 41) and 10 as CT_TOGGLE, so x + 50 = 78 falls
  // outside either.
  int InY() const { return 6 + 30 + 3; }

  test::TempDir dir_;
  RecordingHost host_;
  CRootControl root_;
  Panel* panel_ = nullptr;
  CBitMapButton* button_ = nullptr;
  std::string strip_;
  std::vector<Note> notes_;
};

TEST_F(ButtonTest, TakesTheFrameSizeFromTheStrip) {
  struct Case {
    int stripWidth, clickType, frameWidth;
  };
  // The cases show the strip split into 4 frames for CT_SHOT and 7 for CT_TOGGLE and click type 0,
  // any remainder dropped: 48 / 4 = 12, 50 / 4 = 12 with 2 columns unused, 70 / 7 = 10.
  for (const Case c :
       {Case{48, CT_SHOT, 12}, Case{70, CT_TOGGLE, 10}, Case{70, 0, 10}, Case{50, CT_SHOT, 12}}) {
    SCOPED_TRACE(testing::Message() << c.stripWidth << " type " << c.clickType);
    CBitMapButton button;
    button.SetRect({7, 9, 100, 100});
    const std::string path =
        WriteImage(dir_, "sized.bmp", c.stripWidth, 15, [](int, int) { return kBackground; });
    ASSERT_TRUE(button.SetBitmap(path, c.clickType));
    EXPECT_TRUE(button.HasImage());
    EXPECT_EQ(button.GetClickType(), c.clickType);
    EXPECT_EQ(button.FrameWidth(), c.frameWidth);
    EXPECT_EQ(button.FrameHeight(), 15);
    // Loading keeps the rect's top-left and sets right and bottom from one frame: 7 + 12 = 19
    // across, 9 + 15 = 24 down.
    EXPECT_EQ(button.GetRect(), (Rect{7, 9, 7 + c.frameWidth, 24}));
  }

  // A strip that does not load leaves everything but the click type as it was.
  CBitMapButton button;
  // Loaded as CT_SHOT, one frame is 70 / 4 = 17 wide and 8 high; these are the values the failed
  // loads below must keep.
  ASSERT_TRUE(button.SetBitmap(strip_, CT_SHOT));
  button.SetRect({1, 2, 3, 4});
  // Neither a path that does not exist nor a file that is not a picture counts as loaded.
  EXPECT_FALSE(button.SetBitmap(dir_.File("missing.bmp"), CT_TOGGLE));
  test::WriteFile(dir_.File("garbage.bmp"), "not a picture");
  EXPECT_FALSE(button.SetBitmap(dir_.File("garbage.bmp"), CT_TOGGLE));
  // The click type is taken before the load fails, so it is the only thing the failed calls
  // change.
  EXPECT_EQ(button.GetClickType(), CT_TOGGLE);
  EXPECT_EQ(button.FrameWidth(), 17);
  EXPECT_EQ(button.FrameHeight(), 8);
  EXPECT_EQ(button.GetRect(), (Rect{1, 2, 3, 4}));
}

// Each value maps to one call in the loop below; DownOutside presses 50 pixels right of the
// button, OtherKeyDown presses the left arrow.
enum class Event {
  Enter,
  Leave,
  Down,
  DownOutside,
  Move,
  Up,
  EnterDown,
  EnterUp,
  OtherKeyDown,
  Disable,
  Enable,
  ToggleOn,
  ToggleOff,
  Hide,
  Show,
};

// The state and toggled flag expected after the event, and the exact notes that event produced.
struct Step {
  Event event;
  int state;
  bool toggled;
  std::vector<Note> notes;  // what reached the root on this step
};

// clickType picks how the strip is loaded; reportPresses is passed to SetReportPresses before any
// step runs.
struct Scenario {
  const char* name;
  int clickType;
  bool reportPresses;
  std::vector<Step> steps;
};

TEST_F(ButtonTest, StatesAndReportsFollowMouseKeysAndEnabling) {
  const int x = InX(), y = InY();
  // State numbers are the frame indices PaintsTheFrameOfItsState names: 0 normal, 1 over, 2
  // pressed, 3 disabled, 4 on, 5 on and over, 6 on and pressed. Key clicks report (0, 0); mouse
  // reports carry the mouse point. With reportPresses on, the mouse gives NC_PRESSED, NC_DRAGGED
  // and NC_RELEASED instead of NC_CLICKED, yet the Enter key still reports NC_CLICKED. A toggle
  // flips on the mouse press, not the release, and the Enter key leaves it as it was.
  const std::vector<Scenario> scenarios = {
      {"click",
       CT_SHOT,
       false,
       {{Event::Enter, 1, false, {}},
        {Event::Down, 2, false, {}},
        {Event::Move, 2, false, {}},
        {Event::Up, 1, false, {{NC_CLICKED, x, y}}},
        {Event::Leave, 0, false, {}},
        {Event::Up, 0, false, {}}}},
      {"released outside still clicks",
       CT_SHOT,
       false,
       {{Event::Enter, 1, false, {}},
        {Event::Down, 2, false, {}},
        {Event::Leave, 2, false, {}},
        {Event::Up, 0, false, {{NC_CLICKED, x, y}}}}},
      {"press reporting",
       CT_SHOT,
       true,
       {{Event::Move, 0, false, {}},
        {Event::Enter, 1, false, {}},
        {Event::Move, 1, false, {}},
        {Event::Down, 2, false, {{NC_PRESSED, x, y}}},
        {Event::Move, 2, false, {{NC_DRAGGED, x, y}}},
        {Event::Up, 1, false, {{NC_RELEASED, x, y}}}}},
      {"press outside",
       CT_SHOT,
       true,
       {{Event::Enter, 1, false, {}},
        {Event::DownOutside, 1, false, {}},
        {Event::Up, 1, false, {}}}},
      {"toggle by mouse",
       CT_TOGGLE,
       false,
       {{Event::Enter, 1, false, {}},
        {Event::Down, 2, true, {}},
        {Event::Up, 5, true, {{NC_CLICKED, x, y}}},
        {Event::Leave, 4, true, {}},
        {Event::Enter, 5, true, {}},
        {Event::Down, 6, false, {}},
        {Event::Up, 1, false, {{NC_CLICKED, x, y}}},
        {Event::Leave, 0, false, {}}}},
      {"Enter key",
       CT_SHOT,
       false,
       {{Event::EnterUp, 0, false, {}},
        {Event::EnterDown, 2, false, {}},
        {Event::OtherKeyDown, 2, false, {}},
        {Event::EnterUp, 0, false, {{NC_CLICKED, 0, 0}}}}},
      {"Enter key never flips a toggle",
       CT_TOGGLE,
       true,
       {{Event::ToggleOn, 4, true, {}},
        {Event::EnterDown, 6, true, {}},
        {Event::EnterUp, 4, true, {{NC_CLICKED, 0, 0}}},
        {Event::ToggleOff, 0, false, {}},
        {Event::EnterDown, 2, false, {}},
        {Event::EnterUp, 0, false, {{NC_CLICKED, 0, 0}}}}},
      {"a push button looks toggled only until used",
       CT_SHOT,
       false,
       {{Event::ToggleOn, 4, true, {}},
        {Event::Enter, 1, true, {}},
        {Event::Down, 2, true, {}},
        {Event::Up, 1, true, {{NC_CLICKED, x, y}}},
        {Event::Leave, 0, true, {}}}},
      {"toggled from outside",
       CT_TOGGLE,
       false,
       {{Event::Enter, 1, false, {}},
        {Event::ToggleOn, 5, true, {}},
        {Event::ToggleOff, 1, false, {}},
        {Event::Leave, 0, false, {}},
        {Event::ToggleOn, 4, true, {}}}},
      {"disabled",
       CT_TOGGLE,
       true,
       {{Event::ToggleOn, 4, true, {}},
        {Event::Disable, 3, true, {}},
        {Event::Enter, 3, true, {}},
        {Event::Down, 3, true, {}},
        {Event::EnterDown, 3, true, {}},
        {Event::Leave, 3, true, {}},
        {Event::Enable, 4, true, {}},
        {Event::ToggleOff, 0, false, {}},
        {Event::Disable, 3, false, {}},
        {Event::Enable, 0, false, {}}}},
      {"hidden",
       CT_SHOT,
       false,
       {{Event::Hide, 0, false, {}},
        {Event::Enter, 3, false, {}},
        {Event::Down, 3, false, {}},
        {Event::EnterDown, 3, false, {}},
        {Event::Show, 3, false, {}},
        {Event::Enter, 1, false, {}}}},
  };

  for (const Scenario& scenario : scenarios) {
    SCOPED_TRACE(scenario.name);
    // A fresh button per scenario, so states and toggling never carry over between scenarios.
    NewButton();
    ASSERT_TRUE(button_->SetBitmap(strip_, scenario.clickType));
    button_->SetReportPresses(scenario.reportPresses);
    for (size_t i = 0; i < scenario.steps.size(); ++i) {
      const Step& step = scenario.steps[i];
      SCOPED_TRACE(testing::Message() << "step " << i);
      // Cleared per step, so each note is checked against the step that caused it only.
      notes_.clear();
      bool handled = false;
      switch (step.event) {
        case Event::Enter:
          button_->OnMouseEnter();
          break;
        case Event::Leave:
          button_->OnMouseLeave();
          break;
        case Event::Down:
          button_->OnMouseDown(x, y, handled);
          break;
        case Event::DownOutside:
          button_->OnMouseDown(x + 50, y, handled);
          break;
        case Event::Move:
          button_->OnMouseMove(x, y, handled);
          break;
        case Event::Up:
          button_->OnMouseUp(x, y, handled);
          break;
        case Event::EnterDown:
          button_->OnKey(WM_KEYDOWN, VK_RETURN);
          break;
        case Event::EnterUp:
          button_->OnKey(WM_KEYUP, VK_RETURN);
          break;
        case Event::OtherKeyDown:
          button_->OnKey(WM_KEYDOWN, VK_LEFT);
          break;
        case Event::Disable:
          button_->SetEnabled(false);
          break;
        case Event::Enable:
          button_->SetEnabled(true);
          break;
        case Event::ToggleOn:
          button_->SetToggled(true);
          break;
        case Event::ToggleOff:
          button_->SetToggled(false);
          break;
        case Event::Hide:
          button_->SetVisible(false);
          break;
        case Event::Show:
          button_->SetVisible(true);
          break;
      }
      // Checked after every step, including those expected to change nothing, so a stray
      // transition shows at the step that made it.
      EXPECT_EQ(button_->State(), step.state);
      EXPECT_EQ(button_->Toggled(), step.toggled);
      EXPECT_EQ(notes_, step.notes);
    }
  }
}

// Each handler returns the button when it takes the input and nullptr otherwise; handled is set
// separately, and the host counts cursor requests and tooltip hides.
TEST_F(ButtonTest, HandlersAnswerWithTheButtonOnlyWhenItTakesTheInput) {
  ASSERT_TRUE(button_->SetBitmap(strip_, CT_SHOT));
  button_->SetReportPresses(true);
  button_->SetCursor(IDC_HAND_CURSOR);
  bool handled = false;

  // Moving over it shows its cursor; pressing hides the tooltip.
  EXPECT_EQ(button_->OnMouseMove(InX(), InY(), handled), button_);
  // The host records each cursor asked for; the last must be the button's own.
  ASSERT_FALSE(host_.cursors.empty());
  EXPECT_EQ(host_.cursors.back(), IDC_HAND_CURSOR);
  EXPECT_FALSE(handled);
  // A press 50 pixels to the right misses: nothing returned, handled left false and the tooltip
  // left alone.
  EXPECT_EQ(button_->OnMouseDown(InX() + 50, InY(), handled), nullptr);
  EXPECT_FALSE(handled);
  EXPECT_EQ(host_.hides, 0);
  // The press inside takes the input, marks it handled and hides the tooltip once.
  EXPECT_EQ(button_->OnMouseDown(InX(), InY(), handled), button_);
  EXPECT_TRUE(handled);
  EXPECT_EQ(host_.hides, 1);

  // While held with the mouse over it, moves are drags and answer nothing.
  button_->OnMouseEnter();
  // A second press, now also hovered, hides the tooltip again, two so far.
  ASSERT_EQ(button_->OnMouseDown(InX(), InY(), handled), button_);
  handled = false;
  // With the button held, even a move 40 pixels away is taken as a drag: handled is set yet
  // nullptr is returned, and the release does the same.
  EXPECT_EQ(button_->OnMouseMove(InX() + 40, InY(), handled), nullptr);
  EXPECT_TRUE(handled);
  handled = false;
  EXPECT_EQ(button_->OnMouseUp(InX(), InY(), handled), nullptr);
  EXPECT_TRUE(handled);

  // The Enter key press returns the button and hides the tooltip a third time.
  EXPECT_EQ(button_->OnKey(WM_KEYDOWN, VK_RETURN), button_);
  EXPECT_EQ(host_.hides, 3);
  // Other keys are still answered with the button but hide nothing: the count is still 3 below.
  EXPECT_EQ(button_->OnKey(WM_KEYDOWN, VK_LEFT), button_);

  // Once disabled, no handler takes input: all return nullptr, handled stays false and the hide
  // count stays 3.
  button_->SetEnabled(false);
  handled = false;
  EXPECT_EQ(button_->OnMouseDown(InX(), InY(), handled), nullptr);
  EXPECT_EQ(button_->OnMouseMove(InX(), InY(), handled), nullptr);
  EXPECT_EQ(button_->OnMouseUp(InX(), InY(), handled), nullptr);
  EXPECT_EQ(button_->OnKey(WM_KEYDOWN, VK_RETURN), nullptr);
  EXPECT_FALSE(handled);
  EXPECT_EQ(host_.hides, 3);
}

// Paints the control on a fresh canvas.
QImage PaintOnCanvas(CControl& control) {
  // Large enough for every button painted here, with kBackground wherever the control draws
  // nothing.
  QImage canvas(120, 100, QImage::Format_RGB32);
  canvas.fill(kBackground);
  {
    QPainter painter(&canvas);
    control.Paint(painter, false);
  }
  return canvas;
}

TEST_F(ButtonTest, PaintsTheFrameOfItsState) {
  struct Case {
    const char* name;
    std::function<void(CBitMapButton&)> reach;
    int frame;
  };
  // Each case drives a fresh CT_TOGGLE button into one state; frame n is painted in
  // kFrameColours[n], so the colour read back shows which frame the state picked.
  const std::vector<Case> cases = {
      {"normal", [](CBitMapButton&) {}, 0},
      {"over", [](CBitMapButton& b) { b.OnMouseEnter(); }, 1},
      {"pressed", [](CBitMapButton& b) { b.OnKey(WM_KEYDOWN, VK_RETURN); }, 2},
      {"disabled", [](CBitMapButton& b) { b.SetEnabled(false); }, 3},
      {"on", [](CBitMapButton& b) { b.SetToggled(true); }, 4},
      {"on and over",
       [](CBitMapButton& b) {
         b.OnMouseEnter();
         b.SetToggled(true);
       },
       5},
      {"on and pressed",
       [](CBitMapButton& b) {
         b.SetToggled(true);
         b.OnKey(WM_KEYDOWN, VK_RETURN);
       },
       6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CRootControl root;
    auto owned = std::make_unique<CBitMapButton>();
    CBitMapButton& button = *owned;
    // Directly under its own root at (40, 30); after loading, the 10 x 8 frame covers columns 40
    // to 49 and rows 30 to 37.
    button.SetRect({40, 30, 40, 30});
    root.AddChild(std::move(owned));
    ASSERT_TRUE(button.SetBitmap(strip_, CT_TOGGLE));
    c.reach(button);
    // ASSERT ends the case if the calls missed the intended state, since the pixel checks would
    // then test the wrong frame.
    ASSERT_EQ(button.State(), c.frame);

    QImage canvas = PaintOnCanvas(button);
    EXPECT_EQ(canvas.pixelColor(45, 34), kFrameColours[c.frame]);
    // (40, 30) is the frame's top-left pixel, painted kKey; with no transparent colour set it is
    // drawn like any other.
    EXPECT_EQ(canvas.pixelColor(40, 30), kKey);  // no transparent colour yet
    EXPECT_EQ(canvas.pixelColor(49, 37), kFrameColours[c.frame]);
    // One frame, nothing beside or below it.
    EXPECT_EQ(canvas.pixelColor(50, 34), kBackground);
    EXPECT_EQ(canvas.pixelColor(39, 34), kBackground);
    EXPECT_EQ(canvas.pixelColor(45, 38), kBackground);

    // Once kKey is the transparent colour, only that pixel drops out and shows the canvas; its
    // neighbour (41, 30) is still painted.
    button.SetTransparentColour(MakeColorRef(kKey.red(), kKey.green(), kKey.blue()));
    canvas = PaintOnCanvas(button);
    EXPECT_EQ(canvas.pixelColor(40, 30), kBackground);
    EXPECT_EQ(canvas.pixelColor(41, 30), kFrameColours[c.frame]);

    // A hidden button paints nothing at all.
    button.SetVisible(false);
    canvas = PaintOnCanvas(button);
    EXPECT_EQ(canvas.pixelColor(45, 34), kBackground);
  }
}

// Stretch strips of four frames, 10 pixels along the stretch: columns (or rows) 0-1 are the
// start cap "AB", 2-7 the middle "abcdef", 8-9 the end cap "YZ". The colour tells the frame and
// the column, so a painted line reads back as text.
const std::string kFrameLetters = "ABabcdefYZ";

// Red encodes the place along the stretch (10 to 190 in steps of 20) and green the frame (10 for
// frame 0, 60 for frame 1); blue is a fixed 100.
QColor StretchColour(int frame, int along) { return QColor(20 * along + 10, 50 * frame + 10, 100); }

// Reads count pixels from `from` along the row or column at `at`, turning each into a letter; the
// frame is passed so a pixel from another frame shows.
std::string ReadLine(const QImage& canvas, bool horizontal, int at, int from, int count,
                     int frame) {
  std::string text;
  for (int i = from; i < from + count; ++i) {
    const QColor c = horizontal ? canvas.pixelColor(i, at) : canvas.pixelColor(at, i);
    if (c == kBackground) {
      text += '.';
    } else if (c.green() != 50 * frame + 10 || c.blue() != 100) {
      text += '?';
    } else {
      // (red - 10) / 20 undoes StretchColour: red 50 gives index 2, 'a'.
      text += kFrameLetters.at((c.red() - 10) / 20);
    }
  }
  return text;
}

TEST_F(ButtonTest, StretchButtonsRepeatTheMiddleBetweenTheCaps) {
  struct Case {
    int length, startCap, endCap;
    std::string painted;  // from the button's start, two pixels past its end
  };
  // Length 25 with 2-pixel caps leaves 21 pixels between them: the 6-pixel middle three times and
  // 3 pixels more, "abc". Length 6 leaves 2 middle pixels, "ab".
  const std::vector<Case> cases = {
      {25, 2, 2, "ABabcdefabcdefabcdefabcYZ.."},
      {14, 2, 2, "ABabcdefabcdYZ.."},
      {10, 2, 2, "ABabcdefYZ.."},
      {6, 2, 2, "ABabYZ.."},
      {3, 2, 2, "ABYZ."},                  // shorter than its caps: both caps, end after start
      {20, 5, 5, "ABabcdefYZ.........."},  // no middle left to repeat
      {12, 0, 0, "ABabcdefYZAB.."},        // no caps: the whole frame repeats
  };
  // Four frames 10 long and 3 thick, each column coloured by its frame and its place in that
  // frame.
  const std::string horizontalStrip = WriteImage(
      dir_, "stretchh.bmp", 40, 3, [](int x, int) { return StretchColour(x / 10, x % 10); });
  // Four frames 3 wide and 10 long, coloured by frame (x / 3) and by row, so the same letters run
  // down the stretch.
  const std::string verticalStrip = WriteImage(
      dir_, "stretchv.bmp", 12, 10, [](int x, int y) { return StretchColour(x / 3, y); });
  for (const bool horizontal : {true, false}) {
    for (const int frame : {0, 1}) {
      for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (horizontal ? "horizontal " : "vertical ") << c.length
                                        << " frame " << frame);
        CRootControl root;
        auto owned = std::make_unique<CStretchButton>();
        CStretchButton& button = *owned;
        root.AddChild(std::move(owned));
        button.SetHorizontal(horizontal);
        button.SetCaps(c.startCap, c.endCap);
        ASSERT_TRUE(button.SetBitmap(horizontal ? horizontalStrip : verticalStrip, CT_SHOT));
        // The thickness is 3 across the stretch, rows or columns 40 to 42; the stretch starts at
        // 30.
        button.SetRect(horizontal ? Rect{30, 40, 30 + c.length, 43}
                                  : Rect{40, 30, 43, 30 + c.length});
        // Frame 1 is the over frame, reached by hovering; ReadLine then expects green 60.
        if (frame == 1) button.OnMouseEnter();
        const QImage canvas = PaintOnCanvas(button);
        const int count = static_cast<int>(c.painted.size());
        EXPECT_EQ(ReadLine(canvas, horizontal, 41, 30, count, frame), c.painted);
        // Across the stretch, the frame keeps its own thickness.
        EXPECT_EQ(ReadLine(canvas, horizontal, 42, 30, 2, frame), "AB");
        // At 42, the last of the 3-pixel thickness, the cap still shows; at 43 the button has
        // ended.
        EXPECT_EQ(ReadLine(canvas, horizontal, 43, 30, 2, frame), "..");
      }
    }
  }
}

}  // namespace
}  // namespace velmorax
