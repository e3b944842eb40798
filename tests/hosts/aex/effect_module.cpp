/*
 * Loads an effect shared library with dlopen and resolves its entry point by PF_ENTRY_POINT_NAME.
 * On any failure the constructor undoes its own steps (closing the handle, deleting the copy) and
 * throws, so no half-loaded object is left behind. With private_copy the file is first copied to a
 * temporary path made unique by process id and a load counter. Because dlopen sees a new path, the
 * copy maps as a separate module; the destructor closes it and deletes the copy.
 */
#include "tests/hosts/aex/effect_module.h"

#include <dlfcn.h>

#include <atomic>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <unistd.h>

namespace zt1::fake_aex {

namespace fs = std::filesystem;

effect_module::effect_module(const std::string& path, bool private_copy) : loaded_path_(path)
{
    if (private_copy) {
        // Atomic, so loads on different threads of one process still get distinct file names.
        static std::atomic<int> counter{0};
        const fs::path copy =
            fs::temp_directory_path() / ("fake_aex_" + std::to_string(::getpid()) + "_" + std::to_string(counter++) +
                                         "_" + fs::path(path).filename().string());
        std::error_code ec;
        fs::copy_file(path, copy, fs::copy_options::overwrite_existing, ec);
        if (ec) throw std::runtime_error("cannot copy effect module " + path + ": " + ec.message());
        loaded_path_ = copy.string();
        remove_copy_ = true;
    }
    // RTLD_NOW resolves every symbol now, so a missing one fails here; RTLD_LOCAL keeps this
    // module's symbols out of later loads.
    handle_ = ::dlopen(loaded_path_.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        const char* why = ::dlerror();
        if (remove_copy_) fs::remove(loaded_path_);
        throw std::runtime_error("cannot load effect module " + path + ": " + (why ? why : "?"));
    }
    entry_ = reinterpret_cast<PF_EntryPointFunc>(::dlsym(handle_, PF_ENTRY_POINT_NAME));
    if (!entry_) {
        ::dlclose(handle_);
        if (remove_copy_) fs::remove(loaded_path_);
        throw std::runtime_error("effect module " + path + " exports no " + PF_ENTRY_POINT_NAME);
    }
}

void* effect_module::instance_handle() const
{
    Dl_info info{};
    // dladdr on the entry point's address gives the containing object's load base; null if there
    // is no entry point or the lookup fails.
    if (!entry_ || ::dladdr(reinterpret_cast<void*>(entry_), &info) == 0) return nullptr;
    return info.dli_fbase;
}

effect_module::~effect_module()
{
    ::dlclose(handle_);
    if (remove_copy_) {
        std::error_code ec;
        // The error_code overload keeps the destructor from throwing if the copy is already gone.
        fs::remove(loaded_path_, ec);
    }
}

}  // namespace zt1::fake_aex
