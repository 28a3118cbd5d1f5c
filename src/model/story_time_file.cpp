/*
 * Reads, writes and updates a work's story times: each scene's start, duration and name, keyed by
 * chapter ID and scene place, and each character's birth date, keyed by list position.
 * ReadStoryTimes hands the file text to StoryTimeParser, which checks each key=value line and
 * throws DamagedStoryTimeFile at the first bad one, so a file is taken whole or not at all.
 * WriteStoryTimes writes the same form back. Names pass through StoryTimeName both when stored and
 * when compared, so lookups and rename updates match the kept form of a name. The Removed, Swapped
 * and Copied functions rekey the maps as scene and character lists change.
 */
#include "model/story_time_file.h"

#include "model/work_folder.h"
#include "model/work_engine.h"
#include "platform/atomic_file.h"
#include "platform/core_text.h"
#include "platform/files.h"
#include "platform/text_lines.h"

#include <charconv>
#include <string_view>

namespace qn {

namespace {

// The parser is given this first line to expect, and WriteStoryTimes writes it first, so a file
// this code wrote reads back.
constexpr std::string_view kFirstLine = "quillnest-story-time=1";
constexpr std::size_t kMaxFileBytes = 1 << 20;
constexpr std::size_t kMaxLineBytes = 400;

// A number from 1 to 65535, digits only and no leading zero, so that one place has one key.
std::optional<std::uint16_t> ParsePlace(std::string_view text)
{
    unsigned value = 0;
    // Five digits at most keep from_chars within unsigned, and the leading-zero test also refuses
    // "0" itself. For example, "65536" passes these tests and is refused only by the range check
    // below.
    if (text.empty() || text.size() > 5 || text[0] == '0' ||
        text.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    // The checks above leave only 1 to 5 digits, so the result of from_chars is not inspected.
    std::from_chars(text.data(), text.data() + text.size(), value);
    if (value == 0 || value > 65535) return std::nullopt;
    return static_cast<std::uint16_t>(value);
}

// `value` cut at its tabs into exactly `count` fields; none otherwise.
std::optional<std::vector<std::string_view>> Fields(std::string_view value, std::size_t count)
{
    std::vector<std::string_view> fields;
    // Count minus one tabs are cut off the front. For a count of 3, "a\tb\tc" gives "a", "b" and
    // "c", while "a\tb" fails on the second search.
    for (std::size_t i = 0; i + 1 < count; ++i) {
        const std::size_t tab = value.find('\t');
        if (tab == std::string_view::npos) return std::nullopt;
        fields.push_back(value.substr(0, tab));
        value.remove_prefix(tab + 1);
    }
    fields.push_back(value);  // the name, the last field, holds no tab as the file writes it
    // A tab left in the last field means more than `count` fields, and that is refused too.
    if (fields.back().find('\t') != std::string_view::npos) return std::nullopt;
    return fields;
}

class StoryTimeParser {
public:
    explicit StoryTimeParser(const std::string& path) : path_(path) {}

    // Every failure reaches Fail, which throws, so times_ is returned only when every line passed.
    // Failures can come from the size check, from ForEachKeyValue's own checks or from ParseEntry.
    StoryTimes Parse(std::string_view content)
    {
        if (content.size() > kMaxFileBytes) Fail(1, CoreText("qn::StoryTime", "the file is larger than 1 MB"));
        ForEachKeyValue(
            content, kFirstLine, kMaxLineBytes,
            [this](int number, std::string_view key, std::string_view value) {
                ParseEntry(number, std::string(key), value);
            },
            [this](int number, const std::string& reason) { Fail(number, reason); });
        return times_;
    }

private:
    [[noreturn]] void Fail(int line, const std::string& reason) const
    {
        throw DamagedStoryTimeFile(path_, line, reason);
    }

    void ParseEntry(int number, const std::string& key, std::string_view value)
    {
        // For example, "scene.3.2" leaves the place "3.2", which is split at its first dot into
        // chapter 3 and scene 2. "scene.3" has no dot, so the scene stays empty and the line
        // fails. "scene.3.2.1" fails because "2.1" is not digits only.
        if (key.starts_with("scene.")) {
            const std::string_view place = std::string_view(key).substr(6);
            const std::size_t dot = place.find('.');
            const std::optional<std::uint16_t> chapter = ParsePlace(place.substr(0, dot));
            const std::optional<std::uint16_t> scene =
                dot == std::string_view::npos ? std::nullopt : ParsePlace(place.substr(dot + 1));
            if (!chapter || !scene) Fail(number, FillText(CoreText("qn::StoryTime", "\"%1\" is not scene.<chapter ID>.<scene>"), {key}));
            const auto fields = Fields(value, 3);
            if (!fields) Fail(number, CoreText("qn::StoryTime", "a scene's time is a start, a duration and a name, apart by tabs"));
            SceneStoryTime time;
            const std::optional<StoryMoment> start = ParseStoryMoment((*fields)[0]);
            if (!start) Fail(number, FillText(CoreText("qn::StoryTime", "\"%1\" is no moment of a story"), {(*fields)[0]}));
            time.start = *start;
            // "-" is the written form of no duration, as WriteStoryTimes puts it, and the duration
            // then stays empty.
            if ((*fields)[1] != "-") {
                time.duration = ParseStoryDuration((*fields)[1]);
                if (!time.duration) Fail(number, FillText(CoreText("qn::StoryTime", "\"%1\" is no duration"), {(*fields)[1]}));
            }
            time.sceneName = (*fields)[2];
            times_.scenes[{*chapter, *scene}] = std::move(time);
        } else if (key.starts_with("birth.")) {
            const std::optional<std::uint16_t> character = ParsePlace(std::string_view(key).substr(6));
            if (!character) Fail(number, FillText(CoreText("qn::StoryTime", "\"%1\" is not birth.<character>"), {key}));
            const auto fields = Fields(value, 2);
            // A missing second field leaves the day empty, so a wrong shape and a bad date both
            // reach the one message below.
            const std::optional<StoryMoment> day = fields ? ParseStoryMoment((*fields)[0]) : std::nullopt;
            // Only a calendar date with no time of day is a birth. This matches what
            // WriteStoryTimes writes with {true, day, nullopt}.
            if (!day || !day->calendar || day->minute)
                Fail(number, CoreText("qn::StoryTime", "a birth is a date written YYYY-MM-DD and a name, apart by a tab"));
            times_.births[*character] = {day->day, std::string((*fields)[1])};
        } else {
            Fail(number, FillText(CoreText("qn::StoryTime", "the key \"%1\" is unknown"), {key}));
        }
    }

    // This is used only for error texts, during the single Parse call made in ReadStoryTimes.
    const std::string& path_;
    StoryTimes times_;
};

}  // namespace

// The message carries the path, line and reason. The reason alone is also handed to FileError, and
// the line is kept for line().
DamagedStoryTimeFile::DamagedStoryTimeFile(const std::string& path, int line, const std::string& reason)
    : FileError(FillText(CoreText("qn::StoryTime", "The story time file \"%1\" is damaged at line %2: %3"),
                         {path, std::to_string(line), reason}),
                reason),
      line_(line)
{
}

std::string StoryTimeFilePath(const _engine& work, const _qnSettings& settings)
{
    return WorkFolder(work, settings).SideFile(kStoryTimeFileName);
}

StoryTimes ReadStoryTimes(const std::string& path)
{
    // A missing file is a work with no story times, not an error.
    if (!EntryExists(path)) return {};
    return StoryTimeParser(path).Parse(ReadAtMost(path, kMaxFileBytes));
}

std::string StoryTimeName(std::string_view name)
{
    std::string kept(name);
    // The cast keeps bytes from 0x80 upward, which are negative where char is signed, so UTF-8
    // sequences survive and only 0x00 to 0x1F become spaces.
    for (char& c : kept)
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    return kept;
}

void WriteStoryTimes(const std::string& path, const StoryTimes& times)
{
    std::string content(kFirstLine);
    content += '\n';
    // std::map iterates keys in ascending order, so scenes are written by chapter ID and then
    // place, and births by position.
    for (const auto& [place, time] : times.scenes)
        content += "scene." + std::to_string(place.first) + "." + std::to_string(place.second) + "=" +
                   StoryMomentText(time.start) + "\t" + (time.duration ? StoryDurationText(*time.duration) : "-") +
                   "\t" + StoryTimeName(time.sceneName) + "\n";
    for (const auto& [character, birth] : times.births)
        content += "birth." + std::to_string(character) + "=" + StoryMomentText({true, birth.day, std::nullopt}) +
                   "\t" + StoryTimeName(birth.characterName) + "\n";
    WriteFileAtomically(path, content);
}

StoryTimes ReadStoryTimesOfWork(const _engine& work, const _qnSettings& settings)
{
    return ReadStoryTimes(WorkFolder(work, settings).SideFile(kStoryTimeFileName));
}

std::string WriteStoryTimesOfWork(const _engine& work, const _qnSettings& settings, const StoryTimes& times)
{
    const WorkFolder folder(work, settings);
    const std::string path = folder.SideFile(kStoryTimeFileName);
    folder.Prepare();
    WriteStoryTimes(path, times);
    return path;
}

const SceneStoryTime* StoryTimeOf(const StoryTimes& times, const _engine& work, std::uint16_t chapterId,
                                  std::uint16_t order)
{
    const auto found = times.scenes.find({chapterId, order});
    if (found == times.scenes.end()) return nullptr;
    const SceneRecord* scene = work.scenes.Item(work.scenes.PositionOf(chapterId, order));
    // Stored names are in StoryTimeName form, so the scene's current name is converted before
    // comparing. A time set for a scene that has since left this place no longer matches and is
    // not returned.
    if (scene == nullptr || StoryTimeName(scene->name.view()) != found->second.sceneName) return nullptr;
    return &found->second;
}

std::optional<StoryTiming> StoryTimingOf(const StoryTimes& times, const _engine& work, std::uint16_t chapterId,
                                         std::uint16_t order)
{
    const SceneStoryTime* time = StoryTimeOf(times, work, chapterId, order);
    if (time == nullptr) return std::nullopt;
    return StoryTiming {time->start, time->duration};
}

bool SetStoryTiming(StoryTimes& times, std::uint16_t chapterId, std::uint16_t order, std::string_view sceneName,
                    const std::optional<StoryTiming>& timing)
{
    // With no timing the entry is removed, and the result says whether one was there.
    if (!timing) return times.scenes.erase({chapterId, order}) != 0;
    const SceneStoryTime time {timing->start, timing->duration, StoryTimeName(sceneName)};
    // try_emplace inserts only when the place is free. Otherwise the existing entry is compared,
    // so setting the same start, duration and name again returns false and changes nothing.
    const auto [kept, added] = times.scenes.try_emplace({chapterId, order}, time);
    if (added) return true;
    if (kept->second == time) return false;
    kept->second = time;
    return true;
}

bool SetBirth(StoryTimes& times, std::uint16_t position, std::string_view characterName,
              const std::optional<std::int64_t>& day)
{
    if (!day) return times.births.erase(position) != 0;
    const CharacterBirth birth {*day, StoryTimeName(characterName)};
    const auto [kept, added] = times.births.try_emplace(position, birth);
    if (added) return true;
    if (kept->second == birth) return false;
    kept->second = birth;
    return true;
}

const CharacterBirth* BirthOf(const StoryTimes& times, const _engine& work, std::uint16_t position)
{
    const auto found = times.births.find(position);
    if (found == times.births.end()) return nullptr;
    // Births look up the character by passing their key straight to Item, whereas scenes go
    // through PositionOf.
    const CharacterRecord* character = work.characters.Item(position);
    if (character == nullptr || StoryTimeName(character->name.view()) != found->second.characterName) return nullptr;
    return &found->second;
}

void StoryTimeOfSceneRemoved(StoryTimes& times, std::uint16_t chapterId, std::uint16_t order)
{
    times.scenes.erase({chapterId, order});
    // Upward, so that each time moves into a place already emptied.
    for (auto it = times.scenes.upper_bound({chapterId, order}); it != times.scenes.end() && it->first.first == chapterId;) {
        const std::uint16_t later = it->first.second;
        // The iterator is advanced before extraction, because extract invalidates it. The
        // reinserted key is lower, so the loop never meets that node again.
        auto node = times.scenes.extract(it++);
        node.key().second = static_cast<std::uint16_t>(later - 1);
        times.scenes.insert(std::move(node));
    }
}

void StoryTimesOfScenesSwapped(StoryTimes& times, std::uint16_t chapterId, std::uint16_t a, std::uint16_t b)
{
    // Both are taken out before either goes back, so neither insert meets the other's key. When a
    // equals b, the second extract finds nothing and the first goes back unchanged.
    auto first = times.scenes.extract({chapterId, a});
    auto second = times.scenes.extract({chapterId, b});
    if (first) {
        first.key().second = b;
        times.scenes.insert(std::move(first));
    }
    if (second) {
        second.key().second = a;
        times.scenes.insert(std::move(second));
    }
}

void StoryTimeOfSceneCopied(StoryTimes& times, std::uint16_t chapterId, std::uint16_t from, std::uint16_t to)
{
    const auto source = times.scenes.find({chapterId, from});
    if (source == times.scenes.end()) {
        // A source without a time clears any time at the destination, so the copy keeps none from
        // the scene that stood there.
        times.scenes.erase({chapterId, to});
        return;
    }
    const SceneStoryTime copy = source->second;
    times.scenes[{chapterId, to}] = copy;
}

void StoryTimesOfChapterRemoved(StoryTimes& times, std::uint16_t chapterId)
{
    // The range from {id, 0} to just past {id, 65535} covers every place of the chapter.
    times.scenes.erase(times.scenes.lower_bound({chapterId, 0}), times.scenes.upper_bound({chapterId, 65535}));
}

void StoryTimeOfSceneRenamed(StoryTimes& times, std::uint16_t chapterId, std::uint16_t order, std::string_view from,
                             std::string_view to)
{
    const auto found = times.scenes.find({chapterId, order});
    // Both names are compared in StoryTimeName form, because that is how the time stores its name.
    if (found != times.scenes.end() && found->second.sceneName == StoryTimeName(from))
        found->second.sceneName = StoryTimeName(to);
}

void BirthOfCharacterRemoved(StoryTimes& times, std::uint16_t position)
{
    times.births.erase(position);
    // This uses the same upward renumbering as for scenes, but over every later position, since
    // births have no chapter.
    for (auto it = times.births.upper_bound(position); it != times.births.end();) {
        const std::uint16_t later = it->first;
        auto node = times.births.extract(it++);
        node.key() = static_cast<std::uint16_t>(later - 1);
        times.births.insert(std::move(node));
    }
}

void BirthOfCharacterRenamed(StoryTimes& times, std::uint16_t position, std::string_view from, std::string_view to)
{
    const auto found = times.births.find(position);
    if (found != times.births.end() && found->second.characterName == StoryTimeName(from))
        found->second.characterName = StoryTimeName(to);
}

}  // namespace qn
