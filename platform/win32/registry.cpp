/*
 * Implements the registry calls over one hive file per root, current user and local machine, kept
 * in a folder chosen from the environment. Each call resolves its handle to a hive file and a key
 * path, then takes the process mutex and a file lock on the hive. It loads the whole hive, walks
 * to the key and runs the operation, saving the hive only when something changed. Opened keys are
 * heap records tracked in a set, and a handle counts only while its record is in that set. The
 * wide calls convert their text to UTF-8 and reuse the narrow paths.
 */
#include "platform/win32/registry.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/win32/registry_hive.h"
#include "platform/win32/test_switch_seams.h"
#include "platform/win32/text_conversion.h"

namespace {

using zt1::win32::registry::hive_lock;
using zt1::win32::registry::key;

// An open key: the hive file it lives in and its path below the hive's root.
struct open_key {
    std::string hive_file;
    // The key levels below the root; an empty path names the root itself.
    std::vector<std::string> path;
};

struct registry_state {
    std::mutex mutex;  // serialises this process's threads; the file lock the processes
    // Every key handle handed out and not yet closed; a handle is the address of its record.
    std::set<open_key*> open;
};

registry_state& state() {
    static registry_state s;
    return s;
}

std::string hive_file_of(HKEY root) {
    const std::string folder = zt1::win32::registry_folder();
    if (root == HKEY_CURRENT_USER) return folder + "/HKEY_CURRENT_USER.hive";
    if (root == HKEY_LOCAL_MACHINE) return folder + "/HKEY_LOCAL_MACHINE.hive";
    return {};
}

// Resolves a handle (a root or an open key) under the state's mutex.
bool resolve(HKEY handle, open_key& out) {
    // The roots are fixed handles with an empty path. Any other value is looked up in the open set
    // before it is dereferenced, so closed or made-up handles fail without being read.
    if (handle == HKEY_CURRENT_USER || handle == HKEY_LOCAL_MACHINE) {
        out.hive_file = hive_file_of(handle);
        out.path.clear();
        return true;
    }
    auto* k = reinterpret_cast<open_key*>(handle);
    if (state().open.count(k) == 0) return false;
    // A copy is taken so that the caller keeps working on it even if the handle is closed later.
    out = *k;
    return true;
}

// Example: "Software\\Lumivex" gives two parts, and "A\\" gives one. A null or empty subkey gives
// none, meaning the key itself. A leading or doubled backslash fails.
bool split(const char* subkey, std::vector<std::string>& parts) {
    parts.clear();
    if (subkey == nullptr) return true;
    std::string text(subkey);
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\\', start);
        if (end == std::string::npos) end = text.size();
        if (end == start) return false;  // empty level
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return true;
}

// An empty path returns the root; the first missing level gives null.
key* walk(key& root, const std::vector<std::string>& path) {
    key* k = &root;
    for (const auto& part : path) {
        k = k->find_subkey(part);
        if (k == nullptr) return nullptr;
    }
    return k;
}

// Reads the key a handle names: the hive under a shared lock.
template <typename Body>
LSTATUS with_key(HKEY handle, bool exclusive, Body body) {
    // The process mutex is taken before the file lock and both are held across load, body and
    // save, so a change is read, made and written as one step for threads and processes alike.
    registry_state& s = state();
    std::lock_guard lock(s.mutex);
    open_key k;
    if (!resolve(handle, k)) return ERROR_INVALID_HANDLE;
    hive_lock file_lock(k.hive_file, exclusive);
    if (!file_lock.ok()) return exclusive ? ERROR_CANTWRITE : ERROR_CANTREAD;
    key root;
    if (const DWORD error = zt1::win32::registry::load_hive(k.hive_file, root); error != ERROR_SUCCESS) return error;
    key* target = walk(root, k.path);
    // The handle's key may have been deleted since it was opened.
    if (target == nullptr) return ERROR_KEY_DELETED;
    bool changed = false;
    const LSTATUS result = body(k, root, *target, changed);
    if (result == ERROR_SUCCESS && changed) {
        DWORD error = ERROR_SUCCESS;
        // A test may inject a failure here instead of saving; the loaded hive is then dropped, so
        // the change is lost.
        if (zt1::win32::detail::take_registry_failure(error)) return static_cast<LSTATUS>(error);
        return static_cast<LSTATUS>(zt1::win32::registry::save_hive(k.hive_file, root));
    }
    return result;
}

LSTATUS open_or_create(HKEY parent, const char* subkey, bool create, HKEY* result, DWORD* disposition) {
    if (result == nullptr) return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    std::vector<std::string> parts;
    if (!split(subkey, parts)) return create ? ERROR_INVALID_PARAMETER : ERROR_FILE_NOT_FOUND;
    // Opening takes only a shared lock; creating takes an exclusive one and saves only if a level
    // was actually added.
    return with_key(parent, create, [&](open_key& k, key&, key& base, bool& changed) -> LSTATUS {
        key* target = &base;
        bool made = false;
        for (const auto& part : parts) {
            key* next = target->find_subkey(part);
            if (next == nullptr) {
                if (!create) return ERROR_FILE_NOT_FOUND;
                target->subkeys.push_back(std::make_unique<key>());
                next = target->subkeys.back().get();
                next->name = part;
                made = true;
            }
            target = next;
        }
        changed = made;
        if (disposition != nullptr) *disposition = made ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
        // The record is not yet in the open set; finish_open adds it once with_key has returned.
        open_key opened = k;
        opened.path.insert(opened.path.end(), parts.begin(), parts.end());
        // Only a saved key is handed out: a failing save leaves no handle.
        *result = reinterpret_cast<HKEY>(new open_key(std::move(opened)));
        return ERROR_SUCCESS;
    });
}

// A record from a failed call, for example one whose save failed after the body allocated it, is
// deleted here. Only successful opens become valid handles.
LSTATUS finish_open(LSTATUS status, HKEY* result) {
    if (result == nullptr || *result == nullptr) return status;
    auto* k = reinterpret_cast<open_key*>(*result);
    if (status != ERROR_SUCCESS) {
        delete k;
        *result = nullptr;
        return status;
    }
    std::lock_guard lock(state().mutex);
    state().open.insert(k);
    return status;
}

std::string wide_to_narrow(const WCHAR* text, bool& ok) {
    std::string out;
    // A null text counts as converted and yields an empty string; callers test the original
    // pointer to pass null on.
    ok = text == nullptr || utf16_to_utf8(std::u16string(text, utf16_length(text)), out);
    return out;
}

}  // namespace

LSTATUS RegCreateKeyExA(HKEY key, const char* subkey, DWORD, char*, DWORD, REGSAM, void*, HKEY* result,
                        DWORD* disposition) {
    // Reserved, class, options, access and security arguments are accepted but not used.
    return finish_open(open_or_create(key, subkey, true, result, disposition), result);
}

LSTATUS RegOpenKeyExA(HKEY key, const char* subkey, DWORD, REGSAM, HKEY* result) {
    return finish_open(open_or_create(key, subkey, false, result, nullptr), result);
}

LSTATUS RegCloseKey(HKEY handle) {
    // The roots are never opened, so closing them always succeeds.
    if (handle == HKEY_CURRENT_USER || handle == HKEY_LOCAL_MACHINE) return ERROR_SUCCESS;
    registry_state& s = state();
    std::lock_guard lock(s.mutex);
    auto* k = reinterpret_cast<open_key*>(handle);
    // A second close of the same handle finds nothing to erase and reports an invalid handle.
    if (s.open.erase(k) == 0) return ERROR_INVALID_HANDLE;
    delete k;
    return ERROR_SUCCESS;
}

LSTATUS RegQueryValueExA(HKEY handle, const char* name, DWORD*, DWORD* type, BYTE* data, DWORD* size) {
    if (data != nullptr && size == nullptr) return ERROR_INVALID_PARAMETER;
    // A null name addresses the default value, stored under the empty name.
    const std::string value_name = name ? name : "";
    return with_key(handle, false, [&](open_key&, key&, key& k, bool&) -> LSTATUS {
        auto* v = k.find_value(value_name);
        if (v == nullptr) return ERROR_FILE_NOT_FOUND;
        if (type != nullptr) *type = v->type;
        const DWORD needed = static_cast<DWORD>(v->data.size());
        // Example: a 6-byte value with *size 4 sets *size to 6 and returns ERROR_MORE_DATA. With
        // null data, only the size is reported.
        if (data != nullptr && *size < needed) {
            *size = needed;
            return ERROR_MORE_DATA;
        }
        if (data != nullptr && needed > 0) std::memcpy(data, v->data.data(), needed);
        if (size != nullptr) *size = needed;
        return ERROR_SUCCESS;
    });
}

LSTATUS RegSetValueExA(HKEY handle, const char* name, DWORD, DWORD type, const BYTE* data, DWORD size) {
    if (data == nullptr && size > 0) return ERROR_INVALID_PARAMETER;
    // A REG_DWORD must be exactly 4 bytes.
    if (type == REG_DWORD && size != 4) return ERROR_INVALID_PARAMETER;
    const std::string value_name = name ? name : "";
    return with_key(handle, true, [&](open_key&, key&, key& k, bool& changed) -> LSTATUS {
        auto* v = k.find_value(value_name);
        // An existing value is overwritten in place, type included; a new one is appended. The
        // hive is saved even when the bytes are the same.
        if (v == nullptr) {
            k.values.push_back({value_name, type, {}});
            v = &k.values.back();
        }
        v->type = type;
        v->data.assign(data, data + size);
        changed = true;
        return ERROR_SUCCESS;
    });
}

LSTATUS RegDeleteValueA(HKEY handle, const char* name) {
    const std::string value_name = name ? name : "";
    return with_key(handle, true, [&](open_key&, key&, key& k, bool& changed) -> LSTATUS {
        for (auto it = k.values.begin(); it != k.values.end(); ++it) {
            if (zt1::win32::registry::same_name(it->name, value_name)) {
                k.values.erase(it);
                changed = true;
                return ERROR_SUCCESS;
            }
        }
        return ERROR_FILE_NOT_FOUND;
    });
}

namespace {

LSTATUS delete_below(HKEY handle, const char* subkey, bool tree) {
    std::vector<std::string> parts;
    if (!split(subkey, parts)) return ERROR_INVALID_PARAMETER;
    // RegDeleteKeyA needs a subkey, while RegDeleteTreeA with no subkey empties the handle's own
    // key but keeps it.
    if (parts.empty() && !tree) return ERROR_INVALID_PARAMETER;
    return with_key(handle, true, [&](open_key&, key&, key& base, bool& changed) -> LSTATUS {
        if (parts.empty()) {
            base.subkeys.clear();
            base.values.clear();
            changed = true;
            return ERROR_SUCCESS;
        }
        // Example: "A\\B\\C" walks to A\\B and removes its child C.
        std::vector<std::string> parent_path(parts.begin(), parts.end() - 1);
        key* parent = walk(base, parent_path);
        if (parent == nullptr) return ERROR_FILE_NOT_FOUND;
        for (auto it = parent->subkeys.begin(); it != parent->subkeys.end(); ++it) {
            if (zt1::win32::registry::same_name((*it)->name, parts.back())) {
                // RegDeleteKeyA refuses a key that still has subkeys.
                if (!tree && !(*it)->subkeys.empty()) return ERROR_ACCESS_DENIED;
                parent->subkeys.erase(it);
                changed = true;
                return ERROR_SUCCESS;
            }
        }
        return ERROR_FILE_NOT_FOUND;
    });
}

}  // namespace

LSTATUS RegDeleteKeyA(HKEY handle, const char* subkey) { return delete_below(handle, subkey, false); }
LSTATUS RegDeleteTreeA(HKEY handle, const char* subkey) { return delete_below(handle, subkey, true); }

LSTATUS RegEnumKeyExA(HKEY handle, DWORD index, char* name, DWORD* name_size, DWORD*, char*, DWORD*, void*) {
    if (name == nullptr || name_size == nullptr) return ERROR_INVALID_PARAMETER;
    return with_key(handle, false, [&](open_key&, key&, key& k, bool&) -> LSTATUS {
        // The index follows the stored order of subkeys.
        if (index >= k.subkeys.size()) return ERROR_NO_MORE_ITEMS;
        const std::string& child = k.subkeys[index]->name;
        // The buffer must hold the name and its zero, so "Games" needs 6; when it is too small,
        // *name_size is left unchanged.
        if (child.size() + 1 > *name_size) return ERROR_MORE_DATA;
        std::memcpy(name, child.c_str(), child.size() + 1);
        *name_size = static_cast<DWORD>(child.size());
        return ERROR_SUCCESS;
    });
}

LSTATUS RegQueryInfoKeyA(HKEY handle, char*, DWORD*, DWORD*, DWORD* subkeys, DWORD* max_subkey_length, DWORD*,
                         DWORD* values, DWORD* max_value_name_length, DWORD* max_value_length, DWORD*, void*) {
    return with_key(handle, false, [&](open_key&, key&, key& k, bool&) -> LSTATUS {
        DWORD longest_key = 0, longest_name = 0, longest_value = 0;
        // The lengths are byte counts of the stored UTF-8 names and data.
        for (const auto& child : k.subkeys) longest_key = std::max<DWORD>(longest_key, child->name.size());
        for (const auto& v : k.values) {
            longest_name = std::max<DWORD>(longest_name, v.name.size());
            longest_value = std::max<DWORD>(longest_value, v.data.size());
        }
        if (subkeys) *subkeys = static_cast<DWORD>(k.subkeys.size());
        if (max_subkey_length) *max_subkey_length = longest_key;
        if (values) *values = static_cast<DWORD>(k.values.size());
        if (max_value_name_length) *max_value_name_length = longest_name;
        if (max_value_length) *max_value_length = longest_value;
        return ERROR_SUCCESS;
    });
}

namespace {

bool type_allowed(DWORD type, DWORD flags) {
    switch (type) {
    // The three known types each need their own flag bit; any other type passes only when all
    // RRF_RT_ANY bits are set.
    case REG_SZ: return flags & RRF_RT_REG_SZ;
    case REG_BINARY: return flags & RRF_RT_REG_BINARY;
    case REG_DWORD: return flags & RRF_RT_REG_DWORD;
    default: return (flags & RRF_RT_ANY) == RRF_RT_ANY;
    }
}

// Reads a value below handle\subkey into bytes (type tested against flags).
LSTATUS read_value(HKEY handle, const char* subkey, const char* value, DWORD flags, DWORD& type,
                   std::vector<BYTE>& bytes) {
    std::vector<std::string> parts;
    // A malformed subkey is reported as not found, not as a bad parameter.
    if (!split(subkey, parts)) return ERROR_FILE_NOT_FOUND;
    const std::string value_name = value ? value : "";
    return with_key(handle, false, [&](open_key&, key&, key& base, bool&) -> LSTATUS {
        key* k = walk(base, parts);
        if (k == nullptr) return ERROR_FILE_NOT_FOUND;
        auto* v = k->find_value(value_name);
        if (v == nullptr) return ERROR_FILE_NOT_FOUND;
        if (!type_allowed(v->type, flags)) return ERROR_UNSUPPORTED_TYPE;
        type = v->type;
        // The bytes are copied out so that they can be delivered after the locks are released.
        bytes = v->data;
        return ERROR_SUCCESS;
    });
}

// On success, the data is copied when the buffer is large enough, and the needed size is always
// reported. A buffer with no size, or one that is too small, turns success into ERROR_MORE_DATA
// with the needed size written back.
LSTATUS deliver(LSTATUS status, DWORD flags, DWORD* type, DWORD stored_type, const std::vector<BYTE>& bytes, void* data,
                DWORD* size) {
    if (status == ERROR_SUCCESS) {
        if (type) *type = stored_type;
        const DWORD needed = static_cast<DWORD>(bytes.size());
        if (data != nullptr && (size == nullptr || *size < needed)) {
            if (size) *size = needed;
            status = ERROR_MORE_DATA;
        } else {
            if (data != nullptr && needed > 0) std::memcpy(data, bytes.data(), needed);
            if (size) *size = needed;
            return ERROR_SUCCESS;
        }
    }
    if ((flags & RRF_ZEROONFAILURE) && data != nullptr && size != nullptr) std::memset(data, 0, *size);
    return status;
}

}  // namespace

LSTATUS RegGetValueA(HKEY handle, const char* subkey, const char* value, DWORD flags, DWORD* type, void* data,
                     DWORD* size) {
    DWORD stored = 0;
    std::vector<BYTE> bytes;
    LSTATUS status = read_value(handle, subkey, value, flags, stored, bytes);
    // Trailing zeros are cut and exactly one is added, so "abc\0\0" (5 bytes) comes back as
    // "abc\0" (4 bytes).
    if (status == ERROR_SUCCESS && stored == REG_SZ) {
        while (!bytes.empty() && bytes.back() == 0) bytes.pop_back();
        bytes.push_back(0);
    }
    return deliver(status, flags, type, stored, bytes, data, size);
}

LSTATUS RegOpenKeyExW(HKEY key, const WCHAR* subkey, DWORD options, REGSAM access, HKEY* result) {
    bool ok = true;
    const std::string narrow = wide_to_narrow(subkey, ok);
    if (!ok) return ERROR_NO_UNICODE_TRANSLATION;
    // A null subkey stays null and opens the handle's own key again.
    return RegOpenKeyExA(key, subkey ? narrow.c_str() : nullptr, options, access, result);
}

LSTATUS RegEnumKeyExW(HKEY key, DWORD index, WCHAR* name, DWORD* name_size, DWORD* reserved, WCHAR*, DWORD*,
                      void* last_write_time) {
    if (name == nullptr || name_size == nullptr) return ERROR_INVALID_PARAMETER;
    // Names longer than this buffer fail in RegEnumKeyExA with ERROR_MORE_DATA.
    char narrow[16384];
    DWORD narrow_size = sizeof(narrow);
    const LSTATUS status = RegEnumKeyExA(key, index, narrow, &narrow_size, reserved, nullptr, nullptr, last_write_time);
    if (status != ERROR_SUCCESS) return status;
    std::u16string wide;
    if (!utf8_to_utf16(std::string(narrow, narrow_size), wide)) return ERROR_NO_UNICODE_TRANSLATION;
    // *name_size counts UTF-16 units here, excluding the terminator.
    if (wide.size() + 1 > *name_size) return ERROR_MORE_DATA;
    std::memcpy(name, wide.c_str(), (wide.size() + 1) * sizeof(WCHAR));
    *name_size = static_cast<DWORD>(wide.size());
    return ERROR_SUCCESS;
}

LSTATUS RegQueryInfoKeyW(HKEY key, WCHAR*, DWORD*, DWORD* reserved, DWORD* subkeys, DWORD* max_subkey_length,
                         DWORD* max_class_length, DWORD* values, DWORD* max_value_name_length, DWORD* max_value_length,
                         DWORD* security_size, void* last_write_time) {
    // Lengths stay the UTF-8 byte counts from the narrow call.
    return RegQueryInfoKeyA(key, nullptr, nullptr, reserved, subkeys, max_subkey_length, max_class_length, values,
                            max_value_name_length, max_value_length, security_size, last_write_time);
}

LSTATUS RegGetValueW(HKEY handle, const WCHAR* subkey, const WCHAR* value, DWORD flags, DWORD* type, void* data,
                     DWORD* size) {
    bool ok_key = true, ok_value = true;
    const std::string narrow_key = wide_to_narrow(subkey, ok_key);
    const std::string narrow_value = wide_to_narrow(value, ok_value);
    if (!ok_key || !ok_value) return ERROR_NO_UNICODE_TRANSLATION;
    DWORD stored = 0;
    std::vector<BYTE> bytes;
    LSTATUS status = read_value(handle, subkey ? narrow_key.c_str() : nullptr, value ? narrow_value.c_str() : nullptr,
                                flags, stored, bytes);
    // A string value is converted to UTF-16 with one terminator, so "abc" is delivered as 8 bytes;
    // other types pass through as stored.
    if (status == ERROR_SUCCESS && stored == REG_SZ) {
        std::string text(bytes.begin(), bytes.end());
        while (!text.empty() && text.back() == '\0') text.pop_back();
        std::u16string wide;
        if (!utf8_to_utf16(text, wide)) {
            status = ERROR_NO_UNICODE_TRANSLATION;
        } else {
            wide.push_back(0);
            const auto* p = reinterpret_cast<const BYTE*>(wide.data());
            bytes.assign(p, p + wide.size() * sizeof(WCHAR));
        }
    }
    return deliver(status, flags, type, stored, bytes, data, size);
}

namespace zt1::win32 {

std::string registry_folder() {
    // The folder is chosen in this order: a non-empty LUMIVEX_REGISTRY_DIR, then an absolute
    // XDG_CONFIG_HOME, then an absolute HOME, and otherwise /tmp. Example: with only
    // HOME=/home/player set, the folder is /home/player/.config/lumivex/registry.
    if (const char* folder = std::getenv("LUMIVEX_REGISTRY_DIR"); folder != nullptr && folder[0] != '\0') {
        return folder;
    }
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config != nullptr && config[0] == '/') {
        return std::string(config) + "/lumivex/registry";
    }
    const char* home = std::getenv("HOME");
    return std::string(home != nullptr && home[0] == '/' ? home : "/tmp") + "/.config/lumivex/registry";
}

}  // namespace zt1::win32
