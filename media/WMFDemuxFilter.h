#pragma once
// The Windows Media demultiplexer for ".wmv" and ".wma" entries: a bin around GStreamer's ASF
// demultiplexer, read in pull mode from the package source. It has one output per stream, each
// behind its own queue (an ASF demultiplexer whose outputs share one thread deadlocks in preroll
// with two streams). The first output that passes a seek becomes the seeking output: seeks from
// the others are accepted and dropped, so one seek reaches the demultiplexer once. Playback rates
// are clamped into the range the demultiplexer plays: between 0 and 1 becomes 1, above 10
// becomes 10, between -1 and 0 becomes -1, below -10 becomes -10.
#include <gst/gst.h>

namespace velmorax {

// A new demultiplexer bin with a "sink" pad; outputs "src_0", "src_1", … appear as streams are
// found, and no-more-pads follows the demultiplexer's.
GstElement* MakeWMFDemuxFilter(const char* name);

// The rate a seek is carried out at.
double ClampPlaybackRate(double rate);

}  // namespace velmorax
