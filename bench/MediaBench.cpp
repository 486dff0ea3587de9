// Media timings on packages the packer writes:
//   - PlayMedia to the first video frame: building and prerolling the graph of a 320 x 240 WMV
//     until its first frame reaches the view's callback (the frame the view paints first);
//   - read throughput through the package source element (velmoraxsrc ! fakesink, 64 KiB
//     blocks), plain against enciphered with each provider;
//   - whole-entry playback as fast as the decoders go (what `verify` does), plain against
//     enciphered, where deciphering competes with demultiplexing and decoding.
// bench/run-media-bench.sh prints the ratios.
#include <benchmark/benchmark.h>

#include <gst/gst.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <random>

#include "media/MediaGraph.h"
#include "media/PackageSourceElement.h"
#include "media/SlideMediaRequest.h"
#include "model/Presentation.h"
#include "tools/pack/Inspection.h"
#include "tools/pack/PackageWriter.h"

#pragma GCC diagnostic ignored "-Wold-style-cast"  // GLib's type macros expand to C casts

namespace velmorax {
namespace {

// Benchmark argument that picks how the package entry is stored: plain, or enciphered with the
// base or the enhanced cipher. The value also goes into the package file name.
enum Cipher { kPlain = 0, kBase = 1, kEnhanced = 2 };

std::filesystem::path BenchDir() {
  // Built once per process on the first call. Files that earlier runs left in this directory are
  // reused wherever the code checks that they exist.
  static const std::filesystem::path dir = [] {
    std::filesystem::path path = std::filesystem::temp_directory_path() / "velmorax-media-bench";
    std::filesystem::create_directories(path);
    return path;
  }();
  return dir;
}

std::vector<std::uint8_t> ReadAll(const std::filesystem::path& path) {
  // The buffer is sized from the file length before reading. A failed open or a short read aborts,
  // because no benchmark can run without its input.
  std::vector<std::uint8_t> bytes(std::filesystem::file_size(path));
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file || std::fread(bytes.data(), 1, bytes.size(), file) != bytes.size()) std::abort();
  std::fclose(file);
  return bytes;
}

std::vector<std::uint8_t> BenchVideo() {
  const std::filesystem::path path = BenchDir() / "bench.wmv";
  // ffmpeg runs only when the file is missing, so the ten-second 320 x 240 test video with a 440
  // Hz tone is encoded once and read back on later runs. A nonzero exit status aborts.
  if (!std::filesystem::exists(path)) {
    const std::string command =
        "ffmpeg -nostdin -v error -y -f lavfi -i testsrc2=size=320x240:rate=25:duration=10 -f lavfi "
        "-i sine=frequency=440:duration=10 -c:v wmv2 -b:v 800k -c:a wmav2 -b:a 96k '" + path.string() + "'";
    if (std::system(command.c_str()) != 0) std::abort();
  }
  return ReadAll(path);
}

std::vector<std::uint8_t> RandomBytes(std::size_t size) {
  std::vector<std::uint8_t> bytes(size);
  // The fixed seed 7 makes the noise the same on every call and every run, so throughput figures
  // compare the same bytes. Each generator output is cut down to its low byte.
  std::mt19937 random(7);
  for (auto& byte : bytes) byte = static_cast<std::uint8_t>(random());
  return bytes;
}

// The graph request for the one media entry of a package written with `cipher`.
MediaGraphRequest PackageRequest(const std::string& name, const std::vector<std::uint8_t>& bytes, int cipher) {
  // Both the entry name and the cipher go into the file name, so each variant gets its own
  // package. For example, "first.wmv" with kEnhanced gives first.wmv-2.vmx.
  const std::string path = (BenchDir() / (name + "-" + std::to_string(cipher) + ".vmx")).string();
  pack::PackageContents contents;
  // Enciphered variants turn on password protection with "bench" as both the password and the
  // default password, and turn on media encryption. EnhancedEncryption chooses between the two
  // ciphers.
  if (cipher != kPlain) {
    contents.security.PassProtected = true;
    contents.security.Password = contents.security.DefaultPassword = "bench";
    contents.security.EncryptMediaFiles = true;
    contents.security.EnhancedEncryption = cipher == kEnhanced;
  }
  // The entry's last flag follows the cipher choice: it is false only for kPlain.
  contents.files.push_back({name, {}, {}, bytes, cipher != kPlain});
  // Minimal metadata with one slide whose MediaFileName names the entry, so slide 0's media entry
  // is this file.
  contents.metadataDocument = "<METADATA><Slides><Slide><MediaFileName>" + name + "</MediaFileName></Slide></Slides></METADATA>";
  std::string error;
  // An existing package is reused without being rewritten. A failed write aborts.
  if (!std::filesystem::exists(path) && !pack::WritePackageFile(contents, path, error)) std::abort();
  Presentation presentation(path);
  pack::OpenWithPasswords(presentation, {});
  return MediaRequestForEntry(presentation, presentation.GetSlideMediaEntry(0, true));
}

// State shared between a graph callback and the benchmark thread. The callback sets a flag under
// the lock and notifies. The benchmark waits with a predicate, so a notification sent before the
// wait starts is not lost.
struct Signal {
  std::mutex lock;
  std::condition_variable changed;
  bool frame = false;
  bool ended = false;
};

void BM_PlayMediaToFirstVideoFrame(benchmark::State& state) {
  // Package writing and framework start-up happen before the timed loop, so they are not measured.
  const MediaGraphRequest request = PackageRequest("first.wmv", BenchVideo(), static_cast<int>(state.range(0)));
  EnsureMediaFramework();
  for (auto _ : state) {
    Signal signal;
    MediaGraph::Callbacks callbacks;
    // Later frames only set the flag again. Only the first frame ends the wait.
    callbacks.videoFrame = [&](const VideoFrameView&) {
      std::lock_guard guard(signal.lock);
      signal.frame = true;
      signal.changed.notify_all();
    };
    std::unique_ptr<MediaGraph> graph;
    if (MediaGraph::Build(request, callbacks, graph) != S_OK) state.SkipWithError("build failed");
    graph->Run();
    {
      std::unique_lock guard(signal.lock);
      // With the predicate form, the wait returns at once if the frame arrived before it began.
      signal.changed.wait(guard, [&] { return signal.frame; });
    }
    // Graph teardown is kept out of the timing, so each iteration measures building, preroll and
    // the first frame only.
    state.PauseTiming();
    graph.reset();
    state.ResumeTiming();
  }
}

void BM_SourceElementThroughput(benchmark::State& state) {
  // 8 MiB of random bytes, stored under a .bin name so the entry is plain data read through the
  // source element.
  const std::vector<std::uint8_t> bytes = RandomBytes(8u << 20);
  const MediaGraphRequest request = PackageRequest("noise.bin", bytes, static_cast<int>(state.range(0)));
  EnsureMediaFramework();
  for (auto _ : state) {
    // A new filter and pipeline are built each iteration, so every measured pass reads the whole
    // entry from its start.
    auto filter = std::make_shared<TCSourceFilter>();
    filter->Load(request.path, request.start, request.length, request.encrypted, request.passphraseAnsi,
                 request.enhanced);
    GstElement* pipeline = gst_pipeline_new(nullptr);
    GstElement* source = MakePackageSourceElement(filter, "Source");
    GstElement* sink = gst_element_factory_make("fakesink", nullptr);
    // With sync off, fakesink takes buffers without waiting on the clock, so the rate is set only
    // by reading and deciphering.
    g_object_set(sink, "sync", FALSE, nullptr);
    gst_bin_add_many(GST_BIN(pipeline), source, sink, nullptr);
    gst_element_link(source, sink);
    gst_element_set_state(pipeline, GST_STATE_PLAYING);
    GstBus* bus = gst_element_get_bus(pipeline);
    // Blocks with no timeout until end of stream or an error. Anything other than end of stream
    // marks the run as failed.
    GstMessage* message = gst_bus_timed_pop_filtered(bus, GST_CLOCK_TIME_NONE,
                                                     static_cast<GstMessageType>(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
    if (GST_MESSAGE_TYPE(message) != GST_MESSAGE_EOS) state.SkipWithError("source failed");
    gst_message_unref(message);
    gst_object_unref(bus);
    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_object_unref(pipeline);
  }
  // The plain entry size is counted per iteration, so plain and enciphered variants report
  // comparable rates.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

void BM_PlaybackAsFastAsDecoders(benchmark::State& state) {
  const std::vector<std::uint8_t> video = BenchVideo();
  MediaGraphRequest request = PackageRequest("whole.wmv", video, static_cast<int>(state.range(0)));
  request.paced = false;
  EnsureMediaFramework();
  for (auto _ : state) {
    Signal signal;
    MediaGraph::Callbacks callbacks;
    // Any media event ends the wait; the event code is ignored.
    callbacks.mediaEvent = [&](int) {
      std::lock_guard guard(signal.lock);
      signal.ended = true;
      signal.changed.notify_all();
    };
    std::unique_ptr<MediaGraph> graph;
    if (MediaGraph::Build(request, callbacks, graph) != S_OK) state.SkipWithError("build failed");
    graph->Run();
    // The graph goes out of scope at the end of each iteration, so its teardown falls inside the
    // timing here, unlike in the first-frame benchmark.
    std::unique_lock guard(signal.lock);
    signal.changed.wait(guard, [&] { return signal.ended; });
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * video.size()));
}

// Wall-clock time is used because the work runs on the graph's threads rather than on the calling
// thread.
BENCHMARK(BM_PlayMediaToFirstVideoFrame)->Arg(kPlain)->Arg(kEnhanced)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SourceElementThroughput)->Arg(kPlain)->Arg(kBase)->Arg(kEnhanced)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlaybackAsFastAsDecoders)->Arg(kPlain)->Arg(kEnhanced)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace velmorax

BENCHMARK_MAIN();
