/*
 * Builds the catalog file for the full-size or thumbnail lock picture. With no source path, its
 * bytes are copied from the picture arrays embedded at build time.
 */
#include "tools/pack/LockImages.h"

namespace velmorax {
// Generated from tools/pack/assets at build time.
extern const unsigned char kDefaultLockFull[];
extern const unsigned long kDefaultLockFullSize;
extern const unsigned char kDefaultLockThumb[];
extern const unsigned long kDefaultLockThumbSize;
}  // namespace velmorax

namespace velmorax::pack {

CatalogFile LockImageFile(LockPicture which, const std::string& sourcePath, bool encrypt) {
  const bool full = which == LockPicture::Full;
  // The name comes from the lock constants and the type starts as ".png"; the bytes start empty.
  CatalogFile file{full ? kLockFullName : kLockThumbName, ".png", sourcePath, {}, encrypt};
  if (sourcePath.empty()) {
    const unsigned char* bytes = full ? kDefaultLockFull : kDefaultLockThumb;
    file.bytes.assign(bytes, bytes + (full ? kDefaultLockFullSize : kDefaultLockThumbSize));
  } else {
    // With a source path the bytes stay empty, and the type is taken from the path by EntryTypeOf.
    file.type = EntryTypeOf(sourcePath);
  }
  return file;
}

}  // namespace velmorax::pack
