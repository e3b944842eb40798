// A module with its own copy of the window layer's X server connection, as
// each plug-in has one.
#include "framework/export.h"
#include "platform/win32/x11_connection.h"
#include "platform/win32/x11_test_requests.h"

// Opens the module's connection (its error handler goes in with it).
extern "C" LUMIVEX_EXPORT bool probe_x11_connect() { return zt1::win32::x11::connected(); }

// A request the server refuses on the module's own connection: its handler
// reports the error and the call returns.
extern "C" LUMIVEX_EXPORT bool probe_x11_refused_request()
{
    std::uint32_t pixel = 0;
    return zt1::win32::x11::read_pixel(0x7FFFFFF0UL, 0, 0, pixel);
}
