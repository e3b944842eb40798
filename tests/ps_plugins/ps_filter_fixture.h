#pragma once
// The Photoshop filter under test (the test filter or the product filter),
// loaded by the fake Photoshop, with a second component of the same module
// that computes what a run must give.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/icomponent_v1.h"
#include "tests/hosts/ps/ps_fake_host.h"
#include "tests/support/recording_host.h"

namespace zt1::test {

class ps_filter_rig {
public:
    ps_filter_rig();
    ~ps_filter_rig();
    ps_filter_rig(const ps_filter_rig&) = delete;
    ps_filter_rig& operator=(const ps_filter_rig&) = delete;

    ps_fake_host& host() { return *host_; }
    // A component of the filter's own factory, on a host of the tests.
    icomponent_v1& probe() { return *probe_; }

    // The state the filter keeps in the registry; empty when there is none.
    static std::vector<std::uint8_t> registry_state();
    static void set_registry_state(const std::vector<std::uint8_t>& bytes);

    // What a run with this component state must make of the document.
    ps_document expected(const ps_document& original, const std::vector<std::uint8_t>& state);

    // Visible parameters of the filter, in index order.
    std::vector<std::shared_ptr<iparameter_v1>> visible_parameters();
    // The first visible continuous parameter.
    std::shared_ptr<iparameter_v1> continuous_parameter();

    // A recorded action that sets the parameter to value (float).
    static ps_recorded_action action_setting(iparameter_v1& parameter, double value);

private:
    std::unique_ptr<ps_fake_host> host_;
    void* module_ = nullptr;
    std::shared_ptr<icomponent_v1> probe_;
    std::shared_ptr<test::recording_host> probe_host_;
};

// A document with a pseudo-random picture and a selection of varying strength
// (0 in the left quarter, full in the right quarter).
ps_document patterned_document(std::int32_t width, std::int32_t height, std::int32_t depth,
                               std::int32_t selection_depth);

// The four-character code as text.
std::string code(std::uint32_t value);

}  // namespace zt1::test
