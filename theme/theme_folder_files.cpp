/*
 * Reads a capped regular file whole, and resolves a name to a canonical path that must lie beneath
 * a folder. The descriptor guard closes the file on every return path. resolve_inside_folder only
 * checks a name. read_regular_file tests the file type again on the descriptor it actually opened.
 */
#include "theme/theme_folder_files.h"

#include <algorithm>
#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zt1 {

namespace {

struct descriptor {
    int fd;
    ~descriptor()
    {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

folder_file_read read_regular_file(const std::filesystem::path& path, std::uint64_t limit, std::vector<char>& out)
{
    out.clear();
    // Non-blocking, so a FIFO cannot hang the import before it is refused.
    const descriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
    if (file.fd < 0) return folder_file_read::not_opened;
    struct stat info {};
    // fstat looks at the opened file, not the name, so a file swapped in after a path check is
    // still tested.
    if (::fstat(file.fd, &info) != 0 || !S_ISREG(info.st_mode)) return folder_file_read::not_opened;
    const auto size = static_cast<std::uint64_t>(info.st_size);
    if (size == 0) return folder_file_read::empty;
    // A file of exactly limit bytes is still read.
    if (size > limit) return folder_file_read::too_large;
    out.resize(size);
    std::uint64_t done = 0;
    while (done < size) {
        const ssize_t got = ::read(file.fd, out.data() + done, size - done);
        // A read cut short by a signal is retried with the same range.
        if (got < 0 && errno == EINTR) continue;
        // A result of 0 means the file ended before its fstat size.
        if (got <= 0) {
            out.clear();
            return folder_file_read::read_failed;  // an error, or the file shrank
        }
        done += static_cast<std::uint64_t>(got);
    }
    return folder_file_read::ok;
}

std::optional<std::filesystem::path> resolve_inside_folder(const std::filesystem::path& folder, const std::string& name)
{
    const std::filesystem::path relative(name);
    // A root name such as a drive letter is refused like a leading slash.
    if (name.empty() || relative.has_root_directory() || relative.has_root_name()) return std::nullopt;
    std::error_code error;
    const std::filesystem::path base = std::filesystem::canonical(folder, error);
    if (error) return std::nullopt;
    // canonical fails for a missing file, so a missing file ends here.
    const std::filesystem::path target = std::filesystem::canonical(base / relative, error);
    if (error) return std::nullopt;
    // base must be a proper prefix of target, compared by whole components.
    const auto [base_end, target_at] = std::mismatch(base.begin(), base.end(), target.begin(), target.end());
    if (base_end != base.end() || target_at == target.end()) return std::nullopt;
    if (!std::filesystem::is_regular_file(target, error)) return std::nullopt;
    return target;
}

}  // namespace zt1
