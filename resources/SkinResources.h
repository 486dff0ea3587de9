#pragma once
// The default skin, compiled into the program as Qt resources:
//   :/skin/xml/202        the skin document, UTF-16 little-endian with a byte-order mark
//   :/skin/images/<id>    the skin pictures, ids 203 to 283, as 24-bit BMP
// The resources register themselves at start-up in every program that links
// velmorax_resources (directly or through velmorax_skin).

namespace velmorax {

inline constexpr char kSkinDocumentResource[] = ":/skin/xml/202";
inline constexpr char kSkinImageResourcePrefix[] = ":/skin/images/";

// Registers the skin resources explicitly; harmless when they are registered already, which
// start-up registration normally has done.
void InitSkinResources();

}  // namespace velmorax
