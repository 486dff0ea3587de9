// Tag iteration, timelines, placement tags and sprites, and movies that lie about themselves.
#include <gtest/gtest.h>

#include "flash/swf/SwfMovie.h"
#include "tests/swf/SwfFixtures.h"

namespace velmorax::swf {
namespace {

using testing::Bytes;
using testing::HasWarningContaining;
using testing::kStage;

template <typename T>
const T& TagAs(const Frame& frame, std::size_t index) {
  // Reports a bad index as a test failure. at and std::get still throw on a bad index or a tag of
  // another type, and gtest counts the throw as a failure of the test.
  EXPECT_LT(index, frame.tags.size());
  return std::get<T>(frame.tags.at(index));
}

// A FrameLabel body is the name, a zero terminator and an optional anchor byte. The checks below
// expect 1 to mark a named anchor, and 0 or no byte not to.
Bytes LabelBody(const std::string& name, std::optional<std::uint8_t> anchor) {
  Bytes body(name.begin(), name.end());
  body.push_back(0);
  if (anchor) body.push_back(*anchor);
  return body;
}

TEST(SwfMovie, TimelineGroupsTagsIntoFrames) {
  // Version 8, with a frame rate of 0x0C00, which is 12.0 in 8.8 fixed point, and three frames.
  SwfWriter writer(8, kStage, 0x0C00, 3);
  writer.Tag(tag::SetBackgroundColor, Bytes{0xFF, 0x80, 0x00});
  writer.Tag(tag::FrameLabel, LabelBody("intro", std::nullopt));
  // forceLong writes the long length form for a two-byte body, which must read the same as the
  // short form.
  writer.Tag(tag::DoAction, Bytes{0x07, 0x00}, /*forceLong=*/true);
  writer.ShowFrame();
  writer.Tag(tag::FrameLabel, LabelBody("anchor", 1));
  writer.Tag(tag::FrameLabel, LabelBody("second", 0));
  writer.Tag(tag::RemoveObject, Bytes{0x05, 0x00, 0x02, 0x00});
  writer.Tag(tag::RemoveObject2, Bytes{0x09, 0x01});
  writer.Tag(tag::DoInitAction, Bytes{0x11, 0x00, 0x06, 0x00});
  writer.Tag(777, Bytes{1, 2, 3});  // not understood: kept as it is
  writer.ShowFrame();
  writer.ShowFrame();
  writer.End();
  writer.Tag(tag::DoAction, Bytes{0x00});  // after End: never read
  const Movie movie = ParseMovie(writer.Finish(Compression::Zlib));
  ASSERT_TRUE(movie.ok()) << movie.error;
  EXPECT_TRUE(movie.warnings.empty());
  EXPECT_EQ(movie.header.version, 8);
  ASSERT_EQ(movie.timeline.frames.size(), 3u);

  const Frame& first = movie.timeline.frames[0];
  // Three tags came before the first ShowFrame, but the label goes into labels rather than tags,
  // leaving two.
  ASSERT_EQ(first.tags.size(), 2u);
  // Three colour bytes are read with alpha set to 0xFF.
  EXPECT_EQ(TagAs<SetBackgroundColor>(first, 0).color, (Rgba{0xFF, 0x80, 0x00, 0xFF}));
  EXPECT_EQ(TagAs<DoAction>(first, 1).actions, (Bytes{0x07, 0x00}));
  ASSERT_EQ(first.labels.size(), 1u);
  EXPECT_EQ(first.labels[0].name, "intro");
  EXPECT_FALSE(first.labels[0].namedAnchor);

  const Frame& second = movie.timeline.frames[1];
  ASSERT_EQ(second.labels.size(), 2u);
  EXPECT_EQ(second.labels[0].name, "anchor");
  EXPECT_TRUE(second.labels[0].namedAnchor);
  EXPECT_FALSE(second.labels[1].namedAnchor);
  ASSERT_EQ(second.tags.size(), 4u);
  // RemoveObject's body 05 00 02 00 is two little-endian 16-bit values: character 5, then depth 2.
  // RemoveObject2's body 09 01 is depth 0x0109.
  EXPECT_EQ(TagAs<RemoveObject>(second, 0).characterId, 5);
  EXPECT_EQ(TagAs<RemoveObject>(second, 0).depth, 2);
  EXPECT_EQ(TagAs<RemoveObject2>(second, 1).depth, 0x0109);
  // The first two bytes are the sprite id, and the rest are kept as actions.
  EXPECT_EQ(TagAs<DoInitAction>(second, 2).spriteId, 0x11);
  EXPECT_EQ(TagAs<DoInitAction>(second, 2).actions, (Bytes{0x06, 0x00}));
  EXPECT_EQ(TagAs<UnknownTag>(second, 3).code, 777);
  EXPECT_EQ(TagAs<UnknownTag>(second, 3).bytes, (Bytes{1, 2, 3}));

  // The third ShowFrame closes an empty frame. The tag after End adds neither a frame nor a
  // warning.
  EXPECT_TRUE(movie.timeline.frames[2].tags.empty());
}

TEST(SwfMovie, PlaceObjectWithAndWithoutColorTransform) {
  // bytes() copies the body as it stands after the matrix. The colour transform is appended
  // afterwards, and Take returns the longer body.
  BitWriter plain;
  plain.U16(3);
  plain.U16(7);
  plain.WriteMatrix({0x10000, 0x10000, 0, 0, 200, -40});
  const Bytes withoutCx = plain.bytes();
  ColorTransform cx;
  cx.add[0] = 255;
  plain.WriteColorTransform(cx, false);
  const Bytes withCx = plain.Take();

  const auto a = ParsePlaceObject(withoutCx);
  ASSERT_TRUE(a);
  EXPECT_EQ(a->characterId, 3);
  EXPECT_EQ(a->depth, 7);
  EXPECT_EQ(a->matrix.translateX, 200);
  EXPECT_EQ(a->matrix.translateY, -40);
  EXPECT_FALSE(a->colorTransform);
  const auto b = ParsePlaceObject(withCx);
  ASSERT_TRUE(b && b->colorTransform);
  EXPECT_EQ(*b->colorTransform, cx);
  // Three bytes hold the character id but only half of the depth, so no placement comes back.
  EXPECT_FALSE(ParsePlaceObject(Bytes(withoutCx.begin(), withoutCx.begin() + 3)));
}

// Compares field by field, including clip action records and filters, so a failure names the field
// that differs.
void ExpectSamePlacement(const PlaceObject2& a, const PlaceObject2& b) {
  EXPECT_EQ(a.move, b.move);
  EXPECT_EQ(a.depth, b.depth);
  EXPECT_EQ(a.characterId, b.characterId);
  EXPECT_EQ(a.matrix, b.matrix);
  EXPECT_EQ(a.colorTransform, b.colorTransform);
  EXPECT_EQ(a.ratio, b.ratio);
  EXPECT_EQ(a.name, b.name);
  EXPECT_EQ(a.clipDepth, b.clipDepth);
  ASSERT_EQ(a.clipActions.has_value(), b.clipActions.has_value());
  if (a.clipActions) {
    EXPECT_EQ(a.clipActions->allEvents, b.clipActions->allEvents);
    ASSERT_EQ(a.clipActions->records.size(), b.clipActions->records.size());
    for (std::size_t i = 0; i < a.clipActions->records.size(); ++i) {
      EXPECT_EQ(a.clipActions->records[i].events, b.clipActions->records[i].events);
      EXPECT_EQ(a.clipActions->records[i].keyCode, b.clipActions->records[i].keyCode);
      EXPECT_EQ(a.clipActions->records[i].actions, b.clipActions->records[i].actions);
    }
  }
  EXPECT_EQ(a.hasImage, b.hasImage);
  EXPECT_EQ(a.className, b.className);
  ASSERT_EQ(a.filters.has_value(), b.filters.has_value());
  if (a.filters) {
    ASSERT_EQ(a.filters->size(), b.filters->size());
    for (std::size_t i = 0; i < a.filters->size(); ++i) {
      EXPECT_EQ((*a.filters)[i].type, (*b.filters)[i].type);
      EXPECT_EQ((*a.filters)[i].bytes, (*b.filters)[i].bytes);
    }
  }
  EXPECT_EQ(a.blendMode, b.blendMode);
  EXPECT_EQ(a.cacheAsBitmap, b.cacheAsBitmap);
  EXPECT_EQ(a.visible, b.visible);
  EXPECT_EQ(a.backgroundColor, b.backgroundColor);
}

TEST(SwfMovie, PlacementsReadBackAsWritten) {
  struct Case {
    const char* name;
    int version;
    PlaceObject2 place;
  };
  std::vector<Case> cases;
  {
    PlaceObject2 p;
    p.depth = 1;
    p.characterId = 2;
    cases.push_back({"character only", 6, p});
  }
  {
    PlaceObject2 p;
    p.move = true;
    p.depth = 300;
    p.matrix = Matrix{0x18000, 0x8000, 0x100, -0x100, -1234, 5678};
    ColorTransform cx;
    cx.mult[3] = 128;
    cx.add[1] = -20;
    p.colorTransform = cx;
    p.ratio = 65535;
    p.name = "instance_1";
    p.clipDepth = 9;
    cases.push_back({"move with every plain field", 6, p});
  }
  // Version 5 keeps 16-bit event flags and no key press. Version 6 adds a key-press record with
  // key code 13, so clip actions are checked under both layouts.
  for (const int version : {5, 6}) {
    PlaceObject2 p;
    p.depth = 4;
    p.characterId = 8;
    ClipActions actions;
    actions.allEvents = 0x0081;
    // Each record is event flags, an optional key code and action bytes. The second record has an
    // empty action list.
    actions.records.push_back({0x0001, std::nullopt, {0x96, 0x02, 0x00, 0x00}});
    actions.records.push_back({0x0080, std::nullopt, {}});
    if (version >= 6) {
      actions.allEvents |= kClipEventKeyPress;
      actions.records.push_back({kClipEventKeyPress, std::uint8_t{13}, {0x07}});
    }
    p.clipActions = actions;
    cases.push_back(
        {version == 5 ? "clip actions, 16-bit events" : "clip actions, key press", version, p});
  }
  {
    PlaceObject2 p;
    p.tagVersion = 3;
    p.depth = 12;
    p.characterId = 5;
    p.hasImage = true;
    p.className = "flash.display.Thing";
    // Filter bodies are sized for their type. The gradient glow's first byte 2 gives two five-byte
    // entries plus 19 fixed bytes. The convolution's bytes 3 and 2 give a 3x2 matrix of 4-byte
    // values after 15 fixed bytes.
    p.filters = std::vector<Filter>{
        {1, Bytes(9, 0x11)},  // blur
        {4,
         [] {
           Bytes b(1 + 5 * 2 + 19, 0x22);
           b[0] = 2;
           return b;
         }()},  // gradient glow
        {5,
         [] {
           Bytes b(15 + 4 * 3 * 2, 0x33);
           b[0] = 3;
           b[1] = 2;
           return b;
         }()},                 // convolution
        {6, Bytes(80, 0x44)},  // colour matrix
    };
    p.blendMode = 3;
    p.cacheAsBitmap = 1;
    p.visible = 0;
    p.backgroundColor = Rgba{1, 2, 3, 4};
    // A present default matrix, as opposed to no matrix, must also survive the round trip.
    p.matrix = Matrix{};
    cases.push_back({"third version with filters and blend", 10, p});
  }
  {
    PlaceObject2 p;
    p.tagVersion = 3;
    p.move = true;
    p.depth = 2;
    p.className = "OnlyAClass";
    cases.push_back({"third version with a class name only", 8, p});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Encodes with the movie version, then parses with the same tag version and movie version.
    const Bytes body = EncodePlaceObject2(c.place, c.version);
    const auto parsed = ParsePlaceObject2(body, c.place.tagVersion, c.version);
    ASSERT_TRUE(parsed);
    ExpectSamePlacement(*parsed, c.place);
    // Every cut of the body is refused, never read past.
    for (std::size_t length = 0; length < body.size(); ++length) {
      // Each prefix, from empty to one byte short, must be refused. So every field's bytes are
      // checked, and the last field ends exactly at the end of the body.
      EXPECT_FALSE(
          ParsePlaceObject2(Bytes(body.begin(), body.begin() + static_cast<std::ptrdiff_t>(length)),
                            c.place.tagVersion, c.version))
          << "cut at " << length;
    }
  }
}

TEST(SwfMovie, UnknownFilterTypeRefusesThePlacement) {
  PlaceObject2 p;
  p.tagVersion = 3;
  p.depth = 1;
  p.filters = std::vector<Filter>{{9, Bytes(4, 0)}};
  // Type 9 makes the whole placement fail, even though its four bytes are present.
  EXPECT_FALSE(ParsePlaceObject2(EncodePlaceObject2(p, 10), 3, 10));
}

TEST(SwfMovie, SpritesHaveTheirOwnTimelineInTheDictionary) {
  // Only this writer's tag records are used, so the header values given here never reach the
  // movie.
  SwfWriter inner(8, kStage, 0, 0);
  PlaceObject2 place;
  place.depth = 1;
  place.characterId = 1;
  inner.Tag(tag::PlaceObject2, EncodePlaceObject2(place, 8));
  inner.Tag(tag::FrameLabel, LabelBody("spin", std::nullopt));
  inner.ShowFrame();
  inner.Tag(tag::RemoveObject2, Bytes{1, 0});
  inner.ShowFrame();
  inner.End();

  SwfWriter writer(8, kStage, 0x0C00, 1);
  writer.Tag(tag::DefineSprite, EncodeSprite(42, 2, inner.tags()));
  writer.Tag(tag::DefineSprite, EncodeSprite(42, 1, inner.tags()));  // same id again
  PlaceObject2 placeSprite;
  placeSprite.depth = 1;
  placeSprite.characterId = 42;
  writer.Tag(tag::PlaceObject2, EncodePlaceObject2(placeSprite, 8));
  writer.ShowFrame();
  writer.End();
  const Movie movie = ParseMovie(writer.Finish(Compression::None));
  ASSERT_TRUE(movie.ok());
  EXPECT_TRUE(HasWarningContaining(movie, "character 42 defined again"));
  ASSERT_EQ(movie.dictionary.count(42), 1u);
  const auto& sprite = std::get<Sprite>(movie.dictionary.at(42));
  // The second definition declared 1 frame, so 2 shows that the duplicate was not stored.
  EXPECT_EQ(sprite.frameCount, 2);  // the first definition stays
  ASSERT_EQ(sprite.timeline.frames.size(), 2u);
  EXPECT_EQ(sprite.timeline.frames[0].labels.at(0).name, "spin");
  EXPECT_EQ(std::get<PlaceObject2>(sprite.timeline.frames[0].tags.at(0)).characterId, 1);
  EXPECT_EQ(std::get<RemoveObject2>(sprite.timeline.frames[1].tags.at(0)).depth, 1);

  ASSERT_EQ(movie.timeline.frames.size(), 1u);
  const Frame& root = movie.timeline.frames[0];
  // Both DefineSprite tags stay in the root frame as DefineCharacter entries, so there are three
  // tags, and index 1 is the duplicate.
  ASSERT_EQ(root.tags.size(), 3u);
  EXPECT_EQ(std::get<DefineCharacter>(root.tags[0]).characterId, 42);
  EXPECT_EQ(std::get<DefineCharacter>(root.tags[0]).code, tag::DefineSprite);
  EXPECT_EQ(std::get<PlaceObject2>(root.tags[2]).characterId, 42);
}

// Sprites nested `levels` deep, the innermost holding one DoAction.
Bytes NestedSprites(int levels) {
  SwfWriter innermost(8, kStage, 0, 0);
  innermost.Tag(tag::DoAction, Bytes{0});
  innermost.ShowFrame();
  Bytes records = innermost.tags();
  // Wraps the records from the inside out, with ids running from levels down to 1. The outermost
  // sprite has id 1, and every id is distinct.
  for (int level = levels; level >= 1; --level) {
    SwfWriter outer(8, kStage, 0, 0);
    outer.Tag(tag::DefineSprite, EncodeSprite(static_cast<std::uint16_t>(level), 1, records));
    outer.ShowFrame();
    records = outer.tags();
  }
  SwfWriter writer(8, kStage, 0x0C00, 1);
  writer.Tag(tag::ShowFrame, {});
  Bytes file = writer.Finish(Compression::None);
  // Replace the root's tags with the nest (the writer's own tags are just the header here).
  file.resize(file.size() - 2);
  file.insert(file.end(), records.begin(), records.end());
  // Drops the last two bytes of Finish's output, then appends the nest followed by a record of
  // zero code and zero length as End.
  file.push_back(0);
  file.push_back(0);
  const auto length = static_cast<std::uint32_t>(file.size());
  // The declared length is rewritten to cover the spliced tags.
  for (int i = 0; i < 4; ++i)
    file[4 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(length >> (8 * i));
  return file;
}

TEST(SwfMovie, SpriteNestingIsBounded) {
  // At kMaxSpriteNesting + 1 and at 200 levels, a warning is expected and the dictionary stops at
  // kMaxSpriteNesting sprites. The root keeps its one frame.
  for (const int levels : {1, kMaxSpriteNesting, kMaxSpriteNesting + 1, 200}) {
    SCOPED_TRACE(levels);
    const Movie movie = ParseMovie(NestedSprites(levels));
    ASSERT_TRUE(movie.ok());
    const bool tooDeep = levels > kMaxSpriteNesting;
    EXPECT_EQ(HasWarningContaining(movie, "nests deeper"), tooDeep);
    EXPECT_EQ(movie.dictionary.size(),
              static_cast<std::size_t>(tooDeep ? kMaxSpriteNesting : levels));
    EXPECT_EQ(movie.timeline.frames.size(), 1u);
  }
}

TEST(SwfMovie, DamagedTagStreamsKeepWhatCameBefore) {
  // DoAction with body 1, then ShowFrame. Every case must keep this first frame.
  const Bytes good = testing::TagRecords({{tag::DoAction, {1}}, {tag::ShowFrame, {}}});
  struct Case {
    const char* name;
    Bytes tail;  // appended after two good tags and one ShowFrame
    const char* warning;
  };
  // Tag headers are little-endian code<<6 | length. 05 03 is 0x0305: code 12, length 5, yet only
  // one byte follows. A length of 0x3F means a 32-bit length follows. 83 06 is code 26 with length
  // 3.
  const std::vector<Case> cases = {
      {"short length past the end", {0x05, 0x03, 0x00}, "runs past the end"},
      {"long length past the end", {0x3F, 0x03, 0xFF, 0xFF, 0xFF, 0xFF, 0x00}, "runs past the end"},
      {"tag header cut", {0x3F}, "tag header at offset"},
      {"long header cut", {0x3F, 0x03, 0x10}, "tag header at offset"},
      {"no End tag", {}, "without an End tag"},
      {"PlaceObject2 shorter than its flags say",
       {0x83, 0x06, 0x02, 0x01, 0x00},
       "shorter than its fields"},
      {"FrameLabel without terminator", {0xC2, 0x0A, 'a', 'b'}, "shorter than its fields"},
      {"sprite without its header", {0xC1, 0x09, 0x01}, "shorter than its fields"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SwfWriter writer(8, kStage, 0x0C00, 1);
    // An empty writer's output serves as the file start. The good tags and the damaged tail
    // follow, and the declared length is then patched.
    Bytes file = writer.Finish(Compression::None);
    file.insert(file.end(), good.begin(), good.end());
    file.insert(file.end(), c.tail.begin(), c.tail.end());
    const auto length = static_cast<std::uint32_t>(file.size());
    for (int i = 0; i < 4; ++i)
      file[4 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(length >> (8 * i));
    const Movie movie = ParseMovie(file);
    ASSERT_TRUE(movie.ok()) << movie.error;
    EXPECT_TRUE(HasWarningContaining(movie, c.warning));
    ASSERT_GE(movie.timeline.frames.size(), 1u);
    // The DoAction read before the damage must survive in frame zero.
    EXPECT_EQ(std::get<DoAction>(movie.timeline.frames[0].tags.at(0)).actions, Bytes{1});
  }
}

}  // namespace
}  // namespace velmorax::swf
