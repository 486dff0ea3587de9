/*
 * Builds and drives a GStreamer pipeline that plays one media entry from a package. Build loads a
 * TCSourceFilter over the entry and wraps it in the package source element. For Windows Media the
 * source feeds a demuxer that gets one decodebin per output; otherwise it feeds a single
 * decodebin. Each decoded video or audio pad then gets its own branch. Streaming-thread callbacks
 * (pad-added, pad probes, appsink callbacks, the synchronous bus handler) write into the shared
 * State under its mutex and wake its condition variable. Build waits on that for preroll or an
 * error before handing out the graph. The destructor raises stopping before taking the pipeline to
 * NULL.
 */
#include "media/MediaGraph.h"

#include <gst/app/gstappsink.h>
#include <gst/gst.h>
#include <gst/pbutils/missing-plugins.h>
#include <gst/video/video-info.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "media/AudioSink.h"
#include "media/MediaErrors.h"
#include "media/PackageSourceElement.h"
#include "media/WMFDemuxFilter.h"

#pragma GCC diagnostic ignored "-Wold-style-cast"  // GLib's type macros expand to C casts

namespace velmorax {

namespace {

// Build waits this long for the first preroll before returning VFW_E_TIMEOUT. kNanosecond turns
// clock times in nanoseconds into seconds.
constexpr int kPrerollTimeoutMs = 10000;
constexpr double kNanosecond = 1e-9;

// The result a framework error stands for.
HRESULT ResultForError(const GError* error) {
  // The checks run in order: resource errors, then a missing plugin, then stream errors split by
  // code; every other error becomes E_FAIL. The error must not be null.
  if (error->domain == GST_RESOURCE_ERROR) return E_INVALIDARG;  // the source could not read the entry
  if (error->domain == GST_CORE_ERROR && error->code == GST_CORE_ERROR_MISSING_PLUGIN) return VFW_E_UNSUPPORTED_STREAM;
  if (error->domain == GST_STREAM_ERROR) {
    switch (error->code) {
      case GST_STREAM_ERROR_CODEC_NOT_FOUND:
      case GST_STREAM_ERROR_NOT_IMPLEMENTED:
        return VFW_E_UNSUPPORTED_STREAM;
      default:
        return VFW_E_INVALID_FILE_FORMAT;
    }
  }
  return E_FAIL;
}

// Returns stream time in seconds, or -1 when there is no segment or either time is invalid;
// callers treat a negative result as "no time". For example, a PTS of 2.5e9 ns in a segment with
// start and time 0 gives 2.5.
double StreamTimeOf(const GstSegment* segment, GstClockTime pts) {
  if (!segment || !GST_CLOCK_TIME_IS_VALID(pts)) return -1.0;
  const guint64 time = gst_segment_to_stream_time(segment, GST_FORMAT_TIME, pts);
  return GST_CLOCK_TIME_IS_VALID(time) ? static_cast<double>(time) * kNanosecond : -1.0;
}

}  // namespace

// Shared by the owning MediaGraph and every callback registered with it as user data, so it must
// outlive the pipeline. The fields above the mutex are set before the pipeline runs or are atomic;
// the fields below it are read and written under the lock.
struct MediaGraph::State {
  GstElement* pipeline = nullptr;
  std::shared_ptr<TCSourceFilter> filter;
  Callbacks callbacks;
  bool paced = true;
  // The destructor sets stopping so callbacks stop calling out. built is set only after Build
  // succeeds, so no media event fires while Build is still deciding its result.
  std::atomic<bool> stopping{false};
  std::atomic<bool> built{false};

  mutable std::mutex lock;
  std::condition_variable changed;
  // Set by the pipeline's ASYNC_DONE and cleared by Seek.
  bool prerolled = false;
  // Keeps the first failure only; a later Fail leaves it unchanged.
  HRESULT error = S_OK;
  std::string errorDetail;
  bool partial = false;
  // Counts the decoded pads linked to a working branch. Zero after preroll means nothing is
  // playable.
  int branches = 0;
  MediaStreamFacts facts;
  // Every audio branch's volume element, so SetVolume can reach branches added earlier.
  std::vector<GstElement*> volumes;  // owned by the pipeline
  bool muted = false;
  // Stored in the units GainForVolume takes, so branches created later start at the current level.
  int volume = 0;
  // Stream time, in seconds, of the last buffer to reach any sink. Position falls back to it.
  double lastRendered = 0.0;

  // The pipeline takes the new element's floating reference. When the factory is missing, this
  // returns nullptr and adds nothing.
  GstElement* Make(const char* factory) {
    GstElement* element = gst_element_factory_make(factory, nullptr);
    if (element) gst_bin_add(GST_BIN(pipeline), element);
    return element;
  }

  // Only the first error is stored. The notify wakes Build's wait, whose predicate includes the
  // error. EC_ERRORABORT goes out only once built and not stopping, so errors during Build surface
  // through its return value instead.
  void Fail(HRESULT result, std::string detail) {
    {
      std::lock_guard guard(lock);
      if (error != S_OK) return;
      error = result;
      errorDetail = std::move(detail);
    }
    changed.notify_all();
    if (built && !stopping && callbacks.mediaEvent) callbacks.mediaEvent(EC_ERRORABORT);
  }

  // Build turns this flag into VFW_S_PARTIAL_RENDER. The notify alone does not end Build's wait,
  // since the predicate looks only at prerolled and error.
  void MarkPartial() {
    {
      std::lock_guard guard(lock);
      partial = true;
    }
    changed.notify_all();
  }
};

namespace {

using State = MediaGraph::State;

// Pass-through buffer probe on a sink pad. The buffer's PTS is converted through the pad's sticky
// segment, and buffers that arrive before any segment are ignored.
GstPadProbeReturn OnRenderedBuffer(GstPad* pad, GstPadProbeInfo* info, gpointer data) {
  auto* state = static_cast<State*>(data);
  GstEvent* segmentEvent = gst_pad_get_sticky_event(pad, GST_EVENT_SEGMENT, 0);
  if (!segmentEvent) return GST_PAD_PROBE_OK;
  const GstSegment* segment = nullptr;
  gst_event_parse_segment(segmentEvent, &segment);
  const double time = StreamTimeOf(segment, GST_BUFFER_PTS(GST_PAD_PROBE_INFO_BUFFER(info)));
  // The segment points into the event, so the event is released only after StreamTimeOf has used
  // it.
  gst_event_unref(segmentEvent);
  if (time >= 0.0) {
    std::lock_guard guard(state->lock);
    state->lastRendered = time;
  }
  return GST_PAD_PROBE_OK;
}

// Computes the RMS of the samples after the volume stage, so mute and volume show in the level.
// For example, samples 0.5 and -0.5 give sqrt(0.5 / 2) = 0.5. It runs on the streaming thread.
GstPadProbeReturn OnAudioLevel(GstPad*, GstPadProbeInfo* info, gpointer data) {
  auto* state = static_cast<State*>(data);
  if (state->stopping || !state->callbacks.audioLevel) return GST_PAD_PROBE_OK;
  GstBuffer* buffer = GST_PAD_PROBE_INFO_BUFFER(info);
  GstMapInfo map;
  if (!gst_buffer_map(buffer, &map, GST_MAP_READ)) return GST_PAD_PROBE_OK;
  const auto* samples = reinterpret_cast<const float*>(map.data);  // F32 by the branch's caps
  // Interleaved channels are averaged together, and trailing bytes short of a float are dropped.
  const std::size_t count = map.size / sizeof(float);
  double sum = 0.0;
  for (std::size_t i = 0; i < count; ++i) sum += static_cast<double>(samples[i]) * samples[i];
  gst_buffer_unmap(buffer, &map);
  if (count > 0) state->callbacks.audioLevel(std::sqrt(sum / static_cast<double>(count)));
  return GST_PAD_PROBE_OK;
}

// The probe holds state as user data and is not removed; the pipeline's shutdown in the destructor
// ends its calls.
void WatchRendered(State* state, GstElement* sink) {
  GstPad* pad = gst_element_get_static_pad(sink, "sink");
  gst_pad_add_probe(pad, GST_PAD_PROBE_TYPE_BUFFER, OnRenderedBuffer, state, nullptr);
  gst_object_unref(pad);
}

// Owns the sample and releases it on every path; only a null pull reports GST_FLOW_ERROR.
// frame.data points into a mapping that ends right after the callback returns, so the callback
// must copy what it keeps.
GstFlowReturn DeliverSample(State* state, GstSample* sample) {
  if (!sample) return GST_FLOW_ERROR;
  if (!state->stopping && state->callbacks.videoFrame) {
    GstVideoInfo info;
    GstBuffer* buffer = gst_sample_get_buffer(sample);
    GstMapInfo map;
    if (gst_video_info_from_caps(&info, gst_sample_get_caps(sample)) && buffer &&
        gst_buffer_map(buffer, &map, GST_MAP_READ)) {
      VideoFrameView frame;
      frame.data = map.data;
      frame.width = GST_VIDEO_INFO_WIDTH(&info);
      frame.height = GST_VIDEO_INFO_HEIGHT(&info);
      frame.stride = GST_VIDEO_INFO_PLANE_STRIDE(&info, 0);
      frame.streamTime = StreamTimeOf(gst_sample_get_segment(sample), GST_BUFFER_PTS(buffer));
      // The frame is handed on only when stride times height fits in the mapped bytes, so the
      // consumer can read every row.
      if (static_cast<std::size_t>(frame.stride) * static_cast<std::size_t>(frame.height) <= map.size) {
        state->callbacks.videoFrame(frame);
      }
      gst_buffer_unmap(buffer, &map);
    }
  }
  gst_sample_unref(sample);
  return GST_FLOW_OK;
}

// Delivering the preroll sample lets a paused graph show its first frame.
GstFlowReturn OnPreroll(GstAppSink* sink, gpointer data) {
  return DeliverSample(static_cast<State*>(data), gst_app_sink_pull_preroll(sink));
}

GstFlowReturn OnSample(GstAppSink* sink, gpointer data) {
  return DeliverSample(static_cast<State*>(data), gst_app_sink_pull_sample(sink));
}

// Links `pad` to the first element, syncs the branch with the pipeline from the sink up.
bool LinkBranch(GstPad* pad, const std::vector<GstElement*>& chain) {
  // Make returns nullptr for a missing factory, so every element is checked before any link is
  // attempted.
  for (GstElement* element : chain) {
    if (!element) return false;
  }
  for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
    if (!gst_element_link(chain[i], chain[i + 1])) return false;
  }
  // States are synced from the sink upstream so each element runs before the one feeding it. The
  // decoder's pad is linked last, so no data enters a half-started branch.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) gst_element_sync_state_with_parent(*it);
  GstPad* sinkPad = gst_element_get_static_pad(chain.front(), "sink");
  const bool linked = gst_pad_link(pad, sinkPad) == GST_PAD_LINK_OK;
  gst_object_unref(sinkPad);
  return linked;
}

// Converts to BGRx for the appsink. The sink syncs to the clock only when paced, and max-buffers 2
// bounds how many frames wait. Width and height stay unchanged if the caps lack them.
bool AddVideoBranch(State* state, GstPad* pad, const GstStructure* structure) {
  GstElement* convert = state->Make("videoconvert");
  GstElement* sink = state->Make("appsink");
  if (!convert || !sink) return false;
  GstCaps* caps = gst_caps_from_string("video/x-raw,format=BGRx");
  g_object_set(sink, "caps", caps, "sync", state->paced ? TRUE : FALSE, "max-buffers", 2u, nullptr);
  gst_caps_unref(caps);
  GstAppSinkCallbacks callbacks{};
  callbacks.new_preroll = OnPreroll;
  callbacks.new_sample = OnSample;
  gst_app_sink_set_callbacks(GST_APP_SINK(sink), &callbacks, state, nullptr);
  WatchRendered(state, sink);
  // The callbacks and the rendered probe are installed before linking, so the first buffer is
  // already seen.
  if (!LinkBranch(pad, {convert, sink})) return false;
  std::lock_guard guard(state->lock);
  state->facts.video = true;
  gst_structure_get_int(structure, "width", &state->facts.width);
  gst_structure_get_int(structure, "height", &state->facts.height);
  return true;
}

// MakeAudioSink does not add its element to the pipeline, so the sink is released by hand on
// failure and added to the bin here.
bool AddAudioBranch(State* state, GstPad* pad, const GstStructure* structure) {
  GstElement* convert = state->Make("audioconvert");
  GstElement* resample = state->Make("audioresample");
  GstElement* format = state->Make("capsfilter");
  GstElement* volume = state->Make("volume");
  GstElement* sink = MakeAudioSink(state->paced);
  if (!convert || !resample || !format || !volume || !sink) {
    if (sink) gst_object_unref(sink);
    return false;
  }
  gst_bin_add(GST_BIN(state->pipeline), sink);
  // Samples as floats, so that the volume stage and the level probe see one format.
  GstCaps* caps = gst_caps_from_string("audio/x-raw,format=F32LE");
  g_object_set(format, "caps", caps, nullptr);
  gst_caps_unref(caps);
  GstPad* volumeOut = gst_element_get_static_pad(volume, "src");
  gst_pad_add_probe(volumeOut, GST_PAD_PROBE_TYPE_BUFFER, OnAudioLevel, state, nullptr);
  gst_object_unref(volumeOut);
  WatchRendered(state, sink);
  {
    std::lock_guard guard(state->lock);
    // The level is applied and the element recorded in one critical section, so a concurrent
    // SetVolume either reaches this element or has already stored the values read here.
    g_object_set(volume, "volume", GainForVolume(state->volume), "mute", state->muted ? TRUE : FALSE, nullptr);
    state->volumes.push_back(volume);
  }
  if (!LinkBranch(pad, {convert, resample, format, volume, sink})) return false;
  std::lock_guard guard(state->lock);
  state->facts.audio = true;
  gst_structure_get_int(structure, "rate", &state->facts.sampleRate);
  gst_structure_get_int(structure, "channels", &state->facts.channels);
  return true;
}

// Runs on a streaming thread for each decodebin output pad and chooses a branch by the caps'
// media-type prefix. Any other type, or a branch that fails, marks the graph partial instead of
// counting a branch.
void OnDecodedPad(GstElement*, GstPad* pad, gpointer data) {
  auto* state = static_cast<State*>(data);
  if (state->stopping) return;
  GstCaps* caps = gst_pad_get_current_caps(pad);
  // Current caps may not be set yet when the pad appears, so the pad's possible caps are queried
  // instead.
  if (!caps) caps = gst_pad_query_caps(pad, nullptr);
  const GstStructure* structure = gst_caps_get_structure(caps, 0);
  const std::string kind = structure ? gst_structure_get_name(structure) : "";
  bool linked = false;
  if (kind.rfind("video/", 0) == 0) linked = AddVideoBranch(state, pad, structure);
  if (kind.rfind("audio/", 0) == 0) linked = AddAudioBranch(state, pad, structure);
  gst_caps_unref(caps);
  if (!linked) {
    state->MarkPartial();
    return;
  }
  std::lock_guard guard(state->lock);
  ++state->branches;
}

// decodebin found no decoder for a stream.
void OnUnknownType(GstElement*, GstPad*, GstCaps*, gpointer data) { static_cast<State*>(data)->MarkPartial(); }

// A decoder for one compressed stream (or the whole entry), linked from `upstream`.
bool AddDecoder(State* state, GstPad* upstream) {
  // The decodebin is synced to the pipeline's state before linking, so it can accept data at once.
  // It is used straight after the source or once per demuxer output.
  GstElement* decoder = state->Make("decodebin");
  if (!decoder) return false;
  g_signal_connect(decoder, "pad-added", G_CALLBACK(OnDecodedPad), state);
  g_signal_connect(decoder, "unknown-type", G_CALLBACK(OnUnknownType), state);
  gst_element_sync_state_with_parent(decoder);
  GstPad* sinkPad = gst_element_get_static_pad(decoder, "sink");
  const bool linked = gst_pad_link(upstream, sinkPad) == GST_PAD_LINK_OK;
  gst_object_unref(sinkPad);
  return linked;
}

// Demuxer pads appear while streaming; each gets its own decodebin.
void OnDemuxOutput(GstElement*, GstPad* pad, gpointer data) {
  auto* state = static_cast<State*>(data);
  if (state->stopping) return;
  if (!AddDecoder(state, pad)) state->MarkPartial();
}

// A synchronous handler that runs on whichever thread posts the message. Every message is dropped,
// so nothing queues on the bus, and while stopping nothing is handled at all.
GstBusSyncReply OnBusMessage(GstBus*, GstMessage* message, gpointer data) {
  auto* state = static_cast<State*>(data);
  if (state->stopping) return GST_BUS_DROP;
  switch (GST_MESSAGE_TYPE(message)) {
    case GST_MESSAGE_ASYNC_DONE:
      // Only the pipeline's own ASYNC_DONE counts as preroll; single elements post theirs too.
      if (GST_MESSAGE_SRC(message) == GST_OBJECT(state->pipeline)) {
        {
          std::lock_guard guard(state->lock);
          state->prerolled = true;
        }
        state->changed.notify_all();
      }
      break;
    case GST_MESSAGE_EOS:
      // End of stream becomes EC_COMPLETE only once Build has handed out the graph.
      if (state->built && state->callbacks.mediaEvent) state->callbacks.mediaEvent(EC_COMPLETE);
      break;
    case GST_MESSAGE_ERROR: {
      GError* error = nullptr;
      gchar* debug = nullptr;
      gst_message_parse_error(message, &error, &debug);
      // The error domain decides the result, and the message text is kept as detail; the debug
      // string is discarded.
      state->Fail(ResultForError(error), error->message ? error->message : "");
      g_error_free(error);
      g_free(debug);
      break;
    }
    case GST_MESSAGE_ELEMENT:
      // A missing-plugin element message means some stream will not play, so the graph is marked
      // partial.
      if (gst_is_missing_plugin_message(message)) state->MarkPartial();
      break;
    default:
      break;
  }
  return GST_BUS_DROP;
}

}  // namespace

// call_once keeps gst_init and the element registration to a single run per process, even when
// callers race.
void EnsureMediaFramework() {
  static std::once_flag once;
  std::call_once(once, [] {
    gst_init(nullptr, nullptr);
    RegisterPackageSourceElement();
  });
}

// Treats volume as hundredths of a decibel, at most 0; anything above 0 is clamped to unity gain.
// For example, -2000 gives 0.1, -6000 gives 0.001, and -10000 or below is silent.
double GainForVolume(int volume) {
  if (volume <= -10000) return 0.0;
  return std::pow(10.0, std::min(volume, 0) / 2000.0);
}

HRESULT MediaGraph::Build(const MediaGraphRequest& request, Callbacks callbacks, std::unique_ptr<MediaGraph>& graph,
                          std::string* failureDetail) {
  // The caller's graph is cleared first, so every failure leaves it empty.
  graph.reset();
  if (failureDetail) failureDetail->clear();
  if (request.isQuickTime) return E_FAIL;  // QuickTime entries are never played
  auto filter = std::make_shared<TCSourceFilter>();
  // A load failure returns before the media framework is even initialised.
  if (const HRESULT hr = filter->Load(request.path, request.start, request.length, request.encrypted,
                                      request.passphraseAnsi, request.enhanced);
      Failed(hr)) {
    return hr;
  }
  EnsureMediaFramework();

  auto state = std::make_unique<State>();
  State* s = state.get();
  s->filter = filter;
  s->callbacks = std::move(callbacks);
  s->paced = request.paced;
  s->muted = request.muted;
  s->volume = request.volume;
  s->pipeline = gst_pipeline_new("media");
  // From here `made` owns the state and the pipeline. Any early return destroys it through
  // ~MediaGraph, which stops the pipeline and removes the bus handler.
  std::unique_ptr<MediaGraph> made(new MediaGraph(std::move(state)));
  GstBus* bus = gst_pipeline_get_bus(GST_PIPELINE(s->pipeline));
  // The handler gets the raw state pointer, which stays valid while `made` or the returned graph
  // lives.
  gst_bus_set_sync_handler(bus, OnBusMessage, s, nullptr);
  gst_object_unref(bus);

  // The source element reads through the shared filter, and State keeps its own reference for
  // ReadStatistics and PlainLength.
  GstElement* source = MakePackageSourceElement(filter, "Source");
  gst_bin_add(GST_BIN(s->pipeline), source);
  GstPad* sourcePad = gst_element_get_static_pad(source, "src");
  bool connected = false;
  if (request.isWindowsMedia) {
    GstElement* demuxer = MakeWMFDemuxFilter("Demuxer");
    if (demuxer) {
      gst_bin_add(GST_BIN(s->pipeline), demuxer);
      g_signal_connect(demuxer, "pad-added", G_CALLBACK(OnDemuxOutput), s);
      // The demuxer links at element level; its outputs are wired later in OnDemuxOutput.
      connected = gst_element_link(source, demuxer);
    }
  } else {
    connected = AddDecoder(s, sourcePad);
  }
  gst_object_unref(sourcePad);
  if (!connected) return VFW_E_CANNOT_RENDER;

  // Going to PAUSED prerolls asynchronously. The wait ends on ASYNC_DONE, an error or the timeout.
  gst_element_set_state(s->pipeline, GST_STATE_PAUSED);
  {
    std::unique_lock guard(s->lock);
    const bool settled = s->changed.wait_for(guard, std::chrono::milliseconds(kPrerollTimeoutMs),
                                             [s] { return s->prerolled || s->error != S_OK; });
    // The checks run in order: a recorded error wins even after preroll, then the timeout, then a
    // partial render, then no branch at all. Each of these returns without handing out a graph.
    if (s->error != S_OK) {
      if (failureDetail) *failureDetail = s->errorDetail;
      return s->error;
    }
    if (!settled) return VFW_E_TIMEOUT;
    if (s->partial) return VFW_S_PARTIAL_RENDER;
    if (s->branches == 0) return VFW_E_CANNOT_RENDER;
  }
  // Set only after every check passes, which enables media events from the bus and from Fail.
  s->built = true;
  graph = std::move(made);
  return S_OK;
}

MediaGraph::MediaGraph(std::unique_ptr<State> state) : state_(std::move(state)) {}

// Raising stopping first turns every callback into a no-op before the pipeline stops. The bus
// handler is removed only after NULL. The final unref frees every element, including those in
// volumes.
MediaGraph::~MediaGraph() {
  state_->stopping = true;
  // Reaching NULL joins every streaming thread; no callback can run after this.
  gst_element_set_state(state_->pipeline, GST_STATE_NULL);
  GstBus* bus = gst_pipeline_get_bus(GST_PIPELINE(state_->pipeline));
  gst_bus_set_sync_handler(bus, nullptr, nullptr, nullptr);
  gst_object_unref(bus);
  gst_object_unref(state_->pipeline);
}

// State changes are asynchronous; this returns before playback starts.
void MediaGraph::Run() { gst_element_set_state(state_->pipeline, GST_STATE_PLAYING); }

void MediaGraph::Pause() { gst_element_set_state(state_->pipeline, GST_STATE_PAUSED); }

// True only when preroll happens with no error recorded. Since errors are never cleared, every
// wait after a failure returns false. After Seek, it waits for the next preroll.
bool MediaGraph::WaitUntilPrerolled(int timeoutMs) {
  std::unique_lock guard(state_->lock);
  return state_->changed.wait_for(guard, std::chrono::milliseconds(timeoutMs),
                                  [this] { return state_->prerolled || state_->error != S_OK; }) &&
         state_->error == S_OK;
}

// The values are stored before being applied, so audio branches added later read them too.
void MediaGraph::SetVolume(bool muted, int volume) {
  std::lock_guard guard(state_->lock);
  state_->muted = muted;
  state_->volume = volume;
  for (GstElement* element : state_->volumes) {
    g_object_set(element, "volume", GainForVolume(volume), "mute", muted ? TRUE : FALSE, nullptr);
  }
}

bool MediaGraph::Seek(double seconds) {
  {
    std::lock_guard guard(state_->lock);
    // Cleared before the flushing seek, so a following WaitUntilPrerolled waits for the seek's own
    // ASYNC_DONE instead of an earlier one.
    state_->prerolled = false;
  }
  // Negative times clamp to 0. For example, 1.5 s becomes 1 500 000 000 ns.
  const auto position = static_cast<gint64>(std::max(0.0, seconds) * GST_SECOND);
  return gst_element_seek_simple(state_->pipeline, GST_FORMAT_TIME,
                                 static_cast<GstSeekFlags>(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE),
                                 position) != FALSE;
}

double MediaGraph::Position() const {
  gint64 position = 0;
  // When the pipeline cannot report a position, the time of the last rendered buffer stands in.
  if (gst_element_query_position(state_->pipeline, GST_FORMAT_TIME, &position) && position >= 0) {
    return static_cast<double>(position) * kNanosecond;
  }
  return LastRenderedTime();
}

double MediaGraph::Duration() const {
  gint64 duration = 0;
  // Returns 0 when the duration is unknown.
  if (gst_element_query_duration(state_->pipeline, GST_FORMAT_TIME, &duration) && duration >= 0) {
    return static_cast<double>(duration) * kNanosecond;
  }
  return 0.0;
}

double MediaGraph::LastRenderedTime() const {
  std::lock_guard guard(state_->lock);
  return state_->lastRendered;
}

MediaStreamFacts MediaGraph::Facts() const {
  std::lock_guard guard(state_->lock);
  return state_->facts;
}

HRESULT MediaGraph::PlaybackError() const {
  std::lock_guard guard(state_->lock);
  return state_->error;
}

std::string MediaGraph::PlaybackErrorDetail() const {
  std::lock_guard guard(state_->lock);
  return state_->errorDetail;
}

// Both statistics and length come from the filter loaded in Build.
SourceReadStatistics MediaGraph::ReadStatistics() const { return state_->filter->Statistics(); }

std::int64_t MediaGraph::PlainLength() const { return state_->filter->Length(); }

}  // namespace velmorax
