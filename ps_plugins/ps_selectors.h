#pragma once
// What PluginMain does for each selector of a filter run.
namespace zt1 {

struct ps_call_context;

// Photoshop asks for the settings: the editor opens at the next Start.
void ps_parameters(ps_call_context& context);
void ps_prepare(ps_call_context& context);
// Applies the stored and recorded settings and filters the whole document.
void ps_start(ps_call_context& context);
// Records the settings into the action and the registry.
void ps_finish(ps_call_context& context);

}  // namespace zt1
