#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/argb_color.h"
#include "framework/host_event.h"
#include "framework/ihost_v1.h"
#include "framework/iobject.h"
#include "framework/iparameter_v1.h"
#include "framework/iview_v1.h"
#include "framework/version_info.h"

namespace zt1 {

// One effect as the hosts see it, driven by a host adapter, the editor view
// and its toolbar. Threads: the host's command and render threads; the
// editor's thread, which runs the adapter's modal loop (After Effects' dialog
// command, the OpenFX render action, Photoshop's main thread); the OpenFX
// preview worker; the theme download thread. The base takes no lock and
// serialises nothing: After Effects holds aex_component_mutex around each
// render, each frame set-up, each stored-state load and each preview pass of
// its dialog; OpenFX and Photoshop run one render cycle of a component at a
// time. Nothing here throws by design; an allocation failure or what a
// derived class throws passes through. Results are the caller's own copies;
// shared pointers are shared with the component. Must be owned by a shared
// pointer before attach_host.
class icomponent_v1 : public iobject, public std::enable_shared_from_this<icomponent_v1> {
public:
    ~icomponent_v1() override = default;
    // Any thread: "lut_exporter" for the toolbar, "irow_processor_v1" for
    // the render paths; *out points into this component, not owned.
    bool query_interface(std::string name, void** out) override = 0;
    // Editor's thread, by the adapter's dialog before it opens the window: a
    // new view, kept in `view` as well; empty when the component has none.
    virtual std::shared_ptr<iview_v1> create_view() = 0;
    // Any thread: the build's constants (window titles, About texts, OpenFX identifiers).
    virtual std::string get_name() = 0;
    virtual std::string get_vendor() = 0;
    virtual std::string get_identifier() = 0;
    virtual version_info get_version() = 0;
    // Any thread: a copy of `host`, empty before attach_host and after detach_host.
    virtual std::shared_ptr<ihost_v1> get_host() = 0;
    // The adapter, before the component is handed to any other thread:
    // keeps the host, makes the parameters, posts event_attach, stores the
    // attach-time state. Empty pointers are ignored.
    virtual void attach_host(std::shared_ptr<ihost_v1> host) = 0;
    // The adapter, once no render or editor uses the component: drops the
    // view, posts event_detach, removes the parameters, drops the host.
    virtual void detach_host() = 0;
    // Only attach_host calls it, after the host is stored.
    virtual void create_parameters() = 0;
    // Editor's thread (the preset manager): true with a message when the
    // state carries a theme that is unreadable or, unless quiet, not here.
    virtual bool check_state(const std::vector<std::uint8_t>& state, bool quiet, std::string& message) = 0;
    // A host's command thread loading a stored state (After Effects under
    // aex_component_mutex), or the editor's thread (presets, undo, resets).
    // Posts a value event per accepted record; false for a malformed state.
    virtual bool set_state(const std::vector<std::uint8_t>& state, bool from_host) = 0;
    // A host's command thread storing the state, or the editor's thread
    // (history, presets); a new copy of about 4.3 MB for the product.
    virtual std::vector<std::uint8_t> get_state() = 0;
    virtual std::size_t get_state_size() = 0;
    // Editor's thread only, while the view is open: the undo history (view
    // base, toolbar, theme selection). Unguarded.
    virtual void undo() = 0;
    virtual void redo() = 0;
    virtual void store_reference_state() = 0;
    virtual std::int32_t record_history_step(bool advance) = 0;
    virtual void set_history_position(std::int32_t position) = 0;
    virtual void clear_history() = 0;
    // Any thread: the parameter list changes only in attach_host and
    // detach_host. Lookups give the shared parameter or empty; callers hold
    // it for the length of a call.
    virtual std::int32_t get_parameter_count() = 0;
    virtual std::shared_ptr<iparameter_v1> get_parameter_by_name(std::string name) = 0;
    virtual std::shared_ptr<iparameter_v1> get_parameter_by_id(object_id id) = 0;
    virtual std::shared_ptr<iparameter_v1> get_parameter_by_index(std::int32_t index) = 0;
    // A copy of `view`, possibly empty. Parameters ask for it inside
    // set_descriptor, on the thread that sets the value.
    virtual std::shared_ptr<iview_v1> get_view() = 0;
    // Only the host object's post_event calls it (and the OpenFX render
    // action with its three render events), synchronously on the posting
    // thread. Render set-up rebuilds the table under the product's theme
    // mutex; render hands a preview result to the open editor.
    virtual void handle_event(host_event event) = 0;
    // Render threads between event_render_setup and event_render, several at
    // once; also each preview pass (After Effects: the dialog's thread under
    // aex_component_mutex; OpenFX: the preview worker, off the window thread;
    // Photoshop: the main thread). Reads the last set-up's table, unlocked.
    virtual void process_pixel(std::int64_t x, std::int64_t y, const argb_color& in, argb_color& out) = 0;
    // Editor's thread (the toolbar's help button): opens the tutorials page.
    virtual void open_tutorials() = 0;
    // Editor's thread (the toolbar's bypass button and its timer); set_bypass
    // changes the switch as an edit (event_value_changed).
    virtual bool has_bypass_parameter() = 0;
    virtual void set_bypass(bool on) = 0;
    virtual bool get_bypass() = 0;
    // Editor's thread (the toolbar's resets): load the attach-time or the
    // reference state; false when that state does not load.
    virtual bool restore_initial_state() = 0;
    virtual bool reset_to_reference_state() = 0;

protected:
    // Written by attach_host and detach_host; read through get_host.
    std::shared_ptr<ihost_v1> host;
    // Written on the editor's thread (create_view) and by detach_host; the
    // product hands its editor to other threads under its own lock instead.
    std::shared_ptr<iview_v1> view;
};

}  // namespace zt1
