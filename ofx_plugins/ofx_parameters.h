#pragma once
// Parameter values between the host's parameters and the component's. A time
// of NaN means no time: current values are read and set, never keys.
#include <memory>

#include "framework/icomponent_v1.h"
#include "framework/iparameter_v1.h"
#include "platform/ofx/ofx_image_effect.h"
#include "platform/ofx/ofx_param.h"

namespace zt1 {

// Host to component for every parameter that has a host parameter of its
// name, then the component's queued changes back to the host.
OfxStatus ofx_read_params(OfxImageEffectHandle effect, const std::shared_ptr<icomponent_v1>& component, double time);
void ofx_read_param(const std::shared_ptr<iparameter_v1>& parameter, OfxParamHandle handle, double time);
// Component to host for the parameters the component changed.
OfxStatus ofx_write_changed_params(OfxImageEffectHandle effect, const std::shared_ptr<icomponent_v1>& component,
                                   double time);
void ofx_write_param(const std::shared_ptr<iparameter_v1>& parameter, OfxParamHandle handle, double time);

}  // namespace zt1
