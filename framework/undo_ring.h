#pragma once
// The positions and entries of a component's undo history: position p lives in
// entry p mod 32, so the ring holds the newest position and at most 31 before it.
#include <array>
#include <cstdint>
#include <vector>

namespace zt1 {

class undo_ring {
public:
    static constexpr std::int32_t entry_count = 32;

    std::int32_t current() const { return current_; }
    std::int32_t newest() const { return newest_; }
    // Kept explicitly: after an undo and a new edit, newest - 31 would reach
    // back into entries of the abandoned branch.
    std::int32_t oldest() const { return oldest_; }
    bool holds(std::int32_t position) const { return position >= oldest_ && position <= newest_; }

    // Entry of a position the ring holds.
    std::vector<std::uint8_t>& entry(std::int32_t position) { return entries_[position % entry_count]; }

    // Replaces the entry's content in place, reusing its capacity.
    void store(std::int32_t position, const std::vector<std::uint8_t>& state);

    // Moves to a new newest position past current. Its entry is emptied, so
    // that redoing to it before it is stored loads nothing stale.
    void advance();

    void move_to(std::int32_t position) { current_ = position; }

    // Back to position 0 with an empty entry 0.
    void clear();

private:
    std::array<std::vector<std::uint8_t>, entry_count> entries_;
    std::int32_t current_ = 0;
    std::int32_t newest_ = 0;
    std::int32_t oldest_ = 0;
};

}  // namespace zt1
