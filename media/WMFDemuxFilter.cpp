/*
 * Builds the Windows Media demultiplexer bin around an asfdemux element and keeps a DemuxState on
 * the bin as object data. Each stream pad the demultiplexer adds goes through a new queue to a
 * numbered ghost output. A probe on that output lets seeks pass from one output only and clamps
 * their rate. The state's mutex guards the output counter and the seeking pad, because pads are
 * added and seeks arrive on GStreamer's threads.
 */
#include "media/WMFDemuxFilter.h"

#include <mutex>
#include <string>

#pragma GCC diagnostic ignored "-Wold-style-cast"  // GLib's type macros expand to C casts

namespace velmorax {
namespace {

// Per-bin state, kept on the bin as object data.
struct DemuxState {
  std::mutex lock;
  GstPad* seekingPad = nullptr;  // not owned: the bin owns its pads
  int outputs = 0;
};

DemuxState& StateOf(GstElement* bin) {
  // Valid only for bins made by MakeWMFDemuxFilter, which attaches this data; the data lives until
  // the bin is finalised.
  return *static_cast<DemuxState*>(g_object_get_data(G_OBJECT(bin), "velmorax-demux-state"));
}

GstEvent* ClampedSeek(GstEvent* seek) {
  gdouble rate = 1.0;
  GstFormat format = GST_FORMAT_TIME;
  GstSeekFlags flags = GST_SEEK_FLAG_NONE;
  GstSeekType startType = GST_SEEK_TYPE_NONE, stopType = GST_SEEK_TYPE_NONE;
  gint64 start = 0, stop = 0;
  gst_event_parse_seek(seek, &rate, &format, &flags, &startType, &start, &stopType, &stop);
  const double clamped = ClampPlaybackRate(rate);
  // A rate already in range lets the original event pass untouched.
  if (clamped == rate) return seek;
  GstEvent* replacement = gst_event_new_seek(clamped, format, flags, startType, start, stopType, stop);
  // The replacement keeps the original's sequence number, so it remains the same seek for anything
  // that tracks sequence numbers.
  gst_event_set_seqnum(replacement, gst_event_get_seqnum(seek));
  gst_event_unref(seek);
  return replacement;
}

GstPadProbeReturn OnUpstreamEvent(GstPad* pad, GstPadProbeInfo* info, gpointer data) {
  GstEvent* event = GST_PAD_PROBE_INFO_EVENT(info);
  if (GST_EVENT_TYPE(event) != GST_EVENT_SEEK) return GST_PAD_PROBE_OK;
  DemuxState& state = StateOf(GST_ELEMENT(data));
  {
    std::lock_guard guard(state.lock);
    if (!state.seekingPad) state.seekingPad = pad;
    if (state.seekingPad != pad) return GST_PAD_PROBE_DROP;  // accepted: the seeking output carries it
  }
  // The probe hands back the event through info->data, so the replacement takes the original's
  // place; ClampedSeek has already released the original's reference.
  info->data = ClampedSeek(event);
  return GST_PAD_PROBE_OK;
}

void OnDemuxPadAdded(GstElement*, GstPad* demuxPad, gpointer data) {
  auto* bin = GST_ELEMENT(data);
  DemuxState& state = StateOf(bin);
  int index = 0;
  {
    std::lock_guard guard(state.lock);
    // Taken under the lock so two streams never share an index: the first pad becomes src_0 and
    // the second src_1.
    index = state.outputs++;
  }
  GstElement* queue = gst_element_factory_make("queue", nullptr);
  gst_bin_add(GST_BIN(bin), queue);
  GstPad* queueSink = gst_element_get_static_pad(queue, "sink");
  gst_pad_link(demuxPad, queueSink);
  gst_object_unref(queueSink);
  // Brings the new queue to the bin's current state; a queue added to a bin that is already
  // running would otherwise stay in its initial state.
  gst_element_sync_state_with_parent(queue);

  GstPad* queueSrc = gst_element_get_static_pad(queue, "src");
  const std::string name = "src_" + std::to_string(index);
  GstPad* output = gst_ghost_pad_new(name.c_str(), queueSrc);
  gst_object_unref(queueSrc);
  gst_pad_add_probe(output, GST_PAD_PROBE_TYPE_EVENT_UPSTREAM, OnUpstreamEvent, bin, nullptr);
  // Activated before it is added, because a pad added to a running element must already be active
  // to pass data.
  gst_pad_set_active(output, TRUE);
  gst_element_add_pad(bin, output);
}

void OnNoMorePads(GstElement*, gpointer data) { gst_element_no_more_pads(GST_ELEMENT(data)); }

}  // namespace

// For example, 0.5 and 0 become 1, 12 becomes 10, -0.5 becomes -1 and -20 becomes -10, while 2 and
// -3 pass unchanged.
double ClampPlaybackRate(double rate) {
  if (rate >= 0.0 && rate < 1.0) return 1.0;  // includes 0, which is no rate at all
  if (rate > 10.0) return 10.0;
  if (rate < 0.0 && rate > -1.0) return -1.0;
  if (rate < -10.0) return -10.0;
  return rate;
}

GstElement* MakeWMFDemuxFilter(const char* name) {
  GstElement* demux = gst_element_factory_make("asfdemux", nullptr);
  // Null when no asfdemux element can be made; no bin is created then.
  if (!demux) return nullptr;
  GstElement* bin = gst_bin_new(name);
  g_object_set_data_full(G_OBJECT(bin), "velmorax-demux-state", new DemuxState,
                         [](gpointer state) { delete static_cast<DemuxState*>(state); });
  gst_bin_add(GST_BIN(bin), demux);
  GstPad* demuxSink = gst_element_get_static_pad(demux, "sink");
  gst_element_add_pad(bin, gst_ghost_pad_new("sink", demuxSink));
  gst_object_unref(demuxSink);
  g_signal_connect(demux, "pad-added", G_CALLBACK(OnDemuxPadAdded), bin);
  g_signal_connect(demux, "no-more-pads", G_CALLBACK(OnNoMorePads), bin);
  return bin;
}

}  // namespace velmorax
