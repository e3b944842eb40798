/*
 * Backs the throwing test view. for_switch turns a LUMIVEX_TEST_VIEW value into the kind of
 * exception. open keeps a weak link to the editor window. idle edits Strength and then throws.
 * close uses the kept window to report whether it was still modal.
 */
#include "tests/support/throwing_view.h"

#include <charconv>
#include <new>
#include <stdexcept>

#include "framework/object_id.h"
#include "framework/window.h"
#include "platform/win32/debug_output.h"

namespace zt1::test {

std::shared_ptr<throwing_view> throwing_view::for_switch(std::string_view value, std::weak_ptr<icomponent_v1> component)
{
    if (value == throwing_view_switch) return std::make_shared<throwing_view>(std::move(component), thrown::error);
    if (value == out_of_memory_view_switch)
        return std::make_shared<throwing_view>(std::move(component), thrown::out_of_memory);
    // A value that is neither fixed switch and lacks the code prefix gives no view, so create_view
    // goes on to its other kinds.
    if (value.substr(0, code_view_prefix.size()) != code_view_prefix) return nullptr;
    const std::string_view digits = value.substr(code_view_prefix.size());
    int code = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), code);
    // The whole rest must parse as an int: "throws_code_on_idle:12" gives 12, while "…:12x", an
    // empty rest or an out-of-range number give no view.
    if (error != std::errc() || end != digits.data() + digits.size()) return nullptr;
    return std::make_shared<throwing_view>(std::move(component), thrown::code, code);
}

bool throwing_view::open(std::shared_ptr<window> editor)
{
    // Open only when a window is given and is itself open; an absent or closed window makes the
    // open fail.
    open_flag = editor && editor->is_open();
    shown_in = editor;
    OutputDebugStringA(open_flag ? "Test view: open in its window." : "Test view: no window.");
    return open_flag;
}

bool throwing_view::idle()
{
    if (auto owner = component.lock())
        if (auto strength = owner->get_parameter_by_id(object_id("Strength"))) {
            parameter_descriptor d = strength->get_descriptor();
            d.value.f = throwing_view_strength;
            strength->set_descriptor(d, false);
        }
    switch (what) {
    case thrown::out_of_memory: throw std::bad_alloc();
    case thrown::code: throw code;
    // error leaves the switch and reaches the runtime_error below, so idle never returns normally.
    case thrown::error: break;
    }
    throw std::runtime_error("test view: idle failed");
}

void throwing_view::close()
{
    // The weak link may have expired by now; an expired window counts as not modal.
    auto editor = shown_in.lock();
    OutputDebugStringA(editor && editor->is_modal() ? "Test view: closed while modal."
                                                    : "Test view: closed after the modal state ended.");
    open_flag = false;
}

}  // namespace zt1::test
