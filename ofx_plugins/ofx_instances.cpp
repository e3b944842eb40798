// Creating and destroying effect instances, and the "Open GUI" request of the
// instance-changed action.
#include <cmath>
#include <cstring>
#include <exception>
#include <memory>

#include "ofx_plugins/ofx_actions.h"
#include "ofx_plugins/ofx_component_factory.h"
#include "ofx_plugins/ofx_component_registry.h"
#include "ofx_plugins/ofx_debug_line.h"
#include "ofx_plugins/ofx_globals.h"
#include "ofx_plugins/ofx_host_interface.h"
#include "ofx_plugins/ofx_instance_access.h"
#include "ofx_plugins/ofx_parameter_names.h"
#include "ofx_plugins/ofx_parameters.h"
#include "ofx_plugins/ofx_state_parameter.h"

namespace zt1 {

// Null when the property set or the pointer can't be read, and also when creation never stored a
// record for this effect.
ofx_instance_data* ofx_instance_of(OfxImageEffectHandle effect)
{
    OfxPropertySetHandle p = nullptr;
    if (ofx_image_effect_suite->getPropertySet(effect, &p) != kOfxStatOK || p == nullptr) return nullptr;
    void* data = nullptr;
    if (ofx_property_suite->propGetPointer(p, kOfxPropInstanceData, 0, &data) != kOfxStatOK) return nullptr;
    return static_cast<ofx_instance_data*>(data);
}

// Host attachment, stored state and parameter values are applied in that order, each in its own
// try block: a throw is logged and creation goes on, so a partly set up component is still
// registered.
OfxStatus ofx_create_instance(OfxImageEffectHandle effect)
{
    std::shared_ptr<icomponent_v1> component(ofx_create_component());
    std::shared_ptr<ofx_host_interface> host;
    if (component) host = std::make_shared<ofx_host_interface>(component);
    if (!component || !host) {
        ofx_debug_line("Cannot create component.");
        return kOfxStatFailed;
    }
    try {
        component->attach_host(host);
    } catch (const std::exception&) {
        ofx_debug_line("Exception in InitComponent");
    }
    try {
        // A fresh instance has no stored state yet; the component keeps its defaults.
        if (OfxStatus s = ofx_load_state(effect, component); s != kOfxStatOK)
            ofx_debug_line("Stored state not loaded: status {0}", s);
    } catch (const std::exception&) {
        ofx_debug_line("Exception in SetStateVectorInComponent");
    }
    try {
        // NaN makes the read take the host's current values, not keyed ones.
        ofx_read_params(effect, component, NAN);
    } catch (const std::exception&) {
        ofx_debug_line("Exception in SetAllParamsToComponent");
    }
    // The registry keeps the shared record; the host is given only its raw address, which
    // ofx_instance_of turns back into the record.
    auto data = std::make_shared<ofx_instance_data>();
    ofx_instance_data* address = data.get();
    const std::uint64_t token = ofx_components.insert(data, component);
    ofx_debug_line("New component token is {0}", token);

    // When the property set can't be had, the instance still reports success, but later lookups
    // through ofx_instance_of find no record.
    OfxPropertySetHandle p = nullptr;
    if (ofx_image_effect_suite->getPropertySet(effect, &p) == kOfxStatOK && p != nullptr)
        ofx_property_suite->propSetPointer(p, kOfxPropInstanceData, 0, address);
    return kOfxStatOK;
}

OfxStatus ofx_destroy_instance(OfxImageEffectHandle effect)
{
    // An effect without a record is still reported as destroyed.
    if (ofx_instance_data* data = ofx_instance_of(effect)) ofx_components.erase(data->token);
    return kOfxStatOK;
}

// Only a change of the Open GUI button sets the flag; every other change passes through, and the
// status of reading the changed name is what the host gets back.
OfxStatus ofx_instance_changed(OfxImageEffectHandle effect, OfxPropertySetHandle in_args)
{
    ofx_instance_data* data = ofx_instance_of(effect);
    char* name = nullptr;
    const OfxStatus status = ofx_property_suite->propGetString(in_args, kOfxPropName, 0, &name);
    if (status == kOfxStatOK && name != nullptr && std::strcmp(name, ofx_open_gui_parameter_name) == 0) {
        ofx_debug_line("Open GUI requested!");
        if (data) data->open_gui_requested = true;
    }
    return status;
}

}  // namespace zt1
