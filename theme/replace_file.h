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

// True for a file name of the form replace_file gives its temporary files
// (or gave them in earlier builds), so folder listings can leave out writes
// in progress or cut short.
bool is_replace_file_temporary(const std::string& name);

}  // namespace zt1
