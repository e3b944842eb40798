#pragma once
// The text of a preset file, built whole in memory before anything is
// written: tab-indented JSON with a fixed member order, numbers in the C
// locale's form whatever the process locale, texts JSON-escaped.
#include <string>

#include "framework/icomponent_v1.h"

namespace zt1 {

// The preset of the component as it is now, with its current LUT when it
// offers a lut_exporter whose get_lut succeeds. False (text unspecified) when
// the component does not hand out one of the parameters it counts.
bool build_preset_text(icomponent_v1& component, std::string& text);

// "continuous", "integral", "boolean", "color", or "custom" for any other kind.
const char* preset_type_word(parameter_kind kind);

// text between double quotes, with '"', '\\' and control characters escaped.
void append_json_string(std::string& out, const std::string& text);

// printf's "%f" as the C locale writes it.
void append_fixed6(std::string& out, float value);

}  // namespace zt1
