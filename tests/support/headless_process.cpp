// Linked into test programs that drive plug-ins whose editors would open
// windows nobody closes: the process forgets the X server before any window
// layer (the program's or a loaded plug-in's) first looks for it.
#include <cstdlib>

namespace {

[[maybe_unused]] const bool forgotten = [] {
    ::unsetenv("DISPLAY");
    return true;
}();

}  // namespace
