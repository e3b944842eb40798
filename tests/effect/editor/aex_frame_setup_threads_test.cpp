// After Effects' frame set-up on a render thread against the open editor on
// the host's main thread: the editor's edits and the parameter-change command
// (the host's value read in, the editor's changes written back) run while the
// render thread pushes each frame's values and rebuilds the table. The real
// component, registered in the adapter's registry behind sequence data as
// the host holds it. Built with ThreadSanitizer, which sees a value written
// on one thread and read on the other with nothing ordering them.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <deque>
#include <string>
#include <thread>
#include <vector>

#include "aex_plugins/aex_commands.h"
#include "aex_plugins/aex_component_registry.h"
#include "aex_plugins/aex_host_interface.h"
#include "aex_plugins/aex_param_mapping.h"
#include "aex_plugins/aex_sequence_data.h"
#include "framework/cparameter_continuous_v1.h"
#include "platform/vstgui/cscroll_view.h"
#include "platform/aesdk/ae_constants.h"
#include "platform/aesdk/aegp_suites.h"
#include "platform/aesdk/pf_out_data.h"
#include "platform/aesdk/pf_suites.h"
#include "platform/aesdk/sp_basic_suite.h"
#include "tests/effect/editor/editor_session.h"

namespace zt1 {

// The adapter's own set-up makes no components here.
icomponent_v1* aex_create_component() { return nullptr; }

namespace {

// The host's side of what the commands reach: one handle (the sequence
// data) and an effect reference that gives no effect, so nothing is written
// to streams. The handle points at its block pointer, as the host's do.
struct sequence_handle {
    void* block = nullptr;
    A_u_long size = 0;
};

sequence_handle* as_sequence(PF_Handle h) { return reinterpret_cast<sequence_handle*>(h); }

const PF_HandleSuite2 handle_suite = {
    [](A_u_long) -> PF_Handle { return nullptr; },
    [](PF_Handle h) -> void* { return *h; },
    [](PF_Handle) {},
    [](PF_Handle) {},
    [](PF_Handle h) -> A_u_long { return as_sequence(h)->size; },
    [](A_u_long, PF_Handle*) -> PF_Err { return PF_Err_OUT_OF_MEMORY; },
};
const AEGP_PFInterfaceSuite1 no_effects = {nullptr};

SPBasicSuite basic_suite = {
    [](const char* name, A_long version, const void** suite) -> A_Err {
        if (std::strcmp(name, kPFHandleSuite) == 0 && version == kPFHandleSuiteVersion2) {
            *suite = &handle_suite;
        } else if (std::strcmp(name, kAEGPPFInterfaceSuite) == 0 && version == kAEGPPFInterfaceSuiteVersion1) {
            *suite = &no_effects;
        } else {
            return 1;
        }
        return kSPNoError;
    },
    [](const char*, A_long) -> A_Err { return kSPNoError; },
};

// The parameter list a command receives: slot 0 is the layer, then one
// definition per component parameter as parameter set-up declared it.
struct host_params {
    std::deque<PF_ParamDef> defs;
    std::deque<std::string> texts;
    std::vector<PF_ParamDef*> list{nullptr};

    explicit host_params(icomponent_v1& component)
    {
        for (std::int32_t i = 0; i < component.get_parameter_count(); ++i) {
            PF_ParamDef& def = defs.emplace_back();
            std::string& text = texts.emplace_back();
            EXPECT_TRUE(aex_declare_param(*component.get_parameter_by_index(i), i, def, text));
            list.push_back(&def);
        }
    }
    PF_ParamDef& named(const char* name)
    {
        for (PF_ParamDef& def : defs) {
            if (std::strcmp(def.name, name) == 0) return def;
        }
        ADD_FAILURE() << "no host parameter " << name;
        return defs.front();
    }
    PF_ParamDef** data() { return list.data(); }
};

class AexFrameSetupThreads : public test::editor_session {
protected:
    void SetUp() override
    {
        editor_session::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The component as the adapter's sequence set-up leaves it: on the
        // adapter's host object, registered, its id in the sequence data.
        aex_host = std::make_shared<aex_host_interface>(component);
        component->attach_host(aex_host);
        aex_sequence_header header;
        header.id = aex_component_registry::instance().add_new(component);
        block.resize(aex_sequence_header_size);
        aex_write_sequence_header(block.data(), header);
        sequence.block = block.data();
        sequence.size = A_u_long(block.size());

        in.effect_ref = reinterpret_cast<PF_ProgPtr>(&sequence);
        in.appl_id = PF_APPL_ID_AFTER_EFFECTS;
        in.num_params = component->get_parameter_count() + 1;
        in.sequence_data = reinterpret_cast<PF_Handle>(&sequence);
        in.pica_basicP = &basic_suite;
    }
    void TearDown() override
    {
        editor_session::TearDown();
        while (aex_component_registry::instance().take_first()) {}
    }

    std::shared_ptr<cparameter_continuous_v1> parameter(const char* name)
    {
        return std::dynamic_pointer_cast<cparameter_continuous_v1>(component->get_parameter_by_name(name));
    }
    // The host's parameter-change command as the entry point runs it: the
    // changed value read in, then every value the editor changed written back.
    void user_changed(host_params& params, PF_ParamDef& changed)
    {
        PF_OutData out{};
        EXPECT_EQ(aex_read_param(&in, &changed), PF_Err_NONE);
        EXPECT_EQ(aex_write_changed_params(&in, &out, params.data()), PF_Err_NONE);
    }

    std::shared_ptr<aex_host_interface> aex_host;
    std::vector<std::uint8_t> block;
    sequence_handle sequence;
    PF_InData in{};
};

TEST_P(AexFrameSetupThreads, FrameSetUpRunsWhileTheEditorEditsAndTheHostChangesValues)
{
    ASSERT_NO_FATAL_FAILURE(open_editor());
    auto angle = parameter(lumivex::angle_name);
    auto hue = parameter(lumivex::hue_name);
    ASSERT_NE(angle, nullptr);
    ASSERT_NE(hue, nullptr);
    host_params main_params(*component);
    host_params frame_params(*component);

    std::atomic<bool> stop{false};
    std::atomic<int> frames{0};
    std::atomic<int> failures{0};
    // The render thread: each frame's own values pushed, the table rebuilt.
    std::thread renders([&] {
        PF_InData frame_in = in;
        PF_ParamDef& frame_angle = frame_params.named(lumivex::angle_name);
        PF_ParamDef& frame_chroma = frame_params.named(lumivex::chroma_name);
        for (int i = 0; !stop || frames < 50; ++i) {
            frame_angle.u.fs_d.value = (i * 11) % 360;
            frame_chroma.u.fs_d.value = 60 + i % 80;
            if (aex_frame_setup(&frame_in, frame_params.data()) != PF_Err_NONE) ++failures;
            if (aex_frame_setdown(&frame_in) != PF_Err_NONE) ++failures;
            ++frames;
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
    });
    // The main thread: the editor's rounds, with edits and host changes between them.
    PF_ParamDef& host_hue = main_params.named(lumivex::hue_name);
    for (int round = 0; round < 60 || frames < 50; ++round) {
        angle->set_value(static_cast<float>((round * 13) % 360), false);
        if (round % 3 == 0) {
            host_hue.u.fs_d.value = 40 + round % 120;
            user_changed(main_params, host_hue);
        }
        if (!ui->idle()) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    stop = true;
    renders.join();
    EXPECT_EQ(failures, 0);
    EXPECT_GE(frames, 50);

    // Both roads still carry values once the render thread is gone.
    host_hue.u.fs_d.value = 77;
    user_changed(main_params, host_hue);
    EXPECT_FLOAT_EQ(hue->get_value(), 77);
    angle->set_value(123, false);
    user_changed(main_params, host_hue);
    EXPECT_DOUBLE_EQ(main_params.named(lumivex::angle_name).u.fs_d.value, 123) << "the edit written back";
}

LUMIVEX_WINDOW_MODES(AexFrameSetupThreads);

}  // namespace
}  // namespace zt1
