#pragma once
// A view for the failure paths of the modal editor loops: it opens in the
// editor's window, changes "Strength" on its first idle as an edit would and
// then throws what its switch says. Its debug lines say that it opened in a
// live window and whether the window was still modal when it was closed.
#include <memory>
#include <string>
#include <string_view>

#include "framework/icomponent_v1.h"
#include "tests/support/fake_view.h"

namespace zt1::test {

// test_component::create_view makes this view when LUMIVEX_TEST_VIEW has one
// of these values: a std::runtime_error, a std::bad_alloc, or the integer
// after the colon, as a host's own code throws its error codes.
inline constexpr const char* throwing_view_switch = "throws_on_idle";
inline constexpr const char* out_of_memory_view_switch = "out_of_memory_on_idle";
inline constexpr std::string_view code_view_prefix = "throws_code_on_idle:";
inline std::string code_view_switch(int code) { return std::string(code_view_prefix) + std::to_string(code); }
// What the view sets "Strength" to before it throws.
inline constexpr float throwing_view_strength = 90.0f;

class throwing_view : public fake_view {
public:
    enum class thrown { error, out_of_memory, code };

    throwing_view(std::weak_ptr<icomponent_v1> component, thrown what, int code = 0)
        : component(std::move(component)), what(what), code(code)
    {}
    // The view one of the switches names; none for another value.
    static std::shared_ptr<throwing_view> for_switch(std::string_view value, std::weak_ptr<icomponent_v1> component);

    bool open(std::shared_ptr<window> editor) override;
    bool idle() override;
    void close() override;

private:
    std::weak_ptr<icomponent_v1> component;
    thrown what;
    int code;
    std::weak_ptr<window> shown_in;
};

}  // namespace zt1::test
