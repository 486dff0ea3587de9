#pragma once
// The two lock pictures every package carries: shown instead of a locked slide's picture
// (full) and its thumbnail and branding image (thumb).
#include <string>

#include "tools/pack/PackageWriter.h"

namespace velmorax::pack {

enum class LockPicture { Full, Thumb };

// The catalog file for a lock picture: from `sourcePath`, or the bundled picture when empty.
CatalogFile LockImageFile(LockPicture which, const std::string& sourcePath, bool encrypt);

}  // namespace velmorax::pack
