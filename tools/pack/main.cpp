// velmorax-pack: makes, inspects and bundles presentation packages.
#include <iostream>
#include <string>
#include <vector>

#include "tools/pack/PackCommands.h"

namespace {

// The usage text goes to stderr with status 64 when no command is given or the command is unknown,
// and to stdout with status 0 when help is asked for.
constexpr const char* kUsage =
    "usage: velmorax-pack COMMAND ...\n"
    "  build SOURCE.xml -o OUTPUT [--player EXE] [--portable [--compression-level N]] [--quiet]\n"
    "      make a package from a presentation source; with --player, a self-contained player;\n"
    "      with --portable, one that also carries every library it needs\n"
    "  build --from-pictures DIR [--title T] [--duration MS] -o OUTPUT [--player EXE] [--portable]\n"
    "      make a presentation with one slide per picture in DIR, in name order\n"
    "  bundle PACKAGE [--player EXE] [--portable [--compression-level N]] -o OUTPUT\n"
    "      put a standalone package behind a player (the installed one unless named)\n"
    "  inspect FILE [--password P]... [--hide-password H] [--json]\n"
    "      open a package as the player would and show what it holds; the exit status is the\n"
    "      start-up result: 0 loaded, 1 cannot load, 2 incorrect password, 3 cancelled,\n"
    "      9 no slide left for the hide level\n"
    "  extract FILE NAME -o OUTPUT [--password P]...\n"
    "      write one entry's content, deciphered\n"
    "  verify FILE [--password P]... [--hide-password H] [--json]\n"
    "      open a package as the player would, check its checksum, decipher every entry, decode\n"
    "      every picture and play every slide's media to its end; exit status 0 when all is\n"
    "      well, 1 when something failed, or the start-up result (2, 3, 9) as for inspect\n";

}  // namespace

int main(int argc, char** argv) {
  // argv[0] is dropped, so all[0] is the command and an empty list means no command at all.
  const std::vector<std::string> all(argv + 1, argv + argc);
  if (all.empty() || all[0] == "--help" || all[0] == "-h" || all[0] == "help") {
    (all.empty() ? std::cerr : std::cout) << kUsage;
    // A missing command fails with the same status, 64, as an unknown one.
    return all.empty() ? 64 : 0;
  }
  // Each Run* function gets only what follows the command, so "verify f.pkg --json" hands
  // RunVerify {"f.pkg", "--json"}.
  const std::vector<std::string> args(all.begin() + 1, all.end());
  const std::string& command = all[0];
  if (command == "build") return velmorax::pack::RunBuild(args);
  if (command == "bundle") return velmorax::pack::RunBundle(args);
  if (command == "inspect") return velmorax::pack::RunInspect(args);
  if (command == "extract") return velmorax::pack::RunExtract(args);
  if (command == "verify") return velmorax::pack::RunVerify(args);
  std::cerr << "velmorax-pack: unknown command '" << command << "'\n" << kUsage;
  return 64;
}
