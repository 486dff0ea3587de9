/*
 * Paints a root control's children onto an image and shapes the window region at the same time.
 * The target is filled with the frame colour, then each child paints and trims the region in child
 * order, so later children cover earlier ones. RenderFrame wraps this with a fresh RGB32 image and
 * no focus drawing.
 */
#include "skin/FramePainter.h"

#include <QPainter>

#include "skin/RootControl.h"

namespace velmorax {

void PaintFrame(CRootControl& root, ColorRef fill, bool showFocus, QImage& target, QRegion& region) {
  const int width = root.GetRect().Width();
  const int height = root.GetRect().Height();
  target.fill(ToQColor(fill));
  region = QRegion(0, 0, width, height);
  QPainter painter(&target);
  for (const auto& child : root.Children()) {
    child->Paint(painter, showFocus);
    child->AdjustRegion(region, width, height);
  }
}

QImage RenderFrame(CRootControl& root, ColorRef fill, QRegion* region) {
  QImage image(root.GetRect().Width(), root.GetRect().Height(), QImage::Format_RGB32);
  QRegion shape;
  PaintFrame(root, fill, false, image, shape);
  if (region) *region = shape;
  return image;
}

}  // namespace velmorax
