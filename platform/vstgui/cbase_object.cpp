/*
 * Stops every timer that targets a dying object, and gives notify a default of kMessageUnknown.
 */
#include "platform/vstgui/cbase_object.h"

#include "platform/vstgui/cvstgui_timer.h"

namespace VSTGUI {

CBaseObject::~CBaseObject() {
    if (timerTarget_.load(std::memory_order_acquire)) CVSTGUITimer::stopTimersOf(this);
}

CMessageResult CBaseObject::notify(CBaseObject*, IdStringPtr) { return kMessageUnknown; }

}  // namespace VSTGUI
