// Fuzzes the media source: Load (subtype detection, the padding of an enciphered entry) and
// reads at any position and length, against a whole-entry decipherment (MediaSourceCheck.h).
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz/MediaSourceCheck.h"
#include "fuzz/PackageFileSink.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static velmorax::fuzz::PackageFileSink sink;
  if (size < 3) return 0;
  sink.ResetDescriptorBaseline();
  const std::vector<std::uint8_t> file = velmorax::fuzz::MediaSourceFile(data, size);
  const std::string& path = sink.Write(file.data(), file.size());
  const velmorax::fuzz::MediaSourceOutcome outcome = velmorax::fuzz::CheckMediaSource(data, size, path, file);
  if (!outcome.inconsistency.empty()) {
    std::fprintf(stderr, "inconsistent read: %s\n", outcome.inconsistency.c_str());
    std::abort();
  }
  sink.CheckNoDescriptorLeft();
  return 0;
}
