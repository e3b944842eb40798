/*
 * Plays user actions against a fake_aex_host as the commands a host sends for them. set_up_module
 * runs global and parameter set-up only when the host has not had them, before an effect is
 * applied or a project reopened. Failures of set-up, flatten and re-set-up throw command_failed
 * through check, while frame, parameter, dialog and close commands return their errors or drop
 * them. Sequence data moves between instances as bytes: the host flattens the instance, copies the
 * bytes out of its handle, then makes a new handle that re-set-up reads.
 */
#include "tests/hosts/aex/host_scenarios.h"

#include <fmt/format.h>

namespace zt1::fake_aex {

command_failed::command_failed(A_long c, PF_Err e)
    : std::runtime_error(fmt::format("command {} failed with {}", c, e)), cmd(c), err(e)
{}

namespace {

// Turns any non-zero result into an exception carrying the command and the error, so a scenario
// stops at the first failed step.
void check(A_long cmd, PF_Err err)
{
    if (err != PF_Err_NONE) throw command_failed(cmd, err);
}

void set_up_module(fake_aex_host& host)
{
    if (!host.globally_set_up()) check(PF_Cmd_GLOBAL_SETUP, host.global_setup());
    if (!host.params_declared()) check(PF_Cmd_PARAMS_SETUP, host.params_setup());
}

void update_ui_if_asked(fake_aex_host& host, effect_instance& inst)
{
    // The flag comes from global set-up's out flags; the UI update's own result is ignored.
    if (host.global_setup_out().out_flags & PF_OutFlag_SEND_UPDATE_PARAMS_UI) host.send(PF_Cmd_UPDATE_PARAMS_UI, &inst);
}

}  // namespace

effect_instance& apply_effect(fake_aex_host& host, pixel_world input)
{
    set_up_module(host);
    effect_instance& inst = host.add_instance(std::move(input));
    check(PF_Cmd_SEQUENCE_SETUP, host.send(PF_Cmd_SEQUENCE_SETUP, &inst));
    update_ui_if_asked(host, inst);
    return inst;
}

frame_result render_frame(fake_aex_host& host, effect_instance& inst, pixel_depth output_depth)
{
    frame_result r;
    // The output has the input's size, and one description of it is passed to all three frame
    // commands.
    r.output = pixel_world(inst.input.width(), inst.input.height(), output_depth);
    PF_EffectWorld output = r.output.describe();
    r.setup = host.send(PF_Cmd_FRAME_SETUP, &inst, &output);
    // When a step fails, the later steps are not sent and their fields stay 0; a failed frame
    // set-up leaves render and setdown at 0.
    if (r.setup != PF_Err_NONE) return r;
    r.render = host.send(PF_Cmd_RENDER, &inst, &output);
    if (r.render != PF_Err_NONE) return r;
    r.setdown = host.send(PF_Cmd_FRAME_SETDOWN, &inst, &output);
    return r;
}

frame_result render_frame(fake_aex_host& host, effect_instance& inst)
{
    return render_frame(host, inst, inst.input.depth());
}

PF_Err change_param(fake_aex_host& host, effect_instance& inst, int index,
                    const std::function<void(PF_ParamDef&)>& edit)
{
    // Only indexes from 1 to params.size() - 1 can be edited; any other index throws before
    // anything is sent.
    if (index <= 0 || std::size_t(index) >= inst.params.size())
        throw std::out_of_range(fmt::format("no parameter {}", index));
    // The value is stored before the command, and the changed index goes in the extra.
    edit(inst.params[std::size_t(index)]);
    PF_UserChangedParamExtra extra{index};
    const PF_Err err = host.send(PF_Cmd_USER_CHANGED_PARAM, &inst, nullptr, &extra);
    update_ui_if_asked(host, inst);
    return err;
}

// Each helper returns an edit that writes one union member, which has to match the parameter's
// type; nothing here checks it.
std::function<void(PF_ParamDef&)> slider_value(A_long v)
{
    return [v](PF_ParamDef& d) { d.u.sd.value = v; };
}
std::function<void(PF_ParamDef&)> float_value(double v)
{
    return [v](PF_ParamDef& d) { d.u.fs_d.value = v; };
}
std::function<void(PF_ParamDef&)> checkbox_value(bool v)
{
    return [v](PF_ParamDef& d) { d.u.bd.value = v ? 1 : 0; };
}
std::function<void(PF_ParamDef&)> popup_value(A_long v)
{
    return [v](PF_ParamDef& d) { d.u.pd.value = v; };
}
std::function<void(PF_ParamDef&)> color_value(PF_Pixel v)
{
    return [v](PF_ParamDef& d) { d.u.cd.value = v; };
}

PF_Err open_dialog(fake_aex_host& host, effect_instance& inst) { return host.send(PF_Cmd_DO_DIALOG, &inst); }

saved_project save_project(fake_aex_host& host)
{
    saved_project project;
    for (effect_instance* inst : host.instances()) {
        // Closed instances are left out of the project.
        if (!inst->open) continue;
        check(PF_Cmd_SEQUENCE_FLATTEN, host.send(PF_Cmd_SEQUENCE_FLATTEN, inst));
        // The bytes are read after the flatten, so they are the flattened sequence data.
        project.instances.push_back({host.handles().bytes(inst->sequence_data), inst->params, inst->input});
    }
    return project;
}

std::vector<effect_instance*> reopen_project(fake_aex_host& host, const saved_project& project)
{
    set_up_module(host);
    std::vector<effect_instance*> opened;
    for (const saved_instance& saved : project.instances) {
        // The new instance gets the saved parameters, and its sequence data is set to a handle
        // holding the saved bytes before re-set-up is sent.
        effect_instance& inst = host.add_instance(saved.input, &saved.params);
        inst.sequence_data = host.handles().make(saved.sequence_bytes);
        check(PF_Cmd_SEQUENCE_RESETUP, host.send(PF_Cmd_SEQUENCE_RESETUP, &inst));
        opened.push_back(&inst);
    }
    return opened;
}

effect_instance& duplicate_effect(fake_aex_host& host, effect_instance& source)
{
    // The source is flattened first, so the copied bytes are its flat form; the source keeps its
    // own handle.
    check(PF_Cmd_SEQUENCE_FLATTEN, host.send(PF_Cmd_SEQUENCE_FLATTEN, &source));
    const auto bytes = host.handles().bytes(source.sequence_data);
    effect_instance& copy = host.add_instance(source.input, &source.params);
    copy.sequence_data = host.handles().make(bytes);
    check(PF_Cmd_SEQUENCE_RESETUP, host.send(PF_Cmd_SEQUENCE_RESETUP, &copy));
    return copy;
}

void close_project(fake_aex_host& host)
{
    // Set-down results are not checked, so every open instance is sent set-down even if an earlier
    // one fails.
    for (effect_instance* inst : host.instances())
        if (inst->open) host.send(PF_Cmd_SEQUENCE_SETDOWN, inst);
}

}  // namespace zt1::fake_aex
