#pragma once
// Network tests talk to 127.0.0.1 only: drop every proxy setting that
// libcurl would otherwise honour.

#include <cstdlib>

namespace zt1::test {

inline void neutralise_proxy_environment()
{
    for (const char* name :
         {"http_proxy", "https_proxy", "all_proxy", "no_proxy", "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY", "NO_PROXY"})
        ::unsetenv(name);
}

}  // namespace zt1::test
