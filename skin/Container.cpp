/*
 * Keeps a panel's background in a cached back buffer and derives the window's see-through region
 * from it. The setters only mark contentDirty_. Paint rebuilds the buffer when that flag is set or
 * the size changed, and each rebuild marks regionDirty_, so KeyRegion rescans pixels only after a
 * new background. AdjustRegion therefore depends on Paint having run: before the first paint the
 * buffer is empty and nothing is cut.
 */
#include "skin/Container.h"

#include <algorithm>
#include <vector>

namespace velmorax {

void CContainer::SetFillColour(ColorRef colour) {
  fillColour_ = colour;
  hasFill_ = true;
  contentDirty_ = true;
}

bool CContainer::AddImage(const std::string& name, int x, int y, int tile, bool centreX,
                          bool centreY) {
  // Images are placed against the current rect_. A failed add leaves the cached background
  // untouched.
  if (!images_.AddImage(name, x, y, tile, centreX, centreY, rect_)) return false;
  contentDirty_ = true;
  return true;
}

void CContainer::ClearImages() {
  images_.Clear();
  contentDirty_ = true;
}

void CContainer::Paint(QPainter& painter, bool showFocus) {
  if (!visible_) return;
  // Negative sizes are clamped to zero; a zero size gives a null image, which the isNull check
  // keeps from being drawn into.
  const QSize size(std::max(0, rect_.Width()), std::max(0, rect_.Height()));
  if (size != paintedSize_ || contentDirty_) {
    backBuffer_ = QImage(size, QImage::Format_RGB32);
    // Black first, so parts left uncovered by the fill and images come out black.
    backBuffer_.fill(Qt::black);
    if (!backBuffer_.isNull()) {
      QPainter buffer(&backBuffer_);
      if (hasFill_) buffer.fillRect(QRect(QPoint(0, 0), size), ToQColor(fillColour_));
      images_.Draw(buffer, 0, 0, size.width(), size.height(), ImageList::TileOrigin::Corner);
    }
    paintedSize_ = size;
    contentDirty_ = false;
    // A new background makes the cached key region stale.
    regionDirty_ = true;
  }
  painter.drawImage(AbsoluteLeft(), AbsoluteTop(), backBuffer_);
  PaintChildren(painter, showFocus);
}

const QRegion& CContainer::KeyRegion() {
  if (!regionDirty_) return keyRegion_;
  // One rectangle per run of key pixels in each row: rows are already in the banded order
  // QRegion keeps, so the runs can be handed over as they are.
  std::vector<QRect> runs;
  for (int y = 0; y < backBuffer_.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(backBuffer_.constScanLine(y));
    const int width = backBuffer_.width();
    // Example: a row of black, magenta, magenta, black gives one rectangle at x 1, width 2, height
    // 1.
    for (int x = 0; x < width;) {
      if (line[x] != kRegionKeyColour) {
        ++x;
        continue;
      }
      const int start = x;
      while (x < width && line[x] == kRegionKeyColour) ++x;
      runs.emplace_back(start, y, x - start, 1);
    }
  }
  keyRegion_ = QRegion();
  // With no runs the region stays empty; setRects is only given a non-empty array.
  if (!runs.empty()) keyRegion_.setRects(runs.data(), static_cast<int>(runs.size()));
  regionDirty_ = false;
  return keyRegion_;
}

void CContainer::AdjustRegion(QRegion& region, int frameWidth, int frameHeight) {
  if (!visible_) return;  // a hidden panel (and what it holds) shapes nothing
  if (modifyRegion_) {
    const QRegion& key = KeyRegion();
    // The key region is in the container's own coordinates, so it is moved to absolute frame
    // coordinates before it is subtracted.
    if (!key.isEmpty()) region -= key.translated(AbsoluteLeft(), AbsoluteTop());
  }
  for (const auto& child : children_) child->AdjustRegion(region, frameWidth, frameHeight);
}

}  // namespace velmorax
