/*
 * The product key name and build id for the OpenFX build.
 */
#include "framework/build_constants.h"

namespace zt1::build {
const char* const product_key_name = "Lumivex Plugin - OFX";
const char* const product_build_id = "lumivexofx";
}  // namespace zt1::build
