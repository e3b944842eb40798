#pragma once
// The parameters of one effect descriptor or instance, in definition order.
#include <memory>
#include <string>
#include <vector>

#include "platform/ofx/ofx_param.h"
#include "tools/ofx_host/host_object.h"
#include "tools/ofx_host/parameter.h"
#include "tools/ofx_host/property_set.h"

namespace zt1::ofxhost {

class param_set : public host_object {
public:
    static constexpr object_kind kind = object_kind::param_set;

    explicit param_set(bool descriptor) : host_object(kind), descriptor_(descriptor), properties_("parameter set") {}

    OfxParamSetHandle handle() { return reinterpret_cast<OfxParamSetHandle>(static_cast<host_object*>(this)); }
    property_set& properties() { return properties_; }
    bool is_descriptor() const { return descriptor_; }

    // paramDefine: only on descriptors; a second parameter of one name is refused.
    // On failure the suite leaves the caller's out-handle untouched, as real hosts may.
    OfxStatus define(const char* type, const char* name, parameter** defined);
    parameter* find(const std::string& name) const;
    // The parameter of that name, throwing when there is none (for tests).
    parameter& at(const std::string& name) const;
    std::vector<parameter*> all() const;
    // Instances of every parameter of a descriptor set.
    void instantiate_from(const param_set& descriptors);

private:
    bool descriptor_;
    property_set properties_;
    std::vector<std::unique_ptr<parameter>> parameters_;
};

}  // namespace zt1::ofxhost
