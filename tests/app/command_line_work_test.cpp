/*
 * Qt tests for OpenCommandLineWork and for the built program's command line. Each case builds a
 * fresh ProgramFixture, saves a small work with SaveHarbour, and passes a list of words through
 * the real parser. It then checks the session, the window title, the lock file, the dialogs, the
 * recent works and the text written to the error stream. The last case starts the program itself
 * as a child process.
 */
#include "app/command_line_work.h"

#include "model/recent_works.h"
#include "model/work_folder.h"
#include "model/work_file.h"
#include "model/work_lock.h"
#include "support/child_process.h"
#include "support/lock_files.h"
#include "support/program_fixture.h"

#include <QProcess>
#include <QTest>
#include <sstream>

namespace qn {

// The work file named on the command line, opened in the program's own windows.
class CommandLineWorkTest : public QObject {
    Q_OBJECT

    // A saved work "Harbour" in the works folder; returns its file.
    static std::string SaveHarbour(test::ProgramFixture& program)
    {
        _engine work;
        work.NewWork();
        work.workName = "Harbour";
        work.dataFolder = "data_harbour";
        // The work's folders are prepared before the notes file is written inside its data folder.
        WorkFolder(work, program.app.settings).Prepare();
        test::WriteFile(program.Works("data_harbour/graph/notes.txt"), "");
        SaveWork(work, program.Works("harbour.qnd"));
        return program.Works("harbour.qnd");
    }

    // Uses the program's own parser, so each case can give a plain list of words.
    static ProgramArguments Given(std::vector<std::string> words) { return ParseProgramArguments(words); }

private Q_SLOTS:
    void theWorkGivenIsOpenedInTheWindow()
    {
        test::ProgramFixture program;
        const std::string file = SaveHarbour(program);
        std::ostringstream err;

        OpenCommandLineWork(Given({file}), program.services, err);

        QCOMPARE(program.app.session.workFilePath(), file);
        QCOMPARE(program.main.windowTitle(), QString("Harbour[*] \u2014 Quillnest"));
        // The lock file beside the work names this test process as its holder.
        QVERIFY(test::NamesThisProcess(test::ReadFile(WorkLockPath(file))));
        QVERIFY(program.app.dialogs.log().empty());
        QCOMPARE(err.str(), std::string());
        // Opening the work also records it as the only recent work in the user folder.
        QCOMPARE(RecentWorks::InUserFolder(program.app.settings.userPath).List(), std::vector<std::string> {file});
    }

    void aRelativeNameIsKeptAsAnAbsolutePath()
    {
        test::ProgramFixture program;
        const std::string file = SaveHarbour(program);
        const QString before = QDir::currentPath();
        // With the works folder as the current folder, "./harbour.qnd" names the saved file.
        QVERIFY(QDir::setCurrent(QString::fromStdString(program.app.settings.worksPath)));
        std::ostringstream err;
        OpenCommandLineWork(Given({"./harbour.qnd"}), program.services, err);
        // The current folder is restored straight after the call, before any QCOMPARE can fail and
        // return early.
        QDir::setCurrent(before);

        // The session holds the absolute path, the same one SaveHarbour returned.
        QCOMPARE(program.app.session.workFilePath(), file);
        QCOMPARE(err.str(), std::string());
    }

    // Every refusal is told in a dialog and on standard error, and nothing is opened.
    void wrongArgumentsAreToldAndOpenNothing()
    {
        struct Case {
            const char* what;
            std::vector<std::string> words;  // "@" stands for the works folder
            const char* told;                 // a part of the message
        };
        const Case cases[] = {
            {"missing file", {"@/gone.qnd"}, "gone.qnd\" does not exist or is not a file."},
            {"a folder", {"@"}, "does not exist or is not a file."},
            {"damaged file", {"@/damaged.qnd"}, "damaged.qnd"},
            {"not a work file", {"@/notes.qnd"}, "is not a Quillnest work file of a version this program reads."},
            {"two files", {"@/harbour.qnd", "@/harbour.qnd"}, "opens one work at a time"},
            {"unknown option", {"--frobnicate"}, "Unknown option \"--frobnicate\""},
        };
        // Each case gets a fresh fixture, so an error from one case cannot carry over to the next.
        for (const Case& c : cases) {
            test::ProgramFixture program;
            const std::string file = SaveHarbour(program);
            // Cut inside the header, and a file of another program altogether.
            const std::string saved = test::ReadFile(file);
            test::WriteFile(program.Works("damaged.qnd"), saved.substr(0, 12));
            test::WriteFile(program.Works("notes.qnd"), std::string(200, 'x'));
            std::vector<std::string> words;
            for (std::string word : c.words) {
                // A lone "@" becomes the works folder itself, which gives the folder case; "@/x"
                // becomes a file inside it.
                if (word.front() == '@') word = program.app.settings.worksPath + word.substr(1);
                words.push_back(word);
            }
            const std::string titleBefore = program.main.windowTitle().toStdString();
            std::ostringstream err;

            OpenCommandLineWork(Given(words), program.services, err);

            const auto& errors = program.app.dialogs.Errors();
            QVERIFY2(errors.size() == 1, c.what);
            QVERIFY2(errors[0].find(c.told) != std::string::npos, qPrintable(QString::fromStdString(errors[0])));
            // Standard error carries the dialog's text word for word, after the program name and a
            // colon, with one newline.
            QCOMPARE(err.str(), "quillnest: " + errors[0] + "\n");
            // No work file name was taken, and the title is the same as before the call.
            QVERIFY2(!program.app.session.hasFileName(), c.what);
            QCOMPARE(program.main.windowTitle().toStdString(), titleBefore);
        }
    }

    void aWorkAnotherProgramHoldsIsOpenedOnlyWhenThePersonSaysSo()
    {
        // Runs once with the person declining and once with the person agreeing.
        for (const bool openAnyway : {false, true}) {
            test::ProgramFixture program;
            const std::string file = SaveHarbour(program);
            // A running child process gives the lock a holder that is still alive.
            test::ChildProcess holder;
            test::WriteFile(WorkLockPath(file), LockFileText(test::OtherProgram(holder.pid())));
            program.app.dialogs.QueueAnswer(openAnyway);
            std::ostringstream err;

            OpenCommandLineWork(Given({file}), program.services, err);

            // The one queued answer was used by exactly one question, and no error was shown in
            // either run.
            QVERIFY(program.app.dialogs.AllAnswersUsed());
            QCOMPARE(program.app.dialogs.Questions().size(), std::size_t(1));
            QVERIFY(program.app.dialogs.Questions()[0].rfind("\"harbour.qnd\" is already open by ann", 0) == 0);
            QCOMPARE(program.app.session.hasFileName(), openAnyway);
            QVERIFY(program.app.dialogs.Errors().empty());
        }
    }

    // The program itself: help and version need no display and print before any window.
    void helpAndVersionPrintAndExitWithoutADisplay()
    {
        // Each option runs the built program, QN_PROGRAM, in a process of its own.
        for (const char* option : {"--help", "--help-all", "--version"}) {
            QProcess process;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            // Both display variables are removed, so any attempt to open a window would fail.
            environment.remove("DISPLAY");
            environment.remove("WAYLAND_DISPLAY");
            environment.insert("QT_QPA_PLATFORM", "xcb");  // would fail, were a display opened
            process.setProcessEnvironment(environment);
            process.start(QN_PROGRAM, {option});
            // Each run gets up to 60 seconds, and it must end normally with exit code 0.
            QVERIFY(process.waitForFinished(60000));
            QCOMPARE(process.exitStatus(), QProcess::NormalExit);
            QCOMPARE(process.exitCode(), 0);
            const QString out = QString::fromUtf8(process.readAllStandardOutput());
            // --version output starts with the name and version; both help options start with the
            // usage line.
            QVERIFY2(out.startsWith(option == std::string("--version") ? "quillnest 0." : "Usage: quillnest"),
                     qPrintable(out));
            // Qt's own options, in the help that promises them.
            QCOMPARE(out.contains("-platform <platformName"), option == std::string("--help-all"));
            // A display error would show up here, so standard error must stay empty.
            QCOMPARE(process.readAllStandardError(), QByteArray());
        }
    }
};

}  // namespace qn

// QTEST_MAIN supplies main and creates the application object the widgets need before the slots
// run.
QTEST_MAIN(qn::CommandLineWorkTest)
#include "command_line_work_test.moc"
