// The real programs end to end: a self-contained player built by the packer starts and shows
// slide 1; velmorax-snapshot renders every mode and ends with each start-up result.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "tests/support/ProcessRunner.h"

namespace velmorax {
namespace {

namespace fs = std::filesystem;
using test::RunProcess;
using test::TempDir;
using test::ToolRun;

// A presentation made from two of the demo's pictures, and a protected one with hide levels.
struct Packages {
  TempDir dir;
  std::string pictures = dir.File("pictures.vmx");
  std::string player = dir.File("player.bin");
  std::string guarded = dir.File("guarded.vmx");

  Packages() {
    const fs::path demo = fs::path(VELMORAX_SOURCE_DIR) / "demo" / "pictures";
    fs::create_directories(dir.File("in"));
    fs::copy_file(demo / "slide1.jpg", dir.File("in/a-first.jpg"));
    fs::copy_file(demo / "slide2.jpg", dir.File("in/b-second.jpg"));
    EXPECT_EQ(Pack({"build", "--from-pictures", dir.File("in"), "-o", pictures, "--quiet"}).status, 0);
    EXPECT_EQ(Pack({"build", "--from-pictures", dir.File("in"), "-o", player, "--player", VELMORAX_PLAYER_BINARY,
                    "--quiet"}).status, 0);
    test::WriteFile(dir.File("guarded.xml"),
                    "<PresentationSource><Security><PassProtected>True</PassProtected><Password>pw</Password>"
                    "<PassRetries>1</PassRetries></Security><METADATA><HideLevels><HideLevel><Level>1</Level>"
                    "<Password>boss</Password></HideLevel></HideLevels><Slides><Slide><Title>Boss</Title>"
                    "<HideLevel>1</HideLevel><FileName>in/a-first.jpg</FileName></Slide></Slides></METADATA>"
                    "</PresentationSource>");
    EXPECT_EQ(Pack({"build", dir.File("guarded.xml"), "-o", guarded, "--quiet"}).status, 0);
  }
  ToolRun Pack(const std::vector<std::string>& args) { return RunProcess(VELMORAX_PACK_BINARY, args, dir); }
  ToolRun Snapshot(std::vector<std::string> args) { return RunProcess(VELMORAX_SNAPSHOT_BINARY, args, dir); }
};

// The slide picture's colour where slide 1 of the demo is nearly pure blue on the left.
bool LooksLikeFirstDemoSlide(const QImage& image, const QRect& area) {
  int bluish = 0;
  for (int y = area.top(); y < area.bottom(); y += 4) {
    const QColor c = image.pixelColor(area.left() + 10, y);
    if (c.blue() > c.red() + 40) ++bluish;
  }
  return bluish > area.height() / 8;
}

TEST(PlayerEndToEnd, SelfContainedPlayerStartsOnItsFirstSlide) {
  Packages packages;
  const std::string shot = packages.dir.File("first.png");
  const ToolRun run = RunProcess(packages.player, {}, packages.dir,
                                 {"QT_QPA_PLATFORM=offscreen", "VELMORAX_FIRST_FRAME_PNG=" + shot});
  ASSERT_EQ(run.status, 0) << run.err;
  QImage image(QString::fromStdString(shot));
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.size(), QSize(640, 480));
  EXPECT_TRUE(LooksLikeFirstDemoSlide(image, QRect(287, 61, 345, 349)));
}

TEST(PlayerEndToEnd, PlayerWithoutADisplaySaysSo) {
  Packages packages;
  const ToolRun run = RunProcess(packages.player, {}, packages.dir,
                                 {"env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("no display"), std::string::npos) << run.err;
}

TEST(PlayerEndToEnd, SnapshotRendersEveryModeAndWritesTheLayout) {
  Packages packages;
  struct Case {
    const char* mode;
    QSize size;
  };
  for (const Case& c : {Case{"gallery", {640, 480}}, Case{"fullscreen", {1024, 768}}, Case{"totalscreen", {800, 600}}}) {
    SCOPED_TRACE(c.mode);
    const std::string out = packages.dir.File(std::string(c.mode) + ".png");
    const std::string layout = packages.dir.File(std::string(c.mode) + ".json");
    const ToolRun run = packages.Snapshot({packages.pictures, "--out", out, "--mode", c.mode, "--size",
                                           std::to_string(c.size.width()) + "x" + std::to_string(c.size.height()),
                                           "--layout-json", layout});
    ASSERT_EQ(run.status, 0) << run.err;
    const QImage image(QString::fromStdString(out));
    EXPECT_EQ(image.size(), c.size);
    const auto tree = nlohmann::json::parse(test::ReadFile(layout));
    EXPECT_EQ(tree["ID"], 1000);
    EXPECT_EQ(tree["absolute"], nlohmann::json::array({0, 0, c.size.width(), c.size.height()}));
    // The slide container fills the window's width in the full-screen modes.
    for (const auto& child : tree["children"]) {
      if (child["name"] == "IDC_CONTAINER_SLIDE" && std::string(c.mode) != "gallery") {
        EXPECT_EQ(child["absolute"][2], c.size.width());
      }
    }
  }
  const ToolRun second = packages.Snapshot({packages.pictures, "--out", packages.dir.File("2.png"), "--slide", "2"});
  EXPECT_EQ(second.status, 0) << second.err;
  EXPECT_NE(second.out.find("slide 2 of 2"), std::string::npos);
}

TEST(PlayerEndToEnd, SnapshotEndsWithTheStartupResults) {
  Packages packages;
  test::WriteFile(packages.dir.File("junk"), "not a package");
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* message;
  };
  const std::string out = packages.dir.File("x.png");
  const Case cases[] = {
      {{packages.guarded, "--out", out, "--password", "pw", "--hide-password", "boss"}, 0, ""},
      {{packages.guarded, "--out", out, "--password", "wrong"}, 2, "Incorrect password."},
      {{packages.guarded, "--out", out}, 3, ""},
      {{packages.guarded, "--out", out, "--password", "pw"}, 9,
       "Either your hide level password is incorrect,\nor there are no slides to view."},
      {{packages.dir.File("junk"), "--out", out}, 1, "Failed to load the presentation '"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    const ToolRun run = packages.Snapshot(c.args);
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
}

}  // namespace
}  // namespace velmorax
