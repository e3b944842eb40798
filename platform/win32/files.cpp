/*
 * Implements Win32 file calls on top of POSIX. FindFirstFileA opens the folder named before the
 * wildcard and returns a heap-allocated find_state as the HANDLE; FindNextFileA reads further
 * entries through fill, and FindClose closes the directory and frees the state. Each successful
 * FindFirstFileA therefore needs one FindClose. CopyFileA writes into a temporary file beside the
 * target and renames it over the target; the wide variants convert their UTF-16 paths to UTF-8 and
 * forward to the narrow ones.
 */
#include "platform/win32/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/win32/temporary_file.h"
#include "platform/win32/text_conversion.h"
#include "platform/win32/win_error.h"

namespace {

// The state behind a find handle: the open directory stream and its folder, which is kept to build
// full paths for stat.
struct find_state {
    DIR* dir = nullptr;
    std::string folder;
};

// Must be called before anything else can change errno.
BOOL fail_with_errno() {
    SetLastError(win32_error_from_errno(errno));
    return FALSE;
}

bool fill(find_state* state, WIN32_FIND_DATAA* data) {
    // readdir returns null both at the end and on an error; clearing errno first tells the two
    // apart.
    errno = 0;
    dirent* entry = ::readdir(state->dir);
    if (entry == nullptr) {
        SetLastError(errno == 0 ? ERROR_NO_MORE_FILES : win32_error_from_errno(errno));
        return false;
    }
    *data = WIN32_FIND_DATAA{};
    // Names longer than 255 bytes are cut to fit, and the name is always zero-terminated.
    const std::size_t length = std::min(std::strlen(entry->d_name), sizeof(data->cFileName) - 1);
    std::memcpy(data->cFileName, entry->d_name, length);
    data->cFileName[length] = '\0';
    bool directory = entry->d_type == DT_DIR;
    // When the entry type is unknown or a symbolic link, stat follows the link. A link to a folder
    // then counts as a folder, and a broken link counts as a file.
    if (entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK) {
        struct stat st {};
        const std::string full = state->folder + "/" + entry->d_name;
        directory = ::stat(full.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    }
    data->dwFileAttributes = directory ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
    return true;
}

bool wide_path(const WCHAR* path, std::string& out) {
    if (path == nullptr) return false;
    // A null or unconvertible path gives false.
    return utf16_to_utf8(std::u16string(path, utf16_length(path)), out);
}

}  // namespace

BOOL CreateDirectoryA(const char* path, void*) {
    if (path == nullptr || path[0] == '\0') {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return FALSE;
    }
    // The process umask further reduces the mode.
    if (::mkdir(path, 0777) != 0) {
        // A missing parent maps to ERROR_PATH_NOT_FOUND directly rather than through the errno
        // table.
        if (errno == ENOENT) {
            SetLastError(ERROR_PATH_NOT_FOUND);
            return FALSE;
        }
        return fail_with_errno();
    }
    return TRUE;
}

DWORD GetFileAttributesA(const char* path) {
    struct stat st {};
    if (path == nullptr || ::stat(path, &st) != 0) {
        // A null path is reported as EINVAL.
        SetLastError(win32_error_from_errno(path == nullptr ? EINVAL : errno));
        return INVALID_FILE_ATTRIBUTES;
    }
    // Anything that is not a folder counts as a normal file.
    return S_ISDIR(st.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
}

HANDLE FindFirstFileA(const char* pattern, WIN32_FIND_DATAA* data) {
    if (pattern == nullptr || data == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    std::string text(pattern);
    std::string folder;
    for (const char* wildcard : {"/*.*", "/*"}) {
        const std::size_t n = std::strlen(wildcard);
        if (text.size() >= n && text.compare(text.size() - n, n, wildcard) == 0) {
            folder = text.substr(0, text.size() - n);
            break;
        }
    }
    if (folder.empty() && text.rfind("/*", 0) != 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    // GCC 12 at -O3 sees an overlapping copy in assigning a literal to a
    // string (-Wrestrict) where none can happen: a known false positive.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
    if (folder.empty()) folder = "/";
#pragma GCC diagnostic pop
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) {
        SetLastError(errno == ENOENT || errno == ENOTDIR ? ERROR_PATH_NOT_FOUND : win32_error_from_errno(errno));
        return INVALID_HANDLE_VALUE;
    }
    // The state itself is the handle that FindNextFileA and FindClose take back.
    auto* state = new find_state{dir, folder};
    if (!fill(state, data)) {
        const DWORD error = GetLastError();
        ::closedir(dir);
        delete state;
        // Reaching the end of the entries on the first read is reported as ERROR_FILE_NOT_FOUND,
        // as for a pattern that matches nothing.
        SetLastError(error == ERROR_NO_MORE_FILES ? ERROR_FILE_NOT_FOUND : error);
        return INVALID_HANDLE_VALUE;
    }
    return state;
}

BOOL FindNextFileA(HANDLE find, WIN32_FIND_DATAA* data) {
    // Only null and INVALID_HANDLE_VALUE are caught; any other value is taken to be a find_state
    // from FindFirstFileA.
    if (find == nullptr || find == INVALID_HANDLE_VALUE || data == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return fill(static_cast<find_state*>(find), data) ? TRUE : FALSE;
}

BOOL FindClose(HANDLE find) {
    if (find == nullptr || find == INVALID_HANDLE_VALUE) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    auto* state = static_cast<find_state*>(find);
    ::closedir(state->dir);
    delete state;
    return TRUE;
}

BOOL CopyFileA(const char* from, const char* to, BOOL fail_if_exists) {
    if (from == nullptr || to == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const int in = ::open(from, O_RDONLY | O_CLOEXEC);
    if (in < 0) return fail_with_errno();
    struct stat st {};
    ::fstat(in, &st);
    if (fail_if_exists && ::access(to, F_OK) == 0) {
        ::close(in);
        SetLastError(ERROR_FILE_EXISTS);
        return FALSE;
    }
    std::string temporary;
    // The copy keeps the source's permission bits. The temporary file lives beside the target, so
    // the final rename stays within one folder.
    const int out = zt1::win32::create_temporary_beside(to, st.st_mode & 0777, temporary);
    if (out < 0) {
        const int error = errno;
        ::close(in);
        // errno is saved before close can change it, and a missing destination folder is reported
        // as ENOTDIR.
        errno = error == ENOENT ? ENOTDIR : error;
        return fail_with_errno();
    }
    char buffer[65536];
    bool ok = true;
    for (;;) {
        const ssize_t n = ::read(in, buffer, sizeof(buffer));
        if (n == 0) break;
        // A read error or a short write fails the copy.
        if (n < 0 || ::write(out, buffer, static_cast<std::size_t>(n)) != n) {
            ok = false;
            break;
        }
    }
    // Saved before the closes, so the copy loop's error survives them.
    const int error = errno;
    ::close(in);
    // A failing close of the output also fails the copy.
    if (::close(out) != 0) ok = false;
    if (!ok || ::rename(temporary.c_str(), to) != 0) {
        // When the copy succeeded, the reported error is rename's; otherwise it is the copy
        // loop's. In either case the temporary file is removed.
        const int rename_error = ok ? errno : error;
        ::unlink(temporary.c_str());
        errno = rename_error;
        return fail_with_errno();
    }
    return TRUE;
}

BOOL DeleteFileA(const char* path) {
    if (path == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    struct stat st {};
    // lstat does not follow links, so a link to a folder is itself unlinked, while a real folder
    // gives ERROR_ACCESS_DENIED.
    if (::lstat(path, &st) == 0 && S_ISDIR(st.st_mode)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    if (::unlink(path) != 0) return fail_with_errno();
    return TRUE;
}

BOOL CopyFileW(const WCHAR* from, const WCHAR* to, BOOL fail_if_exists) {
    std::string a, b;
    if (!wide_path(from, a) || !wide_path(to, b)) {
        SetLastError(ERROR_NO_UNICODE_TRANSLATION);
        return FALSE;
    }
    return CopyFileA(a.c_str(), b.c_str(), fail_if_exists);
}

BOOL DeleteFileW(const WCHAR* path) {
    std::string a;
    if (!wide_path(path, a)) {
        SetLastError(ERROR_NO_UNICODE_TRANSLATION);
        return FALSE;
    }
    return DeleteFileA(a.c_str());
}
