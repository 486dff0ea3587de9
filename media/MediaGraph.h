#pragma once
// The playback graph of one media entry: the package source, the Windows Media demultiplexer for
// ".wmv" and ".wma" entries, decoders, and every decoded stream rendered (video into frames for
// the view, audio through a volume stage to the audio output). Building prerolls the graph and
// succeeds only when every stream found a way to its output: a partial rendering is a failure.
//
// Threads: the graph's streaming threads call the callbacks; they must hand over to their own
// thread and never touch a user interface. No callback runs once the destructor has returned.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "media/TCSourceFilter.h"
#include "package/ResultCodes.h"

namespace velmorax {

// Codes of the graph's events, as the frame receives them.
inline constexpr int EC_COMPLETE = 1;   // every stream reached its end
inline constexpr int EC_USERABORT = 2;  // the viewer closed the separate video window
inline constexpr int EC_ERRORABORT = 3; // playback stopped on an error (see PlaybackError)

struct MediaGraphRequest {
  std::string path;
  std::uint64_t start = 0;   // absolute position of the entry in the file
  std::uint64_t length = 0;  // stored length of the entry
  bool isWindowsMedia = false;
  bool isQuickTime = false;
  bool encrypted = false;
  std::string passphraseAnsi;
  bool enhanced = false;
  bool paced = true;  // false: play as fast as the decoders go (verification)
  // The volume from the first sample on (see SetVolume).
  bool muted = false;
  int volume = 0;
};

// One decoded video frame, 32-bit BGRx, valid only during the callback.
struct VideoFrameView {
  const std::uint8_t* data = nullptr;
  int width = 0;
  int height = 0;
  int stride = 0;
  double streamTime = 0.0;  // seconds
};

struct MediaStreamFacts {
  bool video = false;
  int width = 0;
  int height = 0;
  bool audio = false;
  int sampleRate = 0;
  int channels = 0;
};

// Initialises GStreamer and registers our elements; called by the first graph, not before.
void EnsureMediaFramework();

class MediaGraph {
 public:
  struct Callbacks {
    std::function<void(const VideoFrameView&)> videoFrame;
    std::function<void(int eventCode)> mediaEvent;
    // Root mean square of each audio buffer after the volume stage (full scale 1.0).
    std::function<void(double rms)> audioLevel;
  };

  // Builds the graph and prerolls it (paused at the start). On failure `graph` stays empty and
  // the result tells why: the source's own results, E_FAIL for QuickTime, or a media result;
  // `failureDetail`, when given, receives the framework's own words where it had any.
  static HRESULT Build(const MediaGraphRequest& request, Callbacks callbacks, std::unique_ptr<MediaGraph>& graph,
                       std::string* failureDetail = nullptr);

  MediaGraph(const MediaGraph&) = delete;
  MediaGraph& operator=(const MediaGraph&) = delete;
  ~MediaGraph();

  void Run();
  void Pause();
  // Waits until a paused graph shows the frame at its position (after Build or a seek).
  bool WaitUntilPrerolled(int timeoutMs);
  // Hundredths of a decibel, 0 full volume, -10000 silence; muted is silence whatever the volume.
  void SetVolume(bool muted, int volume);
  bool Seek(double seconds);
  double Position() const;
  double Duration() const;
  // The stream time of the last buffer that reached an output.
  double LastRenderedTime() const;
  bool HasVideo() const { return Facts().video; }
  MediaStreamFacts Facts() const;
  // The error that ended playback (EC_ERRORABORT), with the framework's own words.
  HRESULT PlaybackError() const;
  std::string PlaybackErrorDetail() const;
  SourceReadStatistics ReadStatistics() const;
  // The number of plain bytes the entry offers (an enciphered entry's lead-in and padding excluded).
  std::int64_t PlainLength() const;

  struct State;

 private:
  explicit MediaGraph(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

// The linear gain of a volume in hundredths of a decibel (0 at -10000 and below).
double GainForVolume(int volume);

}  // namespace velmorax
