#pragma once
// An image effect as the host holds it: the plug-in descriptor (Describe),
// a descriptor per context (DescribeInContext) or an instance, each with its
// property set, parameter set and clips.
#include <memory>
#include <string>
#include <vector>

#include "platform/ofx/ofx_image_effect.h"
#include "tools/ofx_host/clip.h"
#include "tools/ofx_host/host_object.h"
#include "tools/ofx_host/param_set.h"
#include "tools/ofx_host/property_set.h"

namespace zt1::ofxhost {

enum class effect_role { plugin_descriptor, context_descriptor, instance };

class effect : public host_object {
public:
    static constexpr object_kind kind = object_kind::effect;

    effect(effect_role role, std::string context);
    // A context descriptor starts with what Describe put on the plug-in descriptor.
    static std::unique_ptr<effect> context_descriptor_of(const effect& plugin_descriptor, const std::string& context);
    // An instance of a context descriptor: its clips and parameters, defaults as values.
    static std::unique_ptr<effect> instance_of(const effect& context_descriptor);

    OfxImageEffectHandle handle() { return reinterpret_cast<OfxImageEffectHandle>(static_cast<host_object*>(this)); }
    property_set& properties() { return properties_; }
    param_set& params() { return params_; }
    effect_role role() const { return role_; }
    const std::string& context() const { return context_; }

    // clipDefine: descriptors only; a second clip of one name is refused.
    OfxStatus define_clip(const char* name, clip** defined);
    clip* find_clip(const std::string& name) const;
    clip& clip_at(const std::string& name) const;
    std::vector<clip*> clips() const;

    // The plug-in's kOfxPropInstanceData.
    void* instance_data() const { return properties_.pointer(kOfxPropInstanceData); }

private:
    effect_role role_;
    std::string context_;
    property_set properties_;
    param_set params_;
    std::vector<std::unique_ptr<clip>> clips_;
};

}  // namespace zt1::ofxhost
