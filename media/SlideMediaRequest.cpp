/*
 * Builds a graph request from an entry's file position, stored length and type, plus the
 * presentation's media encryption settings.
 */
#include "media/SlideMediaRequest.h"

namespace velmorax {

MediaGraphRequest MediaRequestForEntry(const Presentation& presentation, const PackageEntry& entry) {
  MediaGraphRequest request;
  request.path = presentation.Path();
  request.start = static_cast<std::uint64_t>(entry.AbsolutePosition(0.0));
  request.length = static_cast<std::uint32_t>(entry.length);  // the entry's length is an unsigned count
  // The comparisons are exact, so an entry type in any other case sets neither flag.
  request.isWindowsMedia = entry.type == ".wmv" || entry.type == ".wma";
  request.isQuickTime = entry.type == ".mov";
  request.encrypted = presentation.Security().EncryptMediaFiles;
  request.passphraseAnsi = presentation.ContentPassphraseAnsi();
  request.enhanced = presentation.Security().EnhancedEncryption;
  return request;
}

}  // namespace velmorax
