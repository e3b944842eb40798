/*
 * Keeps a per-thread Win32 last error and serves the system texts for the error numbers listed in
 * system_message. win32_error_from_errno turns errno values from failed POSIX calls into those
 * numbers. The FormatMessage pair looks up a text and copies it either into the caller's buffer or
 * into a malloc block handed back through the buffer argument. Every failure returns 0 after
 * setting the last error; a success leaves the last error as it was. LocalFree releases such a
 * block with free.
 */
#include "platform/win32/win_error.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/win32/text_conversion.h"

namespace {

// Per thread, so each thread reads back only what it set itself.
thread_local DWORD last_error = ERROR_SUCCESS;

// The system's texts, each ending the line as Windows' do.
const char* system_message(DWORD code) {
    switch (code) {
    case ERROR_SUCCESS: return "The operation completed successfully.\r\n";
    case ERROR_FILE_NOT_FOUND: return "The system cannot find the file specified.\r\n";
    case ERROR_PATH_NOT_FOUND: return "The system cannot find the path specified.\r\n";
    case ERROR_ACCESS_DENIED: return "Access is denied.\r\n";
    case ERROR_INVALID_HANDLE: return "The handle is invalid.\r\n";
    case ERROR_NOT_ENOUGH_MEMORY: return "Not enough memory resources are available to process this command.\r\n";
    case ERROR_NO_MORE_FILES: return "There are no more files.\r\n";
    case ERROR_FILE_EXISTS: return "The file exists.\r\n";
    case ERROR_WRITE_FAULT: return "The system cannot write to the specified device.\r\n";
    case ERROR_READ_FAULT: return "The system cannot read from the specified device.\r\n";
    case ERROR_INVALID_PARAMETER: return "The parameter is incorrect.\r\n";
    case ERROR_DISK_FULL: return "There is not enough space on the disk.\r\n";
    case ERROR_INSUFFICIENT_BUFFER: return "The data area passed to a system call is too small.\r\n";
    case ERROR_ALREADY_EXISTS: return "Cannot create a file when that file already exists.\r\n";
    case ERROR_MORE_DATA: return "More data is available.\r\n";
    case ERROR_NO_MORE_ITEMS: return "No more data is available.\r\n";
    case ERROR_INVALID_FLAGS: return "Invalid flags.\r\n";
    case ERROR_BADDB: return "The configuration registry database is corrupt.\r\n";
    case ERROR_BADKEY: return "The configuration registry key is invalid.\r\n";
    case ERROR_CANTREAD: return "The configuration registry key could not be read.\r\n";
    case ERROR_CANTWRITE: return "The configuration registry key could not be written.\r\n";
    case ERROR_KEY_DELETED:
        return "Illegal operation attempted on a registry key that has been marked for deletion.\r\n";
    case ERROR_NO_UNICODE_TRANSLATION:
        return "No mapping for the Unicode character exists in the target multi-byte code page.\r\n";
    case ERROR_UNSUPPORTED_TYPE: return "Data of this type is not supported.\r\n";
    case ERROR_INVALID_WINDOW_HANDLE: return "Invalid window handle.\r\n";
    case ERROR_CANNOT_FIND_WND_CLASS: return "Cannot find window class.\r\n";
    case ERROR_CLASS_ALREADY_EXISTS: return "Class already exists.\r\n";
    case ERROR_CLASS_DOES_NOT_EXIST: return "Class does not exist.\r\n";
    case ERROR_CLASS_HAS_WINDOWS: return "Class still has open windows.\r\n";
    case ERROR_RESOURCE_DATA_NOT_FOUND: return "The specified image file did not contain a resource section.\r\n";
    case ERROR_RESOURCE_TYPE_NOT_FOUND: return "The specified resource type cannot be found in the image file.\r\n";
    case ERROR_RESOURCE_NAME_NOT_FOUND: return "The specified resource name cannot be found in the image file.\r\n";
    // Unlisted codes give null, which both FormatMessage functions report as
    // ERROR_MR_MID_NOT_FOUND.
    default: return nullptr;
    }
}

}  // namespace

DWORD GetLastError() { return last_error; }
void SetLastError(DWORD error) { last_error = error; }

DWORD win32_error_from_errno(int error) {
    switch (error) {
    case 0: return ERROR_SUCCESS;
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    case EACCES:
    // EPERM and EROFS fold into access denied, so a read-only file system reads as a refused
    // permission.
    case EPERM:
    case EROFS: return ERROR_ACCESS_DENIED;
    case EEXIST: return ERROR_ALREADY_EXISTS;
    case ENOSPC: return ERROR_DISK_FULL;
    case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    case EINVAL: return ERROR_INVALID_PARAMETER;
    // A name too long for the system is reported as a path that cannot be found.
    case ENAMETOOLONG: return ERROR_PATH_NOT_FOUND;
    case EIO: return ERROR_WRITE_FAULT;
    // Any errno not listed above, EIO among them, reports a write fault.
    default: return ERROR_WRITE_FAULT;
    }
}

DWORD FormatMessageA(DWORD flags, const void*, DWORD message_id, DWORD, char* buffer, DWORD size, void*) {
    // Only system texts are served; source, language id and arguments are never read, so inserts
    // are never expanded.
    if (!(flags & FORMAT_MESSAGE_FROM_SYSTEM) || buffer == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const char* text = system_message(message_id);
    if (text == nullptr) {
        SetLastError(ERROR_MR_MID_NOT_FOUND);
        return 0;
    }
    const std::size_t length = std::strlen(text);
    // With this flag, buffer holds the address of a char* to fill and size is not read; the caller
    // releases the block with LocalFree.
    if (flags & FORMAT_MESSAGE_ALLOCATE_BUFFER) {
        char* block = static_cast<char*>(std::malloc(length + 1));
        if (block == nullptr) {
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return 0;
        }
        std::memcpy(block, text, length + 1);
        *reinterpret_cast<char**>(buffer) = block;
        // Counts characters without the terminator: ERROR_ACCESS_DENIED gives "Access is
        // denied.\r\n", which is 19.
        return static_cast<DWORD>(length);
    }
    // The terminator must fit too: that text needs a size of 20 or more, and at 19 the call fails
    // with nothing written.
    if (size < length + 1) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::memcpy(buffer, text, length + 1);
    return static_cast<DWORD>(length);
}

DWORD FormatMessageW(DWORD flags, const void*, DWORD message_id, DWORD, WCHAR* buffer, DWORD size, void*) {
    if (!(flags & FORMAT_MESSAGE_FROM_SYSTEM) || buffer == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const char* text = system_message(message_id);
    if (text == nullptr) {
        SetLastError(ERROR_MR_MID_NOT_FOUND);
        return 0;
    }
    std::u16string wide;
    // Every text in system_message is ASCII, so each byte becomes one code unit and wide.size()
    // equals the byte length.
    utf8_to_utf16(text, wide);
    if (flags & FORMAT_MESSAGE_ALLOCATE_BUFFER) {
        auto* block = static_cast<WCHAR*>(std::malloc((wide.size() + 1) * sizeof(WCHAR)));
        if (block == nullptr) {
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return 0;
        }
        std::memcpy(block, wide.c_str(), (wide.size() + 1) * sizeof(WCHAR));
        *reinterpret_cast<WCHAR**>(buffer) = block;
        return static_cast<DWORD>(wide.size());
    }
    // Here size counts WCHARs, not bytes.
    if (size < wide.size() + 1) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::memcpy(buffer, wide.c_str(), (wide.size() + 1) * sizeof(WCHAR));
    return static_cast<DWORD>(wide.size());
}

HLOCAL LocalFree(HLOCAL memory) {
    // Pairs with the malloc in the FormatMessage functions and always returns null, which is how
    // Win32 signals success here.
    std::free(memory);
    return nullptr;
}
