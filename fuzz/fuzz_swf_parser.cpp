// Fuzzes the SWF parser with whole files: container, decompression, tags, shapes and sprites.
// Every input must come back as a movie or an error, never a crash or a read out of bounds.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <variant>

#include "flash/swf/SwfMovie.h"

namespace {

using velmorax::swf::DefineCharacter;
using velmorax::swf::Movie;
using velmorax::swf::Sprite;
using velmorax::swf::Timeline;

void Fail(const char* what) {
  std::fprintf(stderr, "inconsistent movie: %s\n", what);
  std::abort();
}

// Every definition a timeline records is in the dictionary.
void CheckTimeline(const Movie& movie, const Timeline& timeline, int nesting) {
  if (nesting > velmorax::swf::kMaxSpriteNesting) Fail("sprites nest deeper than the bound");
  for (const auto& frame : timeline.frames) {
    for (const auto& tag : frame.tags) {
      const auto* defined = std::get_if<DefineCharacter>(&tag);
      if (defined == nullptr) continue;
      const auto found = movie.dictionary.find(defined->characterId);
      if (found == movie.dictionary.end()) Fail("a defined character is not in the dictionary");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Movie movie = velmorax::swf::ParseMovie(std::span(data, size));
  if (!movie.ok() && (!movie.timeline.frames.empty() || !movie.dictionary.empty())) {
    Fail("a movie with an error still has content");
  }
  CheckTimeline(movie, movie.timeline, 0);
  for (const auto& [id, character] : movie.dictionary) {
    if (const auto* sprite = std::get_if<Sprite>(&character)) {
      if (sprite->id != id) Fail("a sprite is filed under another id");
      CheckTimeline(movie, sprite->timeline, 1);
    }
  }
  return 0;
}
