#pragma once
// The package source as a GStreamer source element ("velmoraxsrc"): random access in pull mode
// with a known size, so demultiplexers seek in the entry as they would in a file. It offers the
// caps of the subtype the check bytes recognised, or any caps (the pipeline finds the type).
// Registered in-process; no plugin file or registry entry is involved.
#include <memory>

#include <gst/gst.h>

#include "media/TCSourceFilter.h"

namespace velmorax {

// Registers the element type with GStreamer (once; gst_init must have run).
void RegisterPackageSourceElement();

// A new element serving `filter`, which must be loaded. The element shares the filter.
GstElement* MakePackageSourceElement(std::shared_ptr<TCSourceFilter> filter, const char* name);

}  // namespace velmorax
