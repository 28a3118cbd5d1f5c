/*
 * Runs programs through QProcess while the windows keep repainting. RunAndWait starts the program
 * with its output forwarded to this program's own channels and waits until it has started. It then
 * runs a local event loop until the process's finished signal quits it. Meanwhile every enabled
 * top-level window is disabled and a busy cursor is shown. Start launches a detached process and
 * reports only whether it began.
 */
#include "platform/qt_process_runner.h"

#include "platform/qt_text.h"

#include <QApplication>
#include <QEventLoop>
#include <QPointer>
#include <QProcess>
#include <QWidget>

namespace qn {

namespace {

// Disables the application's enabled top-level windows for one scope, and gives back
// exactly those on the way out.
class WindowsDisabled {
public:
    WindowsDisabled()
    {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            // Only windows enabled now are disabled and recorded, so a window that was already
            // disabled stays disabled afterwards.
            if (window->isEnabled()) {
                window->setEnabled(false);
                disabled_.append(window);
            }
        }
        QApplication::setOverrideCursor(Qt::BusyCursor);
    }
    ~WindowsDisabled()
    {
        QApplication::restoreOverrideCursor();
        for (const auto& window : disabled_)
            if (window) window->setEnabled(true);
    }
    WindowsDisabled(const WindowsDisabled&) = delete;
    WindowsDisabled& operator=(const WindowsDisabled&) = delete;

private:
    // QPointer turns null when its window is deleted while the program runs, so the destructor
    // skips that window instead of touching a dead one.
    QList<QPointer<QWidget>> disabled_;
};

}  // namespace

ProcessRunner::Result QtProcessRunner::RunAndWait(const std::string& program,
                                                  const std::vector<std::string>& arguments)
{
    QStringList argumentList;
    for (const auto& argument : arguments) argumentList << ToQString(argument);

    QProcess process;
    process.setProgram(ToQString(program));
    process.setArguments(argumentList);
    process.setProcessChannelMode(QProcess::ForwardedChannels);

    Result result;
    process.start();
    // A timeout of -1 means no timeout; a program that cannot start gives started = false with
    // Qt's reason.
    if (!process.waitForStarted(-1)) {
        result.error = ToStdString(process.errorString());
        return result;
    }
    result.started = true;

    {
        const WindowsDisabled disabled;
        QEventLoop loop;
        QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
        // A process that ended before the connect will not emit finished again, so entering the
        // loop then would never return.
        if (process.state() != QProcess::NotRunning) loop.exec();
    }
    // A crash or signal gives -1 rather than Qt's meaningless exit code.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return result;
}

ProcessRunner::Result QtProcessRunner::Start(const std::string& program, const std::vector<std::string>& arguments)
{
    QStringList argumentList;
    for (const auto& argument : arguments) argumentList << ToQString(argument);
    QProcess process;
    process.setProgram(ToQString(program));
    process.setArguments(argumentList);
    Result result;
    // exitCode stays 0, since a detached process is never waited for.
    result.started = process.startDetached();
    if (!result.started) result.error = ToStdString(process.errorString());
    return result;
}

}  // namespace qn
