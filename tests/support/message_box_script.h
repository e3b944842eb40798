#pragma once
// Message boxes answered by the test instead of shown: every box is
// remembered in order and answered with the next queued answer; a box with
// no answer queued gets its "OK" button, else its first. The presenter that
// was in place comes back when the script goes.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "platform/win32/message_box.h"

namespace zt1::test {

class message_box_script {
public:
    struct shown {
        HWND owner;
        std::string caption;
        std::string text;
        std::vector<std::string> buttons;
    };

    message_box_script()
    {
        previous_ = win32::set_message_box_presenter([this](const win32::message_box_request& r) { return answer(r); });
    }
    ~message_box_script() { win32::set_message_box_presenter(std::move(previous_)); }
    message_box_script(const message_box_script&) = delete;
    message_box_script& operator=(const message_box_script&) = delete;

    // The button of this label; a box without one fails the test.
    void answer_with(const std::string& label) { answers_.push_back({label, position::labelled}); }
    void answer_first() { answers_.push_back({{}, position::first}); }
    void answer_last() { answers_.push_back({{}, position::last}); }

    std::vector<std::string> texts() const
    {
        std::vector<std::string> all;
        for (const auto& b : boxes) all.push_back(b.text);
        return all;
    }

    std::vector<shown> boxes;

private:
    enum class position { labelled, first, last };
    struct queued {
        std::string label;
        position where;
    };

    int answer(const win32::message_box_request& r)
    {
        shown box{r.owner, r.caption, r.text, {}};
        for (const auto& b : r.buttons) box.buttons.push_back(b.label);
        boxes.push_back(box);
        if (r.buttons.empty()) return 0;
        queued next{"OK", position::labelled};
        const bool chosen = !answers_.empty();
        if (chosen) {
            next = answers_.front();
            answers_.pop_front();
        }
        if (next.where == position::first) return r.buttons.front().id;
        if (next.where == position::last) return r.buttons.back().id;
        for (const auto& b : r.buttons)
            if (b.label == next.label) return b.id;
        if (chosen) ADD_FAILURE() << "no button \"" << next.label << "\" in the box \"" << r.text << "\"";
        return r.buttons.front().id;
    }

    std::deque<queued> answers_;
    win32::message_box_presenter previous_;
};

}  // namespace zt1::test
