#pragma once
// A view with no window: a test opens and closes it with set_open and reads
// the parameter updates it was told of.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/iview_v1.h"

namespace zt1::test {

class fake_view : public iview_v1 {
public:
    struct update {
        object_id id;
        bool from_host;
    };

    bool query_interface(std::string name, void** out) override;
    view_size get_preferred_size() override { return size; }
    bool open(std::shared_ptr<window>) override;
    void close() override { open_flag = false; }
    bool is_open() override { return open_flag; }
    bool is_editing() override { return false; }
    bool idle() override { return true; }
    void build_content() override {}
    void update_parameter(std::shared_ptr<iparameter_v1> parameter, bool from_host) override;

    void set_open(bool on) { open_flag = on; }

    view_size size{640, 480};
    bool open_flag = false;
    std::vector<update> updates;
    // Called after an update is recorded, e.g. to act like an editor's edit hooks.
    std::function<void(std::shared_ptr<iparameter_v1>, bool)> on_update;
};

}  // namespace zt1::test
