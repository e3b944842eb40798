#pragma once
// Every object the host hands to a plug-in as an opaque handle starts
// with a tag, so a handle of the wrong kind (or a stale one) is answered with
// kOfxStatErrBadHandle instead of being misread.
#include <cstdint>

namespace zt1::ofxhost {

enum class object_kind : std::uint32_t {
    property_set = 0x4f465031,
    param_set = 0x4f465032,
    parameter = 0x4f465033,
    effect = 0x4f465034,
    clip = 0x4f465035,
    image_memory = 0x4f465036,
    mutex = 0x4f465037,
    dead = 0xdeadbeef,
};

class host_object {
public:
    explicit host_object(object_kind kind) : tag_(kind) {}
    host_object(const host_object& other) : tag_(other.tag_) {}
    host_object& operator=(const host_object&) { return *this; }
    ~host_object() { tag_ = object_kind::dead; }

    object_kind tag() const { return tag_; }

private:
    volatile object_kind tag_;
};

// The object behind a handle, or null when the handle is null or of another kind.
template <class T>
T* from_handle(const void* handle)
{
    auto* object = static_cast<const host_object*>(handle);
    if (!object || object->tag() != T::kind) return nullptr;
    return const_cast<T*>(static_cast<const T*>(object));
}

}  // namespace zt1::ofxhost
