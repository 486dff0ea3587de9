// Smoke test over the shared corpus of real movies: every one must open without a hard error,
// and its timeline must have the frames its header declares, except in the movies made to
// disagree with their own header.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "flash/swf/SwfMovie.h"

namespace velmorax::swf {
namespace {

// Movies whose declared frame count differs from the ShowFrame records they carry, on purpose:
// the suite checks how a player copes with that.
bool DeclaresOtherFrameCount(const std::filesystem::path& movie) {
  static const std::set<std::string> kFolders = {
      "frame_label_count_oom",  // declares 3, holds 1 and a cut tag
      "swf_length_too_short_no_second_frame",
      "looping_real_2_declared_1",
      "looping_real_1_declared_2",
      "invalidClipDepth",  // declares 256, holds 257
  };
  const auto folder = movie.parent_path();
  return kFolders.count(folder.filename().string()) != 0 ||
         folder.parent_path().filename() == "fuzz";  // mutated movies
}

TEST(SwfSuite, EveryMovieParsesWithItsDeclaredFrameCount) {
  const std::filesystem::path root = VELMORAX_SWF_SUITE_DIR;
  if (!std::filesystem::is_directory(root)) GTEST_SKIP() << root << " is not here";
  int movies = 0;
  int withoutWarnings = 0;
  int frameCountChecked = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file() || entry.path().filename() != "test.swf") continue;
    ++movies;
    SCOPED_TRACE(entry.path().string());
    std::ifstream in(entry.path(), std::ios::binary);
    const std::vector<std::uint8_t> file{std::istreambuf_iterator<char>(in), {}};
    const Movie movie = ParseMovie(file);
    EXPECT_TRUE(movie.ok()) << movie.error;
    if (!DeclaresOtherFrameCount(entry.path())) {
      ++frameCountChecked;
      EXPECT_EQ(movie.timeline.frames.size(), movie.header.frameCount);
    }
    if (movie.ok() && movie.warnings.empty()) ++withoutWarnings;
  }
  EXPECT_GT(movies, 0);
  std::printf("%d movies parsed, %d without warnings, %d frame counts checked\n", movies,
              withoutWarnings, frameCountChecked);
}

}  // namespace
}  // namespace velmorax::swf
