#pragma once
// The test component with a LUT exporter and a state check it can be told to
// fail, and a fresh app-data folder per test for the presets folder.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "effect/lut_exporter.h"
#include "effect/preset_manager.h"
#include "tests/support/scoped_temp_folder.h"
#include "tests/support/test_component.h"
#include "theme/lut_argb_dynamic.h"

namespace zt1::test {

class lut_component : public test::test_component, public lut_exporter {
public:
    bool query_interface(std::string name, void** out) override
    {
        if (offers_lut && object_id(name) == lut_exporter_id && out != nullptr) {
            *out = static_cast<lut_exporter*>(this);
            return true;
        }
        return test::test_component::query_interface(std::move(name), out);
    }

    // An edge-2 table with a distinct colour at every point.
    bool get_lut(lut_argb_dynamic* target) override
    {
        if (on_get_lut) on_get_lut();
        if (target == nullptr || !lut_works) return false;
        lut_argb_dynamic t(2);
        for (std::size_t i = 0; i < t.points.size(); ++i) {
            const float k = static_cast<float>(i);
            t.points[i] = {1.0f, k * 0.125f, 0.5f - k * 0.0625f, k * 0.03125f};
        }
        *target = t;
        return true;
    }

    bool check_state(const std::vector<std::uint8_t>& state, bool quiet, std::string& message) override
    {
        checked.push_back({state, quiet});
        if (state_problem.empty()) return test::test_component::check_state(state, quiet, message);
        message = state_problem;
        return true;
    }

    struct check_call {
        std::vector<std::uint8_t> state;
        bool quiet;
    };

    bool offers_lut = true;
    bool lut_works = true;
    // Runs as a preset's text is built: after the save's check, before its file goes in.
    std::function<void()> on_get_lut;
    std::string state_problem;  // non-empty: check_state reports it
    std::vector<check_call> checked;
};

struct attached_lut_component {
    std::shared_ptr<lut_component> component;
    std::shared_ptr<test::recording_host> host;
};

inline attached_lut_component make_lut_component()
{
    attached_lut_component rig;
    rig.component = std::make_shared<lut_component>();
    rig.host = std::make_shared<test::recording_host>(rig.component);
    rig.component->attach_host(rig.host);
    return rig;
}

inline std::string read_text(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void write_text(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// The preset file with the bytes of its "plugin_state" member replaced; false
// when the file has no such member.
inline bool replace_preset_state(const std::string& path, const std::vector<std::uint8_t>& state)
{
    std::string text = read_text(path);
    const std::size_t member = text.find("\"plugin_state\"");
    if (member == std::string::npos) return false;
    const std::size_t open = text.find('[', member);
    const std::size_t close = text.find(']', open);
    if (close == std::string::npos) return false;
    std::string bytes;
    for (const std::uint8_t b : state) {
        if (!bytes.empty()) bytes += ',';
        bytes += std::to_string(b);
    }
    text.replace(open + 1, close - open - 1, bytes);
    write_text(path, text);
    return true;
}

// APPDATA points into a folder of the test's own; each test runs in its own
// process, so the process-wide presets folder is built from it.
class preset_test : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(appdata.path().empty());
        setenv("APPDATA", appdata.path().c_str(), 1);
        rig = make_lut_component();
        presets = preset_manager(rig.component);
    }

    std::string folder() const { return appdata.path() + "/Zentaro/Plugin Presets/Lumivex"; }
    std::string file_of(const std::string& name) const { return folder() + "/" + name + ".json"; }

    scoped_temp_folder appdata;
    attached_lut_component rig;
    preset_manager presets;
};

}  // namespace zt1::test
