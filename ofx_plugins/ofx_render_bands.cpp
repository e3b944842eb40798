#include "ofx_plugins/ofx_render_bands.h"

#include <algorithm>

#include "ofx_plugins/ofx_globals.h"

namespace zt1 {
namespace {

// Below this a band costs more to hand out than it saves; bands per thread,
// so that a thread slowed by other work is made up for.
constexpr band_shape shape{0, 16384, 4, 0};

struct suite_call {
    void (*body)(void*);
    void* arg;
};

void suite_thread(unsigned int, unsigned int, void* call)
{
    const auto* c = static_cast<const suite_call*>(call);
    c->body(c->arg);
}

class host_threads final : public band_threads {
public:
    unsigned count() const override
    {
        const OfxMultiThreadSuiteV1* suite = ofx_multithread_suite;
        if (!suite || !suite->multiThread || !suite->multiThreadNumCPUs) return 1;
        // The suite may not be entered again from one of its own threads.
        if (suite->multiThreadIsSpawnedThread && suite->multiThreadIsSpawnedThread()) return 1;
        unsigned int cpus = 0;
        if (suite->multiThreadNumCPUs(&cpus) != kOfxStatOK) return 1;
        return std::max(cpus, 1u);
    }
    void run(unsigned threads, void (*body)(void*), void* arg) const override
    {
        // A host that cannot start its threads leaves the bands to the caller.
        suite_call call{body, arg};
        ofx_multithread_suite->multiThread(suite_thread, threads, &call);
    }
};

}  // namespace

const band_runner& ofx_band_runner()
{
    static const host_threads threads;
    static const band_runner runner{threads, shape};
    return runner;
}

}  // namespace zt1
