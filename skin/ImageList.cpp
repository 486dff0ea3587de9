#include "skin/ImageList.h"

#include <algorithm>

namespace velmorax {

bool ImageList::AddImage(const std::string& name, int x, int y, int tile, bool centreX,
                         bool centreY, const Rect& controlRect) {
  ImageEntry entry;
  // A table name counts as loaded even when its picture cannot be decoded (the entry then draws
  // nothing); a file has to be read and decoded.
  if (!entry.image.Load(name)) return false;
  entry.x = centreX ? (controlRect.Width() - entry.image.Width()) / 2 : x;
  entry.y = centreY ? (controlRect.Height() - entry.image.Height()) / 2 : y;
  entry.tile = tile;
  entries_.push_back(std::move(entry));
  return true;
}

void ImageList::Draw(QPainter& painter, int left, int top, int width, int height,
                     TileOrigin origin) const {
  for (const ImageEntry& entry : entries_) {
    const SkinImage& image = entry.image;
    const int w = image.Width();
    const int h = image.Height();
    if (w <= 0 || h <= 0) continue;
    if (entry.tile == TILE_HORIZONTAL) {
      const int y = top + (origin == TileOrigin::EntryOffset ? entry.y : 0);
      for (int x = 0; x < width; x += w)
        image.Draw(painter, left + x, y, std::min(w, width - x), h);
    } else if (entry.tile == TILE_VERTICAL) {
      for (int y = 0; y < height; y += h)
        image.Draw(painter, left, top + y, w, std::min(h, height - y));
    } else {
      image.Draw(painter, left + entry.x, top + entry.y);
    }
  }
}

}  // namespace velmorax
