#pragma once
// Turns pictures read from the package into images the controls paint. The package and model
// layers hand over bytes; decoding happens here, on the user-interface side.
#include <cstdint>
#include <span>

#include <QImage>

#include "model/Presentation.h"

namespace velmorax {

// Decodes GIF, JPEG, BMP or PNG bytes (trailing cipher padding is ignored by the decoders).
HRESULT DecodePicture(std::span<const std::uint8_t> bytes, QImage& image);

// Reads a catalog entry (startpos relative to the package base), deciphers it when asked and
// decodes it. E_FAIL for the no-entry result, a failed read or bytes that are no picture.
HRESULT LoadEntryBitmap(const Presentation& presentation, const PackageEntry& catalogEntry,
                        bool decrypt, QImage& image);

}  // namespace velmorax
