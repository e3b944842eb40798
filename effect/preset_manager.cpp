#include "effect/preset_manager.h"

#include <cstdio>
#include <exception>
#include <filesystem>

#include "effect/preset_document.h"
#include "effect/preset_name.h"
#include "effect/preset_text.h"
#include "framework/float_narrowing.h"
#include "framework/get_utils.h"
#include "theme/replace_file.h"

namespace zt1 {

namespace {

// Replaces the descriptor's value with the entry's when the entry is of the parameter's kind.
void take_value(const rapidjson::Value& entry, parameter_kind kind, parameter_descriptor& d)
{
    std::string type;
    if (!object_string(entry, "param_type", type) || type != preset_type_word(kind)) return;
    const rapidjson::Value* value = object_member(entry, "param_value");
    if (value == nullptr) return;
    switch (kind) {
    case parameter_kind_continuous:
        if (value->IsNumber()) d.value.f = narrow_to_float(value->GetDouble());
        break;
    case parameter_kind_integral:
        if (value->IsInt()) d.value.i = value->GetInt();
        break;
    case parameter_kind_boolean: d.value.b = value->IsTrue() ? 1 : 0; break;
    case parameter_kind_colour: {
        if (!value->IsArray() || value->Size() != 4) return;
        const auto& c = *value;
        if (!c[0].IsNumber() || !c[1].IsNumber() || !c[2].IsNumber() || !c[3].IsNumber()) return;
        d.value.c = {narrow_to_float(c[0].GetDouble()), narrow_to_float(c[1].GetDouble()),
                     narrow_to_float(c[2].GetDouble()), narrow_to_float(c[3].GetDouble())};
        break;
    }
    default: break;
    }
}

// One entry of "parameters": skipped unless id and name both name a parameter.
void apply_entry(icomponent_v1& component, const rapidjson::Value& entry)
{
    const rapidjson::Value* id = object_member(entry, "param_id");
    if (id == nullptr || !id->IsUint()) return;
    const auto p = component.get_parameter_by_id(object_id(id->GetUint()));
    std::string name;
    if (!p || !object_string(entry, "param_name", name) || p->get_name() != name) return;
    parameter_descriptor d = p->get_descriptor();
    take_value(entry, p->get_kind(), d);
    p->set_descriptor(d, false);
}

}  // namespace

std::string preset_manager::get_presets_folder()
{
    // Built at every use, nothing kept: a folder the user deleted or renamed
    // while the host runs is made again.
    const auto owner = component.lock();
    if (!owner) return {};
    iutils* utils = get_utils();
    std::string folder = utils->get_appdata_folder();
    if (folder.empty()) return {};
    const std::string& separator = utils->get_path_separator();
    folder += separator + "Plugin Presets";
    utils->create_directory(folder);
    folder += separator + owner->get_name();
    utils->create_directory(folder);
    return folder;
}

std::string preset_manager::preset_path(const std::string& name)
{
    if (!is_safe_preset_name(name)) return {};
    const std::string folder = get_presets_folder();
    if (folder.empty()) return {};
    return folder + get_utils()->get_path_separator() + name + ".json";
}

bool preset_manager::list_presets(std::vector<std::string>& names)
{
    names.clear();
    const std::string folder = get_presets_folder();
    std::vector<std::string> files;
    if (folder.empty() || !get_utils()->list_folder(folder, nullptr, &files, false)) return false;
    for (const std::string& file : files) {
        // A save in progress (or one cut short) is not a preset.
        if (is_replace_file_temporary(file)) continue;
        const std::size_t at = file.find(".json");
        if (at != std::string::npos) names.push_back(file.substr(0, at));
    }
    return true;
}

void preset_manager::delete_preset(const std::string& name)
{
    const std::string path = preset_path(name);
    if (!path.empty()) std::remove(path.c_str());
}

bool preset_manager::check_preset(const std::string& path, std::string& message)
{
    try {
        const preset_document preset(path);
        const auto owner = component.lock();
        if (!owner) return false;
        std::vector<std::uint8_t> bytes;
        if (!preset.get_state_bytes(bytes)) return false;
        return owner->check_state(bytes, false, message);
    } catch (const std::exception&) {
        return false;
    }
}

bool preset_manager::load_preset(const std::string& path)
{
    try {
        const auto owner = component.lock();
        if (!owner) return false;
        const preset_document preset(path);

        std::string name;
        if (preset.get_string("plugin_name", name) && name != owner->get_name()) return false;
        const int count = preset.get_int("parameter_count");
        const rapidjson::Value* entries = preset.get_array("parameters");
        if (count <= 0 || entries == nullptr || entries->Size() != static_cast<rapidjson::SizeType>(count))
            return false;
        // The state part is checked before anything changes, so a refused
        // file leaves the component as it was.
        std::vector<std::uint8_t> bytes;
        if (!preset.get_state_bytes(bytes)) return false;
        std::string problem;
        if (owner->check_state(bytes, true, problem)) return false;

        for (std::int32_t i = 0; i < owner->get_parameter_count(); ++i) {
            if (auto p = owner->get_parameter_by_index(i)) p->reset_to_default();
        }
        for (const rapidjson::Value& entry : entries->GetArray()) apply_entry(*owner, entry);
        // Sets every parameter again; should the component refuse the bytes,
        // the values from the list stay.
        owner->set_state(bytes, false);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

int preset_manager::save_preset(const std::string& name, bool overwrite)
{
    try {
        const std::string path = preset_path(name);
        if (path.empty()) return save_not_written;
        std::error_code ignored;
        if (!overwrite && std::filesystem::exists(std::filesystem::symlink_status(path, ignored))) return save_exists;
        const auto owner = component.lock();
        if (!owner) return save_not_written;
        std::string text;
        if (!build_preset_text(*owner, text)) return save_not_written;
        const auto write = [&text](std::ostream& out) {
            return static_cast<bool>(out.write(text.data(), static_cast<std::streamsize>(text.size())));
        };
        if (overwrite) return replace_file(path, write) ? save_written : save_not_written;
        // The name may have been taken since the check above (another editor,
        // another host): the file goes in only while the name is still free.
        switch (write_new_file(path, write)) {
        case new_file_result::written: return save_written;
        case new_file_result::exists: return save_exists;
        case new_file_result::not_written: break;
        }
        return save_not_written;
    } catch (const std::exception&) {
        return save_not_written;
    }
}

}  // namespace zt1
