/*
 * Formats the About text as lines: the component's name with its four-part version, "(c)" with the
 * vendor, a blank line, the host's name, and the host's four-part version. The last line has no
 * line break.
 */
#include "framework/about_text.h"

#include <sstream>

namespace zt1 {

std::string about_text(icomponent_v1& component, ihost_v1& host)
{
    const version_info v = component.get_version();
    const version_info h = host.get_version();
    std::ostringstream text;
    text << component.get_name() << " v" << v.major << "." << v.minor << "." << v.bugfix << "." << v.build << std::endl;
    text << "(c) " << component.get_vendor() << std::endl << std::endl;
    text << "Host name: " << host.get_name() << std::endl;
    text << "Host version: v" << h.major << "." << h.minor << "." << h.bugfix << "." << h.build;
    return text.str();
}

}  // namespace zt1
