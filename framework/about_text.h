#pragma once
// The About text every plug-in shows: product and version, maker, host name and version.
#include <string>

#include "framework/icomponent_v1.h"
#include "framework/ihost_v1.h"

namespace zt1 {

std::string about_text(icomponent_v1& component, ihost_v1& host);

}  // namespace zt1
