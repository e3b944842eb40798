/*
 * Declares the AEGP suite tables as structs of function pointers, cast from what AcquireSuite
 * returns. The handles point to incomplete types, so code can only pass them back to the suite
 * calls that take them. The signatures chain: an effect reference from the interface suite feeds
 * render options, the options feed a rendered frame receipt, and the receipt yields a world. Each
 * object has its own dispose or check-in call.
 */
#pragma once
// The AEGP suites the effect acquires by name and version (names and version
// numbers in ae_constants.h), with their handle types.
#include "platform/aesdk/ae_basic_types.h"
#include "platform/aesdk/pf_effect_world.h"
#include "platform/aesdk/pf_pixel.h"
#include "platform/aesdk/pf_suites.h"

using AEGP_PluginID = A_long;
using AEGP_WorldType = A_long;

// These types are never completed, so a handle cannot be dereferenced or sized.
struct _AEGP_World;
using AEGP_WorldH = _AEGP_World*;
struct _AEGP_EffectRef;
using AEGP_EffectRefH = _AEGP_EffectRef*;
struct _AEGP_StreamRef;
using AEGP_StreamRefH = _AEGP_StreamRef*;
struct _AEGP_Item;
using AEGP_ItemH = _AEGP_Item*;
struct _AEGP_LayerRenderOptions;
using AEGP_LayerRenderOptionsH = _AEGP_LayerRenderOptions*;
struct _AEGP_FrameReceipt;
using AEGP_FrameReceiptH = _AEGP_FrameReceipt*;

// Channels are doubles in alpha, red, green, blue order, unlike the 8-bit PF_Pixel.
struct AEGP_ColorVal {
    A_FpLong alphaF;
    A_FpLong redF;
    A_FpLong greenF;
    A_FpLong blueF;
};

// The union carries no tag, so which member is meaningful depends on the stream's kind.
union AEGP_StreamVal2 {
    A_FpLong one_d;
    AEGP_ColorVal color;
};

struct AEGP_StreamValue2 {
    AEGP_StreamRefH streamH;
    AEGP_StreamVal2 val;
};

using AEGP_RenderCancelFunc = A_Err (*)(void* refcon, A_Boolean* cancel);

// A world made by AEGP_New is released with AEGP_Dispose. Read its pixels through the base-address
// getter that matches AEGP_GetType, stepping rows by AEGP_GetRowBytes.
struct AEGP_WorldSuite3 {
    A_Err (*AEGP_New)(AEGP_PluginID plugin_id, AEGP_WorldType type, A_long width, A_long height, AEGP_WorldH* world);
    A_Err (*AEGP_Dispose)(AEGP_WorldH world);
    A_Err (*AEGP_GetType)(AEGP_WorldH world, AEGP_WorldType* type);
    A_Err (*AEGP_GetSize)(AEGP_WorldH world, A_long* width, A_long* height);
    A_Err (*AEGP_GetRowBytes)(AEGP_WorldH world, A_u_long* row_bytes);
    A_Err (*AEGP_GetBaseAddr8)(AEGP_WorldH world, PF_Pixel8** base);
    A_Err (*AEGP_GetBaseAddr16)(AEGP_WorldH world, PF_Pixel16** base);
    A_Err (*AEGP_GetBaseAddr32)(AEGP_WorldH world, PF_PixelFloat** base);
    // Serves calls that take a PF_EffectWorld, such as the colour-settings conversion.
    A_Err (*AEGP_FillOutPFEffectWorld)(AEGP_WorldH world, PF_EffectWorld* effect_world);
};

struct AEGP_PFInterfaceSuite1 {
    // The reference it makes is released through AEGP_EffectSuite::AEGP_DisposeEffect.
    A_Err (*AEGP_GetNewEffectForEffect)(AEGP_PluginID plugin_id, PF_ProgPtr effect_ref, AEGP_EffectRefH* effect);
};

struct AEGP_ItemSuite13 {
    A_Err (*AEGP_GetActiveItem)(AEGP_ItemH* item);
    A_Err (*AEGP_GetItemMRUView)(AEGP_ItemH item, AEGP_ItemViewP* view);
};

struct AEGP_LayerRenderOptionsSuite2 {
    A_Err (*AEGP_NewFromUpstreamOfEffect)(AEGP_PluginID plugin_id, AEGP_EffectRefH effect,
                                          AEGP_LayerRenderOptionsH* options);
    A_Err (*AEGP_Dispose)(AEGP_LayerRenderOptionsH options);
};

// Versions 5 and 8 of the render suite carry the members the effect uses in
// the same places.
struct AEGP_RenderSuite {
    // The world obtained through AEGP_GetReceiptWorld comes from the receipt, so read it before
    // AEGP_CheckinFrame gives the receipt back.
    A_Err (*AEGP_RenderAndCheckoutLayerFrame)(AEGP_LayerRenderOptionsH options, AEGP_RenderCancelFunc cancel,
                                              void* cancel_refcon, AEGP_FrameReceiptH* receipt);
    A_Err (*AEGP_CheckinFrame)(AEGP_FrameReceiptH receipt);
    A_Err (*AEGP_GetReceiptWorld)(AEGP_FrameReceiptH receipt, AEGP_WorldH* world);
};
using AEGP_RenderSuite5 = AEGP_RenderSuite;
using AEGP_RenderSuite8 = AEGP_RenderSuite;

// Versions 7 and 9 likewise.
struct AEGP_StreamSuite {
    // Each stream reference got here is given back with AEGP_DisposeStream.
    A_Err (*AEGP_GetNewEffectStreamByIndex)(AEGP_PluginID plugin_id, AEGP_EffectRefH effect, PF_ParamIndex index,
                                            AEGP_StreamRefH* stream);
    A_Err (*AEGP_DisposeStream)(AEGP_StreamRefH stream);
    A_Err (*AEGP_SetStreamValue)(AEGP_PluginID plugin_id, AEGP_StreamRefH stream, AEGP_StreamValue2* value);
};
using AEGP_StreamSuite7 = AEGP_StreamSuite;
using AEGP_StreamSuite9 = AEGP_StreamSuite;

struct AEGP_DynamicStreamSuite5 {
    // undoable and set are booleans: set 1 raises the flag and 0 clears it.
    A_Err (*AEGP_SetDynamicStreamFlag)(AEGP_StreamRefH stream, A_long flag, A_Boolean undoable, A_Boolean set);
};

// Versions 1 and 2 likewise.
struct AEGP_EffectSuite {
    A_Err (*AEGP_DisposeEffect)(AEGP_EffectRefH effect);
};
using AEGP_EffectSuite1 = AEGP_EffectSuite;
using AEGP_EffectSuite2 = AEGP_EffectSuite;
