#pragma once
// A parsed movie: its header, the root timeline as frames of control tags, and the dictionary of
// character definitions. Tags this engine does not understand yet are kept as (code, bytes) in
// the frame they appear in, in file order, so later work can take them up.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "flash/swf/SwfContainer.h"
#include "flash/swf/SwfShape.h"
#include "flash/swf/SwfTypes.h"

namespace velmorax::swf {

namespace tag {
inline constexpr std::uint16_t End = 0;
inline constexpr std::uint16_t ShowFrame = 1;
inline constexpr std::uint16_t DefineShape = 2;
inline constexpr std::uint16_t PlaceObject = 4;
inline constexpr std::uint16_t RemoveObject = 5;
inline constexpr std::uint16_t SetBackgroundColor = 9;
inline constexpr std::uint16_t DoAction = 12;
inline constexpr std::uint16_t DefineShape2 = 22;
inline constexpr std::uint16_t PlaceObject2 = 26;
inline constexpr std::uint16_t RemoveObject2 = 28;
inline constexpr std::uint16_t DefineShape3 = 32;
inline constexpr std::uint16_t DefineSprite = 39;
inline constexpr std::uint16_t FrameLabel = 43;
inline constexpr std::uint16_t DoInitAction = 59;
inline constexpr std::uint16_t PlaceObject3 = 70;
inline constexpr std::uint16_t DefineShape4 = 83;
}  // namespace tag

// Sprites may not nest in a well-formed movie; this bounds what a hostile one can make us do.
inline constexpr int kMaxSpriteNesting = 8;

struct PlaceObject {
  std::uint16_t characterId = 0;
  std::uint16_t depth = 0;
  Matrix matrix;
  std::optional<ColorTransform> colorTransform;
};

// One clip event handler: the events it answers (32-bit layout from version 6, 16-bit before),
// the key for a key-press event, and its action bytes.
struct ClipActionRecord {
  std::uint32_t events = 0;
  std::optional<std::uint8_t> keyCode;
  std::vector<std::uint8_t> actions;
};

inline constexpr std::uint32_t kClipEventKeyPress = 1u << 17;  // 32-bit layout only

struct ClipActions {
  std::uint32_t allEvents = 0;
  std::vector<ClipActionRecord> records;
};

// A surface filter, kept as its type and its bytes.
struct Filter {
  std::uint8_t type = 0;
  std::vector<std::uint8_t> bytes;
};

// PlaceObject2 and PlaceObject3 (version 3 fills the trailing fields).
struct PlaceObject2 {
  int tagVersion = 2;
  bool move = false;
  std::uint16_t depth = 0;
  std::optional<std::uint16_t> characterId;
  std::optional<Matrix> matrix;
  std::optional<ColorTransform> colorTransform;  // with alpha
  std::optional<std::uint16_t> ratio;
  std::optional<std::string> name;
  std::optional<std::uint16_t> clipDepth;
  std::optional<ClipActions> clipActions;
  // PlaceObject3 only.
  bool hasImage = false;
  std::optional<std::string> className;
  std::optional<std::vector<Filter>> filters;
  std::optional<std::uint8_t> blendMode;
  std::optional<std::uint8_t> cacheAsBitmap;
  std::optional<std::uint8_t> visible;
  std::optional<Rgba> backgroundColor;
};

struct RemoveObject {
  std::uint16_t characterId = 0;
  std::uint16_t depth = 0;
};

struct RemoveObject2 {
  std::uint16_t depth = 0;
};

struct SetBackgroundColor {
  Rgba color;
};

struct DoAction {
  std::vector<std::uint8_t> actions;
};

struct DoInitAction {
  std::uint16_t spriteId = 0;
  std::vector<std::uint8_t> actions;
};

// A character definition in the dictionary; the frame records where it was defined.
struct DefineCharacter {
  std::uint16_t code = 0;
  std::uint16_t characterId = 0;
};

struct UnknownTag {
  std::uint16_t code = 0;
  std::vector<std::uint8_t> bytes;
};

using ControlTag =
    std::variant<PlaceObject, PlaceObject2, RemoveObject, RemoveObject2, SetBackgroundColor,
                 DoAction, DoInitAction, DefineCharacter, UnknownTag>;

struct FrameLabel {
  std::string name;
  bool namedAnchor = false;
};

// The tags before a ShowFrame, in file order (ShowFrame and FrameLabel themselves are not in
// `tags`), and the frame's labels.
struct Frame {
  std::vector<ControlTag> tags;
  std::vector<FrameLabel> labels;
};

struct Timeline {
  // One frame per ShowFrame; tags after the last ShowFrame make one more frame.
  std::vector<Frame> frames;
};

struct Sprite {
  std::uint16_t id = 0;
  std::uint16_t frameCount = 0;  // as declared
  Timeline timeline;
};

using Character = std::variant<Shape, Sprite>;

struct Movie {
  Header header;
  Timeline timeline;
  std::map<std::uint16_t, Character> dictionary;
  // Empty unless the movie could not be read at all.
  std::string error;
  // Problems read around: truncated tags, data ending early, duplicate ids.
  std::vector<std::string> warnings;
  bool ok() const { return error.empty(); }
};

Movie ParseMovie(std::span<const std::uint8_t> file);

// The parsers of single tag bodies, for the movie parser and for tests. `version` is the movie's
// SWF version (it decides the width of clip event flags). They return nothing for a body too
// short for its fields.
std::optional<PlaceObject> ParsePlaceObject(std::span<const std::uint8_t> body);
std::optional<PlaceObject2> ParsePlaceObject2(std::span<const std::uint8_t> body, int tagVersion,
                                              int version);
std::optional<FrameLabel> ParseFrameLabel(std::span<const std::uint8_t> body);

}  // namespace velmorax::swf
