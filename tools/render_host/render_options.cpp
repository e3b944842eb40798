/*
 * Parses the command line as option-value pairs, except for the --editor flag. The five effect
 * options are mapped to host parameter names, and their values must be finite numbers. Input and
 * output are required and are checked only after every argument has been read.
 */
#include "tools/render_host/render_options.h"

#include <cmath>
#include <cstdlib>

namespace zt1::tools {
namespace {

// The table is built on first use and shared by all later calls.
const std::map<std::string, std::string>& parameter_options()
{
    static const std::map<std::string, std::string> names = {{"--angle", "Angle"},
                                                             {"--strength", "Strength"},
                                                             {"--hue", "Hue"},
                                                             {"--chroma", "Chroma"},
                                                             {"--luminance", "Luminance"}};
    return names;
}

double number(const std::string& option, const std::string& text)
{
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    // Empty text, trailing characters and non-finite results are all rejected. For example, "12x"
    // stops at "x", so end falls short of the text's end; "1e999" overflows to infinity and fails
    // isfinite.
    if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(v))
        throw usage_error(option + " needs a number, not \"" + text + "\"");
    return v;
}

}  // namespace

const char* render_usage()
{
    return "usage: lumivex_render [--plugin <bundle .ofx>] --input <in.png> --output <out.png>\n"
           "                      [--angle <0..360>] [--strength <0..100>] [--hue <0..200>]\n"
           "                      [--chroma <0..200>] [--luminance <0..200>] [--editor]\n";
}

render_options parse_render_options(const std::vector<std::string>& arguments)
{
    render_options options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        if (option == "--editor") {
            options.editor = true;
            continue;
        }
        // The value check comes before the option is recognised, so a trailing unknown option is
        // reported as needing a value.
        if (i + 1 >= arguments.size()) throw usage_error(option + " needs a value");
        // ++i consumes the value, so the loop does not read it as an option.
        const std::string& value = arguments[++i];
        if (option == "--plugin")
            options.plugin = value;
        else if (option == "--input")
            options.input = value;
        else if (option == "--output")
            options.output = value;
        else if (auto it = parameter_options().find(option); it != parameter_options().end())
            options.values[it->second] = number(option, value);
        else
            throw usage_error("unknown option " + option);
    }
    // This check is reached only after every argument parsed, so an unknown option is reported
    // before a missing --input.
    if (options.input.empty() || options.output.empty()) throw usage_error("--input and --output are required");
    return options;
}

}  // namespace zt1::tools
