#pragma once
// Shared pieces of the skin control tests: notifications and host calls as the frame would see
// them, and small skin pictures written to files the controls load by path.
#include <QColor>
#include <QImage>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "skin/Control.h"
#include "skin/SkinHost.h"
#include "tests/support/TempDir.h"

namespace velmorax::test {

// One notification as it reached the root.
struct Notice {
  int code;
  CControl* control;
  int x;
  int y;
  bool operator==(const Notice&) const = default;
};

// Records every call the controls make on their host.
class RecordingHost : public SkinHost {
 public:
  void SetCursor(int cursorId) override { cursors.push_back(cursorId); }
  void ShowTooltip(const std::string& text) override { shown.push_back(text); }
  void HideTooltip() override { ++hides; }
  void ActivateLink(const std::string& address) override { links.push_back(address); }

  std::vector<int> cursors;
  std::vector<std::string> shown;
  int hides = 0;
  std::vector<std::string> links;
};

// A BMP picture file whose pixels `colour` gives.
inline std::string WriteImage(const TempDir& dir, const std::string& name, int w, int h,
                              const std::function<QColor(int x, int y)>& colour) {
  QImage image(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) image.setPixelColor(x, y, colour(x, y));
  }
  const std::string path = dir.File(name);
  EXPECT_TRUE(image.save(QString::fromStdString(path), "BMP"));
  return path;
}

inline std::function<QColor(int, int)> Solid(QColor colour) {
  return [colour](int, int) { return colour; };
}

inline std::string WriteSolid(const TempDir& dir, const std::string& name, int w, int h, QColor colour) {
  return WriteImage(dir, name, w, h, Solid(colour));
}

}  // namespace velmorax::test
