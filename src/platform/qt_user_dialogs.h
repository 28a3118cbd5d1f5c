#pragma once

#include "platform/user_dialogs.h"

class QString;
class QWidget;

namespace qn {

// Message boxes and file dialogs of the desktop, parented to a window so they stay on top of it.
class QtUserDialogs final : public UserDialogs {
public:
    explicit QtUserDialogs(QWidget* parent = nullptr) : parent_(parent) {}
    void SetParent(QWidget* parent) { parent_ = parent; }

    void ShowMessage(const std::string& text) override;
    void ShowError(const std::string& text) override;
    bool AskYesNo(const std::string& text) override;
    bool AskYesNoTitled(const std::string& caption, const std::string& text) override;
    Answer AskYesNoCancel(const std::string& text) override;
    Answer AskSaveDiscardCancel(const std::string& text) override;
    std::optional<std::string> OpenFileName(const FileRequest& request) override;
    std::vector<std::string> OpenFileNames(const FileRequest& request) override;
    std::optional<std::string> SaveFileName(const FileRequest& request) override;
    std::optional<std::string> FolderName(const FileRequest& request) override;
    std::optional<std::string> PictureFileName(const FileRequest& request) override;

private:
    QWidget* parent_;
};

// Whether a save dialog asks before `chosen` is replaced: only when it exists and is not
// of the kind the dialog saves (its name does not end with "." + defaultSuffix).
bool AsksBeforeReplacing(const QString& chosen, const std::string& defaultSuffix);

}  // namespace qn
