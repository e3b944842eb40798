/*
 * Creates the uniquely named temporary files used by writes that are renamed into place.
 * create_temporary_beside builds a name from next_number in the target's folder and opens it with
 * O_EXCL, trying another number whenever the name is taken. is_temporary_name recognises the names
 * it produces.
 */
#include "platform/win32/temporary_file.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <random>

#include <fcntl.h>

namespace zt1::win32 {

namespace {

// Distinct in one process; a clash with another process is an EEXIST and
// the next number is tried.
unsigned next_number() {
    static const unsigned salt = std::random_device{}();
    static std::atomic<unsigned> counter{0};
    // The counter steps by a fixed multiplier from a per-process random start; unsigned arithmetic
    // wraps, so the sum is always defined.
    return salt + counter.fetch_add(1) * 0x9e3779b1u;
}

}  // namespace

int create_temporary_beside(const std::string& path, mode_t mode, std::string& temporary) {
    const std::size_t slash = path.rfind('/');
    // Keeps the trailing slash; a path without one gives a bare name in the current directory.
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    for (int attempt = 0; attempt < 16; ++attempt) {
        char name[temporary_name_length + 1];
        std::snprintf(name, sizeof name, ".%08x.tmp", next_number());
        temporary = folder + name;
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        // Any error other than EEXIST ends the attempts at once with open's errno. After 16
        // clashes, -1 is returned with errno still EEXIST.
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

bool is_temporary_name(const std::string& name) {
    // ".1a2b3c4d.tmp" is 13 characters, with ".tmp" at offset 9; the digits must be lowercase, as
    // %08x writes them.
    if (name.size() != temporary_name_length || name[0] != '.' || name.compare(9, 4, ".tmp") != 0) return false;
    for (std::size_t i = 1; i < 9; ++i) {
        const char c = name[i];
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

}  // namespace zt1::win32
