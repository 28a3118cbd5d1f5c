// The Timeline window with 255 chapters of 100 scenes each, every scene with a story time:
// more than a work holds (255 scenes), so the timeline is made up rather than read.
//
//   timeline_bench time [ROUNDS]
//       times, in this process (offscreen unless QT_QPA_PLATFORM says otherwise), each
//       round on a new window: the labels, conflicts and flashbacks (CompleteTimelineContent),
//       the window's drawing and lists filled, shown, and painted for the first time; and
//       the drawing alone. Prints each one's median in milliseconds.
//   timeline_bench show [--dark] [WORK-FILE]
//       shows that window, or the work's timeline, until it is closed, to look at; with
//       --dark in a dark palette.
//   timeline_bench make FOLDER
//       writes FOLDER/works/harbour.qnd, a small work whose timeline has three lanes, a
//       flashback, a conflict, a day-number scene and a scene without a story time.
#include "bench_services.h"

#include "model/work_folder.h"
#include "model/settings.h"
#include "model/story_time.h"
#include "model/story_time_file.h"
#include "model/story_timeline.h"
#include "model/work_engine.h"
#include "model/work_file.h"
#include "model/work_session.h"
#include "platform/clock.h"
#include "ui/common/app_services.h"
#include "ui/timeline/timeline_content.h"
#include "ui/timeline/timeline_window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPalette>
#include <QPixmap>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace qn;

constexpr int kChapters = 255;
constexpr int kScenesPerChapter = 100;
constexpr int kCharacters = 10;
constexpr int kLocations = 8;

// 25,500 scenes over five years, read mostly in story order: each chapter covers its week
// or so, one scene in fifty goes back years (a flashback), and some of a character's
// scenes overlap at two places (conflicts). Some scenes have no point-of-view character.
TimelineContent MadeUpTimeline()
{
    std::mt19937 random(24);
    TimelineContent content;
    StoryTimeline& timeline = content.timeline;
    const std::int64_t first = *DaysOfDate(2020, 1, 1);
    std::uniform_int_distribution<int> character(0, kCharacters), location(1, kLocations), importance(0, 2);
    std::uniform_int_distribution<int> duration(15, 150), percent(0, 99);
    int reading = 0;
    for (int chapter = 1; chapter <= kChapters; ++chapter)
        for (int order = 1; order <= kScenesPerChapter; ++order) {
            ++reading;
            TimelineScene scene;
            scene.chapterId = static_cast<std::uint16_t>(chapter);
            scene.order = static_cast<std::uint16_t>(order);
            scene.reading = reading;
            scene.position = reading;
            scene.name = "Scene " + std::to_string(order) + " of chapter " + std::to_string(chapter);
            scene.importance = static_cast<std::uint16_t>(importance(random));
            scene.timed.character = static_cast<std::uint16_t>(character(random));
            scene.timed.location = static_cast<std::uint16_t>(location(random));
            // About an hour and three quarters apart, in reading order.
            std::int64_t minute = reading * (1826LL * 24 * 60) / (kChapters * kScenesPerChapter);
            if (percent(random) < 2) minute -= 365LL * 24 * 60 * (1 + percent(random) % 3);
            const std::int64_t day = (minute >= 0 ? minute : minute - (24 * 60 - 1)) / (24 * 60);
            scene.timed.start = {true, first + day, static_cast<int>(minute - day * 24 * 60)};
            if (percent(random) < 90) scene.timed.duration = duration(random);
            scene.time = {scene.timed.start, scene.timed.duration, scene.name};
            timeline.scheduled.push_back(std::move(scene));
        }
    // Story order and conflicts as BuildStoryTimeline finds them, timed for the record.
    QElapsedTimer timer;
    timer.start();
    OrderStoryTimeline(timeline);
    std::printf("story order and conflicts of %zu scenes: %.1f ms\n", timeline.scheduled.size(),
                static_cast<double>(timer.nsecsElapsed()) / 1e6);
    content.characters.emplace_back();
    for (int i = 1; i <= kCharacters; ++i) content.characters.push_back(QString("Character %1").arg(i));
    content.locations.emplace_back();
    for (int i = 1; i <= kLocations; ++i) content.locations.push_back(QString("Place %1").arg(i));
    return content;
}

struct Services {
    _qnSettings settings;
    bench::BenchDialogs dialogs;
    SystemClock clock;
    bench::NoProcesses processes;
    WorkSession session {settings};
    AppServices services {session, settings, dialogs, clock, processes};
};

int Time(int rounds)
{
    const TimelineContent made = MadeUpTimeline();
    std::printf("%zu scenes, %zu conflicts\n", made.timeline.scheduled.size(), made.timeline.conflicts.size());
    Services services;
    const auto chapterNumber = [](std::uint16_t id) { return static_cast<int>(id); };
    const auto milliseconds = [](const QElapsedTimer& timer) { return static_cast<double>(timer.nsecsElapsed()) / 1e6; };
    std::vector<double> complete, first, again, drawing;
    int flashbacks = 0;
    int painted = 0;
    for (int round = 0; round < rounds; ++round) {
        // Opened: a new window makes its controls, fills them, shows and paints.
        auto content = std::make_shared<TimelineContent>(made);
        TimelineWindow shown(services.services, nullptr);
        QElapsedTimer timer;
        timer.start();
        CompleteTimelineContent(*content, chapterNumber);
        complete.push_back(milliseconds(timer));
        shown.ShowContent(content, true);
        shown.show();
        const QPixmap painting = shown.grab();  // paints every part of it now
        first.push_back(milliseconds(timer));
        painted = shown.view()->paintedBoxes();
        if (painting.isNull() || painted == 0) {
            std::fprintf(stderr, "timeline_bench: the window painted nothing\n");
            return 1;
        }
        flashbacks = static_cast<int>(std::count_if(content->flashbackAfter.begin(), content->flashbackAfter.end(),
                                                    [](int before) { return before >= 0; }));
        QApplication::processEvents();

        // Followed: the open window shows the timeline made again after a change.
        auto changed = std::make_shared<TimelineContent>(made);
        timer.restart();
        CompleteTimelineContent(*changed, chapterNumber);
        shown.ShowContent(changed, false);
        const QPixmap repainted = shown.grab();
        again.push_back(milliseconds(timer));

        // The drawing alone, in a window of its own: laid out, shown and painted.
        TimelineView view;
        view.resize(1000, 420);
        timer.restart();
        view.SetContent(content, true);
        view.show();
        const QPixmap drawn = view.grab();
        drawing.push_back(milliseconds(timer));
        QApplication::processEvents();
    }
    std::printf("%d flashbacks; %d boxes and runs of boxes painted at first\n", flashbacks, painted);
    std::printf("medians of %d rounds, in ms (at most 50 is the goal):\n", rounds);
    std::printf("  labels, conflicts, flashbacks                          %6.1f\n", bench::Median(complete));
    std::printf("  window opened: the above, made, filled, shown, painted %6.1f\n", bench::Median(first));
    std::printf("  open window following a change: the same, refilled     %6.1f\n", bench::Median(again));
    std::printf("  drawing alone: laid out, shown, painted                %6.1f\n", bench::Median(drawing));
    return 0;
}

// The made-up timeline, or with `work` that work's, in the window; with `dark`, in a dark
// palette.
int Show(const std::string& work, bool dark)
{
    if (dark) {
        QApplication::setStyle("Fusion");
        QPalette palette;
        palette.setColor(QPalette::Window, QColor(0x2b, 0x2b, 0x2b));
        palette.setColor(QPalette::WindowText, QColor(0xe8, 0xe8, 0xe8));
        palette.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
        palette.setColor(QPalette::AlternateBase, QColor(0x26, 0x26, 0x26));
        palette.setColor(QPalette::Text, QColor(0xe0, 0xe0, 0xe0));
        palette.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
        palette.setColor(QPalette::ButtonText, QColor(0xe8, 0xe8, 0xe8));
        palette.setColor(QPalette::Highlight, QColor(0x2a, 0x82, 0xda));
        palette.setColor(QPalette::HighlightedText, Qt::white);
        palette.setColor(QPalette::Mid, QColor(0x55, 0x55, 0x55));
        palette.setColor(QPalette::PlaceholderText, QColor(0x99, 0x99, 0x99));
        QApplication::setPalette(palette);
    }
    Services services;
    TimelineWindow shown(services.services, nullptr);
    shown.resize(1200, 760);
    if (work.empty()) {
        auto content = std::make_shared<TimelineContent>(MadeUpTimeline());
        CompleteTimelineContent(*content, [](std::uint16_t id) { return static_cast<int>(id); });
        shown.ShowContent(content, true);
        shown.show();
    } else {
        // The work's story times lie in its data folder, beside the work.
        services.settings.worksPath = std::filesystem::absolute(work).parent_path().string();
        if (services.session.OpenWork(work, services.settings, services.dialogs) != WorkSession::OpenResult::kOpened)
            return 1;
        shown.ShowTimeline();
    }
    return QApplication::exec();
}

// The small work of the screenshots.
int Make(const std::string& folder)
{
    namespace fs = std::filesystem;
    _qnSettings settings;
    settings.worksPath = folder + "/works";
    fs::create_directories(settings.worksPath);
    _engine work;
    work.NewWork();
    work.workName = "The harbour";
    work.dataFolder = "data_harbour";
    work.editingManagement = false;
    const auto add = [](auto& list, auto record) {
        if (list.Add(std::move(record)) != AddResult::kAdded) std::exit(1);
    };
    for (const char* name : {"Anna", "Boris", "Clara"}) {
        auto character = std::make_unique<CharacterRecord>();
        character->name = name;
        add(work.characters, std::move(character));
    }
    for (const char* name : {"Harbour", "Lighthouse", "Village"}) {
        auto location = std::make_unique<LocationRecord>();
        location->name = name;
        add(work.locations, std::move(location));
    }
    struct Scene {
        int chapter;
        const char* name;
        std::uint16_t pov, location, importance;
        const char* start;
        const char* duration;  // none: no story time
    };
    const Scene scenes[] = {
        {1, "Arrival by night", 1, 1, 0, "1923-10-14T18:00", "8h"},
        {1, "The keeper's watch", 2, 2, 1, "1923-10-14T20:00", "12h"},
        {1, "A light goes out", 1, 2, 0, "1923-10-14T23:00", "4h"},
        {2, "The day before", 1, 3, 2, "1923-10-13", ""},
        {2, "Letters", 3, 3, 1, "1923-10-15T09:00", "10h"},
        {2, "Storm warning", 2, 1, 0, "1923-10-16", ""},
        {3, "Aftermath", 3, 1, 1, "day 40", ""},
        {3, "Unwritten ending", 1, 1, 2, nullptr, nullptr},
    };
    const char* chapters[] = {"The lamp", "Before", "After"};
    int counts[3] = {};
    for (const Scene& scene : scenes) ++counts[scene.chapter - 1];
    for (int c = 0; c < 3; ++c) {
        auto chapter = std::make_unique<ChapterRecord>();
        chapter->name = chapters[c];
        chapter->sceneCount = static_cast<std::uint8_t>(counts[c]);
        if (work.chapters.Add(std::move(chapter), true) != AddResult::kAdded) return 1;
    }
    int order[3] = {};
    for (const Scene& scene : scenes) {
        auto record = std::make_unique<SceneRecord>();
        record->chapterId = static_cast<std::uint16_t>(scene.chapter);
        record->order = static_cast<std::uint16_t>(++order[scene.chapter - 1]);
        record->name = scene.name;
        record->povCharacter = scene.pov;
        record->location = scene.location;
        record->importance = scene.importance;
        if (scene.start != nullptr) {
            const StoryTiming timing {*ParseStoryMoment(scene.start),
                                      *scene.duration ? ParseStoryDuration(scene.duration) : std::nullopt};
            SetStoryTiming(work.storyTimes, record->chapterId, record->order, scene.name, timing);
        }
        add(work.scenes, std::move(record));
    }
    SetBirth(work.storyTimes, 1, "Anna", DaysOfDate(1899, 3, 1));
    WorkFolder(work, settings).Prepare();
    std::ofstream(settings.worksPath + "/data_harbour/graph/notes.txt").close();
    WriteStoryTimes(StoryTimeFilePath(work, settings), work.storyTimes);
    SaveWork(work, settings.worksPath + "/harbour.qnd");
    std::printf("%s/harbour.qnd\n", settings.worksPath.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "make" && argc == 3) return Make(argv[2]);
    if (mode != "time" && mode != "show") {
        std::fprintf(stderr, "usage: timeline_bench time [ROUNDS] | show | make FOLDER\n");
        return 2;
    }
    if (mode == "time" && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (mode == "show") {
        const bool dark = argc > 2 && std::string(argv[2]) == "--dark";
        return Show(argc > (dark ? 3 : 2) ? argv[dark ? 3 : 2] : "", dark);
    }
    return Time(argc > 2 ? std::max(std::atoi(argv[2]), 1) : 9);
}
