#pragma once
// The host's handle procedures, handed over in the filter record.
#include "platform/pssdk/ps_basic_types.h"

struct HandleProcs {
    std::int16_t handleProcsVersion;
    std::int16_t numHandleProcs;
    Handle (*newProc)(std::int32_t size);
    void (*disposeProc)(Handle h);
    std::int32_t (*getSizeProc)(Handle h);
    OSErr (*setSizeProc)(Handle h, std::int32_t newSize);
    Ptr (*lockProc)(Handle h, Boolean moveHigh);
    void (*unlockProc)(Handle h);
};
