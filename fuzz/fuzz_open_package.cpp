// Fuzzes the package reader with raw files: the whole input is the package file.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz/OpenSequence.h"
#include "fuzz/PackageFileSink.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static velmorax::fuzz::PackageFileSink sink;
  const std::string& path = sink.Write(data, size);
  const velmorax::fuzz::OpenOutcome outcome = velmorax::fuzz::RunOpenSequence(path);
  if (!outcome.inconsistency.empty()) {
    std::fprintf(stderr, "inconsistent read: %s\n", outcome.inconsistency.c_str());
    std::abort();
  }
  sink.CheckNoDescriptorLeft();
  return 0;
}
