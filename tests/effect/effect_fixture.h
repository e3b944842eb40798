#pragma once
// The product component made by its factory, attached to a recording host,
// with the theme store in the program's emptied APPDATA; what a test adds to
// the process's theme collection goes again when it ends.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "effect/create_ccomponent.h"
#include "effect/lumivex.h"
#include "effect/editor/lumivex_ui.h"
#include "framework/window_class.h"
#include "tests/support/recording_host.h"
#include "tests/support/scoped_temp_folder.h"
#include "tests/support/shared_appdata.h"
#include "tests/theme/theme_collection_keeper.h"

namespace zt1::test {

// A host whose language a test chooses.
class language_host : public test::recording_host {
public:
    using recording_host::recording_host;
    std::int32_t get_language() override { return language; }
    std::int32_t language = 0;
};

class effect_fixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(appdata.path().empty());
        ::setenv("APPDATA", appdata.path().c_str(), 1);
        themes.emplace();
        component = std::shared_ptr<lumivex>(create_ccomponent());
        host = std::make_shared<language_host>(std::weak_ptr<icomponent_v1>(component));
        component->attach_host(host);
    }
    void TearDown() override
    {
        themes.reset();
        ::unsetenv("APPDATA");
    }

    std::string store_folder() const { return appdata / "Zentaro/Lumivex"; }

    void set(const char* name, float value)
    {
        auto p = component->get_parameter_by_name(name);
        ASSERT_NE(p, nullptr) << name;
        parameter_descriptor d = p->get_descriptor();
        if (d.kind == parameter_kind_boolean)
            d.value.b = value != 0.0f ? 1 : 0;
        else
            d.value.f = value;
        p->set_descriptor(d, false);
    }

    // A new editor view of the component, open in a native window.
    std::shared_ptr<lumivex_ui> open_editor()
    {
        auto ui = component->create_ui();
        auto w = get_window_class("")->create_window({320, 200}, "Lumivex test", nullptr);
        EXPECT_TRUE(ui->open(w));
        return ui;
    }

    void render_setup() { host->post_event(host_event(event_render_setup, invalid_id)); }

    // Shared by the program's tests and emptied for each (see shared_appdata.h).
    const scoped_temp_folder& appdata = empty_shared_appdata();
    std::optional<theme_collection_keeper> themes;
    std::shared_ptr<lumivex> component;
    std::shared_ptr<language_host> host;
};

}  // namespace zt1::test
