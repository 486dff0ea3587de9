#pragma once
// CContainer: a panel of the skin. It paints a background (a fill colour and/or skin images)
// into a back buffer that is rebuilt only when the size or the content changes, then its
// children on top. A container marked ModifyRegion also shapes the window: its magenta pixels
// (255, 0, 255) are cut out of the window region.
#include <string>

#include <QImage>
#include <QRegion>
#include <QSize>

#include "skin/Control.h"
#include "skin/ImageList.h"

namespace velmorax {

// The colour that marks see-through parts of a region-shaping container.
inline constexpr QRgb kRegionKeyColour = 0xFFFF00FF;

class CContainer : public CControl {
 public:
  ControlType GetType() const override { return ControlType::Container; }
  void Paint(QPainter& painter, bool showFocus) override;
  // Cuts this container's magenta pixels out of `region` (when it modifies the region), then
  // lets the children do the same.
  void AdjustRegion(QRegion& region, int frameWidth, int frameHeight) override;

  void SetFillColour(ColorRef colour);
  bool AddImage(const std::string& name, int x, int y, int tile, bool centreX, bool centreY);
  void ClearImages();

  ColorRef FillColour() const { return fillColour_; }
  bool HasFill() const { return hasFill_; }
  ImageList& Images() { return images_; }
  const ImageList& Images() const { return images_; }
  // The last painted background (black until the first paint).
  const QImage& BackBuffer() const { return backBuffer_; }
  // The see-through part in the container's own coordinates, from the last painted background.
  const QRegion& KeyRegion();

 private:
  ImageList images_;
  ColorRef fillColour_ = 0x0000FF;
  bool hasFill_ = false;
  QImage backBuffer_;
  QSize paintedSize_{-1, -1};
  bool contentDirty_ = false;
  bool regionDirty_ = true;
  QRegion keyRegion_;
};

}  // namespace velmorax
