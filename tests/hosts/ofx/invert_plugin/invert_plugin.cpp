// A tiny OpenFX plug-in that the test host is tested against: it inverts the
// colour of its source (blended by "Amount", tinted by "Tint", off when
// "Enabled" is 0), declares a few parameters of each value convention and
// addresses image rows by their row bytes.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>

#include "framework/export.h"
#include "platform/ofx/ofx_image_effect.h"
#include "platform/ofx/ofx_interact.h"
#include "platform/ofx/ofx_memory.h"
#include "platform/ofx/ofx_message.h"
#include "platform/ofx/ofx_multithread.h"
#include "platform/ofx/ofx_property.h"

namespace {

// Filled by set_host, which the host calls through the plug-in record; load refuses with
// kOfxStatErrMissingHostFeature while it is still null.
OfxHost* host = nullptr;
// Suite pointers filled by load; only props, effects and params must be non-null for load to
// succeed, so memory and messages are checked before each use.
const OfxPropertySuiteV1* props = nullptr;
const OfxImageEffectSuiteV1* effects = nullptr;
const OfxParameterSuiteV1* params = nullptr;
const OfxMemorySuiteV1* memory = nullptr;
const OfxMessageSuiteV1* messages = nullptr;

// Per-instance block, placed in memory from the memory suite or from operator new, and reached
// again through the kOfxPropInstanceData pointer.
struct instance_data {
    // Length of the "State" custom parameter's text when the instance was created, or 0 if it
    // could not be read or was null.
    std::size_t state_length = 0;
};

void set_host(OfxHost* h) { host = h; }

// Fetches every suite at version 1, in the order the lifecycle test checks in the host's log.
OfxStatus load()
{
    if (!host) return kOfxStatErrMissingHostFeature;
    effects = static_cast<const OfxImageEffectSuiteV1*>(host->fetchSuite(host->host, kOfxImageEffectSuite, 1));
    props = static_cast<const OfxPropertySuiteV1*>(host->fetchSuite(host->host, kOfxPropertySuite, 1));
    params = static_cast<const OfxParameterSuiteV1*>(host->fetchSuite(host->host, kOfxParameterSuite, 1));
    memory = static_cast<const OfxMemorySuiteV1*>(host->fetchSuite(host->host, kOfxMemorySuite, 1));
    host->fetchSuite(host->host, kOfxMultiThreadSuite, 1);
    messages = static_cast<const OfxMessageSuiteV1*>(host->fetchSuite(host->host, kOfxMessageSuite, 1));
    host->fetchSuite(host->host, kOfxInteractSuite, 1);
    // Only the image-effect, property and parameter suites decide the result; a host without
    // memory or message suites still loads the plug-in.
    return effects && props && params ? kOfxStatOK : kOfxStatErrMissingHostFeature;
}

// Sets the plug-in-wide properties on the descriptor; any failure of the individual property
// writes is ignored.
OfxStatus describe(OfxImageEffectHandle effect)
{
    OfxPropertySetHandle p = nullptr;
    if (OfxStatus s = effects->getPropertySet(effect, &p); s != kOfxStatOK) return s;
    props->propSetString(p, kOfxPropLabel, 0, "Invert");
    props->propSetString(p, kOfxImageEffectPluginPropGrouping, 0, "Lumivex Tests");
    props->propSetString(p, kOfxImageEffectPropSupportedContexts, 0, kOfxImageEffectContextFilter);
    // These three depths are the only ones view_of maps to a bit count, so read and write never
    // see another depth.
    const char* depths[] = {kOfxBitDepthByte, kOfxBitDepthShort, kOfxBitDepthFloat};
    props->propSetStringN(p, kOfxImageEffectPropSupportedPixelDepths, 3, depths);
    props->propSetString(p, kOfxImageEffectPluginRenderThreadSafety, 0, kOfxImageEffectRenderFullySafe);
    props->propSetInt(p, kOfxImageEffectPropSupportsMultipleClipDepths, 0, 0);
    return kOfxStatOK;
}

// Defines Output before Source, the order the host's clip list keeps, and restricts both to RGBA,
// which render relies on when it touches channels 0 to 3.
OfxStatus describe_in_context(OfxImageEffectHandle effect)
{
    OfxPropertySetHandle clip = nullptr;
    for (const char* name : {kOfxImageEffectOutputClipName, kOfxImageEffectSimpleSourceClipName}) {
        if (OfxStatus s = effects->clipDefine(effect, name, &clip); s != kOfxStatOK) return s;
        props->propSetString(clip, kOfxImageEffectPropSupportedComponents, 0, kOfxImageComponentRGBA);
    }
    OfxParamSetHandle set = nullptr;
    if (OfxStatus s = effects->getParamSet(effect, &set); s != kOfxStatOK) return s;
    OfxPropertySetHandle p = nullptr;
    // Each definition is checked on its own: a parameter that fails to define just gets no
    // properties, and the action still returns kOfxStatOK.
    if (params->paramDefine(set, kOfxParamTypeDouble, "Amount", &p) == kOfxStatOK) {
        props->propSetDouble(p, kOfxParamPropDefault, 0, 1.0);
        props->propSetDouble(p, kOfxParamPropMin, 0, 0.0);
        props->propSetDouble(p, kOfxParamPropMax, 0, 1.0);
    }
    if (params->paramDefine(set, kOfxParamTypeInteger, "Offset", &p) == kOfxStatOK) {
        props->propSetInt(p, kOfxParamPropDefault, 0, 0);
        props->propSetInt(p, kOfxParamPropMin, 0, -255);
        props->propSetInt(p, kOfxParamPropMax, 0, 255);
    }
    // A boolean default is written as an int, 1 meaning on.
    if (params->paramDefine(set, kOfxParamTypeBoolean, "Enabled", &p) == kOfxStatOK)
        props->propSetInt(p, kOfxParamPropDefault, 0, 1);
    if (params->paramDefine(set, kOfxParamTypeRGBA, "Tint", &p) == kOfxStatOK) {
        // White makes the tint multiply in render a no-op by default.
        const double white[] = {1.0, 1.0, 1.0, 1.0};
        props->propSetDoubleN(p, kOfxParamPropDefault, 4, white);
    }
    // Hidden, saved parameter whose text create_instance measures.
    if (params->paramDefine(set, kOfxParamTypeCustom, "State", &p) == kOfxStatOK) {
        props->propSetInt(p, kOfxParamPropSecret, 0, 1);
        props->propSetInt(p, kOfxParamPropPersistant, 0, 1);
    }
    if (params->paramDefine(set, kOfxParamTypePushButton, "Reset", &p) == kOfxStatOK)
        props->propSetString(p, kOfxPropLabel, 0, "Reset all");
    return kOfxStatOK;
}

// Looks a parameter up by name on the instance's own parameter set; returns null if either the set
// or the name lookup fails.
OfxParamHandle param(OfxImageEffectHandle effect, const char* name)
{
    OfxParamSetHandle set = nullptr;
    OfxParamHandle handle = nullptr;
    if (effects->getParamSet(effect, &set) != kOfxStatOK) return nullptr;
    if (params->paramGetHandle(set, name, &handle, nullptr) != kOfxStatOK) return nullptr;
    return handle;
}

// Reads back the pointer create_instance stored; null if the property set or the pointer cannot be
// fetched.
instance_data* data_of(OfxImageEffectHandle effect)
{
    OfxPropertySetHandle p = nullptr;
    void* data = nullptr;
    if (effects->getPropertySet(effect, &p) != kOfxStatOK) return nullptr;
    if (props->propGetPointer(p, kOfxPropInstanceData, 0, &data) != kOfxStatOK) return nullptr;
    return static_cast<instance_data*>(data);
}

// Allocation and release must use the same allocator: memory is only written in load, so
// destroy_instance takes the same branch this call took.
OfxStatus create_instance(OfxImageEffectHandle effect)
{
    void* block = nullptr;
    if (memory) {
        if (OfxStatus s = memory->memoryAlloc(effect, sizeof(instance_data), &block); s != kOfxStatOK) return s;
    } else {
        block = ::operator new(sizeof(instance_data));
    }
    // Placement new gives state_length its default 0 before the optional read below.
    auto* data = new (block) instance_data;
    char* state = nullptr;
    // A missing handle, a failed read or a null string all leave state_length at 0; for "c3RhdGU="
    // it would be 8.
    if (OfxParamHandle h = param(effect, "State"); h && params->paramGetValue(h, &state) == kOfxStatOK && state)
        data->state_length = std::strlen(state);
    OfxPropertySetHandle p = nullptr;
    effects->getPropertySet(effect, &p);
    return props->propSetPointer(p, kOfxPropInstanceData, 0, data);
}

// Runs the destructor, then frees through the memory suite or operator delete to match
// create_instance; without stored data it reports kOfxStatErrBadHandle.
OfxStatus destroy_instance(OfxImageEffectHandle effect)
{
    instance_data* data = data_of(effect);
    if (!data) return kOfxStatErrBadHandle;
    data->~instance_data();
    if (memory)
        memory->memoryFree(data);
    else
        ::operator delete(data);
    return kOfxStatOK;
}

// Only the "Reset" button acts; a change to any other parameter, such as "Offset", returns
// kOfxStatOK having written nothing.
OfxStatus instance_changed(OfxImageEffectHandle effect, OfxPropertySetHandle in_args)
{
    char* name = nullptr;
    if (OfxStatus s = props->propGetString(in_args, kOfxPropName, 0, &name); s != kOfxStatOK) return s;
    if (std::strcmp(name, "Reset") != 0) return kOfxStatOK;
    // Restores Amount and Enabled to their defaults; Offset and Tint keep their values.
    params->paramSetValue(param(effect, "Amount"), 1.0);
    params->paramSetValue(param(effect, "Enabled"), 1);
    // With name "Reset" the posted text reads "Reset was pressed".
    if (messages) messages->message(effect, kOfxMessageMessage, "reset", "%s was pressed", name);
    return kOfxStatOK;
}

// Window onto one image: data points at the pixel at (bounds.x1, bounds.y1), row_bytes is the
// signed stride between rows, and bits is the size of one channel.
struct image_view {
    unsigned char* data = nullptr;
    OfxRectI bounds{};
    std::ptrdiff_t row_bytes = 0;
    int bits = 0;

    // Half-open bounds: x2 and y2 lie just outside the image.
    bool contains(int x, int y) const { return x >= bounds.x1 && x < bounds.x2 && y >= bounds.y1 && y < bounds.y2; }
    // bits / 2 is the bytes per four-channel pixel: 8 bits gives 4, 16 gives 8, 32 gives 16. With
    // x1 = 10, y1 = 20, 400 row bytes and 8 bits, pixel (12, 21) sits 1 * 400 + 2 * 4 = 408 bytes
    // in; a negative stride walks rows backwards.
    unsigned char* at(int x, int y) const
    {
        return data + static_cast<std::ptrdiff_t>(y - bounds.y1) * row_bytes +
               static_cast<std::ptrdiff_t>(x - bounds.x1) * (bits / 2);
    }
};

// Fills view from an image's properties and returns false for an unknown depth or a missing data
// pointer or bounds.
bool view_of(OfxPropertySetHandle image, image_view& view)
{
    char* depth = nullptr;
    void* data = nullptr;
    if (props->propGetString(image, kOfxImageEffectPropPixelDepth, 0, &depth) != kOfxStatOK) return false;
    if (std::strcmp(depth, kOfxBitDepthByte) == 0)
        view.bits = 8;
    else if (std::strcmp(depth, kOfxBitDepthShort) == 0)
        view.bits = 16;
    else if (std::strcmp(depth, kOfxBitDepthFloat) == 0)
        view.bits = 32;
    else
        return false;
    if (props->propGetPointer(image, kOfxImagePropData, 0, &data) != kOfxStatOK) return false;
    // Reads four ints straight into x1, y1, x2, y2, relying on OfxRectI holding them in that
    // order.
    if (props->propGetIntN(image, kOfxImagePropBounds, 4, &view.bounds.x1) != kOfxStatOK) return false;
    view.data = static_cast<unsigned char*>(data);
    int row_bytes = 0;
    // Without a row-bytes property the rows are taken as packed: 100 pixels wide at float depth
    // gives 100 * 16 = 1600 bytes.
    if (props->propGetInt(image, kOfxImagePropRowBytes, 0, &row_bytes) == kOfxStatOK)
        view.row_bytes = row_bytes;
    else
        view.row_bytes = static_cast<std::ptrdiff_t>(view.bounds.x2 - view.bounds.x1) * (view.bits / 2);
    return true;
}

// Integer channels are scaled to 0..1 (16-bit 65535 gives 1.0); float channels come back as
// stored. memcpy avoids unaligned 16- and 32-bit loads.
float read(const image_view& v, const unsigned char* p, int c)
{
    if (v.bits == 8) return p[c] / 255.0f;
    if (v.bits == 16) {
        std::uint16_t s;
        std::memcpy(&s, p + 2 * c, 2);
        return s / 65535.0f;
    }
    float f;
    std::memcpy(&f, p + 4 * c, 4);
    return f;
}

// Float channels are stored unclamped; integer channels are clamped to 0..1, NaN becomes 0, and
// the value is rounded, so 0.5 at 8 bits is 127.5 and is stored as 128.
void write(const image_view& v, unsigned char* p, int c, float value)
{
    if (v.bits == 32) {
        std::memcpy(p + 4 * c, &value, 4);
        return;
    }
    const float top = v.bits == 8 ? 255.0f : 65535.0f;
    const float scaled = std::roundf(std::clamp(std::isnan(value) ? 0.0f : value, 0.0f, 1.0f) * top);
    if (v.bits == 8) {
        p[c] = static_cast<unsigned char>(scaled);
    } else {
        auto s = static_cast<std::uint16_t>(scaled);
        std::memcpy(p + 2 * c, &s, 2);
    }
}

// The locals start at the parameters' defaults; the render window is the only input whose failed
// read aborts the action.
OfxStatus render(OfxImageEffectHandle effect, OfxPropertySetHandle in_args)
{
    double time = 0.0;
    OfxRectI window{};
    props->propGetDouble(in_args, kOfxPropTime, 0, &time);
    if (OfxStatus s = props->propGetIntN(in_args, kOfxImageEffectPropRenderWindow, 4, &window.x1); s != kOfxStatOK)
        return s;
    double amount = 1.0, tint[4] = {1.0, 1.0, 1.0, 1.0};
    int enabled = 1;
    params->paramGetValueAtTime(param(effect, "Amount"), time, &amount);
    params->paramGetValueAtTime(param(effect, "Enabled"), time, &enabled);
    params->paramGetValueAtTime(param(effect, "Tint"), time, &tint[0], &tint[1], &tint[2], &tint[3]);

    OfxImageClipHandle output_clip = nullptr, source_clip = nullptr;
    effects->clipGetHandle(effect, kOfxImageEffectOutputClipName, &output_clip, nullptr);
    effects->clipGetHandle(effect, kOfxImageEffectSimpleSourceClipName, &source_clip, nullptr);
    OfxPropertySetHandle output = nullptr, source = nullptr;
    OfxStatus status = kOfxStatOK;
    image_view out, in;
    // A failure to fetch either image gives kOfxStatFailed; an unusable depth gives
    // kOfxStatErrFormat. Either way, whatever was fetched is released below.
    if (effects->clipGetImage(output_clip, time, nullptr, &output) != kOfxStatOK ||
        effects->clipGetImage(source_clip, time, nullptr, &source) != kOfxStatOK) {
        status = kOfxStatFailed;
    } else if (!view_of(output, out) || !view_of(source, in)) {
        status = kOfxStatErrFormat;
    } else {
        const float a = static_cast<float>(amount);
        for (int y = window.y1; y < window.y2; ++y) {
            // Abort is checked once per row; stopping leaves the rest of the window unwritten and
            // still returns kOfxStatOK.
            if (effects->abort(effect)) break;
            for (int x = window.x1; x < window.x2; ++x) {
                // Pixels of the window outside either image are skipped, leaving the output there
                // untouched.
                if (!in.contains(x, y) || !out.contains(x, y)) continue;
                const unsigned char* from = in.at(x, y);
                unsigned char* to = out.at(x, y);
                for (int c = 0; c < 3; ++c) {
                    float v = read(in, from, c);
                    // Blends the inverse with the original by Amount and then tints: with a = 0.25
                    // and v = 0.2, 0.25 * 0.8 + 0.75 * 0.2 = 0.35 before the tint. When disabled,
                    // v is copied across depths unchanged.
                    if (enabled) v = (a * (1.0f - v) + (1.0f - a) * v) * static_cast<float>(tint[c]);
                    write(out, to, c, v);
                }
                // Alpha is copied through, never inverted or tinted.
                write(out, to, 3, read(in, from, 3));
            }
        }
    }
    if (source) effects->clipReleaseImage(source);
    if (output) effects->clipReleaseImage(output);
    return status;
}

// Dispatches on the action string; every unhandled action, made-up ones included, gets
// kOfxStatReplyDefault.
OfxStatus main_entry(const char* action, const void* handle, OfxPropertySetHandle in_args, OfxPropertySetHandle)
{
    auto effect = static_cast<OfxImageEffectHandle>(const_cast<void*>(handle));
    if (std::strcmp(action, kOfxActionLoad) == 0) return load();
    if (std::strcmp(action, kOfxActionUnload) == 0) return kOfxStatOK;
    if (std::strcmp(action, kOfxActionDescribe) == 0) return describe(effect);
    if (std::strcmp(action, kOfxImageEffectActionDescribeInContext) == 0) return describe_in_context(effect);
    if (std::strcmp(action, kOfxActionCreateInstance) == 0) return create_instance(effect);
    if (std::strcmp(action, kOfxActionDestroyInstance) == 0) return destroy_instance(effect);
    if (std::strcmp(action, kOfxActionInstanceChanged) == 0) return instance_changed(effect, in_args);
    if (std::strcmp(action, kOfxImageEffectActionRender) == 0) return render(effect, in_args);
    return kOfxStatReplyDefault;
}

// Identifier and version 2.3 are what the lifecycle test reads back after loading.
OfxPlugin plugin = {
    kOfxImageEffectPluginApi, kOfxImageEffectPluginApiVersion, "org.lumivex.test.invert", 2, 3, set_host, main_entry,
};

}  // namespace

extern "C" {

// Exactly one plug-in is exported.
LUMIVEX_EXPORT int OfxGetNumberOfPlugins(void) { return 1; }

// Only index 0 is valid; any other index yields null.
LUMIVEX_EXPORT OfxPlugin* OfxGetPlugin(int nth) { return nth == 0 ? &plugin : nullptr; }

}  // extern "C"
