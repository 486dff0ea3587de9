// velmorax-player: shows the presentation appended to its own executable, or the package named
// on its command line.
#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <string>
#include <vector>

#include "app/MainFrame.h"
#include "app/QtPlayerUi.h"
#include "app/Startup.h"
#include "app/StringTable.h"

int main(int argc, char** argv) {
  using namespace velmorax;
  // When no Qt platform is forced and neither an X11 nor a Wayland display is set, the player
  // exits with status 1 before constructing QApplication.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
      qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
    std::fprintf(stderr,
                 "velmorax-player: no display to show the presentation on (render its slides with "
                 "velmorax-snapshot instead)\n");
    return 1;
  }
  QApplication app(argc, argv);
  bool fromCommandLine = false;
  // fromCommandLine is filled in by ChoosePackagePath and later passed to StartupMessage.
  const std::string path = ChoosePackagePath(std::vector<std::string>(argv + 1, argv + argc),
                                             QCoreApplication::applicationFilePath().toStdString(),
                                             fromCommandLine);

  // Declared before frame, so the factory is destroyed after the frame that holds its pointer.
  const std::unique_ptr<MediaViewFactory> media = MakeGStreamerMediaViews();
  CMainFrame::Services services;
  services.media = media.get();
  CMainFrame frame(services);
  // The frame and the UI each need the other, so SetUi links them once both exist and before
  // Initialise runs.
  QtPlayerUi ui(&frame);
  frame.SetUi(&ui);
  const int result = frame.Initialise(path);
  if (result != 0) {
    const std::string message = StartupMessage(result, fromCommandLine, path);
    if (!message.empty()) ui.ShowMessage(LoadString(IDS_APP_TITLE), message, PlayerUi::Icon::Error, false);
    // A failed start still exits with 0, and an empty message shows no box.
    return 0;
  }
  frame.show();

  // For automation: write the first frame the window shows to this PNG file, then quit.
  const QString firstFrame = qEnvironmentVariable("VELMORAX_FIRST_FRAME_PNG");
  if (!firstFrame.isEmpty()) {
    // The zero-delay timer runs only once app.exec has started the event loop, after show; exit
    // code 1 reports a failed save.
    QTimer::singleShot(0, &frame, [&] {
      const bool saved = frame.RenderWithMediaWindows().save(firstFrame, "PNG");
      frame.hide();
      QCoreApplication::exit(saved ? 0 : 1);
    });
  }
  return app.exec();
}
