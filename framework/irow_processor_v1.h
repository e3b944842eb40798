#pragma once
// A component's optional way to map a whole row of pixels in one call, found
// with query_interface("irow_processor_v1"). Adapters that find it hand over
// rows; the others call process_pixel once per pixel.
#include <cstdint>
#include <span>
#include <string>

#include "framework/argb_color.h"
#include "framework/iobject.h"

namespace zt1 {

class icomponent_v1;

inline constexpr object_id irow_processor_v1_id{"irow_processor_v1"};

class irow_processor_v1 : public iobject {
public:
    ~irow_processor_v1() override = default;
    bool query_interface(std::string name, void** out) override = 0;
    // out[i] becomes, bit for bit, what process_pixel(x + i, y, in[i], out[i])
    // gives, for the first min(in.size(), out.size()) pixels; in and out may
    // be the same row. Between two render set-ups any number of threads may
    // call it at once.
    virtual void process_row(std::int64_t x, std::int64_t y, std::span<const argb_color> in,
                             std::span<argb_color> out) = 0;
};

// The component's row interface, or null when it has none.
irow_processor_v1* find_row_processor(icomponent_v1& component);

}  // namespace zt1
