/*
 * Reads the command line, collects each plug-in folder named in the hosts' registry entries, and
 * then copies the plug-in from the program's own folder into each one or deletes it there. Every
 * step prints one line that ends in success or in the system's error text. The UTF-8 overload
 * converts argv and passes the result to the vector overload, which returns one of the three exit
 * codes. A registry_folder_scope covers the whole registry search.
 */
#include "installer/plugdrop.h"

#include <optional>
#include <set>

#include "installer/host_registry.h"
#include "installer/plugin_paths.h"
#include "installer/registry_folder_scope.h"
#include "installer/wide_text.h"
#include "platform/win32/files.h"
#include "platform/win32/text_conversion.h"
#include "platform/win32/win_error.h"

namespace zt1::plugdrop {

namespace {

enum class run_mode { install, uninstall };

struct command_line {
    run_mode mode = run_mode::install;
    std::u16string plugin;
};

// Ordered by UTF-16 code units, case-sensitive; a folder named twice is listed once.
using location_set = std::set<std::u16string>;

void print_banner(std::wostream& out) { out << L"Zentaro AEX plugdrop/Uninstaller" << std::endl; }

std::wstring quoted(std::u16string_view text) { return L"\"" + to_stream_text(text) + L"\""; }

// Nothing when the command line is wrong; the reason is on err.
std::optional<command_line> parse_arguments(const std::vector<std::u16string>& arguments, std::wostream& err)
{
    // Install is the default. Options are checked in order, so with "-uninstall -install" the last
    // one wins.
    command_line result;
    for (const auto& argument : arguments) {
        // Anything starting with '-' is an option; "--install" arrives as "-install" and is
        // unknown.
        if (!argument.empty() && argument.front() == u'-') {
            std::u16string_view option = std::u16string_view(argument).substr(1);
            if (option == u"install") {
                result.mode = run_mode::install;
            } else if (option == u"uninstall") {
                result.mode = run_mode::uninstall;
            } else {
                err << L"Unknown argument " << quoted(argument) << std::endl;
                return std::nullopt;
            }
        } else if (!result.plugin.empty()) {
            err << L"You can only specify one plugin at a time. You already specified " << to_stream_text(result.plugin)
                << std::endl;
            return std::nullopt;
        } else {
            result.plugin = argument;
        }
    }
    if (result.plugin.empty()) {
        err << L"You did not specify a plugin to work with." << std::endl;
        return std::nullopt;
    }
    // The name is appended to every folder: a path would reach files outside
    // the plug-in folders, with the caller's (often administrator) rights.
    if (!is_plain_file_name(result.plugin)) {
        err << L"The plugin must be a plain file name without a folder, not " << quoted(result.plugin) << std::endl;
        return std::nullopt;
    }
    return result;
}

// Folders that differ only by one trailing separator, such as "X/" and "X", merge into a single
// entry. The set is returned in its sorted order, not in host order.
location_set find_plugin_locations(std::wostream& out)
{
    location_set locations;
    for (auto host : host_names) {
        auto versions = list_host_versions(host);
        out << L"Detected " << to_stream_text(host) << L" Versions: [";
        for (std::size_t i = 0; i < versions.size(); ++i) out << (i ? L", " : L"") << quoted(versions[i]);
        out << L"]" << std::endl;

        for (const auto& version : versions) {
            auto folder = read_plugin_install_path(host, version);
            // A version key without a folder value contributes nothing.
            if (!folder.empty()) locations.insert(without_trailing_separator(folder));
        }
    }
    out << L"Detected Plugin Locations: {";
    bool first = true;
    for (const auto& location : locations) {
        out << (first ? L"" : L", ") << quoted(location);
        first = false;
    }
    out << L"}" << std::endl;
    return locations;
}

// The system's text for the error, with its own line end.
std::wstring system_message(DWORD error)
{
    // With ALLOCATE_BUFFER the system allocates the text and stores its address in text, so the
    // address of the pointer is passed as the buffer. LocalFree releases it.
    WCHAR* text = nullptr;
    DWORD length =
        FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_ALLOCATE_BUFFER,
                       nullptr, error, LANG_NEUTRAL_USER_DEFAULT, reinterpret_cast<WCHAR*>(&text), 0, nullptr);
    std::wstring message;
    if (length != 0 && text) message = to_stream_text(std::u16string_view(text, length));
    if (text) LocalFree(text);
    return message;
}

// Ends the step's line; answers the error number, 0 for success.
DWORD report_outcome(std::wostream& out, BOOL succeeded)
{
    if (succeeded) {
        out << L" success" << std::endl;
        return ERROR_SUCCESS;
    }
    // Read at once after the failed call, before anything else can run.
    DWORD error = GetLastError();
    out << L" failed (" << error << L"): " << system_message(error) << std::endl;
    return error;
}

bool install(std::wostream& out, const std::u16string& plugin, const std::u16string& own_folder,
             const location_set& locations)
{
    // A failure does not stop the loop, so each folder is still tried. An empty set gives true.
    bool all_copied = true;
    std::u16string source = append_path_separator(own_folder) + plugin;
    for (const auto& location : locations) {
        out << L"Installing " << to_stream_text(plugin) << L" to " << to_stream_text(location);
        std::u16string target = append_path_separator(location) + plugin;
        // FALSE lets the copy overwrite a file already in the folder.
        if (report_outcome(out, CopyFileW(source.c_str(), target.c_str(), FALSE)) != ERROR_SUCCESS) all_copied = false;
    }
    return all_copied;
}

bool uninstall(std::wostream& out, const std::u16string& plugin, const location_set& locations)
{
    bool all_removed = true;
    for (const auto& location : locations) {
        out << L"Uninstalling " << to_stream_text(plugin) << L" from " << to_stream_text(location);
        std::u16string target = append_path_separator(location) + plugin;
        // A missing file still prints "failed" with its error text but does not count against the
        // result.
        DWORD error = report_outcome(out, DeleteFileW(target.c_str()));
        // A file that is not there is what an uninstall wants.
        if (error != ERROR_SUCCESS && error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND)
            all_removed = false;
    }
    return all_removed;
}

}  // namespace

int run_plugdrop(const std::vector<std::u16string>& arguments, std::wostream& out, std::wostream& err,
                 const run_settings& settings)
{
    // The banner comes before any other output, including usage errors.
    print_banner(out);
    auto command = parse_arguments(arguments, err);
    if (!command) return exit_usage_error;

    bool installing = command->mode == run_mode::install;
    out << (installing ? L"Starting in Installer mode" : L"Starting in Uninstaller mode") << std::endl;

    // On failure the reason is already printed on out.
    auto own_folder = get_module_directory(out, settings.read_module_path);
    // Without its own folder an install has no source; an uninstall needs none.
    if (installing && !own_folder) return exit_operation_failed;

    // Lives until the return, so the registry reads in find_plugin_locations see the chosen
    // folder; the environment is restored afterwards.
    registry_folder_scope registry(settings.registry_folder);
    location_set locations = find_plugin_locations(out);

    bool succeeded =
        installing ? install(out, command->plugin, *own_folder, locations) : uninstall(out, command->plugin, locations);
    return succeeded ? exit_success : exit_operation_failed;
}

int run_plugdrop(int argc, const char* const* argv, std::wostream& out, std::wostream& err,
                 const run_settings& settings)
{
    std::vector<std::u16string> arguments;
    // argv[0] is skipped; i is the argument's position, starting at 1, as reported in the error.
    for (int i = 1; i < argc; ++i) {
        std::u16string argument;
        if (!utf8_to_utf16(argv[i], argument)) {
            print_banner(out);
            err << L"Argument " << i << L" is not valid UTF-8 text." << std::endl;
            return exit_usage_error;
        }
        arguments.push_back(std::move(argument));
    }
    return run_plugdrop(arguments, out, err, settings);
}

}  // namespace zt1::plugdrop
