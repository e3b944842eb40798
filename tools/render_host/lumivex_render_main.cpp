// lumivex_render: renders a PNG through the OpenFX plug-in and writes the result as PNG.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "tools/image_io/png_file.h"
#include "tools/render_host/plugin_render.h"
#include "tools/render_host/render_options.h"

int main(int argc, char** argv)
{
    using namespace zt1::tools;
    try {
        // The program name is skipped. Errors from parsing are usage_error and end with the usage
        // text and exit code 2.
        const render_options options = parse_render_options(std::vector<std::string>(argv + 1, argv + argc));
        // An empty --plugin falls back to the bundle built beside the executable.
        const std::string plugin = options.plugin.empty() ? default_plugin_path() : options.plugin;
        // save_png runs only after loading and rendering succeed, so a failure in either leaves no
        // output file written.
        save_png(options.output,
                 render_through_plugin(plugin, load_png(options.input), options.values, options.editor));
        return 0;
    } catch (const usage_error& e) {
        std::fprintf(stderr, "lumivex_render: %s\n%s", e.what(), render_usage());
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "lumivex_render: %s\n", e.what());
        return 1;
    }
}
