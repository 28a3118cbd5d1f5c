#include "ui/progress_runner.h"

#include "platform/guard.h"
#include "platform/user_dialogs.h"

#include <QApplication>
#include <QCloseEvent>
#include <QProgressDialog>
#include <QPushButton>
#include <QSet>
#include <QThread>
#include <QWidget>

#include <climits>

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
        QMetaObject::invokeMethod(
            &runner_,
            [runner = &runner_] {
                if (runner->progressWindow_)
                    if (auto* button = runner->progressWindow_->findChild<QPushButton*>()) button->setEnabled(false);
            },
            Qt::QueuedConnection);
    }
    void RequestCancel() { cancelRequested_ = true; }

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
            break;
        case QEvent::Shortcut:
            // A menu item's shortcut goes to its QAction, not to a widget.
            if (!receiver->isWidgetType()) return true;
            break;
        default:
            return false;
        }
        const auto* widget = qobject_cast<QWidget*>(receiver);
        if (widget == nullptr || !refused_.contains(widget->window())) return false;
        event->ignore();  // a refused close keeps the window open
        return true;
    }

private:
    QSet<QWidget*> refused_;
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

    auto* window = new QProgressDialog(&window_);
    progressWindow_ = window;
    window->setObjectName("ProgressDialog");
    window->setWindowTitle(title);
    window->setLabelText(title);
    window->setAutoClose(false);
    window->setAutoReset(false);
    window->setMinimumDuration(INT_MAX);  // shown by showTimer_, which knows about dialogs
    window->setMinimumWidth(360);
    window->setRange(0, 0);
    if (cancellable)
        connect(window, &QProgressDialog::canceled, this, [this] { progress_->RequestCancel(); });
    else
        window->setCancelButton(nullptr);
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

void ProgressRunner::ShowStep(const QString& text, std::size_t done, std::size_t total)
{
    if (!progressWindow_) return;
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
