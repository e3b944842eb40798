#pragma once
// What a user does in After Effects or Premiere Pro, as the command
// sequences the host sends for it.
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <vector>

#include "tests/hosts/aex/fake_aex_host.h"

namespace zt1::fake_aex {

// A command of a scenario that failed.
struct command_failed : std::runtime_error {
    command_failed(A_long cmd, PF_Err err);
    A_long cmd;
    PF_Err err;
};

// Drag the effect onto a layer: global set-up and parameter set-up when the
// module has not had them, then sequence set-up, and the parameter UI update
// when the effect asks for it.
effect_instance& apply_effect(fake_aex_host& host, pixel_world input);

struct frame_result {
    PF_Err setup = 0;
    PF_Err render = 0;
    PF_Err setdown = 0;
    pixel_world output;
};

// One frame: frame set-up, render into a new output of the input's size
// (and the given depth), frame set-down. Render and set-down are skipped
// when the step before failed.
frame_result render_frame(fake_aex_host& host, effect_instance& inst, pixel_depth output_depth);
frame_result render_frame(fake_aex_host& host, effect_instance& inst);

// The user edits parameter `index` in the effect controls: the host stores
// the new value and sends PF_Cmd_USER_CHANGED_PARAM (and the UI update when
// asked for). Returns the user-changed command's result.
PF_Err change_param(fake_aex_host& host, effect_instance& inst, int index,
                    const std::function<void(PF_ParamDef&)>& edit);
std::function<void(PF_ParamDef&)> slider_value(A_long v);
std::function<void(PF_ParamDef&)> float_value(double v);
std::function<void(PF_ParamDef&)> checkbox_value(bool v);
std::function<void(PF_ParamDef&)> popup_value(A_long v);
std::function<void(PF_ParamDef&)> color_value(PF_Pixel v);

// The user opens the effect's options dialog.
PF_Err open_dialog(fake_aex_host& host, effect_instance& inst);

struct saved_instance {
    std::vector<std::uint8_t> sequence_bytes;
    std::vector<PF_ParamDef> params;
    pixel_world input;
};
struct saved_project {
    std::vector<saved_instance> instances;
};

// Save the project: every open instance is flattened and its flat sequence
// data copied into the project with the parameter values.
saved_project save_project(fake_aex_host& host);

// Open a saved project: each instance gets a new handle holding the saved
// bytes and is re-set-up (the module is set up first when it has not been).
std::vector<effect_instance*> reopen_project(fake_aex_host& host, const saved_project& project);

// Duplicate an effect: flatten it, copy its sequence data and values into a
// new instance and re-set-up that.
effect_instance& duplicate_effect(fake_aex_host& host, effect_instance& inst);

// Close the project: sequence set-down for every open instance.
void close_project(fake_aex_host& host);

}  // namespace zt1::fake_aex
