#include "tests/support/throwing_view.h"

#include <stdexcept>

#include "framework/object_id.h"
#include "framework/window.h"
#include "platform/win32/debug_output.h"

namespace zt1::test {

bool throwing_view::open(std::shared_ptr<window> editor)
{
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
    throw std::runtime_error("test view: idle failed");
}

void throwing_view::close()
{
    auto editor = shown_in.lock();
    OutputDebugStringA(editor && editor->is_modal() ? "Test view: closed while modal."
                                                    : "Test view: closed after the modal state ended.");
    open_flag = false;
}

}  // namespace zt1::test
