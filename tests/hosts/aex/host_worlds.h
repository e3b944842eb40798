#pragma once
// Worlds the host makes on request: PF worlds (new_world, dispose_world) and
// AEGP worlds (the World Suite). Disposed worlds stay known so that a second
// dispose or a late use is reported.
#include <memory>
#include <mutex>
#include <vector>

#include "platform/aesdk/aegp_suites.h"
#include "tests/hosts/aex/pixel_world.h"

namespace zt1::fake_aex {

class call_log;

class host_worlds {
public:
    explicit host_worlds(call_log& log) : log_(log) {}

    // PF_UtilCallbacks::new_world and ::dispose_world.
    PF_Err new_world(A_long width, A_long height, PF_WorldFlags flags, PF_EffectWorld* world);
    PF_Err dispose_world(PF_EffectWorld* world);

    // The AEGP World Suite.
    A_Err aegp_new(AEGP_WorldType type, A_long width, A_long height, AEGP_WorldH* world);
    A_Err aegp_dispose(AEGP_WorldH world);
    A_Err aegp_type(AEGP_WorldH world, AEGP_WorldType* type);
    A_Err aegp_size(AEGP_WorldH world, A_long* width, A_long* height);
    A_Err aegp_row_bytes(AEGP_WorldH world, A_u_long* row_bytes);
    A_Err aegp_base8(AEGP_WorldH world, PF_Pixel8** base);
    A_Err aegp_base16(AEGP_WorldH world, PF_Pixel16** base);
    A_Err aegp_base32(AEGP_WorldH world, PF_PixelFloat** base);
    A_Err aegp_fill_out(AEGP_WorldH world, PF_EffectWorld* effect_world);

    // An AEGP world holding a copy of `pixels` (render receipts).
    AEGP_WorldH aegp_adopt(const pixel_world& pixels);
    pixel_world* aegp_pixels(AEGP_WorldH world);

    // The depth of a world the effect hands back: known worlds by their
    // pixels, others by PF_WorldFlag_DEEP.
    pixel_depth depth_of(const PF_EffectWorld& world) const;

    // Live AEGP worlds in the order they were made (an effect's own grids).
    std::vector<AEGP_WorldH> live_aegp_world_handles() const;
    int live_pf_worlds() const;
    int live_aegp_worlds() const;
    // The next `n` new worlds (either kind) are refused.
    void refuse_new_worlds(int n) { refuse_new_ = n; }

private:
    struct entry {
        pixel_world pixels;
        bool aegp = false;
        bool live = true;
    };
    entry* find_aegp(AEGP_WorldH world, const char* what);
    bool refuse(const char* what);

    call_log& log_;
    mutable std::recursive_mutex mutex_;
    std::vector<std::unique_ptr<entry>> entries_;
    int refuse_new_ = 0;
};

AEGP_WorldType aegp_type_of(pixel_depth d);

}  // namespace zt1::fake_aex
