// Copies one large file with CopyFileReplacing, the copy that completize uses, and prints
// the process's peak resident memory: the copy must stay flat whatever the file's size.
//
//   file_copy_memory [megabytes]     (default 100)
#include "platform/files.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

int main(int argc, char** argv)
{
    const long megabytes = argc > 1 ? std::atol(argv[1]) : 100;
    std::string pattern = (fs::temp_directory_path() / "qn-copy-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) return 1;
    const fs::path folder = pattern;
    const fs::path from = folder / "1.odt";
    {
        // Written in 1 MiB pieces so that making the file does not raise the peak itself.
        std::ofstream out(from, std::ios::binary);
        std::vector<char> piece(1 << 20);
        for (long i = 0; i < megabytes; ++i) {
            for (std::size_t j = 0; j < piece.size(); j += 4096) piece[j] = static_cast<char>(i + j);
            out.write(piece.data(), static_cast<std::streamsize>(piece.size()));
        }
    }
    rusage before {};
    ::getrusage(RUSAGE_SELF, &before);
    int status = 0;
    try {
        qn::CopyFileReplacing(from.string(), (folder / "chapter1.odt").string());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        status = 1;
    }
    rusage after {};
    ::getrusage(RUSAGE_SELF, &after);
    std::printf("copied %ld MiB: peak resident memory %.1f MiB before the copy, %.1f MiB after\n", megabytes,
                before.ru_maxrss / 1024.0, after.ru_maxrss / 1024.0);
    fs::remove_all(folder);
    return status;
}
