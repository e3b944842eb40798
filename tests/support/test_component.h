#pragma once
// A small component with one parameter of each kind, for tests of everything
// that drives a component through its interfaces.
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/ccomponent_v1.h"
#include "framework/cparameter_boolean_v1.h"
#include "framework/cparameter_color_v1.h"
#include "framework/cparameter_continuous_v1.h"
#include "framework/cparameter_integral_v1.h"
#include "tests/support/fake_view.h"
#include "tests/support/holding_view.h"
#include "tests/support/recording_host.h"

namespace zt1::test {

// A boolean that reports itself as the hidden bypass switch, as the product's does.
class bypass_parameter : public cparameter_boolean_v1 {
public:
    using cparameter_boolean_v1::cparameter_boolean_v1;
    std::uint32_t get_flags() override { return parameter_flag_hidden | parameter_flag_bypass; }
};

class test_component : public ccomponent_v1 {
public:
    // Parameters in index order.
    static constexpr const char* strength_name = "Strength";  // continuous 0..100, default 50
    static constexpr const char* steps_name = "Steps";        // integral 0..10, default 5
    static constexpr const char* bypass_name = "Bypass";      // boolean, default false
    static constexpr const char* tint_name = "Tint";          // colour, default (1, 0.5, 0.25, 0)
    static constexpr argb_color tint_default{1.0f, 0.5f, 0.25f, 0.0f};

    struct handled_event {
        host_event event;
        std::int32_t parameter_count;
        bool had_view;
    };

    // with_bypass false makes "Bypass" a plain boolean without the switch flag.
    explicit test_component(bool with_bypass = true) : with_bypass_(with_bypass) {}

    void create_parameters() override;
    // Makes a fake_view (a throwing_view, a refusing_view or a holding_view when
    // LUMIVEX_TEST_VIEW says so) and keeps it as the component's view.
    std::shared_ptr<iview_v1> create_view() override;
    void handle_event(host_event event) override;

    // create_view, then the view is open.
    std::shared_ptr<fake_view> open_view();
    std::shared_ptr<fake_view> get_fake_view();

    // The set made by the latest create_parameters.
    std::shared_ptr<cparameter_continuous_v1> strength;
    std::shared_ptr<cparameter_integral_v1> steps;
    std::shared_ptr<cparameter_boolean_v1> bypass;
    std::shared_ptr<cparameter_color_v1> tint;

    // Every event handle_event received, with the parameter count and whether
    // a view was set at that moment.
    std::vector<handled_event> handled;
    // The passes shown; a derived handle_event that keeps no events counts them too.
    pass_tally passes;

private:
    bool with_bypass_;
};

// A test component under a shared pointer, attached to a recording host.
struct attached_component {
    std::shared_ptr<test_component> component;
    std::shared_ptr<recording_host> host;
};
attached_component make_attached_component(bool with_bypass = true);

}  // namespace zt1::test
