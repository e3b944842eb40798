/*
 * Runs a plug-in's thread function on real std::threads, marking each spawned thread through
 * thread_local flags so thread_index and is_spawned_thread can answer from within it. multi_thread
 * starts all threads and joins every one before returning. Mutex handles are tagged
 * recursive_mutex objects, so a thread that already holds one may lock it again.
 */
#include "tools/ofx_host/multithread_suite.h"

#include <fmt/format.h>

#include <mutex>
#include <thread>
#include <vector>

#include "tools/ofx_host/plugin_host.h"

namespace zt1::ofxhost {
namespace {

thread_local unsigned int spawned_index = 0;
thread_local bool spawned = false;

struct host_mutex : host_object {
    static constexpr object_kind kind = object_kind::mutex;
    host_mutex() : host_object(kind) {}
    std::recursive_mutex mutex;
};

unsigned int cpu_count()
{
    unsigned int configured = plugin_host::current()->config().cpu_count;
    unsigned int machine = std::thread::hardware_concurrency();
    // Example: configured 0 on an eight-thread machine gives 8; when hardware_concurrency also
    // reports 0 the answer is 1.
    return configured ? configured : (machine ? machine : 1);
}

OfxStatus multi_thread(OfxThreadFunctionV1 function, unsigned int count, void* argument)
{
    plugin_host::current()->log().add(fmt::format("multiThread {}", count));
    if (!function) return kOfxStatErrValue;
    // The standard forbids calling it from one of its own threads.
    if (spawned) return kOfxStatErrExists;
    // A count of 0 runs the function once, with count 1 passed to it.
    if (count == 0) count = 1;
    std::vector<std::thread> threads;
    for (unsigned int i = 0; i < count; ++i)
        threads.emplace_back([=] {
            spawned = true;
            spawned_index = i;
            function(i, count, argument);
        });
    // Every thread is joined before returning, so the plug-in's argument stays in use only for the
    // duration of this call.
    for (auto& t : threads) t.join();
    return kOfxStatOK;
}

OfxStatus num_cpus(unsigned int* count)
{
    if (!count) return kOfxStatErrValue;
    *count = cpu_count();
    return kOfxStatOK;
}

OfxStatus thread_index(unsigned int* index)
{
    if (!index) return kOfxStatErrValue;
    *index = spawned ? spawned_index : 0;
    return kOfxStatOK;
}

int is_spawned_thread() { return spawned ? 1 : 0; }

OfxStatus mutex_create(OfxMutexHandle* handle, int lock_count)
{
    if (!handle) return kOfxStatErrValue;
    auto* m = new host_mutex;
    // Takes lock_count initial locks, which a recursive mutex allows from one thread; zero or a
    // negative count takes none.
    for (int i = 0; i < lock_count; ++i) m->mutex.lock();
    *handle = reinterpret_cast<OfxMutexHandle>(static_cast<host_object*>(m));
    return kOfxStatOK;
}

OfxStatus mutex_destroy(const OfxMutexHandle handle)
{
    auto* m = from_handle<host_mutex>(handle);
    if (!m) return kOfxStatErrBadHandle;
    delete m;
    return kOfxStatOK;
}

OfxStatus mutex_lock(const OfxMutexHandle handle)
{
    auto* m = from_handle<host_mutex>(handle);
    if (!m) return kOfxStatErrBadHandle;
    m->mutex.lock();
    return kOfxStatOK;
}

OfxStatus mutex_unlock(const OfxMutexHandle handle)
{
    auto* m = from_handle<host_mutex>(handle);
    if (!m) return kOfxStatErrBadHandle;
    m->mutex.unlock();
    return kOfxStatOK;
}

OfxStatus mutex_try_lock(const OfxMutexHandle handle)
{
    auto* m = from_handle<host_mutex>(handle);
    if (!m) return kOfxStatErrBadHandle;
    // A mutex held by another thread is answered kOfxStatFailed instead of blocking.
    return m->mutex.try_lock() ? kOfxStatOK : kOfxStatFailed;
}

const OfxMultiThreadSuiteV1 suite = {
    multi_thread,  num_cpus,   thread_index, is_spawned_thread, mutex_create,
    mutex_destroy, mutex_lock, mutex_unlock, mutex_try_lock,
};

}  // namespace

const OfxMultiThreadSuiteV1* multithread_suite() { return &suite; }

}  // namespace zt1::ofxhost
