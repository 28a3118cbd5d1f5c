#include "app/application.h"

#include "app/command_line_work.h"
#include "app/program_arguments.h"
#include "app/program_windows.h"
#include "model/settings.h"
#include "ui/common/program_translations.h"
#include "ui/main/splash_screen.h"
#include "model/work_session.h"
#include "output/work_backup.h"
#include "platform/clock.h"
#include "platform/file_error.h"
#include "platform/guard.h"
#include "platform/qt_process_runner.h"
#include "platform/qt_text.h"
#include "platform/qt_user_dialogs.h"
#include "ui/common/bundled_icons.h"
#include "ui/main/main_window.h"
#include "ui/common/readable_colours.h"

#include <QApplication>
#include <QEventLoop>
#include <QIcon>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <iostream>
#include <memory>

namespace qn {

namespace {

constexpr int kSplashMilliseconds = 1500;

// Keeps the splash on screen for the given time while it can still repaint.
void Wait(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

// Ends the event loop once the window has been painted.
void QuitAtFirstPaint(QWidget& window)
{
    class PaintWatcher : public QObject {
    public:
        using QObject::QObject;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::Paint) QTimer::singleShot(0, qApp, &QApplication::quit);
            return QObject::eventFilter(watched, event);
        }
    };
    window.installEventFilter(new PaintWatcher(&window));
}

std::vector<std::string> WordsAfterProgramName(const QStringList& arguments)
{
    std::vector<std::string> words;
    for (qsizetype i = 1; i < arguments.size(); ++i) words.push_back(ToStdString(arguments[i]));
    return words;
}

}  // namespace

int RunApplication(int argc, char** argv)
{
    // Help and version need no display, so they are answered before Qt looks for one.
    const ProgramArguments early = ParseProgramArguments({argv + std::min(argc, 1), argv + argc});
    if (early.action == ProgramArguments::Action::kShowHelp) {
        // A core application needs no display and lets the help speak the person's language.
        int helpArgc = 1;
        char programName[] = "quillnest";
        char* helpArgv[] = {programName, nullptr};
        QCoreApplication helpApplication(helpArgc, helpArgv);
        InstallTranslations(helpApplication);
        std::cout << ProgramUsageText();
        return 0;
    }
    if (early.action == ProgramArguments::Action::kShowFullHelp) {
        // Qt names its own options only to an application of widgets; the offscreen
        // platform gives one without a display. Its warnings (no runtime folder and the
        // like) are about that stand-in, not the help, and stay out of it.
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
        char programName[] = "quillnest";
        char platform[] = "-platform";
        char offscreen[] = "offscreen";
        char helpAll[] = "--help-all";
        int helpArgc = 4;
        char* helpArgv[] = {programName, platform, offscreen, helpAll, nullptr};
        QApplication helpApplication(helpArgc, helpArgv);
        InstallTranslations(helpApplication);
        ShowFullHelpAndExit(helpApplication);
    }
    if (early.action == ProgramArguments::Action::kShowVersion) {
        std::cout << ProgramVersionText();
        return 0;
    }

    QApplication application(argc, argv);
    // Parsed again without the options Qt took for itself (-platform and the like).
    const ProgramArguments arguments = ParseProgramArguments(WordsAfterProgramName(QApplication::arguments()));
    // No display name: Qt would append it to every window's caption, and each window's
    // caption is its own; the main window adds the program's name itself.
    QApplication::setApplicationName("Quillnest");
    InstallTranslations(application);
    QApplication::setDesktopFileName("quillnest");
    QApplication::setWindowIcon(ThemedIcon("quillnest", "quillnest", IconSize::AppIcon));
    // The program follows the desktop's palette; QUILLNEST_DARK=1 asks for a dark one where
    // the desktop's theme does not reach Qt programs.
    if (qEnvironmentVariable("QUILLNEST_DARK") == "1") {
        QApplication::setStyle("Fusion");
        QApplication::setPalette(DarkPalette());
    }

    QtUserDialogs dialogs;
    _qnSettings settings;
    try {
        settings.SetupPaths();
    } catch (const FileError& error) {
        // Running half set up would lose the person's configuration and works later.
        dialogs.ShowError(ToStdString(QCoreApplication::translate("qn::Application",
                                                        "Quillnest cannot set up your folder, so it stops here.\n\n%1")
                                .arg(ToQString(error.what()))));
        return 1;
    }

    auto splash = std::make_unique<SplashScreen>(SplashPicturePath(ToQString(settings.dataPath)));
    splash->ShowNow();
    // Until the main window exists, a message belongs to the splash: it then stays above
    // it instead of waiting hidden behind a window that stays on top.
    dialogs.SetParent(splash.get());

    // The start-up benchmark measures everything but the splash's fixed wait, up to the
    // main window's first paint.
    const bool startupProbe = qEnvironmentVariableIsSet("QUILLNEST_STARTUP_PROBE");
    const int splashMilliseconds = startupProbe ? 0 : kSplashMilliseconds;

    WorkSession session(settings);
    SystemClock clock;
    QtProcessRunner processes;
    AppServices services {session, settings, dialogs, clock, processes};
    const std::unique_ptr<MainWindow> mainWindow = MakeProgramWindows(services);
    if (!mainWindow) {
        // The configuration could not be read and the person was told; the program still
        // ends the way every start-up does, after the splash's time.
        Wait(splashMilliseconds);
        return 1;
    }
    dialogs.SetParent(mainWindow.get());
    // A restore killed in the middle of its swap is finished or undone before any work
    // is opened, so that a work file and its data folder always belong together.
    RunGuarded(dialogs, [&] { RecoverInterruptedRestores(settings); });

    Wait(splashMilliseconds);
    splash.reset();

    // Without a window manager nothing maximises the window: give it the screen's size first.
    if (const QScreen* screen = QApplication::primaryScreen())
        mainWindow->setGeometry(screen->availableGeometry());
    mainWindow->showMaximized();
    if (startupProbe) QuitAtFirstPaint(*mainWindow);
    // Once the event loop runs, so that the window is up behind any question or message.
    QTimer::singleShot(0, mainWindow.get(), [&] { OpenCommandLineWork(arguments, services, std::cerr); });
    return QApplication::exec();
}

}  // namespace qn
