#pragma once
// Drawing operations the controls share.
#include <QPainter>

#include "skin/SkinTypes.h"

namespace velmorax {

void FillSolid(QPainter& painter, const Rect& rect, ColorRef colour);
// Left edge in `from`, right edge in `to`.
void FillGradientHorizontal(QPainter& painter, int x, int y, int w, int h, ColorRef from, ColorRef to);
// The dotted focus rectangle around a focused control.
void DrawFocusRect(QPainter& painter, const Rect& rect);

}  // namespace velmorax
