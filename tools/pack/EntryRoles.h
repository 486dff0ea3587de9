#pragma once
// What each catalog entry is used for, as the presentation model names it. The use decides which
// Encrypt flag covers the entry.
#include <string>
#include <vector>

#include "model/Records.h"
#include "package/SecurityHeader.h"

namespace velmorax::pack {

enum class EntryKind { SlideImage, Thumbnail, Branding, Media };

const char* EntryKindName(EntryKind kind);

struct EntryUse {
  std::string name;     // the catalog entry name as the document writes it
  EntryKind kind;
  int slideNumber;      // 1-based; 0 for the project
  const char* element;  // the element that names it
};

// Every non-empty file name of the project and of the slides, in document order.
std::vector<EntryUse> CatalogEntryUses(const PresentationModel& model);

// The Encrypt flag that covers an entry of this kind.
bool IsEncrypted(EntryKind kind, const SecurityHeader& header);

// The kind of the first use of `name`; the lock pictures count as a slide image (lockfull) and
// a thumbnail (lockthumb). False when nothing uses the name.
bool KindOfEntry(const std::vector<EntryUse>& uses, const std::string& name, EntryKind& kind);

}  // namespace velmorax::pack
