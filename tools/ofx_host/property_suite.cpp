/*
 * Implements the OpenFX property suite as a table of free functions. Each one turns its handle
 * into a property_set and forwards to a plugin_* member. Single-value calls pass one element at
 * the given index with whole false. The N calls start at index 0 with whole true, so a variable
 * property ends up exactly count long. property_suite hands out the address of the one static
 * table.
 */
#include "tools/ofx_host/property_suite.h"

#include "tools/ofx_host/property_set.h"

namespace zt1::ofxhost {
namespace {

// The value is a by-value copy, so its address serves as a one-element source array. When
// from_handle gives null, the call returns kOfxStatErrBadHandle.
template <class T>
OfxStatus set_one(OfxPropertySetHandle handle, const char* name, int index, T value)
{
    auto* set = from_handle<property_set>(handle);
    if (!set) return kOfxStatErrBadHandle;
    return set->plugin_set<T>(name, index, &value, 1, false);
}

// Always writes from index 0 with whole set. A fixed property needs count not above its dimension;
// a variable one takes count as its new dimension.
template <class T>
OfxStatus set_many(OfxPropertySetHandle handle, const char* name, int count, const T* values)
{
    auto* set = from_handle<property_set>(handle);
    if (!set) return kOfxStatErrBadHandle;
    return set->plugin_set<T>(name, 0, values, count, true);
}

template <class T>
OfxStatus get_one(OfxPropertySetHandle handle, const char* name, int index, T* value)
{
    auto* set = from_handle<property_set>(handle);
    if (!set) return kOfxStatErrBadHandle;
    return set->plugin_get<T>(name, index, value, 1, false);
}

// Reads the first count values. A count above the dimension fails with kOfxStatErrBadIndex.
template <class T>
OfxStatus get_many(OfxPropertySetHandle handle, const char* name, int count, T* values)
{
    auto* set = from_handle<property_set>(handle);
    if (!set) return kOfxStatErrBadHandle;
    return set->plugin_get<T>(name, 0, values, count, true);
}

OfxStatus set_pointer(OfxPropertySetHandle h, const char* n, int i, void* v) { return set_one<void*>(h, n, i, v); }
OfxStatus set_string(OfxPropertySetHandle h, const char* n, int i, const char* v)
{
    return set_one<const char*>(h, n, i, v);
}
OfxStatus set_double(OfxPropertySetHandle h, const char* n, int i, double v) { return set_one<double>(h, n, i, v); }
OfxStatus set_int(OfxPropertySetHandle h, const char* n, int i, int v) { return set_one<int>(h, n, i, v); }
OfxStatus set_pointer_n(OfxPropertySetHandle h, const char* n, int c, void* const* v)
{
    return set_many<void*>(h, n, c, v);
}
OfxStatus set_string_n(OfxPropertySetHandle h, const char* n, int c, const char* const* v)
{
    return set_many<const char*>(h, n, c, v);
}
OfxStatus set_double_n(OfxPropertySetHandle h, const char* n, int c, const double* v)
{
    return set_many<double>(h, n, c, v);
}
OfxStatus set_int_n(OfxPropertySetHandle h, const char* n, int c, const int* v) { return set_many<int>(h, n, c, v); }
OfxStatus get_pointer(OfxPropertySetHandle h, const char* n, int i, void** v) { return get_one<void*>(h, n, i, v); }
// The char* handed back points into the set's own string storage.
OfxStatus get_string(OfxPropertySetHandle h, const char* n, int i, char** v) { return get_one<char*>(h, n, i, v); }
OfxStatus get_double(OfxPropertySetHandle h, const char* n, int i, double* v) { return get_one<double>(h, n, i, v); }
OfxStatus get_int(OfxPropertySetHandle h, const char* n, int i, int* v) { return get_one<int>(h, n, i, v); }
OfxStatus get_pointer_n(OfxPropertySetHandle h, const char* n, int c, void** v) { return get_many<void*>(h, n, c, v); }
OfxStatus get_string_n(OfxPropertySetHandle h, const char* n, int c, char** v) { return get_many<char*>(h, n, c, v); }
OfxStatus get_double_n(OfxPropertySetHandle h, const char* n, int c, double* v) { return get_many<double>(h, n, c, v); }
OfxStatus get_int_n(OfxPropertySetHandle h, const char* n, int c, int* v) { return get_many<int>(h, n, c, v); }

// A null handle result gives kOfxStatErrBadHandle before the name is looked at.
OfxStatus reset(OfxPropertySetHandle h, const char* n)
{
    auto* set = from_handle<property_set>(h);
    return set ? set->plugin_reset(n) : kOfxStatErrBadHandle;
}

OfxStatus get_dimension(OfxPropertySetHandle h, const char* n, int* count)
{
    auto* set = from_handle<property_set>(h);
    return set ? set->plugin_dimension(n, count) : kOfxStatErrBadHandle;
}

// Aggregate initialisation is positional, so this order must follow OfxPropertySuiteV1's members:
// the eight setters, the eight getters, reset, then dimension.
const OfxPropertySuiteV1 suite = {
    set_pointer,   set_string,   set_double,   set_int,    set_pointer_n, set_string_n,
    set_double_n,  set_int_n,    get_pointer,  get_string, get_double,    get_int,
    get_pointer_n, get_string_n, get_double_n, get_int_n,  reset,         get_dimension,
};

}  // namespace

// Every caller gets the same static table, which lives for the whole program.
const OfxPropertySuiteV1* property_suite() { return &suite; }

}  // namespace zt1::ofxhost
