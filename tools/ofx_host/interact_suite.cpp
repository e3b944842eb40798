/*
 * Answers every interact call as a bad handle after logging it.
 */
#include "tools/ofx_host/interact_suite.h"

#include "tools/ofx_host/plugin_host.h"

namespace zt1::ofxhost {
namespace {

OfxStatus swap_buffers(OfxInteractHandle)
{
    plugin_host::current()->log().add("interactSwapBuffers");
    return kOfxStatErrBadHandle;
}

OfxStatus redraw(OfxInteractHandle)
{
    plugin_host::current()->log().add("interactRedraw");
    return kOfxStatErrBadHandle;
}

OfxStatus get_property_set(OfxInteractHandle, OfxPropertySetHandle* properties)
{
    plugin_host::current()->log().add("interactGetPropertySet");
    // The out-handle is set to null so a plug-in that ignores the status does not read an unset
    // value.
    if (properties) *properties = nullptr;
    return kOfxStatErrBadHandle;
}

const OfxInteractSuiteV1 suite = {swap_buffers, redraw, get_property_set};

}  // namespace

const OfxInteractSuiteV1* interact_suite() { return &suite; }

}  // namespace zt1::ofxhost
