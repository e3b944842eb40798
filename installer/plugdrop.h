#pragma once
// plugdrop: copies the After Effects / Premiere Pro plug-in file from the
// program's own folder into every plug-in folder the hosts' registry entries
// name, or deletes it there, and reports every step.
#include <ostream>
#include <string>
#include <vector>

#include "installer/module_directory.h"

namespace zt1::plugdrop {

inline constexpr int exit_success = 0;
inline constexpr int exit_usage_error = 1;
// A copy failed, a deletion failed for another reason than the file being
// absent, or the own folder (the source of the copies) is unknown.
inline constexpr int exit_operation_failed = 2;

struct run_settings {
    // The registry's hive folder for this run; empty: the registry's own.
    std::string registry_folder;
    module_path_reader read_module_path = own_module_path_reader();
};

// One run with the arguments that follow the program name. Normal lines go
// to out, usage errors to err. Returns the exit code.
int run_plugdrop(const std::vector<std::u16string>& arguments, std::wostream& out, std::wostream& err,
                 const run_settings& settings = {});

// The same with the command line as main receives it (UTF-8 text); an
// argument that is not valid UTF-8 is a usage error.
int run_plugdrop(int argc, const char* const* argv, std::wostream& out, std::wostream& err,
                 const run_settings& settings = {});

}  // namespace zt1::plugdrop
