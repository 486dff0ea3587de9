#include "tools/pack/EntryRoles.h"

#include "package/XmlValues.h"
#include "tools/pack/PackageWriter.h"

namespace velmorax::pack {
namespace {

struct NamedFile {
  const char* element;
  EntryKind kind;
};

constexpr NamedFile kSlideFiles[] = {
    {"FileName", EntryKind::SlideImage},
    {"ThumbnailFileName", EntryKind::Thumbnail},
    {"MediaFileName", EntryKind::Media},
    {"BrandingFileName", EntryKind::Branding},
};

}  // namespace

const char* EntryKindName(EntryKind kind) {
  switch (kind) {
    case EntryKind::SlideImage: return "slide picture";
    case EntryKind::Thumbnail: return "thumbnail";
    case EntryKind::Branding: return "branding image";
    case EntryKind::Media: return "media file";
  }
  return "";
}

std::vector<EntryUse> CatalogEntryUses(const pugi::xml_document& metadata) {
  std::vector<EntryUse> uses;
  auto add = [&uses](const pugi::xml_node& parent, const NamedFile& file, int slideNumber) {
    const auto value = ElementValue(parent, file.element);
    if (value && !value->empty()) uses.push_back({*value, file.kind, slideNumber, file.element});
  };
  const pugi::xml_node project = metadata.select_node("//METADATA/Project").node();
  if (project) add(project, {"BrandingFileName", EntryKind::Branding}, 0);
  int slideNumber = 0;
  for (const pugi::xpath_node& slide : metadata.select_nodes("//Slides/Slide")) {
    ++slideNumber;
    for (const NamedFile& file : kSlideFiles) add(slide.node(), file, slideNumber);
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
  if (name == kLockFullName) {
    kind = EntryKind::SlideImage;
    return true;
  }
  if (name == kLockThumbName) {
    kind = EntryKind::Thumbnail;
    return true;
  }
  for (const EntryUse& use : uses) {
    if (use.name == name) {
      kind = use.kind;
      return true;
    }
  }
  return false;
}

}  // namespace velmorax::pack
