/*
 * Sets up a slider's draggable thumb. AttachThumb adds a new child button only when none is
 * passed, then applies the strip, id and press reporting, so calling it again reconfigures the
 * same thumb. MoveThumbTo shifts it sideways.
 */
#include "skin/Thumb.h"

#include <memory>

#include "skin/Button.h"

namespace velmorax {

namespace {
constexpr int kThumbControlId = 1;  // the id the owner recognises its thumb by
}  // namespace

CBitMapButton* AttachThumb(CControl& owner, CBitMapButton* thumb, const std::string& image, int buttonY) {
  if (!thumb) thumb = static_cast<CBitMapButton*>(owner.AddChild(std::make_unique<CBitMapButton>()));
  thumb->SetRect({0, buttonY, 0, 0});
  thumb->SetBitmap(image, CT_SHOT);
  thumb->SetId(kThumbControlId);
  thumb->SetReportPresses(true);
  return thumb;
}

void MoveThumbTo(CBitMapButton* thumb, int x) {
  if (!thumb) return;
  Rect r = thumb->GetRect();
  const int width = r.Width();
  r.left = x;
  r.right = x + width;
  thumb->SetRect(r);
}

}  // namespace velmorax
