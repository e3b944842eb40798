/*
 * Carries the callbacks, the effect reference, timing, size and the host-owned data handles that
 * arrive with each command.
 */
#pragma once
// What the host tells an effect with every command.
#include "platform/aesdk/ae_basic_types.h"
#include "platform/aesdk/pf_callbacks.h"

struct SPBasicSuite;

struct PF_InData {
    PF_InteractCallbacks inter;
    PF_UtilCallbacks* utils;
    PF_ProgPtr effect_ref;
    A_long quality;
    PF_SpecVersion version;
    A_long serial_num;
    A_u_long appl_id;  // 'FXTC' After Effects, 'PrMr' Premiere Pro
    A_long num_params;
    A_long what_cpu;
    A_long what_fpu;
    A_long current_time;
    A_long time_step;
    A_long total_time;
    A_long local_time_step;
    A_u_long time_scale;
    A_long width;
    A_long height;
    PF_Rect extent_hint;
    A_long output_origin_x;
    A_long output_origin_y;
    A_long in_flags;
    // global_data, sequence_data and frame_data are host handles, read through the handle
    // callbacks.
    PF_Handle global_data;
    PF_Handle sequence_data;
    PF_Handle frame_data;
    // The basic suite through which reported_suite acquires and releases other suites.
    SPBasicSuite* pica_basicP;
};
