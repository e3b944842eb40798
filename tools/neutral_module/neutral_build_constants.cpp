#include "framework/build_constants.h"

// The tools and the tests of the shared code are no plug-in: their settings
// go under a key of their own, never under one a plug-in build uses.
namespace zt1::build {
const char* const product_key_name = "Lumivex Plugin - Tools";
const char* const product_build_id = "lumivextools";
}  // namespace zt1::build
