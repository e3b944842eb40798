/*
 * Offers the interact suite as three entries that each log their call on the current test host and
 * answer kOfxStatErrBadHandle, so no interact ever works in this host.
 */
#include "hosts/ofx/host/interact_suite.h"

#include "hosts/ofx/host/ofx_test_host.h"

namespace zt1::ofxhost {
namespace {

OfxStatus swap_buffers(OfxInteractHandle) {
  ofx_test_host::current()->log().add("interactSwapBuffers");
  return kOfxStatErrBadHandle;
}

OfxStatus redraw(OfxInteractHandle) {
  ofx_test_host::current()->log().add("interactRedraw");
  return kOfxStatErrBadHandle;
}

OfxStatus get_property_set(OfxInteractHandle, OfxPropertySetHandle* properties) {
  ofx_test_host::current()->log().add("interactGetPropertySet");
  // Leaves the caller with no property set to use; a null out-pointer is skipped.
  if (properties) *properties = nullptr;
  return kOfxStatErrBadHandle;
}

const OfxInteractSuiteV1 suite = {swap_buffers, redraw, get_property_set};

}  // namespace

const OfxInteractSuiteV1* interact_suite() { return &suite; }

}  // namespace zt1::ofxhost
