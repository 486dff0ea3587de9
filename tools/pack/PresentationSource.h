#pragma once
// Reads a presentation source: a description file plus the files it names.
//
//   <PresentationSource>
//     <Security>              optional; booleans are True or False
//       <PassProtected>True</PassProtected>
//       <Password>the presentation password</Password>
//       <LicensingInfo/> <PassRetries>3</PassRetries> <DefaultPassword/>
//       <EncryptMetaData/> <EncryptCatalogPlaylist/> <EncryptSlideImages/>
//       <EncryptThumbnailImages/> <EncryptBrandingImages/> <EncryptMediaFiles/>
//       <EnhancedEncryption/>
//       <LockFullImage>lock.png</LockFullImage>   optional, replaces the bundled pictures
//       <LockThumbImage>lock-small.png</LockThumbImage>
//     </Security>
//     <METADATA> ... the presentation metadata exactly as the player reads it ... </METADATA>
//   </PresentationSource>
//
// Inside METADATA, file names (FileName, ThumbnailFileName, MediaFileName, BrandingFileName)
// are paths relative to the description file and become catalog entry names as written;
// hide-level passwords are plain text (stored as their CRC-32 digest); slide Notes are given
// inline or as <Notes file="notes.rtf"/> and stored Base64 encoded.
#include <string>
#include <vector>

#include "tools/pack/PackageWriter.h"

namespace velmorax::pack {

// Fills `contents` from the description file. Warnings are things that build but are likely not
// what the author meant; an error stops the build with a one-line reason.
bool LoadPresentationSource(const std::string& descriptionPath, PackageContents& contents,
                            std::vector<std::string>& warnings, std::string& error);

}  // namespace velmorax::pack
