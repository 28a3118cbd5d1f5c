// Text export of the largest work the lists can hold: 255 chapters with 255 scenes among
// them, 255 characters, ideas and locations, every description 20 lines long.
#include "model/work_engine.h"
#include "output/text_export.h"

#include <benchmark/benchmark.h>

namespace {

qn::Description Lines(int count)
{
    return qn::Description(static_cast<std::size_t>(count), std::string(60, 'x'));
}

// Each of the 255 passes adds one chapter, one scene, one character, one idea and one location, so
// every list ends with 255 records, and every description is Lines(20).
void FillLargestWork(qn::_engine& work)
{
    work.description = Lines(20);
    for (int i = 0; i < 255; ++i) {
        auto chapter = std::make_unique<qn::ChapterRecord>();
        chapter->name = "Chapter " + std::to_string(i);
        chapter->sceneCount = 1;
        chapter->description = Lines(20);
        (void)work.chapters.Add(std::move(chapter), true);
        auto scene = std::make_unique<qn::SceneRecord>();
        // LastId is read right after the chapter's Add, so each scene joins the chapter just
        // added, matching that chapter's sceneCount of 1 and the scene's order 1.
        scene->chapterId = work.chapters.LastId();
        scene->order = 1;
        (void)work.scenes.Add(std::move(scene));
        auto character = std::make_unique<qn::CharacterRecord>();
        character->description = Lines(20);
        (void)work.characters.Add(std::move(character));
        auto idea = std::make_unique<qn::IdeaRecord>();
        idea->description = Lines(20);
        (void)work.ideas.Add(std::move(idea));
        auto location = std::make_unique<qn::LocationRecord>();
        location->description = Lines(20);
        (void)work.locations.Add(std::move(location));
    }
}

// The work is filled once, before the timed loop, so each iteration times only ExportText over the
// same 255-record lists.
void BM_ExportLargestWork(benchmark::State& state)
{
    qn::_engine work;
    FillLargestWork(work);
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = qn::ExportText(work, qn::ExportSections::All());
        bytes = text.size();
        // Keeps the exported text observed, so the export is not dropped as an unused result.
        benchmark::DoNotOptimize(text.data());
    }
    // The throughput is the last export's size times the iteration count.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_ExportLargestWork)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
