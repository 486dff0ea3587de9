/*
 * Turns the text values of a skin document into numbers: lenient integers, comma-separated pairs
 * and rectangles, #RRGGBB colours, booleans, flag sets and name-to-number vocabularies. Flag sets
 * match each token as a substring anywhere in the text. Enumerations use a linear exact lookup
 * with a per-table fallback, except tile names, which ignore case.
 */
#include "skin/SkinValues.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <utility>
#include <vector>

namespace velmorax {
namespace {

using Table = std::vector<std::pair<std::string_view, int>>;

// A linear scan that returns the first matching entry's value; no match gives the caller's
// fallback.
int Lookup(const Table& table, std::string_view name, int fallback) {
  for (const auto& [key, value] : table) {
    if (key == name) return value;
  }
  return fallback;
}

// Substring search, so separators do not matter: "PIN_LEFT|PIN_TOP" and "PIN_TOP PIN_LEFT" both
// give 5.
int FlagsOf(const Table& table, std::string_view text) {
  int flags = 0;
  for (const auto& [token, bit] : table) {
    if (text.find(token) != std::string_view::npos) flags |= bit;
  }
  return flags;
}

// The -1 for any non-hex character is what ends a read in HexComponent.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Two characters read as hexadecimal the lenient way: digits up to the first other character.
int HexComponent(std::string_view text, std::size_t at) {
  // For example, at offset 1 "#1Z" reads 1 and stops at 'Z', and "#F" reads only the F and gives
  // 15.
  int value = 0;
  for (std::size_t i = at; i < at + 2 && i < text.size(); ++i) {
    const int digit = HexDigit(text[i]);
    if (digit < 0) break;
    value = value * 16 + digit;
  }
  return value;
}

}  // namespace

int ParseSkinInt(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    // The running value saturates at INT_MAX + 1, so long digit strings cannot overflow and
    // "-2147483648" still reaches INT_MIN; the final clamp turns a positive 2147483648 into
    // INT_MAX.
    value = std::min<long long>(value * 10 + (text[i] - '0'), static_cast<long long>(INT_MAX) + 1);
  }
  value = negative ? -value : value;
  return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

void ParseSkinPair(std::string_view text, int& first, int& second) {
  // The last comma splits the text, so "1,2,3" gives first ParseSkinInt("1,2") = 1 and second 3;
  // without a comma the whole text is first and second is 0.
  const std::size_t comma = text.rfind(',');
  if (comma == std::string_view::npos) {
    first = ParseSkinInt(text);
    second = 0;
    return;
  }
  first = ParseSkinInt(text.substr(0, comma));
  second = ParseSkinInt(text.substr(comma + 1));
}

Rect ParseSkinRect(std::string_view text) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  // Collects the pieces before each comma; start ends just after the last comma, where the final
  // piece begins.
  for (std::size_t comma = text.find(','); comma != std::string_view::npos; comma = text.find(',', start)) {
    pieces.push_back(text.substr(start, comma - start));
    start = comma + 1;
  }
  const std::size_t commas = pieces.size();
  Rect rect;
  // For example, "1,2,3,4,5" gives left 1, top 2, right 3 and bottom 5 from after the last comma;
  // "7,8" gives left 7 and bottom 8; text without a comma leaves every side 0.
  if (commas >= 1) rect.left = ParseSkinInt(pieces[0]);
  if (commas >= 2) rect.top = ParseSkinInt(pieces[1]);
  if (commas >= 3) rect.right = ParseSkinInt(pieces[2]);
  if (commas >= 1) rect.bottom = ParseSkinInt(text.substr(start));
  return rect;
}

ColorRef ParseSkinColour(std::string_view text) {
  // Index 0 is skipped unchecked as the '#'; "#FF8000" gives red 255, green 128 and blue 0, and
  // MakeColorRef puts red in the low byte.
  return MakeColorRef(HexComponent(text, 1), HexComponent(text, 3), HexComponent(text, 5));
}

bool ParseSkinBool(std::string_view text) {
  constexpr std::string_view word = "true";
  // Lengths must match, then each character is lowercased against "true", so "TRUE" and "True"
  // pass but " true" does not.
  return text.size() == word.size() &&
         std::equal(text.begin(), text.end(), word.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == b;
         });
}

int ParsePinFlags(std::string_view text) {
  static const Table table = {{"PIN_LEFT", 1},     {"PIN_RIGHT", 2},     {"PIN_TOP", 4},
                              {"PIN_BOTTOM", 8},   {"PIN_KEEPSIZE", 16}, {"PIN_AUTOSNAP", 32}};
  // The bit values are those of PinFlags.
  return FlagsOf(table, text);
}

int ParseAnchorFlags(std::string_view text) {
  static const Table table = {
      {"ANCHOR_LEFT", 1}, {"ANCHOR_TOP", 2}, {"ANCHOR_RIGHT", 4}, {"ANCHOR_BOTTOM", 8}};
  return FlagsOf(table, text);
}

int ControlIdByName(std::string_view name) {
  static const Table table = {
      {"IDC_MAIN_FRAME", 1000},
      {"IDC_PLAY", 1001},
      {"IDC_REWIND", 1002},
      {"IDC_END", 1003},
      {"IDC_FORWARD", 1004},
      {"IDC_BACK", 1005},
      {"IDC_VOLUMESLIDER", 1006},
      {"IDC_PICTUREBOX_BRANDING", 1007},
      {"IDC_PICTUREBOX_SLIDE", 1008},
      {"IDC_THUMBNAIL_LISTBOX", 1009},
      {"IDC_RESIZE_WINDOW", 1010},
      {"IDC_LABEL_TITLE", 1011},
      {"IDC_LABEL_AUTHOR", 1012},
      {"IDC_SPLITTER_SLIDE", 1013},
      {"IDC_FULLSCREEN", 1014},
      {"IDC_CONTAINER_FRAME_LEFT", 1015},
      {"IDC_CONTAINER_FRAME_RIGHT", 1016},
      {"IDC_CONTAINER_CAPTION_LEFT", 1017},
      {"IDC_CONTAINER_CAPTION_MIDDLE", 1018},
      {"IDC_CONTAINER_CAPTION_RIGHT", 1019},
      {"IDC_CONTAINER_EXPLORER", 1020},
      {"IDC_CONTAINER_SLIDE", 1021},
      {"IDC_CONTAINER_MAINLEFT", 1022},
      {"IDC_CONTAINER_MAINLEFT_LEFT", 1023},
      {"IDC_CONTAINER_MAINLEFT_MIDDLE", 1024},
      {"IDC_CONTAINER_MAINLEFT_RIGHT", 1025},
      {"IDC_CONTAINER_MAINRIGHT", 1026},
      {"IDC_CONTAINER_MAINRIGHT_LEFT", 1027},
      {"IDC_CONTAINER_MAINRIGHT_MIDDLE", 1028},
      {"IDC_CONTAINER_MAINRIGHT_RIGHT", 1029},
      {"IDC_CONTAINER_MAINBUTTONS", 1030},
      {"IDC_MINIMISE", 1031},
      {"IDC_MAXIMISE", 1032},
      {"IDC_CLOSE", 1033},
      {"IDC_MUTE", 1034},
      {"IDC_MEDIAPOSITION", 1035},
  };
  return Lookup(table, name, -1);
}

int PositioningByName(std::string_view name) {
  static const Table table = {{"POS_NONE", 0},   {"POS_HORZ", 1},  {"POS_VERT", 2},
                              {"POS_RESIZE", 4}, {"POS_MOVEH", 8}, {"POS_MOVEV", 16}};
  return Lookup(table, name, -1);
}

int CursorIdByName(std::string_view name) {
  static const Table table = {
      {"IDC_APPSTARTING", 32650}, {"IDC_ARROW", 32512},  {"IDC_CROSS", 32515},
      {"IDC_HAND", 32649},        {"IDC_HELP", 32651},   {"IDC_IBEAM", 32513},
      {"IDC_ICON", 32641},        {"IDC_NO", 32648},     {"IDC_SIZE", 32640},
      {"IDC_SIZEALL", 32646},     {"IDC_SIZENESW", 32643}, {"IDC_SIZENS", 32645},
      {"IDC_SIZENWSE", 32642},    {"IDC_SIZEWE", 32644}, {"IDC_UPARROW", 32516},
      {"IDC_WAIT", 32514}};
  return Lookup(table, name, -1);
}

int HitTestByName(std::string_view name) {
  static const Table table = {{"HTBOTTOM", 15}, {"HTBOTTOMLEFT", 16}, {"HTBOTTOMRIGHT", 17},
                              {"HTCAPTION", 2}, {"HTLEFT", 10},       {"HTRIGHT", 11},
                              {"HTTOP", 12},    {"HTTOPLEFT", 13},    {"HTTOPRIGHT", 14}};
  return Lookup(table, name, -1);
}

int ClickTypeByName(std::string_view name) {
  return Lookup({{"CT_SHOT", 1}, {"CT_TOGGLE", 2}}, name, 0);
}

int CaptionModeByName(std::string_view name) {
  return Lookup({{"CM_VISIBLE", 1}, {"CM_INVISIBLE", 2}, {"CM_AUTOHIDE", 3}}, name, 0);
}

int OrientationByName(std::string_view name) {
  return Lookup({{"ORIENTATION_VERTICAL", 1}, {"ORIENTATION_HORIZONTAL", 2}}, name, 0);
}

int TileByName(std::string_view name) {
  // An upper-cased copy makes any case match, unlike the other vocabularies.
  std::string upper(name);
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  if (upper == "TILE_HORZ") return 1;
  if (upper == "TILE_VERT") return 2;
  return 0;
}

}  // namespace velmorax
