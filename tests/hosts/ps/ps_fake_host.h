#pragma once
// A fake Photoshop: loads a filter module and drives PluginMain as Photoshop
// does, serving the filter record, its procedures and the suites over a
// document in memory. Every call is written to the log; each suite can be
// taken away. One host at a time per process (the API has no context
// pointer, so the procedures reach the running host through a global).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/pssdk/ps_buffer_suite.h"
#include "platform/pssdk/ps_color_space_suite.h"
#include "platform/pssdk/ps_descriptor_registry_suite.h"
#include "platform/pssdk/ps_filter_record.h"
#include "platform/pssdk/ps_property_suite.h"
#include "tests/hosts/ps/ps_call_log.h"
#include "tests/hosts/ps/ps_descriptor.h"
#include "tests/hosts/ps/ps_descriptor_registry.h"
#include "tests/hosts/ps/ps_document.h"
#include "tests/hosts/ps/ps_document_binding.h"
#include "tests/hosts/ps/ps_handle_heap.h"
#include "tests/hosts/ps/ps_host_objects.h"
#include "tests/hosts/ps/ps_plugin_module.h"

namespace zt1::test {

// What an action step keeps: the filter's descriptor and its dialog toggle.
struct ps_recorded_action {
    ps_descriptor descriptor;
    bool dialog = false;
};

struct ps_run_options {
    bool parameters = true;             // Photoshop asks for the settings first
    std::optional<ps_descriptor> play;  // descriptor handed to the filter
    std::int16_t play_info = plugInDialogDisplay;
    std::int16_t record_info = plugInDialogOptional;
};

// State the suites and procedures work on; tests may read and set it.
struct ps_host_state {
    ps_call_log log;
    ps_handle_heap handles;
    std::vector<std::string> misuse;

    std::set<std::string> missing_suites;
    std::map<std::string, int> suite_balance;  // acquired minus released
    bool basic_suite_missing = false;

    std::uint32_t host_version = 0x00170102;
    std::int16_t version_status = 0;

    std::function<void(std::uint8_t* argb)> monitor_transform;  // identity when empty
    std::int32_t color_status = 0;

    std::map<Ptr, std::unique_ptr<char[]>> buffers;
    std::map<Ptr, std::uint32_t> buffer_sizes;

    std::vector<std::pair<std::int32_t, std::int32_t>> progress;

    std::map<ActionDescriptor*, std::unique_ptr<ActionDescriptor>> action_descriptors;
    std::map<PIReadDescriptor, std::unique_ptr<PIOpaqueReadDescriptor>> read_tokens;
    std::map<PIWriteDescriptor, std::unique_ptr<PIOpaqueWriteDescriptor>> write_tokens;

    ps_document document = ps_document::rgb(4, 4, 8);
    ps_document_binding binding;

    void report_misuse(const std::string& what);
};

class ps_fake_host {
public:
    // Throws std::runtime_error when the module cannot be loaded or another host runs.
    explicit ps_fake_host(const std::string& module_path);
    ~ps_fake_host();
    ps_fake_host(const ps_fake_host&) = delete;
    ps_fake_host& operator=(const ps_fake_host&) = delete;

    // The running host; throws std::logic_error when there is none.
    static ps_fake_host& active();
    static bool has_active();

    ps_host_state& state() { return state_; }

    // The document; set_document also rebinds (runs rebind by themselves).
    void set_document(ps_document document);
    ps_document& document() { return state_.document; }

    void remove_suite(const std::string& name) { state_.missing_suites.insert(name); }
    void restore_suite(const std::string& name) { state_.missing_suites.erase(name); }

    // Parts of the filter record that can be left out.
    bool offer_descriptor_parameters = true;
    bool offer_read_descriptor_procs = true;
    bool offer_write_descriptor_procs = true;
    bool offer_platform_data = true;
    intptr_t parent_window = 0;
    // Free the data word at unload: Photoshop never does, the leak checker would object.
    bool free_data_word = true;

    // One PluginMain call with the current filter record; answers the result word.
    std::int16_t call(std::int16_t selector);
    std::int16_t about();

    // A filter run: [Parameters], Prepare, Start, Finish; stops at the first
    // failing selector (Finish only after a good Start). Answers the last result.
    std::int16_t run(const ps_run_options& options);
    // From the menu: the settings are asked for, the dialog shown.
    std::int16_t menu_run();
    // "Last filter": no Parameters, no dialog, the last recorded descriptor.
    std::int16_t repeat_run();
    // An action step played back, with or without its dialog.
    std::int16_t replay(const ps_recorded_action& action, bool dialog);

    // The descriptor the filter left at the last Finish.
    const std::optional<ps_recorded_action>& recorded_action() const { return recorded_; }
    // The selectors called, in order, since the log was last cleared.
    std::vector<std::int16_t> selectors() const;

    Handle parameters() const { return record_.parameters; }
    std::vector<std::uint8_t> parameter_bytes() const { return state_.handles.bytes(record_.parameters); }
    intptr_t data() const { return data_; }
    PIDescriptorParameters& descriptor_parameters() { return descriptor_parameters_; }

    // The loaded module's dlopen handle, for dlsym.
    void* module_handle() const { return module_.handle(); }
    ps_call_log& log() { return state_.log; }
    ps_descriptor_registry& registry() { return ps_descriptor_registry::process(); }
    ps_handle_heap& handles() { return state_.handles; }
    const std::vector<std::string>& misuse() const { return state_.misuse; }
    std::size_t live_action_descriptors() const { return state_.action_descriptors.size(); }

private:
    void prepare_record();

    ps_host_state state_;
    ps_plugin_module module_;
    FilterRecord record_{};
    PlatformData platform_data_{};
    PIDescriptorParameters descriptor_parameters_{};
    intptr_t data_ = 0;
    std::optional<ps_recorded_action> recorded_;
};

// The procedure tables and suites the fake host hands out.
SPBasicSuite* ps_fake_basic_suite();
const void* ps_fake_suite(const std::string& name, std::int32_t version);
const PSChannelPortsSuite1* ps_fake_channel_ports_suite();
const PSBufferSuite2* ps_fake_buffer_suite();
const PSPropertySuite1* ps_fake_property_suite();
const PSColorSpaceSuite1* ps_fake_color_space_suite();
const PSDescriptorRegistryProcs* ps_fake_descriptor_registry_suite();
const PSActionDescriptorProcs* ps_fake_action_descriptor_suite();
ReadDescriptorProcs* ps_fake_read_descriptor_procs();
WriteDescriptorProcs* ps_fake_write_descriptor_procs();

}  // namespace zt1::test
