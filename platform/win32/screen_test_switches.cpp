// Faked monitors and DPI, as tests set them.
#include <mutex>

#include "platform/win32/screens.h"
#include "platform/win32/test_switch_seams.h"

namespace zt1::win32 {

namespace {

struct screen_fakes {
    std::mutex mutex;
    std::vector<fake_monitor> monitors;
    // A zero or negative axis means no DPI fake. dpi_aware starts true, so an untouched process
    // reports itself DPI aware.
    int dpi_x = 0, dpi_y = 0;
    bool dpi_aware = true;
};

screen_fakes& fakes() {
    static screen_fakes f;
    return f;
}

}  // namespace

void set_fake_monitors(const std::vector<fake_monitor>& list) {
    screen_fakes& f = fakes();
    std::lock_guard lock(f.mutex);
    f.monitors = list;
}

void set_fake_dpi(int x, int y) {
    screen_fakes& f = fakes();
    std::lock_guard lock(f.mutex);
    f.dpi_x = x;
    f.dpi_y = y;
}

void set_dpi_aware(bool aware) {
    screen_fakes& f = fakes();
    std::lock_guard lock(f.mutex);
    f.dpi_aware = aware;
}

namespace detail {

bool faked_monitors(std::vector<fake_monitor>& monitors) {
    screen_fakes& f = fakes();
    std::lock_guard lock(f.mutex);
    // An empty list counts as no fake, which is how set_fake_monitors with an empty vector hands
    // callers back to the X server's monitor.
    if (f.monitors.empty()) return false;
    monitors = f.monitors;
    return true;
}

bool faked_dpi(int& x, int& y) {
    screen_fakes& f = fakes();
    std::lock_guard lock(f.mutex);
    // Both axes must be positive, so set_fake_dpi(0, 0) restores the X server's DPI or 96.
    if (f.dpi_x <= 0 || f.dpi_y <= 0) return false;
    x = f.dpi_x;
    y = f.dpi_y;
    return true;
}

bool dpi_aware() {
    screen_fakes& f = fakes();
    std::lock_guard lock(f.mutex);
    return f.dpi_aware;
}

}  // namespace detail
}  // namespace zt1::win32
