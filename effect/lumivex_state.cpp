// The product state: the parameter blob, a theme flag byte and the theme record.
#include "effect/lumivex.h"

#include "effect/editor/lumivex_ui.h"
#include "theme/lumivex_theme_state_serializer_v1.h"
#include "theme/lumivex_vault.h"

namespace zt1 {

namespace {

// Given when the flag byte is set but the theme record does not read, even in quiet mode.
constexpr const char* unreadable_theme_message = "An error occured when loading a saved theme.";

// The embedded theme of a state whose flag byte is set; empty when the record does not read.
std::shared_ptr<lumivex_theme_v1> read_embedded_theme(const std::vector<std::uint8_t>& state, std::size_t flag_at)
{
    auto embedded = std::make_shared<lumivex_theme_v1>();
    // The theme record starts just after the flag byte.
    if (!lumivex_theme_state_serializer_v1::read_theme_from_vector(*embedded, state, flag_at + 1)) return nullptr;
    return embedded;
}

}  // namespace

std::size_t lumivex::get_state_size()
{
    // The state is the base's blob, one flag byte, then a fixed-size theme record.
    return ccomponent_v1::get_state_size() + 1 + lumivex_theme_state_serializer_v1::get_state_size();
}

std::vector<std::uint8_t> lumivex::get_state()
{
    std::vector<std::uint8_t> state = ccomponent_v1::get_state();
    const std::size_t flag_at = ccomponent_v1::get_state_size();
    // Zero-filled, so the flag stays 0 when there is no theme or the write fails.
    state.resize(get_state_size(), 0);
    std::lock_guard<std::mutex> lock(theme_mutex);
    if (theme && lumivex_theme_state_serializer_v1::write_theme_to_vector(*theme, state, flag_at + 1))
        state[flag_at] = 1;
    return state;
}

// True means there is a message for the user: either the record does not read, or, unless quiet,
// its theme is not in the collection. A short state, a clear flag or an available theme gives
// false.
bool lumivex::check_state(const std::vector<std::uint8_t>& state, bool quiet, std::string& message)
{
    if (state.size() < get_state_size()) return false;
    const std::size_t flag_at = ccomponent_v1::get_state_size();
    if (state[flag_at] == 0) return false;
    const auto embedded = read_embedded_theme(state, flag_at);
    if (!embedded) {
        message = unreadable_theme_message;
        return true;
    }
    if (has_theme(embedded->get_uuid()) || quiet) return false;
    message = "Saved data contains theme \"" + embedded->get_name() + "\", which is not available.";
    return true;
}

bool lumivex::set_state(const std::vector<std::uint8_t>& state, bool from_host)
{
    if (!ccomponent_v1::set_state(state, from_host)) return false;
    // A state too short for the flag keeps the base's parameters and returns before the theme and
    // editor steps.
    if (state.size() < get_state_size()) return true;

    const std::size_t flag_at = ccomponent_v1::get_state_size();
    if (state[flag_at] != 0) {
        // A theme in the collection is taken from there. Otherwise only a state from the host
        // installs the embedded copy, and an unreadable record changes nothing.
        if (auto embedded = read_embedded_theme(state, flag_at)) {
            if (has_theme(embedded->get_uuid())) {
                set_theme_by_uid(embedded->get_uuid());
            } else if (from_host) {
                std::lock_guard<std::mutex> lock(theme_mutex);
                theme = std::move(embedded);
            }
        }
    }

    const auto fallback = get_lumivex_vault()->get_theme_collection()->get_default_theme();
    {
        std::lock_guard<std::mutex> lock(theme_mutex);
        // With no theme left, the store's default becomes current.
        if (!theme) theme = fallback;
    }
    if (auto ui = open_editor()) ui->request_update(lumivex_ui::update_theme);
    return true;
}

}  // namespace zt1
