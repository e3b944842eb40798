/*
 * Moves the ring's position counters and fills or empties the entries they point at.
 */
#include "framework/undo_ring.h"

#include <algorithm>

namespace zt1 {

void undo_ring::store(std::int32_t position, const std::vector<std::uint8_t>& state)
{
    entry(position).assign(state.begin(), state.end());
}

void undo_ring::advance()
{
    ++current_;
    newest_ = current_;
    // At newest 40, oldest becomes at least 9, and entry 40 reuses slot 8, which held position 8.
    oldest_ = std::max(oldest_, newest_ - (entry_count - 1));
    entry(current_).clear();
}

void undo_ring::clear()
{
    current_ = 0;
    newest_ = 0;
    oldest_ = 0;
    entries_[0].clear();
}

}  // namespace zt1
