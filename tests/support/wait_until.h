#pragma once
// Polls a condition another thread makes true: true as soon as it holds,
// false once the timeout has passed without it.
#include <chrono>
#include <thread>

namespace zt1::test {

template <class Condition>
bool wait_until(Condition condition, std::chrono::milliseconds timeout = std::chrono::seconds(10))
{
    const auto until = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

}  // namespace zt1::test
