#include "theme/replace_file.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <exception>
#include <random>

#include <ext/stdio_filebuf.h>
#include <fcntl.h>
#include <unistd.h>

namespace zt1 {

namespace {

// Hidden, never ending in a store or LUT extension, unique per attempt.
std::string temporary_name_for(const std::string& path, unsigned attempt)
{
    static std::atomic<unsigned> counter{0};
    static const unsigned salt = std::random_device{}();
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    char suffix[64];
    std::snprintf(suffix, sizeof suffix, ".%ld.%x.%x.%u.tmp", static_cast<long>(getpid()), salt,
                  counter.fetch_add(1), attempt);
    return folder + "." + name + suffix;
}

bool all_of_digits(const std::string& text, const std::string& digits)
{
    return !text.empty() && text.find_first_not_of(digits) == std::string::npos;
}

}  // namespace

bool is_replace_file_temporary(const std::string& name)
{
    // "." + target + ".<pid>.<salt>.<counter>.<attempt>.tmp"
    static const std::string suffix = ".tmp";
    if (name.size() < 2 || name[0] != '.' || name.size() <= suffix.size() ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return false;
    std::string rest = name.substr(0, name.size() - suffix.size());
    static const char* const fields[] = {"0123456789", "0123456789abcdef", "0123456789abcdef", "0123456789"};
    for (int i = 3; i >= 0; --i) {
        const std::size_t dot = rest.rfind('.');
        if (dot == std::string::npos || dot == 0) return false;
        if (!all_of_digits(rest.substr(dot + 1), fields[i])) return false;
        rest.resize(dot);
    }
    return true;
}

bool replace_file(const std::string& path, const std::function<bool(std::ostream&)>& write)
{
    if (path.empty()) return false;
    std::string temporary;
    int fd = -1;
    for (unsigned attempt = 0; attempt < 8 && fd < 0; ++attempt) {
        temporary = temporary_name_for(path, attempt);
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) return false;
    }
    if (fd < 0) return false;

    bool ok = false;
    try {
        __gnu_cxx::stdio_filebuf<char> buffer(fd, std::ios::out | std::ios::binary);
        std::ostream out(&buffer);
        ok = write(out) && out.flush() && buffer.pubsync() == 0 && ::fsync(fd) == 0;
        // The buffer owns the descriptor; closing reports a late write error.
        ok = buffer.close() != nullptr && ok;
    } catch (const std::exception&) {
        ok = false;
    }
    if (ok) ok = std::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok) ::unlink(temporary.c_str());
    return ok;
}

}  // namespace zt1
