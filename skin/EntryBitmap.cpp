/*
 * Decodes picture bytes into a QImage with Qt's loaders, optionally reading them first from a
 * package entry through the presentation. The output is reset first, so it stays null on any
 * failure.
 */
#include "skin/EntryBitmap.h"

#include <vector>

namespace velmorax {

HRESULT DecodePicture(std::span<const std::uint8_t> bytes, QImage& image) {
  image = QImage();
  // Input that is empty, or longer than loadFromData's int length allows, fails before any
  // decoding.
  if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT32_MAX)) return E_FAIL;
  QImage decoded;
  if (!decoded.loadFromData(bytes.data(), static_cast<int>(bytes.size()))) return E_FAIL;
  image = std::move(decoded);
  return S_OK;
}

HRESULT LoadEntryBitmap(const Presentation& presentation, const PackageEntry& catalogEntry,
                        bool decrypt, QImage& image) {
  image = QImage();
  std::vector<std::uint8_t> bytes;
  if (Failed(presentation.LoadEntryBytes(catalogEntry, decrypt, bytes))) return E_FAIL;
  return DecodePicture(bytes, image);
}

}  // namespace velmorax
