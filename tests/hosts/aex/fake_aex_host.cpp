/*
 * Drives one loaded effect module through PF commands and serves the callbacks it makes. The
 * constructor claims a process-wide single-host slot, loads the module and offers the suites. send
 * builds fresh PF_InData and PF_OutData and a null-terminated parameter array, calls the entry
 * point, and then after_command folds the result back into host state: set-up flags, the declared
 * parameter count, sequence data and change flags. The callbacks an effect makes during a command
 * find their instance by effect reference, log the call and record misuse as a violation instead
 * of aborting. add_instance copies the parameters params_setup declared, so an instance made
 * before set-up carries only its input layer.
 */
#include "tests/hosts/aex/fake_aex_host.h"

#include <cstring>
#include <stdexcept>

#include <fmt/format.h>

#include "tests/hosts/aex/host_callbacks.h"

namespace zt1::fake_aex {

namespace {
// Holds the one live host; the constructor's compare_exchange on it enforces one host at a time
// across threads, and current() reads it for code that has no host pointer.
std::atomic<fake_aex_host*> current_host{nullptr};
// thread_local, so command_out_data returns the out data of the command running on the calling
// thread; send restores the previous value, so a nested command on the same thread leaves the
// outer one intact.
thread_local PF_OutData* current_out = nullptr;

// Strings a parameter points at, which the host keeps a copy of.
const A_char** text_field(PF_ParamDef& def)
{
    // Popups keep their names string and checkboxes their label; any other type returns null,
    // meaning there is no text to copy.
    if (def.param_type == PF_Param_POPUP) return &def.u.pd.u.namesptr;
    if (def.param_type == PF_Param_CHECKBOX) return &def.u.bd.u.nameptr;
    return nullptr;
}
}  // namespace

A_u_long application_id(application app)
{
    // Any application other than premiere_pro reports the After Effects id.
    return app == application::premiere_pro ? PF_APPL_ID_PREMIERE : PF_APPL_ID_AFTER_EFFECTS;
}

fake_aex_host::fake_aex_host(const std::string& module_path, application app, bool private_copy)
    : appl_id_(application_id(app))
{
    fake_aex_host* expected = nullptr;
    // Succeeds only while no host is registered; a second host throws before loading anything.
    if (!current_host.compare_exchange_strong(expected, this))
        throw std::logic_error("only one fake After Effects host at a time");
    try {
        module_ = std::make_unique<effect_module>(module_path, private_copy);
    } catch (...) {
        // A throwing constructor never runs the destructor, so the slot must be released here.
        current_host = nullptr;
        throw;
    }
    offer_all_suites(suites_);
    // Under premiere_pro no AEGP effect handle can be obtained from an effect reference.
    aegp_.set_effect_refs_available(app != application::premiere_pro);
    log_.add("load", module_->loaded_path());
}

fake_aex_host::~fake_aex_host()
{
    // Global setdown and disposing leftover sequence data both happen before the module is
    // unloaded below; handles the effect already disposed are skipped.
    if (globally_set_up_) global_setdown();
    for (auto& inst : instances_)
        if (inst->sequence_data && handles_.is_live(inst->sequence_data)) handles_.dispose(inst->sequence_data);
    module_.reset();
    // Cleared last, so a new host can only be created once this one is fully gone.
    current_host = nullptr;
}

fake_aex_host& fake_aex_host::current()
{
    fake_aex_host* h = current_host.load();
    if (!h) throw std::logic_error("no fake After Effects host");
    return *h;
}

PF_OutData* fake_aex_host::command_out_data() { return current_out; }

void fake_aex_host::set_time(A_long current_time, A_long time_step, A_u_long time_scale)
{
    current_time_ = current_time;
    time_step_ = time_step;
    time_scale_ = time_scale;
}

PF_InData fake_aex_host::make_in_data(effect_instance* inst)
{
    PF_InData in{};
    in.inter = interact_callbacks();
    in.utils = util_callbacks();
    // Without an instance the module's own reference is used, which instance_of maps to no
    // instance without logging a violation.
    in.effect_ref = inst ? inst->effect_ref() : module_ref_.effect_ref();
    in.quality = 1;
    in.version = {PF_SPEC_VERSION_MAJOR, PF_SPEC_VERSION_MINOR};
    in.appl_id = appl_id_;
    in.num_params = declared_num_params_;
    in.current_time = current_time_;
    in.time_step = time_step_;
    in.local_time_step = time_step_;
    // A hundred time steps; with time_step 2 that is 200 units.
    in.total_time = time_step_ * 100;
    in.time_scale = time_scale_;
    if (inst) {
        in.width = inst->input.width();
        in.height = inst->input.height();
        in.extent_hint = {0, 0, in.width, in.height};
        in.sequence_data = inst->sequence_data;
    }
    in.pica_basicP = host_suites::basic_suite();
    return in;
}

PF_Err fake_aex_host::send(A_long cmd, effect_instance* inst, PF_EffectWorld* output, void* extra)
{
    // Parameter set-up for the module itself goes through params_setup, which does the declaration
    // bookkeeping.
    if (cmd == PF_Cmd_PARAMS_SETUP && !inst) return params_setup();
    PF_InData in = make_in_data(inst);
    PF_OutData out{};
    // Starts from the instance's current sequence data, so an effect that leaves it untouched
    // keeps it.
    out.sequence_data = in.sequence_data;
    std::vector<PF_ParamDef*> params;
    if (inst) {
        // Parameter 0 is refreshed on each command, so it always describes the current input
        // pixels.
        inst->params[0].u.ld = inst->input.describe();
        for (auto& p : inst->params) params.push_back(&p);
    }
    // The effect finds the end of the parameter array by this null entry.
    params.push_back(nullptr);

    // Suites are counted per command only while no other command runs.
    const int before = suites_.outstanding();
    // A change in acquired suites is blamed on this command only if it started with no other in
    // flight and no other started before it returned (started_ still equals ticket). For example,
    // if command A acquires a suite and command B starts and returns while A still holds it, B's
    // ticket check fails and nothing is logged.
    const bool alone_at_start = ++in_flight_ == 1;
    const int ticket = ++started_;
    log_.add("command", fmt::format("cmd {} instance {}", cmd, inst ? inst->number : 0));
    PF_OutData* previous_out = current_out;
    // Set before the call, so callbacks made during this command reach its out data.
    current_out = &out;
    const PF_Err err = module_->entry_point()(PF_Cmd(cmd), &in, &out, params.data(), output, extra);
    current_out = previous_out;
    log_.add("result", fmt::format("cmd {} instance {} -> {}", cmd, inst ? inst->number : 0, err));
    if (alone_at_start && started_ == ticket && suites_.outstanding() != before)
        log_.violation(
            fmt::format("command {} returned with {} suites still acquired", cmd, suites_.outstanding() - before));
    --in_flight_;
    after_command(cmd, inst, err, out);
    std::lock_guard lock(mutex_);
    last_out_ = out;
    return err;
}

void fake_aex_host::after_command(A_long cmd, effect_instance* inst, PF_Err err, const PF_OutData& out)
{
    switch (cmd) {
    case PF_Cmd_GLOBAL_SETUP:
        if (err == PF_Err_NONE) {
            globally_set_up_ = true;
            global_out_ = out;
        }
        break;
    case PF_Cmd_GLOBAL_SETDOWN: globally_set_up_ = false; break;
    case PF_Cmd_PARAMS_SETUP:
        // Cleared even on failure, so any add_param after set-up is a violation.
        in_params_setup_ = false;
        if (err == PF_Err_NONE) {
            params_declared_ = true;
            declared_num_params_ = out.num_params;
            // out.num_params counts the input layer too; two add_param calls must give num_params
            // 3.
            if (std::size_t(out.num_params) != declared_.size() + 1)
                log_.violation(fmt::format("num_params {} with {} parameters added", out.num_params, declared_.size()));
        }
        break;
    case PF_Cmd_SEQUENCE_SETUP:
    case PF_Cmd_SEQUENCE_RESETUP:
    case PF_Cmd_SEQUENCE_FLATTEN:
        if (inst && err == PF_Err_NONE) {
            // Only SEQUENCE_SETUP must produce data; after a resetup or flatten that leaves it
            // null, the instance keeps its old handle.
            if (!out.sequence_data && cmd == PF_Cmd_SEQUENCE_SETUP)
                log_.violation("sequence set-up succeeded without sequence data");
            if (out.sequence_data) inst->sequence_data = out.sequence_data;
        }
        break;
    case PF_Cmd_SEQUENCE_SETDOWN:
        if (inst) {
            // Whatever the effect left behind, the instance's data is gone now.
            if (inst->sequence_data && handles_.is_live(inst->sequence_data)) {
                log_.add("host disposes sequence data", fmt::format("instance {}", inst->number));
                handles_.dispose(inst->sequence_data);
            }
            inst->sequence_data = nullptr;
            inst->open = false;
        }
        break;
    default: break;
    }
    if (inst) {
        // Values the effect changed are taken over; the flags are the host's.
        for (auto& p : inst->params) {
            if (p.uu.change_flags & PF_ChangeFlag_CHANGED_VALUE)
                log_.add("param changed by effect", fmt::format("instance {} {}", inst->number, p.name));
            p.uu.change_flags = 0;
        }
        // Any checkout not matched by a checkin by the time the command returns is reported.
        if (inst->checked_out)
            log_.violation(fmt::format("command {} returned with {} parameters checked out", cmd, inst->checked_out));
    }
}

PF_OutData fake_aex_host::last_out() const
{
    std::lock_guard lock(mutex_);
    return last_out_;
}

PF_Err fake_aex_host::global_setup() { return send(PF_Cmd_GLOBAL_SETUP); }
PF_Err fake_aex_host::global_setdown() { return send(PF_Cmd_GLOBAL_SETDOWN); }

PF_Err fake_aex_host::params_setup()
{
    // Starting fresh means a repeated set-up does not append, and the injected-failure call number
    // counts from this set-up.
    declared_.clear();
    add_param_calls_ = 0;
    in_params_setup_ = true;
    // The effect sees the input layer as its parameter 0.
    effect_instance layer_only;
    PF_ParamDef layer{};
    layer.param_type = PF_Param_LAYER;
    layer_only.params.push_back(layer);
    PF_InData in = make_in_data(nullptr);
    PF_OutData out{};
    PF_ParamDef* params[] = {&layer_only.params[0], nullptr};
    PF_EffectWorld output{};
    log_.add("command", fmt::format("cmd {} instance 0", int(PF_Cmd_PARAMS_SETUP)));
    current_out = &out;
    const int before = suites_.outstanding();
    const PF_Err err = module_->entry_point()(PF_Cmd_PARAMS_SETUP, &in, &out, params, &output, nullptr);
    current_out = nullptr;
    log_.add("result", fmt::format("cmd {} instance 0 -> {}", int(PF_Cmd_PARAMS_SETUP), err));
    // Unlike send, every change in acquired suites is reported here, with no check for overlapping
    // commands.
    if (suites_.outstanding() != before) log_.violation("parameter set-up returned with suites still acquired");
    after_command(PF_Cmd_PARAMS_SETUP, nullptr, err, out);
    std::lock_guard lock(mutex_);
    last_out_ = out;
    return err;
}

effect_instance& fake_aex_host::add_instance(pixel_world input, const std::vector<PF_ParamDef>* values)
{
    auto inst = std::make_unique<effect_instance>();
    inst->number = next_instance_++;
    inst->input = std::move(input);
    PF_ParamDef layer{};
    layer.param_type = PF_Param_LAYER;
    std::strcpy(layer.name, "Input");
    inst->params.push_back(layer);
    for (std::size_t i = 0; i < declared_.size(); ++i) {
        PF_ParamDef def = declared_[i].def;
        // A saved value replaces the default only if one exists at that position (offset by one
        // for the input layer) with the same type; for example, a values vector of size 2 covers
        // just the first declared parameter.
        if (values && i + 1 < values->size() && (*values)[i + 1].param_type == def.param_type) {
            def = (*values)[i + 1];
            // Saved strings belong to the session that saved them.
            if (const A_char** t = text_field(def)) *t = declared_[i].text.c_str();
        }
        def.uu.change_flags = 0;
        inst->params.push_back(def);
    }
    instances_.push_back(std::move(inst));
    log_.add("new instance", fmt::format("{}", instances_.back()->number));
    return *instances_.back();
}

std::vector<effect_instance*> fake_aex_host::instances()
{
    std::vector<effect_instance*> out;
    for (auto& i : instances_) out.push_back(i.get());
    return out;
}

effect_instance* fake_aex_host::instance_of(PF_ProgPtr ref, const char* caller)
{
    // The module's own reference maps to no instance without a violation; callers then return
    // PF_Err_BAD_CALLBACK_PARAM.
    if (ref == module_ref_.effect_ref()) return nullptr;
    for (auto& i : instances_)
        if (i->effect_ref() == ref) return i.get();
    log_.violation(fmt::format("{} with an effect reference the host never gave", caller));
    return nullptr;
}

PF_Err fake_aex_host::checkout_param(PF_ProgPtr ref, PF_ParamIndex index, A_long time, A_long step, A_u_long scale,
                                     PF_ParamDef* param)
{
    log_.add("checkout_param", fmt::format("index {} time {} step {} scale {}", index, time, step, scale));
    effect_instance* inst = instance_of(ref, "checkout_param");
    if (!inst || !param) return PF_Err_BAD_CALLBACK_PARAM;
    // Index 0 is allowed and returns the input layer, described afresh from the current pixels.
    if (index < 0 || std::size_t(index) >= inst->params.size()) return PF_Err_INVALID_INDEX;
    *param = inst->params[std::size_t(index)];
    if (index == 0) param->u.ld = inst->input.describe();
    ++inst->checked_out;
    return PF_Err_NONE;
}

PF_Err fake_aex_host::checkin_param(PF_ProgPtr ref, PF_ParamDef* param)
{
    log_.add("checkin_param");
    effect_instance* inst = instance_of(ref, "checkin_param");
    if (!inst || !param) return PF_Err_BAD_CALLBACK_PARAM;
    // A checkin with nothing checked out is both a violation and an error.
    if (inst->checked_out == 0) {
        log_.violation("checkin_param without a checked-out parameter");
        return PF_Err_BAD_CALLBACK_PARAM;
    }
    --inst->checked_out;
    return PF_Err_NONE;
}

PF_Err fake_aex_host::add_param(PF_ProgPtr, PF_ParamIndex index, PF_ParamDefPtr def)
{
    // The call is numbered before any check, starting at 0, so rejected calls also count toward
    // the injected failure.
    const int call = add_param_calls_++;
    log_.add("add_param", def ? fmt::format("{} type {} index {}", def->name, def->param_type, index) : "null");
    if (!in_params_setup_) {
        log_.violation("add_param outside parameter set-up");
        return PF_Err_BAD_CALLBACK_PARAM;
    }
    if (!def) return PF_Err_BAD_CALLBACK_PARAM;
    // A wrong index is logged but the parameter is still accepted.
    if (index != -1) log_.violation(fmt::format("add_param at index {} instead of -1", index));
    // The call whose number matches the injected failure returns that error without declaring
    // anything.
    if (call == add_param_failure_.first) return add_param_failure_.second;
    // strnlen reaching the full buffer size means the name has no terminating NUL.
    if (::strnlen(def->name, sizeof def->name) == sizeof def->name) {
        log_.violation("add_param with an unterminated name");
        return PF_Err_BAD_CALLBACK_PARAM;
    }
    declared_param p;
    p.def = *def;
    // Null text is stored as an empty string; the stored definition is then pointed at the host's
    // own string rather than the effect's.
    if (const A_char** t = text_field(p.def)) p.text = *t ? *t : "";
    declared_.push_back(std::move(p));
    if (const A_char** t = text_field(declared_.back().def)) *t = declared_.back().text.c_str();
    return PF_Err_NONE;
}

PF_Err fake_aex_host::register_ui(PF_ProgPtr, PF_CustomUIInfo* info)
{
    log_.add("register_ui", info ? fmt::format("events {}", info->events) : "null");
    return info ? PF_Err_NONE : PF_Err_BAD_CALLBACK_PARAM;
}

PF_Err fake_aex_host::get_platform_data(PF_ProgPtr, A_long which, void* data)
{
    log_.add("get_platform_data", fmt::format("{}", which));
    if (!data) return PF_Err_BAD_CALLBACK_PARAM;
    if (which == PF_PlatData_MAIN_WND) {
        // Copies the pointer value itself into the caller's pointer-sized buffer.
        std::memcpy(data, &main_window_, sizeof(void*));
        return PF_Err_NONE;
    }
    if (which == PF_PlatData_RES_DLLINSTANCE) {
        void* h = module_->instance_handle();
        std::memcpy(data, &h, sizeof(void*));
        return PF_Err_NONE;
    }
    return PF_Err_BAD_CALLBACK_PARAM;
}

PF_Err fake_aex_host::update_param_ui(PF_ProgPtr ref, PF_ParamIndex index, const PF_ParamDef* def)
{
    log_.add("PF_UpdateParamUI", fmt::format("index {} ui_flags {}", index, def ? def->ui_flags : -1));
    effect_instance* inst = instance_of(ref, "PF_UpdateParamUI");
    if (!inst || !def) return PF_Err_BAD_CALLBACK_PARAM;
    // Index 0, the input layer, is rejected; only ui_flags are taken from def.
    if (index <= 0 || std::size_t(index) >= inst->params.size()) return PF_Err_INVALID_INDEX;
    inst->params[std::size_t(index)].ui_flags = def->ui_flags;
    return PF_Err_NONE;
}

PF_Err fake_aex_host::set_options_button_name(PF_ProgPtr, const A_char* name)
{
    log_.add("PF_SetOptionsButtonName", name ? name : "null");
    if (!name) return PF_Err_BAD_CALLBACK_PARAM;
    // The name is copied, so the caller's buffer may be reused afterwards.
    options_button_name_ = name;
    return PF_Err_NONE;
}

}  // namespace zt1::fake_aex
