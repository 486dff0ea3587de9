// The control tree's layout: pins, anchors against the 640 x 480 reference, positioning, and
// the order in which dependents follow their targets; plus hit search and notifications.
#include <gtest/gtest.h>

#include "skin/RootControl.h"
#include "skin/SkinHost.h"

namespace velmorax {
namespace {

// Concrete control for these tests: it reports itself as a container and applies its ID and
// rectangle at construction, so the rectangle given here is where layout starts from.
class TestControl : public CControl {
 public:
  explicit TestControl(int id, Rect rect = {}) {
    SetId(id);
    SetRect(rect);
  }
  ControlType GetType() const override { return ControlType::Container; }
};

// Hands a new TestControl to parent, which takes ownership, and casts AddChild's CControl pointer
// back so the test can set pins, anchors and positioning on the added control.
TestControl* Add(CControl& parent, int id, Rect rect) {
  return static_cast<TestControl*>(parent.AddChild(std::make_unique<TestControl>(id, rect)));
}

// Each test starts from a root already sized to the 640 x 480 reference, so margins measured
// against that size match the rectangles the tests give.
struct Frame {
  CRootControl root;
  Frame() { root.Resize(640, 480); }
};

// Bar margins come from 640 x 480: right 640 - 626 = 14, bottom 480 - 420 = 60, height 9. At 1024
// x 768 that gives top 699, right 1010 and bottom 708. The box, anchored right only, keeps its
// width 20 and its 20-pixel right margin: 984..1004. Going back to 640 x 480 restores the bar's
// rectangle exactly.
TEST(ControlLayout, AnchorsKeepMarginsMeasuredAgainstTheReferenceSize) {
  Frame frame;
  // Created at a size other than 640 x 480: the margins still come from the reference size.
  frame.root.Resize(800, 600);
  TestControl* bar = Add(frame.root, 1, {13, 411, 626, 420});
  bar->SetAnchors(ANCHOR_LEFT | ANCHOR_RIGHT | ANCHOR_BOTTOM);
  TestControl* box = Add(frame.root, 2, {600, 10, 620, 30});
  box->SetAnchors(ANCHOR_RIGHT);
  frame.root.Resize(1024, 768);
  EXPECT_EQ(bar->GetRect(), (Rect{13, 768 - 60 - 9, 1024 - 14, 768 - 60}));
  EXPECT_EQ(box->GetRect(), (Rect{1024 - 20 - 20, 10, 1024 - 20, 30}));
  frame.root.Resize(640, 480);
  EXPECT_EQ(bar->GetRect(), (Rect{13, 411, 626, 420}));
}

// The child's right margin is 200 - 190 = 10 inside its panel. When the panel widens to 300 the
// child lands at 250..290. POS_MOVEV would have shifted it down by the panel's 50-pixel growth,
// but the anchor decides and the top stays at 10.
TEST(ControlLayout, AnchorsOfNestedControlsUseTheParentsSizeAndWinOverPositioning) {
  Frame frame;
  TestControl* panel = Add(frame.root, 1, {0, 0, 200, 100});
  TestControl* child = Add(*panel, 2, {150, 10, 190, 20});
  child->SetAnchors(ANCHOR_RIGHT);
  child->SetPositioning(POS_MOVEV);
  frame.root.Layout();
  panel->SetRect({0, 0, 300, 150});
  frame.root.Layout();
  EXPECT_EQ(child->GetRect(), (Rect{250, 10, 290, 20}));  // 10 to the right edge, not moved down
}

// Growth from 640 x 480 to 1001 x 500 is 361 across and 20 down. The centred bar is 406 wide, so
// it starts at (1001 - 406) / 2 = 297. The mover shifts from 495 to 856 and down by 20, and the
// grower's right and bottom grow by 361 and 20. A repeat of the same size changes nothing, so the
// moves follow the change since the last size.
TEST(ControlLayout, PositioningFollowsTheParentsResize) {
  Frame frame;
  TestControl* centred = Add(frame.root, 1, {117, 411, 523, 480});
  centred->SetPositioning(POS_HORZ);
  TestControl* mover = Add(frame.root, 2, {495, 0, 520, 20});
  mover->SetPositioning(POS_MOVEH | POS_MOVEV);
  TestControl* grower = Add(frame.root, 3, {10, 10, 100, 100});
  grower->SetPositioning(POS_RESIZE);
  frame.root.Resize(1001, 500);
  EXPECT_EQ(centred->GetRect(), (Rect{297, 411, 703, 480}));  // (1001 - 406) / 2 truncates
  EXPECT_EQ(mover->GetRect(), (Rect{856, 20, 881, 40}));
  EXPECT_EQ(grower->GetRect(), (Rect{10, 10, 461, 120}));
  frame.root.Resize(1001, 500);  // the same size again: nothing moves
  EXPECT_EQ(mover->GetRect(), (Rect{856, 20, 881, 40}));
  EXPECT_EQ(grower->GetRect(), (Rect{10, 10, 461, 120}));
}

// The left pane's right edge follows the splitter's left edge. The right pane's left edge follows
// the splitter's right edge, and its right edge follows the root's right edge. With the splitter
// moved to 300..310 and the root at 800, the panes become 0..300 and 310..800.
TEST(ControlLayout, PinsToSiblingsFollowAsDependents) {
  Frame frame;
  // `left` comes after `right` in the tree; as right's dependent it is laid out again.
  TestControl* left = Add(frame.root, 1, {0, 0, 100, 50});
  TestControl* splitter = Add(frame.root, 2, {100, 0, 110, 50});
  TestControl* right = Add(frame.root, 3, {110, 0, 640, 50});
  left->SetHorizontalPin(PIN_RIGHT, PIN_LEFT, splitter);
  splitter->AddDependent(left);
  right->SetHorizontalPin(PIN_LEFT, PIN_RIGHT, splitter);
  splitter->AddDependent(right);
  right->SetHorizontalPin(PIN_RIGHT, PIN_RIGHT, &frame.root);

  splitter->SetRect({300, 0, 310, 50});
  frame.root.Resize(800, 480);
  EXPECT_EQ(left->GetRect(), (Rect{0, 0, 300, 50}));
  EXPECT_EQ(right->GetRect(), (Rect{310, 0, 800, 50}));
}

// The target spans 100..200 and the pinned control is 50 wide at 250..300. A hidden target with
// PIN_AUTOSNAP snaps the left edge to the target's near side, 100, instead of its right, 200.
// PIN_KEEPSIZE then places the right edge at left + 50.
TEST(ControlLayout, HiddenTargetsAutosnapAndKeepSizeKeepsTheWidth) {
  struct Case {
    int mySide;
    bool targetVisible;
    Rect expected;
  };
  const Case cases[] = {
      {PIN_LEFT, true, {200, 0, 300, 10}},                           // to the target's right
      {PIN_LEFT, false, {200, 0, 300, 10}},                          // no autosnap: still its far side
      {PIN_LEFT | PIN_AUTOSNAP, false, {100, 0, 300, 10}},           // snaps to its near side
      {PIN_LEFT | PIN_AUTOSNAP | PIN_KEEPSIZE, false, {100, 0, 150, 10}},
      {PIN_LEFT | PIN_KEEPSIZE, true, {200, 0, 250, 10}},
  };
  for (const Case& c : cases) {
    // Folds the side flags and the visibility into one number so a failure shows which case it
    // came from.
    SCOPED_TRACE(c.mySide * 2 + c.targetVisible);
    Frame frame;
    TestControl* target = Add(frame.root, 1, {100, 0, 200, 10});
    target->SetVisible(c.targetVisible);
    TestControl* pinned = Add(frame.root, 2, {250, 0, 300, 10});
    pinned->SetHorizontalPin(c.mySide, PIN_RIGHT, target);
    target->AddDependent(pinned);
    frame.root.Layout();
    EXPECT_EQ(pinned->GetRect(), c.expected);
  }
}

// Expected rectangle: the left edge at a's right, 200, and the right edge at b's right, 500,
// rather than at b's left, 400.
TEST(ControlLayout, PinsOnBothSidesShareOneTargetSideSet) {
  Frame frame;
  TestControl* a = Add(frame.root, 1, {100, 0, 200, 10});
  TestControl* b = Add(frame.root, 2, {400, 0, 500, 10});
  TestControl* pinned = Add(frame.root, 3, {250, 0, 300, 10});
  pinned->SetHorizontalPin(PIN_LEFT, PIN_RIGHT, a);  // left to a's right
  pinned->SetHorizontalPin(PIN_RIGHT, PIN_LEFT, b);  // right to b's left
  frame.root.Layout();
  // Both target sides apply to each pinned side; the second rule of each stands.
  EXPECT_EQ(pinned->GetRect(), (Rect{200, 0, 500, 10}));
}

// The panel keeps its height of 69 while its bottom follows the root, so at 600 it spans 531..600.
// The inner control's top and bottom follow the panel's edges in the panel's own coordinates,
// 0..69, which is 531..600 absolute.
TEST(ControlLayout, VerticalPinsToTheParent) {
  Frame frame;
  TestControl* panel = Add(frame.root, 1, {0, 411, 117, 480});
  panel->SetVerticalPin(PIN_BOTTOM | PIN_KEEPSIZE, PIN_BOTTOM, &frame.root);
  TestControl* inner = Add(*panel, 2, {0, 5, 16, 30});
  inner->SetVerticalPin(PIN_TOP, PIN_TOP, panel);
  inner->SetVerticalPin(PIN_BOTTOM, PIN_BOTTOM, panel);
  frame.root.Resize(640, 600);
  EXPECT_EQ(panel->GetRect(), (Rect{0, 531, 117, 600}));
  EXPECT_EQ(inner->GetRect(), (Rect{0, 0, 16, 69}));
  EXPECT_EQ(inner->AbsoluteRect(), (Rect{0, 531, 16, 600}));
}

// Rejected, in order: the target's own parent, a control already under the target with the same
// ID, the target itself, and a second control whose ID 3 repeats the accepted dependent's. Only
// `other` remains.
TEST(ControlLayout, DependentsSkipParentsAndRepeats) {
  Frame frame;
  TestControl* parent = Add(frame.root, 1, {});
  TestControl* child = Add(*parent, 2, {});
  TestControl* other = Add(frame.root, 3, {});
  TestControl* twin = Add(frame.root, 3, {});
  child->AddDependent(parent);   // the target's parent
  parent->AddDependent(child);   // found by ID under the target
  parent->AddDependent(parent);  // itself
  parent->AddDependent(other);
  parent->AddDependent(twin);    // same ID as a dependent
  EXPECT_TRUE(child->Dependents().empty());
  ASSERT_EQ(parent->Dependents().size(), 1u);
  EXPECT_EQ(parent->Dependents()[0], other);
}

// Host that records each cursor ID set on it and ignores the tooltip and link callbacks.
class RecordingHost : public SkinHost {
 public:
  void SetCursor(int cursorId) override { cursors.push_back(cursorId); }
  void ShowTooltip(const std::string&) override {}
  void HideTooltip() override {}
  void ActivateLink(const std::string&) override {}
  std::vector<int> cursors;
};

// The panel sits at 10..110, so lower covers 10..60 absolute and upper 35..85. (50, 50) lies in
// both, and the later-added upper wins. (20, 20) lies in lower only. Both hits set the panel's
// cursor, not the root's. A disabled upper drops out of the search, and a hidden panel still
// passes hits to its children. (500, 500) lies below the 480-high root, so nothing is hit.
TEST(ControlInput, HitSearchPrefersTheTopmostChildAndUsesOwnFlagsOnly) {
  Frame frame;
  RecordingHost host;
  frame.root.SetHost(&host);
  TestControl* panel = Add(frame.root, 1, {10, 10, 110, 110});
  panel->SetCursor(32644);
  TestControl* lower = Add(*panel, 2, {0, 0, 50, 50});
  TestControl* upper = Add(*panel, 3, {25, 25, 75, 75});
  bool handled = false;
  EXPECT_EQ(frame.root.OnMouseDown(50, 50, handled), upper);  // absolute 35..85
  EXPECT_EQ(frame.root.OnMouseDown(20, 20, handled), lower);
  EXPECT_EQ(host.cursors, (std::vector<int>{32644, 32644}));  // the parent's cursor, one level
  upper->SetEnabled(false);
  EXPECT_EQ(frame.root.OnMouseDown(50, 50, handled), lower);
  // A hidden container does not hide its children from the mouse.
  panel->SetVisible(false);
  EXPECT_EQ(frame.root.OnMouseDown(20, 20, handled), lower);
  EXPECT_FALSE(lower->IsVisibleInTree());
  EXPECT_EQ(frame.root.OnMouseDown(500, 500, handled), nullptr);
}

// The button has no dispatcher of its own. Its Notify reaches the one set on the root, which
// records the code and the sender's ID and returns 7 back down to the caller.
TEST(ControlInput, NotificationsClimbToTheFrame) {
  Frame frame;
  std::vector<std::pair<int, int>> received;
  frame.root.SetDispatcher([&](int code, CControl* control, int, int) {
    received.emplace_back(code, control->Id());
    return 7;
  });
  TestControl* panel = Add(frame.root, 1, {});
  TestControl* button = Add(*panel, 1004, {});
  EXPECT_EQ(button->Notify(4, button, 0, 0), 7);
  EXPECT_EQ(received, (std::vector<std::pair<int, int>>{{4, 1004}}));
  // The lookup searches below the root's direct children: the button is a grandchild.
  EXPECT_EQ(frame.root.FindById(1004), button);
}

}  // namespace
}  // namespace velmorax
