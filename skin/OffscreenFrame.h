#pragma once
// A main-frame stand-in without a window: it keeps what the skin builder sets and renders the
// control tree to an image. Used to preview skins headless and by tests.
#include <string>
#include <utility>
#include <vector>

#include <QImage>
#include <QRegion>

#include "skin/RootControl.h"
#include "skin/SkinFrame.h"

namespace velmorax {

class OffscreenFrame : public SkinFrame {
 public:
  CRootControl& Root() override { return root; }
  void SetFrameSize(int width, int height) override {
    size = {width, height};
    root.Resize(width, height);
  }
  void SetFrameFillColour(ColorRef colour) override { fill = colour; }
  void SetSkinStartMode(const std::string& mode) override { startMode = mode; }
  const std::string& SkinStartMode() const override { return startMode; }
  void SetCaptionMode(int mode) override { captionMode = mode; }
  void SetTooltipStyle(const std::string& face, int heightPx, ColorRef fontColour, ColorRef fillColour,
                       ColorRef borderColour) override {
    tooltipFace = face;
    tooltipHeight = heightPx;
    tooltipColours = {fontColour, fillColour, borderColour};
  }
  void SetTabOrder(const std::vector<CControl*>& controls) override { tabOrder = controls; }

  // The client area as the frame would paint it, and the window region it would set.
  QImage Render(QRegion* region = nullptr);

  CRootControl root;
  std::pair<int, int> size{0, 0};
  ColorRef fill = 0;
  std::string startMode = "gallery";
  int captionMode = 0;
  std::string tooltipFace;
  int tooltipHeight = 0;
  std::vector<ColorRef> tooltipColours;
  std::vector<CControl*> tabOrder;
};

}  // namespace velmorax
