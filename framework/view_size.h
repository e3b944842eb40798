/*
 * A width and height pair whose equality compares both fields.
 */
#pragma once
#include <cstdint>

namespace zt1 {

struct view_size {
    std::int32_t width = 0;
    std::int32_t height = 0;

    friend bool operator==(const view_size&, const view_size&) = default;
};

}  // namespace zt1
