/*
 * Package contents are put together in memory from a player configuration and slide elements, then
 * written to a temporary file with the packer. The frame is built over a scripted viewer, and the
 * test fires the frame's timers itself. A test usually makes a FramePackage, calls Write, and
 * passes the returned path to TestFrame::Start. It then drives the frame with Click, KeyDown and
 * FireDuration and reads the result through Current and Playing. The frame is handed the address
 * of the viewer member, so a TestFrame has to outlive every call into its frame.
 */
#pragma once
// Builds real packages for frame tests and runs the frame on them with a scripted viewer and
// hand-driven timers.
#include <QBuffer>
#include <QImage>
#include <memory>
#include <string>
#include <vector>

#include "app/MainFrame.h"
#include "tests/support/ScriptedPlayerUi.h"
#include "tests/support/TempDir.h"
#include "tools/pack/PackageWriter.h"

namespace velmorax::test {

inline std::vector<std::uint8_t> SolidPng(QRgb colour, int w = 40, int h = 30) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(colour);
  QByteArray data;
  QBuffer buffer(&data);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return {data.begin(), data.end()};
}

// One slide element: picture "s<i>.png" in a colour of its own, and the extra elements given.
inline std::string SlideXml(int i, const std::string& extra = "") {
  return "<Slide><Title>Slide " + std::to_string(i) + "</Title><FileName>s" + std::to_string(i) +
         ".png</FileName><ThumbnailFileName>s" + std::to_string(i) + ".png</ThumbnailFileName><SizeMode>2</SizeMode>" + extra +
         "</Slide>";
}

// Each channel wraps at 256. Slide 1 gives (40, 200, 225) and slide 9 gives (104, 200, 241).
inline QRgb SlideColour(int i) { return qRgb(40 * i % 256, 200, 255 - 30 * i % 256); }

struct FramePackage {
  pack::PackageContents contents;
  TempDir dir;
  // dir is declared before path, so it is built first and path can ask it for a file name.
  // Reordering these members would call File on a folder not yet constructed.
  std::string path = dir.File("frame.vmx");

  FramePackage(const std::string& configuration, const std::vector<std::string>& slides,
               const std::string& extraMetadata = "") {
    std::string metadata = "<METADATA><Project><Title>Frame</Title><PresentationGUID>12345678-aaaa-bbbb-cccc-"
                           "1234567890ab</PresentationGUID></Project><PlayerConfiguration>" +
                           configuration + "</PlayerConfiguration>" + extraMetadata + "<Slides>";
    for (const std::string& slide : slides) metadata += slide;
    contents.metadataDocument = metadata + "</Slides></METADATA>";
    // Picture names follow the position in slides. The slide elements should therefore be
    // SlideXml(0), SlideXml(1) and so on, in that order, for each FileName to find its own
    // picture.
    for (std::size_t i = 0; i < slides.size(); ++i) {
      contents.files.push_back({"s" + std::to_string(i) + ".png", {}, {}, SolidPng(SlideColour(static_cast<int>(i))), false});
    }
    contents.files.push_back({kLockFullEntry, {}, {}, SolidPng(qRgb(9, 9, 9)), false});
    contents.files.push_back({kLockThumbEntry, {}, {}, SolidPng(qRgb(9, 9, 9)), false});
  }
  const std::string& Write() {
    std::string error;
    // EXPECT rather than ASSERT, so a failed write is reported but the path is still returned.
    EXPECT_TRUE(pack::WritePackageFile(contents, path, error)) << error;
    return path;
  }
};

// The frame with manual timers and no tooltip window.
struct TestFrame {
  ScriptedPlayerUi ui;
  TempDir resumeDir;
  // Members are destroyed in reverse order, so the frame goes before resumeDir and ui, both of
  // which it was handed.
  std::unique_ptr<CMainFrame> frame;
  // Holds -1 until Start stores what Initialise returned.
  int result = -1;

  // `resumeFolder`: where resume files go (a folder of the test's own when empty).
  explicit TestFrame(MediaViewFactory* media = nullptr, const std::string& resumeFolder = "") {
    CMainFrame::Services services;
    services.ui = &ui;
    services.media = media;
    // Every timer the frame asks for is a ManualTimer, which is what lets FireDuration cast down
    // without a check.
    services.timers = [] { return std::unique_ptr<Timer>(std::make_unique<ManualTimer>()); };
    services.withTooltip = false;
    // A trailing slash is added to the test's own folder; a folder given by the caller is passed
    // as is.
    services.resume = {"tester", resumeFolder.empty() ? resumeDir.Path().string() + "/" : resumeFolder};
    frame = std::make_unique<CMainFrame>(services);
  }
  int Start(const std::string& path) { return result = frame->Initialise(path); }
  int Current() const { return frame->Sequencer()->CurrentIndex(); }
  bool Playing() const { return frame->Sequencer()->Playing(); }
  bool FireDuration() { return static_cast<ManualTimer&>(frame->Sequencer()->DurationTimer()).Fire(); }
  void Click(int id) { frame->OnControlNotify(4, frame->Root().FindById(id), 0); }
  void KeyDown(int virtualKey, bool alt = false) { frame->Key(256, virtualKey, alt); }
};

}  // namespace velmorax::test
