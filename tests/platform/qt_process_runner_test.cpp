/*
 * Runs real programs through QtProcessRunner to check that while it waits the event loop keeps
 * running and enabled windows are disabled, then re-enabled, while a window disabled beforehand
 * stays disabled; that arguments arrive unsplit and the exit code comes back; and that a program
 * that cannot start is reported as not started, with an error text.
 */
#include "platform/qt_process_runner.h"

#include <QTest>
#include <QTimer>
#include <QWidget>

namespace qn {

class QtProcessRunnerTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theWindowsRefuseInputButKeepPaintingWhileTheProgramRuns()
    {
        QWidget window;
        window.show();
        // Waits up to a minute for the window to appear, so its enabled state is read on a window
        // that is really shown.
        QVERIFY(QTest::qWaitForWindowExposed(&window, 60000));
        QWidget alreadyDisabled;
        alreadyDisabled.setEnabled(false);
        alreadyDisabled.show();

        bool disabledWhileRunning = false;
        int timerTicks = 0;
        QTimer probe;
        connect(&probe, &QTimer::timeout, [&] {
            ++timerTicks;  // the event loop goes on: timers fire, windows can repaint
            disabledWhileRunning = !window.isEnabled();
        });
        probe.start(20);

        QtProcessRunner runner;
        const auto result = runner.RunAndWait("/bin/sleep", {"0.3"});
        probe.stop();

        QVERIFY(result.started);
        QCOMPARE(result.exitCode, 0);
        QVERIFY(timerTicks > 2);
        QVERIFY(disabledWhileRunning);
        QVERIFY(window.isEnabled());
        QVERIFY(!alreadyDisabled.isEnabled());  // what was off before stays off
    }

    void theArgumentsArriveWholeAndTheExitCodeComesBack()
    {
        QtProcessRunner runner;
        // With sh -c the next argument becomes $0; the script exits 7 only if it arrived as one
        // unchanged string, otherwise with the failed test's status.
        const auto result = runner.RunAndWait("/bin/sh", {"-c", "[ \"$0\" = 'a b; $(c)' ] && exit 7", "a b; $(c)"});
        QVERIFY(result.started);
        QCOMPARE(result.exitCode, 7);
    }

    void aProgramThatCannotStartIsToldApart()
    {
        QtProcessRunner runner;
        const auto result = runner.RunAndWait("/nonexistent/editor", {"file.txt"});
        QVERIFY(!result.started);
        QVERIFY(!result.error.empty());
    }
};

}  // namespace qn

QTEST_MAIN(qn::QtProcessRunnerTest)
#include "qt_process_runner_test.moc"
