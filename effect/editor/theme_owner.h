#pragma once
// What the editor asks of the component it edits beyond icomponent_v1: the
// current theme and the themes to choose from. The product component
// implements it; the editor knows nothing more of the component. Called on
// the editor's thread; the component guards its theme itself.
#include <cstdint>
#include <memory>
#include <string>

#include "effect/imported_theme_info.h"
#include "theme/lumivex_theme_v1.h"

namespace zt1 {

// The current theme's background PNG bytes, kept alive with the theme they
// belong to for as long as the holder keeps this record.
struct theme_background {
    std::shared_ptr<const lumivex_theme_v1> theme;
    const char* data = nullptr;
    std::uint64_t length = 0;
};

class theme_owner {
public:
    virtual theme_background get_theme_background() = 0;
    virtual std::string get_theme_name() = 0;
    // 0 when there is no current theme.
    virtual std::uint32_t get_theme_uid() = 0;
    virtual void set_theme_by_uid(std::uint32_t uid) = 0;
    virtual bool has_theme(std::uint32_t uid) = 0;
    // False with the text to show the user when the folder holds no theme.
    virtual bool import_theme_from_folder(std::string folder, imported_theme_info& info, std::string& message) = 0;
    // Starts the download thread, which asks the editor to update through request_update.
    virtual void start_theme_download() = 0;

protected:
    // Never deleted through this interface: the component's owners hold it.
    ~theme_owner() = default;
};

}  // namespace zt1
