// Replays the media source's fuzzing inputs (fuzz/regressions/fuzz_media_source/) without the
// fuzzer: every read either fails cleanly or agrees with a whole-entry decipherment.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "fuzz/MediaSourceCheck.h"
#include "tests/support/TempDir.h"

namespace velmorax {
namespace {

namespace fs = std::filesystem;

TEST(MediaSourceFuzzRegression, EveryKeptInputReadsConsistently) {
  const fs::path directory = fs::path(VELMORAX_SOURCE_DIR) / "fuzz" / "regressions" / "fuzz_media_source";
  std::vector<fs::path> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(directory)) files.push_back(entry.path());
  // The directory iterator gives no fixed order, so sorting keeps the run and its failure messages
  // the same from one run to the next.
  std::sort(files.begin(), files.end());
  // An empty or misplaced directory would otherwise pass with nothing checked.
  ASSERT_FALSE(files.empty());
  test::TempDir dir;
  int loaded = 0;
  for (const fs::path& file : files) {
    const std::string text = test::ReadFile(file.string());
    const std::vector<std::uint8_t> input(text.begin(), text.end());
    // Inputs under three bytes are skipped and count toward neither expectation.
    if (input.size() < 3) continue;
    const std::vector<std::uint8_t> package = fuzz::MediaSourceFile(input.data(), input.size());
    // Every input reuses the same file name, so each package overwrites the one before it is
    // checked.
    const std::string path = dir.File("entry.bin");
    test::WriteFile(path, std::string(package.begin(), package.end()));
    const fuzz::MediaSourceOutcome outcome = fuzz::CheckMediaSource(input.data(), input.size(), path, package);
    EXPECT_EQ(outcome.inconsistency, "") << file.filename();
    loaded += Succeeded(outcome.load) ? 1 : 0;
  }
  // Guards against every input failing to load, which would leave the consistency check above
  // unexercised.
  EXPECT_GT(loaded, 0) << "some inputs reach the reads";
}

}  // namespace
}  // namespace velmorax
