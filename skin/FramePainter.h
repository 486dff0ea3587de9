#pragma once
// Paints a control tree the way the main frame does: the client area filled with the frame's
// colour, then each child of the root painted and asked to shape the window region.
#include <QImage>
#include <QRegion>

#include "skin/SkinTypes.h"

namespace velmorax {

class CRootControl;

// Paints the root's children onto `target` (client coordinates) and returns, in `region`, the
// window region: the client rectangle less what ModifyRegion controls take out.
void PaintFrame(CRootControl& root, ColorRef fill, bool showFocus, QImage& target, QRegion& region);

// A new image of the root's size with the tree painted on it.
QImage RenderFrame(CRootControl& root, ColorRef fill, QRegion* region = nullptr);

}  // namespace velmorax
