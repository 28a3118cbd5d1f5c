// Runs commands many times and prints their wall times and peak resident memory.
//
//   measure_process [--status-at-most N] <runs> <program> [arguments...]
//     one command: the median wall time and the largest peak memory of its runs.
//   measure_process [--status-at-most N] --rounds R <command> [--vs <command>]...
//     several commands interleaved, A B A B, R rounds: each one's median and spread
//     (fastest and slowest run) of wall time and peak memory, and each one against the
//     first (the anchor) as the median of the rounds' ratios with their spread. A command
//     is "<name>=<program>" followed by its arguments.
//
// A run fails on an exit status above N, 0 unless given (diff's 1 says only that the
// texts differ).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct Run {
    double milliseconds = 0;
    double peakMiB = 0;
};

struct Command {
    std::string name;
    std::vector<char*> argv;  // ends in nullptr
    std::vector<Run> runs;
};

int statusAtMost = 0;

bool RunOnce(char** argv, Run& run)
{
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        ::execvp(argv[0], argv);
        std::_Exit(127);
    }
    int status = 0;
    rusage usage {};
    ::wait4(child, &status, 0, &usage);
    const auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) > statusAtMost) {
        std::fprintf(stderr, "%s failed\n", argv[0]);
        return false;
    }
    run.milliseconds = std::chrono::duration<double, std::milli>(end - start).count();
    run.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;
    return true;
}

struct Spread {
    double median, low, high;
};

Spread SpreadOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return {values[values.size() / 2], values.front(), values.back()};
}

int Single(int argc, char** argv)
{
    const int runs = std::atoi(argv[1]);
    std::vector<double> times;
    double peakMiB = 0;
    for (int i = 0; i < runs; ++i) {
        Run run;
        if (!RunOnce(argv + 2, run)) return 1;
        times.push_back(run.milliseconds);
        peakMiB = std::max(peakMiB, run.peakMiB);
    }
    for (int i = 2; i < argc; ++i) std::printf(i == 2 ? "%s" : " %s", argv[i]);
    std::printf(": median %.1f ms over %d runs, peak memory %.1f MiB\n", SpreadOf(times).median, runs, peakMiB);
    return 0;
}

int Interleaved(int rounds, int argc, char** argv)
{
    std::vector<Command> commands(1);
    for (int i = 0; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--vs") {
            commands.emplace_back();
            continue;
        }
        Command& command = commands.back();
        if (command.argv.empty()) {
            const std::string_view word = argv[i];
            const auto equals = word.find('=');
            if (equals == std::string_view::npos) {
                std::fprintf(stderr, "measure_process: a command starts with <name>=<program>\n");
                return 2;
            }
            command.name = std::string(word.substr(0, equals));
            argv[i] += equals + 1;
        }
        command.argv.push_back(argv[i]);
    }
    for (Command& command : commands) {
        if (command.argv.empty()) {
            std::fprintf(stderr, "measure_process: an empty command\n");
            return 2;
        }
        command.argv.push_back(nullptr);
    }
    for (int round = 0; round < rounds; ++round)
        for (Command& command : commands) {
            Run run;
            if (!RunOnce(command.argv.data(), run)) return 1;
            command.runs.push_back(run);
        }

    const Command& anchor = commands.front();
    for (const Command& command : commands) {
        std::vector<double> times, memory, timeRatios, memoryRatios;
        for (std::size_t round = 0; round < command.runs.size(); ++round) {
            times.push_back(command.runs[round].milliseconds);
            memory.push_back(command.runs[round].peakMiB);
            timeRatios.push_back(command.runs[round].milliseconds / anchor.runs[round].milliseconds);
            memoryRatios.push_back(command.runs[round].peakMiB / anchor.runs[round].peakMiB);
        }
        const Spread time = SpreadOf(times), peak = SpreadOf(memory);
        std::printf("%s: wall %.1f ms (%.1f-%.1f), peak memory %.1f MiB (%.1f-%.1f)", command.name.c_str(), time.median,
                    time.low, time.high, peak.median, peak.low, peak.high);
        if (&command == &anchor) {
            std::printf(", the anchor; medians of %d interleaved rounds (fastest-slowest)\n", rounds);
            continue;
        }
        const Spread timeRatio = SpreadOf(timeRatios), memoryRatio = SpreadOf(memoryRatios);
        std::printf("; against %s: wall %.2f x (%.2f-%.2f), memory %.2f x (%.2f-%.2f)\n", anchor.name.c_str(),
                    timeRatio.median, timeRatio.low, timeRatio.high, memoryRatio.median, memoryRatio.low,
                    memoryRatio.high);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc > 2 && std::string_view(argv[1]) == "--status-at-most") {
        statusAtMost = std::atoi(argv[2]);
        argc -= 2;
        argv += 2;
    }
    if (argc > 3 && std::string_view(argv[1]) == "--rounds") {
        const int rounds = std::atoi(argv[2]);
        if (rounds > 0) return Interleaved(rounds, argc - 3, argv + 3);
    }
    if (argc < 3) {
        std::fprintf(stderr, "usage: measure_process [--status-at-most N] <runs> <program> [arguments...]\n"
                             "       measure_process [--status-at-most N] --rounds R <name>=<program> [arguments...]"
                             " [--vs <name>=<program> [arguments...]]...\n");
        return 2;
    }
    return Single(argc, argv);
}
