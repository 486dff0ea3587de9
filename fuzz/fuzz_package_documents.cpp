// Fuzzes the documents inside a package: the input becomes the directory, security header,
// metadata and catalog documents of a package the packer writes (see DocumentPackage.h), so
// mutations reach the XML readers behind the encryption.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>

#include "fuzz/DocumentPackage.h"
#include "fuzz/PackageFileSink.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static velmorax::fuzz::PackageFileSink sink;
  const std::string package = velmorax::fuzz::DocumentPackageBytes(std::span(data, size));
  if (package.empty()) return -1;  // not a package: keep it out of the corpus
  const std::string& path = sink.Write(package.data(), package.size());
  const velmorax::fuzz::OpenOutcome outcome = velmorax::fuzz::RunOpenSequence(path);
  if (!outcome.inconsistency.empty()) {
    std::fprintf(stderr, "inconsistent read: %s\n", outcome.inconsistency.c_str());
    std::abort();
  }
  sink.CheckNoDescriptorLeft();
  return 0;
}
