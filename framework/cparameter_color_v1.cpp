/*
 * Colour parameter keeping its default and value as argb_color in the descriptor. Setting copies
 * the current descriptor, swaps in the colour and hands the copy to set_descriptor.
 */
#include "framework/cparameter_color_v1.h"

#include <utility>

namespace zt1 {

cparameter_color_v1::cparameter_color_v1(std::weak_ptr<icomponent_v1> owner, std::string parameter_name,
                                         argb_color default_value)
    : cparameter_v1(std::move(owner), std::move(parameter_name), parameter_kind_colour)
{
    current.default_value.c = default_value;
    current.value.c = default_value;
    // Copying current into previous keeps has_changed false until the first set.
    previous = current;
}

argb_color cparameter_color_v1::get_value() { return get_descriptor().value.c; }

void cparameter_color_v1::set_value(argb_color value, bool from_host)
{
    parameter_descriptor d = get_descriptor();
    d.value.c = value;
    cparameter_v1::set_descriptor(d, from_host);
}

}  // namespace zt1
