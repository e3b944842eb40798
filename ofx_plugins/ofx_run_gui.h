#pragma once
// The editor that a render opens when the user pressed "Open GUI".
#include <memory>

#include "framework/icomponent_v1.h"
#include "ofx_plugins/ofx_preview_worker.h"
#include "platform/ofx/ofx_core.h"

namespace zt1 {

// Runs the editor modally on the calling render thread; returns when it is
// closed or could not open. A failed editor is closed, its worker joined,
// the component back at its state before and its queued changes dropped;
// then what it threw is thrown on, for the render to answer: an OfxStatus
// keeps its code, std::bad_alloc is kOfxStatErrMemory.
void ofx_run_gui(OfxPropertySetHandle source, OfxPropertySetHandle output,
                 const std::shared_ptr<icomponent_v1>& component);

// The same over source pixels already read from the host.
void ofx_run_editor(const ofx_preview_source& source, const std::shared_ptr<icomponent_v1>& component);

}  // namespace zt1
