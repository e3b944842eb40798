/*
 * Creates effects in three roles and links them. A plug-in descriptor gets the descriptor
 * defaults. context_descriptor_of copies every property written on it into a new per-context
 * descriptor. instance_of builds an instance with instance defaults, parameters instantiated from
 * the descriptor's and one instance clip per descriptor clip. Each effect owns its clips in
 * definition order and finds them by name with a linear search.
 */
#include "tools/ofx_host/effect.h"

#include <stdexcept>

namespace zt1::ofxhost {
namespace {

// What a plug-in may set on its descriptor, with the standard's defaults.
void declare_descriptor_properties(property_set& p)
{
    p.declare_string(kOfxPropType, {kOfxTypeImageEffect});
    p.declare_string(kOfxPropLabel, {""});
    p.declare_string(kOfxPropShortLabel, {""});
    p.declare_string(kOfxPropLongLabel, {""});
    p.declare_string(kOfxPropVersionLabel, {""});
    p.declare_int(kOfxPropVersion, {}, false);
    p.declare_string(kOfxPropPluginDescription, {""});
    p.declare_string(kOfxPluginPropFilePath, {""});
    p.declare_string(kOfxImageEffectPropSupportedContexts, {}, false);
    p.declare_string(kOfxImageEffectPropSupportedPixelDepths, {}, false);
    p.declare_string(kOfxImageEffectPluginPropGrouping, {""});
    p.declare_int(kOfxImageEffectPluginPropSingleInstance, {0});
    p.declare_string(kOfxImageEffectPluginRenderThreadSafety, {kOfxImageEffectRenderInstanceSafe});
    p.declare_int(kOfxImageEffectPluginPropHostFrameThreading, {1});
    p.declare_int(kOfxImageEffectPluginPropFieldRenderTwiceAlways, {1});
    p.declare_pointer(kOfxImageEffectPluginPropOverlayInteractV1, {nullptr});
    p.declare_int(kOfxImageEffectPropSupportsMultiResolution, {1});
    p.declare_int(kOfxImageEffectPropSupportsTiles, {1});
    p.declare_int(kOfxImageEffectPropTemporalClipAccess, {0});
    p.declare_int(kOfxImageEffectPropSupportsMultipleClipDepths, {0});
    p.declare_int(kOfxImageEffectPropSupportsMultipleClipPARs, {0});
    p.declare_string(kOfxImageEffectPropClipPreferencesSlaveParam, {}, false);
}

void declare_instance_properties(property_set& p, const std::string& context)
{
    p.declare_string(kOfxPropType, {kOfxTypeImageEffectInstance});
    p.declare_string(kOfxImageEffectPropContext, {context});
    p.declare_pointer(kOfxPropInstanceData, {nullptr});
    p.declare_double(kOfxImageEffectPropProjectSize, {1920.0, 1080.0});
    p.declare_double(kOfxImageEffectPropProjectOffset, {0.0, 0.0});
    p.declare_double(kOfxImageEffectPropProjectExtent, {1920.0, 1080.0});
    p.declare_double(kOfxImageEffectPropProjectPixelAspectRatio, {1.0});
    p.declare_double(kOfxImageEffectInstancePropEffectDuration, {100.0});
    p.declare_int(kOfxImageEffectInstancePropSequentialRender, {0});
    p.declare_double(kOfxImageEffectPropFrameRate, {25.0});
    p.declare_int(kOfxPropIsInteractive, {1});
    p.declare_int(kOfxImageEffectPropSupportsTiles, {1});
}

}  // namespace

effect::effect(effect_role role, std::string context)
    : host_object(kind)
    , role_(role)
    , context_(std::move(context))
    , properties_(role == effect_role::instance ? "effect instance" : "effect descriptor")
    , params_(role != effect_role::instance)
{
    // Context descriptors get the same descriptor defaults as the plug-in descriptor before any
    // copying.
    if (role == effect_role::instance)
        declare_instance_properties(properties_, context_);
    else
        declare_descriptor_properties(properties_);
}

std::unique_ptr<effect> effect::context_descriptor_of(const effect& plugin_descriptor, const std::string& context)
{
    auto made = std::make_unique<effect>(effect_role::context_descriptor, context);
    // Only properties the plug-in wrote are copied, each through the getter of its type, replacing
    // the default declared by the constructor. The plug-in descriptor's clips and parameters are
    // not copied.
    for (const auto& name : plugin_descriptor.properties_.written()) {
        // Copy what Describe set, so the context descriptor reads the same.
        const auto& from = plugin_descriptor.properties_;
        switch (from.type(name)) {
        case property_type::pointer: made->properties_.assign(name, from.pointers(name)); break;
        case property_type::string: made->properties_.assign(name, from.strings(name)); break;
        case property_type::real: made->properties_.assign(name, from.doubles(name)); break;
        case property_type::integer: made->properties_.assign(name, from.ints(name)); break;
        }
    }
    return made;
}

std::unique_ptr<effect> effect::instance_of(const effect& context_descriptor)
{
    // The instance keeps the descriptor's context, but its properties are the instance defaults,
    // not copies of the descriptor's.
    auto made = std::make_unique<effect>(effect_role::instance, context_descriptor.context_);
    made->params_.instantiate_from(context_descriptor.params_);
    // Instance clips are made in the descriptor's order, so clips() lists them the same way.
    for (const auto& c : context_descriptor.clips_) made->clips_.push_back(clip::instance_of(*c));
    return made;
}

OfxStatus effect::define_clip(const char* name, clip** defined)
{
    // The out-parameter is cleared first, so it is null on every failure.
    if (defined) *defined = nullptr;
    // The checks run in order: an instance gives BadHandle even for a null name, then a null name
    // gives Value, then a duplicate gives Exists. For example, defining "Source" a second time
    // returns kOfxStatErrExists and leaves *defined null.
    if (role_ == effect_role::instance) return kOfxStatErrBadHandle;
    if (!name) return kOfxStatErrValue;
    if (find_clip(name)) return kOfxStatErrExists;
    clips_.push_back(std::make_unique<clip>(name, true));
    if (defined) *defined = clips_.back().get();
    return kOfxStatOK;
}

clip* effect::find_clip(const std::string& name) const
{
    // Names must match exactly, and the first clip with that name is returned.
    for (const auto& c : clips_)
        if (c->name() == name) return c.get();
    return nullptr;
}

clip& effect::clip_at(const std::string& name) const
{
    if (auto* c = find_clip(name)) return *c;
    // Unlike find_clip, an unknown name throws std::out_of_range here instead of returning null.
    throw std::out_of_range("no clip " + name);
}

std::vector<clip*> effect::clips() const
{
    std::vector<clip*> list;
    // The pointers do not own their clips; the effect keeps ownership through clips_.
    for (const auto& c : clips_) list.push_back(c.get());
    return list;
}

}  // namespace zt1::ofxhost
