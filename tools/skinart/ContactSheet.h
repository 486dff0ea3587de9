#pragma once
// Pictures for people: a contact sheet of the skin artwork and a composed view of the main window
// in gallery mode, laid out by the default skin's rectangles.
#include <QImage>
#include <vector>

#include "tools/skinart/SkinArt.h"

namespace velmorax::skinart {

// The main window at 640 x 480 in gallery mode with a sample slide and slide list. Pixels the
// window region leaves out are transparent.
QImage GalleryPreview(const std::vector<Artwork>& art);

// Every picture at twice its size on grey, labelled with its id, name, size and frame count,
// under the gallery preview.
QImage ContactSheet(const std::vector<Artwork>& art);

}  // namespace velmorax::skinart
