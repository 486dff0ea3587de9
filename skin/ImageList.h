#pragma once
// The pictures a container or a splitter lays over its background: each entry is a skin image
// placed at a fixed position or tiled across the control.
#include <string>
#include <vector>

#include <QPainter>

#include "skin/SkinImage.h"
#include "skin/SkinTypes.h"

namespace velmorax {

enum ImageTile : int {
  TILE_NONE = 0,
  TILE_HORIZONTAL = 1,  // copies side by side along the width, the last one cut
  TILE_VERTICAL = 2,    // copies one under the other down the height, the last one cut
};

struct ImageEntry {
  SkinImage image;
  int x = 0;
  int y = 0;
  int tile = TILE_NONE;
};

class ImageList {
 public:
  // Where the tiled copies start.
  enum class TileOrigin {
    Corner,       // both tilings start at the control's top left corner
    EntryOffset,  // horizontal tiles run at the entry's y; vertical ones at the left edge
  };

  // Loads the image and appends it. centreX / centreY replace x / y by the position that
  // centres the image in `controlRect` now ((width - image width) / 2); the entry keeps that
  // position when the control is resized later. An image that does not load is left out.
  bool AddImage(const std::string& name, int x, int y, int tile, bool centreX, bool centreY,
                const Rect& controlRect);
  void Clear() { entries_.clear(); }

  // Draws the entries in order into the w x h area at (left, top), with each image's
  // transparent colour.
  void Draw(QPainter& painter, int left, int top, int width, int height, TileOrigin origin) const;

  const std::vector<ImageEntry>& Entries() const { return entries_; }
  std::vector<ImageEntry>& Entries() { return entries_; }
  bool Empty() const { return entries_.empty(); }

 private:
  std::vector<ImageEntry> entries_;
};

}  // namespace velmorax
