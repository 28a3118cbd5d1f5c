// Packs and unpacks a folder of about 250 MB with the folder packer, and does the same
// with GNU tar and with cp -r in the same run, then prints the packer's time as a
// multiple of theirs. The packer syncs what it writes (the archive, or the unpacked
// files before they get their names); tar and cp do not, so they are timed both bare and
// followed by a sync of what they wrote.
//
//   folder_packer_bench [--files=N] [--folder=PATH] [benchmark options]
//
// The data goes to a fresh folder under PATH (default the temporary folder) and is
// removed at the end.
#include "output/folder_packer.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct BenchData {
    fs::path root;
    fs::path source;
    fs::path archive;
    fs::path output;
    std::uintmax_t bytes = 0;
    int files = 0;
};

// Files of 100 KiB to 1 MiB with varied bytes, about 550 KiB on average.
BenchData MakeData(const fs::path& base, int files)
{
    BenchData data;
    std::string pattern = (base / "qn-pack-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create " + pattern);
    data.root = pattern;
    data.source = data.root / "source";
    data.archive = data.root / "work.bck";
    data.output = data.root / "output";
    fs::create_directory(data.source);

    std::mt19937_64 random(20240611);
    std::uniform_int_distribution<std::size_t> size(100 << 10, 1 << 20);
    std::vector<std::uint64_t> block(1 << 17);
    for (int i = 0; i < files; ++i) {
        const std::size_t bytes = size(random);
        for (auto& word : block) word = random();
        std::ofstream out(data.source / ("snap" + std::to_string(i) + ".odt"), std::ios::binary);
        out.write(reinterpret_cast<const char*>(block.data()), static_cast<std::streamsize>(bytes));
        if (!out) throw std::runtime_error("cannot write the benchmark data");
        data.bytes += bytes;
    }
    data.files = files;
    return data;
}

void Run(std::vector<std::string> arguments)
{
    std::vector<char*> argv;
    for (auto& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    if (::posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        throw std::runtime_error("cannot start " + arguments[0]);
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(arguments[0] + " failed");
}

// Every timed step starts from the same state: no output of an earlier step, nothing
// dirty waiting to be written, and the source in the page cache (warm).
void Reset(const BenchData& data, bool keepArchive)
{
    if (!keepArchive) fs::remove(data.archive);
    fs::remove_all(data.output);
    ::sync();
}

enum class Tool { Packer, Tar, TarSynced, Copy, CopySynced };

void Pack(benchmark::State& state, const BenchData* data, Tool tool)
{
    const qn::_tarEngine packer;
    for (auto _ : state) {
        state.PauseTiming();
        Reset(*data, false);
        state.ResumeTiming();
        switch (tool) {
        case Tool::Packer: packer.PackFolder(data->source.string() + "/", data->archive.string()); break;
        case Tool::Tar: Run({"tar", "-cf", data->archive.string(), "-C", data->source.string(), "."}); break;
        case Tool::TarSynced:
            Run({"tar", "-cf", data->archive.string(), "-C", data->source.string(), "."});
            Run({"sync", "-d", data->archive.string()});
            break;
        case Tool::Copy: Run({"cp", "-r", data->source.string(), data->output.string()}); break;
        case Tool::CopySynced:
            Run({"cp", "-r", data->source.string(), data->output.string()});
            Run({"sync", "-f", data->output.string()});
            break;
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * data->bytes));
}

void Unpack(benchmark::State& state, const BenchData* data, Tool tool)
{
    const qn::_tarEngine packer;
    // Each tool unpacks its own archive of the same folder.
    Reset(*data, false);
    if (tool == Tool::Packer)
        packer.PackFolder(data->source.string() + "/", data->archive.string());
    else
        Run({"tar", "-cf", data->archive.string(), "-C", data->source.string(), "."});
    for (auto _ : state) {
        state.PauseTiming();
        Reset(*data, true);
        fs::create_directory(data->output);
        state.ResumeTiming();
        switch (tool) {
        case Tool::Packer: packer.UnpackArchive(data->archive.string(), data->output.string() + "/"); break;
        case Tool::Tar: Run({"tar", "-xf", data->archive.string(), "-C", data->output.string()}); break;
        case Tool::TarSynced:
            Run({"tar", "-xf", data->archive.string(), "-C", data->output.string()});
            Run({"sync", "-f", data->output.string()});
            break;
        default: break;
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * data->bytes));
}

// "pack/packer/iterations:5/real_time" -> "pack/packer"
std::string BaseName(const std::string& name)
{
    return name.substr(0, name.find("/iterations:"));
}

// Keeps each benchmark's mean wall time (ms) for the ratios printed at the end.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> milliseconds;

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                milliseconds[BaseName(run.benchmark_name())] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

void PrintRatio(const std::map<std::string, double>& times, const std::string& ours, const std::string& theirs,
                double aim)
{
    const auto a = times.find(ours);
    const auto b = times.find(theirs);
    if (a == times.end() || b == times.end()) return;
    const double ratio = a->second / b->second;
    std::printf("  %-16s %8.1f ms / %-22s %8.1f ms = %5.2f  (aim <= %.1f)%s\n", ours.c_str(), a->second,
                theirs.c_str(), b->second, ratio, aim, ratio <= aim ? "" : "  MISSED");
}

}  // namespace

int main(int argc, char** argv)
{
    int files = 460;
    fs::path base = fs::temp_directory_path();
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument.rfind("--files=", 0) == 0)
            files = std::stoi(argument.substr(8));
        else if (argument.rfind("--folder=", 0) == 0)
            base = argument.substr(9);
        else
            rest.push_back(argv[i]);
    }
    int restCount = static_cast<int>(rest.size());
    benchmark::Initialize(&restCount, rest.data());

    const BenchData data = MakeData(base, files);
    std::printf("%d files, %.1f MB in %s\n", data.files, static_cast<double>(data.bytes) / 1e6, data.root.c_str());

    const struct {
        const char* name;
        void (*function)(benchmark::State&, const BenchData*, Tool);
        Tool tool;
    } cases[] {
        {"pack/packer", Pack, Tool::Packer},
        {"pack/tar -cf", Pack, Tool::Tar},
        {"pack/tar -cf+sync", Pack, Tool::TarSynced},
        {"pack/cp -r", Pack, Tool::Copy},
        {"pack/cp -r+sync", Pack, Tool::CopySynced},
        {"unpack/packer", Unpack, Tool::Packer},
        {"unpack/tar -xf", Unpack, Tool::Tar},
        {"unpack/tar -xf+sync", Unpack, Tool::TarSynced},
    };
    for (const auto& c : cases)
        benchmark::RegisterBenchmark(c.name, c.function, &data, c.tool)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(5);

    RecordingReporter reporter;
    try {
        benchmark::RunSpecifiedBenchmarks(&reporter);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "benchmark failed: %s\n", error.what());
        fs::remove_all(data.root);
        return 1;
    }
    fs::remove_all(data.root);

    const auto& t = reporter.milliseconds;
    std::printf("\nPacker time as a multiple of the others (wall time, mean of the iterations):\n");
    PrintRatio(t, "pack/packer", "pack/tar -cf", 0.7);
    PrintRatio(t, "pack/packer", "pack/cp -r", 1.2);
    PrintRatio(t, "pack/packer", "pack/tar -cf+sync", 0.7);
    PrintRatio(t, "pack/packer", "pack/cp -r+sync", 1.2);
    PrintRatio(t, "unpack/packer", "unpack/tar -xf", 0.7);
    PrintRatio(t, "unpack/packer", "pack/cp -r", 1.2);
    PrintRatio(t, "unpack/packer", "unpack/tar -xf+sync", 0.7);
    PrintRatio(t, "unpack/packer", "pack/cp -r+sync", 1.2);
    benchmark::Shutdown();
    return 0;
}
