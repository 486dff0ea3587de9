#pragma once
// Where a video of w x h goes in a view of W x H: as large as fits with its proportions kept,
// centred, the rest of the view left to black bars.
#include <QRect>

namespace velmorax {

// The scale is W / w unless that makes the height reach H, in which case it is H / h (a tie
// takes the height's scale). Sizes and offsets are truncated as the view places its window.
QRect FitVideoWindow(int viewWidth, int viewHeight, int sourceWidth, int sourceHeight);

}  // namespace velmorax
