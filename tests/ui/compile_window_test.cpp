// The Compile window in the program's windows: opened from the Work menu, it compiles the
// ticked chapters with the chosen options into the chosen file off the GUI thread, and
// keeps the choices per work in a side file that a damage only resets.
#include "model/work_engine.h"
#include "support/program_fixture.h"
#include "support/records.h"
#include "support/zip_documents.h"
#include "support/temp_folder.h"
#include "ui/common/object_names.h"
#include "ui/output/compile_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace qn {

using namespace object_names;
namespace names = object_names::own::compile;

namespace {

namespace fs = std::filesystem;
using test::Click;
using test::Find;
using test::ReadFile;
using test::WriteFile;
using Kind = test::ScriptedUserDialogs::Kind;

struct Compiling {
    test::ProgramFixture program;
    CompileWindow& window = Find<CompileWindow>(program.main, names::kWindow);
    QSignalSpy finished {&window, &CompileWindow::compileFinished};
    _engine work;

    test::ScriptedUserDialogs& dialogs() { return program.app.dialogs; }
    QComboBox& Format() { return Find<QComboBox>(window, names::kFormatBox); }
    QComboBox& Layout() { return Find<QComboBox>(window, names::kLayoutBox); }
    QComboBox& Language() { return Find<QComboBox>(window, names::kLanguageBox); }
    QListWidget& Chapters() { return Find<QListWidget>(window, names::kChapterList); }
    QCheckBox& Check(const char* name) { return Find<QCheckBox>(window, name); }
    QLineEdit& File() { return Find<QLineEdit>(window, names::kFileEdit); }
    std::string DataFolder() { return program.Works("data_tide"); }

    // "Tide" on disk and open: managed chapters whose texts are "text of <name>".
    void OpenWork(const std::vector<std::string>& chapters = {"Ebb", "Flood", "Slack"})
    {
        work.NewWork();
        work.workName = "Tide";
        work.dataFolder = "data_tide";
        work.editingManagement = true;
        for (const std::string& chapter : chapters) test::AddChapter(work, chapter).snapshotCount = 1;
        program.SaveAndOpen(work, "tide.qnd");
        int id = 0;
        for (const std::string& chapter : chapters)
            WriteFile(DataFolder() + "/chpt" + std::to_string(++id) + "/1.txt", "text of " + chapter + "\n");
        QVERIFY(program.app.session.HasWork());
        program.WaitForWordCounts();
    }

    void Open()
    {
        program.Menu(own::main_window::kCompileItem);
        if (!window.isVisible()) qFatal("the Compile window did not open");
    }

    // Each chapter's name with "+" when ticked, "-" when not.
    QStringList Ticks()
    {
        QStringList ticks;
        for (int i = 0; i < Chapters().count(); ++i)
            ticks << (Chapters().item(i)->checkState() == Qt::Checked ? "+" : "-") + Chapters().item(i)->text();
        return ticks;
    }

    // Presses Enter in the file name and waits until the compile has ended; true when
    // the file was written.
    bool CompileByEnter()
    {
        const int before = finished.count();
        dialogs().Clear();
        QTest::keyClick(&File(), Qt::Key_Return);
        if (!QTest::qWaitFor([&] { return finished.count() > before; }, 60000)) qFatal("the compile did not end");
        return finished.last().at(0).toBool();
    }
};

}  // namespace

class CompileWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void compilesTheTickedChaptersWithTheChosenOptions()
    {
        Compiling f;
        QVERIFY(!Find<QAction>(f.program.main, own::main_window::kCompileItem).isEnabled());
        f.OpenWork();
        f.Open();
        QVERIFY(f.window.isModal());
        QVERIFY(test::ClashingMnemonics(f.window).isEmpty());
        QCOMPARE(f.Ticks(), QStringList({"+Ebb", "+Flood", "+Slack"}));
        QCOMPARE(f.File().text(), QString::fromStdString(f.program.Works("tide.odt")));
        QVERIFY(f.Layout().isEnabled());

        // Markdown has no layout; the file name follows the format.
        f.Format().setCurrentIndex(f.Format().findText("Markdown"));
        QVERIFY(!f.Layout().isEnabled());
        QCOMPARE(f.File().text(), QString::fromStdString(f.program.Works("tide.md")));
        f.Chapters().item(1)->setCheckState(Qt::Unchecked);
        f.Check(names::kNumberCheck).setChecked(true);
        f.Check(names::kTitlePageCheck).setChecked(false);
        const std::string out = f.program.Works("sent/tide manuscript.md");
        fs::create_directories(f.program.Works("sent"));
        f.dialogs().QueueFileName(out);
        Click(f.window, names::kChooseButton);
        QCOMPARE(f.File().text(), QString::fromStdString(out));
        QCOMPARE(f.dialogs().log().back().request.defaultSuffix, std::string("md"));

        QVERIFY(f.CompileByEnter());
        QCOMPARE(ReadFile(out),
                 std::string("# Chapter 1: Ebb\n\ntext of Ebb\n\n# Chapter 2: Slack\n\ntext of Slack\n"));
        QCOMPARE(f.dialogs().Messages(), std::vector<std::string>({"Manuscript compiled: " + out}));
        QVERIFY(f.dialogs().Errors().empty());
        QVERIFY(f.window.isVisible());
        QVERIFY(!f.program.app.session.IsModified());

        // A chapter that cannot be read stops nothing: its heading is there, and it is named,
        // first, with where the file went; nothing calls a manuscript short of it compiled.
        fs::remove(f.DataFolder() + "/chpt3/1.txt");
        f.Check(names::kNumberCheck).setChecked(false);
        QVERIFY(f.CompileByEnter());  // the file compiled into is replaced without asking again
        QCOMPARE(ReadFile(out), std::string("# Ebb\n\ntext of Ebb\n\n# Slack\n"));
        QVERIFY(f.dialogs().Messages().empty());
        QCOMPARE(f.dialogs().Errors().size(), std::size_t(1));
        const std::string warning = f.dialogs().Errors()[0];
        QVERIFY2(warning.starts_with("A chapter could not be read") && warning.find("Slack: ") != std::string::npos &&
                     warning.find("only its heading") != std::string::npos && warning.find(out) != std::string::npos,
                 warning.c_str());
        QVERIFY(f.dialogs().Questions().empty());

        // Another existing file is replaced only when the person says so.
        const std::string other = f.program.Works("notes.md");
        WriteFile(other, "keep me");
        f.File().setText(QString::fromStdString(other));
        f.dialogs().QueueAnswer(false);
        QVERIFY(!f.CompileByEnter());
        QCOMPARE(f.dialogs().Questions(),
                 std::vector<std::string>({"notes.md already exists.\nDo you want to replace it?"}));
        QCOMPARE(ReadFile(other), std::string("keep me"));

        // A file that cannot be written is told as an error; nothing claims it was compiled.
        f.File().setText(QString::fromStdString(f.program.Works("no such folder/tide.md")));
        QVERIFY(!f.CompileByEnter());
        QCOMPARE(f.dialogs().Errors().size(), std::size_t(1));
        QVERIFY(f.dialogs().Errors()[0].find("no such folder") != std::string::npos);
        QVERIFY(f.dialogs().Messages().empty());

        // No chapter ticked is refused, not read as every chapter.
        Click(f.window, names::kNoneButton);
        QVERIFY(!f.CompileByEnter());
        QCOMPARE(f.dialogs().Messages(), std::vector<std::string>({"Choose at least one chapter to compile."}));
        Click(f.window, names::kAllButton);
        QCOMPARE(f.Ticks(), QStringList({"+Ebb", "+Flood", "+Slack"}));

        // A PDF is drawn on the worker too.
        WriteFile(f.DataFolder() + "/chpt3/1.txt", "text of Slack\n");
        f.Format().setCurrentIndex(f.Format().findText("PDF", Qt::MatchStartsWith));
        const std::string pdf = f.program.Works("tide.pdf");
        f.File().setText(QString::fromStdString(pdf));
        QVERIFY(f.CompileByEnter());
        QVERIFY(ReadFile(pdf).starts_with("%PDF-"));
        QVERIFY(f.dialogs().Errors().empty());

        QTest::keyClick(&f.window, Qt::Key_Escape);
        QVERIFY(!f.window.isVisible());
    }

    // The work file chosen as the output, or a chapter's document typed in, while the work
    // is open: refused with an error box, and the file is as it was.
    void anOutputThatIsAnInputIsRefused()
    {
        Compiling f;
        f.OpenWork();
        f.Open();
        f.Format().setCurrentIndex(f.Format().findText("Markdown"));
        const std::string workFile = f.program.Works("tide.qnd");
        const std::string document = f.DataFolder() + "/chpt2/1.txt";
        const std::string before = ReadFile(workFile);
        f.dialogs().QueueFileName(workFile);
        Click(f.window, names::kChooseButton);
        QCOMPARE(f.File().text(), QString::fromStdString(workFile));
        QVERIFY(!f.CompileByEnter());
        QCOMPARE(f.dialogs().Errors().size(), std::size_t(1));
        QVERIFY2(f.dialogs().Errors()[0].starts_with("Cannot write \"" + workFile + "\": it is the work file"),
                 f.dialogs().Errors()[0].c_str());
        QVERIFY(f.dialogs().Messages().empty());
        QCOMPARE(ReadFile(workFile), before);

        f.File().setText(QString::fromStdString(document));
        QVERIFY(!f.CompileByEnter());
        QCOMPARE(f.dialogs().Errors().size(), std::size_t(1));
        QVERIFY2(f.dialogs().Errors()[0].starts_with("Cannot write \"" + document + "\": it is the document"),
                 f.dialogs().Errors()[0].c_str());
        QVERIFY(f.dialogs().Questions().empty());
        QCOMPARE(ReadFile(document), std::string("text of Flood\n"));
    }

    void theChoicesComeBackForTheWorkAndADamagedFileGivesTheDefaults()
    {
        Compiling f;
        f.OpenWork();
        const std::string workFile = ReadFile(f.program.Works("tide.qnd"));
        const std::string choices = f.DataFolder() + "/compile.txt";

        // Closing without a change keeps nothing.
        f.Open();
        QTest::keyClick(&f.window, Qt::Key_Escape);
        QVERIFY(!fs::exists(choices));

        f.Open();
        f.Format().setCurrentIndex(f.Format().findText("EPUB", Qt::MatchStartsWith));
        f.Layout().setCurrentIndex(1);
        f.Chapters().item(0)->setCheckState(Qt::Unchecked);
        f.Check(names::kNumberCheck).setChecked(true);
        QTest::keyClick(&f.window, Qt::Key_Escape);
        QVERIFY(fs::exists(choices));
        QVERIFY(!f.program.app.session.IsModified());
        QCOMPARE(ReadFile(f.program.Works("tide.qnd")), workFile);

        f.Open();
        QCOMPARE(f.Format().currentText(), QString("EPUB (e-book)"));
        QCOMPARE(f.Layout().currentText(), QString("Standard manuscript"));
        QCOMPARE(f.Ticks(), QStringList({"-Ebb", "+Flood", "+Slack"}));
        QVERIFY(f.Check(names::kNumberCheck).isChecked());
        QVERIFY(f.Check(names::kTitlePageCheck).isChecked());
        QCOMPARE(f.File().text(), QString::fromStdString(f.program.Works("tide.epub")));
        QTest::keyClick(&f.window, Qt::Key_Escape);

        const struct {
            const char* name;
            std::string text;
            const char* format;
            QStringList ticks;
        } files[] = {
            {"CRLF, a chosen file", "quillnest-compile 1\r\nformat md\r\nfile /x/y z.md\r\nunchecked 2\r\n", "Markdown",
             {"+Ebb", "-Flood", "+Slack"}},
            {"another version", "quillnest-compile 2\nformat md\n", "ODT", {"+Ebb", "+Flood", "+Slack"}},
            {"no first line", "format md\n", "ODT", {"+Ebb", "+Flood", "+Slack"}},
            {"a repeated key", "quillnest-compile 1\nformat md\nformat pdf\n", "ODT", {"+Ebb", "+Flood", "+Slack"}},
            {"an unknown value", "quillnest-compile 1\nformat md\nlayout sideways\n", "ODT",
             {"+Ebb", "+Flood", "+Slack"}},
            {"a bad ID", "quillnest-compile 1\nunchecked 2 0\n", "ODT", {"+Ebb", "+Flood", "+Slack"}},
            {"a NUL byte", std::string("quillnest-compile 1\nformat md\n\0", 31), "ODT", {"+Ebb", "+Flood", "+Slack"}},
            {"too large", "quillnest-compile 1\nformat md\n" + std::string(70000, '\n'), "ODT",
             {"+Ebb", "+Flood", "+Slack"}},
        };
        for (const auto& file : files) {
            WriteFile(choices, file.text);
            f.Open();
            QVERIFY2(f.Format().currentText().startsWith(file.format), file.name);
            QVERIFY2(f.Ticks() == file.ticks, file.name);
            QVERIFY2(f.Layout().currentIndex() == 0, file.name);
            QTest::keyClick(&f.window, Qt::Key_Escape);
        }
        QCOMPARE(f.File().text(), QString::fromStdString(f.program.Works("tide.odt")));
    }

    // The surname of a standard manuscript's running header: the guess shown until one is
    // typed, the one typed compiled and kept for the work.
    void theSurnameTypedGoesIntoTheHeaderAndIsKept()
    {
        Compiling f;
        f.work.author = "Gabriel Garc\xC3\xAD" "a M\xC3\xA1rquez";
        f.OpenWork();
        f.Open();
        QLineEdit& surname = Find<QLineEdit>(f.window, names::kSurnameEdit);
        QCOMPARE(surname.text(), QString());
        QCOMPARE(surname.placeholderText(), QString("M\u00E1rquez"));
        QVERIFY(test::ClashingMnemonics(f.window).isEmpty());
        QVERIFY(!surname.isEnabled());  // a book has no running header
        f.Layout().setCurrentIndex(1);
        QVERIFY(surname.isEnabled());
        f.Format().setCurrentIndex(f.Format().findText("EPUB", Qt::MatchStartsWith));
        QVERIFY(!surname.isEnabled());
        f.Format().setCurrentIndex(f.Format().findText("ODT", Qt::MatchStartsWith));
        QVERIFY(surname.isEnabled());
        surname.setText(" Garc\u00EDa  M\u00E1rquez ");

        QVERIFY(f.CompileByEnter());
        const std::string styles = test::Unzip(ReadFile(f.program.Works("tide.odt")), "styles.xml");
        QVERIFY2(styles.find(">Garc\xC3\xAD" "a M\xC3\xA1rquez / TIDE / <text:page-number") != std::string::npos, styles.c_str());
        QTest::keyClick(&f.window, Qt::Key_Escape);
        const std::string kept = ReadFile(f.DataFolder() + "/compile.txt");
        QVERIFY2(kept.find("\nsurname Garc\xC3\xAD" "a M\xC3\xA1rquez\n") != std::string::npos, kept.c_str());

        f.Open();
        QCOMPARE(surname.text(), QString("Garc\u00EDa M\u00E1rquez"));
        QTest::keyClick(&f.window, Qt::Key_Escape);
    }

    // Every EPUB the window makes of a work carries the identifier kept in compile.txt,
    // made on the first; choices changed afterwards keep it.
    void everyEpubOfTheWorkHasTheKeptIdentifier()
    {
        Compiling f;
        f.OpenWork();
        const std::string choices = f.DataFolder() + "/compile.txt";
        const auto identifierOf = [&](const std::string& epub) {
            const std::string package = f.program.Works("package.opf");
            if (std::system(("unzip -p '" + epub + "' EPUB/package.opf >'" + package + "'").c_str()) != 0)
                return std::string();
            const std::string text = ReadFile(package);
            const std::size_t open = text.find('>', text.find("<dc:identifier"));
            return text.substr(open + 1, text.find("</dc:identifier>") - open - 1);
        };
        f.Open();
        f.Format().setCurrentIndex(f.Format().findText("EPUB", Qt::MatchStartsWith));
        QVERIFY(f.CompileByEnter());
        const std::string first = identifierOf(f.program.Works("tide.epub"));
        QVERIFY2(first.starts_with("urn:uuid:") && first.size() == 45, first.c_str());
        QVERIFY(ReadFile(choices).find("\nepub-id " + first + "\n") != std::string::npos);

        f.Layout().setCurrentIndex(1);
        QTest::keyClick(&f.window, Qt::Key_Escape);
        f.Open();
        f.dialogs().QueueAnswer(true);  // the first EPUB is replaced
        QVERIFY(f.CompileByEnter());
        QCOMPARE(identifierOf(f.program.Works("tide.epub")), first);
        QVERIFY(ReadFile(choices).find("\nlayout manuscript\n") != std::string::npos);
        QVERIFY(ReadFile(choices).find("\nepub-id " + first + "\n") != std::string::npos);
        QTest::keyClick(&f.window, Qt::Key_Escape);
    }

    // The language list shows the locale's language for a work without one, and what it
    // keeps is only a language chosen: the EPUB is in it, and it comes back; a tag kept
    // that the list lacks is added to it. The work file stays as it was.
    void theWorkLanguageIsChosenInTheListAndKept()
    {
        test::ScopedEnv all("LC_ALL", nullptr);
        test::ScopedEnv messages("LC_MESSAGES", nullptr);
        test::ScopedEnv lang("LANG", "de_DE.UTF-8");
        Compiling f;
        f.OpenWork();
        const std::string workFile = ReadFile(f.program.Works("tide.qnd"));
        const std::string choices = f.DataFolder() + "/compile.txt";
        f.Open();
        QCOMPARE(f.Language().currentData().toString(), QString("de-DE"));
        QVERIFY2(f.Language().currentText().endsWith("\u2013 de-DE"), qPrintable(f.Language().currentText()));
        const QString english = f.Language().itemText(f.Language().findData(QString("en-GB")));
        QVERIFY2(english.contains("English") && english.endsWith("\u2013 en-GB"), qPrintable(english));
        // With QN_SCREENSHOT_DIR=<folder>, keeps a picture of the window to look at.
        if (const QByteArray folder = qgetenv("QN_SCREENSHOT_DIR"); !folder.isEmpty())
            f.window.grab().save(QString::fromLocal8Bit(folder) + "/compile-window.png");
        f.Layout().setCurrentIndex(1);
        QTest::keyClick(&f.window, Qt::Key_Escape);
        QVERIFY(ReadFile(choices).find("language") == std::string::npos);

        f.Open();
        f.Format().setCurrentIndex(f.Format().findText("EPUB", Qt::MatchStartsWith));
        f.Language().setCurrentIndex(f.Language().findData(QString("en-GB")));
        QVERIFY(f.CompileByEnter());
        QVERIFY(ReadFile(choices).find("\nlanguage en-GB\n") != std::string::npos);
        const std::string package = f.program.Works("package.opf");
        QCOMPARE(std::system(("unzip -p '" + f.program.Works("tide.epub") + "' EPUB/package.opf >'" + package + "'")
                                 .c_str()),
                 0);
        QVERIFY(ReadFile(package).find("<dc:language>en-GB</dc:language>") != std::string::npos);
        QTest::keyClick(&f.window, Qt::Key_Escape);
        f.Open();
        QCOMPARE(f.Language().currentData().toString(), QString("en-GB"));
        QTest::keyClick(&f.window, Qt::Key_Escape);

        WriteFile(choices, "quillnest-compile 1\nlanguage gsw-CH\n");
        f.Open();
        QCOMPARE(f.Language().currentData().toString(), QString("gsw-CH"));
        QTest::keyClick(&f.window, Qt::Key_Escape);
        QCOMPARE(ReadFile(f.program.Works("tide.qnd")), workFile);
    }

    // Only a file that was written comes back: one that could not be, chosen and compiled
    // into, or chosen and never compiled into, is not kept, while the other choices are.
    void onlyAFileThatWasWrittenIsKept()
    {
        Compiling f;
        f.OpenWork();
        const std::string failed = f.program.Works("no such folder/tide.odt");

        // Never written: the work's own file comes back.
        f.Open();
        f.File().setText(QString::fromStdString(failed));
        QVERIFY(!f.CompileByEnter());
        f.Check(names::kNumberCheck).setChecked(true);
        QTest::keyClick(&f.window, Qt::Key_Escape);
        f.Open();
        QCOMPARE(f.File().text(), QString::fromStdString(f.program.Works("tide.odt")));
        QVERIFY(f.Check(names::kNumberCheck).isChecked());

        // Written, then a failure and a choice never compiled into: the written one comes back.
        const std::string written = f.program.Works("sent.odt");
        f.File().setText(QString::fromStdString(written));
        QVERIFY(f.CompileByEnter());
        f.File().setText(QString::fromStdString(failed));
        QVERIFY(!f.CompileByEnter());
        f.dialogs().QueueFileName(f.program.Works("chosen.odt"));
        Click(f.window, names::kChooseButton);
        QTest::keyClick(&f.window, Qt::Key_Escape);
        f.Open();
        QCOMPARE(f.File().text(), QString::fromStdString(written));
        QTest::keyClick(&f.window, Qt::Key_Escape);
    }
};

}  // namespace qn

QTEST_MAIN(qn::CompileWindowTest)
#include "compile_window_test.moc"
