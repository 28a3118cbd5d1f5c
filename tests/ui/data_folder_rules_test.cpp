// The data folder's rules through the program's windows: the same table of cases
// quillnest-cli's test runs, each through the window that does what the command does.
#include "model/chapter_changes.h"
#include "support/data_folder_rules.h"
#include "support/program_fixture.h"
#include "ui/common/object_names.h"
#include "ui/output/compile_window.h"

#include <QComboBox>
#include <QDialog>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>

#include <filesystem>
#include <string>

namespace qn {

using namespace object_names;

// One test walks the shared table of rule cases, each step checking files, messages and errors.
class DataFolderRulesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theDataFolderRulesAreTheCommandLinesRules()
    {
        // The rule cases come from the same table the command line's test runs.
        for (const test::DataFolderRuleCase& c : test::kDataFolderRuleCases) {
            const QByteArray name = c.name;
            // The fixture is built inside the loop so each case starts with a program of its own.
            test::ProgramFixture program;
            const _qnSettings& settings = program.app.settings;
            // The work and data folder are written for this case's rule. The chapter folder's tree
            // is recorded before anything runs, so a case that must change nothing can be compared
            // against it.
            test::WriteRulesWork(settings, "rules.qnd", c.rule);
            const std::string data = test::RulesDataFolder(settings);
            const auto before = test::FolderTree(test::RuleChapterFolder(settings, c.rule));
            // The work file's bytes are kept so the end of the case can show that no step rewrote
            // them.
            const std::string workFile = test::ReadFile(program.Works("rules.qnd"));
            // The file name is queued before Open so that the scripted open dialog answers with
            // it.
            program.app.dialogs.QueueFileName(program.Works("rules.qnd"));
            program.Menu(main_window::kOpenItem);
            QVERIFY2(program.app.session.HasWork(), name);
            program.WaitForWordCounts();
            // Dialogs are cleared after opening so only what the rule's own step produced is
            // checked.
            program.app.dialogs.Clear();

            QString told;
            switch (c.rule) {
            case test::DataFolderRule::kOnlySnapshot:
            case test::DataFolderRule::kMissingDescription: {
                ChooseActualChapter(program.app.session,
                                    program.app.work().chapters.PositionOfId(test::RuleChapterId(c.rule)));
                program.Button(main_window::kManageChaptersButton);
                auto& manage = test::Find<QDialog>(program.main, manage_chapters::kWindow);
                QVERIFY2(manage.isVisible(), name);
                if (c.rule == test::DataFolderRule::kOnlySnapshot) {
                    test::Click(manage, manage_chapters::kDeleteButton);
                    QVERIFY2(program.app.dialogs.Questions().empty(), name);  // refused before asking
                    for (const std::string& message : program.app.dialogs.Messages()) told += QString::fromStdString(message);
                } else {
                    test::Find<QListWidget>(manage, manage_chapters::kSnapshotList).setCurrentRow(0);
                    // For a missing description, what the window tells appears as the memo's
                    // placeholder text rather than as a message box.
                    told = test::Find<QPlainTextEdit>(manage, manage_chapters::kDescriptionMemo).placeholderText();
                }
                manage.close();
                break;
            }
            case test::DataFolderRule::kNoDataFolderYet: {
                program.Menu(own::main_window::kCompileItem);
                auto& compile = test::Find<CompileWindow>(program.main, own::compile::kWindow);
                QVERIFY2(compile.isVisible(), name);
                auto& language = test::Find<QComboBox>(compile, own::compile::kLanguageBox);
                // Choosing a language is this case's action, and Escape then closes the compile
                // window.
                language.setCurrentIndex(language.findData(QString("en-GB")));
                QTest::keyClick(&compile, Qt::Key_Escape);
                break;
            }
            }

            // The expected text is looked for as a case-insensitive part of what was told, with
            // ToldFor fitting it to this case's settings.
            if (!c.told.empty())
                QVERIFY2(told.contains(QString::fromStdString(test::ToldFor(c, settings)), Qt::CaseInsensitive),
                         qPrintable(QString(name) + ": " + told));
            // With no file to make, the chapter folder must be exactly as it was. Otherwise the
            // whole data folder is read, and the made file must exist and contain the expected
            // text.
            if (c.madeFile.empty()) {
                QVERIFY2(test::FolderTree(test::RuleChapterFolder(settings, c.rule)) == before, name);
            } else {
                const auto after = test::FolderTree(data);
                QVERIFY2(after.contains(c.madeFile), name);
                QVERIFY2(after.at(c.madeFile).find(c.madeText) != std::string::npos, after.at(c.madeFile).c_str());
            }
            // Whatever the rule, the work file on disk is byte for byte unchanged.
            QVERIFY2(test::ReadFile(program.Works("rules.qnd")) == workFile, name);
            // A refusal must come as a message or placeholder, never as an error box.
            QVERIFY2(program.app.dialogs.Errors().empty(), name);
        }
    }
};

}  // namespace qn

QTEST_MAIN(qn::DataFolderRulesTest)
#include "data_folder_rules_test.moc"
