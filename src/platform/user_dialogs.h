#pragma once

#include <optional>
#include <string>
#include <vector>

namespace qn {

// Everything a person is told or asked goes through this seam, so the core and the
// windows never call a message box or file dialog directly and tests can script answers.
class UserDialogs {
public:
    virtual ~UserDialogs() = default;

    virtual void ShowMessage(const std::string& text) = 0;
    virtual void ShowError(const std::string& text) = 0;
    // A Yes/No question; only Yes returns true. No is the default button and what
    // Escape or closing the question answers.
    virtual bool AskYesNo(const std::string& text) = 0;
    // The same question under a caption of its own instead of the program's title. Where
    // questions have no caption (a terminal), it is asked as AskYesNo asks it.
    virtual bool AskYesNoTitled(const std::string& /*caption*/, const std::string& text) { return AskYesNo(text); }
    // A Yes/No/Cancel question; Cancel is the default, and what Escape or closing the
    // question answers.
    enum class Answer { kYes, kNo, kCancel };
    virtual Answer AskYesNoCancel(const std::string& text) = 0;
    // Whether changes are kept before a window closes: Save (kYes), Discard (kNo) or
    // Cancel, the default and what Escape or closing the question answers. Where no
    // buttons of that name exist, it is asked as a Yes/No/Cancel question.
    virtual Answer AskSaveDiscardCancel(const std::string& text) { return AskYesNoCancel(text); }
    // Something the person asked for is refused. A window shows it as a message; a
    // terminal writes it where errors go.
    virtual void ShowRefusal(const std::string& text) { ShowMessage(text); }

    // File choosers return no value when cancelled. `filter` uses Qt's form,
    // e.g. "Quillnest (*.qnd);;All files (*)". A save dialog replaces a file of the
    // program's own kind (the name ends with "." + defaultSuffix) without asking, as the
    // program's saves always have; for any other existing file it asks first.
    struct FileRequest {
        std::string title;
        std::string folder;        // folder the dialog starts in
        std::string fileName;      // proposed name (save dialogs)
        std::string filter;
        std::string defaultSuffix; // without the dot, e.g. "qnd"
    };
    virtual std::optional<std::string> OpenFileName(const FileRequest& request) = 0;
    // Several files to open at once, in the order chosen; empty when cancelled. Where a
    // chooser takes one file only, that one.
    virtual std::vector<std::string> OpenFileNames(const FileRequest& request)
    {
        std::optional<std::string> one = OpenFileName(request);
        return one ? std::vector<std::string> {std::move(*one)} : std::vector<std::string> {};
    }
    virtual std::optional<std::string> SaveFileName(const FileRequest& request) = 0;
    virtual std::optional<std::string> FolderName(const FileRequest& request) = 0;
    virtual std::optional<std::string> PictureFileName(const FileRequest& request) = 0;
};

}  // namespace qn
