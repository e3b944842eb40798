// The OpenFX editor's preview worker on the real component beside the real
// editor: the worker sets up and renders passes while the editor's thread
// edits values and shows each result, in the order of the adapter's rounds
// (a pass handed over, then the queued results shown, then the view's idle).
// Built with ThreadSanitizer, which sees a parameter or a display image
// touched by both threads with nothing ordering them.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "framework/chost_v1.h"
#include "framework/cparameter_continuous_v1.h"
#include "platform/vstgui/cscroll_view.h"
#include "ofx_plugins/ofx_preview_worker.h"
#include "tests/effect/editor/editor_session.h"

namespace zt1 {

// The adapter's instances are not made here.
icomponent_v1* ofx_create_component() { return nullptr; }

namespace {

// The adapter's host object adds no lock of its own to the events: this one
// only counts the results shown (posted on the editor's thread alone).
class counting_host : public chost_v1 {
public:
    using chost_v1::chost_v1;
    void post_event(host_event event) override
    {
        if (event.type == event_render) ++shown;
        if (event.type == event_render_setdown) ++set_down;
        chost_v1::post_event(event);
    }
    std::atomic<std::size_t> shown{0}, set_down{0};
};

class OfxPreviewThreads : public test::editor_session {
protected:
    void SetUp() override
    {
        editor_session::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ofx_host = std::make_shared<counting_host>(component);
        component->attach_host(ofx_host);
        // Large enough that the editor's thread edits and shows while a pass
        // runs, small enough for many passes.
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                float* p = &pixels[static_cast<std::size_t>((y * width + x) * 4)];
                p[0] = float(x) / width;
                p[1] = float(y) / height;
                p[2] = 0.5f;
                p[3] = 1.0f;
            }
        }
        state.host = ofx_host;
        state.component = component;
        state.source = {reinterpret_cast<unsigned char*>(pixels.data()), {0, 0, width, height}, width * 16, rgba_float};
    }

    std::shared_ptr<cparameter_continuous_v1> parameter(const char* name)
    {
        return std::dynamic_pointer_cast<cparameter_continuous_v1>(component->get_parameter_by_name(name));
    }

    static constexpr int width = 360, height = 240;
    std::shared_ptr<counting_host> ofx_host;
    std::vector<float> pixels = std::vector<float>(width * height * 4);
    ofx_preview_state state;
};

TEST_P(OfxPreviewThreads, TheWorkerRendersWhileTheEditorThreadEditsAndShowsEachResult)
{
    ASSERT_NO_FATAL_FAILURE(open_editor());
    auto angle = parameter(lumivex::angle_name);
    auto hue = parameter(lumivex::hue_name);
    ASSERT_NE(angle, nullptr);
    ASSERT_NE(hue, nullptr);

    constexpr std::size_t wanted = 30;
    {
        ofx_preview_worker_thread worker(state);
        bool first = true;
        // Only against a hang: the rounds end when the results are in.
        const auto end = clock::now() + std::chrono::minutes(5);
        for (int round = 0; ofx_host->shown < wanted && clock::now() < end; ++round) {
            // An edit on most rounds; a drag's reduced passes alternate with full ones.
            if (round % 4 != 3) {
                angle->set_value(static_cast<float>((round * 7) % 360), false);
                hue->set_value(static_cast<float>(50 + round % 100), false);
            }
            const bool editing = (round / 8) % 2 == 0;
            if (first || (!state.request && ofx_host->has_pending_changes())) {
                state.ask(first || !editing, !first && editing);
                first = false;
            }
            ofx_run_ui_tasks(state.queue_mutex, state.tasks);
            ASSERT_TRUE(ui->idle());
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ofx_run_ui_tasks(state.queue_mutex, state.tasks);
    EXPECT_GE(ofx_host->shown, wanted) << "results shown on the editor's thread";
    EXPECT_EQ(ofx_host->shown, ofx_host->set_down);
    EXPECT_TRUE(state.reduced_set.complete()) << "reduced passes ran too";
}

LUMIVEX_WINDOW_MODES(OfxPreviewThreads);

}  // namespace
}  // namespace zt1
