// Packs and unpacks folders with the folder packer and does the same with cp -r and GNU
// tar, each followed by a sync of what it wrote (the packer syncs what it writes; the
// others do not), on two shapes of folder: many small files (2,500 of 100 KiB) and fewer
// large ones (460 of 100 KiB to 1 MiB, about 250 MB). Every round runs each comparison's
// two sides one after the other, the order turning each round (A B, B A, ...), so that
// the machine's slow moments fall on both alike; each round gives one ratio. Prints for
// every side the median wall and processor time (user + system, the process's own and its
// children's) with their range, and the ratios' median and range.
//
//   folder_packer_bench [--rounds=N] [--shape=small|large|both] [--folder=PATH]
//   folder_packer_bench --unpack-once ARCHIVE FOLDER   (one unpack into a new folder, for strace -c)
//
// The data goes to a fresh folder under PATH (default the temporary folder) and is
// removed at the end. Every timed step starts with the source in the page cache and
// nothing dirty waiting to be written.
#include "output/folder_packer.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <utility>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Shape {
    const char* name;
    int files;
    std::size_t smallest;
    std::size_t largest;
};

constexpr Shape kShapes[] {
    {"small", 2500, 100 << 10, 100 << 10},
    {"large", 460, 100 << 10, 1 << 20},
};

struct BenchData {
    fs::path root;
    fs::path source;
    fs::path archive;     // the packer's archive of the source
    fs::path tarArchive;  // tar's
    fs::path packed;      // what the pack steps write
    fs::path output;      // what the unpack steps write
    std::uintmax_t bytes = 0;
};

BenchData MakeData(const fs::path& base, const Shape& shape)
{
    BenchData data;
    std::string pattern = (base / "qn-pack-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create " + pattern);
    data.root = pattern;
    data.source = data.root / "source";
    data.archive = data.root / "work.bck";
    data.tarArchive = data.root / "work.tar";
    data.packed = data.root / "packed";
    data.output = data.root / "output";
    fs::create_directory(data.source);

    std::mt19937_64 random(20240611);
    std::uniform_int_distribution<std::size_t> size(shape.smallest, shape.largest);
    std::vector<std::uint64_t> block(shape.largest / 8);
    for (int i = 0; i < shape.files; ++i) {
        const std::size_t bytes = size(random);
        for (auto& word : block) word = random();
        std::ofstream out(data.source / ("snap" + std::to_string(i) + ".odt"), std::ios::binary);
        out.write(reinterpret_cast<const char*>(block.data()), static_cast<std::streamsize>(bytes));
        if (!out) throw std::runtime_error("cannot write the benchmark data");
        data.bytes += bytes;
    }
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

double Seconds(const timeval& time)
{
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
}

// Processor time used so far by this process and its ended children.
double ProcessorSeconds()
{
    rusage self {};
    rusage children {};
    ::getrusage(RUSAGE_SELF, &self);
    ::getrusage(RUSAGE_CHILDREN, &children);
    return Seconds(self.ru_utime) + Seconds(self.ru_stime) + Seconds(children.ru_utime) +
           Seconds(children.ru_stime);
}

struct Figures {
    std::vector<double> wall;       // ms
    std::vector<double> processor;  // ms
};

struct Side {
    Side(std::string name_, std::function<void()> step_) : name(std::move(name_)), step(std::move(step_)) {}

    std::string name;
    std::function<void()> step;
    Figures figures;
};

struct Comparison {
    Comparison(std::string name_, Side ours_, Side theirs_, std::function<void()> reset_)
        : name(std::move(name_)), ours(std::move(ours_)), theirs(std::move(theirs_)), reset(std::move(reset_))
    {
    }

    std::string name;
    Side ours;
    Side theirs;
    std::function<void()> reset;  // before each timed step, untimed
    std::vector<double> ratios;
};

void Time(Side& side, const std::function<void()>& reset)
{
    reset();
    ::sync();
    const double processor = ProcessorSeconds();
    const auto start = std::chrono::steady_clock::now();
    side.step();
    const auto end = std::chrono::steady_clock::now();
    side.figures.wall.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    side.figures.processor.push_back((ProcessorSeconds() - processor) * 1000);
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double Least(const std::vector<double>& values) { return *std::min_element(values.begin(), values.end()); }
double Most(const std::vector<double>& values) { return *std::max_element(values.begin(), values.end()); }

void PrintSide(const Side& side)
{
    const Figures& f = side.figures;
    std::printf("    %-30s wall %8.1f ms (%.1f-%.1f), processor %8.1f ms (%.1f-%.1f)\n", side.name.c_str(),
                Median(f.wall), Least(f.wall), Most(f.wall), Median(f.processor), Least(f.processor),
                Most(f.processor));
}

// "--unpack-once ARCHIVE FOLDER": what the unpack step of the packer does, alone in a
// process, so that strace -c can count its system calls.
int UnpackOnce(const std::string& archive, const std::string& folder)
{
    fs::create_directory(folder);
    qn::_tarEngine().UnpackIntoStage(archive, folder + "/", qn::_tarEngine::Sync::kBeforeReturning);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    int rounds = 11;
    std::string shapeName = "both";
    fs::path base = fs::temp_directory_path();
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--unpack-once" && i + 2 < argc) return UnpackOnce(argv[i + 1], argv[i + 2]);
        if (argument.rfind("--rounds=", 0) == 0) {
            rounds = std::stoi(argument.substr(9));
        } else if (argument.rfind("--shape=", 0) == 0) {
            shapeName = argument.substr(8);
        } else if (argument.rfind("--folder=", 0) == 0) {
            base = argument.substr(9);
        } else {
            std::fprintf(stderr, "usage: folder_packer_bench [--rounds=N] [--shape=small|large|both] [--folder=PATH]\n");
            return 2;
        }
    }
    if (rounds < 11) {
        std::fprintf(stderr, "folder_packer_bench: at least 11 rounds\n");
        return 2;
    }

    double load[3] {};
    ::getloadavg(load, 3);
    std::printf("%ld processors, load %.2f %.2f %.2f; %d rounds, the two sides of each comparison in turns\n",
                ::sysconf(_SC_NPROCESSORS_ONLN), load[0], load[1], load[2], rounds);

    const qn::_tarEngine packer;
    for (const Shape& shape : kShapes) {
        if (shapeName != "both" && shapeName != shape.name) continue;
        BenchData data = MakeData(base, shape);
        const std::string source = data.source.string();
        const std::string output = data.output.string();
        std::printf("\n%s files: %d files, %.1f MB\n", shape.name, shape.files, static_cast<double>(data.bytes) / 1e6);
        try {
            packer.PackFolder(source + "/", data.archive.string());
            Run({"tar", "-cf", data.tarArchive.string(), "-C", source, "."});

            const auto noOutput = [&] {
                fs::remove_all(data.output);
                fs::remove_all(data.packed);
            };
            const auto emptyOutput = [&] {
                noOutput();
                fs::create_directory(data.output);
            };
            const auto copySynced = [&] {
                Run({"cp", "-r", source, output});
                Run({"sync", "-f", output});
            };
            std::vector<Comparison> comparisons;
            comparisons.push_back(
                {"unpack",
                 {"packer unpack (a new folder)",
                  [&] {
                      packer.UnpackIntoStage(data.archive.string(), output + "/",
                                             qn::_tarEngine::Sync::kBeforeReturning);
                  }},
                 {"cp -r + sync -f", copySynced},
                 emptyOutput});
            comparisons.push_back({"unpack",
                                   {"packer unpack (a new folder)",
                                    [&] {
                                        packer.UnpackIntoStage(data.archive.string(), output + "/",
                                                               qn::_tarEngine::Sync::kBeforeReturning);
                                    }},
                                   {"tar -xf + sync -f",
                                    [&] {
                                        Run({"tar", "-xf", data.tarArchive.string(), "-C", output});
                                        Run({"sync", "-f", output});
                                    }},
                                   emptyOutput});
            comparisons.push_back({"unpack over files",
                                   {"packer unpack (replacing files)",
                                    [&] { packer.UnpackArchive(data.archive.string(), output + "/"); }},
                                   {"cp -r + sync -f", copySynced},
                                   emptyOutput});
            comparisons.push_back({"pack",
                                   {"packer pack", [&] { packer.PackFolder(source + "/", data.packed.string()); }},
                                   {"tar -cf + sync -f",
                                    [&] {
                                        Run({"tar", "-cf", data.packed.string(), "-C", source, "."});
                                        Run({"sync", "-f", data.packed.string()});
                                    }},
                                   noOutput});

            for (int round = 0; round < rounds; ++round) {
                for (Comparison& c : comparisons) {
                    if (round % 2 == 0) {
                        Time(c.ours, c.reset);
                        Time(c.theirs, c.reset);
                    } else {
                        Time(c.theirs, c.reset);
                        Time(c.ours, c.reset);
                    }
                    c.ratios.push_back(c.ours.figures.wall.back() / c.theirs.figures.wall.back());
                }
            }
            for (const Comparison& c : comparisons) {
                std::printf("  %s, %s files:\n", c.name.c_str(), shape.name);
                PrintSide(c.ours);
                PrintSide(c.theirs);
                std::printf("    %s / %s: wall %.2f (%.2f-%.2f) round by round, processor %.2f of the medians\n",
                            c.ours.name.c_str(), c.theirs.name.c_str(), Median(c.ratios), Least(c.ratios),
                            Most(c.ratios), Median(c.ours.figures.processor) / Median(c.theirs.figures.processor));
            }
        } catch (const std::exception& error) {
            std::fprintf(stderr, "benchmark failed: %s\n", error.what());
            fs::remove_all(data.root);
            return 1;
        }
        fs::remove_all(data.root);
    }
    return 0;
}
