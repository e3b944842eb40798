/*
 * fake_view answers interface queries under its own name, opens without touching the window, and
 * records every parameter update before passing it to on_update.
 */
#include "tests/support/fake_view.h"

namespace zt1::test {

bool fake_view::query_interface(std::string name, void** out)
{
    return answer_interface(this, object_id("fake_view"), name, out);
}

bool fake_view::open(std::shared_ptr<window>)
{
    open_flag = true;
    return true;
}

void fake_view::update_parameter(std::shared_ptr<iparameter_v1> parameter, bool from_host)
{
    updates.push_back({parameter->get_id(), from_host});
    if (on_update) on_update(parameter, from_host);
}

}  // namespace zt1::test
