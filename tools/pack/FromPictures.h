#pragma once
// Makes a presentation from a folder of pictures: one slide per picture in name order, titled
// after the file, with a thumbnail made here and player settings a viewer expects (navigation by
// buttons and keys, resizing, window modes).
#include <cstdint>
#include <string>

#include "tools/pack/PackageWriter.h"

namespace velmorax::pack {

struct PictureFolderOptions {
  std::string title;           // the presentation's title; the folder's name when empty
  std::int32_t durationMs = 0; // per slide; with a duration the presentation plays by itself
};

// Fills `contents` from the pictures (JPEG, PNG, GIF, BMP) directly inside `folder`.
bool LoadPictureFolder(const std::string& folder, const PictureFolderOptions& options,
                       PackageContents& contents, std::string& error);

// Orders names the way people count: "slide2" before "slide10".
bool NaturalLess(const std::string& a, const std::string& b);

}  // namespace velmorax::pack
