#pragma once
// Media type detection by check bytes, in the form media frameworks keep in their type
// registries: a value is a comma-separated list of groups "offset, length, mask, bytes" (offset
// and length decimal, a negative offset counted from the end; mask and bytes hexadecimal pairs,
// an empty mask meaning all bits). A value matches when every group matches; a type has any
// number of values. Our table is built in: there is no system registry to read it from.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "media/MediaReader.h"

namespace velmorax {

struct CheckBytesGroup {
  std::int64_t offset = 0;
  std::uint32_t length = 0;
  std::vector<std::uint8_t> mask;  // one byte per checked byte
  std::vector<std::uint8_t> bytes;
};

// One media subtype: its class identifier, the stream description our pipeline offers for it
// (GStreamer caps) and its check-bytes values, tried in order.
struct CheckBytesType {
  std::string subtype;
  std::string caps;
  std::vector<std::string> values;
};

// The subtype a stream was recognised as; empty when nothing matched (the null subtype), which
// leaves recognition to the pipeline.
struct MediaSubtype {
  std::string subtype;
  std::string caps;
  bool Known() const { return !subtype.empty(); }
};

// Parses one value; nothing when a group is malformed (wrong field count, bad numbers, odd or
// non-hex digits, mask and bytes of another length than the group's).
std::optional<std::vector<CheckBytesGroup>> ParseCheckBytesValue(std::string_view value);

// True when every group of the value matches the reader's bytes.
bool CheckBytesMatch(const std::vector<CheckBytesGroup>& groups, MediaReader& reader);

// The first type, in table order and then value order, with a matching value. Malformed values
// are skipped.
MediaSubtype DetectMediaSubtype(MediaReader& reader, const std::vector<CheckBytesType>& table);

// ASF, MPEG audio (with and without an ID3 tag), MP4/QuickTime, AVI, WAV, Ogg, Matroska/WebM
// and FLAC.
const std::vector<CheckBytesType>& BuiltInCheckBytesTable();

}  // namespace velmorax
