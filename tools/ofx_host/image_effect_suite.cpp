/*
 * Implements the image-effect suite as free functions over opaque handles, each turned back into
 * its object with from_handle and answered kOfxStatErrBadHandle when the kind does not match. Most
 * calls are added to the current plugin_host's log before their arguments are checked, so refused
 * calls still appear. Image fetch, release and abort queries are forwarded to that host; image
 * memory is a tagged heap block whose lock count rises on lock and falls, never below zero, on
 * unlock.
 */
#include "tools/ofx_host/image_effect_suite.h"

#include <fmt/format.h>

#include <vector>

#include "tools/ofx_host/effect.h"
#include "tools/ofx_host/plugin_host.h"

namespace zt1::ofxhost {
namespace {

// Dereferences plugin_host::current() without a check, so a host must be current whenever a
// plug-in calls into this suite.
plugin_host& host() { return *plugin_host::current(); }

// Image memory: a block the plug-in locks to get at its bytes.
struct image_memory : host_object {
    static constexpr object_kind kind = object_kind::image_memory;
    explicit image_memory(std::size_t bytes) : host_object(kind), data(bytes) {}
    std::vector<unsigned char> data;
    int locks = 0;
};

OfxStatus get_property_set(OfxImageEffectHandle handle, OfxPropertySetHandle* properties)
{
    auto* e = from_handle<effect>(handle);
    host().log().add("getPropertySet");
    if (!e || !properties) return kOfxStatErrBadHandle;
    *properties = e->properties().handle();
    return kOfxStatOK;
}

OfxStatus get_param_set(OfxImageEffectHandle handle, OfxParamSetHandle* params)
{
    auto* e = from_handle<effect>(handle);
    host().log().add("getParamSet");
    if (!e || !params) return kOfxStatErrBadHandle;
    *params = e->params().handle();
    return kOfxStatOK;
}

OfxStatus clip_define(OfxImageEffectHandle handle, const char* name, OfxPropertySetHandle* properties)
{
    auto* e = from_handle<effect>(handle);
    host().log().add(fmt::format("clipDefine {}", name ? name : "(null)"));
    if (!e) return kOfxStatErrBadHandle;
    clip* defined = nullptr;
    OfxStatus status = e->define_clip(name, &defined);
    // The out-handle is written only on success, so a failed define leaves the caller's handle as
    // it was.
    if (status == kOfxStatOK && properties) *properties = defined->properties().handle();
    return status;
}

OfxStatus clip_get_handle(OfxImageEffectHandle handle, const char* name, OfxImageClipHandle* clip_handle,
                          OfxPropertySetHandle* properties)
{
    auto* e = from_handle<effect>(handle);
    host().log().add(fmt::format("clipGetHandle {}", name ? name : "(null)"));
    if (!e || !clip_handle) return kOfxStatErrBadHandle;
    // A null name is answered kOfxStatErrUnknown, like a name with no clip, rather than as a bad
    // handle.
    clip* found = name ? e->find_clip(name) : nullptr;
    if (!found) return kOfxStatErrUnknown;
    *clip_handle = found->handle();
    if (properties) *properties = found->properties().handle();
    return kOfxStatOK;
}

OfxStatus clip_get_property_set(OfxImageClipHandle handle, OfxPropertySetHandle* properties)
{
    auto* c = from_handle<clip>(handle);
    host().log().add("clipGetPropertySet");
    if (!c || !properties) return kOfxStatErrBadHandle;
    *properties = c->properties().handle();
    return kOfxStatOK;
}

OfxStatus clip_get_image(OfxImageClipHandle handle, OfxTime time, const OfxRectD* region, OfxPropertySetHandle* image)
{
    auto* c = from_handle<clip>(handle);
    host().log().add(fmt::format("clipGetImage {} {}", c ? c->name() : "(bad)", time));
    if (!c || !image) return kOfxStatErrBadHandle;
    return host().get_image(*c, time, region, image);
}

OfxStatus clip_release_image(OfxPropertySetHandle image)
{
    host().log().add("clipReleaseImage");
    return host().release_image(image);
}

OfxStatus clip_get_region_of_definition(OfxImageClipHandle handle, OfxTime, OfxRectD* bounds)
{
    auto* c = from_handle<clip>(handle);
    host().log().add("clipGetRegionOfDefinition");
    if (!c || !bounds) return kOfxStatErrBadHandle;
    // The time is ignored: the region is the bounds of the clip's current image, or an empty
    // rectangle at the origin when it has none.
    OfxRectI b = c->image() ? c->image()->bounds() : OfxRectI{0, 0, 0, 0};
    *bounds = OfxRectD{double(b.x1), double(b.y1), double(b.x2), double(b.y2)};
    return kOfxStatOK;
}

int abort_render(OfxImageEffectHandle)
{
    host().note_abort_call();
    host().log().add("abort");
    // The call is counted before the answer, so a test can see that a plug-in polled for abort
    // even when no abort was asked.
    return host().aborting() ? 1 : 0;
}

OfxStatus image_memory_alloc(OfxImageEffectHandle, size_t bytes, OfxImageMemoryHandle* memory)
{
    host().log().add(fmt::format("imageMemoryAlloc {}", bytes));
    if (!memory) return kOfxStatErrBadHandle;
    auto* block = new image_memory(bytes);
    *memory = reinterpret_cast<OfxImageMemoryHandle>(static_cast<host_object*>(block));
    return kOfxStatOK;
}

OfxStatus image_memory_free(OfxImageMemoryHandle memory)
{
    host().log().add("imageMemoryFree");
    auto* block = from_handle<image_memory>(memory);
    if (!block) return kOfxStatErrBadHandle;
    delete block;
    return kOfxStatOK;
}

OfxStatus image_memory_lock(OfxImageMemoryHandle memory, void** data)
{
    auto* block = from_handle<image_memory>(memory);
    if (!block || !data) return kOfxStatErrBadHandle;
    ++block->locks;
    *data = block->data.data();
    return kOfxStatOK;
}

OfxStatus image_memory_unlock(OfxImageMemoryHandle memory)
{
    auto* block = from_handle<image_memory>(memory);
    if (!block) return kOfxStatErrBadHandle;
    if (block->locks > 0) --block->locks;
    return kOfxStatOK;
}

// Positional initialisation: entries must follow the member order of OfxImageEffectSuiteV1.
const OfxImageEffectSuiteV1 suite = {
    get_property_set,      get_param_set,      clip_define,        clip_get_handle,
    clip_get_property_set, clip_get_image,     clip_release_image, clip_get_region_of_definition,
    abort_render,          image_memory_alloc, image_memory_free,  image_memory_lock,
    image_memory_unlock,
};

}  // namespace

const OfxImageEffectSuiteV1* image_effect_suite() { return &suite; }

}  // namespace zt1::ofxhost
