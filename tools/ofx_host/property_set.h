#pragma once
// A set of typed, multi-dimensional properties as an OpenFX host keeps them.
// The host declares each property with its type and default; the plug-in can
// only write declared properties of the declared type (unless the set is
// open), and every name the plug-in writes is remembered for assertions.
#include <map>
#include <mutex>
#include <string>
#include <variant>
#include <vector>

#include "platform/ofx/ofx_core.h"
#include "tools/ofx_host/host_object.h"

namespace zt1::ofxhost {

enum class property_type { pointer, string, real, integer };

class property_set : public host_object {
public:
    static constexpr object_kind kind = object_kind::property_set;
    using values = std::variant<std::vector<void*>, std::vector<std::string>, std::vector<double>, std::vector<int>>;

    explicit property_set(std::string label = "") : host_object(kind), label_(std::move(label)) {}
    // A copy holds the same values, with an empty write record.
    property_set(const property_set& other);
    property_set& operator=(const property_set&) = delete;

    OfxPropertySetHandle handle() { return reinterpret_cast<OfxPropertySetHandle>(static_cast<host_object*>(this)); }
    const std::string& label() const { return label_; }

    // Host side: declarations. A fixed property keeps its dimension; a variable
    // one grows and shrinks with the plug-in's writes.
    void declare_pointer(const std::string& name, std::vector<void*> v, bool fixed = true);
    void declare_string(const std::string& name, std::vector<std::string> v, bool fixed = true);
    void declare_double(const std::string& name, std::vector<double> v, bool fixed = true);
    void declare_int(const std::string& name, std::vector<int> v, bool fixed = true);
    // An open set lets the plug-in create properties by writing them.
    void set_open(bool open) { open_ = open; }

    // Host side: reads and writes that bypass the plug-in checks.
    bool has(const std::string& name) const;
    property_type type(const std::string& name) const;
    int dimension(const std::string& name) const;
    std::vector<void*> pointers(const std::string& name) const;
    std::vector<std::string> strings(const std::string& name) const;
    std::vector<double> doubles(const std::string& name) const;
    std::vector<int> ints(const std::string& name) const;
    void* pointer(const std::string& name, int index = 0) const { return pointers(name).at(index); }
    std::string string(const std::string& name, int index = 0) const { return strings(name).at(index); }
    double real(const std::string& name, int index = 0) const { return doubles(name).at(index); }
    int integer(const std::string& name, int index = 0) const { return ints(name).at(index); }
    void assign(const std::string& name, values v);

    // Names the plug-in wrote, in the order of their first write.
    std::vector<std::string> written() const;
    bool was_written(const std::string& name) const;

    // Plug-in side, as the property suite calls them.
    template <class T>
    OfxStatus plugin_set(const char* name, int index, const T* source, int count, bool whole);
    template <class T>
    OfxStatus plugin_get(const char* name, int index, T* target, int count, bool whole);
    OfxStatus plugin_reset(const char* name);
    OfxStatus plugin_dimension(const char* name, int* count);

private:
    struct property {
        values value;
        values initial;
        bool fixed = true;
    };
    void declare(const std::string& name, values v, bool fixed);
    const property& find(const std::string& name) const;
    void note_write(const std::string& name);

    std::string label_;
    bool open_ = false;
    mutable std::mutex mutex_;
    std::map<std::string, property> properties_;
    std::vector<std::string> written_;
};

}  // namespace zt1::ofxhost
