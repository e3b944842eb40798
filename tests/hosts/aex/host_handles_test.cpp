/*
 * Exercises host_handles against a call_log: a normal new, lock, resize and dispose sequence, each
 * kind of misuse and the violation it logs, the two failure switches, and handles made from saved
 * bytes.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/aesdk/ae_constants.h"
#include "tests/hosts/aex/call_log.h"
#include "tests/hosts/aex/host_handles.h"

using namespace zt1::fake_aex;

TEST(HostHandles, NewLockResizeAndDispose)
{
    call_log log;
    host_handles h(log);
    PF_Handle a = h.new_handle(16);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(h.size(a), 16u);
    auto* p = static_cast<char*>(h.lock(a));
    ASSERT_NE(p, nullptr);
    // `*a` is the block pointer itself, because a handle points at its block's data field.
    EXPECT_EQ(p, *a) << "the handle points at its block";
    EXPECT_EQ(h.lock_count(a), 1);
    std::memcpy(p, "0123456789abcdef", 16);
    h.unlock(a);

    ASSERT_EQ(h.resize(64, &a), PF_Err_NONE);
    EXPECT_EQ(h.size(a), 64u);
    EXPECT_EQ(std::memcmp(*a, "0123456789abcdef", 16), 0) << "resizing keeps the contents";
    // Shrinking to 4 keeps the first four of the bytes written above.
    ASSERT_EQ(h.resize(4, &a), PF_Err_NONE);
    EXPECT_EQ(h.bytes(a), (std::vector<std::uint8_t>{'0', '1', '2', '3'}));

    EXPECT_EQ(h.live_count(), 1u);
    h.dispose(a);
    EXPECT_FALSE(h.is_live(a));
    EXPECT_EQ(h.live_count(), 0u);
    EXPECT_TRUE(log.violations().empty());
    // The log counts calls by name: one lock, and two resizes, the shrink included.
    EXPECT_EQ(log.count("host_lock_handle"), 1u);
    EXPECT_EQ(log.count("host_resize_handle"), 2u);
}

TEST(HostHandles, MisuseIsReportedWithoutTouchingMemory)
{
    call_log log;
    host_handles h(log);
    PF_Handle a = h.new_handle(8);
    h.unlock(a);  // not locked
    h.lock(a);
    EXPECT_EQ(h.resize(32, &a), PF_Err_BAD_CALLBACK_PARAM) << "a locked block cannot move";
    h.dispose(a);  // still locked
    h.dispose(a);  // twice
    EXPECT_EQ(h.lock(a), nullptr);
    EXPECT_EQ(h.size(a), 0u);
    void* stranger[1] = {nullptr};
    EXPECT_EQ(h.lock(reinterpret_cast<PF_Handle>(stranger)), nullptr);
    // Seven violations: unlock while unlocked, resize while locked, dispose while locked, the
    // second dispose, lock and size of the disposed handle, and lock of a handle the host never
    // made.
    EXPECT_EQ(log.violations().size(), 7u);
}

TEST(HostHandles, FailureInjection)
{
    call_log log;
    host_handles h(log);
    h.refuse_new_handles(1);
    EXPECT_EQ(h.new_handle(8), nullptr);
    PF_Handle a = h.new_handle(8);
    ASSERT_NE(a, nullptr);
    h.fail_locks(true);
    EXPECT_EQ(h.lock(a), nullptr);
    // A failed lock is not counted.
    EXPECT_EQ(h.lock_count(a), 0);
    h.fail_locks(false);
    EXPECT_NE(h.lock(a), nullptr);
    h.unlock(a);
}

TEST(HostHandles, MadeFromBytesAsFromASavedProject)
{
    call_log log;
    host_handles h(log);
    const std::vector<std::uint8_t> saved{1, 2, 3, 4, 5};
    PF_Handle a = h.make(saved);
    EXPECT_EQ(h.size(a), 5u);
    EXPECT_EQ(h.bytes(a), saved);
    // An empty vector still gives a live handle, with size 0.
    PF_Handle empty = h.make({});
    EXPECT_EQ(h.size(empty), 0u);
}
