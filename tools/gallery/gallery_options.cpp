/*
 * Turns the command line into gallery_options, reading each option together with the value after
 * it; a repeated option overrides the earlier one. Any error throws gallery_usage_error, for which
 * gallery_usage gives the text to print.
 */
#include "tools/gallery/gallery_options.h"

#include <cmath>
#include <cstdlib>

namespace zt1::tools {

const char* gallery_usage()
{
    return "usage: lumivex_gallery [--png <file.png>] [--scale <factor, 1 or 2>]\n"
           "  Shows every control of the UI kit and of the editor in one window; with --png the\n"
           "  window is written to that file instead (without a display too).\n";
}

gallery_options parse_gallery_options(const std::vector<std::string>& arguments)
{
    gallery_options options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        // Anything else, a bare file name too, is rejected.
        if (option != "--png" && option != "--scale") throw gallery_usage_error("unknown option " + option);
        if (i + 1 >= arguments.size()) throw gallery_usage_error(option + " needs a value");
        // Advancing i here makes the loop skip the value.
        const std::string& value = arguments[++i];
        if (option == "--png") {
            if (value.empty()) throw gallery_usage_error("--png needs a file name");
            options.png = value;
            continue;
        }
        char* end = nullptr;
        const double scale = std::strtod(value.c_str(), &end);
        // end must reach the string's end, so "2x" fails; "1.5" passes, while "0", "inf" and "nan"
        // fail the range and finiteness tests.
        if (value.empty() || end != value.c_str() + value.size() || !std::isfinite(scale) || scale <= 0 || scale > 4)
            throw gallery_usage_error("--scale needs a number above 0 and at most 4, not \"" + value + "\"");
        options.scale = scale;
    }
    return options;
}

}  // namespace zt1::tools
