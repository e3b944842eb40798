/*
 * Declares the parameter suite, the type strings passed to paramDefine and the property names of
 * parameters. Parameters are defined on a parameter set while describing, then fetched by name on
 * instances with paramGetHandle. Values move through the variadic get and set entries and
 * keyframes through the key entries, while paramEditBegin and paramEditEnd bracket a group of
 * changes.
 */
#pragma once
/* The parameter suite, parameter types and parameter properties.

   Values pass through the variadic get/set calls by parameter type:
     Integer, Boolean, Choice   int            (get: int*)
     Double                     double         (get: double*)
     Integer2D / 3D             2 / 3 ints     (get: 2 / 3 int*)
     Double2D / 3D              2 / 3 doubles  (get: 2 / 3 double*)
     RGB / RGBA                 3 / 4 doubles  (get: 3 / 4 double*)
     String, Custom             const char*    (get: char**, owned by the host)
     PushButton, Group, Page    no value
   Booleans are ints and colours are doubles: a float or a bool in these
   variadic calls is undefined behaviour. */
#include "platform/ofx/ofx_core.h"

#ifdef __cplusplus
extern "C" {
#endif

/* This name is passed to fetchSuite to get the OfxParameterSuiteV1 table below. */
#define kOfxParameterSuite "OfxParameterSuite"

typedef struct OfxParamStruct* OfxParamHandle;
typedef struct OfxParamSetStruct* OfxParamSetHandle;

/* Passed as paramType to paramDefine. The type fixes which value arguments the variadic calls
   take, as the table above lists. */
#define kOfxParamTypeInteger "OfxParamTypeInteger"
#define kOfxParamTypeDouble "OfxParamTypeDouble"
#define kOfxParamTypeBoolean "OfxParamTypeBoolean"
/* A choice value is the zero-based index into the kOfxParamPropChoiceOption list. */
#define kOfxParamTypeChoice "OfxParamTypeChoice"
#define kOfxParamTypeRGBA "OfxParamTypeRGBA"
#define kOfxParamTypeRGB "OfxParamTypeRGB"
#define kOfxParamTypeDouble2D "OfxParamTypeDouble2D"
#define kOfxParamTypeInteger2D "OfxParamTypeInteger2D"
#define kOfxParamTypeDouble3D "OfxParamTypeDouble3D"
#define kOfxParamTypeInteger3D "OfxParamTypeInteger3D"
#define kOfxParamTypeString "OfxParamTypeString"
#define kOfxParamTypeCustom "OfxParamTypeCustom"
/* Group and Page carry no value and only lay out other parameters. */
#define kOfxParamTypeGroup "OfxParamTypeGroup"
#define kOfxParamTypePage "OfxParamTypePage"
#define kOfxParamTypePushButton "OfxParamTypePushButton"

#define kOfxParamPropType "OfxParamPropType"
#define kOfxParamPropScriptName "OfxParamPropScriptName"
#define kOfxParamPropSecret "OfxParamPropSecret"
/* The standard spells it this way. */
#define kOfxParamPropPersistant "OfxParamPropPersistant"
/* When false, changing the parameter does not by itself trigger a new render. */
#define kOfxParamPropEvaluateOnChange "OfxParamPropEvaluateOnChange"
#define kOfxParamPropPluginMayWrite "OfxParamPropPluginMayWrite"
#define kOfxParamPropCacheInvalidation "OfxParamPropCacheInvalidation"
#define kOfxParamPropCanUndo "OfxParamPropCanUndo"
#define kOfxParamPropAnimates "OfxParamPropAnimates"
#define kOfxParamPropIsAnimating "OfxParamPropIsAnimating"
#define kOfxParamPropIsAutoKeying "OfxParamPropIsAutoKeying"
#define kOfxParamPropEnabled "OfxParamPropEnabled"
#define kOfxParamPropHint "OfxParamPropHint"
#define kOfxParamPropParent "OfxParamPropParent"
#define kOfxParamPropDataPtr "OfxParamPropDataPtr"
/* Default, min, max and display bounds take the same number and kind of values as the parameter,
   so a Double2D default is two doubles. */
#define kOfxParamPropDefault "OfxParamPropDefault"
#define kOfxParamPropMin "OfxParamPropMin"
#define kOfxParamPropMax "OfxParamPropMax"
/* Display bounds only limit sliders in the user interface, while Min and Max limit the value
   itself. */
#define kOfxParamPropDisplayMin "OfxParamPropDisplayMin"
#define kOfxParamPropDisplayMax "OfxParamPropDisplayMax"
#define kOfxParamPropIncrement "OfxParamPropIncrement"
#define kOfxParamPropDigits "OfxParamPropDigits"
#define kOfxParamPropDoubleType "OfxParamPropDoubleType"
#define kOfxParamPropDimensionLabel "OfxParamPropDimensionLabel"
#define kOfxParamPropChoiceOption "OfxParamPropChoiceOption"
#define kOfxParamPropStringMode "OfxParamPropStringMode"

#define kOfxParamInvalidateValueChange "OfxParamInvalidateValueChange"
#define kOfxParamDoubleTypePlain "OfxParamDoubleTypePlain"
#define kOfxParamStringIsSingleLine "OfxParamStringIsSingleLine"
#define kOfxParamStringIsMultiLine "OfxParamStringIsMultiLine"

/* Host capabilities of the parameter API. */
#define kOfxParamHostPropSupportsCustomInteract "OfxParamHostPropSupportsCustomInteract"
#define kOfxParamHostPropSupportsStringAnimation "OfxParamHostPropSupportsStringAnimation"
#define kOfxParamHostPropSupportsChoiceAnimation "OfxParamHostPropSupportsChoiceAnimation"
#define kOfxParamHostPropSupportsBooleanAnimation "OfxParamHostPropSupportsBooleanAnimation"
#define kOfxParamHostPropSupportsCustomAnimation "OfxParamHostPropSupportsCustomAnimation"
#define kOfxParamHostPropMaxParameters "OfxParamHostPropMaxParameters"
#define kOfxParamHostPropMaxPages "OfxParamHostPropMaxPages"
#define kOfxParamHostPropPageRowColumnCount "OfxParamHostPropPageRowColumnCount"

/* Slot order is the standard's; never reorder. */
typedef struct OfxParameterSuiteV1 {
    /* Used while describing: creates a parameter of the given type and name and returns its
       property set for defaults and labels. */
    OfxStatus (*paramDefine)(OfxParamSetHandle paramSet, const char* paramType, const char* name,
                             OfxPropertySetHandle* propertySet);
    /* Looks up an instance's parameter by the name given to paramDefine and also returns the
       parameter's property set. */
    OfxStatus (*paramGetHandle)(OfxParamSetHandle paramSet, const char* name, OfxParamHandle* param,
                                OfxPropertySetHandle* propertySet);
    OfxStatus (*paramSetGetPropertySet)(OfxParamSetHandle paramSet, OfxPropertySetHandle* propHandle);
    OfxStatus (*paramGetPropertySet)(OfxParamHandle param, OfxPropertySetHandle* propHandle);
    /* Reads the value at the current time into the pointers that follow, as many as the type
       needs: one int* for Integer, three double* for RGB. */
    OfxStatus (*paramGetValue)(OfxParamHandle paramHandle, ...);
    /* Like paramGetValue at a given time, so a render can read parameters at its own frame. */
    OfxStatus (*paramGetValueAtTime)(OfxParamHandle paramHandle, OfxTime time, ...);
    OfxStatus (*paramGetDerivative)(OfxParamHandle paramHandle, OfxTime time, ...);
    OfxStatus (*paramGetIntegral)(OfxParamHandle paramHandle, OfxTime time1, OfxTime time2, ...);
    OfxStatus (*paramSetValue)(OfxParamHandle paramHandle, ...);
    OfxStatus (*paramSetValueAtTime)(OfxParamHandle paramHandle, OfxTime time, ...);
    OfxStatus (*paramGetNumKeys)(OfxParamHandle paramHandle, unsigned int* numberOfKeys);
    OfxStatus (*paramGetKeyTime)(OfxParamHandle paramHandle, unsigned int nthKey, OfxTime* time);
    /* A direction of 0 finds a key exactly at time, -1 the key before it and 1 the key after. The
       index is zero-based. */
    OfxStatus (*paramGetKeyIndex)(OfxParamHandle paramHandle, OfxTime time, int direction, int* index);
    OfxStatus (*paramDeleteKey)(OfxParamHandle paramHandle, OfxTime time);
    OfxStatus (*paramDeleteAllKeys)(OfxParamHandle paramHandle);
    OfxStatus (*paramCopy)(OfxParamHandle paramTo, OfxParamHandle paramFrom, OfxTime dstOffset,
                           const OfxRangeD* frameRange);
    /* Brackets several set calls so the host can treat them as one change. Each begin needs one
       end. */
    OfxStatus (*paramEditBegin)(OfxParamSetHandle paramSet, const char* name);
    OfxStatus (*paramEditEnd)(OfxParamSetHandle paramSet);
} OfxParameterSuiteV1;

#ifdef __cplusplus
}
#endif
