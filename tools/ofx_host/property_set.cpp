/*
 * Keeps the typed value lists of one OpenFX host object, behind one mutex, and serves two callers:
 * the host, which declares, reads and assigns values with no checks beyond existence, and the
 * plug-in, whose property suite calls go through plugin_set, plugin_get, plugin_reset and
 * plugin_dimension and return OfxStatus codes instead of throwing. The stored traits turn each C
 * value type of the suite into its stored element and back. Each property keeps its current and
 * initial lists, so a reset can restore the declared default. Each plug-in write or reset adds its
 * name once to the write record.
 */
#include "tools/ofx_host/property_set.h"

#include <algorithm>
#include <stdexcept>

namespace zt1::ofxhost {
namespace {

// The stored element type for each C value type of the suite.
template <class T>
struct stored;
// Pointers are stored and handed back unchanged.
template <>
struct stored<void*> {
    using type = void*;
    static void* in(void* v) { return v; }
    static void* out(void* const& v) { return v; }
};
// Only a conversion in, so const char* serves plug-in writes only; a null string is stored as an
// empty one.
template <>
struct stored<const char*> {
    using type = std::string;
    static std::string in(const char* v) { return v ? std::string(v) : std::string(); }
};
// Only a conversion out, so char* serves plug-in reads only.
template <>
struct stored<char*> {
    using type = std::string;
    // The plug-in gets a pointer into the host's storage, valid until the next write.
    static char* out(const std::string& v) { return const_cast<char*>(v.c_str()); }
};
template <>
struct stored<double> {
    using type = double;
    static double in(double v) { return v; }
    static double out(const double& v) { return v; }
};
template <>
struct stored<int> {
    using type = int;
    static int in(int v) { return v; }
    static int out(const int& v) { return v; }
};

// The dimension is the length of whichever list the variant holds, whatever its element type.
std::size_t size_of(const property_set::values& v)
{
    return std::visit([](const auto& list) { return list.size(); }, v);
}

}  // namespace

// Only the source is locked, since this object is not yet shared; written_ starts empty.
property_set::property_set(const property_set& other) : host_object(kind), label_(other.label_), open_(other.open_)
{
    std::lock_guard lock(other.mutex_);
    properties_ = other.properties_;
}

void property_set::declare(const std::string& name, values v, bool fixed)
{
    std::lock_guard lock(mutex_);
    // Redeclaring a name replaces it whole. Both current and initial get v, which is what
    // plugin_reset later restores.
    properties_[name] = property{v, v, fixed};
}
void property_set::declare_pointer(const std::string& name, std::vector<void*> v, bool fixed)
{
    declare(name, std::move(v), fixed);
}
void property_set::declare_string(const std::string& name, std::vector<std::string> v, bool fixed)
{
    declare(name, std::move(v), fixed);
}
void property_set::declare_double(const std::string& name, std::vector<double> v, bool fixed)
{
    declare(name, std::move(v), fixed);
}
void property_set::declare_int(const std::string& name, std::vector<int> v, bool fixed)
{
    declare(name, std::move(v), fixed);
}

// Takes no lock: every caller already holds mutex_. An unknown name throws std::out_of_range
// naming the set's label.
const property_set::property& property_set::find(const std::string& name) const
{
    auto it = properties_.find(name);
    if (it == properties_.end()) throw std::out_of_range("no property " + name + " on " + label_);
    return it->second;
}

bool property_set::has(const std::string& name) const
{
    std::lock_guard lock(mutex_);
    return properties_.count(name) != 0;
}

property_type property_set::type(const std::string& name) const
{
    std::lock_guard lock(mutex_);
    // The cast works because the variant's alternatives run in the enum's order: pointer, string,
    // real, integer.
    return static_cast<property_type>(find(name).value.index());
}

int property_set::dimension(const std::string& name) const
{
    std::lock_guard lock(mutex_);
    return static_cast<int>(size_of(find(name).value));
}

std::vector<void*> property_set::pointers(const std::string& name) const
{
    std::lock_guard lock(mutex_);
    // Returns a copy. A property of another type makes std::get throw std::bad_variant_access.
    return std::get<std::vector<void*>>(find(name).value);
}
std::vector<std::string> property_set::strings(const std::string& name) const
{
    std::lock_guard lock(mutex_);
    return std::get<std::vector<std::string>>(find(name).value);
}
std::vector<double> property_set::doubles(const std::string& name) const
{
    std::lock_guard lock(mutex_);
    return std::get<std::vector<double>>(find(name).value);
}
std::vector<int> property_set::ints(const std::string& name) const
{
    std::lock_guard lock(mutex_);
    return std::get<std::vector<int>>(find(name).value);
}

// The host write is not recorded in written_. A new name is created fixed, with v as its initial
// value; an existing one keeps its initial value and fixed flag but takes v's type and length.
void property_set::assign(const std::string& name, values v)
{
    std::lock_guard lock(mutex_);
    auto it = properties_.find(name);
    if (it == properties_.end()) {
        properties_[name] = property{v, v, true};
    } else {
        it->second.value = std::move(v);
    }
}

std::vector<std::string> property_set::written() const
{
    std::lock_guard lock(mutex_);
    return written_;
}

bool property_set::was_written(const std::string& name) const
{
    std::lock_guard lock(mutex_);
    return std::find(written_.begin(), written_.end(), name) != written_.end();
}

// The caller must hold mutex_. A repeated name is skipped, so the list keeps the order of first
// writes.
void property_set::note_write(const std::string& name)
{
    if (std::find(written_.begin(), written_.end(), name) == written_.end()) written_.push_back(name);
}

// Writes count values starting at index. A variable property grows to fit, and when whole is set
// it is cut to exactly index + count. A fixed property must already hold every target slot.
template <class T>
OfxStatus property_set::plugin_set(const char* name, int index, const T* source, int count, bool whole)
{
    using element = typename stored<T>::type;
    if (!name || !source) return kOfxStatErrValue;
    // Both checks run before the lock is taken.
    if (index < 0 || count < 0) return kOfxStatErrBadIndex;
    std::lock_guard lock(mutex_);
    auto it = properties_.find(name);
    if (it == properties_.end()) {
        if (!open_) return kOfxStatErrUnknown;
        // In an open set, an unknown name becomes a variable property of T's stored type, with
        // empty current and initial lists.
        it = properties_.emplace(name, property{std::vector<element>{}, std::vector<element>{}, false}).first;
    }
    auto* list = std::get_if<std::vector<element>>(&it->second.value);
    // Writing a property of another type is refused with kOfxStatErrValue.
    if (!list) return kOfxStatErrValue;
    // Summed in size_t, so two large ints cannot overflow.
    const std::size_t end = static_cast<std::size_t>(index) + static_cast<std::size_t>(count);
    // For a fixed property of 3 values, index 3 with count 1 gives end 4 > 3, which returns
    // kOfxStatErrBadIndex.
    if (it->second.fixed && end > list->size()) return kOfxStatErrBadIndex;
    // For a variable property of 3 values, a whole write of 2 cuts it to 2. A single write at
    // index 4 instead grows it to 5 at the next line, and slot 3 is left value-initialised.
    if (whole && !it->second.fixed) list->resize(end);
    if (end > list->size()) list->resize(end);
    for (int i = 0; i < count; ++i) (*list)[index + i] = stored<T>::in(source[i]);
    // The write is recorded even when count is 0.
    note_write(name);
    return kOfxStatOK;
}

// Reads count values from index within the current dimension. The whole flag is ignored, so a
// short count reads a prefix. Strings come out as pointers into the stored strings.
template <class T>
OfxStatus property_set::plugin_get(const char* name, int index, T* target, int count, bool)
{
    using element = typename stored<T>::type;
    if (!name || !target) return kOfxStatErrValue;
    if (index < 0 || count < 0) return kOfxStatErrBadIndex;
    std::lock_guard lock(mutex_);
    auto it = properties_.find(name);
    if (it == properties_.end()) return kOfxStatErrUnknown;
    auto* list = std::get_if<std::vector<element>>(&it->second.value);
    if (!list) return kOfxStatErrValue;
    if (static_cast<std::size_t>(index) + static_cast<std::size_t>(count) > list->size()) return kOfxStatErrBadIndex;
    for (int i = 0; i < count; ++i) target[i] = stored<T>::out((*list)[index + i]);
    return kOfxStatOK;
}

// Restores the initial list, which also restores its dimension, and counts as a write. A property
// created by an open-set write resets to empty.
OfxStatus property_set::plugin_reset(const char* name)
{
    if (!name) return kOfxStatErrValue;
    std::lock_guard lock(mutex_);
    auto it = properties_.find(name);
    if (it == properties_.end()) return kOfxStatErrUnknown;
    it->second.value = it->second.initial;
    note_write(name);
    return kOfxStatOK;
}

// Reports the current length of the list, whatever its type.
OfxStatus property_set::plugin_dimension(const char* name, int* count)
{
    if (!name || !count) return kOfxStatErrValue;
    std::lock_guard lock(mutex_);
    auto it = properties_.find(name);
    if (it == properties_.end()) return kOfxStatErrUnknown;
    *count = static_cast<int>(size_of(it->second.value));
    return kOfxStatOK;
}

// The set instantiations take const char* and the get instantiations take char*, because those are
// the stored specialisations that supply in and out respectively.
template OfxStatus property_set::plugin_set<void*>(const char*, int, void* const*, int, bool);
template OfxStatus property_set::plugin_set<const char*>(const char*, int, const char* const*, int, bool);
template OfxStatus property_set::plugin_set<double>(const char*, int, const double*, int, bool);
template OfxStatus property_set::plugin_set<int>(const char*, int, const int*, int, bool);
template OfxStatus property_set::plugin_get<void*>(const char*, int, void**, int, bool);
template OfxStatus property_set::plugin_get<char*>(const char*, int, char**, int, bool);
template OfxStatus property_set::plugin_get<double>(const char*, int, double*, int, bool);
template OfxStatus property_set::plugin_get<int>(const char*, int, int*, int, bool);

}  // namespace zt1::ofxhost
