#pragma once
// The X error handler is one per process, but every module (each plug-in,
// each private copy a host loads) has its own copy of this layer, each with
// its own handler. They form one chain: each installed handler passes the
// errors of other connections to the one it displaced. A module that goes
// takes its handler out of the chain: put back when it is on top, else the
// layer handler above it is told to skip it, so no handler is ever left
// pointing into an unloaded module, in whatever order the modules go.
//
// Layer handlers are told apart from the host's by a note every module with
// this layer carries; they talk through calls with a null display.
#include <X11/Xlib.h>

#include <atomic>

namespace zt1::win32::x11 {

struct handler_link {
    // The handler errors of other connections go to; null for Xlib's default.
    std::atomic<XErrorHandler> previous{nullptr};
};

// Installs self (the module's handler) on top of the chain.
void install_handler(XErrorHandler self, handler_link& link);
// Takes self out of the chain. Nothing when a handler of the host's sits
// above it: that one keeps whatever it saved.
void remove_handler(XErrorHandler self, handler_link& link);
// True (and answered) when the call is another layer copy's question or
// instruction rather than an X error; self's handler asks this first.
bool answer_chain_call(Display* display, XErrorEvent* error, handler_link& link);
// True when the handler belongs to a loaded module (or the program) that
// carries this layer.
bool is_layer_handler(XErrorHandler handler);

}  // namespace zt1::win32::x11
