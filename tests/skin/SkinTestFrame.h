#pragma once
// A stand-in for the main frame in skin tests: it records what the skin builder sets.
#include <QByteArray>
#include <QString>
#include <string>
#include <vector>

#include "skin/RootControl.h"
#include "skin/SkinFrame.h"

namespace velmorax::test {

class SkinTestFrame : public SkinFrame {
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

// A skin document as the program stores it: UTF-16 behind a byte-order mark.
inline QByteArray Utf16Document(const std::string& xml) {
  const QString text = QString::fromStdString(xml);
  return QByteArray("\xFF\xFE", 2) +
         QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

}  // namespace velmorax::test
