// The fake host's read and write descriptor procedures over descriptor
// handles of its handle heap. Reads return the descriptor's keys in order;
// closing a read reports the first failed get, else a key of the key array
// that never came (errMissingParameter).
#include <algorithm>

#include "platform/pssdk/ps_four_char_codes.h"
#include "platform/pssdk/ps_status_codes.h"
#include "tests/hosts/ps/ps_fake_host.h"

namespace zt1::test {
namespace {

ps_host_state& host_state() { return ps_fake_host::active().state(); }

// Tokens are keys into the host's table. An unknown or already closed token is reported as misuse
// and yields null; writer does the same for write tokens.
PIOpaqueReadDescriptor* reader(PIReadDescriptor token, const char* call)
{
    ps_host_state& state = host_state();
    const auto it = state.read_tokens.find(token);
    if (it == state.read_tokens.end()) {
        state.report_misuse(std::string(call) + " with a read token the host never gave");
        return nullptr;
    }
    return it->second.get();
}

PIOpaqueWriteDescriptor* writer(PIWriteDescriptor token, const char* call)
{
    ps_host_state& state = host_state();
    const auto it = state.write_tokens.find(token);
    if (it == state.write_tokens.end()) {
        state.report_misuse(std::string(call) + " with a write token the host never gave");
        return nullptr;
    }
    return it->second.get();
}

// The descriptor is copied into the token, so later changes to the handle do not affect this read.
// Keys are read up to a 0 entry and become the expected set; a null array expects nothing. When no
// descriptor is found, null is returned, and misuse is reported only for a non-null handle.
PIReadDescriptor open_read(PIDescriptorHandle descriptor, DescriptorKeyIDArray keys)
{
    ps_host_state& state = host_state();
    const ps_descriptor* d = state.handles.descriptor(descriptor);
    state.log.add(std::string("openReadDescriptorProc") + (d ? "" : " (no descriptor)"));
    if (!d) {
        if (descriptor) state.report_misuse("openReadDescriptorProc with a handle that holds no descriptor");
        return nullptr;
    }
    auto token = std::make_unique<PIOpaqueReadDescriptor>();
    token->descriptor = *d;
    for (DescriptorKeyID* k = keys; k && *k != 0; ++k) token->expected.push_back(*k);
    // The token's own address serves as the opaque reference given to the plug-in.
    PIReadDescriptor t = reinterpret_cast<PIReadDescriptor>(token.get());
    state.read_tokens.emplace(t, std::move(token));
    return t;
}

OSErr close_read(PIReadDescriptor token)
{
    ps_host_state& state = host_state();
    PIOpaqueReadDescriptor* r = reader(token, "closeReadDescriptorProc");
    OSErr status = paramErr;
    if (r) {
        // A recorded get error wins over missing keys. E.g. expecting A and B, reading only A
        // without error gives errMissingParameter. The token is erased either way, so a second
        // close is misuse.
        status = r->error != noErr ? r->error : !r->expected.empty() ? errMissingParameter : noErr;
        state.read_tokens.erase(token);
    }
    state.log.add("closeReadDescriptorProc -> " + std::to_string(status));
    return status;
}

// Walks the items in put order through next. Past the end it clears current, so a following get
// reports errMissingParameter. Each returned key leaves the expected set, and flags, when given,
// are set to 0.
Boolean get_key(PIReadDescriptor token, DescriptorKeyID* key, DescriptorTypeID* type, std::int32_t* flags)
{
    PIOpaqueReadDescriptor* r = reader(token, "getKeyProc");
    if (!r || !key) return false;
    const auto& items = r->descriptor.items();
    if (r->next >= items.size()) {
        r->current = nullptr;
        return false;
    }
    const ps_descriptor::item& item = items[r->next++];
    // current points into the token's own copy, which nothing changes after open, so it stays
    // valid until close.
    r->current = &item.value;
    *key = item.key;
    if (type) *type = item.value.type;
    if (flags) *flags = 0;
    r->expected.erase(std::remove(r->expected.begin(), r->expected.end(), item.key), r->expected.end());
    host_state().log.add("getKeyProc " + ps_code_text(item.key));
    return true;
}

// The current item when it has the asked type; else the error is kept for close.
const ps_descriptor_value* current(PIReadDescriptor token, std::uint32_t type, const char* call, OSErr& status)
{
    PIOpaqueReadDescriptor* r = reader(token, call);
    status = noErr;
    if (!r) {
        status = paramErr;
        return nullptr;
    }
    if (!r->current)
        status = errMissingParameter;
    else if (r->current->type != type)
        status = errCoercionFailed;
    // Only the first error is kept, so close reports the earliest failure even if later gets
    // succeed.
    if (status != noErr && r->error == noErr) r->error = status;
    host_state().log.add(std::string(call) + " -> " + std::to_string(status));
    return status == noErr ? r->current : nullptr;
}

OSErr get_integer(PIReadDescriptor token, std::int32_t* value)
{
    OSErr status;
    const ps_descriptor_value* v = current(token, typeInteger, "getIntegerProc", status);
    if (v && value) *value = v->integer;
    return status;
}

OSErr get_float(PIReadDescriptor token, double* value)
{
    OSErr status;
    const ps_descriptor_value* v = current(token, typeFloat, "getFloatProc", status);
    if (v && value) *value = v->number;
    return status;
}

OSErr get_boolean(PIReadDescriptor token, Boolean* value)
{
    OSErr status;
    const ps_descriptor_value* v = current(token, typeBoolean, "getBooleanProc", status);
    if (v && value) *value = v->boolean ? 1 : 0;
    return status;
}

OSErr get_text(PIReadDescriptor token, Handle* value)
{
    OSErr status;
    const ps_descriptor_value* v = current(token, typeChar, "getTextProc", status);
    // Text comes back as a new handle from the host's heap holding the stored bytes; a null result
    // becomes memFullErr.
    if (v && value) {
        *value = host_state().handles.make(v->bytes);
        if (!*value) status = memFullErr;
    }
    return status;
}

OSErr get_enumerated(PIReadDescriptor token, DescriptorEnumID* value)
{
    OSErr status;
    const ps_descriptor_value* v = current(token, typeEnumerated, "getEnumeratedProc", status);
    if (v && value) *value = v->enum_value;
    return status;
}

OSErr get_object(PIReadDescriptor token, DescriptorClassID* type, PIDescriptorHandle* value)
{
    OSErr status;
    const ps_descriptor_value* v = current(token, typeObject, "getObjectProc", status);
    if (v) {
        if (type) *type = v->object_class;
        // A value with no nested descriptor is handed out as an empty one, so the plug-in still
        // receives a handle to read.
        if (value) *value = host_state().handles.make_descriptor(v->object ? *v->object : ps_descriptor{});
    }
    return status;
}

ReadDescriptorProcs read_procs{1,         9,           open_read, close_read,     get_key,   get_integer,
                               get_float, get_boolean, get_text,  get_enumerated, get_object};

// A write starts from an empty descriptor, and the token's address is its opaque reference, as for
// reads.
PIWriteDescriptor open_write()
{
    ps_host_state& state = host_state();
    state.log.add("openWriteDescriptorProc");
    auto token = std::make_unique<PIOpaqueWriteDescriptor>();
    PIWriteDescriptor t = reinterpret_cast<PIWriteDescriptor>(token.get());
    state.write_tokens.emplace(t, std::move(token));
    return t;
}

// Turns the written items into a new descriptor handle. Without an out-parameter nothing is made
// and paramErr is returned, but the token is still released.
OSErr close_write(PIWriteDescriptor token, PIDescriptorHandle* descriptor)
{
    ps_host_state& state = host_state();
    PIOpaqueWriteDescriptor* w = writer(token, "closeWriteDescriptorProc");
    OSErr status = paramErr;
    if (w && descriptor) {
        *descriptor = state.handles.make_descriptor(std::move(w->descriptor));
        status = noErr;
    }
    if (w) state.write_tokens.erase(token);
    state.log.add("closeWriteDescriptorProc -> " + std::to_string(status));
    return status;
}

// The call is logged before the token check, so a put on an unknown token still appears in the
// log. A key put twice keeps the later value.
OSErr put(PIWriteDescriptor token, DescriptorKeyID key, ps_descriptor_value value, const char* call)
{
    PIOpaqueWriteDescriptor* w = writer(token, call);
    host_state().log.add(std::string(call) + " " + ps_code_text(key));
    if (!w) return paramErr;
    w->descriptor.put(key, std::move(value));
    return noErr;
}

OSErr put_integer(PIWriteDescriptor token, DescriptorKeyID key, std::int32_t value)
{
    return put(token, key, ps_descriptor_value::of_integer(value), "putIntegerProc");
}

OSErr put_float(PIWriteDescriptor token, DescriptorKeyID key, const double* value)
{
    // A null value pointer returns paramErr without logging the call.
    if (!value) return paramErr;
    return put(token, key, ps_descriptor_value::of_float(*value), "putFloatProc");
}

OSErr put_boolean(PIWriteDescriptor token, DescriptorKeyID key, Boolean value)
{
    return put(token, key, ps_descriptor_value::of_boolean(value != 0), "putBooleanProc");
}

// Only handles from the host's heap are accepted. Their bytes are copied into the value, so the
// plug-in may dispose of the handle afterwards.
OSErr put_text(PIWriteDescriptor token, DescriptorKeyID key, Handle value)
{
    ps_host_state& state = host_state();
    if (!state.handles.owns(value)) {
        state.report_misuse("putTextProc with a handle the host does not own");
        return paramErr;
    }
    return put(token, key, ps_descriptor_value::of_text(state.handles.bytes(value)), "putTextProc");
}

OSErr put_enumerated(PIWriteDescriptor token, DescriptorKeyID key, DescriptorTypeID type, DescriptorEnumID value)
{
    return put(token, key, ps_descriptor_value::of_enumerated(type, value), "putEnumeratedProc");
}

OSErr put_object(PIWriteDescriptor token, DescriptorKeyID key, DescriptorClassID type, PIDescriptorHandle value)
{
    ps_host_state& state = host_state();
    // The descriptor is copied at put time, so later changes to the handle's contents do not alter
    // what was written.
    const ps_descriptor* d = state.handles.descriptor(value);
    if (!d) {
        state.report_misuse("putObjectProc with a handle that holds no descriptor");
        return paramErr;
    }
    return put(token, key, ps_descriptor_value::of_object(type, *d), "putObjectProc");
}

WriteDescriptorProcs write_procs{1,         8,           open_write, close_write,    put_integer,
                                 put_float, put_boolean, put_text,   put_enumerated, put_object};

}  // namespace

ReadDescriptorProcs* ps_fake_read_descriptor_procs() { return &read_procs; }

WriteDescriptorProcs* ps_fake_write_descriptor_procs() { return &write_procs; }

}  // namespace zt1::test
