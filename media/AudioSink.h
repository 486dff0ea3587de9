#pragma once
// The audio output. Paced playback probes the system's sinks (PulseAudio, then ALSA) and falls
// back to a fake sink that keeps the clock, so machines without a sound device play at the right
// speed. VELMORAX_AUDIO_SINK=fake skips the probing (tests). Unpaced playback (verification)
// swallows samples as fast as they come.
#include <gst/gst.h>

namespace velmorax {

GstElement* MakeAudioSink(bool paced);

}  // namespace velmorax
