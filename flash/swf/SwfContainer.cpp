/*
 * Opens an SWF file: it checks the 8-byte file header, copies or decompresses the body into a
 * Container, and reads the movie header that precedes the tags. Inflate and DecodeLzma share one
 * loop shape: grow the output with NextSize, let the library fill it, and stop at the declared
 * length, the end of input or a data error. They return error text rather than failing.
 * OpenContainer turns that text and a short body into warnings, and sets error only when no movie
 * can be read.
 */
#include "flash/swf/SwfContainer.h"

#include <lzma.h>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>

#include "flash/swf/SwfBits.h"

namespace velmorax::swf {
namespace {

constexpr std::size_t kFirstChunk = 64 * 1024;

// Grows `out` towards `limit` as the decoder fills it, so a lying length never allocates more
// than the data actually expands to (plus one chunk).
std::size_t NextSize(std::size_t current, std::size_t limit) {
  // Doubles from a first chunk of 64 KiB, capped at the limit. For example, with limit 200000 the
  // sizes run 65536, 131072, 200000.
  return std::min(limit, std::max(current * 2, kFirstChunk));
}

// Inflates into `out` (at most `limit` bytes). Returns an empty string or the decoder's complaint.
std::string Inflate(std::span<const std::uint8_t> in, std::size_t limit,
                    std::vector<std::uint8_t>& out) {
  z_stream stream{};
  if (inflateInit(&stream) != Z_OK) return "zlib could not start";
  stream.next_in = const_cast<Bytef*>(in.data());
  stream.avail_in = static_cast<uInt>(in.size());
  std::string problem;
  std::size_t produced = 0;
  while (produced < limit) {
    out.resize(NextSize(out.size(), limit));
    // Each pass resumes writing just after the bytes already produced, into the space just added.
    stream.next_out = out.data() + produced;
    stream.avail_out = static_cast<uInt>(out.size() - produced);
    const int rc = inflate(&stream, Z_NO_FLUSH);
    produced = out.size() - stream.avail_out;
    if (rc == Z_STREAM_END) break;
    // Z_BUF_ERROR with input left only means the output was full. With no input left the stream is
    // truncated; that is not returned as a problem, and the caller sees it as a short body.
    if (rc == Z_BUF_ERROR && stream.avail_in == 0) break;  // input ran out
    if (rc != Z_OK && rc != Z_BUF_ERROR) {
      problem = std::string("zlib data error: ") + (stream.msg ? stream.msg : "unknown");
      break;
    }
    // Input used up while output room remains means no more output can come.
    if (stream.avail_in == 0 && stream.avail_out != 0) break;
  }
  inflateEnd(&stream);
  // Trims the unused tail of the last chunk, so out.size() is the decoded length.
  out.resize(produced);
  return problem;
}

// Decodes a raw LZMA stream with the given 5 property bytes into `out` (at most `limit` bytes).
std::string DecodeLzma(std::span<const std::uint8_t> props, std::span<const std::uint8_t> in,
                       std::size_t limit, std::vector<std::uint8_t>& out) {
  lzma_filter filters[2] = {{LZMA_FILTER_LZMA1, nullptr}, {LZMA_VLI_UNKNOWN, nullptr}};
  if (lzma_properties_decode(&filters[0], nullptr, props.data(), props.size()) != LZMA_OK) {
    return "bad LZMA properties";
  }
  // The dictionary never needs to be larger than the output; a hostile size would otherwise
  // allocate up to 4 GiB.
  auto* options = static_cast<lzma_options_lzma*>(filters[0].options);
  // The dictionary is capped at the output limit but never below 4096; for example, limit 1000
  // gives a cap of 4096. The clamp also raises a declared size that is below LZMA_DICT_SIZE_MIN.
  const auto dictLimit = static_cast<std::uint32_t>(std::max<std::size_t>(limit, 4096));
  options->dict_size = std::clamp(options->dict_size, LZMA_DICT_SIZE_MIN, dictLimit);
  lzma_stream stream = LZMA_STREAM_INIT;
  const lzma_ret init = lzma_raw_decoder(&stream, filters);
  // Freed straight after decoder setup and before init is checked, so both the success and failure
  // paths release the block lzma_properties_decode allocated.
  std::free(filters[0].options);
  if (init != LZMA_OK) return "LZMA decoder could not start";
  stream.next_in = in.data();
  stream.avail_in = in.size();
  std::string problem;
  std::size_t produced = 0;
  while (produced < limit) {
    out.resize(NextSize(out.size(), limit));
    stream.next_out = out.data() + produced;
    stream.avail_out = out.size() - produced;
    const lzma_ret rc = lzma_code(&stream, LZMA_RUN);
    produced = out.size() - stream.avail_out;
    if (rc == LZMA_STREAM_END) break;
    // LZMA_BUF_ERROR means the decoder can make no progress. As with zlib, a truncated stream
    // becomes a short body rather than an error.
    if (rc == LZMA_BUF_ERROR) break;  // no progress possible: input ran out
    if (rc != LZMA_OK) {
      problem = "LZMA data error " + std::to_string(static_cast<int>(rc));
      break;
    }
    if (stream.avail_in == 0 && stream.avail_out != 0) break;
  }
  lzma_end(&stream);
  out.resize(produced);
  return problem;
}

}  // namespace

Container OpenContainer(std::span<const std::uint8_t> file) {
  Container c;
  if (file.size() < 8) {
    c.error = "file of " + std::to_string(file.size()) + " bytes is shorter than the SWF header";
    return c;
  }
  const std::string signature(file.begin(), file.begin() + 3);
  if (signature == "FWS") {
    c.header.compression = Compression::None;
  } else if (signature == "CWS") {
    c.header.compression = Compression::Zlib;
  } else if (signature == "ZWS") {
    c.header.compression = Compression::Lzma;
  } else {
    c.error = "not an SWF file (bad signature)";
    return c;
  }
  // Bytes 3 to 7 hold the version byte, then the little-endian 32-bit file length.
  BitReader fileHeader(file.subspan(3, 5));
  c.header.version = fileHeader.U8();
  c.header.fileLength = fileHeader.U32();
  // Below 8, the body length computed next would wrap.
  if (c.header.fileLength < 8) {
    c.error = "declared file length " + std::to_string(c.header.fileLength) +
              " is shorter than the SWF header";
    return c;
  }
  if (c.header.fileLength > kMaxMovieLength) {
    c.error = "declared file length " + std::to_string(c.header.fileLength) +
              " exceeds the limit of " + std::to_string(kMaxMovieLength);
    return c;
  }
  const std::size_t bodyLength = c.header.fileLength - 8;
  const auto rest = file.subspan(8);

  switch (c.header.compression) {
    case Compression::None:
      // Only the declared length is kept. Extra bytes after it are ignored, and too few are caught
      // by the size check below.
      c.body.assign(rest.begin(),
                    rest.begin() + static_cast<std::ptrdiff_t>(std::min(bodyLength, rest.size())));
      break;
    case Compression::Zlib: {
      // Compression older than its version allows is only warned about; the body is still decoded.
      if (c.header.version < 6) c.warnings.push_back("zlib compression before version 6");
      const std::string problem = Inflate(rest, bodyLength, c.body);
      if (!problem.empty()) c.warnings.push_back(problem);
      break;
    }
    case Compression::Lzma: {
      if (c.header.version < 13) c.warnings.push_back("LZMA compression before version 13");
      // Requires the 4-byte compressed length and the 5 property bytes to be present, so Bytes(5)
      // below cannot fail.
      if (rest.size() < 9) {
        c.error = "LZMA header truncated";
        return c;
      }
      BitReader lzmaHeader(rest);
      const std::uint32_t compressedLength = lzmaHeader.U32();
      const auto props = lzmaHeader.Bytes(5);
      const auto stream = lzmaHeader.Rest();
      // The declared compressed length is used only for this warning; the decoder is given all
      // remaining bytes.
      if (compressedLength > stream.size()) {
        c.warnings.push_back("LZMA data shorter than its declared length");
      }
      const std::string problem = DecodeLzma(props, stream, bodyLength, c.body);
      if (!problem.empty()) c.warnings.push_back(problem);
      break;
    }
  }
  // Counted in file terms. A 1000-byte body in a file declaring 2000 bytes is reported as ending
  // after 1008 of the declared 2000 bytes.
  if (c.body.size() < bodyLength) {
    c.warnings.push_back("movie data ends after " + std::to_string(c.body.size() + 8) +
                         " of the declared " + std::to_string(c.header.fileLength) + " bytes");
  }

  BitReader reader(c.body);
  c.header.frameSize = reader.ReadRect();
  c.header.frameRate = reader.U16();
  c.header.frameCount = reader.U16();
  if (reader.failed()) {
    c.error = "movie header truncated";
    return c;
  }
  // The frame-size rect has a variable bit width, so the tags start at a varying offset. A rect
  // with 15-bit fields takes 5 + 60 bits, or 9 bytes; with the two 16-bit fields after it, the
  // tags start at offset 13.
  c.tagsOffset = reader.position();
  return c;
}

}  // namespace velmorax::swf
