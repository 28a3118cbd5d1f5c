#pragma once

#include "platform/user_dialogs.h"

#include <functional>

class QObject;

namespace qn {

// UserDialogs for a job on a worker thread. Widgets live on the GUI thread only, so every
// message, question and file dialog the job asks for is shown there by `target` while the
// worker waits for the answer; an error the target raises is raised again in the worker.
// Called on the GUI thread it asks at once.
class GuiThreadDialogs final : public UserDialogs {
public:
    // `guiObject` lives on the GUI thread and outlives every call.
    GuiThreadDialogs(UserDialogs& target, QObject& guiObject) : target_(target), guiObject_(guiObject) {}

    // Run on the GUI thread just before and just after each dialog, e.g. to keep a
    // progress window out of the dialog's way.
    void SetAround(std::function<void()> before, std::function<void()> after)
    {
        before_ = std::move(before);
        after_ = std::move(after);
    }

    void ShowMessage(const std::string& text) override;
    void ShowError(const std::string& text) override;
    bool AskYesNo(const std::string& text) override;
    bool AskYesNoTitled(const std::string& caption, const std::string& text) override;
    Answer AskYesNoCancel(const std::string& text) override;
    std::optional<std::string> OpenFileName(const FileRequest& request) override;
    std::optional<std::string> SaveFileName(const FileRequest& request) override;
    std::optional<std::string> FolderName(const FileRequest& request) override;
    std::optional<std::string> PictureFileName(const FileRequest& request) override;

private:
    void OnGuiThread(const std::function<void()>& ask);

    UserDialogs& target_;
    QObject& guiObject_;
    std::function<void()> before_;
    std::function<void()> after_;
};

}  // namespace qn
