#pragma once
#include <memory>
#include <string>

#include "framework/iobject.h"
#include "framework/iparameter_v1.h"
#include "framework/view_size.h"

namespace zt1 {

class window;

class iview_v1 : public iobject, public std::enable_shared_from_this<iview_v1> {
public:
    ~iview_v1() override = default;
    bool query_interface(std::string name, void** out) override = 0;
    virtual view_size get_preferred_size() = 0;
    virtual bool open(std::shared_ptr<window> window) = 0;
    virtual void close() = 0;
    virtual bool is_open() = 0;
    virtual bool is_editing() = 0;
    virtual bool idle() = 0;
    virtual void build_content() = 0;
    virtual void update_parameter(std::shared_ptr<iparameter_v1> parameter, bool from_host) = 0;
};

}  // namespace zt1
