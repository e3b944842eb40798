// Values a host thread sets while the real editor is open: they reach the
// controls on the editor's own thread, at its next idle, and never sooner.
// Built once more with ThreadSanitizer, which sees any control touched from
// the host thread.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <functional>
#include <thread>

#include "effect/controls/czt_color_wheel_xy_pad.h"
#include "effect/controls/czt_rounded_grey_slider.h"
#include "framework/cparameter_continuous_v1.h"
#include "platform/vstgui/cscroll_view.h"
#include "tests/effect/editor/editor_session.h"

using namespace zt1;

namespace {

// A host's render thread: runs its work and is always joined, also when an
// assertion leaves the test early.
class host_thread {
public:
    explicit host_thread(std::function<void(const std::atomic<bool>& stop)> work)
        : thread([this, work = std::move(work)] {
            work(stop);
            finished = true;
        })
    {}
    ~host_thread() { join(); }
    void join()
    {
        stop = true;
        if (thread.joinable()) thread.join();
    }
    bool is_finished() const { return finished; }

private:
    std::atomic<bool> stop{false};
    std::atomic<bool> finished{false};
    std::thread thread;
};

class EditorThreads : public zt1::test::editor_session {
protected:
    std::shared_ptr<cparameter_continuous_v1> parameter(const char* name)
    {
        return std::dynamic_pointer_cast<cparameter_continuous_v1>(component->get_parameter_by_name(name));
    }
    // What the editor's control of the parameter shows, in the parameter's
    // units. The wheel takes angle and strength back from its handle's
    // rounded place: near the value, not equal.
    float shown(const char* name)
    {
        const std::string n = name;
        if (n == lumivex::angle_name) return ui->get_color_wheel()->getAngle();
        if (n == lumivex::strength_name) return ui->get_color_wheel()->getStrength();
        for (CZTRoundedGreySlider* slider : ui->get_sliders()) {
            if (slider->getTag() == static_cast<std::int32_t>(object_id(name).value()))
                return slider->getValueNormalized() * 200.0f;
        }
        ADD_FAILURE() << "no control for " << name;
        return -1;
    }
};

// Each parameter with the values the host thread sets while the editor idles
// (first + i % span) and the last value it sets once the editor stopped. The
// strength never comes near the wheel's centre, where the angle is lost.
struct host_values {
    const char* name;
    float first;
    int span;
    float last;
};
constexpr host_values host_rows[] = {
    {lumivex::angle_name, 10, 100, 300}, {lumivex::strength_name, 20, 50, 75},   {lumivex::hue_name, 20, 80, 150},
    {lumivex::chroma_name, 100, 50, 40}, {lumivex::luminance_name, 0, 100, 180},
};

TEST_P(EditorThreads, HostThreadValuesReachTheControlsAtTheNextIdle)
{
    ASSERT_NO_FATAL_FAILURE(open_editor());
    std::vector<std::shared_ptr<cparameter_continuous_v1>> parameters;
    for (const host_values& row : host_rows) {
        parameters.push_back(parameter(row.name));
        ASSERT_NE(parameters.back(), nullptr) << row.name;
    }

    std::atomic<bool> first_part_done{false};
    std::atomic<bool> editor_resting{false};
    std::atomic<int> rounds{0};
    host_thread renders([&](const std::atomic<bool>&) {
        for (int i = 0; i < 200 || rounds < 20; ++i) {
            for (std::size_t p = 0; p < parameters.size(); ++p)
                parameters[p]->set_value(host_rows[p].first + static_cast<float>(i % host_rows[p].span), true);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        first_part_done = true;
        while (!editor_resting) std::this_thread::yield();
        for (std::size_t p = 0; p < parameters.size(); ++p) parameters[p]->set_value(host_rows[p].last, true);
    });
    // The editor's loop runs all the while the host thread sets values.
    while (!first_part_done) {
        ASSERT_TRUE(ui->idle());
        ++rounds;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    editor_resting = true;
    renders.join();

    for (const host_values& row : host_rows) {
        EXPECT_EQ(value_of(row.name), row.last) << row.name;
        EXPECT_GT(std::fabs(shown(row.name) - row.last), 2) << row.name << " moved on the host thread";
    }
    ASSERT_TRUE(ui->idle());
    for (const host_values& row : host_rows) EXPECT_NEAR(shown(row.name), row.last, 1) << row.name;
}

TEST_P(EditorThreads, TheEditorThreadShowsItsOwnChangesAtOnceOverAnOlderKeptValue)
{
    ASSERT_NO_FATAL_FAILURE(open_editor());
    auto hue = parameter(lumivex::hue_name);
    ASSERT_NE(hue, nullptr);
    std::thread([&] { hue->set_value(30, true); }).join();
    EXPECT_FLOAT_EQ(shown(lumivex::hue_name), 100);
    // Overtaken on the editor's thread (an edit, an undo, a reset): shown at
    // once, and the next idle does not bring the host's older value back.
    hue->set_value(60, false);
    EXPECT_FLOAT_EQ(shown(lumivex::hue_name), 60);
    ASSERT_TRUE(ui->idle());
    EXPECT_FLOAT_EQ(shown(lumivex::hue_name), 60);
}

TEST_P(EditorThreads, AHostThreadSetsValuesWhileTheEditorClosesAndIsDropped)
{
    ASSERT_NO_FATAL_FAILURE(open_editor());
    auto angle = parameter(lumivex::angle_name);
    ASSERT_NE(angle, nullptr);
    std::atomic<int> last{-1};
    host_thread renders([&](const std::atomic<bool>& stop) {
        for (int i = 0; !stop; ++i) {
            const int value = i % 360;
            angle->set_value(static_cast<float>(value), true);
            last = value;
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
    });
    idle_for(std::chrono::milliseconds(40));
    // The component drops the closed view for a new one while the host
    // thread may still be inside the old one.
    ui->close();
    ui = component->create_ui();
    editor_window.reset();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    renders.join();
    ASSERT_GE(last.load(), 0);
    ASSERT_NO_FATAL_FAILURE(open_editor());
    EXPECT_NEAR(shown(lumivex::angle_name), static_cast<float>(last.load()), 0.5);
}

LUMIVEX_WINDOW_MODES(EditorThreads);

}  // namespace
