// Runs fuzz inputs through the open sequence without the fuzzer and prints the start-up result
// of each, as the word a regression file's name starts with:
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
