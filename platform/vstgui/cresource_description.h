/*
 * Identifies an embedded picture either by name or by integer id, with type telling which one is
 * set. A default-constructed description is of integer type with id 0. A null name becomes an
 * empty string.
 */
#pragma once
#include <cstdint>
#include <string>

namespace VSTGUI {

// Names a picture among the module's embedded resources.
struct CResourceDescription {
    enum Type { kIntegerType, kStringType };

    CResourceDescription() = default;
    CResourceDescription(const char* name) : type(kStringType), name_(name ? name : "") {}
    CResourceDescription(std::string name) : type(kStringType), name_(std::move(name)) {}
    explicit CResourceDescription(std::int32_t id) : type(kIntegerType), id_(id) {}

    const std::string& getName() const { return name_; }
    std::int32_t getId() const { return id_; }

    Type type = kIntegerType;

private:
    std::string name_;
    std::int32_t id_ = 0;
};

}  // namespace VSTGUI
