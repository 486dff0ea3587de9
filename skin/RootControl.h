#pragma once
// The root of the control tree: the main frame's client area (id 1000). Notifications that
// climb to it go to the frame's dispatcher; the controls reach the frame's services through it.
#include <functional>

#include "skin/Control.h"

namespace velmorax {

class CRootControl : public CControl {
 public:
  using Dispatcher = std::function<int(int code, CControl* control, int x, int y)>;

  CRootControl();
  ControlType GetType() const override { return ControlType::MainFrame; }
  int Notify(int code, CControl* control, int x, int y) override;

  void SetDispatcher(Dispatcher dispatcher) { dispatcher_ = std::move(dispatcher); }
  void SetHost(SkinHost* host) { host_ = host; }
  SkinHost* GetHost() const { return host_; }

  // A resize of the frame's client area: the old rectangle becomes the previous one, so that
  // positioned children see the change, then the tree is laid out.
  void Resize(int width, int height);

 private:
  Dispatcher dispatcher_;
  SkinHost* host_ = nullptr;
};

}  // namespace velmorax
