#pragma once
// A full disk for the life of the object: the process may write no file past
// `bytes`, and a write that would gets an error instead of SIGXFSZ. Both the
// limit and the signal's handling are put back as they were.
#include <signal.h>
#include <sys/resource.h>

namespace zt1::test {

class file_size_limit {
public:
    explicit file_size_limit(rlim_t bytes)
    {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigaction(SIGXFSZ, &ignore, &previous_signal);
        getrlimit(RLIMIT_FSIZE, &previous_limit);
        rlimit small = previous_limit;
        small.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~file_size_limit()
    {
        setrlimit(RLIMIT_FSIZE, &previous_limit);
        sigaction(SIGXFSZ, &previous_signal, nullptr);
    }
    file_size_limit(const file_size_limit&) = delete;
    file_size_limit& operator=(const file_size_limit&) = delete;

private:
    struct sigaction previous_signal {};
    rlimit previous_limit{};
};

}  // namespace zt1::test
