#pragma once
#include <cstdlib>
#include <string>

#include "platform/vstgui/cframe.h"

namespace lumivex_test {

// Writes the frame as "<name>.png" into the folder named by LUMIVEX_LOOK_DIR,
// so that the controls' look can be judged by eye; does nothing without it.
inline void save_look(VSTGUI::CFrame* frame, const std::string& name)
{
    const char* dir = std::getenv("LUMIVEX_LOOK_DIR");
    if (!dir || !*dir) return;
    frame->renderToPNG(std::string(dir) + "/" + name + ".png");
}

}  // namespace lumivex_test
