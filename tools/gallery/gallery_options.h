#pragma once
// The command line of lumivex_gallery.
#include <stdexcept>
#include <string>
#include <vector>

namespace zt1::tools {

class gallery_usage_error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct gallery_options {
    std::string png;   // empty: show the window until it is closed
    double scale = 1;  // the frame's zoom, as the interface scale gives it to the editor
};

// Throws gallery_usage_error for an unknown option, a missing value or a scale outside (0, 4].
gallery_options parse_gallery_options(const std::vector<std::string>& arguments);
const char* gallery_usage();

}  // namespace zt1::tools
