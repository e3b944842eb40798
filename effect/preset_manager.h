#pragma once
// Presets of one component: JSON files named after the preset in the
// per-user folder app-data + "Plugin Presets" + the component's name. Shows
// no messages; the editor toolbar turns the results into them.
#include <memory>
#include <string>
#include <vector>

#include "framework/icomponent_v1.h"

namespace zt1 {

class preset_manager {
public:
    static constexpr int save_written = 0;
    static constexpr int save_not_written = 1;
    static constexpr int save_exists = 2;

    preset_manager() = default;
    explicit preset_manager(std::weak_ptr<icomponent_v1> owner) : component(std::move(owner)) {}

    // Made again at every call when missing; empty when there is no app-data
    // folder or the component is gone.
    std::string get_presets_folder();
    // The names of the files holding ".json", the part before its first
    // occurrence, in listing order. False when the folder could not be listed.
    bool list_presets(std::vector<std::string>& names);
    // True when the component reports a problem with the saved state (text in message).
    bool check_preset(const std::string& path, std::string& message);
    // True when the preset was applied. Nothing changes unless the file names
    // no other product, its parameter list matches its count and its state
    // part is whole and accepted by the component's check.
    bool load_preset(const std::string& path);
    // save_written, save_not_written (unsafe name, no folder, component gone,
    // write failed: any old file stays whole) or save_exists (not overwriting
    // and the name taken, before the write or at the moment the file goes in;
    // that file stays as it was).
    int save_preset(const std::string& name, bool overwrite);
    // Removes the preset's file; nothing for an unsafe name or without a folder.
    void delete_preset(const std::string& name);

protected:
    std::weak_ptr<icomponent_v1> component;

private:
    // The file of a safe name in the presets folder, else empty.
    std::string preset_path(const std::string& name);
};

}  // namespace zt1
