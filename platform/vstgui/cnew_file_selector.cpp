/*
 * Keeps a Request built by the setters and, in runModal, hands a copy of it to the current
 * provider, which fills an Answer. The answer is then filtered into the selected paths and a
 * checked type index, which the getters read. The provider is one function held in a
 * function-local static and swapped by setProvider. When it is empty, runModal falls back to
 * showKitSelector, which cancels without a display and otherwise runs FileSelectorView.
 */
#include "platform/vstgui/cnew_file_selector.h"

#include <algorithm>

#include "platform/vstgui/file_selector_view.h"
#include "platform/win32/debug_output.h"
#include "platform/win32/window_present.h"

namespace VSTGUI {

namespace {

// A function-local static, so the provider exists on first use whatever the order of static
// initialisation; it starts empty.
CNewFileSelector::Provider& provider() {
    static CNewFileSelector::Provider p;
    return p;
}

}  // namespace

CNewFileSelector::CNewFileSelector(CFrame* parent, Style style) {
    request_.frame = parent;
    request_.style = style;
}

CNewFileSelector* CNewFileSelector::create(CFrame* parent, Style style) { return new CNewFileSelector(parent, style); }

// After the swap the old provider sits in the argument, which is returned. Passing an empty one
// makes runModal use the kit's selector again.
CNewFileSelector::Provider CNewFileSelector::setProvider(Provider next) {
    std::swap(provider(), next);
    return next;
}

bool CNewFileSelector::showKitSelector(const Request& request, Answer& answer) {
    // Without a display the run counts as cancelled, so runModal returns false; the log line names
    // the selector's title.
    if (!zt1::win32::has_display()) {
        const std::string log = "file selector \"" + request.title + "\": no display, cancelled\n";
        OutputDebugStringA(log.c_str());
        return false;
    }
    return FileSelectorView::run(request, answer);
}

void CNewFileSelector::setDefaultExtension(const CFileExtension& extension) {
    // Adding first puts the extension in the list, so the find below always hits and the index is
    // valid. With types A, B and default B, B is not added twice and defaultExtension becomes 1.
    addFileExtension(extension);
    const auto& list = request_.extensions;
    request_.defaultExtension = static_cast<int>(std::find(list.begin(), list.end(), extension) - list.begin());
}

void CNewFileSelector::addFileExtension(const CFileExtension& extension) {
    auto& list = request_.extensions;
    if (std::find(list.begin(), list.end(), extension) == list.end()) list.push_back(extension);
}

bool CNewFileSelector::runModal() {
    selected_.clear();
    selectedExtension_ = -1;
    // A selector is given back only after its run; it must outlive it.
    SharedPointer<CNewFileSelector> self(this);
    // A copy, so forcing allowMultiple off for save and folder styles leaves the stored request as
    // the caller set it.
    Request request = request_;
    if (request.style != kSelectFile) request.allowMultiple = false;
    Answer answer;
    // The answer starts on the default type, so a provider that never sets it reports the default.
    answer.extension = request.defaultExtension;
    const Provider show = provider() ? provider() : Provider(&CNewFileSelector::showKitSelector);
    if (!show(request, answer)) return false;
    // Empty paths are dropped, so a run that yields only empty paths returns false.
    for (auto& file : answer.files)
        if (!file.empty()) selected_.push_back(std::move(file));
    // A provider that gives several paths where only one is allowed leaves just the first.
    if (!request.allowMultiple && selected_.size() > 1) selected_.resize(1);
    const int types = static_cast<int>(request.extensions.size());
    // An out-of-range type index from the provider falls back to the default type, which may
    // itself be -1.
    selectedExtension_ =
        answer.extension >= 0 && answer.extension < types ? answer.extension : request.defaultExtension;
    return !selected_.empty();
}

const char* CNewFileSelector::getSelectedFile(std::uint32_t index) const {
    return index < selected_.size() ? selected_[index].c_str() : nullptr;
}

const CFileExtension* CNewFileSelector::getSelectedFileExtension() const {
    const auto& list = request_.extensions;
    if (list.empty()) return nullptr;
    if (selectedExtension_ >= 0 && selectedExtension_ < static_cast<int>(list.size())) return &list[selectedExtension_];
    // Reached when no valid type was chosen, including before any run: the default type, or the
    // first one when there is no default.
    return request_.defaultExtension >= 0 ? &list[request_.defaultExtension] : &list.front();
}

}  // namespace VSTGUI
