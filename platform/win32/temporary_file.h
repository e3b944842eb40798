#pragma once
// The temporary file of a write that is renamed into place. Its name is short
// and of fixed length, so it can be made in any folder where the final file's
// name fits, however long that name is: "." + 8 hex digits + ".tmp".
// Callable from any thread; the caller owns the descriptor and the file.

#include <cstddef>
#include <string>

#include <sys/types.h>

namespace zt1::win32 {

inline constexpr std::size_t temporary_name_length = 13;

// Creates a new file (O_EXCL) in the folder of `path` and opens it for
// writing; sets `temporary` to its path. -1 with errno set on failure.
int create_temporary_beside(const std::string& path, mode_t mode, std::string& temporary);

// True for a file name of the form create_temporary_beside gives.
bool is_temporary_name(const std::string& name);

}  // namespace zt1::win32
