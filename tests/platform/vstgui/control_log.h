#pragma once
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/vstgui/ccontrol.h"

namespace lumivex_test {

// A control listener that writes what it hears as "begin", "end" and
// "changed <value>" (or "changed <text>" when `text` says what to show).
class ControlLog : public VSTGUI::IControlListener {
public:
    std::vector<std::string> calls;
    std::function<std::string(VSTGUI::CControl*)> text;

    void valueChanged(VSTGUI::CControl* c) override
    {
        calls.push_back("changed " + (text ? text(c) : format(c->getValue())));
    }
    void controlBeginEdit(VSTGUI::CControl*) override { calls.push_back("begin"); }
    void controlEndEdit(VSTGUI::CControl*) override { calls.push_back("end"); }
    int changes() const
    {
        int n = 0;
        for (const auto& c : calls) n += c.rfind("changed", 0) == 0;
        return n;
    }

    static std::string format(float v)
    {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(v));
        return buffer;
    }
};

using Calls = std::vector<std::string>;

}  // namespace lumivex_test
