// The lut_exporter side of the component.
#include "effect/lumivex.h"

#include "theme/lut_argb_dynamic.h"

namespace zt1 {

bool lumivex::get_lut(lut_argb_dynamic* target)
{
    if (target == nullptr) return false;
    *target = lut_argb_dynamic::from_lut_argb32(table);
    return true;
}

}  // namespace zt1
