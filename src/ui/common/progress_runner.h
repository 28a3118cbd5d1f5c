#pragma once

#include "ui/common/gui_thread_dialogs.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>

class QProgressDialog;
class QThread;
class QWidget;

namespace qn {

class UserDialogs;

// The person cancelled the job in its progress window.
class JobCancelled : public std::exception {
public:
    const char* what() const noexcept override { return "Cancelled."; }
};

// Runs a long job (backup, restore, completize, printing) on a worker thread so that the
// windows keep repainting and timers keep running. The windows that were open when it
// started refuse input until it ends, so nothing changes the work it reads; the dialogs
// the job asks for come up on the GUI thread (GuiThreadDialogs). A progress window with
// the job's step appears when the job has run for half a second with no dialog up.
//
// The progress window stays up until the job ends, so the person always sees why the
// other windows take no input. While the job may be cancelled, its Cancel button, Escape
// and closing the window all ask it to cancel: the window then says so and waits for the
// job to reach its next cancellation point. Otherwise the window cannot be closed.
class ProgressRunner : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kShowAfter {500};

    // What a job tells about itself. Callable from the worker thread.
    class Progress {
    public:
        virtual ~Progress() = default;
        // `done` of `total` steps are finished; a total of 0 has no measure.
        virtual void Step(const QString& text, std::size_t done, std::size_t total) = 0;
        // Throws JobCancelled when the person asked to cancel and the job still may be.
        virtual void CancellationPoint() = 0;
        // From here on the job runs to its end: the Cancel button goes off.
        virtual void NoLongerCancellable() = 0;
    };
    // Returns whether it ran (false: the person cancelled a dialog of its own).
    using Job = std::function<bool(UserDialogs& dialogs, Progress& progress)>;

    // The progress window is shown over `window`; errors go to `dialogs` on the GUI thread.
    ProgressRunner(UserDialogs& dialogs, QWidget& window);
    ~ProgressRunner() override;

    // Starts `job` and returns at once; finished() tells when it has ended. A job that
    // throws has its error shown (a cancellation shows nothing). False when a job runs.
    bool Start(const QString& title, bool cancellable, Job job);
    bool IsRunning() const { return worker_ != nullptr; }

Q_SIGNALS:
    // The job has ended; `ran` when it returned true.
    void finished(bool ran);

private:
    class WorkerProgress;
    class InputRefusal;
    class JobWindow;

    void ShowStep(const QString& text, std::size_t done, std::size_t total);
    void CancelAsked();
    void CancellingOver();
    void DialogComing();
    void DialogGone();
    void Ended();

    UserDialogs& dialogs_;
    QWidget& window_;
    GuiThreadDialogs workerDialogs_;
    QThread* worker_ = nullptr;
    std::unique_ptr<WorkerProgress> progress_;
    std::unique_ptr<InputRefusal> refusal_;
    QPointer<JobWindow> progressWindow_;
    QTimer showTimer_;
    std::exception_ptr failure_;
    bool ran_ = false;
};

}  // namespace qn
