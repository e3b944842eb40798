#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/vstgui/cbase_object.h"
#include "platform/vstgui/cfile_extension.h"

namespace VSTGUI {

class CFrame;

// A modal file selector: open one or more files, save one file, or choose a
// folder. The kit shows it as a dialog in its own window over the frame
// (folder list, parent folder, path line, name field when saving, file type
// choice); the provider can be replaced, so that tests script it. Without a
// display, where nobody could answer, the kit's selector is cancelled.
class CNewFileSelector : public CBaseObject {
public:
    enum Style { kSelectFile, kSelectSaveFile, kSelectDirectory };

    // What the selector asks, as set before runModal.
    struct Request {
        Style style = kSelectFile;
        std::string title;
        std::string initialDirectory;
        std::string defaultSaveName;
        // The file types in order; -1 or an index of the default type.
        std::vector<CFileExtension> extensions;
        int defaultExtension = -1;
        bool allowMultiple = false;
        CFrame* frame = nullptr;
    };
    // What the user chose: paths, and the index of the chosen file type (-1 none).
    struct Answer {
        std::vector<std::string> files;
        int extension = -1;
    };
    // Shows the selector; true when the user chose, with the answer filled.
    using Provider = std::function<bool(const Request& request, Answer& answer)>;

    // A new selector over the frame (which may be null); the caller owns its reference.
    static CNewFileSelector* create(CFrame* parent = nullptr, Style style = kSelectFile);
    // Replaces the provider for every selector (empty: the kit's own);
    // returns the previous one.
    static Provider setProvider(Provider provider);
    // The kit's own provider: its dialog with a display, a cancel without.
    static bool showKitSelector(const Request& request, Answer& answer);

    Style getStyle() const { return request_.style; }
    void setTitle(const std::string& title) { request_.title = title; }
    void setInitialDirectory(const std::string& path) { request_.initialDirectory = path; }
    void setDefaultSaveName(const std::string& name) { request_.defaultSaveName = name; }
    // The type chosen at first; added to the types unless one equals it.
    void setDefaultExtension(const CFileExtension& extension);
    // Adds a file type unless one equals it.
    void addFileExtension(const CFileExtension& extension);
    // Open mode only.
    void setAllowMultiFileSelection(bool allow) { request_.allowMultiple = allow; }
    const Request& getRequest() const { return request_; }

    // Runs the selector; true when the user chose at least one path. The
    // selection of an earlier run is dropped first.
    bool runModal();
    std::uint32_t getNumSelectedFiles() const { return static_cast<std::uint32_t>(selected_.size()); }
    // Null past the last one.
    const char* getSelectedFile(std::uint32_t index) const;
    // The file type chosen in the dialog (the default type when the user
    // did not change it), or null when the selector has no types.
    const CFileExtension* getSelectedFileExtension() const;

private:
    CNewFileSelector(CFrame* parent, Style style);

    Request request_;
    std::vector<std::string> selected_;
    int selectedExtension_ = -1;
};

}  // namespace VSTGUI
