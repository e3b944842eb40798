#pragma once
// An OpenFX host: loads a plug-in binary with dlopen, offers the
// property, image-effect and parameter suites and the memory, multi-thread,
// message and interact suites (each can be switched off), and drives the
// actions in the order a real host sends them. Every call the plug-in makes
// into the host and every action is written to the call log.
//
// One host exists at a time in a process: suite functions without a handle
// (memory, threads, messages) reach it through current().
#include <atomic>
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/ofx/ofx_image_effect.h"
#include "tools/ofx_host/call_log.h"
#include "tools/ofx_host/effect.h"
#include "tools/ofx_host/host_config.h"
#include "tools/ofx_host/plugin_binary.h"
#include "tools/ofx_host/property_set.h"

namespace zt1::ofxhost {

struct host_message {
    std::string type;
    std::string id;
    std::string text;
};

class plugin_host {
public:
    explicit plugin_host(host_config config = {});
    // Destroys the remaining instances and unloads the plug-in as a host does
    // at exit, then closes the binary.
    ~plugin_host();
    plugin_host(const plugin_host&) = delete;
    plugin_host& operator=(const plugin_host&) = delete;

    static plugin_host* current();

    const host_config& config() const { return config_; }
    property_set& host_properties() { return host_properties_; }
    OfxHost* ofx_host() { return &ofx_host_; }
    // The suite of that name and version, or null when it is not offered.
    const void* fetch_suite(const char* name, int version);

    // Opens the binary, checks plug-in 0 is an image effect of API version 1,
    // hands it the host and sends the load action. Throws load_error when the
    // binary or its record is unusable; returns the load action's status.
    OfxStatus load(const std::string& path);
    const OfxPlugin& plugin() const;
    int plugin_count() const;
    OfxStatus unload();

    OfxStatus describe();
    OfxStatus describe_in_context(const std::string& context = kOfxImageEffectContextFilter);
    effect& descriptor() const;
    // The latest descriptor made for the context.
    effect& context_descriptor(const std::string& context = kOfxImageEffectContextFilter) const;

    // An instance object with the context's parameters at their defaults and
    // its clips unconnected; tests set values and attach images before
    // create_instance sends the action.
    effect& new_instance(const std::string& context = kOfxImageEffectContextFilter);
    OfxStatus create_instance(effect& instance);
    // Begin, instance changed and end, as a host sends them for one change.
    OfxStatus instance_changed(effect& instance, const std::string& name, const std::string& type = kOfxTypeParameter,
                               const std::string& reason = kOfxChangeUserEdited, double time = 0.0);
    // Renders the window; with several threads it is split into bands of rows,
    // each rendered by its own action on its own thread at the same time.
    // Returns the first non-zero status, else 0.
    OfxStatus render(effect& instance, double time, OfxRectI window, unsigned int threads = 1);
    // Sends the destroy action; the instance object is gone afterwards.
    OfxStatus destroy_instance(effect& instance);
    std::vector<effect*> instances() const;

    // Any action, logged with its status.
    OfxStatus send_action(const char* action, const void* handle, property_set* in_args, property_set* out_args);

    void set_aborting(bool aborting) { aborting_ = aborting; }
    bool aborting() const { return aborting_; }
    int abort_calls() const { return abort_calls_; }
    void note_abort_call() { ++abort_calls_; }

    call_log& log() { return log_; }
    std::vector<host_message> messages() const;
    void add_message(host_message message);

    // Images handed out by clipGetImage and not yet released.
    OfxStatus get_image(clip& source, double time, const OfxRectD* region, OfxPropertySetHandle* image);
    OfxStatus release_image(OfxPropertySetHandle image);
    std::size_t outstanding_images() const;

    // Memory handed out by the memory suite and not yet freed.
    void* allocate(std::size_t bytes);
    bool release(void* data);
    std::size_t outstanding_allocations() const;

private:
    OfxStatus render_band(effect& instance, double time, OfxRectI window);
    static const void* fetch_suite_entry(OfxPropertySetHandle host, const char* name, int version);

    host_config config_;
    property_set host_properties_;
    OfxHost ofx_host_;
    std::unique_ptr<plugin_binary> binary_;
    OfxPlugin* plugin_ = nullptr;
    bool unloaded_ = false;
    std::unique_ptr<effect> descriptor_;
    std::vector<std::unique_ptr<effect>> context_descriptors_;
    std::vector<std::unique_ptr<effect>> instances_;

    std::atomic<bool> aborting_{false};
    std::atomic<int> abort_calls_{0};
    call_log log_;

    mutable std::mutex mutex_;
    std::vector<host_message> messages_;
    std::map<property_set*, std::unique_ptr<property_set>> images_;
    std::map<void*, std::size_t> allocations_;
};

}  // namespace zt1::ofxhost
