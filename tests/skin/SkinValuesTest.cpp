// The skin document's value syntax and vocabularies.
#include <gtest/gtest.h>

#include "skin/SkinValues.h"

namespace velmorax {
namespace {

TEST(SkinValues, NumbersPairsAndRectangles) {
  // Leading spaces are skipped and reading stops at the first non-digit. Text that does not start
  // with a number gives 0, and a value past the int range is clamped to 2147483647.
  EXPECT_EQ(ParseSkinInt(" 42px"), 42);
  EXPECT_EQ(ParseSkinInt("-7"), -7);
  EXPECT_EQ(ParseSkinInt("x9"), 0);
  EXPECT_EQ(ParseSkinInt("99999999999"), 2147483647);

  int a = -1;
  int b = -1;
  // Both outputs are written: the first is read from the start and stops at the comma, the second
  // is read from after the last comma.
  ParseSkinPair("640,480", a, b);
  EXPECT_EQ(std::make_pair(a, b), std::make_pair(640, 480));
  ParseSkinPair("1,2,3", a, b);  // the last comma splits
  EXPECT_EQ(std::make_pair(a, b), std::make_pair(1, 3));

  // Pieces are left, top, right, bottom. "1,2" gives left 1 and bottom 2, with the missing middle
  // pieces 0, and zeros as in "495,0,0,0" are kept as given.
  const std::pair<const char*, Rect> rects[] = {
      {"13,411,626,420", {13, 411, 626, 420}},
      {"77,00,101,69", {77, 0, 101, 69}},
      {"1,2,3,4,5", {1, 2, 3, 5}},  // further pieces ignored; bottom is after the last comma
      {"495,0,0,0", {495, 0, 0, 0}},
      {"1,2", {1, 0, 0, 2}},
      {"", {0, 0, 0, 0}},
  };
  for (const auto& [text, rect] : rects) {
    SCOPED_TRACE(text);
    EXPECT_EQ(ParseSkinRect(text), rect);
  }
}

TEST(SkinValues, ColoursAreRedGreenBlueIntoAWindowsColour) {
  // The digits are red, green and blue in pairs and come out with red in the lowest byte, so
  // #FF0000 gives 0x0000FF.
  EXPECT_EQ(ParseSkinColour("#FF0000"), 0x0000FFu);
  EXPECT_EQ(ParseSkinColour("#0000ff"), 0xFF0000u);
  EXPECT_EQ(ParseSkinColour("#FFFFDB"), 0xDBFFFFu);
  EXPECT_EQ(ParseSkinColour("#2B2B2B"), 0x2B2B2Bu);
  EXPECT_EQ(ParseSkinColour("#12"), 0x000012u);   // short: missing components are 0
  // The red pair "1G" stops at G and reads 1; green 34 and blue 56 follow, giving 0x563401.
  EXPECT_EQ(ParseSkinColour("#1G3456"), 0x563401u);  // malformed digits stop a component
}

TEST(SkinValues, BooleansAndFlagSets) {
  // Only TRUE and true are shown as true here; "1" and "true " with a trailing space are both
  // false.
  EXPECT_TRUE(ParseSkinBool("TRUE"));
  EXPECT_TRUE(ParseSkinBool("true"));
  EXPECT_FALSE(ParseSkinBool("1"));
  EXPECT_FALSE(ParseSkinBool("true "));
  // Pin names are found as substrings and are case-sensitive, so XPIN_LEFTY still sets PIN_LEFT
  // and pin_left sets nothing.
  EXPECT_EQ(ParsePinFlags("PIN_RIGHT|PIN_KEEPSIZE"), PIN_RIGHT | PIN_KEEPSIZE);
  EXPECT_EQ(ParsePinFlags("XPIN_LEFTY"), PIN_LEFT);  // found anywhere
  EXPECT_EQ(ParsePinFlags("pin_left"), 0);
  // Anchor names may be separated by a space or a comma; an empty value gives no flags.
  EXPECT_EQ(ParseAnchorFlags("ANCHOR_LEFT ANCHOR_RIGHT,ANCHOR_BOTTOM"),
            ANCHOR_LEFT | ANCHOR_RIGHT | ANCHOR_BOTTOM);
  EXPECT_EQ(ParseAnchorFlags(""), 0);
}

TEST(SkinValues, EnumerationsAndTheirFallbacks) {
  // The control id, positioning, cursor and hit-test lookups return -1 for an unknown name, and
  // the control id lookup is case-sensitive. ClickTypeByName falls back to 0 instead, and
  // TileByName accepts lowercase and gives 0 for TILE_BOTH.
  EXPECT_EQ(ControlIdByName("IDC_MEDIAPOSITION"), 1035);
  EXPECT_EQ(ControlIdByName("IDC_MINIMISE"), 1031);
  EXPECT_EQ(ControlIdByName("idc_play"), -1);
  EXPECT_EQ(PositioningByName("POS_MOVEH"), 8);
  EXPECT_EQ(PositioningByName("POS_CENTRE"), -1);
  EXPECT_EQ(CursorIdByName("IDC_SIZEWE"), 32644);
  EXPECT_EQ(CursorIdByName("IDC_POINTER"), -1);
  EXPECT_EQ(HitTestByName("HTBOTTOMRIGHT"), 17);
  EXPECT_EQ(HitTestByName("HTCAPTION"), 2);
  EXPECT_EQ(HitTestByName("HTNOWHERE"), -1);
  EXPECT_EQ(ClickTypeByName("CT_TOGGLE"), 2);
  EXPECT_EQ(ClickTypeByName("CT_OTHER"), 0);
  EXPECT_EQ(CaptionModeByName("CM_INVISIBLE"), 2);
  EXPECT_EQ(OrientationByName("ORIENTATION_HORIZONTAL"), 2);
  EXPECT_EQ(TileByName("tile_horz"), 1);
  EXPECT_EQ(TileByName("TILE_VERT"), 2);
  EXPECT_EQ(TileByName("TILE_BOTH"), 0);
}

}  // namespace
}  // namespace velmorax
