#pragma once
// The file selector answered by the test instead of shown: every request is
// remembered; each is answered with the next queued answer (an empty one
// cancels), then with `path` and the file type of index `type`, or cancelled
// while `path` is empty. `during` runs while the selector would be open. The
// provider that was in place comes back when the script goes.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/vstgui/cnew_file_selector.h"

namespace zt1::test {

class file_selector_script {
public:
    using request = VSTGUI::CNewFileSelector::Request;
    using answer_type = VSTGUI::CNewFileSelector::Answer;

    file_selector_script()
    {
        previous_ =
            VSTGUI::CNewFileSelector::setProvider([this](const request& r, answer_type& a) { return answer(r, a); });
    }
    ~file_selector_script() { VSTGUI::CNewFileSelector::setProvider(std::move(previous_)); }
    file_selector_script(const file_selector_script&) = delete;
    file_selector_script& operator=(const file_selector_script&) = delete;

    void answer_with(answer_type a) { answers_.emplace_back(std::move(a)); }
    void cancel_next() { answers_.emplace_back(std::nullopt); }

    std::string path;
    int type = 0;
    std::function<void()> during;
    std::vector<request> requests;

private:
    bool answer(const request& r, answer_type& a)
    {
        requests.push_back(r);
        if (during) during();
        if (!answers_.empty()) {
            auto next = std::move(answers_.front());
            answers_.pop_front();
            if (!next) return false;
            a = std::move(*next);
            return true;
        }
        if (path.empty()) return false;
        a.files = {path};
        a.extension = type;
        return true;
    }

    std::deque<std::optional<answer_type>> answers_;
    VSTGUI::CNewFileSelector::Provider previous_;
};

}  // namespace zt1::test
