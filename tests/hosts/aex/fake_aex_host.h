#pragma once
// A stand-in for After Effects and Premiere Pro: loads an effect module and
// sends it commands with the records, callbacks and suites a real host
// provides, recording every call. One host drives one module at a time; the
// callbacks reach it through fake_aex_host::current().
#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/aesdk/ae_constants.h"
#include "platform/aesdk/pf_entry_point.h"
#include "tests/hosts/aex/call_log.h"
#include "tests/hosts/aex/effect_instance.h"
#include "tests/hosts/aex/effect_module.h"
#include "tests/hosts/aex/host_aegp.h"
#include "tests/hosts/aex/host_handles.h"
#include "tests/hosts/aex/host_iteration.h"
#include "tests/hosts/aex/host_suites.h"
#include "tests/hosts/aex/host_worlds.h"

namespace zt1::fake_aex {

enum class application { after_effects, premiere_pro };

A_u_long application_id(application app);

// A parameter the effect declared with add_param, as the host copied it.
struct declared_param {
    PF_ParamDef def{};
    std::string text;  // popup choices or checkbox label, owned by the host
};

class fake_aex_host {
public:
    explicit fake_aex_host(const std::string& module_path, application app = application::after_effects,
                           bool private_copy = false);
    ~fake_aex_host();
    fake_aex_host(const fake_aex_host&) = delete;
    fake_aex_host& operator=(const fake_aex_host&) = delete;

    static fake_aex_host& current();

    // The application id the host announces ('FXTC', 'PrMr' or any other).
    void set_application(application app) { appl_id_ = application_id(app); }
    void set_appl_id(A_u_long id) { appl_id_ = id; }
    A_u_long appl_id() const { return appl_id_; }
    bool is_premiere() const { return appl_id_ == PF_APPL_ID_PREMIERE; }

    // Module commands; their out data stays readable afterwards.
    PF_Err global_setup();
    PF_Err global_setdown();
    PF_Err params_setup();
    bool globally_set_up() const { return globally_set_up_; }
    bool params_declared() const { return params_declared_; }
    const PF_OutData& global_setup_out() const { return global_out_; }

    const std::deque<declared_param>& declared() const { return declared_; }
    A_long declared_num_params() const { return declared_num_params_; }

    // A new instance with the declared defaults (or `values`, from a saved
    // project); no command is sent.
    effect_instance& add_instance(pixel_world input, const std::vector<PF_ParamDef>* values = nullptr);
    std::vector<effect_instance*> instances();

    // Sends one command; a null instance addresses the module. Thread-safe
    // for different instances.
    PF_Err send(A_long cmd, effect_instance* instance = nullptr, PF_EffectWorld* output = nullptr,
                void* extra = nullptr);
    PF_OutData last_out() const;

    void set_main_window(void* window) { main_window_ = window; }
    void set_time(A_long current_time, A_long time_step, A_u_long time_scale);
    // add_param call number `n` (counting from 0) answers `err`.
    void fail_add_param(int n, PF_Err err) { add_param_failure_ = {n, err}; }

    call_log& log() { return log_; }
    host_handles& handles() { return handles_; }
    host_suites& suites() { return suites_; }
    host_worlds& worlds() { return worlds_; }
    host_iteration& iteration() { return iteration_; }
    host_aegp& aegp() { return aegp_; }
    const effect_module& module() const { return *module_; }

    // The callbacks of PF_InData, entered through the tables.
    effect_instance* instance_of(PF_ProgPtr ref, const char* caller);
    PF_Err checkout_param(PF_ProgPtr ref, PF_ParamIndex index, A_long time, A_long step, A_u_long scale,
                          PF_ParamDef* param);
    PF_Err checkin_param(PF_ProgPtr ref, PF_ParamDef* param);
    PF_Err add_param(PF_ProgPtr ref, PF_ParamIndex index, PF_ParamDefPtr def);
    PF_Err register_ui(PF_ProgPtr ref, PF_CustomUIInfo* info);
    PF_Err get_platform_data(PF_ProgPtr ref, A_long which, void* data);
    PF_Err update_param_ui(PF_ProgPtr ref, PF_ParamIndex index, const PF_ParamDef* def);
    PF_Err set_options_button_name(PF_ProgPtr ref, const A_char* name);
    const std::string& options_button_name() const { return options_button_name_; }
    // The out data of the command running on the calling thread, if any.
    static PF_OutData* command_out_data();

private:
    PF_InData make_in_data(effect_instance* instance);
    void after_command(A_long cmd, effect_instance* instance, PF_Err err, const PF_OutData& out);

    call_log log_;
    host_handles handles_{log_};
    host_suites suites_{log_};
    host_worlds worlds_{log_};
    host_iteration iteration_{log_};
    host_aegp aegp_{log_, worlds_};
    std::unique_ptr<effect_module> module_;

    A_u_long appl_id_;
    bool globally_set_up_ = false;
    bool params_declared_ = false;
    bool in_params_setup_ = false;
    PF_OutData global_out_{};
    std::deque<declared_param> declared_;
    A_long declared_num_params_ = 0;
    int add_param_calls_ = 0;
    std::pair<int, PF_Err> add_param_failure_{-1, 0};

    effect_instance module_ref_;
    std::deque<std::unique_ptr<effect_instance>> instances_;
    int next_instance_ = 1;
    std::string options_button_name_;
    void* main_window_ = reinterpret_cast<void*>(0x5EED);
    A_long current_time_ = 0;
    A_long time_step_ = 1;
    A_u_long time_scale_ = 30;

    mutable std::mutex mutex_;
    PF_OutData last_out_{};
    std::atomic<int> in_flight_{0};
    std::atomic<int> started_{0};
};

}  // namespace zt1::fake_aex
