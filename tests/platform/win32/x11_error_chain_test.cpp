// The X error handler chain of several modules in one process: private
// copies of a module with its own connection, loaded as the fake hosts load
// plug-ins, unloaded in every order. After each unload an X error on the
// host's connection reaches the host's handler and one on a module still
// loaded stays with that module, so no handler points into unloaded code.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

int host_errors = 0;
int stray_errors = 0;
Display* host_display = nullptr;

int host_handler(Display* display, XErrorEvent*)
{
    ++(display == host_display ? host_errors : stray_errors);
    return 0;
}

// A request the server refuses, answered before XSync returns.
void refused_request(Display* display)
{
    XMapWindow(display, 0x7FFFFFF0UL);
    XSync(display, False);
}

class probe_copy {
public:
    explicit probe_copy(int serial)
    {
        // A name of its own: the loader matches loaded objects by file.
        const fs::path copy = fs::temp_directory_path() /
                              ("x11_probe_" + std::to_string(::getpid()) + "_" + std::to_string(serial) + ".so");
        fs::copy_file(LUMIVEX_X11_PROBE, copy, fs::copy_options::overwrite_existing);
        handle_ = ::dlopen(copy.c_str(), RTLD_NOW | RTLD_LOCAL);
        std::error_code ignored;
        fs::remove(copy, ignored);
        if (handle_ == nullptr) return;
        connect_ = reinterpret_cast<bool (*)()>(::dlsym(handle_, "probe_x11_connect"));
        refuse_ = reinterpret_cast<bool (*)()>(::dlsym(handle_, "probe_x11_refused_request"));
    }
    ~probe_copy()
    {
        if (handle_ != nullptr) ::dlclose(handle_);
    }
    probe_copy(const probe_copy&) = delete;
    probe_copy& operator=(const probe_copy&) = delete;

    bool loaded() const { return handle_ != nullptr && connect_ != nullptr && refuse_ != nullptr; }
    bool connect() const { return connect_(); }
    bool refused_request() const { return refuse_(); }

private:
    void* handle_ = nullptr;
    bool (*connect_)() = nullptr;
    bool (*refuse_)() = nullptr;
};

TEST(X11ErrorChain, EveryUnloadOrderLeavesALiveHandler)
{
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "needs an X server";
    host_display = XOpenDisplay(nullptr);
    ASSERT_NE(host_display, nullptr);
    XSetErrorHandler(host_handler);

    const struct {
        const char* order;
        std::vector<int> unload;  // indices in load order
    } cases[] = {
        {"first loaded goes first", {0, 1}},
        {"last loaded goes first", {1, 0}},
        {"the middle one goes first", {1, 0, 2}},
        {"the middle one goes last", {2, 0, 1}},
    };
    int serial = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.order);
        std::vector<std::unique_ptr<probe_copy>> modules;
        for (std::size_t i = 0; i < c.unload.size(); ++i) {
            modules.push_back(std::make_unique<probe_copy>(++serial));
            ASSERT_TRUE(modules.back()->loaded()) << ::dlerror();
            ASSERT_TRUE(modules.back()->connect());
        }
        for (const int gone : c.unload) {
            SCOPED_TRACE("after unloading module " + std::to_string(gone));
            modules[static_cast<std::size_t>(gone)].reset();
            host_errors = stray_errors = 0;
            refused_request(host_display);
            EXPECT_EQ(host_errors, 1);
            for (const auto& module : modules) {
                if (module) {
                    EXPECT_FALSE(module->refused_request());
                }
            }
            EXPECT_EQ(stray_errors, 0) << "a module's own errors stay with it";
        }
        // With every module gone, the host's handler is on top again.
        EXPECT_EQ(XSetErrorHandler(host_handler), &host_handler);
    }
    XCloseDisplay(host_display);
}

}  // namespace
