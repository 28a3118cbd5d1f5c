#include "ui/common/progress_runner.h"

#include "platform/guard.h"
#include "platform/user_dialogs.h"
#include "ui/common/object_names.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QProgressDialog>
#include <QPushButton>
#include <QSet>
#include <QShortcut>
#include <QThread>
#include <QWidget>

#include <climits>
#include <functional>
#include <utility>

namespace qn {

// Told by the worker; forwards what it shows to the GUI thread.
class ProgressRunner::WorkerProgress final : public Progress {
public:
    WorkerProgress(ProgressRunner& runner, bool cancellable) : runner_(runner), cancellable_(cancellable) {}

    void Step(const QString& text, std::size_t done, std::size_t total) override
    {
        QMetaObject::invokeMethod(
            &runner_, [runner = &runner_, text, done, total] { runner->ShowStep(text, done, total); },
            Qt::QueuedConnection);
    }
    void CancellationPoint() override
    {
        if (cancellable_ && cancelRequested_) throw JobCancelled();
    }
    void NoLongerCancellable() override
    {
        cancellable_ = false;
        QMetaObject::invokeMethod(&runner_, [runner = &runner_] { runner->CancellingOver(); }, Qt::QueuedConnection);
    }
    void RequestCancel() { cancelRequested_ = true; }
    bool CancelRequested() const { return cancelRequested_; }

private:
    ProgressRunner& runner_;
    std::atomic<bool> cancellable_;
    std::atomic<bool> cancelRequested_ = false;
};

// The windows open when a job starts take no input until it ends: no click, key, wheel,
// shortcut or close reaches them. Windows that come up later (the progress window, the
// job's own dialogs) work as usual, and everything keeps repainting.
class ProgressRunner::InputRefusal final : public QObject {
public:
    InputRefusal()
    {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible()) refused_.insert(window);
        qApp->installEventFilter(this);
    }
    ~InputRefusal() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ContextMenu:
        case QEvent::Close:
        case QEvent::Shortcut:
            break;
        default:
            return false;
        }
        // A shortcut goes to its QAction or QShortcut, not to a widget: it is judged by
        // the widget it belongs to, and refused when it belongs to none.
        const QObject* owner = receiver;
        while (owner != nullptr && !owner->isWidgetType()) owner = owner->parent();
        if (owner == nullptr) {
            if (event->type() != QEvent::Shortcut) return false;
            event->ignore();
            return true;
        }
        const auto* widget = static_cast<const QWidget*>(owner);
        if (!refused_.contains(widget->window())) return false;
        event->ignore();  // a refused close keeps the window open
        return true;
    }

private:
    QSet<QWidget*> refused_;
};

// The progress window. Escape, the Cancel button and closing the window come here; they
// ask the job to cancel while it may be, and do nothing else: the window goes only when
// the job has ended.
class ProgressRunner::JobWindow final : public QProgressDialog {
public:
    JobWindow(QWidget* parent, std::function<void()> cancel) : QProgressDialog(parent), cancel_(std::move(cancel))
    {
        // Not QProgressDialog's own cancel, which hides the window while the job runs on.
        disconnect(this, &QProgressDialog::canceled, this, &QProgressDialog::cancel);
        connect(this, &QProgressDialog::canceled, this, [this] { reject(); });
        // Its Escape is a shortcut of its own, tied to that cancel as well.
        for (QShortcut* shortcut : findChildren<QShortcut*>()) {
            disconnect(shortcut, nullptr, this, nullptr);
            connect(shortcut, &QShortcut::activated, this, [this] { reject(); });
        }
    }

    // From now on nothing cancels the job.
    void NoCancel()
    {
        cancel_ = nullptr;
        if (auto* button = findChild<QPushButton*>()) button->setEnabled(false);
    }

    void reject() override
    {
        if (!cancel_) return;
        const auto cancel = std::move(cancel_);
        NoCancel();
        setLabelText(labelText() + "\n" + QCoreApplication::translate("qn::ProgressRunner", "Cancelling\u2026"));
        cancel();
    }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        event->ignore();
        reject();
    }

private:
    std::function<void()> cancel_;
};

ProgressRunner::ProgressRunner(UserDialogs& dialogs, QWidget& window)
    : QObject(&window), dialogs_(dialogs), window_(window), workerDialogs_(dialogs, *this)
{
    workerDialogs_.SetAround([this] { DialogComing(); }, [this] { DialogGone(); });
    showTimer_.setSingleShot(true);
    showTimer_.setInterval(kShowAfter);
    connect(&showTimer_, &QTimer::timeout, this, [this] {
        if (progressWindow_) progressWindow_->show();
    });
}

ProgressRunner::~ProgressRunner()
{
    // The worker only reads what its owner holds: it must be over before that goes.
    if (worker_) {
        worker_->wait();
        delete worker_;
    }
}

bool ProgressRunner::Start(const QString& title, bool cancellable, Job job)
{
    if (IsRunning()) return false;
    failure_ = nullptr;
    ran_ = false;
    refusal_ = std::make_unique<InputRefusal>();
    progress_ = std::make_unique<WorkerProgress>(*this, cancellable);

    auto* window = new JobWindow(&window_, [this] { CancelAsked(); });
    progressWindow_ = window;
    window->setObjectName(object_names::own::progress::kWindow);
    window->setWindowTitle(title);
    window->setLabelText(title);
    window->setAutoClose(false);
    window->setAutoReset(false);
    window->setMinimumDuration(INT_MAX);  // shown by showTimer_, which knows about dialogs
    window->setMinimumWidth(360);
    window->setRange(0, 0);
    if (!cancellable) {
        window->setCancelButton(nullptr);
        window->NoCancel();
    }
    window->hide();

    worker_ = QThread::create([this, job = std::move(job)] {
        try {
            ran_ = job(workerDialogs_, *progress_);
        } catch (...) {
            failure_ = std::current_exception();
        }
    });
    connect(worker_, &QThread::finished, this, &ProgressRunner::Ended, Qt::QueuedConnection);
    showTimer_.start();
    worker_->start();
    return true;
}

void ProgressRunner::CancelAsked()
{
    if (progress_) progress_->RequestCancel();
}

void ProgressRunner::CancellingOver()
{
    if (progressWindow_) progressWindow_->NoCancel();
}

void ProgressRunner::ShowStep(const QString& text, std::size_t done, std::size_t total)
{
    if (!progressWindow_) return;
    // A cancelled job's window keeps saying so until the job has stopped.
    if (progress_ && progress_->CancelRequested()) return;
    progressWindow_->setLabelText(text);
    progressWindow_->setRange(0, static_cast<int>(total));
    progressWindow_->setValue(static_cast<int>(done));
}

void ProgressRunner::DialogComing()
{
    showTimer_.stop();
    if (progressWindow_) progressWindow_->hide();
}

void ProgressRunner::DialogGone()
{
    if (IsRunning()) showTimer_.start();
}

void ProgressRunner::Ended()
{
    worker_->wait();
    delete worker_;
    worker_ = nullptr;
    showTimer_.stop();
    delete progressWindow_;
    refusal_.reset();
    progress_.reset();

    bool ran = ran_;
    if (failure_) {
        ran = false;
        RunGuarded(dialogs_, [&] {
            try {
                std::rethrow_exception(failure_);
            } catch (const JobCancelled&) {
                // The person asked for it: nothing to tell.
            }
        });
    }
    Q_EMIT finished(ran);
}

}  // namespace qn
