// The LUT export that the export button asks for and the next tick runs.
#include "effect/editor/czt_plugin_toolbar.h"
#include "effect/editor/lut_export_target.h"
#include "effect/lut_exporter.h"
#include "platform/vstgui/cnew_file_selector.h"
#include "theme/lut_argb_dynamic.h"

namespace zt1 {

using namespace VSTGUI;

namespace {

constexpr std::uint32_t exported_edge = 17;

// Writes the component's current table; false when it has none to give or the file was not written.
bool write_lut(icomponent_v1& owner, const lut_export_target& target)
{
    void* answer = nullptr;
    if (!owner.query_interface("lut_exporter", &answer) || answer == nullptr) return false;
    lut_argb_dynamic lut(exported_edge);
    if (!static_cast<lut_exporter*>(answer)->get_lut(&lut)) return false;
    if (target.format == lut_export_format::three_dl) return lut.write_3dl(target.path, "", "");
    return lut.write_cube(target.path, exported_edge, "", "");
}

}  // namespace

void CZTPluginToolbar::exportLut(icomponent_v1& owner)
{
    const auto selector = owned(CNewFileSelector::create(frame_, CNewFileSelector::kSelectSaveFile));
    selector->setTitle(localize("{en:Export LUT}{de:LUT exportieren}"));
    selector->setAllowMultiFileSelection(false);
    const CFileExtension cube("Cube LUT", "cube");
    selector->addFileExtension(cube);
    selector->addFileExtension(CFileExtension("3DL LUT", "3dl"));
    selector->setDefaultExtension(cube);
    // A cancelled dialog shows nothing.
    if (!selector->runModal() || selector->getNumSelectedFiles() == 0) return;

    const CFileExtension* type = selector->getSelectedFileExtension();
    const lut_export_target target =
        choose_lut_export_target(selector->getSelectedFile(0), type ? type->getPattern() : std::string());
    if (!write_lut(owner, target))
        showMessage(localize("{en:Error exporting LUT}{de:Fehler beim Exportieren der LUT}"));
}

}  // namespace zt1
