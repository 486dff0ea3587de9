// Runs fuzz inputs through the open sequence without the fuzzer and prints the start-up result
// of each, as the word a regression file's name starts with, and the step of opening the
// package that fails:
//   fuzz_replay fuzz_open_package|fuzz_package_documents FILE...
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "fuzz/DocumentPackage.h"
#include "fuzz/OpenSequence.h"
#include "package/PresentationPackage.h"

namespace {

// The first step of opening the package that fails, or "" when all of them succeed.
std::string FailingStep(const std::string& path) {
  using velmorax::PresentationPackage;
  struct Step {
    const char* name;
    velmorax::HRESULT (PresentationPackage::*run)();
  };
  static constexpr Step kSteps[] = {
      {"trailer", &PresentationPackage::LocateTrailer},
      {"directory", &PresentationPackage::ReadDirectory},
      {"security-header", &PresentationPackage::ReadSecurityHeader},
      {"checksum", &PresentationPackage::ReadChecksum},
      {"metadata", &PresentationPackage::ReadMetadata},
      {"catalog", &PresentationPackage::ReadCatalog},
  };
  PresentationPackage presentation(path);
  for (const Step& step : kSteps) {
    if (velmorax::Failed((presentation.*step.run)())) return step.name;
    // Protected content needs the password first; the result word already tells that story.
    if (presentation.Security().PassProtected && step.run == &PresentationPackage::ReadChecksum) break;
  }
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  namespace fuzz = velmorax::fuzz;
  if (argc < 3) {
    std::cerr << "usage: " << argv[0] << " fuzz_open_package|fuzz_package_documents FILE...\n";
    return 2;
  }
  const std::string target = argv[1];
  if (target != "fuzz_open_package" && target != "fuzz_package_documents") {
    std::cerr << "unknown target '" << target << "'\n";
    return 2;
  }
  const std::filesystem::path scratch =
      std::filesystem::temp_directory_path() / ("velmorax-replay-" + std::to_string(::getpid()));
  int status = 0;
  for (int i = 2; i < argc; ++i) {
    std::string path = argv[i];
    if (target == "fuzz_package_documents") {
      std::ifstream in(path, std::ios::binary);
      const std::vector<std::uint8_t> input{std::istreambuf_iterator<char>(in),
                                            std::istreambuf_iterator<char>()};
      std::ofstream(scratch, std::ios::binary | std::ios::trunc)
          << fuzz::DocumentPackageBytes(std::span(input));
      path = scratch.string();
    }
    const fuzz::OpenOutcome outcome = fuzz::RunOpenSequence(path);
    std::cout << fuzz::ResultWord(outcome.result) << " " << argv[i];
    if (const std::string step = FailingStep(path); !step.empty()) {
      std::cout << "  fails at: " << step;
    }
    if (!outcome.inconsistency.empty()) {
      std::cout << "  INCONSISTENT: " << outcome.inconsistency;
      status = 1;
    }
    std::cout << "\n";
  }
  std::error_code ignored;
  std::filesystem::remove(scratch, ignored);
  return status;
}
