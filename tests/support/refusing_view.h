#pragma once
// A view that will not open in the editor's window, as a view that is open
// already or finds no view parent answers. Its debug lines say that it
// refused and whether it was closed, which a view that never opened is not.
#include <memory>

#include "tests/support/fake_view.h"

namespace zt1::test {

// test_component::create_view makes this view when LUMIVEX_TEST_VIEW has this value.
inline constexpr const char* refusing_view_switch = "refuses_to_open";

class refusing_view : public fake_view {
public:
    bool open(std::shared_ptr<window> editor) override;
    void close() override;

    int closes = 0;
};

}  // namespace zt1::test
