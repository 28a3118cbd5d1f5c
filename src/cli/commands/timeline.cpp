/*
 * Runs the timeline command. With only WORK.qnd, it lists each scheduled scene's story time and
 * the character conflicts, as tab-separated lines or one JSON object. With set or unset, it gives
 * one scene a start and an optional duration, or takes its time away. Every operand and option is
 * checked before any lock is taken. Then the user's folder is held shared, a change also takes the
 * work's lock, and the work is read into a WorkSession, which supplies the story times and writes
 * changed ones.
 */
#include "cli/support/exit_status.h"
#include "cli/support/command_support.h"
#include "cli/commands/commands.h"
#include "cli/commands/snapshot_work.h"
#include "cli/support/json_text.h"
#include "model/settings.h"
#include "model/story_time_file.h"
#include "model/story_timeline.h"
#include "model/work_engine.h"
#include "model/work_lock.h"
#include "model/work_session.h"
#include "platform/file_error.h"

#include <memory>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

namespace qn {

namespace {

std::string OnOneLine(std::string text)
{
    // Every byte below 0x20, tab and newline among them, becomes a space, so a name cannot split a
    // row or field of the tab-separated listing; UTF-8 bytes are 0x80 and above once unsigned, and
    // they stay.
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    return text;
}

int ListTimeline(const Run& run, const _engine& work, const StoryTimes& times)
{
    const StoryTimeline timeline = BuildStoryTimeline(work, times);
    // Times kept for scenes that are gone are warned about on standard error but leave the exit
    // status a success.
    for (const StrayStoryTime& stray : timeline.stray)
        run.err << kProgram << ": the story time of scene " << ScenePlaceText(stray.chapterId, stray.order) << " \""
                << stray.time.sceneName << "\" is kept for a scene no longer there\n";
    const auto placeOf = [&](std::size_t index) {
        return ScenePlaceText(timeline.scheduled[index].chapterId, timeline.scheduled[index].order);
    };
    // A conflict names the character of its first scene; a character the work does not have gives
    // an empty name.
    const auto characterName = [&](std::size_t index) {
        const CharacterRecord* character = work.characters.Item(timeline.scheduled[index].timed.character);
        return character != nullptr ? character->name.str() : std::string();
    };
    if (run.arguments.json) {
        Json scenes = Json::array();
        for (const TimelineScene& row : timeline.scheduled) {
            Json scene = {{"start", StoryMomentText(row.time.start)}, {"chapterId", row.chapterId},
                          {"scene", row.order}, {"reading", row.reading}, {"name", row.name}};
            // The duration key appears only for a scene that has one, where the text listing
            // writes "-".
            if (row.time.duration) scene["duration"] = StoryDurationText(*row.time.duration);
            scenes.push_back(scene);
        }
        Json clashes = Json::array();
        for (const StoryConflict& conflict : timeline.conflicts)
            clashes.push_back({{"first", placeOf(conflict.first)},
                               {"second", placeOf(conflict.second)},
                               {"character", characterName(conflict.first)}});
        run.out << JsonText(Json {{"scenes", scenes}, {"conflicts", clashes}}) << '\n';
        return kExitSuccess;
    }
    for (const TimelineScene& row : timeline.scheduled)
        run.out << StoryMomentText(row.time.start) << '\t'
                << (row.time.duration ? StoryDurationText(*row.time.duration) : "-") << '\t'
                << ScenePlaceText(row.chapterId, row.order) << '\t' << row.reading << '\t' << OnOneLine(row.name)
                << '\n';
    for (const StoryConflict& conflict : timeline.conflicts)
        run.out << "conflict\t" << placeOf(conflict.first) << '\t' << placeOf(conflict.second) << '\t'
                << OnOneLine(characterName(conflict.first)) << '\n';
    return kExitSuccess;
}

std::uint16_t Place(const std::string& text, const char* what)
{
    std::size_t end = 0;
    unsigned long value = 0;
    try {
        // stoul throws on text without digits and on values past unsigned long, and end = 0 then
        // makes that a usage error. It would also read "-1" as a huge value, hence the sign
        // checks. For "3x" it stops with end at 1, short of the text, so that fails too.
        value = std::stoul(text, &end);
    } catch (const std::exception&) {
        end = 0;
    }
    if (end == 0 || end != text.size() || text[0] == '-' || text[0] == '+' || value == 0 || value > 65535)
        throw UsageError(std::string(what) + " must be a number from 1 to 65535, not \"" + text + "\"");
    return static_cast<std::uint16_t>(value);
}

}  // namespace

int TimelineCommand(const Run& run)
{
    const std::vector<std::string>& operands = run.arguments.operands;
    const std::string& workFile = operands[0];
    const std::string action = operands.size() > 1 ? operands[1] : "";
    // Only three shapes pass: one operand to list, set with five, unset with four; "w.qnd set 2 4"
    // lacks START and fails here.
    if (!(operands.size() == 1 || (action == "set" && operands.size() == 5) || (action == "unset" && operands.size() == 4)))
        throw UsageError("timeline wants WORK.qnd, or WORK.qnd set CHAPTER-ID SCENE START, or WORK.qnd unset "
                         "CHAPTER-ID SCENE");
    if (run.arguments.json && !action.empty()) throw UsageError("timeline " + action + " takes no --json");
    if (run.arguments.duration && action != "set") throw UsageError("only timeline set takes --duration");

    std::optional<StoryMoment> start;
    std::optional<std::int64_t> duration;
    std::uint16_t chapterId = 0;
    std::uint16_t scene = 0;
    // Set and unset both take CHAPTER-ID and SCENE as the third and fourth operands.
    if (!action.empty()) {
        chapterId = Place(operands[2], "CHAPTER-ID");
        scene = Place(operands[3], "SCENE");
    }
    if (action == "set") {
        start = ParseStoryMoment(operands[4]);
        if (!start) throw UsageError("START must be a date (2024-03-01, 2024-03-01T14:00) or a day (\"day 3\", "
                                     "\"day 3 14:00\"), not \"" + operands[4] + "\"");
        if (run.arguments.duration) {
            duration = ParseStoryDuration(*run.arguments.duration);
            if (!duration) throw UsageError("--duration must be as PT2H30M, P1D, 90m or 2h, not \"" +
                                            *run.arguments.duration + "\"");
        }
    }

    // The story times are read under the user's folder's lock, shared, so that a restore
    // is never seen half-made (HoldForReading).
    std::optional<WorkReading> reading;
    HoldForReading(run, reading);
    // A change holds the work, as the snapshot commands do, so that it is not made beside
    // the program that has the work open, nor beside a restore that replaces it.
    WorkLock lock;
    // Only a change takes the work's lock, after the shared folder hold; a listing leaves the lock
    // empty.
    if (!action.empty()) {
        auto taken = WorkLock::Take(workFile);
        if (const auto* holder = std::get_if<WorkLockHolder>(&taken))
            throw FileError("Cannot change the story times of \"" + workFile + "\": the work is open " +
                            DescribeLockHolder(*holder) + ". Close it there first.");
        lock = std::move(std::get<WorkLock>(taken));
    }
    _qnSettings settings;
    settings.worksPath = WorksFolderOf(run.arguments, workFile);
    auto read = std::make_unique<_engine>();
    OpenWork(workFile, *read);
    // The story times are read and written by the session, as the program's are.
    WorkSession session(settings);
    session.OpenRead(std::move(read), std::move(lock));
    // A problem with the stored story times stops listing and changing alike.
    if (!session.storyTimesProblem().empty()) throw FileError(session.storyTimesProblem());
    const _engine& work = session.work();
    // A copy, edited below and handed back whole to ChangeStoryTimes.
    StoryTimes times = work.storyTimes;
    if (action.empty()) return ListTimeline(run, work, times);

    // The scene is looked up only when the chapter exists; an unknown chapter and an unknown scene
    // give the same error.
    const SceneRecord* record = work.chapters.PositionOfId(chapterId) == 0
                                    ? nullptr
                                    : work.scenes.Item(work.scenes.PositionOf(chapterId, scene));
    if (record == nullptr)
        throw FileError("The work has no scene " + std::to_string(scene) + " in the chapter with the ID " +
                        std::to_string(chapterId) + ".");
    if (action == "unset")
        times.scenes.erase({chapterId, scene});
    else
        times.scenes[{chapterId, scene}] = {*start, duration, StoryTimeName(record->name.view())};
    // Nothing changed, nothing written.
    run.changed = session.ChangeStoryTimes(times);
    return kExitSuccess;
}

}  // namespace qn
