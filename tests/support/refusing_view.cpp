/*
 * Refuses every open and logs it, while close counts its calls, logs, then runs fake_view's own
 * close.
 */
#include "tests/support/refusing_view.h"

#include "platform/win32/debug_output.h"

namespace zt1::test {

bool refusing_view::open(std::shared_ptr<window>)
{
    OutputDebugStringA("Test view: refused to open.");
    return false;
}

void refusing_view::close()
{
    ++closes;
    OutputDebugStringA("Test view: closed.");
    fake_view::close();
}

}  // namespace zt1::test
