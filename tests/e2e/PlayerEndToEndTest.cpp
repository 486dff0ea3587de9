// The real programs end to end: a self-contained player built by the packer starts and shows
// slide 1; velmorax-snapshot renders every mode, ends with each start-up result and shows a
// video frame at a media time.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <functional>
#include <sstream>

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
  // Declared before the path fields, so members are initialised in this order and the directory
  // exists when the three paths below are built from it. Every tool run is given this directory.
  TempDir dir;
  std::string pictures = dir.File("pictures.vmx");
  std::string player = dir.File("player.bin");
  std::string guarded = dir.File("guarded.vmx");

  // Uses EXPECT rather than ASSERT, so a failed build is recorded and the constructor still
  // finishes. The tests then fail at their own checks on the missing files.
  Packages() {
    const fs::path demo = fs::path(VELMORAX_SOURCE_DIR) / "demo" / "pictures";
    fs::create_directories(dir.File("in"));
    // The a- and b- prefixes give the two copies a fixed name order; the checks below expect
    // slide1.jpg to show first and the package to hold exactly two slides.
    fs::copy_file(demo / "slide1.jpg", dir.File("in/a-first.jpg"));
    fs::copy_file(demo / "slide2.jpg", dir.File("in/b-second.jpg"));
    EXPECT_EQ(Pack({"build", "--from-pictures", dir.File("in"), "-o", pictures, "--quiet"}).status, 0);
    // Same picture folder as the plain package, but with the build's player binary attached,
    // giving the self-contained player file.
    EXPECT_EQ(Pack({"build", "--from-pictures", dir.File("in"), "-o", player, "--player", VELMORAX_PLAYER_BINARY,
                    "--quiet"}).status, 0);
    // Password pw with one retry; hide level 1 is guarded by boss, and the only slide is at level
    // 1. Opening with pw alone therefore leaves no slide to view, which gives status 9 in the
    // start-up cases.
    test::WriteFile(dir.File("guarded.xml"),
                    "<PresentationSource><Security><PassProtected>True</PassProtected><Password>pw</Password>"
                    "<PassRetries>1</PassRetries></Security><METADATA><HideLevels><HideLevel><Level>1</Level>"
                    "<Password>boss</Password></HideLevel></HideLevels><Slides><Slide><Title>Boss</Title>"
                    "<HideLevel>1</HideLevel><FileName>in/a-first.jpg</FileName></Slide></Slides></METADATA>"
                    "</PresentationSource>");
    EXPECT_EQ(Pack({"build", dir.File("guarded.xml"), "-o", guarded, "--quiet"}).status, 0);
  }
  // Pack and Snapshot run the packer and the snapshot tool with the package directory. They return
  // the exit status and the captured output and error text.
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
  // For QRect(287, 61, 345, 349), bottom() is 409, so rows 61, 65 … 405 give 87 samples at x 297.
  // More than 349 / 8 = 43 of them must be bluish, which is about half.
  return bluish > area.height() / 8;
}

// Self-contained players made with the player named on the command line (the build's, with
// its debug information) and with the one installed beside the packer: both ship without debug
// information, so the file is the package plus well under a megabyte, and both start.
TEST(PlayerEndToEnd, SelfContainedPlayerStartsOnItsFirstSlide) {
  Packages packages;
  const std::string installed = packages.dir.File("installed.bin");
  // bundle builds a second player from the plain package, this time without naming a player
  // binary.
  ASSERT_EQ(packages.Pack({"bundle", packages.pictures, "-o", installed}).status, 0);
  // 4u << 20 is 4 MiB. The build's player must be larger than that, so the size bound below shows
  // the bundled copies no longer carry that weight.
  ASSERT_GT(fs::file_size(VELMORAX_PLAYER_BINARY), 4u << 20) << "the build's player carries debug information";
  for (const std::string& player : {packages.player, installed}) {
    SCOPED_TRACE(player);
    if (!VELMORAX_SANITIZED_BUILD) {
      // Each player file may exceed the package by at most 1u << 20 = 1,048,576 bytes. The check
      // is skipped in sanitized builds.
      EXPECT_LE(fs::file_size(player), fs::file_size(packages.pictures) + (1u << 20));
    }
    // Both players write to the same file; each run overwrites it, and it is read right after that
    // run.
    const std::string shot = packages.dir.File("first.png");
    // No arguments are passed, so the player opens the package it carries. The offscreen platform
    // needs no display, and the test reads the first frame from the PNG path given in the
    // environment.
    const ToolRun run = RunProcess(player, {}, packages.dir,
                                   {"QT_QPA_PLATFORM=offscreen", "VELMORAX_FIRST_FRAME_PNG=" + shot});
    ASSERT_EQ(run.status, 0) << run.err;
    QImage image(QString::fromStdString(shot));
    ASSERT_FALSE(image.isNull());
    // The player's window is 640 by 480, and the sampled area is where slide 1's picture lies.
    EXPECT_EQ(image.size(), QSize(640, 480));
    EXPECT_TRUE(LooksLikeFirstDemoSlide(image, QRect(287, 61, 345, 349)));
  }
}

// A portable file: the launcher unpacks its runtime into the cache, and the player, with Qt and
// GStreamer loaded from there rather than from the system, shows the first slide. `inspect` says
// what the archive holds.
TEST(PlayerEndToEnd, PortablePlayerRunsFromItsOwnRuntime) {
  Packages packages;
  const std::string portable = packages.dir.File("portable.bin");
  const ToolRun made =
      packages.Pack({"bundle", packages.pictures, "--portable", "--compression-level", "1", "-o", portable});
  ASSERT_EQ(made.status, 0) << made.err;

  const std::string cache = packages.dir.File("cache");
  const std::string shot = packages.dir.File("portable.png");
  // XDG_CACHE_HOME moves the cache into the test directory, so unpacked files can be recognised by
  // path prefix. LD_DEBUG=libs makes the dynamic loader log each library it starts on stderr.
  const ToolRun run = RunProcess(portable, {}, packages.dir,
                                 {"XDG_CACHE_HOME=" + cache, "QT_QPA_PLATFORM=offscreen",
                                  "VELMORAX_FIRST_FRAME_PNG=" + shot, "LD_DEBUG=libs"});
  // Only the first 2000 characters are printed on failure, as the loader log is long.
  ASSERT_EQ(run.status, 0) << run.err.substr(0, 2000);
  EXPECT_TRUE(LooksLikeFirstDemoSlide(QImage(QString::fromStdString(shot)), QRect(287, 61, 345, 349)));
  // The loader's own account of every library it started: Qt and GStreamer only from the cache.
  int fromCache = 0;
  std::istringstream lines(run.err);
  for (std::string line; std::getline(lines, line);) {
    const std::size_t at = line.find("calling init: ");
    if (at == std::string::npos) continue;
    // 14 is the length of "calling init: ", so library is the path that follows it.
    const std::string library = line.substr(at + 14);
    // Only Qt 6 and GStreamer libraries are checked; others, such as the C library, may still come
    // from the system.
    if (library.find("libQt6") == std::string::npos && library.find("libgst") == std::string::npos) continue;
    // rfind with start 0 is a prefix test: it returns 0 only when the path begins with the cache
    // folder.
    EXPECT_EQ(library.rfind(cache, 0), 0u) << library;
    ++fromCache;
  }
  EXPECT_GE(fromCache, 3) << "Qt Core, Gui and Widgets at least";

  const ToolRun inspected = packages.Pack({"inspect", portable, "--json"});
  ASSERT_EQ(inspected.status, 0) << inspected.err;
  // The portable summary is an object for a portable file and null for a plain package, as checked
  // at the end.
  const nlohmann::json summary = nlohmann::json::parse(inspected.out)["portable"];
  ASSERT_TRUE(summary.is_object());
  EXPECT_TRUE(summary["intact"].get<bool>());
  // The archive must hold exactly one file in bin, more than 20 in lib and more than 5 in
  // gstreamer-1.0.
  EXPECT_EQ(summary["folders"]["bin"]["files"], 1);
  EXPECT_GT(summary["folders"]["lib"]["files"].get<int>(), 20);
  EXPECT_GT(summary["folders"]["gstreamer-1.0"]["files"].get<int>(), 5);
  EXPECT_TRUE(nlohmann::json::parse(packages.Pack({"inspect", packages.pictures, "--json"}).out)["portable"].is_null());
}

TEST(PlayerEndToEnd, PlayerWithoutADisplaySaysSo) {
  Packages packages;
  const ToolRun run = RunProcess(packages.player, {}, packages.dir,
                                 {"env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM"});
  // Without a usable display the player must end with status 1 and say "no display" on stderr.
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("no display"), std::string::npos) << run.err;
}

TEST(PlayerEndToEnd, SnapshotRendersEveryModeAndWritesTheLayout) {
  Packages packages;
  struct Case {
    const char* mode;
    QSize size;
  };
  // Each mode is rendered at its own window size, so the size checks can tell the modes apart.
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
    // The root of the layout tree is the window, with ID 1000, spanning 0, 0 to the full width and
    // height.
    EXPECT_EQ(tree["absolute"], nlohmann::json::array({0, 0, c.size.width(), c.size.height()}));
    // The slide container fills the window's width in the full-screen modes.
    for (const auto& child : tree["children"]) {
      // Gallery is left out, because only the full-screen modes stretch the slide container across
      // the window.
      if (child["name"] == "IDC_CONTAINER_SLIDE" && std::string(c.mode) != "gallery") {
        // Index 2 is the right edge; with the tree's coordinates it must equal the window width.
        EXPECT_EQ(child["absolute"][2], c.size.width());
      }
    }
  }
  const ToolRun second = packages.Snapshot({packages.pictures, "--out", packages.dir.File("2.png"), "--slide", "2"});
  EXPECT_EQ(second.status, 0) << second.err;
  // The plain package has two pictures, so asking for slide 2 reports "slide 2 of 2" on stdout.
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
  // Each row pairs arguments with an exit status and a stderr fragment. An empty fragment is found
  // in any text, so those rows check only the status.
  const Case cases[] = {
      {{packages.guarded, "--out", out, "--password", "pw", "--hide-password", "boss"}, 0, ""},
      {{packages.guarded, "--out", out, "--password", "wrong"}, 2, "Incorrect password."},
      {{packages.guarded, "--out", out}, 3, ""},
      {{packages.guarded, "--out", out, "--password", "pw"}, 9,
       "Either your hide level password is incorrect,\nor there are no slides to view."},
      {{packages.dir.File("junk"), "--out", out}, 1, "Failed to load the presentation '"},
  };
  for (const Case& c : cases) {
    // Every status in the table is distinct, so it alone identifies the failing row.
    SCOPED_TRACE(c.status);
    const ToolRun run = packages.Snapshot(c.args);
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
}

// velmorax-snapshot --at: the slide's video, paused at the time asked for, in the slide's media
// area. The video is red for its first second and green after it; the slide picture is blue.
TEST(PlayerEndToEnd, SnapshotAtAMediaTimeShowsThatVideoFrame) {
  TempDir dir;
  const std::string video = dir.File("in/colours.wmv");
  fs::create_directories(dir.File("in"));
  // One second of red then one second of lime, 160 by 120 at 25 frames per second, joined into a
  // two-second WMV2 file. This needs ffmpeg on the PATH.
  const std::string ffmpeg = "ffmpeg -nostdin -v error -y -f lavfi -i color=c=red:size=160x120:rate=25:duration=1 "
                             "-f lavfi -i color=c=lime:size=160x120:rate=25:duration=1 "
                             "-filter_complex '[0:v][1:v]concat=n=2:v=1' -c:v wmv2 -b:v 200k '" + video + "'";
  ASSERT_EQ(std::system(ffmpeg.c_str()), 0);
  QImage blue(64, 48, QImage::Format_RGB32);
  blue.fill(qRgb(0, 0, 255));
  ASSERT_TRUE(blue.save(QString::fromStdString(dir.File("in/blue.png"))));
  // The media is stored enciphered behind password pw. The runs below pass no password yet expect
  // status 0, relying on DefaultPassword.
  test::WriteFile(dir.File("show.xml"),
                  "<PresentationSource><Security><PassProtected>True</PassProtected><Password>pw</Password>"
                  "<DefaultPassword>pw</DefaultPassword><EncryptMediaFiles>True</EncryptMediaFiles></Security>"
                  "<METADATA><Slides><Slide><Title>Colours</Title><FileName>in/blue.png</FileName><SizeMode>2</SizeMode>"
                  "<MediaFileName>in/colours.wmv</MediaFileName></Slide></Slides></METADATA></PresentationSource>");
  const std::string package = dir.File("show.vmx");
  ASSERT_EQ(RunProcess(VELMORAX_PACK_BINARY, {"build", dir.File("show.xml"), "-o", package, "--quiet"}, dir).status, 0);

  // Renders the package with extra arguments, finds the slide picture box in the layout and
  // returns the colour at its centre.
  auto centreOfSlide = [&](const std::vector<std::string>& extra) {
    const std::string shot = dir.File("shot.png");
    const std::string layout = dir.File("layout.json");
    std::vector<std::string> args = {package, "--out", shot, "--layout-json", layout};
    args.insert(args.end(), extra.begin(), extra.end());
    const ToolRun run = RunProcess(VELMORAX_SNAPSHOT_BINARY, args, dir, {"VELMORAX_AUDIO_SINK=fake"});
    EXPECT_EQ(run.status, 0) << run.err;
    const nlohmann::json tree = nlohmann::json::parse(test::ReadFile(layout));
    QRect box;
    // std::function lets the lambda call itself while walking the tree; if several nodes match,
    // the last one found wins.
    std::function<void(const nlohmann::json&)> find = [&](const nlohmann::json& node) {
      if (node.value("name", std::string()) == "IDC_PICTUREBOX_SLIDE") {
        const auto& r = node.at("absolute");
        // The layout gives edges as left, top, right, bottom with right and bottom exclusive,
        // hence the minus one for QRect's inclusive corner.
        box = QRect(QPoint(r[0], r[1]), QPoint(r[2].get<int>() - 1, r[3].get<int>() - 1));
      }
      for (const auto& child : node.value("children", nlohmann::json::array())) find(child);
    };
    find(tree);
    return QImage(QString::fromStdString(shot)).pixelColor(box.center());
  };
  const QColor still = centreOfSlide({});
  EXPECT_GT(still.blue(), 200) << "without --at the slide picture shows";
  // 0.5 s falls in the red second and 1.5 s in the green one. The 200 and 80 thresholds allow for
  // codec colour error.
  const QColor early = centreOfSlide({"--at", "0.5"});
  EXPECT_GT(early.red(), 200);
  EXPECT_LT(early.green(), 80);
  const QColor late = centreOfSlide({"--at", "1.5"});
  EXPECT_GT(late.green(), 200);
  EXPECT_LT(late.red(), 80);

  const ToolRun negative = RunProcess(VELMORAX_SNAPSHOT_BINARY, {package, "--out", dir.File("x.png"), "--at", "-1"}, dir);
  // A negative time must fail with usage status 64, and no layout is read for it.
  EXPECT_EQ(negative.status, 64) << "a negative time is a usage error";
}

}  // namespace
}  // namespace velmorax
