#pragma once
// One applied effect as the host keeps it: its parameter values, its input
// layer and its sequence data.
#include <map>
#include <vector>

#include "platform/aesdk/pf_param_def.h"
#include "tests/hosts/aex/pixel_world.h"

namespace zt1::fake_aex {

struct effect_instance {
    int number = 0;  // 1, 2, ... in order of creation; 0 is the module itself
    bool open = true;
    PF_Handle sequence_data = nullptr;
    // [0] the input layer, then the effect's parameters as the host stores
    // them (string pointers point into the host's copies).
    std::vector<PF_ParamDef> params;
    pixel_world input;
    std::map<int, bool> hidden_streams;  // stream index -> AEGP hidden flag
    int checked_out = 0;                 // parameters checked out, not checked in

    PF_ProgPtr effect_ref() { return reinterpret_cast<PF_ProgPtr>(this); }
};

}  // namespace zt1::fake_aex
