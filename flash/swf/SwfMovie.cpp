/*
 * Turns the tag stream of an opened SWF container into a Movie. ParseMovie hands the tags after
 * the container header to a Parser. The Parser's ReadTimeline splits the stream into tag records
 * and frames, and ReadTag decodes each known body into a ControlTag or a dictionary entry. The
 * Parser holds references to the movie's dictionary and warnings, so every nested sprite timeline
 * adds to the same map and list. Damaged input is read around: a bad tag body becomes a warning
 * and is dropped, a bad header ends its timeline, and only a container error stops the whole
 * parse.
 */
#include "flash/swf/SwfMovie.h"

#include "flash/swf/SwfBits.h"

namespace velmorax::swf {
namespace {

// Copies the viewed bytes, so parsed tags own their data after the input buffer is released.
std::vector<std::uint8_t> ToVector(std::span<const std::uint8_t> bytes) {
  return {bytes.begin(), bytes.end()};
}

// Reads the clip actions that end a PlaceObject2 or 3 body: a reserved U16, the union of all
// events, then records until one has zero event flags. Event flags are 32 bits from version 6 and
// 16 bits before, widened into the same field. Returns nothing if any read ran past the body.
std::optional<ClipActions> ReadClipActions(BitReader& in, int version) {
  const auto readFlags = [&] { return version >= 6 ? in.U32() : std::uint32_t{in.U16()}; };
  ClipActions actions;
  in.U16();  // reserved
  actions.allEvents = readFlags();
  while (!in.failed()) {
    ClipActionRecord record;
    record.events = readFlags();
    // A zero event word is the terminating record. The failed check also stops a body that ends
    // before any terminator.
    if (record.events == 0 || in.failed()) break;
    // The size counts the key code byte when there is one, so it drops by one after that byte and
    // only the action bytes are copied. The writer adds the same byte back.
    std::uint32_t size = in.U32();
    if (version >= 6 && (record.events & kClipEventKeyPress) != 0) {
      record.keyCode = in.U8();
      if (size > 0) --size;
    }
    record.actions = ToVector(in.Bytes(size));
    actions.records.push_back(std::move(record));
  }
  if (in.failed()) return std::nullopt;
  return actions;
}

// The byte length of a surface filter's fields after its type byte, or nothing when unknown.
std::optional<std::size_t> FilterLength(std::uint8_t type, std::span<const std::uint8_t> rest) {
  switch (type) {
    case 0:
      return 23;  // drop shadow
    case 1:
      return 9;  // blur
    case 2:
      return 15;  // glow
    case 3:
      return 27;  // bevel
    case 4:       // gradient glow
    case 7:       // gradient bevel
      if (rest.empty()) return std::nullopt;
      // Worked example: with a first byte of 2 this gives 1 + 10 + 19 = 30 bytes.
      return 1 + 5 * std::size_t{rest[0]} + 19;
    case 5:  // convolution
      if (rest.size() < 2) return std::nullopt;
      // Worked example: with first bytes 3 and 3 this gives 15 + 4 * 9 = 51 bytes.
      return 15 + 4 * std::size_t{rest[0]} * rest[1];
    case 6:
      return 80;  // colour matrix
    default:
      return std::nullopt;
  }
}

// Reads a count byte, so there are at most 255 filters, then each filter as its type byte plus the
// length FilterLength gives. An unknown type fails the whole list, because the fields after it
// cannot be found without its length.
std::optional<std::vector<Filter>> ReadFilters(BitReader& in) {
  std::vector<Filter> filters;
  const std::uint8_t count = in.U8();
  for (unsigned i = 0; i < count && !in.failed(); ++i) {
    Filter filter;
    filter.type = in.U8();
    // Variable-length filters need the bytes after the type byte. A copy of the reader is
    // inspected so `in` stays at the start of the filter's fields.
    BitReader peek = in;
    const auto length = FilterLength(filter.type, peek.Rest());
    if (!length) return std::nullopt;
    filter.bytes = ToVector(in.Bytes(*length));
    filters.push_back(std::move(filter));
  }
  if (in.failed()) return std::nullopt;
  return filters;
}

// Holds the state for one parse. The version decides the width of clip-event flags. The dictionary
// and warnings are references into the Movie being filled, so that Movie must outlive the Parser.
struct Parser {
  int version = 0;
  std::map<std::uint16_t, Character>& dictionary;
  std::vector<std::string>& warnings;

  void Warn(std::string text) { warnings.push_back(std::move(text)); }

  // Records in the current frame where a character was defined, even when its id is already taken.
  // A duplicate id keeps the first dictionary entry and drops the new one with a warning.
  void Define(std::uint16_t code, std::uint16_t id, Character character, Frame& frame) {
    frame.tags.push_back(DefineCharacter{code, id});
    if (!dictionary.emplace(id, std::move(character)).second) {
      Warn("character " + std::to_string(id) + " defined again; the first definition stays");
    }
  }

  // Reads tag records from `data` into `timeline` until End or the data runs out.
  void ReadTimeline(std::span<const std::uint8_t> data, std::size_t baseOffset, int nesting,
                    Timeline& timeline) {
    BitReader in(data);
    Frame frame;
    bool ended = false;
    while (!in.atEnd()) {
      // Offsets in warnings are baseOffset plus the position in this span, so they stay positions
      // in the whole stream for nested sprites too.
      const std::size_t offset = baseOffset + in.position();
      // A tag header is a U16 with the code in its top 10 bits and the length in its low 6. For
      // example, 0x0040 is code 1 (ShowFrame) with length 0. A length of 0x3F means the real
      // length follows as a U32.
      const std::uint16_t codeAndLength = in.U16();
      const std::uint16_t code = codeAndLength >> 6;
      std::uint32_t length = codeAndLength & 0x3F;
      if (length == 0x3F) length = in.U32();
      if (in.failed()) {
        Warn("tag header at offset " + std::to_string(offset) + " truncated");
        break;
      }
      // A length past the data ends this timeline rather than skipping the tag, since the next
      // header could not be found.
      if (length > in.remaining()) {
        Warn("tag " + std::to_string(code) + " at offset " + std::to_string(offset) +
             " runs past the end of the data; the movie ends there");
        break;
      }
      const std::size_t bodyOffset = baseOffset + in.position();
      // The body is consumed before End and ShowFrame are checked, so the reader moves past every
      // tag whatever its code.
      const auto body = in.Bytes(length);
      if (code == tag::End) {
        ended = true;
        break;
      }
      if (code == tag::ShowFrame) {
        // ShowFrame closes the frame being built, and the following tags go into a fresh one.
        timeline.frames.push_back(std::move(frame));
        frame = Frame{};
        continue;
      }
      ReadTag(code, body, bodyOffset, offset, nesting, frame);
    }
    // Sprites written by some tools stop at the end of their tag without an End record; only a
    // root timeline without one is worth a word.
    if (!ended && nesting == 0) Warn("tags end without an End tag");
    // Tags after the last ShowFrame become one more frame, but an empty trailing frame is not
    // added.
    if (!frame.tags.empty() || !frame.labels.empty()) timeline.frames.push_back(std::move(frame));
  }

  // Decodes one tag body into `frame` or the dictionary. A body too short for its fields is
  // reported through `truncated` and left out. A code not listed is kept as an UnknownTag with its
  // bytes.
  void ReadTag(std::uint16_t code, std::span<const std::uint8_t> body, std::size_t bodyOffset,
               std::size_t offset, int nesting, Frame& frame) {
    const auto truncated = [&] {
      Warn("tag " + std::to_string(code) + " at offset " + std::to_string(offset) +
           " is shorter than its fields; skipped");
    };
    switch (code) {
      case tag::FrameLabel: {
        if (auto label = ParseFrameLabel(body)) {
          frame.labels.push_back(std::move(*label));
        } else {
          truncated();
        }
        return;
      }
      case tag::PlaceObject: {
        if (auto place = ParsePlaceObject(body)) {
          frame.tags.push_back(*place);
        } else {
          truncated();
        }
        return;
      }
      case tag::PlaceObject2:
      case tag::PlaceObject3: {
        // PlaceObject3 has an extra flags byte and trailing fields. The movie version is passed on
        // for the clip-event flag width.
        const int tagVersion = code == tag::PlaceObject2 ? 2 : 3;
        if (auto place = ParsePlaceObject2(body, tagVersion, version)) {
          frame.tags.push_back(std::move(*place));
        } else {
          truncated();
        }
        return;
      }
      case tag::RemoveObject:
      case tag::RemoveObject2:
      case tag::SetBackgroundColor:
      case tag::DoInitAction: {
        // These four tags share one reader and one failure check. Each branch reads its fields,
        // and any short read shows in `in.failed()` afterwards, so nothing partial is stored.
        BitReader in(body);
        ControlTag parsed;
        if (code == tag::RemoveObject) {
          RemoveObject remove;
          remove.characterId = in.U16();
          remove.depth = in.U16();
          parsed = remove;
        } else if (code == tag::RemoveObject2) {
          parsed = RemoveObject2{in.U16()};
        } else if (code == tag::SetBackgroundColor) {
          parsed = SetBackgroundColor{in.ReadRgb()};
        } else {
          DoInitAction init;
          init.spriteId = in.U16();
          // The action bytes of DoInitAction are everything after the sprite id.
          init.actions = ToVector(in.Rest());
          parsed = std::move(init);
        }
        if (in.failed()) {
          truncated();
        } else {
          frame.tags.push_back(std::move(parsed));
        }
        return;
      }
      case tag::DoAction:
        frame.tags.push_back(DoAction{ToVector(body)});
        return;
      case tag::DefineShape:
      case tag::DefineShape2:
      case tag::DefineShape3:
      case tag::DefineShape4: {
        // Maps the tag code to shape versions 1 to 4, which decide the colour width and whether
        // the DefineShape4 fields are read.
        const int shapeVersion = code == tag::DefineShape    ? 1
                                 : code == tag::DefineShape2 ? 2
                                 : code == tag::DefineShape3 ? 3
                                                             : 4;
        // ParseShape still returns a shape, after a warning, when its style table or records are
        // damaged. Only a body missing the id or bounds comes back empty.
        if (auto shape = ParseShape(body, shapeVersion, warnings)) {
          const std::uint16_t id = shape->id;
          Define(code, id, std::move(*shape), frame);
        } else {
          truncated();
        }
        return;
      }
      case tag::DefineSprite: {
        // Root tags are at nesting 0, so sprites up to kMaxSpriteNesting levels deep are read. A
        // deeper sprite is skipped whole and gets no dictionary entry.
        if (nesting + 1 > kMaxSpriteNesting) {
          Warn("sprite at offset " + std::to_string(offset) + " nests deeper than " +
               std::to_string(kMaxSpriteNesting) + "; skipped");
          return;
        }
        BitReader in(body);
        Sprite sprite;
        sprite.id = in.U16();
        sprite.frameCount = in.U16();
        if (in.failed()) {
          truncated();
          return;
        }
        // The nested tags start after the 4 bytes of id and frame count, hence bodyOffset + 4. The
        // same Parser reads them, so characters defined inside a sprite land in the movie's
        // dictionary.
        ReadTimeline(in.Rest(), bodyOffset + 4, nesting + 1, sprite.timeline);
        // The id is copied out before `sprite` is moved into Define.
        const std::uint16_t id = sprite.id;
        Define(code, id, std::move(sprite), frame);
        return;
      }
      default:
        frame.tags.push_back(UnknownTag{code, ToVector(body)});
        return;
    }
  }
};

}  // namespace

// A label is a null-terminated string. A following byte equal to 1 marks it as a named anchor; any
// other value, or no byte, leaves the flag false.
std::optional<FrameLabel> ParseFrameLabel(std::span<const std::uint8_t> body) {
  BitReader in(body);
  FrameLabel label;
  label.name = in.String();
  if (in.failed()) return std::nullopt;
  label.namedAnchor = !in.atEnd() && in.U8() == 1;
  return label;
}

// The colour transform, without alpha, is read only when bytes remain after the matrix.
std::optional<PlaceObject> ParsePlaceObject(std::span<const std::uint8_t> body) {
  BitReader in(body);
  PlaceObject place;
  place.characterId = in.U16();
  place.depth = in.U16();
  place.matrix = in.ReadMatrix();
  if (in.failed()) return std::nullopt;
  if (!in.atEnd()) {
    place.colorTransform = in.ReadColorTransform(false);
    if (in.failed()) return std::nullopt;
  }
  return place;
}

// Fields come in a fixed order, each present only when its flag bit is set. `flags` holds the
// PlaceObject2 bits, and for tag version 3 a second byte holds the PlaceObject3 bits. That second
// value is zero for version 2, so those fields are never read there.
std::optional<PlaceObject2> ParsePlaceObject2(std::span<const std::uint8_t> body, int tagVersion,
                                              int version) {
  BitReader in(body);
  PlaceObject2 place;
  place.tagVersion = tagVersion;
  const std::uint8_t flags = in.U8();
  const std::uint8_t flags3 = tagVersion >= 3 ? in.U8() : 0;
  place.move = (flags & 0x01) != 0;
  const bool hasCharacter = (flags & 0x02) != 0;
  place.hasImage = (flags3 & 0x10) != 0;
  place.depth = in.U16();
  // The class name is read when its own flag is set, or when both the image and character flags
  // are set.
  if ((flags3 & 0x08) != 0 || (place.hasImage && hasCharacter)) place.className = in.String();
  if (hasCharacter) place.characterId = in.U16();
  if (flags & 0x04) place.matrix = in.ReadMatrix();
  if (flags & 0x08) place.colorTransform = in.ReadColorTransform(true);
  if (flags & 0x10) place.ratio = in.U16();
  if (flags & 0x20) place.name = in.String();
  if (flags & 0x40) place.clipDepth = in.U16();
  if (flags3 & 0x01) {
    place.filters = ReadFilters(in);
    if (!place.filters) return std::nullopt;
  }
  if (flags3 & 0x02) place.blendMode = in.U8();
  if (flags3 & 0x04) place.cacheAsBitmap = in.U8();
  if (flags3 & 0x20) place.visible = in.U8();
  if (flags3 & 0x40) place.backgroundColor = in.ReadRgba();
  if (flags & 0x80) {
    place.clipActions = ReadClipActions(in, version);
    if (!place.clipActions) return std::nullopt;
  }
  if (in.failed()) return std::nullopt;
  return place;
}

// The header and container warnings are copied first, so a Movie returned with an error still
// carries them.
Movie ParseMovie(std::span<const std::uint8_t> file) {
  Movie movie;
  Container container = OpenContainer(file);
  movie.header = container.header;
  movie.warnings = std::move(container.warnings);
  if (!container.error.empty()) {
    movie.error = std::move(container.error);
    return movie;
  }
  Parser parser{movie.header.version, movie.dictionary, movie.warnings};
  const std::span<const std::uint8_t> tags =
      std::span<const std::uint8_t>(container.body).subspan(container.tagsOffset);
  // Adding 8 makes warning offsets count from the start of the file, since the writer places the
  // body after an 8-byte signature, version and length header.
  parser.ReadTimeline(tags, container.tagsOffset + 8, 0, movie.timeline);
  return movie;
}

}  // namespace velmorax::swf
