#pragma once
// The draggable thumb of a slider or track bar: a button child (id 1) that reports its presses
// and drags to its owner.
#include <string>

namespace velmorax {

class CBitMapButton;
class CControl;

// Gives `owner` its thumb (creating it the first time) with the strip `image` at y = buttonY.
CBitMapButton* AttachThumb(CControl& owner, CBitMapButton* thumb, const std::string& image, int buttonY);

// Moves the thumb's left edge to `x` in its owner, keeping its width.
void MoveThumbTo(CBitMapButton* thumb, int x);

}  // namespace velmorax
