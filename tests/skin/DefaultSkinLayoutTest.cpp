// The default skin laid out: every control's rectangle at 640 x 480 as the skin's pins, anchors
// and positioning give it, and the pinned and anchored controls following a larger window.
#include <gtest/gtest.h>

#include <map>

#include "skin/Button.h"
#include "skin/ControlIds.h"
#include "skin/CreateControls.h"
#include "tests/skin/SkinTestFrame.h"

namespace velmorax {
namespace {

struct DefaultSkin {
  test::SkinTestFrame frame;
  CCreateControls builder;

  DefaultSkin() {
    EXPECT_TRUE(builder.Build(frame, nullptr));
    frame.root.Resize(640, 480);  // the window shown at the size the skin gave it
  }
  const CControl& At(int id) const {
    const CControl* control = frame.root.FindById(id);
    EXPECT_NE(control, nullptr) << id;
    return *control;
  }
  // A button's rectangle: placed at (x, y), one frame of its strip in size.
  Rect ButtonAt(int id, int x, int y) const {
    const auto& button = static_cast<const CBitMapButton&>(At(id));
    return {x, y, x + button.FrameWidth(), y + button.FrameHeight()};
  }
};

void ExpectRects(const DefaultSkin& skin, const std::map<int, Rect>& expected) {
  for (const auto& [id, rect] : expected) {
    SCOPED_TRACE(id);
    EXPECT_EQ(skin.At(id).GetRect(), rect);
  }
}

TEST(DefaultSkinLayout, EveryControlAt640By480) {
  DefaultSkin skin;
  ASSERT_EQ(skin.frame.size, std::make_pair(640, 480));
  const auto& minimise = static_cast<const CBitMapButton&>(skin.At(IDC_MINIMISE));
  ExpectRects(skin, {
      {IDC_CONTAINER_CAPTION_LEFT, {0, 0, 25, 61}},
      {IDC_CONTAINER_CAPTION_MIDDLE, {25, 0, 615, 61}},
      {IDC_CONTAINER_CAPTION_RIGHT, {615, 0, 640, 61}},
      {IDC_CONTAINER_FRAME_LEFT, {0, 61, 7, 411}},     // down to the bottom bar
      {IDC_CONTAINER_EXPLORER, {7, 61, 280, 411}},
      {IDC_CONTAINER_SLIDE, {287, 61, 632, 410}},
      {IDC_CONTAINER_FRAME_RIGHT, {633, 61, 640, 411}},
      // Pinned to its own child: the pin takes the child's rectangle in the child's parent's
      // coordinates, so the container ends where its right-hand child begins.
      {IDC_CONTAINER_MAINLEFT, {0, 411, 40, 480}},
      {IDC_CONTAINER_MAINLEFT_LEFT, {0, 0, 16, 69}},
      {IDC_CONTAINER_MAINLEFT_MIDDLE, {16, 0, 40, 69}},
      {IDC_CONTAINER_MAINLEFT_RIGHT, {40, 0, 117, 69}},
      {IDC_CONTAINER_MAINBUTTONS, {117, 411, 523, 480}},
      {IDC_CONTAINER_MAINRIGHT, {523, 411, 640, 480}},  // stretched to the window's right edge
      {IDC_CONTAINER_MAINRIGHT_LEFT, {0, 0, 77, 69}},
      {IDC_CONTAINER_MAINRIGHT_MIDDLE, {77, 0, 101, 69}},
      {IDC_CONTAINER_MAINRIGHT_RIGHT, {101, 0, 117, 69}},
      {IDC_SPLITTER_SLIDE, {280, 61, 287, 411}},
      {IDC_MINIMISE, skin.ButtonAt(IDC_MINIMISE, 495, 0)},
      {IDC_MAXIMISE, skin.ButtonAt(IDC_MAXIMISE, 522, 0)},
      {IDC_CLOSE, skin.ButtonAt(IDC_CLOSE, 547, 0)},
      {IDC_PLAY, skin.ButtonAt(IDC_PLAY, 180, 13)},
      {IDC_FORWARD, skin.ButtonAt(IDC_FORWARD, 222, 22)},
      {IDC_BACK, skin.ButtonAt(IDC_BACK, 130, 22)},
      {IDC_REWIND, skin.ButtonAt(IDC_REWIND, 101, 22)},
      {IDC_END, skin.ButtonAt(IDC_END, 277, 22)},
      {IDC_FULLSCREEN, skin.ButtonAt(IDC_FULLSCREEN, 0, 22)},
      {IDC_MUTE, skin.ButtonAt(IDC_MUTE, 304, 23)},
      {IDC_RESIZE_WINDOW, {4, 57, 16, 69}},               // in the panel's bottom-right corner
      {IDC_VOLUMESLIDER, {330, 28, 398, 41}},
      {IDC_PICTUREBOX_BRANDING, {0, 0, 273, 226}},
      {IDC_THUMBNAIL_LISTBOX, {0, 226, 273, 350}},
      {IDC_PICTUREBOX_SLIDE, {0, 0, 345, 349}},
      {IDC_LABEL_TITLE, {0, 0, 495, 25}},
      {IDC_LABEL_AUTHOR, {0, 32, 495 + minimise.FrameWidth(), 48}},
      {IDC_MEDIAPOSITION, {13, 411, 626, 420}},
  });
  EXPECT_EQ(skin.At(IDC_RESIZE_WINDOW).AbsoluteRect(), (Rect{628, 468, 640, 480}));
}

TEST(DefaultSkinLayout, PinnedAndAnchoredControlsFollowA1024By768Window) {
  DefaultSkin skin;
  skin.frame.root.Resize(1024, 768);
  const auto& fullscreen = static_cast<const CBitMapButton&>(skin.At(IDC_FULLSCREEN));
  ExpectRects(skin, {
      {IDC_CONTAINER_CAPTION_MIDDLE, {25, 0, 999, 61}},
      {IDC_CONTAINER_CAPTION_RIGHT, {999, 0, 1024, 61}},
      {IDC_MINIMISE, skin.ButtonAt(IDC_MINIMISE, 879, 0)},  // moved by the caption's growth
      {IDC_CLOSE, skin.ButtonAt(IDC_CLOSE, 931, 0)},
      {IDC_LABEL_TITLE, {0, 0, 879, 25}},
      {IDC_CONTAINER_FRAME_LEFT, {0, 61, 7, 699}},
      {IDC_CONTAINER_EXPLORER, {7, 61, 280, 699}},
      {IDC_SPLITTER_SLIDE, {280, 61, 287, 699}},
      // Laid out once as a child and again after the splitter it is pinned to: the second pass
      // keeps its left side at the splitter while its anchors stretch it to the right.
      {IDC_CONTAINER_SLIDE, {287, 61, 1016, 698}},
      {IDC_PICTUREBOX_SLIDE, {0, 0, 729, 637}},
      {IDC_CONTAINER_FRAME_RIGHT, {1017, 61, 1024, 699}},
      {IDC_THUMBNAIL_LISTBOX, {0, 226, 273, 638}},
      {IDC_CONTAINER_MAINLEFT, {0, 699, 40, 768}},
      {IDC_CONTAINER_MAINLEFT_MIDDLE, {16, 0, 232, 69}},
      {IDC_CONTAINER_MAINLEFT_RIGHT, {232, 0, 309, 69}},
      {IDC_CONTAINER_MAINBUTTONS, {309, 699, 715, 768}},  // centred
      {IDC_CONTAINER_MAINRIGHT, {715, 699, 1024, 768}},
      {IDC_CONTAINER_MAINRIGHT_MIDDLE, {77, 0, 293, 69}},
      {IDC_CONTAINER_MAINRIGHT_RIGHT, {293, 0, 309, 69}},
      {IDC_FULLSCREEN, skin.ButtonAt(IDC_FULLSCREEN, 216 - 24, 22)},  // keeps its right margin
      {IDC_MEDIAPOSITION, {13, 699, 1010, 708}},
  });
  EXPECT_EQ(fullscreen.AbsoluteRect().right, 715 + 293 - 24 + fullscreen.FrameWidth());

  skin.frame.root.Resize(640, 480);  // and back
  EXPECT_EQ(skin.At(IDC_CONTAINER_SLIDE).GetRect(), (Rect{287, 61, 632, 410}));
  EXPECT_EQ(skin.At(IDC_MINIMISE).GetRect(), skin.ButtonAt(IDC_MINIMISE, 495, 0));
}

TEST(DefaultSkinLayout, FullscreenAndTotalscreenGiveTheSlideTheWindow) {
  DefaultSkin skin;
  skin.builder.ApplyMode(skin.frame, "fullscreen", nullptr);
  skin.frame.root.Resize(1024, 768);
  EXPECT_EQ(skin.At(IDC_CONTAINER_SLIDE).GetRect(), (Rect{0, 0, 1024, 699}));
  EXPECT_EQ(skin.At(IDC_PICTUREBOX_SLIDE).GetRect(), (Rect{0, 0, 1024, 699}));
  EXPECT_EQ(skin.At(IDC_CONTAINER_MAINBUTTONS).GetRect(), (Rect{309, 699, 715, 768}));
  // The fullscreen button keeps its frame size though the mode gives it a zero-sized Rect.
  const auto& toggle = static_cast<const CBitMapButton&>(skin.At(IDC_FULLSCREEN));
  EXPECT_EQ(toggle.GetRect().Width(), toggle.FrameWidth());
  EXPECT_GT(toggle.FrameWidth(), 0);

  skin.builder.ApplyMode(skin.frame, "totalscreen", nullptr);
  skin.frame.root.Resize(1024, 768);
  EXPECT_EQ(skin.At(IDC_CONTAINER_SLIDE).GetRect(), (Rect{0, 0, 1024, 768}));
  EXPECT_EQ(skin.At(IDC_PICTUREBOX_SLIDE).GetRect(), (Rect{0, 0, 1024, 768}));
}

}  // namespace
}  // namespace velmorax
