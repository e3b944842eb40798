/*
 * Handles the module-level effect commands: the About message, global set-up and global set-down.
 * Set-up reports the version word and flags, records which application loaded the effect and,
 * under After Effects only, allocates two colour grid worlds and fills the first. Set-down
 * disposes those grids and detaches every registered component from its host. The grids are
 * process globals, shared by every instance of the loaded module.
 */
#include <string>

#include "aex_plugins/aex_color_grid.h"
#include "aex_plugins/aex_commands.h"
#include "aex_plugins/aex_component_factory.h"
#include "aex_plugins/aex_component_registry.h"
#include "aex_plugins/aex_globals.h"
#include "aex_plugins/aex_host_interface.h"
#include "aex_plugins/aex_version_word.h"
#include "framework/about_text.h"
#include "framework/host_kind.h"
#include "framework/module_instance.h"
#include "identity/aex_effect_flags.h"
#include "platform/aesdk/aegp_suites.h"
#include "platform/aesdk/pf_suites.h"
#include "platform/aesdk/suite_cache.h"

namespace zt1 {

namespace {

// A one-row 32-bit float world of aex_grid_size pixels; world is null whenever the host fails, so
// callers need only test for null.
void make_grid(const AEGP_WorldSuite3* worlds, AEGP_WorldH& world)
{
    world = nullptr;
    if (worlds->AEGP_New(0, AEGP_WorldType_32, aex_grid_size, 1, &world) != 0) world = nullptr;
}

}  // namespace

PF_Err aex_about(PF_InData* in_data, PF_OutData* out_data)
{
    ae_suite_cache suites(in_data->pica_basicP);
    // A temporary component with its own host, used only to build the text and detached before
    // returning.
    auto component = aex_make_component();
    if (!component) return PF_Err_OUT_OF_MEMORY;
    auto host = std::make_shared<aex_host_interface>(component);
    component->attach_host(host);
    std::string text = about_text(*component, *host);
    // The host's sprintf knows no limit: the field holds 255 characters.
    if (text.size() > std::size_t(PF_MAX_EFFECT_MSG_LEN)) text.resize(PF_MAX_EFFECT_MSG_LEN);
    const auto* ansi = suites.get<PF_ANSISuite1>(kPFANSISuite, kPFANSISuiteVersion1);
    // The text is passed as an argument to "%s", so percent signs in it are printed, not read as
    // formats.
    ansi->sprintf(out_data->return_msg, "%s", text.c_str());
    component->detach_host();
    return PF_Err_NONE;
}

PF_Err aex_global_setup(PF_InData* in_data, PF_OutData* out_data)
{
    ae_suite_cache suites(in_data->pica_basicP);
    auto component = aex_make_component();
    if (!component) return PF_Err_OUT_OF_MEMORY;
    out_data->my_version = aex_version_word(component->get_version());
    out_data->out_flags = aex_out_flags;
    out_data->out_flags2 = aex_out_flags2;

    if (in_data->utils && in_data->utils->get_platform_data) {
        // Starts from the current instance, so a failed query leaves module_instance as it was.
        HINSTANCE instance = module_instance;
        if (in_data->utils->get_platform_data(in_data->effect_ref, PF_PlatData_RES_DLLINSTANCE, &instance) == 0)
            module_instance = instance;
    }

    // Premiere Pro gets no grids; any other application leaves aex_host_kind unchanged.
    if (in_data->appl_id == PF_APPL_ID_PREMIERE) {
        aex_host_kind = host_kind_premiere_pro;
    } else if (in_data->appl_id == PF_APPL_ID_AFTER_EFFECTS) {
        aex_host_kind = host_kind_after_effects;
        const auto* worlds = suites.get<AEGP_WorldSuite3>(kAEGPWorldSuite, kAEGPWorldSuiteVersion3);
        // A second set-up of the same load must not leak the first grids.
        if (aex_color_grid) worlds->AEGP_Dispose(aex_color_grid);
        if (aex_display_color_grid) worlds->AEGP_Dispose(aex_display_color_grid);
        make_grid(worlds, aex_color_grid);
        make_grid(worlds, aex_display_color_grid);
        PF_PixelFloat* pixels = nullptr;
        // Only the first grid is filled here; the display grid is only allocated.
        if (aex_color_grid && worlds->AEGP_GetBaseAddr32(aex_color_grid, &pixels) == 0 && pixels)
            aex_fill_color_grid(pixels);
    }
    return PF_Err_NONE;
}

PF_Err aex_global_setdown(PF_InData* in_data)
{
    // The suites are loaded only when there is a grid to dispose.
    if (aex_color_grid || aex_display_color_grid) {
        ae_suite_cache suites(in_data->pica_basicP);
        const auto* worlds = suites.get<AEGP_WorldSuite3>(kAEGPWorldSuite, kAEGPWorldSuiteVersion3);
        if (aex_color_grid) worlds->AEGP_Dispose(aex_color_grid);
        if (aex_display_color_grid) worlds->AEGP_Dispose(aex_display_color_grid);
        // Nulled so a later set-up or set-down does not dispose them a second time.
        aex_color_grid = nullptr;
        aex_display_color_grid = nullptr;
    }
    auto& registry = aex_component_registry::instance();
    while (auto component = registry.take_first()) component->detach_host();
    return PF_Err_NONE;
}

}  // namespace zt1
