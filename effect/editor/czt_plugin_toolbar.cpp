// Construction, copying and the small shared helpers of the toolbar.
#include "effect/editor/czt_plugin_toolbar.h"

#include "effect/controls/ccached_nine_part_tiled_bitmap.h"
#include "effect/controls/czt_bitmap.h"
#include "effect/controls/czt_button.h"
#include "framework/get_utils.h"
#include "framework/window.h"
#include "platform/vstgui/cframe.h"
#include "platform/vstgui/cnine_part_tiled_bitmap.h"
#include "platform/vstgui/coption_menu.h"
#include "platform/vstgui/ctext_edit.h"
#include "platform/vstgui/cvstgui_timer.h"
#include "platform/vstgui/generic_option_menu_theme.h"

namespace zt1 {

using namespace VSTGUI;

namespace {

// Only the sizes count here, since layoutViews moves every button; the LUT button is two ordinary
// buttons wide, 46 against 23 points.
const CRect button_size(0, 0, 23, 22);
const CRect lut_button_size(0, 0, 46, 22);
// Three points kept on each side of the panel pictures, so their corners stay unscaled while the
// rest is tiled.
const CNinePartTiledDescription panel_margins(3, 3, 3, 3);

// Language 0 when there is no component or its host is null.
int language_of(const std::shared_ptr<icomponent_v1>& component)
{
    if (!component) return 0;
    const auto host = component->get_host();
    return host ? host->get_language() : 0;
}

// Arial, 12 points, bold: the name field's text and the option menus' entries.
SharedPointer<CFontDesc> toolbar_font() { return makeOwned<CFontDesc>("Arial", 12, kBoldFace); }

// The look of every option menu of the editor, one for the process; the kit
// takes a copy of it.
GenericOptionMenuTheme* option_menu_theme()
{
    // Built by the lambda on the first call only; every later call returns the same object.
    static GenericOptionMenuTheme theme = [] {
        GenericOptionMenuTheme t;
        t.font = toolbar_font();
        t.backgroundColor = CColor(47, 47, 47, 252);
        t.textColor = CColor(200, 200, 200, 235);
        t.selectedTextColor = CColor(100, 100, 100, 255);
        t.selectedBackgroundColor = CColor(0, 0, 0, 255);
        t.disabledTextColor = CColor(150, 150, 150, 255);
        t.titleTextColor = CColor(100, 100, 100, 255);
        t.separatorColor = CColor(100, 100, 100, 255);
        t.inset = CPoint(6, 6);
        t.menuAnimationTime = 240;
        return t;
    }();
    return &theme;
}

// One of the editor's pictures at that scale factor (pixels per point).
SharedPointer<CBitmap> picture(const char* name, double scaleFactor)
{
    // With a scale factor of 2.0, a picture 46 pixels wide measures 23 points; the undo and redo
    // icons use 1.0.
    return makeOwned<CZTBitmap>(CResourceDescription(name), scaleFactor);
}

// Cached nine-part backgrounds: prepare_panel in layoutViews renders them at the panel's size
// before the children are placed.
SharedPointer<CBitmap> panel_background(const char* name)
{
    return makeOwned<CCachedNinePartTiledBitmap>(
        makeOwned<CNinePartTiledBitmap>(CResourceDescription(name), panel_margins));
}

// The view keeps its own reference of each child; the member keeps one more.
void add_to(CViewContainer* panel, CView* child)
{
    child->remember();
    panel->addView(child);
}

}  // namespace

// language_ is read once here, so the toolbar keeps that language for its whole life.
CZTPluginToolbar::CZTPluginToolbar(const CRect& size, CFrame* frame, const std::shared_ptr<icomponent_v1>& component,
                                   const std::shared_ptr<window>& editor_window)
    : CAutoLayoutContainerView(size)
    , preset_manager(component)
    , language_(language_of(component))
    , frame_(frame)
    , component_(component)
    , window_(editor_window)
{
    const CCoord width = size.getWidth();
    const CCoord height = size.getHeight();
    // The preset controls must come before the edit buttons, since addEditButtons puts its buttons
    // into the bottomPanel_ that addPresetControls creates.
    addTopPanel(width, height);
    addPresetControls(width, height);
    addEditButtons(component);

    // The toolbar is the timer's target, so its ticks arrive through notify; the interval is
    // integer milliseconds, e.g. an idleRate of 30 gives 1000 / 30 = 33 ms, and true starts it at
    // once.
    timer_ = makeOwned<CVSTGUITimer>(static_cast<CBaseObject*>(this),
                                     static_cast<std::uint32_t>(1000 / CView::idleRate), true);
}

void CZTPluginToolbar::set_tooltip(CView* view, const char* text) const
{
    // The size + 1 stores the terminating null along with the text.
    const std::string tip = localize(text);
    view->setAttribute(kCViewTooltipAttribute, static_cast<std::uint32_t>(tip.size() + 1), tip.c_str());
}

SharedPointer<CZTButton> CZTPluginToolbar::make_button(const CRect& rect, std::int32_t style, const char* background,
                                                       const char* icon, double iconScale)
{
    // Tag -1 for every button: valueChanged tells them apart by comparing pointers, and this
    // toolbar is each button's listener.
    auto button = makeOwned<CZTButton>(rect, this, -1, style, background);
    button->setIcon(picture(icon, iconScale));
    return button;
}

void CZTPluginToolbar::addTopPanel(CCoord width, CCoord height)
{
    // The top half of the toolbar; with 64 points of height it spans 0 to 32, and the bottom panel
    // spans 32 to 64.
    topPanel_ = makeOwned<CViewContainer>(CRect(0, 0, width, height / 2));
    topPanel_->setBackground(panel_background("panel_top.png"));
    add_to(this, topPanel_);

    const auto logo = picture("logo_small.png", 2.0);
    // Sized in points from the picture at scale 2.0; layoutViews moves it but keeps this size.
    logoView_ = makeOwned<CView>(CRect(0, 0, logo->getWidth(), logo->getHeight()));
    logoView_->setBackground(logo);
    add_to(topPanel_, logoView_);

    helpButton_ = make_button(button_size, CTextButton::kKickStyle, "button.png", "help.png", 2.0);
    set_tooltip(helpButton_, "{en:Open Manual}{de:Handbuch öffnen}");
    add_to(topPanel_, helpButton_);
}

void CZTPluginToolbar::addPresetControls(CCoord width, CCoord height)
{
    bottomPanel_ = makeOwned<CViewContainer>(CRect(0, height / 2, width, height));
    bottomPanel_->setBackground(panel_background("panel_first.png"));
    add_to(this, bottomPanel_);

    auto font = toolbar_font();
    // Without a frame the option menu theme is not installed.
    if (frame_) frame_->getPlatformFrame()->setupGenericOptionMenu(true, option_menu_theme());

    const auto menuImage = picture("preset_menu.png", 2.0);
    const auto menuClickedImage = picture("preset_menu_clicked.png", 2.0);
    presetMenu_ = makeOwned<COptionMenu>(CRect(0, 0, menuImage->getWidth(), menuImage->getHeight()), this, -1,
                                         menuImage, menuClickedImage);
    // Only the name field over the menu shows text.
    presetMenu_->setFontColor(CColor(255, 255, 255, 0));
    // Filled before the menu joins the panel; if listing fails, a box appears and the menu keeps
    // just "Preset:" and the separator.
    updatePresetMenu();
    set_tooltip(presetMenu_, "{en:Select preset}{de:Preset auswählen}");
    add_to(bottomPanel_, presetMenu_);

    // Starts at the menu's full rectangle; layoutViews then narrows it to leave the arrow free,
    // and its transparent frame and back let the menu picture show through.
    nameField_ = makeOwned<CTextEdit>(presetMenu_->getViewSize(), this, -1, "Preset:");
    nameField_->setTextInset(CPoint(5, 0));
    nameField_->setFrameColor(CColor(255, 255, 255, 0));
    nameField_->setBackColor(CColor(255, 255, 255, 0));
    nameField_->setFontColor(CColor(100, 100, 100, 255));
    nameField_->setHoriAlign(kLeftText);
    nameField_->setFont(font);
    add_to(bottomPanel_, nameField_);

    saveButton_ = make_button(button_size, CTextButton::kKickStyle, "button.png", "save.png", 2.0);
    saveButton_->setWantsFocus(false);
    set_tooltip(saveButton_, "{en:Save preset}{de:Preset speichern}");
    add_to(bottomPanel_, saveButton_);

    deleteImage_ = picture("delete.png", 2.0);
    deleteDisabledImage_ = picture("delete_disabled.png", 2.0);
    deleteButton_ = makeOwned<CZTButton>(button_size, this, -1, CTextButton::kKickStyle, "button.png");
    // Delete starts disabled, with its dimmed icon and no mouse; setDeleteEnabled turns it on once
    // a preset has been chosen.
    deleteButton_->setIcon(deleteDisabledImage_);
    deleteButton_->setMouseEnabled(false);
    set_tooltip(deleteButton_, "{en:Delete current preset}{de:Ausgewähltes Preset löschen}");
    add_to(bottomPanel_, deleteButton_);
}

void CZTPluginToolbar::addEditButtons(const std::shared_ptr<icomponent_v1>& component)
{
    void* exporter = nullptr;
    // Both a true answer and a non-null interface are needed; write_lut asks again when the export
    // runs.
    if (component && component->query_interface("lut_exporter", &exporter) && exporter) {
        exportButton_ = make_button(lut_button_size, CTextButton::kKickStyle, "button_lut.png", "lut_export.png", 2.0);
        set_tooltip(exportButton_, "{en:Export LUT}{de:LUT exportieren}");
        add_to(bottomPanel_, exportButton_);
    }

    undoButton_ = make_button(button_size, CTextButton::kKickStyle, "button.png", "step_back.png", 1.0);
    // Undo and redo start hidden but are still placed by layoutViews.
    undoButton_->setVisible(false);
    set_tooltip(undoButton_, "{en:Undo of last change}{de:Zurücksetzen der letzten Änderung}");
    add_to(bottomPanel_, undoButton_);

    redoButton_ = make_button(button_size, CTextButton::kKickStyle, "button.png", "step_forward.png", 1.0);
    redoButton_->setVisible(false);
    set_tooltip(redoButton_, "{en:Redo of last change}{de:Wiederherstellen der letzten Änderung}");
    add_to(bottomPanel_, redoButton_);

    resetAndCloseButton_ = make_button(button_size, CTextButton::kKickStyle, "button.png", "close.png", 2.0);
    set_tooltip(resetAndCloseButton_, "{en:Reset and close GUI}{de:Zurücksetzen und GUI-Fenster schließen}");
    add_to(bottomPanel_, resetAndCloseButton_);

    resetButton_ = make_button(button_size, CTextButton::kKickStyle, "button.png", "reset.png", 2.0);
    set_tooltip(resetButton_, "{en:Reset}{de:Zurücksetzen}");
    add_to(bottomPanel_, resetButton_);

    // On means the effect is on; the first tick takes the component's value.
    if (component && component->has_bypass_parameter()) {
        // On-off style keeps a state: a value below 0.5 means bypassed, which switchBypass and the
        // timer tick both read.
        bypassButton_ = make_button(button_size, CTextButton::kOnOffStyle, "button.png", "bypass.png", 2.0);
        set_tooltip(bypassButton_, "{en:Bypass effect}{de:Effekt ausschalten}");
        add_to(bottomPanel_, bypassButton_);
    }
}

// Member-wise: the SharedPointers add references to the same children, bitmaps, frame and timer,
// and the weak references and callbacks are copied as they are.
CZTPluginToolbar::CZTPluginToolbar(const CZTPluginToolbar& other) = default;

// The members give back their references; the kit stops the timer aimed at
// this toolbar when its base goes.
CZTPluginToolbar::~CZTPluginToolbar() = default;

CMessageResult CZTPluginToolbar::notify(CBaseObject* sender, IdStringPtr message)
{
    // The null check keeps a toolbar with no timer from treating a null sender as its own timer.
    if (sender != nullptr && sender == timer_.get()) {
        runTimerTick();
        return kMessageNotified;
    }
    return CViewContainer::notify(sender, message);
}

CView* CZTPluginToolbar::newCopy() const { return new CZTPluginToolbar(*this); }

// Which parameter changed and where the change came from are ignored; any change disables delete.
void CZTPluginToolbar::on_parameter_changed(std::shared_ptr<iparameter_v1>, bool) { setDeleteEnabled(false); }

void CZTPluginToolbar::setDeleteEnabled(bool enabled)
{
    // The dirty flag makes the new icon get drawn.
    if (!deleteButton_) return;
    deleteButton_->setIcon(enabled ? deleteImage_ : deleteDisabledImage_);
    deleteButton_->setMouseEnabled(enabled);
    deleteButton_->setDirty(true);
}

// Uses the language captured at construction.
std::string CZTPluginToolbar::localize(const std::string& text) const { return get_utils()->localize(language_, text); }

bool CZTPluginToolbar::showMessage(const std::string& text, const std::string& secondButton)
{
    // The component only supplies the caption, which is empty once it is gone.
    const auto owner = component_.lock();
    // Without its window the box still asks, over no parent.
    HWND parent = nullptr;
    if (const auto w = window_.lock()) parent = w->get_native_handle();
    return get_utils()->message_box_ok(parent, owner ? owner->get_name() : std::string(), text, secondButton);
}

}  // namespace zt1
