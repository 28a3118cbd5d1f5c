#pragma once

#include "platform/user_dialogs.h"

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
    Answer AskYesNoCancel(const std::string& text) override;
    std::optional<std::string> OpenFileName(const FileRequest& request) override;
    std::optional<std::string> SaveFileName(const FileRequest& request) override;
    std::optional<std::string> FolderName(const FileRequest& request) override;
    std::optional<std::string> PictureFileName(const FileRequest& request) override;

private:
    QWidget* parent_;
};

}  // namespace qn
