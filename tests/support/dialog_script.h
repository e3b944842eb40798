#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "platform/vstgui/cmodal_dialog.h"

namespace zt1::test {

// Drives the kit's modal dialogs from inside their loops: on every pass the
// current step runs with the innermost running dialog; a step answers true
// when it is done, and the next one runs from the next pass on (so input a
// step injects has been dispatched before its successor looks). A one-shot
// step counts as done as it starts, so one that runs a nested dialog leaves
// the script to the following steps. A script that has not finished after
// `timeout` fails the test and ends the dialog.
class DialogScript {
public:
    using Step = std::function<bool(VSTGUI::CModalDialog&)>;

    explicit DialogScript(std::chrono::milliseconds timeout = std::chrono::milliseconds(8000))
        : deadline_(std::chrono::steady_clock::now() + timeout)
    {
        previous_ = VSTGUI::CModalDialog::setLoopObserver([this](VSTGUI::CModalDialog& d) { pass(d); });
    }
    ~DialogScript() { VSTGUI::CModalDialog::setLoopObserver(std::move(previous_)); }
    DialogScript(const DialogScript&) = delete;
    DialogScript& operator=(const DialogScript&) = delete;

    DialogScript& then(Step step)
    {
        steps_.push_back({std::move(step), false});
        return *this;
    }
    // A step that runs once and is done.
    DialogScript& thenDo(std::function<void(VSTGUI::CModalDialog&)> action)
    {
        steps_.push_back({[action = std::move(action)](VSTGUI::CModalDialog& d) {
                              action(d);
                              return true;
                          },
                          true});
        return *this;
    }
    // Waits this long (the loop keeps running meanwhile).
    DialogScript& thenWait(std::chrono::milliseconds wait)
    {
        auto until = std::make_shared<std::chrono::steady_clock::time_point>();
        return then([wait, until](VSTGUI::CModalDialog&) {
            const auto now = std::chrono::steady_clock::now();
            if (*until == std::chrono::steady_clock::time_point()) *until = now + wait;
            return now >= *until;
        });
    }

    bool finished() const { return next_ >= steps_.size(); }
    std::size_t stepsDone() const { return next_; }

private:
    void pass(VSTGUI::CModalDialog& dialog)
    {
        if (std::chrono::steady_clock::now() > deadline_) {
            if (!timedOut_) ADD_FAILURE() << "dialog script timed out at step " << next_;
            timedOut_ = true;
            dialog.endModal(dialog.getCancelResult());
            return;
        }
        if (next_ >= steps_.size()) return;
        if (steps_[next_].once) {
            steps_[next_++].run(dialog);
        } else if (steps_[next_].run(dialog)) {
            ++next_;
        }
    }

    struct Entry {
        Step run;
        bool once;
    };
    std::vector<Entry> steps_;
    std::size_t next_ = 0;
    std::chrono::steady_clock::time_point deadline_;
    bool timedOut_ = false;
    VSTGUI::CModalDialog::LoopObserver previous_;
};

}  // namespace zt1::test
