/*
 * Passes the held control tree, fill colour and optional region to RenderFrame.
 */
#include "skin/OffscreenFrame.h"

#include "skin/FramePainter.h"

namespace velmorax {

QImage OffscreenFrame::Render(QRegion* region) { return RenderFrame(root, fill, region); }

}  // namespace velmorax
