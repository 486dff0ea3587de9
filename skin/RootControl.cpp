/*
 * Gives the root its fixed id, sends notifications to the dispatcher (0 when none is set) and
 * keeps the previous rectangle on resize.
 */
#include "skin/RootControl.h"

#include "skin/ControlIds.h"

namespace velmorax {

CRootControl::CRootControl() { id_ = IDC_MAIN_FRAME; }

int CRootControl::Notify(int code, CControl* control, int x, int y) {
  return dispatcher_ ? dispatcher_(code, control, x, y) : 0;
}

void CRootControl::Resize(int width, int height) {
  previousRect_ = rect_;
  rect_ = {0, 0, width, height};
  Layout();
}

}  // namespace velmorax
