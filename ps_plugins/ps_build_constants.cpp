/*
 * Names the Photoshop module's product key and build identifier for the framework.
 */
#include "framework/build_constants.h"

namespace zt1::build {
const char* const product_key_name = "Lumivex Plugin - Photoshop";
const char* const product_build_id = "lumivexps";
}  // namespace zt1::build
