// Building the control tree from a skin document and re-reading it for another window mode.
#include <gtest/gtest.h>

#include <QImage>

#include "skin/Button.h"
#include "skin/Container.h"
#include "skin/CreateControls.h"
#include "skin/StaticText.h"
#include "tests/skin/SkinTestFrame.h"
#include "tests/support/TempDir.h"

namespace velmorax {
namespace {

using test::SkinTestFrame;
using test::Utf16Document;

// Builds one control element: its ID parm, then a ParentID parm only when `parent` is non-empty,
// then `modes` pasted in verbatim as the per-mode child elements such as gallery or fullscreen. An
// empty parent leaves the control on the root, as the containers built with "" show below.
std::string Control(const std::string& type, const std::string& id, const std::string& parent,
                    const std::string& modes) {
  std::string xml = "<" + type + "><parm name=\"ID\" value=\"" + id + "\"/>";
  if (!parent.empty()) xml += "<parm name=\"ParentID\" value=\"" + parent + "\"/>";
  return xml + modes + "</" + type + ">";
}

// Every document in these tests is wrapped in this one skin root element.
std::string Skin(const std::string& body) { return "<skin>" + body + "</skin>"; }

// Builds on construction. frame and builder are declared before ok, so both exist when the
// constructor body passes the frame and the UTF-16 document to Build; ok keeps whether Build
// succeeded.
struct Built {
  SkinTestFrame frame;
  CCreateControls builder;
  bool ok = false;
  explicit Built(const std::string& xml) { ok = builder.Build(frame, nullptr, Utf16Document(xml)); }
  // Looks a control up by numeric id from the root; the tests expect nullptr for a control that
  // was dropped.
  CControl* Find(int id) { return frame.root.FindById(id); }
};

TEST(SkinBuilder, MainFrameAndTooltipSettings) {
  Built built(Skin("<mainFrame><parm name=\"Size\" value=\"800,600\"/><parm name=\"FillColour\" value=\"#102030\"/>"
                   "<parm name=\"CaptionMode\" value=\"CM_AUTOHIDE\"/></mainFrame>"
                   "<tooltip><parm name=\"FontSize\" value=\"12\"/><parm name=\"FillColour\" value=\"#FFFFFF\"/></tooltip>"));
  ASSERT_TRUE(built.ok);
  EXPECT_EQ(built.frame.size, std::make_pair(800, 600));
  // #102030 means red 0x10, green 0x20, blue 0x30; packed with red in the lowest byte that is
  // 0x302010.
  EXPECT_EQ(built.frame.fill, 0x302010u);
  EXPECT_EQ(built.frame.captionMode, 3);
  // The tooltip element gives no face, so the face falls back to Arial, while FontSize 12 becomes
  // the height.
  EXPECT_EQ(built.frame.tooltipFace, "Arial");
  EXPECT_EQ(built.frame.tooltipHeight, 12);
  // FillColour lands in the middle of the three tooltip colours; the two that are not given stay
  // 0.
  EXPECT_EQ(built.frame.tooltipColours, (std::vector<ColorRef>{0, 0xFFFFFF, 0}));
}

// Neither an unclosed element nor plain text parses, and a failed Build leaves the root with no
// children.
TEST(SkinBuilder, DocumentsThatDoNotParseBuildNothing) {
  for (const std::string xml : {"<skin><container>", "not xml"}) {
    Built built(xml);
    EXPECT_FALSE(built.ok);
    EXPECT_TRUE(built.frame.root.Children().empty());
  }
  SkinTestFrame frame;
  CCreateControls builder;
  // A lone '<' handed over as raw bytes, without going through Utf16Document and its byte-order
  // mark, also fails.
  EXPECT_FALSE(builder.Build(frame, nullptr, QByteArray("<")));
}

TEST(SkinBuilder, CreationOrderAttachmentAndFallbacks) {
  // The label comes before its parent in the document yet still attaches, because containers are
  // created first. The slide names a parent with no id and is destroyed, which strands the play
  // button. The explorer id appears twice, and both containers are created.
  Built built(Skin(
      Control("staticText", "IDC_LABEL_TITLE", "IDC_CONTAINER_EXPLORER", "<gallery><parm name=\"Rect\" value=\"1,2,3,4\"/></gallery>") +
      Control("container", "IDC_CONTAINER_EXPLORER", "", "<gallery><parm name=\"Rect\" value=\"10,20,110,120\"/></gallery>") +
      Control("container", "IDC_CONTAINER_SLIDE", "IDC_NOT_A_CONTROL", "") +     // parent -1: destroyed
      Control("button", "IDC_PLAY", "IDC_CONTAINER_SLIDE", "") +                  // its parent is gone
      Control("container", "IDC_CONTAINER_FRAME_LEFT", "", "") +                  // no gallery: defaults
      "<container><gallery/></container>" +                                       // no ID: id 0
      Control("container", "IDC_CONTAINER_EXPLORER", "", "<gallery><parm name=\"Rect\" value=\"5,5,6,6\"/></gallery>")));
  ASSERT_TRUE(built.ok);
  std::vector<int> ids;
  // Only direct children of the root are listed, so the label, which sits inside the explorer, is
  // not among them.
  for (const auto& child : built.frame.root.Children()) ids.push_back(child->Id());
  EXPECT_EQ(ids, (std::vector<int>{1020, 1015, 0, 1020}));  // containers first, in document order
  CControl* explorer = built.Find(1020);
  ASSERT_EQ(explorer->Children().size(), 1u);  // the label joined the first explorer
  EXPECT_EQ(explorer->Children()[0]->Id(), 1011);
  // The label's Rect 1,2,3,4 is relative to the explorer at 10,20: 1+10, 2+20, 3+10, 4+20 gives
  // 11,22,13,24.
  EXPECT_EQ(explorer->Children()[0]->AbsoluteRect(), (Rect{11, 22, 13, 24}));
  // The slide is gone because IDC_NOT_A_CONTROL resolves to -1.
  EXPECT_EQ(built.Find(1021), nullptr);
  // The play button is gone too, since its parent was never kept.
  EXPECT_EQ(built.Find(1001), nullptr);
  const CControl* plain = built.Find(1015);
  // A control with no mode element keeps an empty rectangle and is visible and enabled by default.
  EXPECT_EQ(plain->GetRect(), (Rect{}));
  EXPECT_TRUE(plain->Visible() && plain->Enabled());
}

TEST(SkinBuilder, ControlsParentedInACircleAreDropped) {
  // Slide and explorer name each other as parent, and frame-left names itself. None of them can
  // reach the root, so all three are dropped and the root stays empty.
  Built built(Skin(Control("container", "IDC_CONTAINER_SLIDE", "IDC_CONTAINER_EXPLORER", "") +
                   Control("container", "IDC_CONTAINER_EXPLORER", "IDC_CONTAINER_SLIDE", "") +
                   Control("container", "IDC_CONTAINER_FRAME_LEFT", "IDC_CONTAINER_FRAME_LEFT", "")));
  ASSERT_TRUE(built.ok);
  EXPECT_TRUE(built.frame.root.Children().empty());
}

TEST(SkinBuilder, CommonParmsTabOrderAndPins) {
  // A gallery that only sets TabIndex; withTab replaces the '%' with the wanted index.
  const std::string tab = "<gallery><parm name=\"TabIndex\" value=\"%\"/></gallery>";
  auto withTab = [&](const char* index) {
    std::string g = tab;
    g.replace(g.find('%'), 1, index);
    return g;
  };
  // The slide gives Visible twice, FALSE then true, to show which one counts, and gives Enabled as
  // "1". Frame-right has no TabIndex and carries four pins, two of which cannot be used.
  Built built(Skin(
      Control("container", "IDC_CONTAINER_SLIDE", "",
              "<gallery><parm name=\"Rect\" value=\"0,0,100,100\"/><parm name=\"Visible\" value=\"FALSE\"/>"
              "<parm name=\"Visible\" value=\"true\"/><parm name=\"Enabled\" value=\"1\"/>"
              "<parm name=\"HitTest\" value=\"HTCAPTION\"/><parm name=\"CursorID\" value=\"IDC_HAND\"/>"
              "<parm name=\"FocusAdjust\" value=\"2,2,2,2\"/><parm name=\"TooltipText\" value=\"Slide\"/>"
              "<parm name=\"ModifyRegion\" value=\"True\"/><parm name=\"Anchors\" value=\"ANCHOR_RIGHT|ANCHOR_BOTTOM\"/>"
              "<parm name=\"TabIndex\" value=\"3\"/></gallery>") +
      Control("container", "IDC_CONTAINER_EXPLORER", "", withTab("1")) +
      Control("container", "IDC_CONTAINER_FRAME_LEFT", "", withTab("3")) +
      Control("container", "IDC_CONTAINER_FRAME_RIGHT", "",
              "<gallery><parm name=\"Rect\" value=\"600,0,640,50\"/><Pin>"
              "<horz mySide=\"PIN_LEFT\" toSide=\"PIN_RIGHT\" controlID=\"IDC_CONTAINER_SLIDE\"/>"
              "<horz mySide=\"PIN_TOP\" toSide=\"PIN_TOP\" controlID=\"IDC_CONTAINER_SLIDE\"/>"
              "<vert mySide=\"PIN_BOTTOM\" toSide=\"PIN_BOTTOM\" controlID=\"IDC_MAIN_FRAME\"/>"
              "<vert mySide=\"PIN_TOP\" toSide=\"PIN_TOP\" controlID=\"IDC_NOWHERE\"/></Pin></gallery>")));
  ASSERT_TRUE(built.ok);
  const CControl* slide = built.Find(1021);
  EXPECT_FALSE(slide->Visible());  // the first parm of a name wins
  // Enabled is "1", which is not read as true, so the control ends up disabled.
  EXPECT_FALSE(slide->Enabled());
  EXPECT_EQ(slide->HitTestCode(), 2);
  EXPECT_EQ(slide->Cursor(), 32649);
  EXPECT_EQ(slide->FocusAdjust(), (Rect{2, 2, 2, 2}));
  EXPECT_EQ(slide->TooltipText(), "Slide");
  EXPECT_TRUE(slide->ModifyRegion());
  EXPECT_EQ(slide->Anchors(), ANCHOR_RIGHT | ANCHOR_BOTTOM);
  std::vector<int> tabOrder;
  // Explorer has index 1, while slide and frame-left share 3 and keep reading order; frame-right
  // gives no TabIndex and is left out.
  for (const CControl* c : built.frame.tabOrder) tabOrder.push_back(c->Id());
  EXPECT_EQ(tabOrder, (std::vector<int>{1020, 1021, 1015}));  // by index; equal ones in reading order
  EXPECT_TRUE(built.Find(1015)->IsTabStop());

  CControl* right = built.Find(1016);
  EXPECT_EQ(right->HorizontalPinSides(), PIN_LEFT);  // the horz pin naming PIN_TOP is ignored
  EXPECT_EQ(right->VerticalPinSides(), PIN_BOTTOM);  // the unknown target is dropped
  // Only the usable horizontal pin targets the slide, so the slide lists frame-right as its one
  // dependent.
  ASSERT_EQ(slide->Dependents().size(), 1u);
  built.frame.root.Resize(640, 300);
  // After the resize, frame-right's left follows the slide's right edge (100) and its bottom
  // follows the frame's bottom (300); top 0 and right 640 stay as its Rect gave them.
  EXPECT_EQ(right->GetRect(), (Rect{100, 0, 640, 300}));
}

// Writes a grey BMP of the given size into `dir` and returns its path, for controls that load a
// picture by path.
std::string StripFile(const test::TempDir& dir, int width, int height) {
  QImage strip(width, height, QImage::Format_RGB32);
  strip.fill(Qt::gray);
  const std::string path = dir.File("strip.bmp");
  strip.save(QString::fromStdString(path), "BMP");
  return path;
}

TEST(SkinBuilder, ButtonsKeepTheirFrameSizeWhateverTheirRect) {
  test::TempDir dir;
  const std::string strip = StripFile(dir, 100, 20);
  // Rect 495,0,0,0 gives only a position; the 100 x 20 strip sets the size.
  Built built(Skin(Control("button", "IDC_FULLSCREEN", "",
                           "<gallery><parm name=\"Rect\" value=\"495,0,0,0\"/><parm name=\"Bitmap\" value=\"" + strip +
                               "\"/></gallery><fullscreen><parm name=\"Rect\" value=\"0,22,0,0\"/>"
                               "<parm name=\"TooltipText\" value=\"Gallery Mode\"/></fullscreen>")));
  ASSERT_TRUE(built.ok);
  CControl* button = built.Find(1014);
  EXPECT_EQ(button->GetRect(), (Rect{495, 0, 520, 20}));  // 4 frames of 25
  // ApplyMode reads the fullscreen element over the current state. Its Rect moves the button to
  // 0,22, and the size again comes from one frame, 25 x 20.
  built.builder.ApplyMode(built.frame, "fullscreen", nullptr);
  EXPECT_EQ(button->GetRect(), (Rect{0, 22, 25, 42}));
  EXPECT_EQ(button->TooltipText(), "Gallery Mode");
}

TEST(SkinBuilder, ModesApplyOnTopOfTheCurrentStateExceptWhatResets) {
  test::TempDir dir;
  const std::string strip = StripFile(dir, 100, 20);
  // Gallery sets the rect, tooltip, anchors, positioning, a tab index, an image and a pin.
  // Fullscreen only hides the slide, clears Anchors with an empty value and names POS_MOVEH.
  Built built(Skin(
      Control("container", "IDC_CONTAINER_SLIDE", "",
              "<gallery><parm name=\"Rect\" value=\"10,10,50,50\"/><parm name=\"TooltipText\" value=\"Tip\"/>"
              "<parm name=\"Anchors\" value=\"ANCHOR_RIGHT\"/><parm name=\"Positioning\" value=\"POS_HORZ\"/>"
              "<parm name=\"TabIndex\" value=\"1\"/><Image><parm filename=\"" + strip + "\" tile=\"TILE_HORZ\"/></Image>"
              "<Pin><horz mySide=\"PIN_RIGHT\" toSide=\"PIN_RIGHT\" controlID=\"IDC_MAIN_FRAME\"/></Pin></gallery>"
              "<fullscreen><parm name=\"Visible\" value=\"false\"/><parm name=\"Anchors\" value=\"\"/>"
              "<parm name=\"Positioning\" value=\"POS_MOVEH\"/></fullscreen>") +
      Control("staticText", "IDC_LABEL_TITLE", "",
              "<gallery><parm name=\"Text\" value=\"Hello\"/><parm name=\"FontSize\" value=\"20\"/></gallery>")));
  ASSERT_TRUE(built.ok);
  CControl* slide = built.Find(1021);
  ASSERT_TRUE(built.builder.ApplyMode(built.frame, "fullscreen", nullptr));
  EXPECT_FALSE(slide->Visible());
  // Fullscreen gives no Rect or TooltipText, so the gallery values stay.
  EXPECT_EQ(slide->GetRect(), (Rect{10, 10, 50, 50}));
  EXPECT_EQ(slide->TooltipText(), "Tip");
  // An empty Anchors value clears every anchor flag.
  EXPECT_EQ(slide->Anchors(), 0);
  EXPECT_EQ(slide->Positioning(), POS_HORZ);  // a move after a centring is refused
  EXPECT_EQ(slide->HorizontalPinSides(), 0);  // pins are the mode's own
  // Fullscreen gives no TabIndex, and the tab order follows the applied mode, so it is empty.
  EXPECT_TRUE(built.frame.tabOrder.empty());
  // The label has no fullscreen element and keeps its gallery text.
  EXPECT_EQ(static_cast<CStaticText*>(built.Find(1011))->Text(), "Hello");

  ASSERT_TRUE(built.builder.ApplyMode(built.frame, "gallery", nullptr));
  EXPECT_FALSE(slide->Visible());  // gallery never states Visible
  // Returning to gallery restores its anchors, its pin and its tab index.
  EXPECT_EQ(slide->Anchors(), ANCHOR_RIGHT);
  EXPECT_EQ(slide->HorizontalPinSides(), PIN_RIGHT);
  EXPECT_EQ(built.frame.tabOrder.size(), 1u);
}

TEST(SkinBuilder, StartModeIsAppliedAfterTheBuild) {
  // StartMode names a mode that is applied once the build finishes, so the totalscreen Rect
  // replaces the gallery one.
  Built built(Skin("<mainFrame><parm name=\"StartMode\" value=\"totalscreen\"/></mainFrame>" +
                   Control("container", "IDC_CONTAINER_SLIDE", "",
                           "<gallery><parm name=\"Rect\" value=\"1,1,2,2\"/></gallery>"
                           "<totalscreen><parm name=\"Rect\" value=\"0,0,640,480\"/></totalscreen>")));
  ASSERT_TRUE(built.ok);
  EXPECT_EQ(built.Find(1021)->GetRect(), (Rect{0, 0, 640, 480}));
}

TEST(SkinBuilder, DuplicateIdsResolveToTheFirstControl) {
  // Two containers share the slide's id, and the label naming that id attaches to the first of
  // them.
  Built built(Skin(
      Control("container", "IDC_CONTAINER_SLIDE", "", "<gallery><parm name=\"Rect\" value=\"0,0,10,10\"/></gallery>"
                                                      "<fullscreen><parm name=\"Rect\" value=\"1,1,11,11\"/></fullscreen>") +
      Control("container", "IDC_CONTAINER_SLIDE", "", "<gallery><parm name=\"Rect\" value=\"50,50,60,60\"/></gallery>"
                                                      "<fullscreen><parm name=\"Rect\" value=\"2,2,12,12\"/></fullscreen>") +
      Control("staticText", "IDC_LABEL_TITLE", "IDC_CONTAINER_SLIDE", "")));
  ASSERT_TRUE(built.ok);
  const auto& children = built.frame.root.Children();
  ASSERT_EQ(children.size(), 2u);
  EXPECT_EQ(children[0]->Children().size(), 1u);
  // ApplyMode finds each element's control by id. Both fullscreen Rects therefore land in the
  // first control, with the second element's applied last, and the second control keeps its
  // gallery Rect.
  built.builder.ApplyMode(built.frame, "fullscreen", nullptr);
  EXPECT_EQ(children[0]->GetRect(), (Rect{2, 2, 12, 12}));  // both elements read into the first
  EXPECT_EQ(children[1]->GetRect(), (Rect{50, 50, 60, 60}));
}

}  // namespace
}  // namespace velmorax
