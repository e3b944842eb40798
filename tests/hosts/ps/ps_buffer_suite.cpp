// The fake host's buffer suite: plain heap blocks it frees at unload.
#include "tests/hosts/ps/ps_fake_host.h"

namespace zt1::test {
namespace {

// The largest single buffer, 64 MiB, which is also what the space query reports.
constexpr std::uint32_t space = 64u << 20;

// Uses *requested when given, else minimum, clamped to space. E.g. a request of 100 MiB with
// minimum 1 MiB yields 64 MiB and writes 64 MiB back. A size below minimum, or zero, gives null.
Ptr buffer_new(std::uint32_t* requested, std::uint32_t minimum)
{
    ps_host_state& state = ps_fake_host::active().state();
    std::uint32_t size = requested ? *requested : minimum;
    if (size > space) size = space;
    state.log.add("Buffer New " + std::to_string(size));
    if (size < minimum || size == 0) return nullptr;
    auto block = std::make_unique<char[]>(size);
    Ptr p = block.get();
    state.buffers.emplace(p, std::move(block));
    state.buffer_sizes[p] = size;
    if (requested) *requested = size;
    return p;
}

// A null pointer or null block is ignored. Otherwise the caller's pointer is cleared, even after a
// misuse report.
void buffer_dispose(Ptr* buffer)
{
    ps_host_state& state = ps_fake_host::active().state();
    state.log.add("Buffer Dispose");
    if (!buffer || !*buffer) return;
    if (!state.buffers.erase(*buffer)) state.report_misuse("Buffer Dispose of a block the host never gave");
    state.buffer_sizes.erase(*buffer);
    *buffer = nullptr;
}

std::uint32_t buffer_get_size(Ptr buffer)
{
    ps_host_state& state = ps_fake_host::active().state();
    const auto it = state.buffer_sizes.find(buffer);
    return it == state.buffer_sizes.end() ? 0 : it->second;
}

std::uint32_t buffer_get_space() { return space; }

PSBufferSuite2 suite{buffer_new, buffer_dispose, buffer_get_size, buffer_get_space};

}  // namespace

const PSBufferSuite2* ps_fake_buffer_suite() { return &suite; }

}  // namespace zt1::test
