// Values a host thread sets while the real editor is open: they reach the
// controls on the editor's own thread, at its next idle, and never sooner.
// Built once more with ThreadSanitizer, which sees any control touched from
// the host thread.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cmath>
#include <functional>
#include <latch>
#include <optional>
#include <string>
#include <thread>
#include <vector>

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

// A continuous parameter that can hold one thread inside a read: the read,
// on the thread that asked for the hold, is taken and then handed back only
// when the test lets go, as a thread the scheduler stops there would hand it
// back.
class held_parameter : public cparameter_continuous_v1 {
public:
    using cparameter_continuous_v1::cparameter_continuous_v1;
    // On the calling thread: its next read of the value that finds this value.
    void hold_next_read_of(float value)
    {
        held_value = value;
        held_what = held_read::value;
        held_thread = std::this_thread::get_id();
    }
    // On the calling thread: its next read of the id.
    void hold_next_id_read()
    {
        held_what = held_read::id;
        held_thread = std::this_thread::get_id();
    }
    parameter_descriptor get_descriptor() override
    {
        const parameter_descriptor d = cparameter_continuous_v1::get_descriptor();
        if (held_here() && held_what == held_read::value && d.value.f == held_value) hold();
        return d;
    }
    object_id get_id() override
    {
        if (held_here() && held_what == held_read::id) hold();
        return cparameter_continuous_v1::get_id();
    }
    // The held thread goes on; once only, however often called.
    void release()
    {
        if (!released.exchange(true)) let_go.count_down();
    }
    std::latch reached{1};

private:
    enum class held_read { value, id };
    bool held_here() const { return held_thread.load() == std::this_thread::get_id(); }
    void hold()
    {
        held_thread = std::thread::id();
        reached.count_down();
        let_go.wait();
    }
    std::latch let_go{1};
    std::atomic<bool> released{false};
    std::atomic<std::thread::id> held_thread;
    // Read only by the thread held_thread names.
    held_read held_what = held_read::value;
    float held_value = 0;
};

// Runs its work when the scope ends, also when an assertion leaves early.
class at_end {
public:
    explicit at_end(std::function<void()> work) : work(std::move(work)) {}
    ~at_end() { work(); }

private:
    std::function<void()> work;
};

// The product with a held parameter in place of its hue, of the same range.
// The editor finds its parameters through the component's list; the table
// still reads the hue the product made, and no test here renders.
class held_hue_component : public lumivex {
public:
    void create_parameters() override
    {
        lumivex::create_parameters();
        const std::weak_ptr<icomponent_v1> owner = weak_from_this();
        for (auto& p : parameters) {
            if (p->get_name() != hue_name) continue;
            const parameter_descriptor d = p->get_descriptor();
            held_hue = std::make_shared<held_parameter>(owner, hue_name, d.min.f, d.max.f, d.default_value.f);
            p = held_hue;
        }
    }
    std::shared_ptr<held_parameter> held_hue;
};

// Hears what the editor tells its listeners while in scope.
class heard_changes final : public iparameter_change_listener_v1 {
public:
    explicit heard_changes(cview_v1& view) : view(view) { view.add_parameter_change_listener(this); }
    ~heard_changes() { view.remove_parameter_change_listener(this); }
    void on_parameter_changed(std::shared_ptr<iparameter_v1> parameter, bool) override
    {
        names.push_back(parameter->get_name());
        values.push_back(parameter->get_descriptor().value.f);
    }
    std::vector<std::string> names;
    // What each listener call read from the parameter.
    std::vector<float> values;

private:
    cview_v1& view;
};

class EditorThreads : public zt1::test::editor_session {
protected:
    // The component of held_hue_component in place of the product's, attached
    // as SetUp attaches that one.
    std::shared_ptr<held_parameter> use_held_hue()
    {
        auto held = std::make_shared<held_hue_component>();
        host = std::make_shared<test::editor_host>(std::weak_ptr<icomponent_v1>(held));
        held->attach_host(host);
        held->theme_server_base_url = server.base_url();
        component = held;
        return held->held_hue;
    }
    std::shared_ptr<window> make_editor_window()
    {
        return get_window_class("zt_icon")->create_window(ui->get_preferred_size(), "Zentaro - Lumivex", nullptr);
    }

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

// A host thread's change kept for the editor's next idle goes with the view
// when the editor closes and is dropped first. One host thread sets values
// all the while; another is held inside the open view on its way to keep a
// change of the hue, and let go only once the next view is open: the new
// view shows the values of its opening and hears of no change at its idles.
TEST_P(EditorThreads, AHostThreadSetsValuesWhileTheEditorClosesAndIsDropped)
{
    const auto hue = use_held_hue();
    ASSERT_NE(hue, nullptr);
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
    host_thread held([&](const std::atomic<bool>&) {
        hue->hold_next_id_read();
        hue->set_value(10, true);
    });
    const at_end let_go([&] { hue->release(); });
    hue->reached.wait();
    idle_for(std::chrono::milliseconds(40));
    // The component drops the closed view for a new one while the host
    // threads may still be inside the old one.
    ui->close();
    ui = component->create_ui();
    editor_window.reset();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    renders.join();
    ASSERT_GE(last.load(), 0);

    editor_window = make_editor_window();
    ASSERT_TRUE(ui->open(editor_window));
    heard_changes heard(*ui);
    hue->release();
    held.join();
    for (int round = 0; round < 3; ++round) ASSERT_TRUE(ui->idle());
    EXPECT_EQ(heard.names, std::vector<std::string>()) << "a change the dropped view kept reached the new one";
    EXPECT_NEAR(shown(lumivex::angle_name), static_cast<float>(last.load()), 0.5);
    EXPECT_NEAR(shown(lumivex::hue_name), 10, 0.01);
}

// A change a host thread left for the next idle, and the editor closed
// before that idle: when the same view opens again it shows every value at
// its opening, and its idles tell the listeners of no change.
TEST_P(EditorThreads, AChangeKeptBeforeTheEditorClosesIsNotHeardWhenItOpensAgain)
{
    ASSERT_NO_FATAL_FAILURE(open_editor());
    auto hue = parameter(lumivex::hue_name);
    ASSERT_NE(hue, nullptr);
    std::thread([&] { hue->set_value(30, true); }).join();
    ui->close();
    editor_window = make_editor_window();
    ASSERT_TRUE(ui->open(editor_window));
    EXPECT_NEAR(shown(lumivex::hue_name), 30, 0.01) << "shown at the opening";
    heard_changes heard(*ui);
    for (int round = 0; round < 3; ++round) ASSERT_TRUE(ui->idle());
    EXPECT_EQ(heard.names, std::vector<std::string>()) << "a change kept before the close was told again";
}

// The editor's own edit comes between a host thread's change of the same
// parameter and that change reaching the view: the host thread is held in
// any read of the value it set, where the view would read it to keep it.
// The edit stays shown, and the control and the listeners show what the
// parameter holds.
TEST_P(EditorThreads, AnEditThatOvertakesAHostThreadsChangeStaysShown)
{
    const auto hue = use_held_hue();
    ASSERT_NE(hue, nullptr);
    ASSERT_NO_FATAL_FAILURE(open_editor());
    heard_changes heard(*ui);
    host_thread sets([&](const std::atomic<bool>&) {
        hue->hold_next_read_of(10);
        hue->set_value(10, true);
    });
    const at_end let_go([&] { hue->release(); });
    // Until the host thread is held in its read, or done without one.
    while (!hue->reached.try_wait() && !sets.is_finished()) std::this_thread::yield();
    hue->set_value(90, false);
    EXPECT_NEAR(shown(lumivex::hue_name), 90, 0.01) << "after the editor thread's edit";
    hue->release();
    sets.join();
    ASSERT_TRUE(ui->idle());
    EXPECT_EQ(value_of(lumivex::hue_name), 90);
    EXPECT_NEAR(shown(lumivex::hue_name), 90, 0.01) << "after the next idle";
    ASSERT_FALSE(heard.values.empty());
    EXPECT_EQ(heard.values.back(), 90);
}

// The user holds a control still while a host thread changes its parameter:
// the change waits while the control is held and shows when it is let go.
// Where the user moves the control after that change, the user's value is
// the last change and stays.
struct held_control_row {
    const char* control;
    const char* name;
    // From the press, in points: where the user holds the control, and where
    // the user moves it after the host's change (or nowhere).
    VSTGUI::CPoint hold;
    std::optional<VSTGUI::CPoint> then;
};
const held_control_row held_rows[] = {
    {"Hue slider held", lumivex::hue_name, {20, 0}, std::nullopt},
    {"Hue slider moved after the change", lumivex::hue_name, {20, 0}, VSTGUI::CPoint{60, 0}},
    {"wheel held", lumivex::angle_name, {0, 60}, std::nullopt},
    {"wheel moved after the change", lumivex::angle_name, {0, 60}, VSTGUI::CPoint{60, 60}},
};

TEST_P(EditorThreads, AHostThreadsChangeToAHeldControlShowsWhenItIsLetGo)
{
    constexpr float host_value = 150;
    for (const held_control_row& row : held_rows) {
        SCOPED_TRACE(row.control);
        ASSERT_NO_FATAL_FAILURE(open_editor());
        const bool slider = std::string(row.name) == lumivex::hue_name;
        VSTGUI::CPoint press_at;
        if (slider) {
            scroll_side_panel_down();
            CZTRoundedGreySlider* hue = ui->get_sliders()[0];
            press_at = in_frame(hue, hue->calculateHandleRect(hue->getValueNormalized()).getCenter());
        } else {
            press_at = centre_of(ui->get_color_wheel());
        }
        const auto at = [&](VSTGUI::CPoint offset) {
            return VSTGUI::CPoint(press_at.x + offset.x, press_at.y + offset.y);
        };
        move_to(press_at);
        press(press_at);
        move_to(at(row.hold));
        idle_for(std::chrono::milliseconds(30));
        const float held = shown(row.name);
        ASSERT_GT(std::fabs(held - host_value), 5);

        auto changed = parameter(row.name);
        std::thread([&] { changed->set_value(host_value, true); }).join();
        idle_for(std::chrono::milliseconds(30));
        EXPECT_EQ(shown(row.name), held) << "moved while held";
        VSTGUI::CPoint let_go = at(row.hold);
        if (row.then) {
            let_go = at(*row.then);
            move_to(let_go);
            idle_for(std::chrono::milliseconds(30));
        }
        release(let_go);
        idle_for(std::chrono::milliseconds(30));

        if (row.then) {
            EXPECT_GT(std::fabs(value_of(row.name) - host_value), 5) << "the user's move came last";
        } else {
            EXPECT_EQ(value_of(row.name), host_value);
        }
        EXPECT_NEAR(shown(row.name), value_of(row.name), 0.5) << "the control shows what its parameter holds";
        ui->close();
        ui.reset();
        editor_window.reset();
    }
}

// A host thread asks whether the editor is open (as a state load and a render
// ask) all the while the editor's thread opens it, the user closes its window
// and the editor closes. The answers, counted per step, are those of each
// step once it is done: the answers while a step is under way are not judged.
TEST_P(EditorThreads, AHostThreadAsksWhetherTheEditorIsOpenWhileItOpensAndCloses)
{
    struct step {
        const char* name;
        bool settled;
        bool open;
    };
    constexpr step steps[] = {
        {"made", true, false},        {"opening", false, false},
        {"open", true, true},         {"closed by the user", false, false},
        {"window gone", true, false}, {"closing", false, false},
        {"closed", true, false},
    };
    constexpr int count = static_cast<int>(std::size(steps));
    ui = component->create_ui();
    const std::shared_ptr<lumivex_ui> view = ui;
    std::atomic<int> at{0};
    std::array<std::atomic<int>, count> answers{};
    std::array<std::atomic<int>, count> wrong{};
    host_thread asks([&](const std::atomic<bool>& stop) {
        while (!stop) {
            const int before = at.load();
            const bool open = view->is_open();
            if (at.load() != before) continue;
            ++answers[before];
            if (steps[before].settled && open != steps[before].open) ++wrong[before];
        }
    });
    const auto answered = [&](int s) {
        while (answers[s].load() < 20) std::this_thread::yield();
    };
    answered(0);
    at = 1;
    editor_window = make_editor_window();
    ASSERT_TRUE(ui->open(editor_window));
    at = 2;
    answered(2);
    at = 3;
    win32::test::user_close(editor_window->get_native_handle());
    for (int i = 0; i < 200 && ui->is_open(); ++i) {
        ui->idle();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_FALSE(ui->is_open());
    at = 4;
    answered(4);
    at = 5;
    ui->close();
    at = 6;
    answered(6);
    asks.join();
    for (int s = 0; s < count; ++s) EXPECT_EQ(wrong[s].load(), 0) << steps[s].name;
}

LUMIVEX_WINDOW_MODES(EditorThreads);

}  // namespace
