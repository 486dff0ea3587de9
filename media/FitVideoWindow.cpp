/*
 * Sizes and centres a video inside a view. For example, a 640x360 video in an 800x600 view gets
 * scale 1.25, height 450 < 600, so the result is left 0, top 75, 800x450.
 */
#include "media/FitVideoWindow.h"

namespace velmorax {

QRect FitVideoWindow(int viewWidth, int viewHeight, int sourceWidth, int sourceHeight) {
  if (viewWidth <= 0 || viewHeight <= 0 || sourceWidth <= 0 || sourceHeight <= 0) return {};
  const double W = viewWidth, H = viewHeight, w = sourceWidth, h = sourceHeight;
  double scale = W / w;
  if (!(h * scale < H)) scale = H / h;
  const int width = static_cast<int>(w * scale);
  const int height = static_cast<int>(h * scale);
  const int left = static_cast<int>(W * 0.5 - width / 2);
  const int top = static_cast<int>(H * 0.5 - height / 2);
  return QRect(left, top, width, height);
}

}  // namespace velmorax
