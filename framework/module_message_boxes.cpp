// Compiled into every plug-in module with its build constants and its
// resources (the format's module object library): from load on the UI kit
// draws the platform layer's message boxes, those shown before any frame of
// the kit opens too.
#include "platform/vstgui/message_box_drawer.h"

namespace {

struct install_at_load {
    install_at_load() { VSTGUI::installMessageBoxDrawer(); }
} const installer;

}  // namespace
