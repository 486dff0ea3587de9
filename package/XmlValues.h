#pragma once
// Value syntax of the package's XML documents, shared by the package and model readers.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <pugixml.hpp>

namespace velmorax {

// Loads a document from UTF-8 text, ignoring any encoding declaration (the text has already been
// converted from the package's code page). Returns false when it does not parse.
bool LoadXmlDocument(pugi::xml_document& document, std::string_view utf8Text);

// The value of an element: the text of its first child node. Absent when the element is missing
// or has no child node.
std::optional<std::string> ElementValue(const pugi::xml_node& parent, const char* name);

// An attribute's value; absent when the attribute is missing.
std::optional<std::string> AttributeValue(const pugi::xml_node& element, const char* name);

// A boolean is true exactly when its text is "True" (case-sensitive).
bool ParsePackageBool(std::string_view text);

// Decimal integer text read the way the C library's strtol reads base 10: leading blanks, an
// optional sign, digits up to the first other character; no digits gives 0, and values beyond
// the 32-bit range clamp to its ends.
std::int32_t ParseLong(std::string_view text);

// Decimal floating-point text read the way strtod reads it: leading blanks, optional sign,
// digits with fraction and exponent; nothing readable gives 0.
double ParseDouble(std::string_view text);

// Overwrites `field` when the element is present with a value.
void ReadText(const pugi::xml_node& parent, const char* name, std::string& field);
void ReadBool(const pugi::xml_node& parent, const char* name, bool& field);
void ReadLong(const pugi::xml_node& parent, const char* name, std::int32_t& field);

}  // namespace velmorax
