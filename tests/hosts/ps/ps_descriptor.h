#pragma once
// The fake host's action descriptor: keyed, typed items in the order they
// were put. Registry entries and recorded actions are both kept as these.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zt1::test {

class ps_descriptor;

struct ps_descriptor_value {
    std::uint32_t type = 0;  // typeInteger, typeFloat, ... (platform/pssdk/ps_four_char_codes.h)
    std::int32_t integer = 0;
    double number = 0.0;
    bool boolean = false;
    std::vector<std::uint8_t> bytes;  // text (as the handle held it) or raw data
    std::uint32_t enum_type = 0;
    std::uint32_t enum_value = 0;
    std::uint32_t object_class = 0;
    std::shared_ptr<const ps_descriptor> object;

    static ps_descriptor_value of_integer(std::int32_t v);
    static ps_descriptor_value of_float(double v);
    static ps_descriptor_value of_boolean(bool v);
    static ps_descriptor_value of_text(std::vector<std::uint8_t> text);
    static ps_descriptor_value of_text(const std::string& text);  // without a NUL
    static ps_descriptor_value of_enumerated(std::uint32_t type, std::uint32_t value);
    static ps_descriptor_value of_object(std::uint32_t object_class, ps_descriptor object);
    static ps_descriptor_value of_data(std::vector<std::uint8_t> data);

    bool operator==(const ps_descriptor_value& other) const;
};

class ps_descriptor {
public:
    struct item {
        std::uint32_t key;
        ps_descriptor_value value;
        bool operator==(const item&) const = default;
    };

    // Replaces an item of the same key in place, else appends.
    ps_descriptor& put(std::uint32_t key, ps_descriptor_value value);
    bool erase(std::uint32_t key);
    const ps_descriptor_value* find(std::uint32_t key) const;
    const std::vector<item>& items() const { return items_; }
    std::vector<std::uint32_t> keys() const;

    bool operator==(const ps_descriptor& other) const { return items_ == other.items_; }

private:
    std::vector<item> items_;
};

// "E3VH" for the code the key rule gives; non-printable bytes as \xNN.
std::string ps_code_text(std::uint32_t code);

}  // namespace zt1::test
