/*
 * Builds typed descriptor values, each factory setting the type code and only the field that type
 * uses. Descriptors keep items in a vector in first-put order and look keys up linearly.
 * ps_code_text renders a four-byte code for log lines.
 */
#include "tests/hosts/ps/ps_descriptor.h"

#include <algorithm>
#include <cstdio>

#include "platform/pssdk/ps_four_char_codes.h"

namespace zt1::test {

ps_descriptor_value ps_descriptor_value::of_integer(std::int32_t v)
{
    ps_descriptor_value value;
    value.type = typeInteger;
    value.integer = v;
    return value;
}

ps_descriptor_value ps_descriptor_value::of_float(double v)
{
    ps_descriptor_value value;
    value.type = typeFloat;
    value.number = v;
    return value;
}

ps_descriptor_value ps_descriptor_value::of_boolean(bool v)
{
    ps_descriptor_value value;
    value.type = typeBoolean;
    value.boolean = v;
    return value;
}

ps_descriptor_value ps_descriptor_value::of_text(std::vector<std::uint8_t> text)
{
    ps_descriptor_value value;
    value.type = typeChar;
    value.bytes = std::move(text);
    return value;
}

ps_descriptor_value ps_descriptor_value::of_text(const std::string& text)
{
    return of_text(std::vector<std::uint8_t>(text.begin(), text.end()));
}

ps_descriptor_value ps_descriptor_value::of_enumerated(std::uint32_t type, std::uint32_t v)
{
    ps_descriptor_value value;
    value.type = typeEnumerated;
    value.enum_type = type;
    value.enum_value = v;
    return value;
}

ps_descriptor_value ps_descriptor_value::of_object(std::uint32_t object_class, ps_descriptor object)
{
    ps_descriptor_value value;
    value.type = typeObject;
    value.object_class = object_class;
    value.object = std::make_shared<const ps_descriptor>(std::move(object));
    return value;
}

ps_descriptor_value ps_descriptor_value::of_data(std::vector<std::uint8_t> data)
{
    ps_descriptor_value value;
    value.type = typeRawData;
    value.bytes = std::move(data);
    return value;
}

// Values with different types are never equal; otherwise only the fields of that type are
// compared, with text, raw data and other types comparing bytes. Objects compare class and nested
// content, and two objects both lacking a nested descriptor are unequal.
bool ps_descriptor_value::operator==(const ps_descriptor_value& other) const
{
    if (type != other.type) return false;
    switch (type) {
    case typeInteger: return integer == other.integer;
    case typeFloat: return number == other.number;
    case typeBoolean: return boolean == other.boolean;
    case typeEnumerated: return enum_type == other.enum_type && enum_value == other.enum_value;
    case typeObject: return object_class == other.object_class && object && other.object && *object == *other.object;
    default: return bytes == other.bytes;
    }
}

// Returns *this so calls can chain. A replaced item keeps its position: putting A, then B, then A
// again leaves the order A, B.
ps_descriptor& ps_descriptor::put(std::uint32_t key, ps_descriptor_value value)
{
    for (item& existing : items_) {
        if (existing.key == key) {
            existing.value = std::move(value);
            return *this;
        }
    }
    items_.push_back({key, std::move(value)});
    return *this;
}

// Since put never adds a second item for a key, removing the first match removes the key entirely.
bool ps_descriptor::erase(std::uint32_t key)
{
    const auto it = std::find_if(items_.begin(), items_.end(), [&](const item& i) { return i.key == key; });
    if (it == items_.end()) return false;
    items_.erase(it);
    return true;
}

// The pointer points into the item vector, so a later appending put or an erase can invalidate it.
const ps_descriptor_value* ps_descriptor::find(std::uint32_t key) const
{
    for (const item& i : items_)
        if (i.key == key) return &i.value;
    return nullptr;
}

std::vector<std::uint32_t> ps_descriptor::keys() const
{
    std::vector<std::uint32_t> keys;
    for (const item& i : items_) keys.push_back(i.key);
    return keys;
}

// Reads from the most significant byte down, so 0x41424344 prints as ABCD and a byte such as 0x01
// prints as \x01.
std::string ps_code_text(std::uint32_t code)
{
    std::string text;
    for (int shift = 24; shift >= 0; shift -= 8) {
        const unsigned char c = static_cast<unsigned char>(code >> shift);
        if (c >= 0x20 && c < 0x7F) {
            text += static_cast<char>(c);
        } else {
            char hex[8];
            // Eight bytes hold the four characters of \xNN plus the terminating NUL.
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            text += hex;
        }
    }
    return text;
}

}  // namespace zt1::test
