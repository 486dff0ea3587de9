/*
 * Exposes one loaded TCSourceFilter to GStreamer as a byte-format GstBaseSrc subclass.
 * MakePackageSourceElement registers the type once, creates the element, then stores a heap-held
 * shared_ptr to the filter that Finalize deletes. Create trims each pulled range to the filter's
 * plain length and turns the filter's results into flow returns. Unlock and UnlockStop bracket a
 * flush so that reads blocked in the filter return during a seek.
 */
#include "media/PackageSourceElement.h"

#include <gst/base/gstbasesrc.h>

#include <algorithm>

// GLib's type macros expand to C casts.
#pragma GCC diagnostic ignored "-Wold-style-cast"

namespace {

struct VelmoraxSrc {
  GstBaseSrc parent;
  // A pointer to a shared_ptr, because GObject zero-fills instance memory and runs no C++
  // constructors; it stays null until MakePackageSourceElement sets it.
  std::shared_ptr<velmorax::TCSourceFilter>* filter;  // owned; set once before use
};

struct VelmoraxSrcClass {
  GstBaseSrcClass parent_class;
};

GType velmorax_src_get_type();
G_DEFINE_TYPE(VelmoraxSrc, velmorax_src, GST_TYPE_BASE_SRC)

velmorax::TCSourceFilter& FilterOf(GstBaseSrc* src) {
  // Valid only once the filter pointer is set, so every virtual method needs an element made by
  // MakePackageSourceElement.
  return **reinterpret_cast<VelmoraxSrc*>(src)->filter;
}

gboolean IsSeekable(GstBaseSrc*) { return TRUE; }

gboolean GetSize(GstBaseSrc* src, guint64* size) {
  *size = static_cast<guint64>(FilterOf(src).Length());
  return TRUE;
}

GstCaps* GetCaps(GstBaseSrc* src, GstCaps* filter) {
  const velmorax::MediaSubtype& subtype = FilterOf(src).Subtype();
  // An unrecognised subtype offers any caps, which leaves the type for downstream type finding to
  // decide.
  GstCaps* caps = subtype.Known() ? gst_caps_from_string(subtype.caps.c_str()) : gst_caps_new_any();
  if (filter) {
    // GST_CAPS_INTERSECT_FIRST keeps the order of the downstream filter's preferences in the
    // result.
    GstCaps* both = gst_caps_intersect_full(filter, caps, GST_CAPS_INTERSECT_FIRST);
    gst_caps_unref(caps);
    caps = both;
  }
  return caps;
}

GstFlowReturn Create(GstBaseSrc* src, guint64 offset, guint size, GstBuffer** out) {
  velmorax::TCSourceFilter& filter = FilterOf(src);
  const auto length = static_cast<guint64>(filter.Length());
  // For example, with a length of 1000, an offset of 960 and a size of 65536 gives a count of 40,
  // and an offset of 1000 ends the stream.
  if (offset >= length) return GST_FLOW_EOS;
  // Requests that reach past the end are shortened to end at the entry's end.
  const auto count = static_cast<guint>(std::min<guint64>(size, length - offset));
  GstBuffer* buffer = gst_buffer_new_allocate(nullptr, count, nullptr);
  if (!buffer) return GST_FLOW_ERROR;
  GstMapInfo map;
  gst_buffer_map(buffer, &map, GST_MAP_WRITE);
  const velmorax::HRESULT hr = filter.ReadAt(static_cast<std::int64_t>(offset), map.data, count);
  gst_buffer_unmap(buffer, &map);
  // The filter reports a wrong state while flushing, so a seek yields FLUSHING rather than posting
  // an element error.
  if (hr == velmorax::VFW_E_WRONG_STATE) {
    gst_buffer_unref(buffer);
    return GST_FLOW_FLUSHING;
  }
  if (velmorax::Failed(hr)) {
    gst_buffer_unref(buffer);
    GST_ELEMENT_ERROR(src, RESOURCE, READ, ("The media entry could not be read."),
                      ("read of %u bytes at %" G_GUINT64_FORMAT " failed", count, offset));
    return GST_FLOW_ERROR;
  }
  GST_BUFFER_OFFSET(buffer) = offset;
  GST_BUFFER_OFFSET_END(buffer) = offset + count;
  *out = buffer;
  return GST_FLOW_OK;
}

// Flushing: a seek interrupts the element; reads in flight return at once.
gboolean Unlock(GstBaseSrc* src) {
  FilterOf(src).BeginFlush();
  return TRUE;
}

gboolean UnlockStop(GstBaseSrc* src) {
  FilterOf(src).EndFlush();
  return TRUE;
}

void Finalize(GObject* object) {
  // Deleting the holder drops only this element's share, so the filter survives while other owners
  // keep theirs.
  delete reinterpret_cast<VelmoraxSrc*>(object)->filter;
  G_OBJECT_CLASS(velmorax_src_parent_class)->finalize(object);
}

GstStaticPadTemplate kSrcTemplate = GST_STATIC_PAD_TEMPLATE("src", GST_PAD_SRC, GST_PAD_ALWAYS, GST_STATIC_CAPS_ANY);

void velmorax_src_class_init(VelmoraxSrcClass* klass) {
  auto* objectClass = G_OBJECT_CLASS(klass);
  auto* elementClass = GST_ELEMENT_CLASS(klass);
  auto* baseClass = GST_BASE_SRC_CLASS(klass);
  objectClass->finalize = Finalize;
  gst_element_class_add_static_pad_template(elementClass, &kSrcTemplate);
  gst_element_class_set_static_metadata(elementClass, "Velmorax package source", "Source",
                                        "Serves one media entry of a presentation package", "Velmorax");
  baseClass->is_seekable = IsSeekable;
  baseClass->get_size = GetSize;
  baseClass->get_caps = GetCaps;
  baseClass->create = Create;
  baseClass->unlock = Unlock;
  baseClass->unlock_stop = UnlockStop;
}

void velmorax_src_init(VelmoraxSrc* self) {
  self->filter = nullptr;
  // Byte format makes the offsets in Create plain byte positions within the entry.
  gst_base_src_set_format(GST_BASE_SRC(self), GST_FORMAT_BYTES);
  gst_base_src_set_blocksize(GST_BASE_SRC(self), 64 * 1024);
}

}  // namespace

namespace velmorax {

void RegisterPackageSourceElement() {
  // The function-local static makes registration happen once, even when the first calls race.
  static const bool registered =
      gst_element_register(nullptr, "velmoraxsrc", GST_RANK_NONE, velmorax_src_get_type()) != FALSE;
  (void)registered;
}

GstElement* MakePackageSourceElement(std::shared_ptr<TCSourceFilter> filter, const char* name) {
  RegisterPackageSourceElement();
  GstElement* element = GST_ELEMENT(g_object_new(velmorax_src_get_type(), "name", name, nullptr));
  // Set after g_object_new returns, which is before the element can be linked or started.
  reinterpret_cast<VelmoraxSrc*>(element)->filter = new std::shared_ptr<TCSourceFilter>(std::move(filter));
  return element;
}

}  // namespace velmorax
