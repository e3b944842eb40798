/*
 * Keeps the component's state in a host string parameter as Base64: storing encodes get_state()
 * and writes it, and loading reads the text, decodes it and hands the bytes to set_state. Both
 * find the parameter through state_handle, so either returns the host's status when the lookup
 * fails. Decoding rejects any character outside the alphabet before libsodium sees it.
 */
#include "ofx_plugins/ofx_state_parameter.h"

#include <sodium.h>

#include <cstring>

#include "ofx_plugins/ofx_debug_line.h"
#include "ofx_plugins/ofx_globals.h"

namespace zt1 {

namespace {

// Makes two host calls, parameter set then parameter by name, and returns the first non-OK status
// unchanged.
OfxStatus state_handle(OfxImageEffectHandle effect, OfxParamHandle& handle)
{
    OfxParamSetHandle set = nullptr;
    if (OfxStatus s = ofx_image_effect_suite->getParamSet(effect, &set); s != kOfxStatOK) return s;
    return ofx_parameter_suite->paramGetHandle(set, ofx_state_parameter_name, &handle, nullptr);
}

// The standard alphabet and its padding. libsodium's decoder takes some bytes
// above 0x7F for letters, so the text is checked before it gets there.
bool in_base64_alphabet(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/' ||
           c == '=';
}

}  // namespace

std::string ofx_base64_encode(const std::vector<std::uint8_t>& bytes)
{
    // The length counts the terminating NUL: 5 bytes give 8 characters plus 1, so 9, and no bytes
    // give 1, which leaves an empty string after the resize.
    const std::size_t length = sodium_base64_encoded_len(bytes.size(), sodium_base64_VARIANT_ORIGINAL);
    std::string text(length, '\0');
    sodium_bin2base64(text.data(), length, bytes.data(), bytes.size(), sodium_base64_VARIANT_ORIGINAL);
    text.resize(length - 1);  // the terminating NUL
    return text;
}

bool ofx_base64_decode(const char* text, std::vector<std::uint8_t>& bytes)
{
    const std::size_t length = std::strlen(text);
    for (std::size_t i = 0; i < length; ++i)
        if (!in_base64_alphabet(text[i])) return false;
    // Every 4 characters hold at most 3 bytes, so this bounds the output: "QUJD" gets 3 bytes, and
    // "QQ==" also gets 3, of which decoded then reports 1.
    bytes.assign(length / 4 * 3, 0);
    // Padded text of fewer than four characters holds no byte.
    if (bytes.empty()) return false;
    std::size_t decoded = 0;
    if (sodium_base642bin(bytes.data(), bytes.size(), text, length, nullptr, &decoded, nullptr,
                          sodium_base64_VARIANT_ORIGINAL) != 0) {
        // Cleared so that a failed decode leaves no partial bytes for the caller.
        bytes.clear();
        return false;
    }
    bytes.resize(decoded);
    return true;
}

OfxStatus ofx_load_state(OfxImageEffectHandle effect, const std::shared_ptr<icomponent_v1>& component)
{
    OfxParamHandle handle = nullptr;
    if (OfxStatus s = state_handle(effect, handle); s != kOfxStatOK) return s;
    OfxPropertySetHandle properties = nullptr;
    if (OfxStatus s = ofx_parameter_suite->paramGetPropertySet(handle, &properties); s != kOfxStatOK) return s;
    char* text = nullptr;
    if (OfxStatus s = ofx_parameter_suite->paramGetValue(handle, &text); s != kOfxStatOK) return s;
    // A null value leaves the component untouched and counts as success.
    if (text == nullptr) return kOfxStatOK;
    std::vector<std::uint8_t> bytes;
    if (!ofx_base64_decode(text, bytes) || bytes.empty()) return kOfxStatErrUnknown;
    component->set_state(bytes, true);
    return kOfxStatOK;
}

OfxStatus ofx_store_state(OfxImageEffectHandle effect, const std::shared_ptr<icomponent_v1>& component)
{
    OfxParamHandle handle = nullptr;
    if (OfxStatus s = state_handle(effect, handle); s != kOfxStatOK) return s;
    const std::string text = ofx_base64_encode(component->get_state());
    const OfxStatus status = ofx_parameter_suite->paramSetValue(handle, text.c_str());
    if (status != kOfxStatOK)
        ofx_debug_line("Writing parameter {0} failed with status {1}", ofx_state_parameter_name, status);
    return status;
}

}  // namespace zt1
