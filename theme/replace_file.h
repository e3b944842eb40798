#pragma once
// Writing a file whole or not at all: the bytes go to a new temporary file
// in the same folder, which is renamed over the target only when every write,
// the flush and the sync succeeded. A full disk never truncates the old file.

#include <functional>
#include <ostream>
#include <string>

namespace zt1 {

// write gets a binary stream and returns false to abandon the file.
bool replace_file(const std::string& path, const std::function<bool(std::ostream&)>& write);

enum class new_file_result { written, not_written, exists };

// As replace_file, but the temporary file only takes the name while it is
// free (rename_without_replacing): exists when a file had it at that moment,
// which stays as it was. No temporary file stays behind.
new_file_result write_new_file(const std::string& path, const std::function<bool(std::ostream&)>& write);

// True for a file name of the form replace_file gives its temporary files
// (or gave them in earlier builds), so folder listings can leave out writes
// in progress or cut short.
bool is_replace_file_temporary(const std::string& name);

}  // namespace zt1
