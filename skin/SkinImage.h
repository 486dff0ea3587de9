#pragma once
// One skin picture (a button strip, a track piece, a container tile), decoded once and then
// copied rectangle by rectangle, opaque or with a transparent colour.
#include <string>

#include <QImage>
#include <QPainter>

#include "skin/SkinTypes.h"

namespace velmorax {

class SkinImage {
 public:
  // A name from the skin's image table (IDR_...) loads the compiled-in picture with that id and
  // returns true even when it cannot be decoded; any other name is read as a file path and the
  // result tells whether it was read and decoded.
  bool Load(const std::string& name);
  // Decodes GIF, JPEG, BMP or PNG bytes; false (and an empty image) when they are no picture.
  bool Decode(const QByteArray& bytes);
  void Clear();

  // Pixels of this colour are left out when drawing.
  void SetTransparentColour(ColorRef colour);
  bool HasTransparentColour() const { return hasTransparentColour_; }
  ColorRef TransparentColour() const { return transparentColour_; }

  int Width() const { return image_.width(); }
  int Height() const { return image_.height(); }
  bool IsEmpty() const { return image_.isNull(); }
  const QImage& Image() const { return image_; }

  // Copies the w x h block at (srcX, srcY) to (x, y); w or h of -1 mean the image's width or
  // height.
  void Draw(QPainter& painter, int x, int y, int w = -1, int h = -1, int srcX = 0, int srcY = 0) const;

 private:
  void RebuildTransparentCopy();

  QImage image_;        // opaque pixels as decoded
  QImage transparent_;  // the same with the transparent colour made fully transparent
  bool hasTransparentColour_ = false;
  ColorRef transparentColour_ = 0;
};

// The resource id of an IDR_ image name, or -1 for a name outside the table.
int SkinImageResourceId(const std::string& name);

}  // namespace velmorax
