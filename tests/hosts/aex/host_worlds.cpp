/*
 * Keeps a registry of every world the fake host hands out: PF worlds made through new_world and
 * AEGP worlds made or adopted through the World Suite entry points. Each world is a heap-allocated
 * entry kept in entries_ for the host's whole life. Disposing only clears its pixels and marks it
 * not live, so a second dispose or a late use finds the entry and is logged as a violation rather
 * than silently succeeding. AEGP handles are the entry addresses themselves. A recursive mutex
 * guards every public call, and refuse_new_ makes the next n creations of either kind fail with
 * out-of-memory.
 */
#include "tests/hosts/aex/host_worlds.h"

#include <fmt/format.h>

#include "platform/aesdk/ae_constants.h"
#include "tests/hosts/aex/call_log.h"

namespace zt1::fake_aex {

namespace {
// Every AEGP call that fails a check returns this one code, whatever the check was.
constexpr A_Err aegp_error = PF_Err_BAD_CALLBACK_PARAM;
}

// Reports AEGP_WorldType_NONE only for a value outside the three enumerators.
AEGP_WorldType aegp_type_of(pixel_depth d)
{
    switch (d) {
    case pixel_depth::bits8: return AEGP_WorldType_8;
    case pixel_depth::bits16: return AEGP_WorldType_16;
    case pixel_depth::float32: return AEGP_WorldType_32;
    }
    return AEGP_WorldType_NONE;
}

// Callers already hold mutex_. Each refusal uses up one count and is logged, so
// refuse_new_worlds(2) fails exactly the next two creations of either kind, then creation works
// again.
bool host_worlds::refuse(const char* what)
{
    if (refuse_new_ <= 0) return false;
    --refuse_new_;
    log_.add(what, "refused");
    return true;
}

// A PF world is 16-bit when PF_WorldFlag_DEEP is set and 8-bit otherwise; this path never makes a
// float world. A height of zero gives an empty buffer, so the described world has null data.
PF_Err host_worlds::new_world(A_long width, A_long height, PF_WorldFlags flags, PF_EffectWorld* world)
{
    std::lock_guard lock(mutex_);
    // Bad arguments are checked before refuse(), so a malformed call does not use up a pending
    // refusal.
    if (!world || width < 0 || height < 0) {
        log_.violation("new_world with a bad size or no world");
        return PF_Err_BAD_CALLBACK_PARAM;
    }
    if (refuse("new_world")) return PF_Err_OUT_OF_MEMORY;
    auto e = std::make_unique<entry>();
    e->pixels = pixel_world(width, height, (flags & PF_WorldFlag_DEEP) ? pixel_depth::bits16 : pixel_depth::bits8);
    *world = e->pixels.describe();
    log_.add("new_world", fmt::format("{} x {} flags {}", width, height, flags));
    entries_.push_back(std::move(e));
    return PF_Err_NONE;
}

// The world is found by its data pointer and must be a live, non-AEGP entry. The call is logged
// before the null check, so every attempt shows in the log.
PF_Err host_worlds::dispose_world(PF_EffectWorld* world)
{
    std::lock_guard lock(mutex_);
    log_.add("dispose_world");
    if (!world) return PF_Err_BAD_CALLBACK_PARAM;
    for (auto& e : entries_)
        if (!e->aegp && e->live && world->data && e->pixels.data() == world->data) {
            e->live = false;
            // The buffer is freed but the entry stays, so a repeat dispose of the same pointer
            // matches nothing live and falls through to the violation.
            e->pixels = pixel_world();
            *world = PF_EffectWorld{};
            return PF_Err_NONE;
        }
    log_.violation("dispose_world of a world the host did not make or already disposed");
    return PF_Err_BAD_CALLBACK_PARAM;
}

A_Err host_worlds::aegp_new(AEGP_WorldType type, A_long width, A_long height, AEGP_WorldH* world)
{
    std::lock_guard lock(mutex_);
    log_.add("AEGP_New", fmt::format("type {} {} x {}", type, width, height));
    // The request is logged before validation, so rejected calls are still recorded. The handle is
    // cleared before the type check, so any later failure leaves the caller holding null.
    if (!world || width < 0 || height < 0) return aegp_error;
    *world = nullptr;
    pixel_depth d;
    if (type == AEGP_WorldType_8)
        d = pixel_depth::bits8;
    else if (type == AEGP_WorldType_16)
        d = pixel_depth::bits16;
    else if (type == AEGP_WorldType_32)
        d = pixel_depth::float32;
    else
        return aegp_error;
    if (refuse("AEGP_New")) return PF_Err_OUT_OF_MEMORY;
    auto e = std::make_unique<entry>();
    e->pixels = pixel_world(width, height, d);
    e->aegp = true;
    *world = reinterpret_cast<AEGP_WorldH>(e.get());
    entries_.push_back(std::move(e));
    return 0;
}

// Makes a live AEGP entry holding a copy of the given pixels. It is neither logged nor subject to
// refuse_new_.
AEGP_WorldH host_worlds::aegp_adopt(const pixel_world& pixels)
{
    std::lock_guard lock(mutex_);
    auto e = std::make_unique<entry>();
    e->pixels = pixels;
    e->aegp = true;
    auto h = reinterpret_cast<AEGP_WorldH>(e.get());
    entries_.push_back(std::move(e));
    return h;
}

// Callers must hold mutex_. A match needs both the address and the aegp flag, so passing the
// address of a PF world's entry counts as an unknown AEGP world.
host_worlds::entry* host_worlds::find_aegp(AEGP_WorldH world, const char* what)
{
    for (auto& e : entries_)
        if (reinterpret_cast<AEGP_WorldH>(e.get()) == world && e->aegp) {
            if (e->live) return e.get();
            log_.violation(fmt::format("{} of a disposed AEGP world", what));
            return nullptr;
        }
    log_.violation(fmt::format("{} of an unknown AEGP world", what));
    return nullptr;
}

// The returned pointer outlives the lock; after aegp_dispose the same object is reset to an empty
// world.
pixel_world* host_worlds::aegp_pixels(AEGP_WorldH world)
{
    std::lock_guard lock(mutex_);
    entry* e = find_aegp(world, "access");
    return e ? &e->pixels : nullptr;
}

A_Err host_worlds::aegp_dispose(AEGP_WorldH world)
{
    std::lock_guard lock(mutex_);
    log_.add("AEGP_Dispose(world)");
    entry* e = find_aegp(world, "AEGP_Dispose");
    if (!e) return aegp_error;
    e->live = false;
    e->pixels = pixel_world();
    return 0;
}

A_Err host_worlds::aegp_type(AEGP_WorldH world, AEGP_WorldType* type)
{
    std::lock_guard lock(mutex_);
    entry* e = find_aegp(world, "AEGP_GetType");
    if (!e || !type) return aegp_error;
    *type = aegp_type_of(e->pixels.depth());
    return 0;
}

A_Err host_worlds::aegp_size(AEGP_WorldH world, A_long* width, A_long* height)
{
    std::lock_guard lock(mutex_);
    entry* e = find_aegp(world, "AEGP_GetSize");
    if (!e || !width || !height) return aegp_error;
    *width = e->pixels.width();
    *height = e->pixels.height();
    return 0;
}

// The row bytes include the row padding, e.g. a 10-pixel 8-bit world reports 10*4+16 = 56, not 40.
A_Err host_worlds::aegp_row_bytes(AEGP_WorldH world, A_u_long* row_bytes)
{
    std::lock_guard lock(mutex_);
    entry* e = find_aegp(world, "AEGP_GetRowBytes");
    if (!e || !row_bytes) return aegp_error;
    *row_bytes = A_u_long(e->pixels.rowbytes());
    return 0;
}

// Asking for the wrong depth's base address is a violation, not a cast, so an effect that mixes up
// depths is caught.
A_Err host_worlds::aegp_base8(AEGP_WorldH world, PF_Pixel8** base)
{
    std::lock_guard lock(mutex_);
    entry* e = find_aegp(world, "AEGP_GetBaseAddr8");
    if (!e || !base) return aegp_error;
    if (e->pixels.depth() != pixel_depth::bits8) {
        log_.violation("AEGP_GetBaseAddr8 of a world that is not 8-bit");
        return aegp_error;
    }
    *base = static_cast<PF_Pixel8*>(e->pixels.data());
    return 0;
}

A_Err host_worlds::aegp_base16(AEGP_WorldH world, PF_Pixel16** base)
{
    std::lock_guard lock(mutex_);
    entry* e = find_aegp(world, "AEGP_GetBaseAddr16");
    if (!e || !base) return aegp_error;
    if (e->pixels.depth() != pixel_depth::bits16) {
        log_.violation("AEGP_GetBaseAddr16 of a world that is not 16-bit");
        return aegp_error;
    }
    *base = static_cast<PF_Pixel16*>(e->pixels.data());
    return 0;
}

A_Err host_worlds::aegp_base32(AEGP_WorldH world, PF_PixelFloat** base)
{
    std::lock_guard lock(mutex_);
    entry* e = find_aegp(world, "AEGP_GetBaseAddr32");
    if (!e || !base) return aegp_error;
    if (e->pixels.depth() != pixel_depth::float32) {
        log_.violation("AEGP_GetBaseAddr32 of a world that is not float");
        return aegp_error;
    }
    *base = static_cast<PF_PixelFloat*>(e->pixels.data());
    return 0;
}

// The filled-out world points into the entry's own buffer, and its DEEP flag is set only for
// 16-bit worlds.
A_Err host_worlds::aegp_fill_out(AEGP_WorldH world, PF_EffectWorld* effect_world)
{
    std::lock_guard lock(mutex_);
    entry* e = find_aegp(world, "AEGP_FillOutPFEffectWorld");
    if (!e || !effect_world) return aegp_error;
    *effect_world = e->pixels.describe();
    return 0;
}

// A live entry owning the same buffer decides the depth. An unknown float world has no DEEP flag
// from describe(), so it reads as 8-bit here.
pixel_depth host_worlds::depth_of(const PF_EffectWorld& world) const
{
    std::lock_guard lock(mutex_);
    for (const auto& e : entries_)
        if (e->live && world.data && e->pixels.data() == world.data) return e->pixels.depth();
    return (world.world_flags & PF_WorldFlag_DEEP) ? pixel_depth::bits16 : pixel_depth::bits8;
}

// entries_ only grows at its end, so handles come back in creation order.
std::vector<AEGP_WorldH> host_worlds::live_aegp_world_handles() const
{
    std::lock_guard lock(mutex_);
    std::vector<AEGP_WorldH> out;
    for (const auto& e : entries_)
        if (e->aegp && e->live) out.push_back(reinterpret_cast<AEGP_WorldH>(e.get()));
    return out;
}

int host_worlds::live_pf_worlds() const
{
    std::lock_guard lock(mutex_);
    int n = 0;
    // The bool expression adds 1 for each live PF world.
    for (const auto& e : entries_) n += !e->aegp && e->live;
    return n;
}

int host_worlds::live_aegp_worlds() const
{
    std::lock_guard lock(mutex_);
    int n = 0;
    for (const auto& e : entries_) n += e->aegp && e->live;
    return n;
}

}  // namespace zt1::fake_aex
