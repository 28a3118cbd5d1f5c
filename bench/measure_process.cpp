// Runs a command several times and prints the median wall time and the largest peak
// resident memory of its runs: measure_process [--status-at-most N] <runs> <program>
// [arguments...]. A run fails on an exit status above N, 0 unless given (diff's 1 says
// only that the texts differ).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

int main(int argc, char** argv)
{
    int statusAtMost = 0;
    if (argc > 2 && std::string_view(argv[1]) == "--status-at-most") {
        statusAtMost = std::atoi(argv[2]);
        argc -= 2;
        argv += 2;
    }
    if (argc < 3) {
        std::fprintf(stderr, "usage: measure_process [--status-at-most N] <runs> <program> [arguments...]\n");
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    std::vector<double> times;
    long peakKiB = 0;
    for (int run = 0; run < runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        const pid_t child = ::fork();
        if (child == 0) {
            ::execvp(argv[2], argv + 2);
            std::_Exit(127);
        }
        int status = 0;
        rusage usage {};
        ::wait4(child, &status, 0, &usage);
        const auto end = std::chrono::steady_clock::now();
        if (!WIFEXITED(status) || WEXITSTATUS(status) > statusAtMost) {
            std::fprintf(stderr, "%s failed\n", argv[2]);
            return 1;
        }
        times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        peakKiB = std::max(peakKiB, usage.ru_maxrss);
    }
    std::sort(times.begin(), times.end());
    for (int i = 2; i < argc; ++i) std::printf(i == 2 ? "%s" : " %s", argv[i]);
    std::printf(": median %.1f ms over %d runs, peak memory %.1f MiB\n", times[times.size() / 2], runs,
                static_cast<double>(peakKiB) / 1024.0);
    return 0;
}
