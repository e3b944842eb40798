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

class icomponent_v1 : public iobject, public std::enable_shared_from_this<icomponent_v1> {
public:
    ~icomponent_v1() override = default;
    bool query_interface(std::string name, void** out) override = 0;
    virtual std::shared_ptr<iview_v1> create_view() = 0;
    virtual std::string get_name() = 0;
    virtual std::string get_vendor() = 0;
    virtual std::string get_identifier() = 0;
    virtual version_info get_version() = 0;
    virtual std::shared_ptr<ihost_v1> get_host() = 0;
    virtual void attach_host(std::shared_ptr<ihost_v1> host) = 0;
    virtual void detach_host() = 0;
    virtual void create_parameters() = 0;
    virtual bool check_state(const std::vector<std::uint8_t>& state, bool quiet, std::string& message) = 0;
    virtual bool set_state(const std::vector<std::uint8_t>& state, bool from_host) = 0;
    virtual std::vector<std::uint8_t> get_state() = 0;
    virtual std::size_t get_state_size() = 0;
    virtual void undo() = 0;
    virtual void redo() = 0;
    virtual void store_reference_state() = 0;
    virtual std::int32_t record_history_step(bool advance) = 0;
    virtual void set_history_position(std::int32_t position) = 0;
    virtual void clear_history() = 0;
    virtual std::int32_t get_parameter_count() = 0;
    virtual std::shared_ptr<iparameter_v1> get_parameter_by_name(std::string name) = 0;
    virtual std::shared_ptr<iparameter_v1> get_parameter_by_id(object_id id) = 0;
    virtual std::shared_ptr<iparameter_v1> get_parameter_by_index(std::int32_t index) = 0;
    virtual std::shared_ptr<iview_v1> get_view() = 0;
    virtual void handle_event(host_event event) = 0;
    virtual void process_pixel(std::int64_t x, std::int64_t y, const argb_color& in, argb_color& out) = 0;
    virtual void open_tutorials() = 0;
    virtual bool has_bypass_parameter() = 0;
    virtual void set_bypass(bool on) = 0;
    virtual bool get_bypass() = 0;
    virtual bool restore_initial_state() = 0;
    virtual bool reset_to_reference_state() = 0;

protected:
    std::shared_ptr<ihost_v1> host;
    std::shared_ptr<iview_v1> view;
};

}  // namespace zt1
