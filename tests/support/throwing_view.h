#pragma once
// A view for the failure paths of the modal editor loops: it opens in the
// editor's window, changes "Strength" on its first idle as an edit would and
// then throws. Its debug lines say that it opened in a live window and
// whether the window was still modal when it was closed.
#include <memory>

#include "framework/icomponent_v1.h"
#include "tests/support/fake_view.h"

namespace zt1::test {

// test_component::create_view makes this view when LUMIVEX_TEST_VIEW has this value.
inline constexpr const char* throwing_view_switch = "throws_on_idle";
// What the view sets "Strength" to before it throws.
inline constexpr float throwing_view_strength = 90.0f;

class throwing_view : public fake_view {
public:
    explicit throwing_view(std::weak_ptr<icomponent_v1> component) : component(std::move(component)) {}

    bool open(std::shared_ptr<window> editor) override;
    bool idle() override;
    void close() override;

private:
    std::weak_ptr<icomponent_v1> component;
    std::weak_ptr<window> shown_in;
};

}  // namespace zt1::test
