/*
 * Filters the recorded call lines by prefix, keeping their order, and joins all lines into one
 * text with a newline after each.
 */
#include "tests/hosts/ps/ps_call_log.h"

namespace zt1::test {

std::vector<std::string> ps_call_log::matching(std::string_view prefix) const
{
    std::vector<std::string> found;
    for (const std::string& line : entries_)
        if (std::string_view(line).substr(0, prefix.size()) == prefix) found.push_back(line);
    return found;
}

std::string ps_call_log::text() const
{
    std::string all;
    for (const std::string& line : entries_) all += line + "\n";
    return all;
}

}  // namespace zt1::test
