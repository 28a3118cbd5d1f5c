/*
 * Reads, writes and keeps up to date a work's aliases file: a line naming the format, then one
 * key=value line for each character's or location's aliases and for each confirmed or dismissed
 * mention choice. AliasesParser gets each key and value from ForEachKeyValue, sorts it by the
 * key's first dot-separated part and throws DamagedAliasesFile with the line number at the first
 * fault. AliasesFileText writes the same keys back in map order. Each entry keeps its entry's name
 * beside its place, so AliasesOf can refuse aliases left at a place that now holds another name.
 * The other functions keep places and choice keys in step as entries, scenes and chapters change.
 */
#include "model/alias_file.h"

#include "model/story_time_file.h"
#include "model/work_engine.h"
#include "model/work_folder.h"
#include "platform/atomic_file.h"
#include "platform/core_text.h"
#include "platform/files.h"
#include "platform/text_lines.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <utility>

namespace qn {

namespace {

// AliasesFileText writes this line first, and Parse passes it to ForEachKeyValue when reading.
constexpr std::string_view kFirstLine = "quillnest-aliases=1";
// 4 << 20 is 4,194,304 bytes, the 4 MB that Parse's message names; ReadAliases also passes it to
// ReadAtMost.
constexpr std::size_t kMaxFileBytes = 4 << 20;
constexpr std::size_t kMaxLineBytes = 8192;
// The first tab field of an alias line: "exact" sets exactCase and "-" clears it; any other word
// fails the line.
constexpr std::string_view kExactCase = "exact";

// MentionHint::kNone has no name here: a cell key stands for it, so ChoiceKey asks HintName only
// for other hints.
constexpr std::array<std::pair<MentionHint, std::string_view>, 3> kHintNames {{
    {MentionHint::kPovNotNamed, "pov-not-named"},
    {MentionHint::kLocationNotNamed, "location-not-named"},
    {MentionHint::kCastNotNamed, "cast-not-named"},
}};

std::string_view KindName(NamedKind kind)
{
    // Any kind that is not a character is written as a location, and EntriesOf makes the same
    // choice.
    return kind == NamedKind::kCharacter ? "character" : "location";
}

std::optional<NamedKind> KindNamed(std::string_view name)
{
    if (name == "character") return NamedKind::kCharacter;
    if (name == "location") return NamedKind::kLocation;
    return std::nullopt;
}

std::string_view HintName(MentionHint hint)
{
    for (const auto& [kind, name] : kHintNames)
        if (kind == hint) return name;
    return {};
}

std::optional<MentionHint> HintNamed(std::string_view name)
{
    for (const auto& [kind, known] : kHintNames)
        if (known == name) return kind;
    return std::nullopt;
}

std::string_view VerdictName(MentionVerdict verdict)
{
    // Any verdict that is not confirmed is written as dismissed.
    return verdict == MentionVerdict::kConfirmed ? "confirmed" : "dismissed";
}

// A number from 1 to 65535, digits only and no leading zero, so that one place has one key.
std::optional<std::uint16_t> ParsePlace(std::string_view text)
{
    // The length check keeps from_chars inside unsigned. "65536" passes the digit checks and is
    // refused by the range check; "007" is refused for its leading zero.
    unsigned value = 0;
    if (text.empty() || text.size() > 5 || text[0] == '0' ||
        text.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    std::from_chars(text.data(), text.data() + text.size(), value);
    if (value == 0 || value > 65535) return std::nullopt;
    return static_cast<std::uint16_t>(value);
}

std::vector<std::string_view> Split(std::string_view text, char at)
{
    // n separators give n+1 parts, empty ones kept: "a..b" gives "a", "", "b", and text without
    // the separator gives itself as one part.
    std::vector<std::string_view> parts;
    for (;;) {
        const std::size_t end = text.find(at);
        parts.push_back(text.substr(0, end));
        if (end == std::string_view::npos) return parts;
        text.remove_prefix(end + 1);
    }
}

// Whether `text` is whole UTF-8: no stray or missing continuation byte, no overlong form,
// no surrogate and nothing past U+10FFFF.
bool IsUtf8(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        char32_t c = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        }
        // Starting at 0xC2 refuses the overlong two-byte leads 0xC0 and 0xC1. Starting at 0xF5
        // refuses any lead whose code would be past U+10FFFF.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            c = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            c = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            c = lead & 0x07;
        } else {
            return false;
        }
        // A sequence cut short by the text's end is not whole UTF-8.
        if (i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            c = (c << 6) | (next & 0x3F);
        }
        // The three-byte form must hold at least U+0800 and no surrogate, and the four-byte form
        // U+10000 to U+10FFFF. For example, E0 80 80 decodes to 0 and F4 90 80 80 decodes to
        // 0x110000, so both fail.
        if ((length == 3 && (c < 0x800 || (c >= 0xD800 && c <= 0xDFFF))) || (length == 4 && (c < 0x10000 || c > 0x10FFFF)))
            return false;
        i += length;
    }
    return true;
}

// Only spaces are trimmed, not tabs. Text of nothing but spaces gives an empty view.
std::string_view Trimmed(std::string_view text)
{
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) return {};
    return text.substr(start, text.find_last_not_of(' ') - start + 1);
}

std::map<std::uint16_t, EntryAliases>& EntriesOf(WorkAliases& aliases, NamedKind kind)
{
    return kind == NamedKind::kCharacter ? aliases.characters : aliases.locations;
}

const std::map<std::uint16_t, EntryAliases>& EntriesOf(const WorkAliases& aliases, NamedKind kind)
{
    return kind == NamedKind::kCharacter ? aliases.characters : aliases.locations;
}

// Rebuilds the choices with the keys `move` gives them; a key it gives none of is dropped.
template <typename Move>
void MoveChoices(WorkAliases& aliases, Move move)
{
    // The map is rebuilt because changing a key in place would break its order. Where two old keys
    // move to the same new key, emplace keeps the first in the old key order.
    std::map<MentionChoiceKey, MentionVerdict> moved;
    for (const auto& [key, verdict] : aliases.choices)
        if (const std::optional<MentionChoiceKey> to = move(key)) moved.emplace(*to, verdict);
    aliases.choices = std::move(moved);
}

class AliasesParser {
public:
    // path_ refers to the caller's string, so the parser must not outlive it; ParseAliasesFile
    // uses it within one expression.
    explicit AliasesParser(const std::string& path) : path_(path) {}

    WorkAliases Parse(std::string_view content)
    {
        // Fail throws, so content over the limit never reaches ForEachKeyValue.
        if (content.size() > kMaxFileBytes) Fail(1, CoreText("qn::Aliases", "the file is larger than 4 MB"));
        ForEachKeyValue(
            content, kFirstLine, kMaxLineBytes,
            [this](int number, std::string_view key, std::string_view value) { ParseEntry(number, key, value); },
            [this](int number, const std::string& reason) { Fail(number, reason); });
        return aliases_;
    }

private:
    [[noreturn]] void Fail(int line, const std::string& reason) const
    {
        throw DamagedAliasesFile(path_, line, reason);
    }

    void ParseEntry(int number, std::string_view key, std::string_view value)
    {
        const std::vector<std::string_view> parts = Split(key, '.');
        // "character.3" gives two parts with a known kind. "character.3.x" has three parts, so it
        // falls to the unknown-key failure, as does a key with no dot that is neither "cell" nor
        // "hint".
        if (parts.size() == 2 && KindNamed(parts[0])) {
            ParseAliasesOf(number, *KindNamed(parts[0]), parts[1], key, value);
        } else if (parts[0] == "cell" || parts[0] == "hint") {
            ParseChoice(number, parts, key, value);
        } else {
            Fail(number, FillText(CoreText("qn::Aliases", "the key \"%1\" is unknown"), {std::string(key)}));
        }
    }

    void ParseAliasesOf(int number, NamedKind kind, std::string_view placeText, std::string_view key,
                        std::string_view value)
    {
        const std::optional<std::uint16_t> place = ParsePlace(placeText);
        if (!place)
            Fail(number, FillText(CoreText("qn::Aliases", "\"%1\" is not %2.<place>"),
                                  {std::string(key), std::string(KindName(kind))}));
        const std::vector<std::string_view> fields = Split(value, '\t');
        // The fields are the case flag, the entry's name and then the aliases. So "exact<TAB>Anna"
        // with no aliases is valid, while a lone "-" is refused.
        if (fields.size() < 2 || (fields[0] != "-" && fields[0] != kExactCase))
            Fail(number, CoreText("qn::Aliases", "aliases are \"exact\" or \"-\", a name and the aliases, apart by tabs"));
        // Fail does not return, so fields.size() is at least 2 here and the subtraction cannot
        // wrap.
        if (fields.size() - 2 > kMaxAliases)
            Fail(number, FillText(CoreText("qn::Aliases", "an entry has more than %1 aliases"),
                                  {std::to_string(kMaxAliases)}));
        EntryAliases entry;
        entry.exactCase = fields[0] == kExactCase;
        entry.entryName = StoryTimeName(fields[1]);
        for (std::size_t i = 2; i < fields.size(); ++i) {
            // Each alias from the file is held to the same CheckAlias rules as ParseAliases'
            // input.
            const std::string why = CheckAlias(fields[i]);
            if (!why.empty()) Fail(number, why);
            entry.aliases.emplace_back(fields[i]);
        }
        // A later line for the same kind and place replaces the earlier one.
        EntriesOf(aliases_, kind)[*place] = std::move(entry);
    }

    // cell.<chapter ID>.<scene or ->.<kind>.<place> and hint.<…>.<hint kind>
    void ParseChoice(int number, const std::vector<std::string_view>& parts, std::string_view key,
                     std::string_view value)
    {
        const bool hint = parts[0] == "hint";
        MentionChoiceKey choice;
        // A cell key has five parts, as in "cell.12.-.character.3". A hint key adds the hint's
        // name as a sixth, as in "hint.12.4.location.2.location-not-named".
        bool valid = parts.size() == (hint ? 6u : 5u);
        if (valid) {
            const std::optional<std::uint16_t> chapter = ParsePlace(parts[1]);
            // "-" becomes scene 0, the choice for the whole chapter, and ChoiceKey writes 0 back
            // as "-".
            const std::optional<std::uint16_t> scene = parts[2] == "-" ? std::optional<std::uint16_t>(0) : ParsePlace(parts[2]);
            const std::optional<NamedKind> kind = KindNamed(parts[3]);
            const std::optional<std::uint16_t> place = ParsePlace(parts[4]);
            // Cell keys get kNone, which ChoiceKey reads to start the key with "cell.".
            const std::optional<MentionHint> kindOfHint = hint ? HintNamed(parts[5]) : std::optional(MentionHint::kNone);
            valid = chapter && scene && kind && place && kindOfHint;
            if (valid) choice = {*chapter, *scene, *kind, *place, *kindOfHint};
        }
        if (!valid)
            Fail(number, FillText(hint ? CoreText("qn::Aliases", "\"%1\" is not hint.<chapter ID>.<scene>.<kind>.<place>.<hint>")
                                       : CoreText("qn::Aliases", "\"%1\" is not cell.<chapter ID>.<scene>.<kind>.<place>"),
                                  {std::string(key)}));
        // The value must be exactly "confirmed" or "dismissed". A repeated key replaces the
        // earlier verdict.
        if (value == VerdictName(MentionVerdict::kConfirmed))
            aliases_.choices[choice] = MentionVerdict::kConfirmed;
        else if (value == VerdictName(MentionVerdict::kDismissed))
            aliases_.choices[choice] = MentionVerdict::kDismissed;
        else
            Fail(number, FillText(CoreText("qn::Aliases", "\"%1\" is neither confirmed nor dismissed"), {std::string(value)}));
    }

    const std::string& path_;
    WorkAliases aliases_;
};

std::string ChoiceKey(const MentionChoiceKey& key)
{
    // For example, {chapter 12, scene 0, character, place 3, kNone} is written as
    // "cell.12.-.character.3".
    std::string text = key.hint == MentionHint::kNone ? "cell." : "hint.";
    text += std::to_string(key.chapterId) + "." + (key.scene == 0 ? std::string("-") : std::to_string(key.scene)) + "." +
            std::string(KindName(key.kind)) + "." + std::to_string(key.place);
    if (key.hint != MentionHint::kNone) text += "." + std::string(HintName(key.hint));
    return text;
}

}  // namespace

// The full message names the file, the line and the reason, while the reason alone is also passed
// to FileError.
DamagedAliasesFile::DamagedAliasesFile(const std::string& path, int line, const std::string& reason)
    : FileError(FillText(CoreText("qn::Aliases", "The aliases file \"%1\" is damaged at line %2: %3"),
                         {path, std::to_string(line), reason}),
                reason),
      line_(line)
{
}

WorkAliases ReadAliases(const std::string& path)
{
    // A missing file means the work has no aliases, not an error.
    if (!EntryExists(path)) return {};
    return ParseAliasesFile(ReadAtMost(path, kMaxFileBytes), path);
}

WorkAliases ParseAliasesFile(std::string_view content, const std::string& path)
{
    return AliasesParser(path).Parse(content);
}

void WriteAliases(const std::string& path, const WorkAliases& aliases)
{
    WriteFileAtomically(path, AliasesFileText(aliases));
}

std::string AliasesFileText(const WorkAliases& aliases)
{
    // The order is characters by ascending place, then locations, then the choices in key order,
    // so writing the same aliases gives the same text. An entry line looks like
    // "character.3=exact<TAB>Anna<TAB>Annie".
    std::string content(kFirstLine);
    content += '\n';
    for (const NamedKind kind : {NamedKind::kCharacter, NamedKind::kLocation})
        for (const auto& [place, entry] : EntriesOf(aliases, kind)) {
            content += std::string(KindName(kind)) + "." + std::to_string(place) + "=" +
                       std::string(entry.exactCase ? kExactCase : "-") + "\t" + StoryTimeName(entry.entryName);
            for (const std::string& alias : entry.aliases) content += "\t" + alias;
            content += '\n';
        }
    for (const auto& [key, verdict] : aliases.choices)
        content += ChoiceKey(key) + "=" + std::string(VerdictName(verdict)) + "\n";
    return content;
}

WorkAliases ReadAliasesOfWork(const _engine& work, const _qnSettings& settings)
{
    return ReadAliases(WorkFolder(work, settings).SideFile(kAliasesFileName));
}

std::string WriteAliasesOfWork(const _engine& work, const _qnSettings& settings, const WorkAliases& aliases)
{
    const WorkFolder folder(work, settings);
    const std::string path = folder.SideFile(kAliasesFileName);
    folder.Prepare();
    WriteAliases(path, aliases);
    return path;
}

std::string CheckAlias(std::string_view alias)
{
    const std::string shown(alias);
    // The checks run in this order and only the first failure is reported. A comma is refused
    // because commas separate aliases in ParseAliases' text form and in AliasesText. The
    // control-character test also refuses the tab and newline that separate fields and lines in
    // the file.
    if (alias.empty()) return CoreText("qn::Aliases", "an alias is empty");
    if (alias.size() > kMaxAliasBytes)
        return FillText(CoreText("qn::Aliases", "the alias \"%1\" is longer than %2 bytes"),
                        {shown, std::to_string(kMaxAliasBytes)});
    if (!IsUtf8(alias)) return CoreText("qn::Aliases", "an alias is not UTF-8 text");
    if (alias.find(',') != std::string_view::npos)
        return FillText(CoreText("qn::Aliases", "the alias \"%1\" holds a comma"), {shown});
    if (std::any_of(alias.begin(), alias.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }))
        return CoreText("qn::Aliases", "an alias holds a control character");
    return {};
}

std::string ParseAliases(const std::vector<std::string>& given, std::vector<std::string>& aliases)
{
    std::vector<std::string> parsed;
    for (const std::string& each : given) {
        // Spaces around each alias are trimmed and blank ones are skipped. A duplicate keeps only
        // its first copy, and the limit counts aliases after duplicates are dropped. On any
        // failure, `aliases` is left as it was.
        const std::string_view alias = Trimmed(each);
        if (alias.empty()) continue;
        if (std::string why = CheckAlias(alias); !why.empty()) return why;
        if (std::find(parsed.begin(), parsed.end(), alias) == parsed.end()) parsed.emplace_back(alias);
    }
    if (parsed.size() > kMaxAliases)
        return FillText(CoreText("qn::Aliases", "an entry has more than %1 aliases"), {std::to_string(kMaxAliases)});
    aliases = std::move(parsed);
    return {};
}

std::string ParseAliases(std::string_view text, std::vector<std::string>& aliases)
{
    std::vector<std::string> given;
    // "Anna, Annie,,Ann" splits into "Anna", " Annie", "" and "Ann", and parsing leaves Anna,
    // Annie and Ann.
    for (const std::string_view part : Split(text, ',')) given.emplace_back(part);
    return ParseAliases(given, aliases);
}

std::string AliasesText(const std::vector<std::string>& aliases)
{
    std::string text;
    // Joining with ", " gives text that the text form of ParseAliases splits and trims back into
    // the same list.
    for (const std::string& alias : aliases) text += (text.empty() ? "" : ", ") + alias;
    return text;
}

// Returns null when the place has no entry, when the work has no record at that place, or when the
// record's name no longer matches the entryName stored with the aliases.
const EntryAliases* AliasesOf(const WorkAliases& aliases, const _engine& work, NamedKind kind, std::uint16_t place)
{
    const auto& entries = EntriesOf(aliases, kind);
    const auto found = entries.find(place);
    if (found == entries.end()) return nullptr;
    std::string_view name;
    if (kind == NamedKind::kCharacter) {
        const CharacterRecord* character = work.characters.Item(place);
        if (character == nullptr) return nullptr;
        name = character->name.view();
    } else {
        const LocationRecord* location = work.locations.Item(place);
        if (location == nullptr) return nullptr;
        name = location->name.view();
    }
    if (StoryTimeName(name) != found->second.entryName) return nullptr;
    return &found->second;
}

AlsoKnownAs AlsoKnownAsOf(const WorkAliases& aliases, const _engine& work, NamedKind kind, std::uint16_t place)
{
    const EntryAliases* kept = AliasesOf(aliases, work, kind, place);
    // Only the AlsoKnownAs part of the kept entry is copied out; its stored name is left behind.
    return kept != nullptr ? static_cast<const AlsoKnownAs&>(*kept) : AlsoKnownAs {};
}

bool SetAliases(WorkAliases& aliases, NamedKind kind, std::uint16_t place, std::string_view entryName,
                const AlsoKnownAs& aka)
{
    auto& entries = EntriesOf(aliases, kind);
    // Empty aliases remove the entry. The result tells whether anything changed: false when the
    // place had no entry, or when an equal entry, name included, was already there.
    if (aka.empty()) return entries.erase(place) != 0;
    EntryAliases entry;
    static_cast<AlsoKnownAs&>(entry) = aka;
    entry.entryName = StoryTimeName(entryName);
    const auto [kept, added] = entries.try_emplace(place, entry);
    if (added) return true;
    if (kept->second == entry) return false;
    kept->second = std::move(entry);
    return true;
}

// Later places move down by one: removing 2 from {1, 3, 5} leaves {1, 2, 4}. Choices for the
// removed place are dropped and later places are decremented, while choices of the other kind stay
// unchanged.
void AliasesOfEntryRemoved(WorkAliases& aliases, NamedKind kind, std::uint16_t place)
{
    auto& entries = EntriesOf(aliases, kind);
    entries.erase(place);
    // Upward, so that each entry moves into a place already emptied.
    for (auto it = entries.upper_bound(place); it != entries.end();) {
        const std::uint16_t later = it->first;
        // Extracting and reinserting the node changes its key without copying the entry.
        auto node = entries.extract(it++);
        node.key() = static_cast<std::uint16_t>(later - 1);
        entries.insert(std::move(node));
    }
    MoveChoices(aliases, [&](MentionChoiceKey key) -> std::optional<MentionChoiceKey> {
        if (key.kind != kind || key.place < place) return key;
        if (key.place == place) return std::nullopt;
        --key.place;
        return key;
    });
}

void AliasesOfEntryRenamed(WorkAliases& aliases, NamedKind kind, std::uint16_t place, std::string_view from,
                           std::string_view to)
{
    auto& entries = EntriesOf(aliases, kind);
    const auto found = entries.find(place);
    // The name is updated only where the stored name matches the old one, so an entry whose name
    // already differs is not made to match again.
    if (found != entries.end() && found->second.entryName == StoryTimeName(from))
        found->second.entryName = StoryTimeName(to);
}

void AliasesOfEntryCopied(WorkAliases& aliases, NamedKind kind, std::uint16_t from, std::uint16_t to)
{
    auto& entries = EntriesOf(aliases, kind);
    const auto source = entries.find(from);
    // Copying from a place without aliases erases any at `to`, so `to` ends up with exactly the
    // aliases of `from`, or none.
    if (source == entries.end()) {
        entries.erase(to);
        return;
    }
    const EntryAliases copy = source->second;
    entries[to] = copy;
}

void ChoicesOfScenesMoved(WorkAliases& aliases, std::uint16_t chapterId,
                          const std::function<std::uint16_t(std::uint16_t)>& newPlace)
{
    MoveChoices(aliases, [&](MentionChoiceKey key) -> std::optional<MentionChoiceKey> {
        // Only scene choices of this chapter move, and whole-chapter choices (scene 0) stay. A
        // newPlace result of 0 drops the choice.
        if (key.chapterId != chapterId || key.scene == 0) return key;
        key.scene = newPlace(key.scene);
        if (key.scene == 0) return std::nullopt;
        return key;
    });
}

void ChoicesOfChapterRemoved(WorkAliases& aliases, std::uint16_t chapterId)
{
    // Every choice of the chapter goes, for scenes and the whole chapter alike and for both kinds.
    std::erase_if(aliases.choices, [&](const auto& choice) { return choice.first.chapterId == chapterId; });
}

}  // namespace qn
