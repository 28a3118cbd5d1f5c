#pragma once

#include "support/temp_folder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace qn::test {

// Runs a program of the PATH (no shell) with its standard output in `outFile`; true when
// it ran and exited with 0.
inline bool RunTool(std::vector<std::string> arguments, const std::string& outFile)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> argv;
    for (std::string& word : arguments) argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return false;
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The text of every page of a PDF file as pdftotext (Debian's poppler-utils, which
// scripts/setup installs) reads it, laid out as on the page; empty when it cannot be read.
inline std::vector<std::string> PdfPages(const std::string& pdf)
{
    TempFolder folder;
    const std::string text = folder / "pages.txt";
    if (!RunTool({"pdftotext", "-layout", "-enc", "UTF-8", pdf, "-"}, text)) {
        ADD_FAILURE() << "pdftotext cannot read " << pdf;
        return {};
    }
    // pdftotext ends every page with a form feed.
    std::vector<std::string> pages;
    const std::string all = ReadFile(text);
    for (std::size_t start = 0, end; (end = all.find('\f', start)) != std::string::npos; start = end + 1)
        pages.push_back(all.substr(start, end - start));
    return pages;
}

// The pages of a PDF file that is complete (it ends with its end-of-file mark), or none
// while it is still being written.
inline std::vector<std::string> PdfPagesIfComplete(const std::string& pdf)
{
    std::string content = ReadFile(pdf);
    while (!content.empty() && (content.back() == '\n' || content.back() == '\r')) content.pop_back();
    if (!content.ends_with("%%EOF")) return {};
    return PdfPages(pdf);
}

// One text after the other on a page, each at least once.
inline void ExpectOnPage(const std::vector<std::string>& pages, std::size_t page, const std::vector<std::string>& texts)
{
    ASSERT_LT(page, pages.size());
    std::size_t from = 0;
    for (const std::string& text : texts) {
        const std::size_t at = pages[page].find(text, from);
        EXPECT_NE(at, std::string::npos) << "\"" << text << "\" on page " << page + 1 << ":\n" << pages[page];
        if (at != std::string::npos) from = at + text.size();
    }
}

}  // namespace qn::test
