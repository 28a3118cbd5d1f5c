/*
 * Forwards each dialog request to target_ on guiObject_'s thread and blocks the caller until the
 * answer is back. before_ and after_, when set, run around every request. Each public method
 * writes its answer into a local through the lambda, then returns that local.
 */
#include "ui/common/gui_thread_dialogs.h"

#include <QMetaObject>
#include <QObject>
#include <QThread>

#include <exception>

namespace qn {

void GuiThreadDialogs::OnGuiThread(const std::function<void()>& ask)
{
    std::exception_ptr failure;
    const auto askAround = [&] {
        if (before_) before_();
        try {
            ask();
        } catch (...) {
            // The exception is caught on the GUI thread so that after_ still runs, and it is
            // rethrown below in the caller's thread.
            failure = std::current_exception();
        }
        if (after_) after_();
    };
    // On the GUI thread itself the request runs directly, because a blocking queued call there
    // would wait on itself. From any other thread, BlockingQueuedConnection waits for askAround to
    // finish, which keeps the locals captured by reference alive.
    if (QThread::currentThread() == guiObject_.thread())
        askAround();
    else
        QMetaObject::invokeMethod(&guiObject_, askAround, Qt::BlockingQueuedConnection);
    if (failure) std::rethrow_exception(failure);
}

void GuiThreadDialogs::ShowMessage(const std::string& text)
{
    OnGuiThread([&] { target_.ShowMessage(text); });
}

void GuiThreadDialogs::ShowError(const std::string& text)
{
    OnGuiThread([&] { target_.ShowError(text); });
}

bool GuiThreadDialogs::AskYesNo(const std::string& text)
{
    bool yes = false;
    OnGuiThread([&] { yes = target_.AskYesNo(text); });
    return yes;
}

bool GuiThreadDialogs::AskYesNoTitled(const std::string& caption, const std::string& text)
{
    bool yes = false;
    OnGuiThread([&] { yes = target_.AskYesNoTitled(caption, text); });
    return yes;
}

UserDialogs::Answer GuiThreadDialogs::AskYesNoCancel(const std::string& text)
{
    Answer answer = Answer::kCancel;
    OnGuiThread([&] { answer = target_.AskYesNoCancel(text); });
    return answer;
}

std::optional<std::string> GuiThreadDialogs::OpenFileName(const FileRequest& request)
{
    std::optional<std::string> name;
    OnGuiThread([&] { name = target_.OpenFileName(request); });
    return name;
}

std::optional<std::string> GuiThreadDialogs::SaveFileName(const FileRequest& request)
{
    std::optional<std::string> name;
    OnGuiThread([&] { name = target_.SaveFileName(request); });
    return name;
}

std::optional<std::string> GuiThreadDialogs::FolderName(const FileRequest& request)
{
    std::optional<std::string> name;
    OnGuiThread([&] { name = target_.FolderName(request); });
    return name;
}

std::optional<std::string> GuiThreadDialogs::PictureFileName(const FileRequest& request)
{
    std::optional<std::string> name;
    OnGuiThread([&] { name = target_.PictureFileName(request); });
    return name;
}

}  // namespace qn
