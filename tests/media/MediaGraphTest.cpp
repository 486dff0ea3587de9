// Real playback graphs on small media files served from packages: each plays to its end and
// completes, plain and enciphered with both providers; seeking, position and duration; volume and
// mute reaching the samples; damaged entries failing or ending with an error, never hanging.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <numeric>
#include <condition_variable>
#include <mutex>
#include <optional>

#include "media/MediaErrors.h"
#include "media/WMFDemuxFilter.h"
#include "tests/media/MediaFixtures.h"

namespace velmorax {
namespace {

using test::Cipher;
using test::TempDir;

// Waits for the graph's events on the test's thread.
struct EventLog {
  std::mutex lock;
  std::condition_variable changed;
  std::vector<int> events;
  std::vector<double> levels;
  std::vector<double> frameTimes;

  MediaGraph::Callbacks Callbacks() {
    MediaGraph::Callbacks callbacks;
    callbacks.mediaEvent = [this](int code) {
      std::lock_guard guard(lock);
      events.push_back(code);
      changed.notify_all();
    };
    callbacks.audioLevel = [this](double rms) {
      std::lock_guard guard(lock);
      levels.push_back(rms);
    };
    callbacks.videoFrame = [this](const VideoFrameView& frame) {
      std::lock_guard guard(lock);
      frameTimes.push_back(frame.streamTime);
    };
    return callbacks;
  }

  // The first event, or none within the time.
  std::optional<int> WaitForEvent(int seconds = 20) {
    std::unique_lock guard(lock);
    changed.wait_for(guard, std::chrono::seconds(seconds), [this] { return !events.empty(); });
    if (events.empty()) return std::nullopt;
    return events.front();
  }
};

struct Playable {
  const char* file;
  bool video;
  bool audio;
};

const Playable kPlayable[] = {
    {"clip.wmv", true, true}, {"tone.wma", false, true}, {"tone.mp3", false, true},
    {"tone.wav", false, true}, {"clip.mp4", true, false},
};

class PlaysToTheEnd : public ::testing::TestWithParam<Cipher> {};

TEST_P(PlaysToTheEnd, EveryFormatCompletesWithItsStreamsAndDuration) {
  TempDir dir;
  std::vector<test::MediaEntryBytes> entries;
  for (const Playable& p : kPlayable) entries.push_back({p.file, test::FileBytes(test::MediaFile(p.file))});
  const test::MediaPackage package = test::WriteMediaPackage(dir, entries, GetParam());

  for (std::size_t i = 0; i < entries.size(); ++i) {
    SCOPED_TRACE(kPlayable[i].file);
    EventLog log;
    std::unique_ptr<MediaGraph> graph;
    ASSERT_EQ(MediaGraph::Build(package.Request(i), log.Callbacks(), graph), S_OK);
    EXPECT_EQ(graph->PlainLength(), static_cast<std::int64_t>(entries[i].bytes.size()));
    const MediaStreamFacts facts = graph->Facts();
    EXPECT_EQ(facts.video, kPlayable[i].video);
    EXPECT_EQ(facts.audio, kPlayable[i].audio);
    if (facts.video) {
      EXPECT_EQ(facts.width, 160);
      EXPECT_EQ(facts.height, 120);
    }
    if (facts.audio) {
      EXPECT_EQ(facts.sampleRate, 44100);
    }
    EXPECT_NEAR(graph->Duration(), 1.5, 0.1);
    graph->Run();
    EXPECT_EQ(log.WaitForEvent(), EC_COMPLETE);
    EXPECT_NEAR(graph->LastRenderedTime(), 1.5, 0.15);
    EXPECT_EQ(graph->ReadStatistics().outsideRequests, 0u);
  }
}

INSTANTIATE_TEST_SUITE_P(Ciphers, PlaysToTheEnd, ::testing::Values(Cipher::None, Cipher::Base, Cipher::Enhanced),
                         [](const auto& param) { return std::string(test::CipherName(param.param)); });

TEST(MediaGraphSeek, PausedSeekShowsTheFrameAtTheTargetAndPositionFollows) {
  TempDir dir;
  const test::MediaPackage package =
      test::WriteMediaPackage(dir, {{"clip.wmv", test::FileBytes(test::MediaFile("clip.wmv"))}}, Cipher::Enhanced);
  EventLog log;
  std::unique_ptr<MediaGraph> graph;
  ASSERT_EQ(MediaGraph::Build(package.Request(0, true), log.Callbacks(), graph), S_OK);
  for (const double target : {1.0, 0.4}) {  // forwards, then backwards
    ASSERT_TRUE(graph->Seek(target));
    ASSERT_TRUE(graph->WaitUntilPrerolled(5000));
    EXPECT_NEAR(graph->Position(), target, 0.05);
    std::lock_guard guard(log.lock);
    ASSERT_FALSE(log.frameTimes.empty());
    EXPECT_NEAR(log.frameTimes.back(), target, 0.05);
  }
  // Paced playback from 0.4 s moves the position on and ends at the end.
  graph->Run();
  EXPECT_EQ(log.WaitForEvent(), EC_COMPLETE);
  EXPECT_NEAR(graph->Position(), 1.5, 0.15);
}

TEST(WindowsMediaDemuxer, RatesAreClampedIntoThePlayableRange) {
  struct Case { double asked, played; };
  const Case cases[] = {{0.0, 1.0}, {0.5, 1.0}, {1.0, 1.0}, {2.5, 2.5}, {10.0, 10.0}, {11.0, 10.0},
                        {-0.5, -1.0}, {-1.0, -1.0}, {-4.0, -4.0}, {-12.0, -10.0}};
  for (const Case& c : cases) EXPECT_EQ(ClampPlaybackRate(c.asked), c.played) << c.asked;
}

// Root mean square of each buffer reaching the output: the graph starts at the request's
// volume; `change` is applied once it is built (as the volume slider would).
std::vector<double> PlayedLevels(const test::MediaPackage& package, bool muted, int volume,
                                 std::function<void(MediaGraph&)> change = nullptr) {
  EventLog log;
  MediaGraphRequest request = package.Request(0);
  request.muted = muted;
  request.volume = volume;
  std::unique_ptr<MediaGraph> graph;
  if (MediaGraph::Build(request, log.Callbacks(), graph) != S_OK) return {};
  if (change) change(*graph);
  graph->Run();
  if (log.WaitForEvent() != EC_COMPLETE) return {};
  std::lock_guard guard(log.lock);
  return log.levels;
}

// The middle of the tone: the last buffer may be partial.
double MiddleLevel(const std::vector<double>& levels) {
  if (levels.size() < 3) return -1.0;
  return std::accumulate(levels.begin() + 1, levels.end() - 1, 0.0) / static_cast<double>(levels.size() - 2);
}

TEST(MediaGraphVolume, HundredthsOfADecibelAndMuteReachTheSamples) {
  TempDir dir;
  const test::MediaPackage package =
      test::WriteMediaPackage(dir, {{"tone.wav", test::FileBytes(test::MediaFile("tone.wav"))}}, Cipher::None);
  const double full = MiddleLevel(PlayedLevels(package, false, 0));
  ASSERT_GT(full, 0.05);  // ffmpeg's sine is an eighth of full scale: RMS 0.088
  EXPECT_NEAR(MiddleLevel(PlayedLevels(package, false, -600)) / full, 0.501, 0.02);  // -6 dB
  auto loudest = [](const std::vector<double>& levels) {
    return levels.empty() ? -1.0 : *std::max_element(levels.begin(), levels.end());
  };
  // Silence from the very first sample, also the one the graph prerolled with.
  EXPECT_EQ(loudest(PlayedLevels(package, true, 0)), 0.0);
  EXPECT_EQ(loudest(PlayedLevels(package, false, -10000)), 0.0);
  // Changes made while the graph exists.
  EXPECT_NEAR(MiddleLevel(PlayedLevels(package, false, 0, [](MediaGraph& g) { g.SetVolume(false, -2000); })) / full,
              0.1, 0.01);  // -20 dB
  EXPECT_EQ(MiddleLevel(PlayedLevels(package, false, 0, [](MediaGraph& g) { g.SetVolume(true, 0); })), 0.0);
  EXPECT_NEAR(MiddleLevel(PlayedLevels(package, true, 0, [](MediaGraph& g) { g.SetVolume(false, 0); })) / full,
              1.0, 0.01);  // clearing mute restores the volume
  EXPECT_NEAR(GainForVolume(-5000), 0.00316, 0.0001);
}

// What a damaged entry does: the build fails with a failure result, or the graph ends, with an
// error or at the end of what it could play. It never hangs and never reads outside the entry.
TEST(MediaGraphBadInput, DamagedEntriesFailOrEndAndNeverHang) {
  const std::vector<std::uint8_t> wmv = test::FileBytes(test::MediaFile("clip.wmv"));
  const std::vector<std::uint8_t> mp3 = test::FileBytes(test::MediaFile("tone.mp3"));
  auto garbageAfter = [](std::vector<std::uint8_t> bytes, std::size_t keep) {
    for (std::size_t i = keep; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 131 + 17);
    return bytes;
  };
  auto cut = [](std::vector<std::uint8_t> bytes, std::size_t keep) {
    bytes.resize(keep);
    return bytes;
  };
  std::vector<std::uint8_t> syncGarbage(20000, 0x5A);
  syncGarbage[0] = 0xFF;
  syncGarbage[1] = 0xFB;  // an MPEG audio frame header on garbage

  struct Case { const char* what; const char* name; std::vector<std::uint8_t> bytes; bool mustFailToBuild; };
  const std::vector<Case> cases = {
      {"zero-length entry", "empty.wav", {}, true},
      {"garbage after a valid ASF header", "bad.wmv", garbageAfter(wmv, 6000), false},
      {"ASF cut in the middle", "cut.wmv", cut(wmv, wmv.size() / 2), false},
      {"ASF header only", "head.wmv", cut(wmv, 3000), true},
      {"MP3 cut in the middle", "cut.mp3", cut(mp3, mp3.size() / 2), false},
      {"garbage that matches the MPEG audio check bytes", "sync.mp3", syncGarbage, false},
      {"random bytes", "noise.avi", garbageAfter(std::vector<std::uint8_t>(5000), 0), true},
  };
  for (const Cipher cipher : {Cipher::None, Cipher::Enhanced}) {
    TempDir dir;
    std::vector<test::MediaEntryBytes> entries;
    for (const Case& c : cases) entries.push_back({c.name, c.bytes});
    const test::MediaPackage package = test::WriteMediaPackage(dir, entries, cipher);
    for (std::size_t i = 0; i < cases.size(); ++i) {
      SCOPED_TRACE(std::string(cases[i].what) + ", " + test::CipherName(cipher));
      EventLog log;
      std::unique_ptr<MediaGraph> graph;
      std::string detail;
      const HRESULT built = MediaGraph::Build(package.Request(i), log.Callbacks(), graph, &detail);
      if (built != S_OK) {
        EXPECT_FALSE(graph);
        if (built != E_INVALIDARG) {
          EXPECT_FALSE(detail.empty()) << "the framework's words are kept";
        }
        EXPECT_NE(MediaErrorText(built), "Unknown error.") << std::hex << built;
        continue;
      }
      EXPECT_FALSE(cases[i].mustFailToBuild);
      graph->Run();
      const std::optional<int> event = log.WaitForEvent();
      ASSERT_TRUE(event.has_value()) << "playback hung";
      if (*event == EC_ERRORABORT) {
        EXPECT_TRUE(Failed(graph->PlaybackError()));
      }
      EXPECT_EQ(graph->ReadStatistics().outsideRequests, 0u);
    }
  }
}

// A stream no output takes (here subtitles beside a tone) makes the whole build fail: a slide
// never plays part of its media.
TEST(MediaGraphBadInput, PartialRenderingIsAFailure) {
  TempDir dir;
  test::WriteFile(dir.File("lines.srt"), "1\n00:00:00,000 --> 00:00:01,000\nHello\n");
  const std::string mkv = dir.File("subtitled.mkv");
  const std::string command = "ffmpeg -nostdin -v error -y -f lavfi -i sine=frequency=440:duration=1 -i '" +
                              dir.File("lines.srt") + "' -c:a flac -c:s srt '" + mkv + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const test::MediaPackage package = test::WriteMediaPackage(dir, {{"subtitled.mkv", test::FileBytes(mkv)}}, Cipher::None);
  EventLog log;
  std::unique_ptr<MediaGraph> graph;
  const HRESULT built = MediaGraph::Build(package.Request(0), log.Callbacks(), graph);
  EXPECT_EQ(built, VFW_S_PARTIAL_RENDER);
  EXPECT_FALSE(graph);
  EXPECT_EQ(MediaErrorText(built), "Some of the streams in this media are in an unsupported format");
}

TEST(MediaGraphBadInput, QuickTimeEntriesAreNeverPlayedAndBadLocationsFailToLoad) {
  TempDir dir;
  const test::MediaPackage package =
      test::WriteMediaPackage(dir, {{"clip.mov", test::FileBytes(test::MediaFile("clip.mp4"))}}, Cipher::None);
  EventLog log;
  std::unique_ptr<MediaGraph> graph;
  EXPECT_EQ(MediaGraph::Build(package.Request(0), log.Callbacks(), graph), E_FAIL);
  MediaGraphRequest past = package.Request(0);
  past.isQuickTime = false;
  past.length += 1u << 20;
  EXPECT_EQ(MediaGraph::Build(past, log.Callbacks(), graph), E_INVALIDARG);
  EXPECT_FALSE(graph);
}

}  // namespace
}  // namespace velmorax
