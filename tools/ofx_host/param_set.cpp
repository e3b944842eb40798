/*
 * Holds one effect's parameters as owned objects in definition order, looked up by a linear name
 * search. define runs its checks in a fixed order, so a parameter of a repeated name is refused as
 * existing before its type is even looked at; instantiate_from rebuilds the list as instances of a
 * descriptor set.
 */
#include "tools/ofx_host/param_set.h"

#include <stdexcept>

namespace zt1::ofxhost {

OfxStatus param_set::define(const char* type, const char* name, parameter** defined)
{
    // Cleared before any check, so every failure returns null through defined.
    if (defined) *defined = nullptr;
    if (!descriptor_) return kOfxStatErrBadHandle;
    if (!type || !name) return kOfxStatErrValue;
    if (find(name)) return kOfxStatErrExists;
    auto layout = layout_of(type);
    // Types with no layout in layout_of are refused as unknown.
    if (!layout) return kOfxStatErrUnknown;
    parameters_.push_back(std::make_unique<parameter>(type, name, *layout));
    if (defined) *defined = parameters_.back().get();
    return kOfxStatOK;
}

parameter* param_set::find(const std::string& name) const
{
    for (const auto& p : parameters_)
        if (p->name() == name) return p.get();
    return nullptr;
}

parameter& param_set::at(const std::string& name) const
{
    if (auto* p = find(name)) return *p;
    throw std::out_of_range("no parameter " + name);
}

std::vector<parameter*> param_set::all() const
{
    std::vector<parameter*> list;
    for (const auto& p : parameters_) list.push_back(p.get());
    return list;
}

void param_set::instantiate_from(const param_set& descriptors)
{
    // Cleared first, so instantiating twice does not leave two copies of each parameter.
    parameters_.clear();
    for (const auto& d : descriptors.parameters_) parameters_.push_back(parameter::instance_of(*d));
}

}  // namespace zt1::ofxhost
