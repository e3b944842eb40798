// The fake host's property suite: only its version is known.
#include "platform/pssdk/ps_four_char_codes.h"
#include "platform/pssdk/ps_status_codes.h"
#include "tests/hosts/ps/ps_fake_host.h"

namespace zt1::test {
namespace {

// Only the Photoshop signature with propVersion at index 0 is defined; its status is
// state.version_status and, on success, the value is host_version. A null simple turns even that
// case into paramErr. complex is always cleared and every call is logged with its result.
OSErr get_property(PIType signature, PIType key, std::int32_t index, intptr_t* simple, Handle* complex)
{
    ps_host_state& state = ps_fake_host::active().state();
    OSErr status = errPlugInPropertyUndefined;
    if (signature == kPhotoshopSignature && key == propVersion && index == 0) {
        status = state.version_status;
        if (status == noErr && simple) *simple = static_cast<intptr_t>(state.host_version);
        if (!simple) status = paramErr;
    }
    if (complex) *complex = nullptr;
    state.log.add("getPropertyProc " + ps_code_text(signature) + " " + ps_code_text(key) + " " + std::to_string(index) +
                  " -> " + std::to_string(status));
    return status;
}

// Nothing can be set; the call is only logged.
OSErr set_property(PIType signature, PIType key, std::int32_t index, intptr_t, Handle)
{
    ps_fake_host::active().state().log.add("setPropertyProc " + ps_code_text(signature) + " " + ps_code_text(key) +
                                           " " + std::to_string(index));
    return errPlugInPropertyUndefined;
}

// One static table for all hosts: both procedures reach the host through ps_fake_host::active(),
// so a host must be active when the module calls.
PSPropertySuite1 suite{get_property, set_property};

}  // namespace

const PSPropertySuite1* ps_fake_property_suite() { return &suite; }

}  // namespace zt1::test
