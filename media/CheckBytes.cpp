/*
 * Parses check-bytes values into groups and tests them against a MediaReader to pick a media
 * subtype. DetectMediaSubtype walks a table of types in order and parses each value with
 * ParseCheckBytesValue, which splits it on commas (SplitFields, Trim) and reads numbers and hex
 * pairs (ParseDecimal, ParseHexPairs). CheckBytesMatch then reads each group's bytes at its offset
 * and compares them under the mask. The first matching value decides the subtype and caps. Values
 * are parsed again on every detection, and the only shared state is the built-in table, which is
 * built once.
 */
#include "media/CheckBytes.h"

#include <cctype>
#include <charconv>

namespace velmorax {
namespace {

// Strips only spaces and tabs, so a field padded with other whitespace fails ParseDecimal or
// ParseHexPairs later.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// Always yields at least one field. For example, "a,,b" gives three fields with an empty middle
// one, and "" gives one empty field, which the caller rejects because 1 is not a multiple of 4.
std::vector<std::string_view> SplitFields(std::string_view value) {
  std::vector<std::string_view> fields;
  std::size_t begin = 0;
  for (;;) {
    const std::size_t comma = value.find(',', begin);
    fields.push_back(Trim(value.substr(begin, comma == std::string_view::npos ? comma : comma - begin)));
    if (comma == std::string_view::npos) return fields;
    begin = comma + 1;
  }
}

// The whole text must be consumed, so "12x" fails. from_chars takes no leading '+', takes no '-'
// for the unsigned length, and reports an out-of-range value as an error.
template <typename T>
bool ParseDecimal(std::string_view text, T& out) {
  if (text.empty()) return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc() && end == text.data() + text.size();
}

// Reads two digits per byte in either case. Odd-length text such as "0f1" fails, and empty text
// succeeds with no bytes.
bool ParseHexPairs(std::string_view text, std::vector<std::uint8_t>& out) {
  if (text.size() % 2 != 0) return false;
  out.clear();
  for (std::size_t i = 0; i < text.size(); i += 2) {
    std::uint8_t byte = 0;
    const auto [end, error] = std::from_chars(text.data() + i, text.data() + i + 2, byte, 16);
    if (error != std::errc() || end != text.data() + i + 2) return false;
    out.push_back(byte);
  }
  return true;
}

}  // namespace

std::optional<std::vector<CheckBytesGroup>> ParseCheckBytesValue(std::string_view value) {
  const std::vector<std::string_view> fields = SplitFields(value);
  // Fields come in fours: offset, length, mask, bytes. For example, "-4, 2, , 1020" gives offset
  // -4, length 2, mask FF FF and bytes 10 20.
  if (fields.size() % 4 != 0) return std::nullopt;
  std::vector<CheckBytesGroup> groups;
  for (std::size_t i = 0; i < fields.size(); i += 4) {
    CheckBytesGroup group;
    if (!ParseDecimal(fields[i], group.offset) || !ParseDecimal(fields[i + 1], group.length)) return std::nullopt;
    if (!ParseHexPairs(fields[i + 3], group.bytes) || group.bytes.size() != group.length) return std::nullopt;
    // An empty mask field means every bit is checked.
    if (fields[i + 2].empty()) {
      group.mask.assign(group.length, 0xFF);
    } else if (!ParseHexPairs(fields[i + 2], group.mask) || group.mask.size() != group.length) {
      return std::nullopt;
    }
    groups.push_back(std::move(group));
  }
  return groups;
}

bool CheckBytesMatch(const std::vector<CheckBytesGroup>& groups, MediaReader& reader) {
  const std::int64_t length = reader.Length();
  std::vector<std::uint8_t> data;
  for (const CheckBytesGroup& group : groups) {
    std::int64_t offset = group.offset;
    // A negative offset counts from the end. With a length of 100, offset -4 becomes 96, and a
    // 2-byte group ends at 98, which fits. A group that starts before 0 or runs past the end fails
    // the whole value instead of being read short.
    if (offset < 0) offset += length;
    if (offset < 0 || offset + static_cast<std::int64_t>(group.length) > length) return false;
    data.assign(group.length, 0);
    if (Failed(reader.ReadAt(offset, data.data(), group.length))) return false;
    for (std::size_t i = 0; i < group.length; ++i) {
      // Only the reader's byte is masked and the expected byte is not, so an expected bit set
      // outside the mask can never match.
      if ((group.mask[i] & data[i]) != group.bytes[i]) return false;
    }
  }
  return true;
}

MediaSubtype DetectMediaSubtype(MediaReader& reader, const std::vector<CheckBytesType>& table) {
  for (const CheckBytesType& type : table) {
    for (const std::string& value : type.values) {
      // A value that fails to parse is skipped, and the next value or type is tried.
      const auto groups = ParseCheckBytesValue(value);
      if (groups && CheckBytesMatch(*groups, reader)) return {type.subtype, type.caps};
    }
  }
  return {};
}

// Built on the first call and kept for the life of the process. Order matters here: the AVI and
// WAV entries share their first group and differ only in the group at offset 8, and the two MPEG
// entries share a subtype with different caps, so the tag entry is tried first.
const std::vector<CheckBytesType>& BuiltInCheckBytesTable() {
  // Class identifiers of the common subtypes where the platform defines one; the Ogg, Matroska
  // and FLAC identifiers are this player's own.
  static const std::vector<CheckBytesType> table = {
      {"{6B6D0801-9ADA-11D0-A520-00A0D10129C0}", "video/x-ms-asf",  // ASF header object
       {"0, 16, , 3026B2758E66CF11A6D900AA0062CE6C"}},
      {"{E436EB88-524F-11CE-9F53-0020AF0BA770}", "video/x-msvideo", {"0, 4, , 52494646, 8, 4, , 41564920"}},
      {"{E436EB8B-524F-11CE-9F53-0020AF0BA770}", "audio/x-wav", {"0, 4, , 52494646, 8, 4, , 57415645"}},
      {"{E436EB89-524F-11CE-9F53-0020AF0BA770}", "video/quicktime",  // ftyp, moov, mdat, free, wide
       {"4, 4, , 66747970", "4, 4, , 6D6F6F76", "4, 4, , 6D646174", "4, 4, , 66726565", "4, 4, , 77696465"}},
      {"{8F1F2D5E-3C6B-4C8E-9E0B-6F9A1C2D4B01}", "application/ogg", {"0, 4, , 4F676753"}},
      {"{8F1F2D5E-3C6B-4C8E-9E0B-6F9A1C2D4B02}", "video/x-matroska", {"0, 4, , 1A45DFA3"}},
      {"{8F1F2D5E-3C6B-4C8E-9E0B-6F9A1C2D4B03}", "audio/x-flac", {"0, 4, , 664C6143"}},
      // MPEG audio: an ID3v2 tag in front, or a frame header (sync word, layer set).
      {"{E436EB87-524F-11CE-9F53-0020AF0BA770}", "application/x-id3", {"0, 3, , 494433"}},
      {"{E436EB87-524F-11CE-9F53-0020AF0BA770}", "audio/mpeg, mpegversion=(int)1", {"0, 2, FFE6, FFE2", "0, 2, FFE6, FFE4", "0, 2, FFE6, FFE6"}},
  };
  return table;
}

}  // namespace velmorax
