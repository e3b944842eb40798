#pragma once
// The command line of lumivex_render.
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace zt1::tools {

class usage_error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct render_options {
    std::string plugin;  // empty: the bundle built beside the tool
    std::string input;
    std::string output;
    // Host parameter name -> value, for the options given.
    std::map<std::string, double> values;
    // Press "Open GUI" first: the render opens the editor, the picture is
    // written after it closes.
    bool editor = false;
};

// Throws usage_error for an unknown option, a missing value or a value that is not a number.
render_options parse_render_options(const std::vector<std::string>& arguments);
const char* render_usage();

}  // namespace zt1::tools
