#pragma once
#include <string>

#include "framework/iobject.h"

namespace zt1 {

class lut_argb_dynamic;

// Hands out a copy of a component's current colour table; obtained with
// query_interface("lut_exporter", ...).
class lut_exporter : public iobject {
public:
    ~lut_exporter() override = default;
    bool query_interface(std::string name, void** out) override = 0;
    // False for a null target; otherwise the target becomes the table, edge 32.
    virtual bool get_lut(lut_argb_dynamic* target) = 0;
};

}  // namespace zt1
