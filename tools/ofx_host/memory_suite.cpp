/*
 * Forwards memory allocation and release to the current plugin_host, logging each call first.
 */
#include "tools/ofx_host/memory_suite.h"

#include <fmt/format.h>

#include "tools/ofx_host/plugin_host.h"

namespace zt1::ofxhost {
namespace {

OfxStatus memory_alloc(void*, size_t bytes, void** data)
{
    auto& host = *plugin_host::current();
    host.log().add(fmt::format("memoryAlloc {}", bytes));
    if (!data) return kOfxStatErrValue;
    *data = host.allocate(bytes);
    // A null block from the host's allocate becomes kOfxStatErrMemory, with the null also stored
    // in *data.
    return *data ? kOfxStatOK : kOfxStatErrMemory;
}

OfxStatus memory_free(void* data)
{
    auto& host = *plugin_host::current();
    host.log().add("memoryFree");
    // Any pointer the host's release does not accept is answered as a bad handle.
    return host.release(data) ? kOfxStatOK : kOfxStatErrBadHandle;
}

const OfxMemorySuiteV1 suite = {memory_alloc, memory_free};

}  // namespace

const OfxMemorySuiteV1* memory_suite() { return &suite; }

}  // namespace zt1::ofxhost
