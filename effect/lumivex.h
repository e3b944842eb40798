#pragma once
// The product component: six parameters, the current theme and the colour
// table every pixel goes through, rebuilt at each render set-up.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "effect/editor/theme_owner.h"
#include "effect/imported_theme_info.h"
#include "effect/lumivex_parameter_names.h"
#include "effect/lut_exporter.h"
#include "effect/pixel_row_table.h"
#include "effect/table_inputs.h"
#include "framework/ccomponent_v1.h"
#include "framework/irow_processor_v1.h"
#include "theme/lumivex_theme_v1.h"
#include "theme/lut_argb.h"

namespace zt1 {

class lumivex_ui;

class lumivex : public ccomponent_v1, public lut_exporter, public irow_processor_v1, public theme_owner {
public:
    static constexpr const char* bypass_name = lumivex_names::bypass;
    static constexpr const char* angle_name = lumivex_names::angle;
    static constexpr const char* strength_name = lumivex_names::strength;
    static constexpr const char* hue_name = lumivex_names::hue;
    static constexpr const char* chroma_name = lumivex_names::chroma;
    static constexpr const char* luminance_name = lumivex_names::luminance;

    lumivex();
    ~lumivex() override;

    bool query_interface(std::string name, void** out) override;
    std::shared_ptr<iview_v1> create_view() override;
    void create_parameters() override;
    bool check_state(const std::vector<std::uint8_t>& state, bool quiet, std::string& message) override;
    bool set_state(const std::vector<std::uint8_t>& state, bool from_host) override;
    std::vector<std::uint8_t> get_state() override;
    std::size_t get_state_size() override;
    void handle_event(host_event event) override;
    void process_pixel(std::int64_t x, std::int64_t y, const argb_color& in, argb_color& out) override;

    bool get_lut(lut_argb_dynamic* target) override;

    // The whole row through the table of the last render set-up, clamped as
    // process_pixel clamps; without a lock.
    void process_row(std::int64_t x, std::int64_t y, std::span<const argb_color> in,
                     std::span<argb_color> out) override;

    std::shared_ptr<lumivex_ui> create_ui();

    theme_background get_theme_background() override;
    std::string get_theme_name() override;
    std::uint32_t get_theme_uid() override;
    void set_theme_by_uid(std::uint32_t uid) override;
    bool has_theme(std::uint32_t uid) override;
    bool import_theme_from_folder(std::string folder, imported_theme_info& info, std::string& message) override;
    void start_theme_download() override;
    void on_themes_downloaded();

    // The table of the last render set-up; read without a lock like process_pixel.
    const lut_argb<32>& get_table() const { return table; }
    std::shared_ptr<const lumivex_theme_v1> get_current_theme();

private:
    void rebuild_table();
    // After every change of the table, under the theme mutex.
    void table_changed(std::optional<table_inputs> inputs);
    // Makes the store's default theme current when there is none, then rereads the store folder.
    void select_store_theme();
    // The current editor view, safe to ask from any thread (the download
    // thread's refresh, a host's set_state) while the editor's thread makes
    // a new one; empty when there is none.
    std::shared_ptr<lumivex_ui> current_editor();
    // The current editor view when it is open, else empty.
    std::shared_ptr<lumivex_ui> open_editor();

    std::shared_ptr<iparameter_v1> bypass;
    std::shared_ptr<iparameter_v1> strength;
    std::shared_ptr<iparameter_v1> angle;
    std::shared_ptr<iparameter_v1> hue;
    std::shared_ptr<iparameter_v1> chroma;
    std::shared_ptr<iparameter_v1> luminance;
    std::mutex theme_mutex;
    std::shared_ptr<const lumivex_theme_v1> theme;
    lut_argb<32> table;
    // The same table laid out for the row path.
    pixel_row_table row_table;
    // Empty when the table may not be what its inputs would build.
    std::optional<table_inputs> built;
    // The editor that create_ui made last, handed to other threads under its
    // own lock, as the base's view pointer is not (iview_v1.h, icomponent_v1.h).
    std::mutex editor_mutex;
    std::weak_ptr<lumivex_ui> editor;

public:
    // Where the theme download asks; empty makes it fail quietly.
    std::string theme_server_base_url;
};

}  // namespace zt1
