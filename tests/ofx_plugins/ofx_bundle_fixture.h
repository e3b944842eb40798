#pragma once
// The test bundle (adapter and test component) loaded by the OpenFX test host,
// with the plug-in's debugger output captured.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tools/ofx_host/plugin_host.h"

namespace zt1::ofxtest {

using ofxhost::effect;
using ofxhost::image_buffer;

// Turns the plug-in's debugger output to standard error and collects it.
class debug_capture {
public:
    debug_capture();
    ~debug_capture();
    // What was written so far; collection goes on.
    const std::string& text();
    bool contains(const std::string& part) { return text().find(part) != std::string::npos; }
    std::size_t count(const std::string& part);

private:
    bool active_;
    std::string text_;
};

class OfxBundle : public ::testing::Test {
protected:
    explicit OfxBundle(ofxhost::host_config config = {}) : host(std::move(config)) {}

    // Load, Describe and DescribeInContext, each expected to succeed.
    void start();
    // An instance whose source and output are images of those bounds and bits,
    // the source filled with the pattern below; created by the action.
    effect& instance_with(OfxRectI bounds, int bits, int padding = 0, bool top_first = false);
    // Presses "Open GUI" and renders once, so the instance stores its state.
    std::string stored_state(effect& instance);

    // A pattern of every component in [0, 1] (stored values at 8 and 16 bits).
    static image_buffer::rgba pattern(int x, int y, int bits);

    debug_capture debug;
    ofxhost::plugin_host host;
};

std::string bundle_path();

}  // namespace zt1::ofxtest
