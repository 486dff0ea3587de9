/*
 * Parses catalog tables from XML into PackageEntry records, finds entries by exact name and turns
 * a relative startpos into a file position.
 */
#include "package/PackageEntry.h"

#include <cmath>
#include <string>

#include "package/XmlValues.h"

namespace velmorax {

std::int64_t PackageEntry::AbsolutePosition(double base) const {
  // Base 1024 with startpos 10.5 gives 1034. A NaN or negative sum fails the check below, so a
  // missing startpos (-1) with base 0 gives -1.
  const double position = std::floor(base + startpos);
  // Outside the range of a file position: report a position no file has.
  if (!(position >= 0.0 && position < 9.0e18)) return -1;
  return static_cast<std::int64_t>(position);
}

PackageEntry FindEntry(const EntryTable& table, std::string_view name) {
  for (const PackageEntry& entry : table) {
    if (entry.name == name) return entry;
  }
  // When names repeat, the first match wins. A miss returns a default entry.
  return PackageEntry{};
}

HRESULT ParseEntryTable(std::string_view xmlText, const char* rootName, EntryTable& table) {
  table.clear();
  pugi::xml_document document;
  if (!LoadXmlDocument(document, xmlText)) return E_FAIL;
  const std::string xpath = std::string("/") + rootName + "/ENTRY";
  pugi::xpath_node_set nodes;
  try {
    nodes = document.select_nodes(xpath.c_str());
  } catch (const pugi::xpath_exception&) {
    return E_FAIL;
  }
  // A document with no ENTRY elements is a failure, not an empty table.
  if (nodes.empty()) return E_FAIL;
  table.reserve(nodes.size());
  for (const pugi::xpath_node& node : nodes) {
    const pugi::xml_node element = node.node();
    PackageEntry entry;
    entry.name = AttributeValue(element, "name").value_or("");
    entry.startpos = ParseDouble(AttributeValue(element, "startpos").value_or("-1"));
    entry.length = ParseLong(AttributeValue(element, "length").value_or("-1"));
    entry.type = AttributeValue(element, "type").value_or("");
    table.push_back(std::move(entry));
  }
  return S_OK;
}

}  // namespace velmorax
