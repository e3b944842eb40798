#pragma once
// Points the registry at another hive folder while it lives, so that a run
// can read the hosts' keys written somewhere else (tests, staging).
#include <optional>
#include <string>

namespace zt1::plugdrop {

class registry_folder_scope {
public:
    // An empty folder leaves the registry where it is.
    explicit registry_folder_scope(const std::string& folder);
    ~registry_folder_scope();
    registry_folder_scope(const registry_folder_scope&) = delete;
    registry_folder_scope& operator=(const registry_folder_scope&) = delete;

private:
    bool active_ = false;
    std::optional<std::string> previous_;
};

}  // namespace zt1::plugdrop
