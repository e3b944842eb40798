#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/icomponent_v1.h"
#include "framework/parameter_descriptor.h"
#include "framework/undo_ring.h"

namespace zt1 {

// The component base: identity, host attachment, parameter lookups, bypass,
// the "s1vc" state blob and the undo history. The product derives from it.
// Must be owned by a shared pointer before attach_host.
class ccomponent_v1 : public icomponent_v1 {
public:
    ccomponent_v1() = default;

    bool query_interface(std::string name, void** out) override;
    std::shared_ptr<iview_v1> create_view() override;
    std::string get_name() override;
    std::string get_vendor() override;
    std::string get_identifier() override;
    version_info get_version() override;
    std::shared_ptr<ihost_v1> get_host() override;
    void attach_host(std::shared_ptr<ihost_v1> host) override;
    void detach_host() override;
    void create_parameters() override;
    bool check_state(const std::vector<std::uint8_t>& state, bool quiet, std::string& message) override;
    bool set_state(const std::vector<std::uint8_t>& state, bool from_host) override;
    std::vector<std::uint8_t> get_state() override;
    std::size_t get_state_size() override;
    void undo() override;
    void redo() override;
    void store_reference_state() override;
    std::int32_t record_history_step(bool advance) override;
    void set_history_position(std::int32_t position) override;
    void clear_history() override;
    std::int32_t get_parameter_count() override;
    std::shared_ptr<iparameter_v1> get_parameter_by_name(std::string name) override;
    std::shared_ptr<iparameter_v1> get_parameter_by_id(object_id id) override;
    std::shared_ptr<iparameter_v1> get_parameter_by_index(std::int32_t index) override;
    std::shared_ptr<iview_v1> get_view() override;
    void handle_event(host_event event) override;
    void process_pixel(std::int64_t x, std::int64_t y, const argb_color& in, argb_color& out) override;
    void open_tutorials() override;
    bool has_bypass_parameter() override;
    void set_bypass(bool on) override;
    bool get_bypass() override;
    bool restore_initial_state() override;
    bool reset_to_reference_state() override;

    // A state record names no parameter of this component: tells the host.
    virtual void on_unknown_parameter(object_id id, const parameter_descriptor& record, bool from_host);

protected:
    std::vector<std::shared_ptr<iparameter_v1>> parameters;
    undo_ring history;
    // Set while the history loads a state, so the edit hooks do not record it.
    bool undoing = false;
    bool redoing = false;
    std::vector<std::uint8_t> attach_state;
    std::vector<std::uint8_t> reference_state;

private:
    std::shared_ptr<iparameter_v1> bypass_switch();
};

}  // namespace zt1
