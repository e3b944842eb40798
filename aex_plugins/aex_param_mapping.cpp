/*
 * Translates between component parameters and host parameter definitions. Continuous parameters
 * become float sliders, integral ones popups or sliders, boolean ones checkboxes and colour ones
 * colour pickers, and host values of a matching type are applied back. Integral ranges of fewer
 * than 16 values become popups whose 1-based choice is offset from the minimum, and the same
 * offset is undone when reading. Also builds the hidden state-hash slider and its hash.
 */
#include "aex_plugins/aex_param_mapping.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "framework/float_narrowing.h"
#include "platform/aesdk/ae_constants.h"

namespace zt1 {

namespace {

void set_name(PF_ParamDef& def, const std::string& name)
{
    // Longer names are cut to PF_MAX_EFFECT_PARAM_NAME_LEN characters and terminated at the cut.
    const std::size_t n = std::min<std::size_t>(name.size(), PF_MAX_EFFECT_PARAM_NAME_LEN);
    std::memcpy(def.name, name.data(), n);
    def.name[n] = '\0';
}

std::string popup_choices(iparameter_v1& parameter, const parameter_descriptor& d)
{
    std::string names;
    // j is 64-bit so the loop still ends when max is INT32_MAX.
    for (std::int64_t j = d.min.i; j <= d.max.i; ++j) {
        parameter_descriptor v = d;
        v.value.i = std::int32_t(j);
        std::string label;
        // A value that yields no text adds no label.
        if (!parameter.value_to_text(v, label, 2)) continue;
        names += label;
        // A separator follows each non-empty label except the maximum's; e.g. labels A, B, C give
        // "A|B|C".
        if (!label.empty() && j != d.max.i) names += "|";
    }
    return names;
}

std::int32_t clamp_to_int32(std::int64_t v) { return std::int32_t(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX)); }

}  // namespace

bool aex_declare_param(iparameter_v1& parameter, std::int32_t id, PF_ParamDef& def, std::string& text)
{
    def = PF_ParamDef{};
    text.clear();
    set_name(def, parameter.get_name());
    def.uu.id = id;
    def.flags = PF_ParamFlag_SUPERVISE;
    def.ui_flags = (parameter.get_flags() & parameter_flag_hidden) ? PF_PUI_NO_ECW_UI : 0;
    const parameter_descriptor d = parameter.get_descriptor();
    switch (parameter.get_kind()) {
    case parameter_kind_continuous: {
        def.param_type = PF_Param_FLOAT_SLIDER;
        auto& fs = def.u.fs_d;
        fs.valid_min = fs.slider_min = d.min.f;
        fs.valid_max = fs.slider_max = d.max.f;
        fs.value = d.default_value.f;
        fs.dephault = d.default_value.f;
        // e.g. a range of 0 to 50 shows hundredths, 0 to 500 tenths.
        fs.precision = (d.max.f - d.min.f < 100.0f) ? PF_Precision_HUNDREDTHS : PF_Precision_TENTHS;
        fs.display_flags = 0;
        fs.curve_tolerance = 0.05f;
        return true;
    }
    case parameter_kind_integral: {
        // Counted in 64 bits so max - min cannot overflow; e.g. min 0, max 3 gives 4 values.
        const std::int64_t count = std::int64_t(d.max.i) - d.min.i + 1;
        if (std::llabs(count) < 16) {
            def.param_type = PF_Param_POPUP;
            auto& pd = def.u.pd;
            pd.num_choices = A_short(count);
            // 1-based: a default equal to min gives choice 1.
            const std::int64_t choice = std::int64_t(d.default_value.i) - d.min.i + 1;
            pd.value = clamp_to_int32(choice);
            // dephault is a short, so its copy of the choice is clamped to the 16-bit range, while
            // value is clamped to 32 bits.
            pd.dephault = A_short(std::clamp<std::int64_t>(choice, INT16_MIN, INT16_MAX));
            text = popup_choices(parameter, d);
            pd.u.namesptr = text.c_str();
        } else {
            def.param_type = PF_Param_SLIDER;
            auto& sd = def.u.sd;
            sd.valid_min = sd.slider_min = d.min.i;
            sd.valid_max = sd.slider_max = d.max.i;
            sd.value = sd.dephault = d.default_value.i;
        }
        return true;
    }
    case parameter_kind_boolean:
        def.param_type = PF_Param_CHECKBOX;
        def.u.bd.value = d.default_value.b != 0 ? 1 : 0;
        def.u.bd.dephault = d.default_value.b != 0 ? 1 : 0;
        text = "On";
        def.u.bd.u.nameptr = text.c_str();
        return true;
    case parameter_kind_colour: {
        def.param_type = PF_Param_COLOR;
        const argb_color& c = d.default_value.c;
        // The declared default always has alpha 255; the component default's alpha is not used.
        def.u.cd.value = {255, aex_channel8(c.r), aex_channel8(c.g), aex_channel8(c.b)};
        def.u.cd.dephault = def.u.cd.value;
        return true;
    }
    default: return false;
    }
}

PF_ParamDef aex_state_hash_param(std::int32_t id)
{
    PF_ParamDef def{};
    std::strcpy(def.name, aex_state_hash_name);
    def.uu.id = id;
    def.param_type = PF_Param_SLIDER;
    def.ui_flags = PF_PUI_NO_ECW_UI;
    def.flags = PF_ParamFlag_SUPERVISE;
    def.u.sd.valid_min = def.u.sd.slider_min = 0;
    // 0 to 32767 covers every value the 15-bit hash can take.
    def.u.sd.valid_max = def.u.sd.slider_max = 32767;
    return def;
}

PF_ParamValue aex_state_hash(const std::vector<std::uint8_t>& state)
{
    std::uint32_t sum = 0;
    for (std::uint8_t b : state) sum += b;
    // e.g. bytes summing to 40000 give 40000 & 0x7FFF = 7232.
    return PF_ParamValue(sum & 0x7FFFu);
}

void aex_apply_host_value(iparameter_v1& parameter, const PF_ParamDef& def)
{
    parameter_descriptor d = parameter.get_descriptor();
    const parameter_kind kind = parameter.get_kind();
    switch (def.param_type) {
    case PF_Param_SLIDER:
        // Each host type applies only to its matching kind; any mismatch returns before
        // set_descriptor.
        if (kind != parameter_kind_integral) return;
        d.value.i = def.u.sd.value;
        break;
    case PF_Param_CHECKBOX:
        if (kind != parameter_kind_boolean) return;
        d.value.b = def.u.bd.value != 0 ? 1 : 0;
        break;
    case PF_Param_COLOR:
        if (kind != parameter_kind_colour) return;
        d.value.c = {float(def.u.cd.value.alpha) / 255.0f, float(def.u.cd.value.red) / 255.0f,
                     float(def.u.cd.value.green) / 255.0f, float(def.u.cd.value.blue) / 255.0f};
        break;
    case PF_Param_POPUP:
        if (kind != parameter_kind_integral) return;
        // Undoes the popup offset: choice 3 with min 2 gives 4, clamped to the int32 range.
        d.value.i = clamp_to_int32(std::int64_t(def.u.pd.value) + d.min.i - 1);
        break;
    case PF_Param_FLOAT_SLIDER:
        if (kind != parameter_kind_continuous) return;
        // The host's double is narrowed to the component's float.
        d.value.f = narrow_to_float(def.u.fs_d.value);
        break;
    default: return;
    }
    parameter.set_descriptor(d, true);
}

}  // namespace zt1
