#pragma once

namespace VSTGUI {

// What a view answers to a mouse event. A press answered with
// kMouseEventHandled captures the following moves and the release.
enum CMouseEventResult {
    kMouseEventNotImplemented = 0,
    kMouseEventHandled,
    kMouseEventNotHandled,
    kMouseDownEventHandledButDontNeedMovedOrUpEvents,
    kMouseMoveEventHandledButDontNeedMoreEvents,
};

enum CMouseWheelAxis {
    kMouseWheelAxisX = 0,
    kMouseWheelAxisY,
};

}  // namespace VSTGUI
