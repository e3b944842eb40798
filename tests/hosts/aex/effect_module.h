#pragma once
// An effect module loaded with dlopen, as the host loads a .aex file.
#include <string>

#include "platform/aesdk/pf_entry_point.h"

namespace zt1::fake_aex {

class effect_module {
public:
    // `private_copy` loads a copy of the file made for this load, so that the
    // module starts with fresh process-wide state even if an earlier load of
    // the same file could not be unloaded. Throws std::runtime_error when
    // the file does not load or exports no EntryPointFunc.
    explicit effect_module(const std::string& path, bool private_copy = false);
    ~effect_module();
    effect_module(const effect_module&) = delete;
    effect_module& operator=(const effect_module&) = delete;

    PF_EntryPointFunc entry_point() const { return entry_; }
    void* native_handle() const { return handle_; }
    // The module's instance handle as the Windows stand-in counts it: its
    // load base address.
    void* instance_handle() const;
    const std::string& loaded_path() const { return loaded_path_; }

private:
    void* handle_ = nullptr;
    PF_EntryPointFunc entry_ = nullptr;
    std::string loaded_path_;
    bool remove_copy_ = false;
};

}  // namespace zt1::fake_aex
