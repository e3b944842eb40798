/*
 * Defines the product's display name and build identifier strings.
 */
#include "framework/build_constants.h"

namespace zt1::build {
const char* const product_key_name = "Lumivex Plugin - Premiere/AE";
const char* const product_build_id = "lumivexpremiereae";
}  // namespace zt1::build
