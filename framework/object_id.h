/*
 * Ids compare, copy and hash as plain 32-bit integers. A string literal, std::string or
 * string_view given where an object_id is expected is hashed on the spot. The name constructor is
 * constexpr, so the named constants below are computed at compile time.
 */
#pragma once
// 32-bit ids made from names (FNV-1a), so one name gives the same id in every
// build, process and stored state.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace zt1 {

class object_id {
public:
    constexpr object_id() = default;
    constexpr explicit object_id(std::uint32_t value) : value_(value) {}
    constexpr object_id(std::string_view name) : value_(hash(name)) {}
    constexpr object_id(const char* name) : object_id(std::string_view(name)) {}
    object_id(const std::string& name) : object_id(std::string_view(name)) {}

    constexpr std::uint32_t value() const { return value_; }
    constexpr operator std::uint32_t() const { return value_; }

    static constexpr std::uint32_t hash(std::string_view name)
    {
        std::uint32_t h = 0x811c9dc5u;
        for (char c : name) {
            // Each char is widened as an unsigned byte, so bytes above 0x7F hash the same whether
            // char is signed or not.
            h ^= static_cast<std::uint8_t>(c);
            h *= 16777619u;
        }
        return h;
    }

private:
    std::uint32_t value_ = 0;
};

// A default-constructed object_id holds 0, while invalid_id holds the hash of its name.
inline constexpr object_id invalid_id{"invalid_id"};
inline constexpr object_id ccomponent_v1_id{"ccomponent_v1"};
inline constexpr object_id chost_v1_id{"chost_v1"};
inline constexpr object_id cparameter_v1_id{"cparameter_v1"};
inline constexpr object_id cview_v1_id{"cview_v1"};
inline constexpr object_id lut_exporter_id{"lut_exporter"};

}  // namespace zt1

template <>
struct std::hash<zt1::object_id> {
    std::size_t operator()(zt1::object_id id) const noexcept { return id.value(); }
};
