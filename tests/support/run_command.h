#pragma once
// A program run through the shell as a user runs it: its exit status (-1
// when it did not exit) and everything it printed on both streams.
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace zt1::test {

struct command_result {
    int status;
    std::string output;
};

inline command_result run_command(const std::string& command)
{
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    std::string text;
    char buffer[256];
    while (pipe && std::fgets(buffer, sizeof buffer, pipe)) text += buffer;
    const int status = pipe ? ::pclose(pipe) : -1;
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text};
}

}  // namespace zt1::test
