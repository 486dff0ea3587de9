// velmorax-snapshot: runs the player's real frame off screen on a package and writes what the
// window shows. The viewer's answers come from the command line.
//
//   velmorax-snapshot PACKAGE --out PNG [--slide N] [--mode gallery|fullscreen|totalscreen]
//                     [--size WxH] [--password P]... [--hide-password H] [--layout-json FILE]
//                     [--at SECONDS]
//
// With --at the slide's media plays and is paused at that time, so the picture shows that video
// frame in the slide's media area.
// The exit status is the start-up result (0 loaded, 1 cannot load, 2 incorrect password,
// 3 cancelled, 9 no slide for the hide level), with the result's message on standard error.
#include <QApplication>
#include <QFile>
#include <QJsonDocument>
#include <cstdio>
#include <cstring>
#include <deque>
#include <iostream>
#include <optional>
#include <string>

#include "app/MainFrame.h"
#include "app/Startup.h"
#include "app/StringTable.h"
#include "skin/LayoutJson.h"

namespace {

using namespace velmorax;

// Answers every prompt from the command line and never waits for a person.
class CommandLineUi final : public PlayerUi {
 public:
  std::deque<std::string> passwords;
  std::optional<std::string> hidePassword;

  void ShowMessage(const std::string& caption, const std::string& text, Icon, bool) override {
    std::cerr << "velmorax-snapshot: " << caption << ": " << text << "\n";
  }
  bool AskYesNo(const std::string&, const std::string&, Icon) override { return true; }
  std::optional<std::string> AskPassword(const PasswordRequest& request) override {
    if (request.caption == LoadString(IDS_HIDE_LEVEL_CAPTION)) return hidePassword;
    if (request.caption != LoadString(IDS_PRESENTATION_PASSWORD_CAPTION) || passwords.empty()) {
      return std::nullopt;  // a locked slide stays locked
    }
    std::string next = passwords.front();
    passwords.pop_front();
    return next;
  }
  std::optional<std::string> AskViewerName(const std::string&, const std::string& prefilled) override {
    return prefilled.empty() ? std::string("viewer") : prefilled;
  }
  std::optional<FindQuery> AskFind(const std::string&) override { return std::nullopt; }
  void ShowPresentationInfo(const Presentation&, bool) override {}
  void ShowSlideNotes(const std::string&, bool) override {}
  void OpenUrl(const std::string&) override {}
};

int Usage() {
  std::fprintf(stderr,
               "usage: velmorax-snapshot PACKAGE --out PNG [--slide N] "
               "[--mode gallery|fullscreen|totalscreen] [--size WxH] [--password P]... "
               "[--hide-password H] [--layout-json FILE] [--at SECONDS]\n");
  return 64;
}

}  // namespace

int main(int argc, char** argv) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);

  CommandLineUi ui;
  std::string package, out, mode = "gallery", layoutJson;
  int slide = 1;
  int width = 0;
  int height = 0;
  double at = -1.0;
  for (int i = 1; i < argc; ++i) {
    const bool hasValue = i + 1 < argc;
    const std::string arg = argv[i];
    if (arg == "--out" && hasValue) {
      out = argv[++i];
    } else if (arg == "--slide" && hasValue) {
      slide = std::atoi(argv[++i]);
      if (slide < 1) return Usage();
    } else if (arg == "--mode" && hasValue) {
      mode = argv[++i];
      if (mode != "gallery" && mode != "fullscreen" && mode != "totalscreen") return Usage();
    } else if (arg == "--size" && hasValue) {
      if (std::sscanf(argv[++i], "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0) return Usage();
    } else if (arg == "--password" && hasValue) {
      ui.passwords.push_back(argv[++i]);
    } else if (arg == "--hide-password" && hasValue) {
      ui.hidePassword = argv[++i];
    } else if (arg == "--at" && hasValue) {
      char* end = nullptr;
      at = std::strtod(argv[++i], &end);
      if (*end != '\0' || !(at >= 0.0)) return Usage();
    } else if (arg == "--layout-json" && hasValue) {
      layoutJson = argv[++i];
    } else if (package.empty() && !arg.empty() && arg[0] != '-') {
      package = arg;
    } else {
      return Usage();
    }
  }
  if (package.empty() || out.empty()) return Usage();

  const std::unique_ptr<MediaViewFactory> media = MakeGStreamerMediaViews();
  CMainFrame::Services services;
  services.ui = &ui;
  services.media = media.get();
  services.timers = [] { return std::unique_ptr<Timer>(std::make_unique<ManualTimer>()); };
  services.withTooltip = false;
  CMainFrame frame(services);
  const int result = frame.Initialise(package);
  if (result != 0) {
    const std::string message = StartupMessage(result, true, package);
    if (!message.empty()) std::cerr << "velmorax-snapshot: " << message << "\n";
    return result;
  }

  Presentation& presentation = *frame.GetPresentation();
  if (static_cast<std::size_t>(slide) > presentation.SlideCount()) {
    std::cerr << "velmorax-snapshot: the presentation has " << presentation.SlideCount() << " slides\n";
    return 64;
  }
  frame.ApplySkinMode(mode);
  if (width > 0) {
    // A snapshot is taken at the size asked for, whatever limits the presentation sets.
    frame.setMinimumSize(0, 0);
    frame.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    frame.resize(width, height);
  }
  frame.Root().Resize(frame.width(), frame.height());
  frame.Sequencer()->SetCurrentIndex(slide - 1);
  if (at >= 0.0) {
    frame.Sequencer()->SetPlaying(true, true);
    frame.ShowCurrentSlide(true);
    VideoView* video = frame.GetVideoView();
    if (!video->IsLoaded() || !video->ShowFrameAt(at)) {
      std::cerr << "velmorax-snapshot: slide " << slide << " has no media that plays to " << at << " s\n";
      return 1;
    }
    static_cast<ManualTimer&>(frame.PositionTimer()).Fire();  // the track bar shows the time
  } else {
    frame.ShowCurrentSlide(false);
  }
  QCoreApplication::processEvents();  // the thumbnails fill in after the first slide

  QRegion region;
  QImage image = frame.RenderWithMediaWindows(&region);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (!region.contains(QPoint(x, y))) image.setPixel(x, y, qRgb(255, 255, 255));
    }
  }
  if (!image.save(QString::fromStdString(out), "PNG")) {
    std::cerr << "velmorax-snapshot: cannot write '" << out << "'\n";
    return 1;
  }
  if (!layoutJson.empty()) {
    QFile file(QString::fromStdString(layoutJson));
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(QJsonDocument(LayoutJson(frame.Root())).toJson()) < 0) {
      std::cerr << "velmorax-snapshot: cannot write '" << layoutJson << "'\n";
      return 1;
    }
  }
  std::cout << "wrote " << out << " (slide " << slide << " of " << presentation.SlideCount() << ", "
            << image.width() << "x" << image.height() << ", " << mode << ")\n";
  return 0;
}
