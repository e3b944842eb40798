/*
 * Asks the component by name for its row interface; null when it does not answer.
 */
#include "framework/irow_processor_v1.h"

#include "framework/icomponent_v1.h"

namespace zt1 {

irow_processor_v1* find_row_processor(icomponent_v1& component)
{
    void* found = nullptr;
    if (!component.query_interface("irow_processor_v1", &found)) return nullptr;
    return static_cast<irow_processor_v1*>(found);
}

}  // namespace zt1
