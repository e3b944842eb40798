#pragma once
// The flag words Lumivex.aex reports at global set-up; the PiPL resource
// carries the same words, so both take them from here.
#include "platform/aesdk/ae_constants.h"

namespace zt1 {

inline constexpr PF_OutFlags aex_out_flags = PF_OutFlag_SEQUENCE_DATA_NEEDS_FLATTENING | PF_OutFlag_I_DO_DIALOG |
                                             PF_OutFlag_PIX_INDEPENDENT | PF_OutFlag_CUSTOM_UI |
                                             PF_OutFlag_DEEP_COLOR_AWARE | PF_OutFlag_SEND_UPDATE_PARAMS_UI;

inline constexpr PF_OutFlags2 aex_out_flags2 =
    PF_OutFlag2_DOESNT_NEED_EMPTY_PIXELS | PF_OutFlag2_PPRO_DO_NOT_CLONE_SEQUENCE_DATA_FOR_RENDER |
    PF_OutFlag2_SUPPORTS_THREADED_RENDERING | PF_OutFlag2_MUTABLE_RENDER_SEQUENCE_DATA_SLOWER;

static_assert(aex_out_flags == 0x06008430);
static_assert(aex_out_flags2 == 0x18008040);

}  // namespace zt1
