/*
 * Handles the effect's sequence-data commands: setup makes a component, registers it under a new
 * id and writes header plus state into a fresh handle; resetup finds the component by the stored
 * id, or makes and registers one under it, and loads the stored state; flatten writes the current
 * state back in place; setdown disposes the handle. Each command keeps the header's length equal
 * to the component's state size, since flatten refuses to write when the two differ. Components
 * stay in the registry after setdown.
 */
#include <cstring>
#include <limits>
#include <mutex>
#include <string>
#include <vector>

#include "aex_plugins/aex_commands.h"
#include "aex_plugins/aex_component_factory.h"
#include "aex_plugins/aex_component_registry.h"
#include "aex_plugins/aex_globals.h"
#include "aex_plugins/aex_handle.h"
#include "aex_plugins/aex_host_interface.h"
#include "aex_plugins/aex_sequence_data.h"
#include "framework/localize.h"
#include "platform/aesdk/ae_constants.h"
#include "platform/aesdk/reported_suite.h"

namespace zt1 {

namespace {

const char* const unknown_parameter_warning =
    "{en:Parameters from $plugin can't be converted. Your image could look wrong. Please use the version of "
    "$plugin you used to store the project or put a fresh instance to the clip. You can use the presets in the "
    "GUI to convert your settings.}{de:Die Einstellungen der alten $plugin Version konnten nicht geladen "
    "werden. Bitte nutze die alte Version oder ziehe eine neue Instanz des Plugins auf den Clip. Du kannst die "
    "Presets in der GUI verwenden um die Einstellungen zu konvertieren.}";

std::string replace_all(std::string text, const std::string& what, const std::string& with)
{
    // The search resumes after the inserted text, so a replacement that itself contains the
    // pattern is not replaced again: "$plugin" with "x$plugin" gives "x$plugin" once, not an
    // endless loop.
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

std::shared_ptr<icomponent_v1> make_attached_component()
{
    auto component = aex_make_component();
    if (!component) return nullptr;
    // The host interface is given the component it serves, then attached to it, before the
    // component is returned to any caller.
    component->attach_host(std::make_shared<aex_host_interface>(component));
    return component;
}

void warn_of_unknown_parameters(icomponent_v1& component, PF_OutData* out_data)
{
    auto host = component.get_host();
    if (!host || !host->has_unknown_parameters()) return;
    // A plain replace: a name with '$' in it must not act as a format.
    const std::string text =
        localize(host->get_language(), replace_all(unknown_parameter_warning, "$plugin", component.get_name()));
    report_to_host(out_data, text);
}

}  // namespace

PF_Err aex_sequence_setup(PF_InData* in_data, PF_OutData* out_data)
{
    ae_suite_cache suites(in_data->pica_basicP);
    const PF_HandleSuite2* handles = aex_handle_suite(suites);
    auto component = make_attached_component();
    if (!component) return PF_Err_OUT_OF_MEMORY;
    const std::vector<std::uint8_t> state = component->get_state();
    // The header's length field is a signed 32-bit value, so the state plus the 16-byte header
    // must stay within its maximum before the handle size is computed.
    if (state.size() > std::size_t(std::numeric_limits<std::int32_t>::max()) - aex_sequence_header_size)
        return PF_Err_OUT_OF_MEMORY;

    PF_Handle handle = handles->host_new_handle(A_u_long(state.size() + aex_sequence_header_size));
    if (!handle) return PF_Err_OUT_OF_MEMORY;
    void* block = handles->host_lock_handle(handle);
    if (!block) {
        handles->host_dispose_handle(handle);
        return PF_Err_INTERNAL_STRUCT_DAMAGED;
    }
    // The state goes in now, so a re-set-up before the first flatten loads
    // this instance's own state and not whatever the block held.
    aex_sequence_header header;
    header.length = std::int32_t(state.size());
    // add_new registers the component and returns the new id the block carries from now on; later
    // commands find the component through it.
    header.id = aex_component_registry::instance().add_new(component);
    aex_write_sequence_header(block, header);
    if (!state.empty())
        std::memcpy(static_cast<std::uint8_t*>(block) + aex_sequence_header_size, state.data(), state.size());
    out_data->sequence_data = handle;
    handles->host_unlock_handle(handle);
    return PF_Err_NONE;
}

PF_Err aex_sequence_resetup(PF_InData* in_data, PF_OutData* out_data)
{
    if (!in_data->sequence_data) return PF_Err_INTERNAL_STRUCT_DAMAGED;
    ae_suite_cache suites(in_data->pica_basicP);
    const PF_HandleSuite2* handles = aex_handle_suite(suites);
    std::shared_ptr<icomponent_v1> component;
    std::int32_t stored_length = 0;
    {
        aex_locked_handle locked(handles, in_data->sequence_data);
        if (!locked.block()) {
            // When the block can't be locked, the lock and suites are released first and the
            // instance is set up afresh with a new handle and id.
            locked.unlock();
            suites.release_all();
            return aex_sequence_setup(in_data, out_data);
        }
        // A damaged project must not make us read past the block.
        aex_sequence_header header;
        if (!aex_read_sequence_header(locked.block(), locked.size(), header) ||
            !aex_stored_state_fits(header, locked.size()))
            return PF_Err_INTERNAL_STRUCT_DAMAGED;
        stored_length = header.length;

        component = aex_component_registry::instance().find(header.id);
        if (!component) {
            auto made = aex_make_component();
            if (!made) return PF_Err_INTERNAL_STRUCT_DAMAGED;
            if (header.magic != aex_sequence_magic) return PF_Err_INTERNAL_STRUCT_DAMAGED;
            // Attached before it is registered: a render that finds it finds its host.
            made->attach_host(std::make_shared<aex_host_interface>(made));
            // An id not yet registered gets a freshly made component registered under that same
            // stored id, so later lookups by the id find it.
            component = aex_component_registry::instance().add(header.id, made);
        }

        const auto* first = static_cast<const std::uint8_t*>(locked.block()) + aex_sequence_header_size;
        // stored_length was checked against the block size above, so this copy stays inside the
        // block.
        const std::vector<std::uint8_t> bytes(first, first + stored_length);
        bool ok = false;
        {
            // set_state runs under aex_component_mutex, so it does not overlap other code holding
            // the same mutex.
            std::lock_guard lock(aex_component_mutex);
            ok = component->set_state(bytes, true);
        }
        if (!ok) return PF_Err_INTERNAL_STRUCT_DAMAGED;
    }

    // If loading changed the state's size, the handle is resized and the new state written, so the
    // header length again matches what flatten compares against.
    const std::size_t size = component->get_state_size();
    if (size != std::size_t(stored_length)) {
        if (size > std::size_t(std::numeric_limits<std::int32_t>::max()) - aex_sequence_header_size)
            return PF_Err_INTERNAL_STRUCT_DAMAGED;
        // The handle is passed by address since resizing may replace it; the block is locked anew
        // below.
        if (handles->host_resize_handle(A_u_long(size + aex_sequence_header_size), &in_data->sequence_data) != 0)
            return PF_Err_INTERNAL_STRUCT_DAMAGED;
        aex_locked_handle locked(handles, in_data->sequence_data);
        const std::vector<std::uint8_t> state = component->get_state();
        if (!locked.block() || locked.size() < state.size() + aex_sequence_header_size)
            return PF_Err_INTERNAL_STRUCT_DAMAGED;
        const std::int32_t length = std::int32_t(state.size());
        // Only the length field at offset 4 is rewritten; magic and id keep their stored values.
        std::memcpy(static_cast<std::uint8_t*>(locked.block()) + 4, &length, 4);
        if (!state.empty())
            std::memcpy(static_cast<std::uint8_t*>(locked.block()) + aex_sequence_header_size, state.data(),
                        state.size());
    }

    warn_of_unknown_parameters(*component, out_data);
    out_data->sequence_data = in_data->sequence_data;
    return PF_Err_NONE;
}

PF_Err aex_sequence_flatten(PF_InData* in_data, PF_OutData* out_data)
{
    PF_Handle handle = in_data->sequence_data;
    if (!handle) return PF_Err_INTERNAL_STRUCT_DAMAGED;
    ae_suite_cache suites(in_data->pica_basicP);
    const PF_HandleSuite2* handles = aex_handle_suite(suites);
    void* block = *handle;
    const std::size_t size = handles->host_get_handle_size(handle);
    auto component = aex_find_component(block, size);
    if (!component) return PF_Err_INTERNAL_STRUCT_DAMAGED;
    aex_sequence_header header;
    aex_read_sequence_header(block, size, header);
    const std::vector<std::uint8_t> state = component->get_state();
    // The state is written back in place only when it fills exactly the length the header records,
    // so flatten never has to resize the handle.
    if (!aex_stored_state_fits(header, size) || state.size() != std::size_t(header.length))
        return PF_Err_INTERNAL_STRUCT_DAMAGED;
    if (!state.empty())
        std::memcpy(static_cast<std::uint8_t*>(block) + aex_sequence_header_size, state.data(), state.size());
    out_data->sequence_data = handle;
    return PF_Err_NONE;
}

PF_Err aex_sequence_setdown(PF_InData* in_data, PF_OutData* out_data)
{
    PF_Handle handle = in_data->sequence_data;
    if (!handle) return PF_Err_INTERNAL_STRUCT_DAMAGED;
    ae_suite_cache suites(in_data->pica_basicP);
    const PF_HandleSuite2* handles = aex_handle_suite(suites);
    // A handle whose id names no registered component is left alone and reported as damaged.
    if (!aex_find_component(*handle, handles->host_get_handle_size(handle))) return PF_Err_INTERNAL_STRUCT_DAMAGED;
    // The component stays registered: copies of this data may still carry its id.
    handles->host_dispose_handle(handle);
    // Both pointers are cleared so neither side keeps the disposed handle.
    in_data->sequence_data = nullptr;
    out_data->sequence_data = nullptr;
    return PF_Err_NONE;
}

}  // namespace zt1
