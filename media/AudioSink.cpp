#include "media/AudioSink.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

#pragma GCC diagnostic ignored "-Wold-style-cast"  // GLib's type macros expand to C casts

namespace velmorax {
namespace {

// A sink that reaches READY can open its device.
GstElement* TryDeviceSink(const char* factory) {
  GstElement* sink = gst_element_factory_make(factory, nullptr);
  if (!sink) return nullptr;
  if (gst_element_set_state(sink, GST_STATE_READY) == GST_STATE_CHANGE_FAILURE) {
    gst_element_set_state(sink, GST_STATE_NULL);
    gst_object_unref(sink);
    return nullptr;
  }
  gst_element_set_state(sink, GST_STATE_NULL);
  return sink;
}

GstElement* FakeSink(const char* factory, bool sync) {
  GstElement* sink = gst_element_factory_make(factory, nullptr);
  if (sink) g_object_set(sink, "sync", sync ? TRUE : FALSE, nullptr);
  return sink;
}

}  // namespace

GstElement* MakeAudioSink(bool paced) {
  if (!paced) return FakeSink("fakesink", false);
  const char* forced = std::getenv("VELMORAX_AUDIO_SINK");
  if (forced && std::strcmp(forced, "fake") == 0) return FakeSink("fakeaudiosink", true);

  // Probing a device costs a connection attempt; once none answered, later graphs skip it.
  static std::mutex lock;
  static bool noDevice = false;
  std::lock_guard guard(lock);
  if (!noDevice) {
    for (const char* factory : {"pulsesink", "alsasink"}) {
      if (GstElement* sink = TryDeviceSink(factory)) return sink;
    }
    noDevice = true;
  }
  return FakeSink("fakeaudiosink", true);
}

}  // namespace velmorax
