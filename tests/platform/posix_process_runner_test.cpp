/*
 * Runs a small shell script through PosixProcessRunner to check that arguments reach the program
 * one by one with no shell reading them, that a bare program name is looked up in PATH, and that a
 * program that cannot run comes back as not started with an error. The fixture writes the script
 * into a fresh temporary folder for each test and makes it executable; the file the script writes
 * beside itself shows what it received.
 */
#include "platform/posix_process_runner.h"

#include "platform/files.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace qn {
namespace {

using test::ReadFile;
using test::ScopedEnv;
using test::TempFolder;
using test::WriteFile;

// A script that writes each argument it gets on a line of "arguments" beside itself and
// ends with exit status 3.
class PosixProcessRunnerTest : public testing::Test {
protected:
    PosixProcessRunnerTest()
    {
        WriteFile(script,
                  "#!/bin/sh\n"
                  "for a in \"$@\"; do echo \"[$a]\" >> \"$(dirname \"$0\")/arguments\"; done\n"
                  "exit 3\n");
        EXPECT_EQ(::chmod(script.c_str(), 0755), 0);
    }

    TempFolder temp;
    // The space in the name checks that the program path also stays one word; temp is declared
    // first, so it exists before this is built.
    const std::string script = temp / "record args";
    PosixProcessRunner runner;
};

TEST_F(PosixProcessRunnerTest, ArgumentsArriveExactlyAsGivenWithoutAShell)
{
    // If any shell expanded this argument, a file named injected would appear in the folder; the
    // last check looks for it.
    const std::string injection = "$(touch '" + temp / "injected" + "')";
    const ProcessRunner::Result result =
        runner.RunAndWait(script, {"a b", "", injection, "*", "'q' \"d\"", "; rm -rf x"});

    EXPECT_TRUE(result.started);
    EXPECT_EQ(result.exitCode, 3);
    // Each argument is bracketed on its own line, so the empty one shows as [] and spaces and
    // quotes stay inside one pair.
    EXPECT_EQ(ReadFile(temp / "arguments"),
              "[a b]\n[]\n[" + injection + "]\n[*]\n['q' \"d\"]\n[; rm -rf x]\n");
    EXPECT_FALSE(FileExists(temp / "injected"));
}

TEST_F(PosixProcessRunnerTest, AProgramWithoutAFolderIsFoundInPath)
{
    // The script itself needs dirname from the usual folders.
    const ScopedEnv path("PATH", (temp.path() + ":/usr/bin:/bin").c_str());
    const ProcessRunner::Result result = runner.RunAndWait("record args", {"x"});
    EXPECT_TRUE(result.started);
    EXPECT_EQ(ReadFile(temp / "arguments"), "[x]\n");
}

TEST_F(PosixProcessRunnerTest, AProgramThatCannotRunIsNotStarted)
{
    const std::string plain = temp / "not executable";
    WriteFile(plain, "#!/bin/sh\n");
    const ScopedEnv path("PATH", temp.path().c_str());
    // A missing path, a file without execute permission, a bare name absent from a PATH holding
    // only the temp folder, and an empty name.
    for (const std::string& program : {temp / "missing", plain, std::string("missing"), std::string()}) {
        SCOPED_TRACE(program);
        const ProcessRunner::Result result = runner.RunAndWait(program, {});
        EXPECT_FALSE(result.started);
        EXPECT_FALSE(result.error.empty());
    }
}

}  // namespace
}  // namespace qn
