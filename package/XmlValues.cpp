/*
 * Reads values out of pugixml trees by the package's rules. An element's value is the text of its
 * first child node, a boolean is exactly the text "True", and numbers are read as base-10 text the
 * way strtol and strtod read it. The Read helpers assign only when a value is present, so callers
 * set defaults first.
 */
#include "package/XmlValues.h"

#include <charconv>
#include <limits>

namespace velmorax {
namespace {

bool IsBlank(char c) {
  // The same six characters that isspace accepts in the C locale.
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view SkipBlanks(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  return text.substr(i);
}

// The text of a node as a DOM reports it: a text node's value, or the concatenated text of an
// element's descendants. Walks the tree without recursion, so any nesting depth is safe.
void AppendNodeText(const pugi::xml_node& node, std::string& out) {
  // A text or CDATA node gives its own value; for an element, the loop below collects all the text
  // beneath it in document order.
  if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) {
    out += node.value();
    return;
  }
  pugi::xml_node current = node.first_child();
  while (current) {
    if (current.type() == pugi::node_pcdata || current.type() == pugi::node_cdata) {
      out += current.value();
    } else if (current.type() == pugi::node_element && current.first_child()) {
      current = current.first_child();
      continue;
    }
    while (current != node && !current.next_sibling()) current = current.parent();
    if (current == node) break;
    current = current.next_sibling();
  }
}

}  // namespace

bool LoadXmlDocument(pugi::xml_document& document, std::string_view utf8Text) {
  const pugi::xml_parse_result result =
      document.load_buffer(utf8Text.data(), utf8Text.size(),
                           pugi::parse_default,
                           pugi::encoding_utf8);
  // Text that parses but holds no element counts as a failure.
  return static_cast<bool>(result) && document.document_element();
}

std::optional<std::string> ElementValue(const pugi::xml_node& parent, const char* name) {
  const pugi::xml_node element = parent.child(name);
  if (!element) return std::nullopt;
  const pugi::xml_node first = element.first_child();
  // Only the first child counts: for <Name>ab<b>c</b></Name> the value is "ab", while an element
  // as first child gives all of its text.
  if (!first) return std::nullopt;
  std::string text;
  AppendNodeText(first, text);
  return text;
}

std::optional<std::string> AttributeValue(const pugi::xml_node& element, const char* name) {
  const pugi::xml_attribute attribute = element.attribute(name);
  if (!attribute) return std::nullopt;
  return std::string(attribute.value());
}

bool ParsePackageBool(std::string_view text) { return text == "True"; }

std::int32_t ParseLong(std::string_view text) {
  text = SkipBlanks(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  std::int64_t value = 0;
  // kLimit is one above INT32_MAX, so "-2147483648" becomes exactly INT32_MIN after negation.
  // Saturating also keeps long digit strings from overflowing; e.g. "99999999999" saturates to
  // 2147483648 and returns INT32_MAX.
  constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
  for (char c : text) {
    if (c < '0' || c > '9') break;
    value = value * 10 + (c - '0');
    if (value > kLimit) value = kLimit;  // saturate; the clamp below picks the right end
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<std::int32_t>::max()) {
    return std::numeric_limits<std::int32_t>::max();
  }
  if (value < std::numeric_limits<std::int32_t>::min()) {
    return std::numeric_limits<std::int32_t>::min();
  }
  return static_cast<std::int32_t>(value);
}

double ParseDouble(std::string_view text) {
  text = SkipBlanks(text);
  bool negative = false;
  // from_chars does not accept a leading '+', so the sign is taken off here and applied to the
  // result at the end.
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  double value = 0.0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it cannot use, so "12.5kg" reads as 12.5.
  if (result.ec == std::errc::invalid_argument) return 0.0;
  // Out-of-range text reads as infinity or zero the way strtod reports it.
  if (result.ec == std::errc::result_out_of_range) {
    value = std::numeric_limits<double>::infinity();
  }
  return negative ? -value : value;
}

void ReadText(const pugi::xml_node& parent, const char* name, std::string& field) {
  if (auto value = ElementValue(parent, name)) field = std::move(*value);
}

void ReadBool(const pugi::xml_node& parent, const char* name, bool& field) {
  // Any present value other than "True" sets the field to false, replacing whatever default the
  // caller set.
  if (auto value = ElementValue(parent, name)) field = ParsePackageBool(*value);
}

void ReadLong(const pugi::xml_node& parent, const char* name, std::int32_t& field) {
  // A present value with no digits sets the field to 0; e.g. <PassRetries>abc</PassRetries>
  // replaces the default -1 with 0.
  if (auto value = ElementValue(parent, name)) field = ParseLong(*value);
}

}  // namespace velmorax
