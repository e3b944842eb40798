// The describe and describe-in-context actions: the effect's properties, its
// two clips and its host parameters, taken from the describe-only component.
#include <initializer_list>
#include <memory>

#include "framework/iparameter_v1.h"
#include "ofx_plugins/ofx_actions.h"
#include "ofx_plugins/ofx_globals.h"
#include "ofx_plugins/ofx_host_interface.h"
#include "ofx_plugins/ofx_parameter_names.h"
#include "ofx_plugins/ofx_state_parameter.h"

namespace zt1 {

namespace {

// Parameters whose kind has no OpenFX type here are not defined. For numeric kinds the display
// range equals the hard limits.
void define_component_parameter(OfxParamSetHandle set, const std::shared_ptr<iparameter_v1>& parameter)
{
    const auto* props = ofx_property_suite;
    const std::string name = parameter->get_name();
    const parameter_descriptor d = parameter->get_descriptor();
    const bool hidden = (parameter->get_flags() & parameter_flag_hidden) != 0;
    const char* type = nullptr;
    switch (d.kind) {
    case parameter_kind_continuous: type = kOfxParamTypeDouble; break;
    case parameter_kind_integral: type = kOfxParamTypeInteger; break;
    case parameter_kind_boolean: type = kOfxParamTypeBoolean; break;
    case parameter_kind_colour: type = kOfxParamTypeRGBA; break;
    default: return;
    }
    OfxPropertySetHandle p = nullptr;
    // A failed definition or a missing property set skips the parameter silently.
    if (ofx_parameter_suite->paramDefine(set, type, name.c_str(), &p) != kOfxStatOK || p == nullptr) return;
    switch (d.kind) {
    case parameter_kind_continuous:
        props->propSetDouble(p, kOfxParamPropDefault, 0, d.default_value.f);
        props->propSetDouble(p, kOfxParamPropMin, 0, d.min.f);
        props->propSetDouble(p, kOfxParamPropMax, 0, d.max.f);
        props->propSetDouble(p, kOfxParamPropDisplayMin, 0, d.min.f);
        props->propSetDouble(p, kOfxParamPropDisplayMax, 0, d.max.f);
        break;
    case parameter_kind_integral:
        props->propSetInt(p, kOfxParamPropDefault, 0, d.default_value.i);
        props->propSetInt(p, kOfxParamPropMin, 0, d.min.i);
        props->propSetInt(p, kOfxParamPropMax, 0, d.max.i);
        props->propSetInt(p, kOfxParamPropDisplayMin, 0, d.min.i);
        props->propSetInt(p, kOfxParamPropDisplayMax, 0, d.max.i);
        break;
    // The boolean default goes to the host as an integer.
    case parameter_kind_boolean: props->propSetInt(p, kOfxParamPropDefault, 0, d.default_value.b); break;
    case parameter_kind_colour: {
        // The argb_color default is passed as four doubles in r, g, b, a order.
        const argb_color& c = d.default_value.c;
        const double rgba[4] = {c.r, c.g, c.b, c.a};
        props->propSetDoubleN(p, kOfxParamPropDefault, 4, rgba);
        break;
    }
    }
    // The component's parameter name serves as both the script name and the label.
    props->propSetString(p, kOfxParamPropScriptName, 0, name.c_str());
    props->propSetString(p, kOfxPropLabel, 0, name.c_str());
    // Colour parameters stay visible even when flagged hidden.
    if (hidden && d.kind != parameter_kind_colour) props->propSetInt(p, kOfxParamPropSecret, 0, 1);
}

}  // namespace

OfxStatus ofx_describe(OfxImageEffectHandle effect)
{
    // The shared pointer is copied, so the component stays alive for the whole call.
    auto component = ofx_descriptor_component;
    if (!component) return kOfxStatFailed;
    // Attached once per module lifetime: a host may describe again.
    if (!component->get_host()) component->attach_host(std::make_shared<ofx_host_interface>(component));

    OfxPropertySetHandle p = nullptr;
    // Without the effect's property set, the host's status is returned unchanged.
    if (OfxStatus s = ofx_image_effect_suite->getPropertySet(effect, &p); s != kOfxStatOK) return s;
    const auto* props = ofx_property_suite;
    const std::string name = component->get_name();
    const std::string vendor = component->get_vendor();
    props->propSetInt(p, kOfxImageEffectPropSupportsMultipleClipDepths, 0, 0);
    // Float is the only pixel depth offered, and all clips must share one depth.
    props->propSetString(p, kOfxImageEffectPropSupportedPixelDepths, 0, kOfxBitDepthFloat);
    props->propSetString(p, kOfxPropLabel, 0, name.c_str());
    props->propSetString(p, kOfxImageEffectPluginPropGrouping, 0, vendor.c_str());
    props->propSetString(p, kOfxImageEffectPropSupportedContexts, 0, kOfxImageEffectContextFilter);
    // A render rebuilds the instance's colour table: never two renders of one instance at once.
    props->propSetString(p, kOfxImageEffectPluginRenderThreadSafety, 0, kOfxImageEffectRenderInstanceSafe);
    // 0 means the host is not asked to spread frames over threads for this effect.
    props->propSetInt(p, kOfxImageEffectPluginPropHostFrameThreading, 0, 0);
    return kOfxStatOK;
}

OfxStatus ofx_describe_in_context(OfxImageEffectHandle effect)
{
    // Both clips are defined before the component check, accept only RGBA, and a failed clip
    // definition is skipped.
    for (const char* clip : {kOfxImageEffectOutputClipName, kOfxImageEffectSimpleSourceClipName}) {
        OfxPropertySetHandle p = nullptr;
        if (ofx_image_effect_suite->clipDefine(effect, clip, &p) == kOfxStatOK && p != nullptr)
            ofx_property_suite->propSetString(p, kOfxImageEffectPropSupportedComponents, 0, kOfxImageComponentRGBA);
    }
    auto component = ofx_descriptor_component;
    if (!component) return kOfxStatFailed;

    OfxParamSetHandle set = nullptr;
    // Without a parameter set, the describe still succeeds, but with no parameters.
    if (ofx_image_effect_suite->getParamSet(effect, &set) != kOfxStatOK) return kOfxStatOK;
    // A push button holds no value: the standard gives it none of the
    // value properties (evaluate on change among them) to set.
    OfxPropertySetHandle p = nullptr;
    ofx_parameter_suite->paramDefine(set, kOfxParamTypePushButton, ofx_open_gui_parameter_name, &p);
    p = nullptr;
    // The state parameter is secret, so it is never shown, and persistent, so the host saves its
    // value with the project.
    if (ofx_parameter_suite->paramDefine(set, kOfxParamTypeCustom, ofx_state_parameter_name, &p) == kOfxStatOK &&
        p != nullptr) {
        ofx_property_suite->propSetInt(p, kOfxParamPropSecret, 0, 1);
        ofx_property_suite->propSetInt(p, kOfxParamPropPersistant, 0, 1);
    }
    // Indexes run from 0 to count - 1, and an index with no parameter is skipped.
    const std::int32_t count = component->get_parameter_count();
    for (std::int32_t i = 0; i < count; ++i) {
        if (auto parameter = component->get_parameter_by_index(i)) define_component_parameter(set, parameter);
    }
    return kOfxStatOK;
}

}  // namespace zt1
