#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/vstgui/cnew_file_selector.h"
#include "platform/vstgui/dialog_content_view.h"

namespace VSTGUI {

class COptionMenu;
class CScrollView;
class CTextButton;
class CTextEdit;
class FileListView;

// The kit's file selector: the content of its dialog. Under the title, the
// parent-folder button and the path line (a folder typed there and entered
// is opened); the list of the folder's entries (folders first; files of the
// chosen type, none when choosing a folder); in save mode the name field;
// the file type choice; Cancel and the button that chooses.
// - Opening: a folder is entered by a double click, Enter or the choose
//   button; a file (several with multiple selection) is chosen likewise.
// - Saving: the name field takes the typed name or the file clicked in the
//   list; choosing a name that exists asks before the file is replaced.
// - Choosing a folder: the folder selected in the list, else the one shown.
// Escape cancels, Backspace in the list goes to the parent folder, Tab moves
// between the list and the fields.
class FileSelectorView : public DialogContentView {
public:
    using Request = CNewFileSelector::Request;
    using Answer = CNewFileSelector::Answer;

    // Runs the selector's dialog over the request's frame; true when the user chose.
    static bool run(const Request& request, Answer& answer);
    // The size of the dialog.
    static CRect preferredSize();
    // The request's title, else the one its style gives.
    static std::string titleFor(const Request& request);

    FileSelectorView(const CRect& size, CModalDialog* dialog, Request request);
    ~FileSelectorView() override;

    // Shows a folder; false (nothing changes) when it cannot be read.
    bool navigate(const std::string& folder);
    const std::string& getFolder() const { return folder_; }
    // What the choose button does.
    void choose();
    void cancel();
    const Answer& getAnswer() const { return answer_; }

    FileListView* getList() const { return list_; }
    CScrollView* getListScroller() const { return scroller_; }
    CTextEdit* getPathField() const { return pathField_; }
    CTextEdit* getNameField() const { return nameField_; }
    COptionMenu* getTypeMenu() const { return typeMenu_; }
    CTextButton* getChooseButton() const { return chooseButton_; }
    CTextButton* getCancelButton() const { return cancelButton_; }
    CTextButton* getParentButton() const { return parentButton_; }
    // A view's rectangle in the dialog frame's coordinates (for clicks).
    CRect frameRectOf(const CView* view) const;

    void drawBackgroundRect(CDrawContext* context, const CRect& rect) override;
    bool attached(CView* parent) override;
    void valueChanged(CControl* control) override;
    std::int32_t onKeyDown(const VstKeyCode& code, CFrame* frame) override;

private:
    std::vector<std::string> chosenExtensions() const;
    int chosenType() const;
    void activate(int row);
    void selectionChanged();
    void updateChooseButton();
    void finish(std::vector<std::string> files);
    void cycleFocus(bool backwards);

    Request request_;
    Answer answer_;
    std::string folder_;
    FileListView* list_ = nullptr;
    CScrollView* scroller_ = nullptr;
    CTextEdit* pathField_ = nullptr;
    CTextEdit* nameField_ = nullptr;
    COptionMenu* typeMenu_ = nullptr;
    CTextButton* chooseButton_ = nullptr;
    CTextButton* cancelButton_ = nullptr;
    CTextButton* parentButton_ = nullptr;
    CRect nameLabel_;
    CRect typeLabel_;
    // Enter was pressed in the name field: its commit chooses.
    bool chooseOnCommit_ = false;
};

}  // namespace VSTGUI
