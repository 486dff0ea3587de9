#pragma once
// One entry of the package directory (FATTABLE) or of the catalog (CATALOGPLAYLIST), and the
// tables made of them.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "package/ResultCodes.h"

namespace velmorax {

struct PackageEntry {
  std::string name;          // compared exactly; may contain backslashes
  double startpos = -1.0;    // relative to the table's base (D or A) until made absolute
  std::int32_t length = -1;  // -1 marks the no-entry result
  std::string type;          // file extension with its dot, e.g. ".swf"

  bool Exists() const { return length != -1; }
  // The file position of the entry's first byte, given its table's base.
  std::int64_t AbsolutePosition(double base) const;
};

using EntryTable = std::vector<PackageEntry>;

// A copy of the first entry named exactly `name`, or the no-entry result.
PackageEntry FindEntry(const EntryTable& table, std::string_view name);

// Parses a table document: the ENTRY elements that are direct children of the root element
// `rootName`, in document order. A document that does not parse, or has no such entry, fails.
HRESULT ParseEntryTable(std::string_view xmlText, const char* rootName, EntryTable& table);

}  // namespace velmorax
