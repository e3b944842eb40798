#pragma once
// The component's whole state as Base64 text in the hidden, persistent host
// parameter "binaryStateParam", so the host saves it with its project.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/icomponent_v1.h"
#include "ofx_plugins/ofx_parameter_names.h"
#include "platform/ofx/ofx_image_effect.h"

namespace zt1 {

OfxStatus ofx_load_state(OfxImageEffectHandle effect, const std::shared_ptr<icomponent_v1>& component);
OfxStatus ofx_store_state(OfxImageEffectHandle effect, const std::shared_ptr<icomponent_v1>& component);

// Standard alphabet with "=" padding.
std::string ofx_base64_encode(const std::vector<std::uint8_t>& bytes);
// False for text that is not exactly valid Base64 (no characters are skipped).
bool ofx_base64_decode(const char* text, std::vector<std::uint8_t>& bytes);

}  // namespace zt1
