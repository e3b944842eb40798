/*
 * Declares the interact suite, fetched by its name: a handle yields the interact's property set,
 * and the other two entries ask the host to redraw or swap buffers.
 */
#pragma once
/* The interact suite: custom drawing in the host's viewers. */
#include "platform/ofx/ofx_core.h"

#ifdef __cplusplus
extern "C" {
#endif

#define kOfxInteractSuite "OfxInteractSuite"

typedef struct OfxInteract* OfxInteractHandle;

typedef struct OfxInteractSuiteV1 {
    OfxStatus (*interactSwapBuffers)(OfxInteractHandle interactInstance);
    OfxStatus (*interactRedraw)(OfxInteractHandle interactInstance);
    OfxStatus (*interactGetPropertySet)(OfxInteractHandle interactInstance, OfxPropertySetHandle* property);
} OfxInteractSuiteV1;

#ifdef __cplusplus
}
#endif
