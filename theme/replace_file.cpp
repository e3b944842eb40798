/*
 * Writes a file through a temporary beside the target, then moves that temporary onto the target.
 * replace_file moves it with a plain rename, which replaces whatever holds the name.
 * write_new_file moves it with rename_without_replacing, which refuses a taken name.
 * write_temporary is the shared first step: it returns the temporary's name only when every step
 * succeeded, and otherwise unlinks it itself. is_replace_file_temporary recognises those names,
 * old pattern included.
 */
#include "theme/replace_file.h"

#include <cerrno>
#include <cstdio>
#include <exception>

#include <ext/stdio_filebuf.h>
#include <unistd.h>

#include "platform/win32/temporary_file.h"
#include "theme/rename_without_replacing.h"

namespace zt1 {

namespace {

bool all_of_digits(const std::string& text, const std::string& digits)
{
    return !text.empty() && text.find_first_not_of(digits) == std::string::npos;
}

// The written temporary file beside path, else empty (nothing left behind).
std::string write_temporary(const std::string& path, const std::function<bool(std::ostream&)>& write)
{
    if (path.empty()) return {};
    std::string temporary;
    // A negative descriptor means no file was made, so there is nothing to unlink.
    const int fd = win32::create_temporary_beside(path, 0666, temporary);
    if (fd < 0) return {};

    bool ok = false;
    try {
        __gnu_cxx::stdio_filebuf<char> buffer(fd, std::ios::out | std::ios::binary);
        std::ostream out(&buffer);
        // The chain short-circuits: once write returns false or a step fails, no later step runs,
        // but the buffer is still closed.
        ok = write(out) && out.flush() && buffer.pubsync() == 0 && ::fsync(fd) == 0;
        // The buffer owns the descriptor; closing reports a late write error.
        ok = buffer.close() != nullptr && ok;
    } catch (const std::exception&) {
        // An exception from the callback or the stream counts as a failed write, and the temporary
        // is removed below.
        ok = false;
    }
    if (ok) return temporary;
    ::unlink(temporary.c_str());
    return {};
}

}  // namespace

bool is_replace_file_temporary(const std::string& name)
{
    if (win32::is_temporary_name(name)) return true;
    // Earlier builds named them "." + target + ".<pid>.<salt>.<counter>.<attempt>.tmp";
    // one left behind by a write cut short is no preset either.
    static const std::string suffix = ".tmp";
    // Only a name like ".t.12.ab.cd.3.tmp" gets past this point: a leading dot, more than the
    // suffix, and ".tmp" at the end.
    if (name.size() < 2 || name[0] != '.' || name.size() <= suffix.size() ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return false;
    std::string rest = name.substr(0, name.size() - suffix.size());
    static const char* const fields[] = {"0123456789", "0123456789abcdef", "0123456789abcdef", "0123456789"};
    // Fields are taken from the last dot backwards with fields[3] first, so ".t.12.ab.cd.3.tmp"
    // checks "3" decimal, "cd" and "ab" hex, then "12" decimal. A dot at position 0 refuses an
    // empty target part, as in ".12.ab.cd.3.tmp".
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
    const std::string temporary = write_temporary(path, write);
    if (temporary.empty()) return false;
    // On POSIX, rename swaps the name over to the new file in one step, so readers see either the
    // old bytes or the new ones.
    if (std::rename(temporary.c_str(), path.c_str()) == 0) return true;
    ::unlink(temporary.c_str());
    return false;
}

new_file_result write_new_file(const std::string& path, const std::function<bool(std::ostream&)>& write)
{
    const std::string temporary = write_temporary(path, write);
    if (temporary.empty()) return new_file_result::not_written;
    const int error = rename_without_replacing(temporary, path);
    if (error == 0) return new_file_result::written;
    ::unlink(temporary.c_str());
    // Any error other than EEXIST, such as a permission or I/O error, is reported as not_written,
    // not as exists.
    return error == EEXIST ? new_file_result::exists : new_file_result::not_written;
}

}  // namespace zt1
