#pragma once
// One registry hive as a tree in memory, and its file: read whole, written to
// a temporary file and renamed into place, under an flock of a lock file.
#include <memory>
#include <string>
#include <vector>

#include "platform/win32/win_types.h"

namespace zt1::win32::registry {

struct value {
    std::string name;
    DWORD type = 0;
    std::vector<BYTE> data;
};

struct key {
    std::string name;
    std::vector<value> values;
    std::vector<std::unique_ptr<key>> subkeys;

    key* find_subkey(const std::string& child);
    value* find_value(const std::string& value_name);
};

bool same_name(const std::string& a, const std::string& b);

// Holds the hive's lock for its lifetime; `exclusive` for changes.
class hive_lock {
public:
    hive_lock(const std::string& hive_file, bool exclusive);
    ~hive_lock();
    hive_lock(const hive_lock&) = delete;
    hive_lock& operator=(const hive_lock&) = delete;
    bool ok() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

// A missing file is an empty hive. Returns a Win32 error number.
DWORD load_hive(const std::string& hive_file, key& root);
DWORD save_hive(const std::string& hive_file, const key& root);

}  // namespace zt1::win32::registry
