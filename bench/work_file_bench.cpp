// Saving and loading the largest work the program holds (255 records in every list,
// names at their full 64 bytes, 20-line descriptions), next to writing and reading the
// same number of bytes with plain file I/O, so the format's own cost shows.
// bench/work_file_bench.sh runs it and prints SaveWork against the plain write.
#include "maximum_work.h"

#include "model/settings.h"
#include "model/work_engine.h"
#include "model/work_file.h"
#include "platform/atomic_file.h"
#include "platform/files.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

using namespace qn;

// A scratch folder for the benchmark's files, removed at the end.
struct Scratch {
    std::string folder;
    Scratch()
    {
        char pattern[] = "/tmp/qn_bench_XXXXXX";
        folder = ::mkdtemp(pattern);
    }
    ~Scratch()
    {
        for (const char* name : {"/work.qnd", "/plain.bin", "/plain_synced.bin"}) ::unlink((folder + name).c_str());
        ::rmdir(folder.c_str());
    }
};

const Scratch& TheScratch()
{
    static const Scratch scratch;
    return scratch;
}

const _engine& MaximumWork()
{
    static const _engine& work = [] () -> const _engine& {
        static _engine w;
        FillMaximumWork(w);
        return w;
    }();
    return work;
}

void BM_EncodeWorkFile(benchmark::State& state)
{
    std::size_t size = 0;
    for (auto _ : state) size = EncodeWorkFile(MaximumWork()).size();
    state.counters["bytes"] = static_cast<double>(size);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}

void BM_DecodeWorkFile(benchmark::State& state)
{
    const std::string bytes = EncodeWorkFile(MaximumWork());
    for (auto _ : state) benchmark::DoNotOptimize(DecodeWorkFile(bytes));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

// SaveWork: encode, temporary file, write, fsync, rename.
void BM_SaveWork(benchmark::State& state)
{
    const std::string path = TheScratch().folder + "/work.qnd";
    for (auto _ : state) SaveWork(MaximumWork(), path);
}

// The same bytes, already encoded, through the atomic write alone: what SaveWork costs
// besides encoding.
void BM_WriteFileAtomically(benchmark::State& state)
{
    const std::string bytes = EncodeWorkFile(MaximumWork());
    const std::string path = TheScratch().folder + "/work.qnd";
    for (auto _ : state) WriteFileAtomically(path, bytes);
}

// The same bytes through open, write, fsync, close: the floor for a durable save.
void BM_PlainWriteSynced(benchmark::State& state)
{
    const std::string bytes = EncodeWorkFile(MaximumWork());
    const std::string path = TheScratch().folder + "/plain_synced.bin";
    for (auto _ : state) {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) state.SkipWithError("write");
        ::fsync(fd);
        ::close(fd);
    }
}

// The same bytes through fwrite without fsync.
void BM_PlainWrite(benchmark::State& state)
{
    const std::string bytes = EncodeWorkFile(MaximumWork());
    const std::string path = TheScratch().folder + "/plain.bin";
    for (auto _ : state) {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }
}

void BM_LoadWork(benchmark::State& state)
{
    const std::string path = TheScratch().folder + "/work.qnd";
    SaveWork(MaximumWork(), path);
    _qnSettings settings;
    _engine work;
    for (auto _ : state) {
        work.ResetWork();
        LoadWork(work, path, settings);
    }
}

// Reading the same number of bytes with fread.
void BM_PlainRead(benchmark::State& state)
{
    const std::string path = TheScratch().folder + "/plain.bin";
    {
        const std::string bytes = EncodeWorkFile(MaximumWork());
        std::FILE* file = std::fopen(path.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }
    for (auto _ : state) {
        std::string content(1 << 20, '\0');
        std::FILE* file = std::fopen(path.c_str(), "rb");
        content.resize(std::fread(content.data(), 1, content.size(), file));
        std::fclose(file);
        benchmark::DoNotOptimize(content);
    }
}

BENCHMARK(BM_EncodeWorkFile)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DecodeWorkFile)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveWork)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteFileAtomically)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainWriteSynced)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainWrite)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadWork)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
