/*
 * Shared QPainter helpers: a solid fill, a left-to-right gradient and a dotted grey focus outline,
 * all converting ColorRef colours with ToQColor.
 */
#include "skin/Drawing.h"

#include <QLinearGradient>
#include <QPen>

namespace velmorax {

void FillSolid(QPainter& painter, const Rect& rect, ColorRef colour) {
  painter.fillRect(rect.ToQRect(), ToQColor(colour));
}

void FillGradientHorizontal(QPainter& painter, int x, int y, int w, int h, ColorRef from, ColorRef to) {
  // The gradient vector runs along x only, so the colour changes across the width and stays
  // constant down the height.
  QLinearGradient gradient(x, 0, x + w, 0);
  gradient.setColorAt(0.0, ToQColor(from));
  gradient.setColorAt(1.0, ToQColor(to));
  painter.fillRect(QRect(x, y, w, h), gradient);
}

void DrawFocusRect(QPainter& painter, const Rect& rect) {
  painter.save();
  QPen pen(QColor(200, 200, 200));
  pen.setStyle(Qt::DotLine);
  pen.setWidth(1);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  // One pixel is taken off each side because a 1-pixel stroked QRect covers its size plus the pen
  // width, which keeps the outline inside rect.
  painter.drawRect(QRect(rect.left, rect.top, rect.Width() - 1, rect.Height() - 1));
  painter.restore();
}

}  // namespace velmorax
