// The fake host's action descriptors: objects it tracks, so a foreign or
// freed descriptor is reported instead of crashing.
#include <cstring>

#include "platform/pssdk/ps_four_char_codes.h"
#include "platform/pssdk/ps_status_codes.h"
#include "tests/hosts/ps/ps_fake_host.h"

namespace zt1::test {
namespace {

// Looks the pointer up in the host's table of live descriptors. A foreign or already freed one is
// reported as misuse and yields null, so callers return an error instead of dereferencing it.
ActionDescriptor* find(ps_host_state& state, PIActionDescriptor descriptor, const char* call)
{
    const auto it = state.action_descriptors.find(descriptor);
    if (it == state.action_descriptors.end()) {
        state.report_misuse(std::string(call) + " with a descriptor the host never gave");
        return nullptr;
    }
    return it->second.get();
}

// The host's table owns the descriptor, keyed by its own address. The pointer handed out stays
// valid until Free. The call is logged even when the out-parameter is null.
SPErr make(PIActionDescriptor* descriptor)
{
    ps_host_state& state = ps_fake_host::active().state();
    state.log.add("Make");
    if (!descriptor) return kSPBadParameterError;
    auto d = std::make_unique<ActionDescriptor>();
    *descriptor = d.get();
    state.action_descriptors.emplace(d.get(), std::move(d));
    return kSPNoError;
}

SPErr free_descriptor(PIActionDescriptor descriptor)
{
    ps_host_state& state = ps_fake_host::active().state();
    state.log.add("Free");
    // The lookup runs first so that freeing a foreign or twice-freed descriptor is reported rather
    // than silently ignored.
    if (!find(state, descriptor, "Free")) return kSPBadParameterError;
    state.action_descriptors.erase(descriptor);
    return kSPNoError;
}

SPErr has_key(PIActionDescriptor descriptor, DescriptorKeyID key, Boolean* answer)
{
    ps_host_state& state = ps_fake_host::active().state();
    ActionDescriptor* d = find(state, descriptor, "HasKey");
    if (!d || !answer) return kSPBadParameterError;
    *answer = d->descriptor.find(key) != nullptr;
    return kSPNoError;
}

SPErr put_data(PIActionDescriptor descriptor, DescriptorKeyID key, std::int32_t length, void* value)
{
    ps_host_state& state = ps_fake_host::active().state();
    state.log.add("PutData " + ps_code_text(key) + " " + std::to_string(length));
    ActionDescriptor* d = find(state, descriptor, "PutData");
    // A negative length, or a positive length with no source, is rejected. A zero length with a
    // null value stores an empty block, and an earlier value of the same key is replaced.
    if (!d || length < 0 || (length > 0 && !value)) return kSPBadParameterError;
    const auto* bytes = static_cast<const std::uint8_t*>(value);
    d->descriptor.put(key, ps_descriptor_value::of_data(std::vector<std::uint8_t>(bytes, bytes + length)));
    return kSPNoError;
}

const ps_descriptor_value* find_data(ps_host_state& state, PIActionDescriptor descriptor, DescriptorKeyID key,
                                     const char* call, SPErr& status)
{
    ActionDescriptor* d = find(state, descriptor, call);
    if (!d) {
        status = kSPBadParameterError;
        return nullptr;
    }
    const ps_descriptor_value* v = d->descriptor.find(key);
    // A missing key gives errMissingParameter and a key of another type gives errCoercionFailed;
    // only raw data yields the value.
    status = !v ? errMissingParameter : v->type != typeRawData ? errCoercionFailed : kSPNoError;
    return status == kSPNoError ? v : nullptr;
}

SPErr get_data_length(PIActionDescriptor descriptor, DescriptorKeyID key, std::int32_t* length)
{
    ps_host_state& state = ps_fake_host::active().state();
    SPErr status;
    const ps_descriptor_value* v = find_data(state, descriptor, key, "GetDataLength", status);
    if (v && length) *length = static_cast<std::int32_t>(v->bytes.size());
    state.log.add("GetDataLength " + ps_code_text(key) + " -> " + std::to_string(status));
    // A null length out-parameter turns any lookup result into kSPBadParameterError, while the log
    // still records the lookup's own status.
    return length ? status : kSPBadParameterError;
}

SPErr get_data(PIActionDescriptor descriptor, DescriptorKeyID key, void* value)
{
    ps_host_state& state = ps_fake_host::active().state();
    SPErr status;
    const ps_descriptor_value* v = find_data(state, descriptor, key, "GetData", status);
    // An empty block copies nothing, so a null destination is accepted only then; otherwise every
    // stored byte is copied, so value must hold the length GetDataLength reported.
    if (v && !v->bytes.empty()) {
        if (!value)
            status = kSPBadParameterError;
        else
            std::memcpy(value, v->bytes.data(), v->bytes.size());
    }
    state.log.add("GetData " + ps_code_text(key) + " -> " + std::to_string(status));
    return status;
}

PSActionDescriptorProcs suite{make, free_descriptor, has_key, put_data, get_data_length, get_data};

}  // namespace

const PSActionDescriptorProcs* ps_fake_action_descriptor_suite() { return &suite; }

}  // namespace zt1::test
