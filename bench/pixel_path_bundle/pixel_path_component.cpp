// The product component with its row interface hidden: a bundle of it
// renders through process_pixel, so the benchmarks can set both paths of the
// same component side by side.
#include <string>
#include <utility>

#include "effect/lumivex.h"
#include "framework/export.h"
#include "ofx_plugins/ofx_component_factory.h"

namespace {

class pixel_path_lumivex : public zt1::lumivex {
public:
    bool query_interface(std::string name, void** out) override
    {
        if (zt1::object_id(name) == zt1::irow_processor_v1_id) {
            if (out) *out = nullptr;
            return false;
        }
        return lumivex::query_interface(std::move(name), out);
    }
};

}  // namespace

zt1::icomponent_v1* zt1::ofx_create_component() { return new pixel_path_lumivex(); }

extern "C" LUMIVEX_EXPORT zt1::icomponent_v1* create_ccomponent() { return zt1::ofx_create_component(); }
