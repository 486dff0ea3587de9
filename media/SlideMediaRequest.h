#pragma once
// The graph request for a media entry of an open presentation: where the entry lies in the
// package file, whether it is Windows Media or QuickTime, and how its bytes are enciphered.
#include "media/MediaGraph.h"
#include "model/Presentation.h"

namespace velmorax {

// `entry` as GetSlideMediaEntry gives it with absolute positions.
MediaGraphRequest MediaRequestForEntry(const Presentation& presentation, const PackageEntry& entry);

}  // namespace velmorax
