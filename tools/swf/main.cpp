// velmorax-swf: runs a movie headless and writes what its scripts trace.
//
//   velmorax-swf run MOVIE.swf (--frames N | --ticks N [--tick-ms MS])
//
// Every trace() line goes to standard output, and nothing else does. The exit status is 0 unless
// the movie cannot be read (1) or the command line is wrong (2).
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "flash/swf/SwfMovie.h"
#include "tools/swf/MovieRunner.h"

namespace {

int Usage() {
  std::fputs("usage: velmorax-swf run MOVIE.swf (--frames N | --ticks N [--tick-ms MS])\n", stderr);
  return 2;
}

std::optional<long> ParseCount(const std::string& text) {
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || value < 0) return std::nullopt;
  return value;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() < 2 || args[0] != "run") return Usage();
  const std::string path = args[1];
  std::optional<long> frames;
  std::optional<long> ticks;
  std::optional<double> tickMs;
  for (std::size_t i = 2; i < args.size(); ++i) {
    if (i + 1 >= args.size()) return Usage();
    const std::string& option = args[i];
    const std::string& value = args[++i];
    if (option == "--frames") {
      frames = ParseCount(value);
      if (!frames) return Usage();
    } else if (option == "--ticks") {
      ticks = ParseCount(value);
      if (!ticks) return Usage();
    } else if (option == "--tick-ms") {
      char* end = nullptr;
      tickMs = std::strtod(value.c_str(), &end);
      if (*end != '\0' || !(*tickMs > 0)) return Usage();
    } else {
      return Usage();
    }
  }
  if (frames.has_value() == ticks.has_value()) return Usage();

  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "velmorax-swf: cannot open %s\n", path.c_str());
    return 1;
  }
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                        std::istreambuf_iterator<char>()};
  const velmorax::swf::Movie movie = velmorax::swf::ParseMovie(bytes);
  if (!movie.ok()) {
    std::fprintf(stderr, "velmorax-swf: %s: %s\n", path.c_str(), movie.error.c_str());
    return 1;
  }

  // A carriage return inside a traced line is written as a line break, as the runtime's log does.
  velmorax::swftool::MovieRunner runner(movie, [](std::string line) {
    for (char& c : line) {
      if (c == '\r') c = '\n';
    }
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
  });
  if (frames) {
    for (long i = 0; i < *frames && !runner.quit(); ++i) runner.AdvanceFrame();
  } else {
    const double ms = tickMs ? *tickMs
                             : (movie.header.framesPerSecond() > 0
                                    ? 1000.0 / movie.header.framesPerSecond()
                                    : 1000.0);
    for (long i = 0; i < *ticks && !runner.quit(); ++i) runner.Tick(ms);
  }
  std::fflush(stdout);
  return 0;
}
