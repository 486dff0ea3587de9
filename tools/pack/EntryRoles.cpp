/*
 * Maps catalog entry names to their uses in the presentation model. The use decides which Encrypt
 * flag of the security header covers an entry. KindOfEntry looks names up in the list that
 * CatalogEntryUses builds.
 */
#include "tools/pack/EntryRoles.h"

#include "tools/pack/PackageWriter.h"

namespace velmorax::pack {
const char* EntryKindName(EntryKind kind) {
  switch (kind) {
    case EntryKind::SlideImage: return "slide picture";
    case EntryKind::Thumbnail: return "thumbnail";
    case EntryKind::Branding: return "branding image";
    case EntryKind::Media: return "media file";
  }
  // Reached only for a value outside the four kinds.
  return "";
}

std::vector<EntryUse> CatalogEntryUses(const PresentationModel& model) {
  std::vector<EntryUse> uses;
  // Skips empty names, so slides without a thumbnail or media add nothing.
  auto add = [&uses](const std::string& name, EntryKind kind, int slideNumber, const char* element) {
    if (!name.empty()) uses.push_back({name, kind, slideNumber, element});
  };
  // Project branding is listed first, as slide 0.
  add(model.project.BrandingFileName, EntryKind::Branding, 0, "BrandingFileName");
  int slideNumber = 0;
  for (const Slide& slide : model.slides) {
    ++slideNumber;
    add(slide.FileName, EntryKind::SlideImage, slideNumber, "FileName");
    add(slide.ThumbnailFileName, EntryKind::Thumbnail, slideNumber, "ThumbnailFileName");
    add(slide.MediaFileName, EntryKind::Media, slideNumber, "MediaFileName");
    add(slide.BrandingFileName, EntryKind::Branding, slideNumber, "BrandingFileName");
  }
  return uses;
}

bool IsEncrypted(EntryKind kind, const SecurityHeader& header) {
  switch (kind) {
    case EntryKind::SlideImage: return header.EncryptSlideImages;
    case EntryKind::Thumbnail: return header.EncryptThumbnailImages;
    case EntryKind::Branding: return header.EncryptBrandingImages;
    case EntryKind::Media: return header.EncryptMediaFiles;
  }
  return false;
}

bool KindOfEntry(const std::vector<EntryUse>& uses, const std::string& name, EntryKind& kind) {
  // The two lock pictures are matched by name before any use, since the model does not list them.
  if (name == kLockFullName) {
    kind = EntryKind::SlideImage;
    return true;
  }
  if (name == kLockThumbName) {
    kind = EntryKind::Thumbnail;
    return true;
  }
  // A name used by several slides, such as one picture shown on every slide, takes the kind of its
  // first use.
  for (const EntryUse& use : uses) {
    if (use.name == name) {
      kind = use.kind;
      return true;
    }
  }
  return false;
}

}  // namespace velmorax::pack
