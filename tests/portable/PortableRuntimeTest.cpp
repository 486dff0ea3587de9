// What the packer gathers for a portable file on this machine: where each library comes from,
// when libav and its codec tree are carried, and the runtime's folders for the real player.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "tools/pack/PortableRuntime.h"

namespace velmorax::pack {
namespace {

// Three sources are pinned here: the core C libraries come only from the host, display and GL
// libraries come from the host when present and otherwise from the bundled fallback folder, and
// everything else, including the C++ runtime and libcrypt, is carried in the archive.
TEST(PortableRuntime, LibrariesComeFromTheMachineTheFallbackOrTheArchive) {
  struct Case { const char* soname; LibrarySource source; };
  const Case cases[] = {
      {"libc.so.6", LibrarySource::Machine},
      {"ld-linux-x86-64.so.2", LibrarySource::Machine},
      {"libm.so.6", LibrarySource::Machine},
      {"libX11.so.6", LibrarySource::MachineOrFallback},
      {"libxcb.so.1", LibrarySource::MachineOrFallback},
      {"libEGL.so.1", LibrarySource::MachineOrFallback},
      {"libGLdispatch.so.0", LibrarySource::MachineOrFallback},
      {"libxkbcommon.so.0", LibrarySource::MachineOrFallback},
      {"libQt6Core.so.6", LibrarySource::Archive},
      {"libstdc++.so.6", LibrarySource::Archive},
      {"libgstreamer-1.0.so.0", LibrarySource::Archive},
      {"libicudata.so.72", LibrarySource::Archive},
      {"libcrypt.so.1", LibrarySource::Archive},  // not part of the C library on every system
  };
  // Streaming the soname makes a failing row name the library it was about.
  for (const Case& c : cases) EXPECT_EQ(SourceOfLibrary(c.soname), c.source) << c.soname;
}

// By these rows, extensions match without regard to case and after backslash folders, and a name
// without an extension such as lockfull does not ask for libav. A single entry that needs libav,
// or whose extension is unknown, makes the whole list true.
TEST(PortableRuntime, LibavOnlyForEntriesThatMayNeedIt) {
  struct Case { std::vector<std::string> names; bool libav; };
  const Case cases[] = {
      {{}, false},
      {{"pictures\\one.JPG", "two.png", "CompulsoryData\\Image\\lockfull", "movie.swf"}, false},
      {{"a.png", "tune.mp3", "take.WAV", "voice.ogg", "clip.webm", "song.flac"}, false},
      {{"a.png", "clip.wmv"}, true},
      {{"music.WMA"}, true},
      {{"film.mp4"}, true},
      {{"strange.xyz"}, true},  // unknown: better too much than a slide that cannot play
  };
  for (const Case& c : cases) {
    // back() is only taken for a non-empty list; on the empty row it would be undefined.
    EXPECT_EQ(MayNeedLibav(c.names), c.libav) << (c.names.empty() ? "no entries" : c.names.back());
  }
}

TEST(PortableRuntime, TheRealPlayersRuntimeHasEveryPartAndLibavOnlyWhenAsked) {
  const std::vector<std::uint8_t> player = {'s', 't', 'a', 'n', 'd', '-', 'i', 'n'};
  std::vector<portable::RuntimeFile> without;
  std::vector<portable::RuntimeFile> with;
  std::vector<std::string> warnings;
  std::string error;
  // The same player bytes are collected twice, once without libav and once with it, so the two
  // path sets can be compared.
  ASSERT_TRUE(CollectPortableRuntime(player, VELMORAX_PLAYER_BINARY, false, without, warnings, error)) << error;
  ASSERT_TRUE(CollectPortableRuntime(player, VELMORAX_PLAYER_BINARY, true, with, warnings, error)) << error;

  // A std::set keeps the paths sorted and unique, which std::includes below requires.
  auto paths = [](const std::vector<portable::RuntimeFile>& files) {
    std::set<std::string> set;
    for (const auto& file : files) set.insert(file.path);
    return set;
  };
  const std::set<std::string> small = paths(without);
  const std::set<std::string> large = paths(with);
  for (const char* expected : {"bin/velmorax-player", "lib/libQt6Core.so.6", "lib/libQt6Widgets.so.6",
                               "lib/libgstreamer-1.0.so.0", "lib/libstdc++.so.6", "plugins/platforms/libqoffscreen.so",
                               "plugins/imageformats/libqjpeg.so", "gstreamer-1.0/libgstasf.so",
                               "gstreamer-1.0/libgstcoreelements.so", "gstreamer-1.0/libgstplayback.so",
                               "lib/fallback/libX11.so.6", "fonts/fonts.conf"}) {
    EXPECT_TRUE(small.count(expected)) << expected;
  }
  // rfind with position 0 is a prefix test: no file may start with lib/libc.so, since libc comes
  // from the machine, and no path may mention libav when it was not asked for.
  for (const std::string& path : small) {
    EXPECT_NE(path.rfind("lib/libc.so", 0), 0u) << path;
    EXPECT_EQ(path.find("libav"), std::string::npos) << path;
  }
  EXPECT_TRUE(large.count("gstreamer-1.0/libgstlibav.so"));
  EXPECT_TRUE(std::includes(large.begin(), large.end(), small.begin(), small.end()));
  // front() must be the player, collected first, with its bytes unchanged and mode 0755.
  EXPECT_EQ(without.front().bytes, player) << "the player ships as given";
  EXPECT_EQ(without.front().mode, 0755u);
}

}  // namespace
}  // namespace velmorax::pack
