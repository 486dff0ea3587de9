#pragma once
// The default skin's artwork, drawn with QPainter: every picture the skin document names, sized
// for the rectangle the skin gives it, with magenta (#FF00FF) where a button or thumb strip is to
// let the window show through.
#include <QImage>
#include <QString>
#include <vector>

namespace velmorax::skinart {

struct Artwork {
  int id = 0;      // resource id, the file name under resources/skin/images
  QString name;    // the skin's image name
  int frames = 1;  // frames of a button strip (4 or 7), 1 for everything else
  QImage image;    // Format_RGB32
};

// All pictures, in resource-id order.
std::vector<Artwork> DrawAll();

// The transparent key colour of the strips.
inline constexpr unsigned kKeyColour = 0xFFFF00FFu;

}  // namespace velmorax::skinart
