#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include "platform/vstgui/font_faces.h"

namespace {

// Cairo and fontconfig keep one cached pattern per font face for the whole
// process; release them at the end so the leak checker sees only our leaks.
class CairoStaticData : public ::testing::Environment {
public:
    void TearDown() override
    {
        VSTGUI::releaseFontFaces();
        cairo_debug_reset_static_data();
        FcFini();
    }
};

[[maybe_unused]] const auto* const registered = ::testing::AddGlobalTestEnvironment(new CairoStaticData);

}  // namespace
