#pragma once
// Value syntax of the skin document and its vocabularies.
#include <string>
#include <string_view>

#include "skin/SkinTypes.h"

namespace velmorax {

// A leading integer: blanks, optional sign, digits; anything else gives 0.
int ParseSkinInt(std::string_view text);
// "a,b": the piece before the last comma, and the piece after it.
void ParseSkinPair(std::string_view text, int& first, int& second);
// "left,top,right,bottom": the pieces before the first three commas, and the piece after the
// last comma; values not given are 0.
Rect ParseSkinRect(std::string_view text);
// "#RRGGBB" as a Windows colour value; missing or malformed components are 0.
ColorRef ParseSkinColour(std::string_view text);
// True when the text is "true" in any case.
bool ParseSkinBool(std::string_view text);

// Flag sets: each known token found anywhere in the text sets its bit.
int ParsePinFlags(std::string_view text);
int ParseAnchorFlags(std::string_view text);

// Enumerations: exact, case-sensitive names; unknown names give each table's fallback.
int ControlIdByName(std::string_view name);    // -1
int PositioningByName(std::string_view name);  // -1 (all bits)
int CursorIdByName(std::string_view name);     // -1
int HitTestByName(std::string_view name);      // -1
int ClickTypeByName(std::string_view name);    // 0
int CaptionModeByName(std::string_view name);  // 0
int OrientationByName(std::string_view name);  // 0
// Image list tiles: "TILE_HORZ" 1, "TILE_VERT" 2, in any case; anything else 0.
int TileByName(std::string_view name);

inline constexpr int CM_VISIBLE = 1;
inline constexpr int CM_INVISIBLE = 2;
inline constexpr int CM_AUTOHIDE = 3;
inline constexpr int ORIENTATION_VERTICAL = 1;
inline constexpr int ORIENTATION_HORIZONTAL = 2;

}  // namespace velmorax
