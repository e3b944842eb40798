/*
 * Runs a modal chooser for opening files, saving a file or picking a folder, built from the kit's
 * own views. run creates the dialog and this view, and copies the answer out only when the dialog
 * ends with the choose result. The shown folder changes only through navigate, which reads it and
 * refills the list, path field and buttons together. Clicks, list callbacks and frame-level keys
 * all end in navigate, choose or cancel. choose passes paths to finish, which stores the answer,
 * remembers the folder for the next selector and ends the dialog.
 */
#include "platform/vstgui/file_selector_view.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/vstgui/cdraw_context.h"
#include "platform/vstgui/cframe.h"
#include "platform/vstgui/cmodal_dialog.h"
#include "platform/vstgui/coffscreen_context.h"
#include "platform/vstgui/coption_menu.h"
#include "platform/vstgui/cscroll_view.h"
#include "platform/vstgui/ctext_button.h"
#include "platform/vstgui/ctext_edit.h"
#include "platform/vstgui/dialog_glyphs.h"
#include "platform/vstgui/dialog_style.h"
#include "platform/vstgui/dialog_texts.h"
#include "platform/vstgui/file_list_view.h"
#include "platform/vstgui/folder_listing.h"
#include "platform/win32/message_box.h"
#include "platform/win32/text_conversion.h"

namespace VSTGUI {

namespace {

constexpr CCoord kWidth = 600;
constexpr CCoord kHeight = 420;
constexpr CCoord kRow = 26;
constexpr CCoord kLabelWidth = 54;
constexpr CCoord kScrollbarWidth = 10;
// run treats only this end result as a choice; cancel and the dialog's cancel result both use 0.
constexpr std::int32_t kChooseResult = 1;

// The folder of the last choice in this process, where the next selector
// without a folder of its own opens.
std::string& lastFolder() {
    // One static for the whole process, shared by every selector, whatever its style.
    static std::string folder;
    return folder;
}

// The glyph is drawn at the frame's zoom so it stays sharp. If the offscreen cannot be made, the
// button gets no icon.
SharedPointer<CBitmap> parentFolderIcon(double scale) {
    auto offscreen = COffscreenContext::create(nullptr, 16, 16, scale);
    if (!offscreen) return nullptr;
    DialogGlyphs::parentFolder(offscreen, CRect(0, 0, 16, 16), DialogStyle::kText);
    offscreen->endDraw();
    return offscreen->getBitmap();
}

// With a description this gives, for example, "Presets (*.fxp)"; without one it is just the
// pattern.
std::string typeTitle(const CFileExtension& e) {
    return e.getDescription().empty() ? e.getPattern() : e.getDescription() + " (" + e.getPattern() + ")";
}

// A failed text conversion counts as No, so nothing is replaced without an explicit Yes.
bool askToReplace(CModalDialog* dialog, const std::string& title, const std::string& name) {
    std::u16string text, caption;
    if (!utf8_to_utf16(DialogTexts::replaceFile(name), text) || !utf8_to_utf16(title, caption)) return false;
    return MessageBoxW(static_cast<HWND>(dialog->getWindow()), text.c_str(), caption.c_str(),
                       MB_ICONWARNING | MB_YESNO) == IDYES;
}

// The name field tells after every key, so that the choose button follows
// the typed name before it is committed.
class NameField : public CTextEdit {
public:
    NameField(const CRect& size, IControlListener* listener, const std::string& text, std::function<void()> changed)
        : CTextEdit(size, listener, 0, text.c_str()), changed_(std::move(changed)) {}
    // The callback runs only for keys the edit reports as used, so the choose button tracks the
    // text as it is typed.
    std::int32_t onKeyDown(VstKeyCode& code) override {
        const std::int32_t used = CTextEdit::onKeyDown(code);
        if (used == 1 && changed_) changed_();
        return used;
    }

private:
    std::function<void()> changed_;
};

}  // namespace

CRect FileSelectorView::preferredSize() { return CRect(0, 0, kWidth, kHeight); }

// The answer is written only on a choice; closing or cancelling leaves the caller's answer
// untouched and returns false.
bool FileSelectorView::run(const Request& request, Answer& answer) {
    const CRect size = preferredSize();
    auto dialog = owned(new CModalDialog(size, titleFor(request), request.frame));
    auto* view = new FileSelectorView(size, dialog, request);
    dialog->getFrame()->addView(view);
    dialog->setCancelResult(0);
    if (dialog->runModal() != kChooseResult) return false;
    answer = view->getAnswer();
    return true;
}

FileSelectorView::FileSelectorView(const CRect& size, CModalDialog* dialog, Request request)
    : DialogContentView(size, dialog, titleFor(request)), request_(std::move(request)) {
    const CCoord m = DialogStyle::kMargin, w = size.getWidth(), h = size.getHeight();
    const bool saving = request_.style == CNewFileSelector::kSelectSaveFile;
    const bool folders = request_.style == CNewFileSelector::kSelectDirectory;
    // Only the icon uses the zoom, and the icon is never drawn below scale 1.
    const double zoom = dialog && dialog->getFrame() ? dialog->getFrame()->getZoom() : 1;

    // Parent folder and path line.
    const CCoord top = DialogStyle::kTitleHeight + 12;
    parentButton_ = new CTextButton(CRect(m, top, m + kRow, top + kRow), this, 0, nullptr);
    DialogStyle::styleButton(parentButton_, false);
    parentButton_->setIcon(parentFolderIcon(std::max(1.0, zoom)));
    parentButton_->setWantsFocus(false);
    const std::string tip = DialogTexts::parentFolder();
    // The attribute length counts the terminating null as well.
    parentButton_->setAttribute(kCViewTooltipAttribute, static_cast<std::uint32_t>(tip.size() + 1), tip.c_str());
    addView(parentButton_);
    pathField_ = new CTextEdit(CRect(m + kRow + 8, top, w - m, top + kRow), this, 0);
    DialogStyle::styleField(pathField_);
    addView(pathField_);

    // The rows at the bottom: name (saving), then type and the buttons.
    const CCoord buttonsTop = h - m - DialogStyle::kButtonHeight;
    // Layout works up from the bottom: with height 420 and margin 16, the buttons start at 378,
    // the name row at 342, and the list ends at 330 when saving or at 366 otherwise.
    const CCoord nameTop = buttonsTop - 10 - kRow;
    const CCoord listBottom = (saving ? nameTop : buttonsTop) - 12;
    if (saving) {
        nameLabel_ = CRect(m, nameTop, m + kLabelWidth, nameTop + kRow);
        nameField_ = new NameField(CRect(m + kLabelWidth, nameTop, w - m, nameTop + kRow), this,
                                   request_.defaultSaveName, [this] { updateChooseButton(); });
        DialogStyle::styleField(nameField_);
        addView(nameField_);
    }
    const std::string chooseTitle = saving    ? DialogTexts::save()
                                    : folders ? DialogTexts::selectFolder()
                                              : DialogTexts::open();
    const std::string cancelTitle = DialogTexts::cancel();
    const CCoord cancelWidth = DialogStyle::buttonWidth(cancelTitle);
    const CCoord chooseWidth = DialogStyle::buttonWidth(chooseTitle);
    cancelButton_ =
        new CTextButton(CRect(w - m - cancelWidth, buttonsTop, w - m, buttonsTop + DialogStyle::kButtonHeight), this, 0,
                        cancelTitle.c_str());
    DialogStyle::styleButton(cancelButton_, false);
    addView(cancelButton_);
    const CCoord chooseRight = w - m - cancelWidth - 8;
    chooseButton_ = new CTextButton(
        CRect(chooseRight - chooseWidth, buttonsTop, chooseRight, buttonsTop + DialogStyle::kButtonHeight), this, 0,
        chooseTitle.c_str());
    DialogStyle::styleButton(chooseButton_, true);
    addView(chooseButton_);
    if (!folders && !request_.extensions.empty()) {
        typeLabel_ = CRect(m, buttonsTop, m + kLabelWidth, buttonsTop + kRow);
        // The menu is at most 260 wide and always ends 16 pixels before the choose button.
        const CCoord menuRight = std::min(m + kLabelWidth + 260, chooseRight - chooseWidth - 16);
        typeMenu_ = new COptionMenu(CRect(m + kLabelWidth, buttonsTop, menuRight, buttonsTop + kRow), this, 0);
        for (const auto& e : request_.extensions) typeMenu_->addEntry(typeTitle(e));
        // A default of -1 shows the first type, though chosenType still reports the menu's index.
        typeMenu_->setCurrent(std::max(0, request_.defaultExtension));
        typeMenu_->setFont(DialogStyle::textFont());
        typeMenu_->setFontColor(DialogStyle::kText);
        typeMenu_->setBackColor(DialogStyle::kWell);
        typeMenu_->setFrameColor(DialogStyle::kLine);
        typeMenu_->setStyle(kRoundRectStyle);
        typeMenu_->setRoundRectRadius(3);
        typeMenu_->setHoriAlign(kLeftText);
        typeMenu_->setTextInset(CPoint(8, 0));
        addView(typeMenu_);
    }

    // The list.
    const CRect listArea(m, top + kRow + 10, w - m, listBottom);
    scroller_ = new CScrollView(listArea, CRect(0, 0, listArea.getWidth(), listArea.getHeight()),
                                CScrollView::kVerticalScrollbar | CScrollView::kAutoHideScrollbars, kScrollbarWidth);
    scroller_->setBackgroundColor(DialogStyle::kWell);
    scroller_->setFrameColor(DialogStyle::kLine);
    if (CScrollbar* bar = scroller_->getVerticalScrollbar()) {
        bar->setBackgroundColor(DialogStyle::kWell);
        bar->setFrameColor(DialogStyle::kWell);
        bar->setScrollerColor(CColor(90, 90, 90, 255));
    }
    list_ = new FileListView(CRect(0, 0, listArea.getWidth(), listArea.getHeight()));
    // Multiple selection is offered only when opening files.
    list_->setMultipleSelection(request_.allowMultiple && request_.style == CNewFileSelector::kSelectFile);
    // One row fewer than fit on screen, so paging keeps a row in view: a 250-pixel list holds 11
    // rows and pages by 10.
    list_->setPageRows(static_cast<int>(listArea.getHeight() / FileListView::kRowHeight) - 1);
    list_->onActivate = [this](int row) { activate(row); };
    list_->onSelectionChanged = [this] { selectionChanged(); };
    list_->onShowRect = [this](const CRect& r) { scroller_->makeRectVisible(r); };
    scroller_->addView(list_);
    addView(scroller_);

    // Where to start: the caller's folder, the last one chosen, home.
    const std::vector<std::string> starts{request_.initialDirectory, lastFolder(), FolderListing::homeFolder(), "/"};
    for (const auto& start : starts) {
        if (!start.empty() && start[0] == '/' && navigate(start)) break;
    }
    updateChooseButton();
}

FileSelectorView::~FileSelectorView() = default;

std::string FileSelectorView::titleFor(const Request& request) {
    if (!request.title.empty()) return request.title;
    switch (request.style) {
    case CNewFileSelector::kSelectSaveFile: return DialogTexts::save();
    case CNewFileSelector::kSelectDirectory: return DialogTexts::selectFolder();
    default: return DialogTexts::open();
    }
}

int FileSelectorView::chosenType() const {
    // The menu index wins when a menu exists; otherwise the request's default, which may be -1.
    if (typeMenu_ && typeMenu_->getCurrentIndex() >= 0) return typeMenu_->getCurrentIndex();
    return request_.defaultExtension;
}

// Gives no extensions when the type index is out of range, for example -1.
std::vector<std::string> FileSelectorView::chosenExtensions() const {
    const int type = chosenType();
    if (type >= 0 && type < static_cast<int>(request_.extensions.size()))
        return {request_.extensions[type].getExtension()};
    return {};
}

bool FileSelectorView::navigate(const std::string& folder) {
    // Relative input resolves against the shown folder, or against the root before any folder has
    // been shown.
    const std::string target = FolderListing::normalize(folder, folder_.empty() ? "/" : folder_);
    std::vector<FolderEntry> entries;
    // A folder that cannot be read leaves the list, path and previous folder exactly as they were.
    if (!FolderListing::read(target, request_.style != CNewFileSelector::kSelectDirectory, chosenExtensions(), entries))
        return false;
    const std::string from = folder_;
    folder_ = target;
    list_->setPlaceholder(DialogTexts::emptyFolder());
    const CRect visible = scroller_->getViewSize();
    const CCoord rowsHeight = static_cast<CCoord>(entries.size()) * FileListView::kRowHeight;
    // With 20 entries the rows are 440 pixels tall; in a 250-pixel list they scroll, so the
    // content is narrowed by the scrollbar. Short lists still fill the whole height.
    const bool scrolls = rowsHeight > visible.getHeight();
    const CRect content(0, 0, visible.getWidth() - (scrolls ? kScrollbarWidth : 0),
                        std::max(rowsHeight, visible.getHeight()));
    // Coming up from a folder, that folder is selected.
    int cameFrom = -1;
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].isFolder && FolderListing::join(folder_, entries[i].name) == from)
            cameFrom = static_cast<int>(i);
    list_->setEntries(std::move(entries));
    // The entries are set before the size, and the scroll is reset before select, so select's show
    // request scrolls the came-from row into view from the top.
    list_->setViewSize(content);
    scroller_->setContainerSize(content);
    scroller_->resetScrollOffset();
    if (cameFrom >= 0) list_->select(cameFrom);
    pathField_->setText(folder_);
    // At the root the parent button is disabled and dimmed.
    parentButton_->setMouseEnabled(folder_ != "/");
    parentButton_->setAlphaValue(folder_ != "/" ? 1.f : 0.4f);
    updateChooseButton();
    invalid();
    return true;
}

void FileSelectorView::activate(int row) {
    const auto& entries = list_->getEntries();
    if (row < 0 || row >= static_cast<int>(entries.size())) return;
    // The entry is copied because navigate replaces the list's entries, which would invalidate a
    // reference.
    const FolderEntry entry = entries[row];
    if (entry.isFolder) {
        navigate(FolderListing::join(folder_, entry.name));
    } else if (nameField_) {
        // Activating a file while saving puts its name in the field and goes straight to choose,
        // so the replace question follows.
        nameField_->setText(entry.name);
        choose();
    } else if (request_.style == CNewFileSelector::kSelectFile) {
        // For other styles, activating a file does nothing.
        choose();  // the file with the others selected
    }
}

void FileSelectorView::selectionChanged() {
    const int current = list_->getSelected();
    const auto& entries = list_->getEntries();
    // Only files copy their name into the field, so selecting a folder keeps a typed name.
    if (nameField_ && current >= 0 && current < static_cast<int>(entries.size()) && !entries[current].isFolder)
        nameField_->setText(entries[current].name);
    updateChooseButton();
}

void FileSelectorView::updateChooseButton() {
    if (!chooseButton_) return;
    bool enabled = true;
    // Opening needs a selection, saving needs a name, and picking a folder is always allowed.
    if (request_.style == CNewFileSelector::kSelectFile)
        enabled = !list_->getSelection().empty();
    else if (nameField_)
        enabled = !nameField_->getText().empty();
    // The early return skips a redraw when the state is unchanged.
    if (chooseButton_->getMouseEnabled() == enabled) return;
    chooseButton_->setMouseEnabled(enabled);
    chooseButton_->setAlphaValue(enabled ? 1.f : 0.45f);
}

void FileSelectorView::choose() {
    const auto& entries = list_->getEntries();
    const std::vector<int> selection = list_->getSelection();
    switch (request_.style) {
    case CNewFileSelector::kSelectDirectory: {
        const int current = list_->getSelected();
        // Picking a folder returns the selected subfolder if there is one, otherwise the shown
        // folder.
        if (current >= 0 && entries[current].isFolder)
            finish({FolderListing::join(folder_, entries[current].name)});
        else
            finish({folder_});
        return;
    }
    case CNewFileSelector::kSelectFile: {
        // A single selected folder is entered instead of chosen. In a mixed selection folders are
        // dropped, and a selection with no files ends nothing.
        if (selection.size() == 1 && entries[selection[0]].isFolder) {
            activate(selection[0]);
            return;
        }
        std::vector<std::string> files;
        for (int i : selection)
            if (!entries[i].isFolder) files.push_back(FolderListing::join(folder_, entries[i].name));
        if (!files.empty()) finish(std::move(files));
        return;
    }
    case CNewFileSelector::kSelectSaveFile: {
        const std::string name = nameField_->getText();
        if (name.empty()) return;
        // The name may be a relative or absolute path: "sub/a.txt" resolves inside the shown
        // folder.
        const std::string path = FolderListing::normalize(name, folder_);
        if (FolderListing::isFolder(path)) {
            // A folder's name opens it.
            if (navigate(path)) nameField_->setText("");
            return;
        }
        // The file's parent must be an existing folder, and the root itself is refused.
        if (!FolderListing::isFolder(FolderListing::parentOf(path)) || path == "/") return;
        // The question shows only the last path part, not the whole path.
        if (FolderListing::exists(path) && !askToReplace(dialog(), getTitle(), path.substr(path.find_last_of('/') + 1)))
            return;
        finish({path});
        return;
    }
    }
}

void FileSelectorView::finish(std::vector<std::string> files) {
    answer_.files = std::move(files);
    answer_.extension = chosenType();
    // The folder is remembered only on a real choice, never on cancel.
    lastFolder() = folder_;
    endDialog(kChooseResult);
}

void FileSelectorView::cancel() { endDialog(0); }

// Gives the view's rectangle with its size kept and its top-left moved into frame coordinates.
CRect FileSelectorView::frameRectOf(const CView* view) const {
    CRect r = view->getViewSize();
    CPoint p = r.getTopLeft();
    view->localToFrame(p);
    return r.moveTo(p);
}

void FileSelectorView::drawBackgroundRect(CDrawContext* context, const CRect& rect) {
    DialogContentView::drawBackgroundRect(context, rect);
    const CRect v = getViewSize();
    context->setFont(DialogStyle::textFont());
    context->setFontColor(DialogStyle::kDimText);
    // Label rectangles are kept relative to this view, so they are offset by its origin before
    // drawing.
    if (nameField_) context->drawString(DialogTexts::fileName(), CRect(nameLabel_).offset(v.left, v.top), kLeftText);
    if (typeMenu_) context->drawString(DialogTexts::fileType(), CRect(typeLabel_).offset(v.left, v.top), kLeftText);
}

bool FileSelectorView::attached(CView* parent) {
    if (!DialogContentView::attached(parent)) return false;
    // Saving starts in the name field, the rest in the list.
    if (CFrame* frame = getFrame()) frame->setFocusView(nameField_ ? static_cast<CView*>(nameField_) : list_);
    return true;
}

void FileSelectorView::valueChanged(CControl* control) {
    if (!dialog()) return;
    if (control == parentButton_) {
        navigate(FolderListing::parentOf(folder_));
    } else if (control == cancelButton_) {
        cancel();
    } else if (control == chooseButton_) {
        choose();
    } else if (control == typeMenu_) {
        // The list is read again so that it matches the new type.
        navigate(folder_);  // the list shows the chosen type's files
    } else if (control == pathField_) {
        // An entered folder opens; anything else puts the shown folder back.
        if (!navigate(pathField_->getText())) pathField_->setText(folder_);
    } else if (control == nameField_) {
        updateChooseButton();
        // The flag is cleared whatever happens, so only a commit caused by Enter chooses; other
        // commits only update the button.
        if (std::exchange(chooseOnCommit_, false)) choose();
    }
}

void FileSelectorView::cycleFocus(bool backwards) {
    std::vector<CView*> order{list_};
    if (nameField_) order.push_back(nameField_);
    order.push_back(pathField_);
    CFrame* frame = getFrame();
    if (!frame) return;
    auto it = std::find(order.begin(), order.end(), frame->getFocusView());
    std::size_t i = it == order.end() ? 0 : static_cast<std::size_t>(it - order.begin());
    // The order is list, name, path. With focus elsewhere, forward goes to the list and backward
    // to the last view: of 3 views, index 0 minus one wraps to 2.
    i = backwards ? (i + order.size() - 1) % order.size() : (it == order.end() ? 0 : (i + 1) % order.size());
    frame->setFocusView(order[i]);
}

std::int32_t FileSelectorView::onKeyDown(const VstKeyCode& code, CFrame* frame) {
    // An open type list takes its own keys.
    if (!dialog() || frame->getModalView()) return -1;
    CView* focus = frame->getFocusView();
    switch (code.virt) {
    case VKEY_ESCAPE: cancel(); return 1;
    case VKEY_RETURN:
    case VKEY_ENTER:
        if (focus == nameField_ && nameField_) {
            // The field commits on Enter, and valueChanged then sees the flag and chooses.
            chooseOnCommit_ = true;  // the field commits, then the name is chosen
            return -1;
        }
        if (focus == pathField_) return -1;
        // The list's own Enter activates its row.
        if (focus == list_ && list_->getSelected() >= 0) return -1;
        // A focused button handles Enter itself.
        if (dynamic_cast<CTextButton*>(focus)) return -1;
        choose();
        return 1;
    case VKEY_TAB: cycleFocus((code.modifier & MODIFIER_SHIFT) != 0); return 1;
    case VKEY_BACK:
        // Text fields keep Backspace for editing; only the list, or no focus, goes to the parent.
        if (focus && focus != list_) return -1;
        navigate(FolderListing::parentOf(folder_));
        return 1;
    case VKEY_UP:
        if (!(code.modifier & MODIFIER_ALTERNATE)) break;
        navigate(FolderListing::parentOf(folder_));
        return 1;
    default: break;
    }
    // Keys with nowhere else to go move in the list.
    if (!focus) {
        frame->setFocusView(list_);
        // The code is copied because the list's handler takes a modifiable one.
        VstKeyCode copy = code;
        return list_->onKeyDown(copy);
    }
    return -1;
}

}  // namespace VSTGUI
