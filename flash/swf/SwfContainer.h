#pragma once
// The SWF container: the 8-byte file header ("FWS" plain, "CWS" zlib, "ZWS" LZMA, then the
// version and the uncompressed file length) and the body it wraps, which starts with the movie
// header (frame size, frame rate, frame count) and continues with the tag records.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "flash/swf/SwfTypes.h"

namespace velmorax::swf {

enum class Compression { None, Zlib, Lzma };

// Decompressed movies larger than this are refused rather than allocated.
inline constexpr std::uint32_t kMaxMovieLength = 256u * 1024u * 1024u;

struct Header {
  Compression compression = Compression::None;
  std::uint8_t version = 0;
  // The length the file declares: the 8-byte file header plus the uncompressed body.
  std::uint32_t fileLength = 0;
  Rect frameSize;               // twips
  std::uint16_t frameRate = 0;  // 8.8 fixed frames per second
  std::uint16_t frameCount = 0;
  double framesPerSecond() const { return frameRate / 256.0; }
};

struct Container {
  Header header;
  // The uncompressed body after the 8-byte file header, including the movie header.
  std::vector<std::uint8_t> body;
  // Offset in `body` of the first tag record.
  std::size_t tagsOffset = 0;
  // Empty when the container could be opened; the movie cannot be read otherwise.
  std::string error;
  std::vector<std::string> warnings;
};

// Checks the signature and lengths, decompresses the body (at most the declared length, never
// more than kMaxMovieLength) and reads the movie header. A body that ends before the declared
// length is a warning; a bad signature, an impossible length or a truncated header is an error.
Container OpenContainer(std::span<const std::uint8_t> file);

}  // namespace velmorax::swf
