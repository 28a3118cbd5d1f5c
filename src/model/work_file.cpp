#include "model/work_file.h"

#include "model/work_folder.h"
#include "model/work_engine.h"
#include "platform/atomic_file.h"
#include "platform/core_text.h"
#include "platform/file_error.h"
#include "platform/files.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstring>
#include <iostream>
#include <limits>
#include <memory>

namespace qn {

namespace {

constexpr std::string_view kMagic = "QNDF";
constexpr std::size_t kVersionOffset = 5;
constexpr std::size_t kMaxOldDescriptionLines = 256;  // version 1 descriptions keep at most these

// Fixed parts of the records; a description block adds at least its 2-byte line count.
constexpr std::size_t kChapterSize3 = 135;
constexpr std::size_t kSceneSize3 = 80;
constexpr std::size_t kCharacterSize3 = 295;
constexpr std::size_t kIdeaSize = 65;
constexpr std::size_t kLocationSize3 = 98;
constexpr std::size_t kChapterSize2 = 150;
constexpr std::size_t kCharacterSize2 = 263;
constexpr std::size_t kChapterSize1 = 133;
constexpr std::size_t kCharacterSize1 = 295;
constexpr std::size_t kLineCountSize = 2;
constexpr std::size_t kLineLengthSize = 4;
constexpr std::size_t kOldLineSize = 81;

// ---- writing ----------------------------------------------------------------------

// Counts the bytes that ByteWriter writes for the same calls, so that the buffer is
// allocated once at its final size. It also refuses what the format cannot count, before
// anything is written.
class ByteCounter {
public:
    std::size_t size = 0;

    void U8(std::uint8_t) { size += 1; }
    void U16(std::uint16_t) { size += 2; }
    void Bool(bool) { size += 1; }
    void Raw(std::string_view bytes) { size += bytes.size(); }
    template <std::size_t N>
    void Fixed(const FixedString<N>&)
    {
        size += FixedString<N>::kStoredSize;
    }

    void Lines(const Description& lines)
    {
        if (lines.size() > std::numeric_limits<std::uint16_t>::max())
            throw WorkFileError(CoreText("qn::WorkFile", "a description has more than 65535 lines, which a work file cannot hold"));
        size += kLineCountSize;
        for (const std::string& line : lines) {
            if (line.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
                throw WorkFileError(CoreText("qn::WorkFile", "a description line is longer than a work file can hold"));
            size += kLineLengthSize + line.size();
        }
    }
};

// Writes fields into a buffer that ByteCounter has sized for exactly the same calls, so
// no write checks for room or grows the buffer. Every byte is written, padding too, so
// the buffer need not be zeroed first.
class ByteWriter {
public:
    explicit ByteWriter(char* buffer) : at_(buffer) {}

    char* at() const { return at_; }

    void U8(std::uint8_t value) { *at_++ = static_cast<char>(value); }
    void U16(std::uint16_t value) { LittleEndian<2>(value); }
    void I32(std::int32_t value) { LittleEndian<4>(static_cast<std::uint32_t>(value)); }
    void Bool(bool value) { U8(value ? 1 : 0); }
    void Raw(std::string_view bytes)
    {
        std::memcpy(at_, bytes.data(), bytes.size());
        at_ += bytes.size();
    }

    // Length byte, the text, then zeros up to the field's full size.
    template <std::size_t N>
    void Fixed(const FixedString<N>& text)
    {
        U8(static_cast<std::uint8_t>(text.size()));
        std::memcpy(at_, text.view().data(), text.size());
        std::memset(at_ + text.size(), 0, N - text.size());
        at_ += N;
    }

    // ByteCounter has refused the counts and lengths that do not fit these fields.
    void Lines(const Description& lines)
    {
        U16(static_cast<std::uint16_t>(lines.size()));
        for (const std::string& line : lines) {
            I32(static_cast<std::int32_t>(line.size()));
            Raw(line);
        }
    }

private:
    // Assembled apart and copied in one go: bytes stored one at a time through at_ could
    // alias at_ itself, which would make the compiler reload it after each byte.
    template <std::size_t Size>
    void LittleEndian(std::uint32_t bits)
    {
        std::array<char, Size> bytes;
        for (std::size_t i = 0; i < Size; ++i) bytes[i] = static_cast<char>(bits >> (8 * i));
        std::memcpy(at_, bytes.data(), Size);
        at_ += Size;
    }

    char* at_;
};

// ---- reading ----------------------------------------------------------------------

// The parts of a work file, named in the messages about a damaged one.
enum class Part { kHeader, kDescription, kChapter, kScene, kCharacter, kIdea, kLocation };

// Reads fields from the front of the bytes. Whatever would reach past the end throws,
// naming the part of the file being read.
class ByteReader {
public:
    explicit ByteReader(std::string_view bytes) : bytes_(bytes) {}

    std::size_t Left() const { return bytes_.size(); }
    // The part being read, with the number of its record; named only when it is damaged.
    void Within(Part part, int number = 0)
    {
        part_ = part;
        number_ = number;
    }

    std::string_view Take(std::size_t size)
    {
        if (size > bytes_.size()) [[unlikely]]
            ThrowEndInside();
        const std::string_view taken(bytes_.data(), size);
        bytes_.remove_prefix(size);
        return taken;
    }
    void Skip(std::size_t size) { Take(size); }
    std::uint8_t U8() { return static_cast<std::uint8_t>(Take(1)[0]); }
    std::uint16_t U16()
    {
        const std::string_view b = Take(2);
        return static_cast<std::uint16_t>(Byte(b, 0) | Byte(b, 1) << 8);
    }
    std::int32_t I32()
    {
        const std::string_view b = Take(4);
        const std::uint32_t bits = Byte(b, 0) | Byte(b, 1) << 8 | Byte(b, 2) << 16 | Byte(b, 3) << 24;
        return static_cast<std::int32_t>(bits);
    }
    bool Bool() { return U8() != 0; }

    template <std::size_t N>
    void Fixed(FixedString<N>& into)
    {
        const std::string_view field = Take(N + 1);
        const std::size_t length = Byte(field, 0);
        if (length > N)
            throw WorkFileError(FillText(CoreText("qn::WorkFile", "in %1, a text claims %2 bytes in a field of %3"),
                                         {PartText(), std::to_string(length), std::to_string(N)}));
        into.AssignStored(field.data() + 1, length);
    }

    // Refuses records of at least `size` bytes in all unless the bytes left can hold them.
    void NeedRoomForRecords(std::size_t size) const
    {
        if (size > bytes_.size())
            throw WorkFileError(CoreText("qn::WorkFile", "the file is too short for the 1 records it announces"));
    }

    // Refuses `count` description lines of at least `size` bytes each unless the bytes left
    // can hold them.
    void NeedRoomForLines(std::size_t count, std::size_t size) const
    {
        if (count * size > bytes_.size())
            throw WorkFileError(FillText(CoreText("qn::WorkFile",
                                                  "the file is too short for the %1 description lines of %2 it announces"),
                                         {std::to_string(count), PartText()}));
    }

    // A description block of versions 2 and 3.
    void Lines(Description& into)
    {
        const std::uint16_t count = U16();
        NeedRoomForLines(count, 4);
        into.clear();
        into.reserve(count);
        for (std::uint16_t i = 0; i < count; ++i) {
            const std::int32_t length = I32();
            if (length < 1) into.emplace_back();
            else into.emplace_back(Take(static_cast<std::size_t>(length)));
        }
    }

    // A version 1 description block: string[80] lines, of which the first 256 are kept.
    void OldLines(Description& into)
    {
        const std::uint16_t count = U16();
        NeedRoomForLines(count, kOldLineSize);
        into.clear();
        into.reserve(std::min<std::size_t>(count, kMaxOldDescriptionLines));
        for (std::uint16_t i = 0; i < count; ++i) {
            FixedString<80> line;
            Fixed(line);
            if (i < kMaxOldDescriptionLines) into.emplace_back(line.view());
        }
    }

private:
    // Apart from Take, which then stays small enough to be inlined into every field's read.
    [[noreturn, gnu::noinline, gnu::cold]] void ThrowEndInside() const
    {
        throw WorkFileError(FillText(CoreText("qn::WorkFile", "the file ends inside %1"), {PartText()}));
    }

    static std::uint32_t Byte(std::string_view bytes, std::size_t at)
    {
        return static_cast<unsigned char>(bytes[at]);
    }

    std::string PartText() const
    {
        const std::string number = std::to_string(number_);
        switch (part_) {
        case Part::kHeader: return CoreText("qn::WorkFile", "the header");
        case Part::kDescription: return CoreText("qn::WorkFile", "the work's description");
        case Part::kChapter: return FillText(CoreText("qn::WorkFile", "chapter %1"), {number});
        case Part::kScene: return FillText(CoreText("qn::WorkFile", "scene %1"), {number});
        case Part::kCharacter: return FillText(CoreText("qn::WorkFile", "character %1"), {number});
        case Part::kIdea: return FillText(CoreText("qn::WorkFile", "idea %1"), {number});
        case Part::kLocation: return FillText(CoreText("qn::WorkFile", "location %1"), {number});
        }
        return {};
    }

    std::string_view bytes_;
    Part part_ = Part::kHeader;
    int number_ = 0;
};

// The nine header fields from workName to documentFormat, the same in every version.
void ReadHeaderFields(ByteReader& in, WorkHeader& header)
{
    in.Fixed(header.workName);
    in.Fixed(header.author);
    header.genre = in.U8();
    in.Fixed(header.shortDescription);
    header.subgenre = in.U8();
    header.workForm = in.U8();
    header.editingManagement = in.Bool();
    in.Fixed(header.dataFolder);
    header.documentFormat = in.U8();
}

template <class Out>
void WriteHeaderFields(Out& out, const WorkHeader& header)
{
    out.Fixed(header.workName);
    out.Fixed(header.author);
    out.U8(header.genre);
    out.Fixed(header.shortDescription);
    out.U8(header.subgenre);
    out.U8(header.workForm);
    out.Bool(header.editingManagement);
    out.Fixed(header.dataFolder);
    out.U8(header.documentFormat);
}

// Every field of a version 3 file in order, into a ByteCounter or a ByteWriter.
template <class Out>
void WriteVersion3(Out& out, const _engine& work)
{
    out.U8(static_cast<std::uint8_t>(kMagic.size()));
    out.Raw(kMagic);
    out.U8(kWorkFileVersion);
    out.U16(work.chapters.count());
    out.U16(work.scenes.count());
    out.U8(work.characters.count());
    out.U8(work.ideas.count());
    out.U8(work.locations.count());
    out.U16(work.chapters.LastId());
    WriteHeaderFields(out, work);
    out.Lines(work.description);

    for (const ChapterRecord* chapter = work.chapters.first(); chapter; chapter = chapter->next.get()) {
        out.U16(chapter->id);
        out.Fixed(chapter->name);
        out.Fixed(chapter->shortDescription);
        out.U8(chapter->sceneCount);
        out.U16(chapter->snapshotCount);
        out.Lines(chapter->description);
    }
    for (const SceneRecord* scene = work.scenes.first(); scene; scene = scene->next.get()) {
        out.Fixed(scene->name);
        for (bool focus : scene->focus) out.Bool(focus);
        out.U16(scene->importance);
        out.U16(scene->location);
        out.U16(scene->order);
        out.U16(scene->chapterId);
        out.U16(scene->povCharacter);
        out.Lines(scene->description);
    }
    for (const CharacterRecord* character = work.characters.first(); character; character = character->next.get()) {
        out.Fixed(character->name);
        out.Fixed(character->nickname);
        out.Bool(character->female);
        out.U8(character->characterType);
        out.Fixed(character->picture);
        out.Fixed(character->profession);
        out.Fixed(character->shortDescription);
        out.Lines(character->description);
    }
    for (const IdeaRecord* idea = work.ideas.first(); idea; idea = idea->next.get()) {
        out.Fixed(idea->name);
        out.Lines(idea->description);
    }
    for (const LocationRecord* location = work.locations.first(); location; location = location->next.get()) {
        out.Fixed(location->name);
        out.Fixed(location->picture);
        out.Lines(location->description);
    }
}

// The size of `work` as a version 3 file. Throws WorkFileError for what the format
// cannot count.
std::size_t EncodedSize(const _engine& work)
{
    ByteCounter counter;
    WriteVersion3(counter, work);
    return counter.size;
}

// Writes `work` as a version 3 file into `buffer`, which holds exactly EncodedSize(work) bytes.
void EncodeInto(const _engine& work, char* buffer, [[maybe_unused]] std::size_t size)
{
    ByteWriter writer(buffer);
    WriteVersion3(writer, work);
    assert(writer.at() == buffer + size);
}

// The lists refuse nothing here, because the counts were checked against the limits.
void Require(AddResult result)
{
    if (result != AddResult::kAdded)
        throw WorkFileError(CoreText("qn::WorkFile", "the file holds more records than a work can"));
}

void RefuseOverLimit(std::size_t chapterCount, std::size_t sceneCount)
{
    const auto limit = static_cast<std::size_t>(cChapter::kMaxRecords);
    if (chapterCount > limit)
        throw WorkFileError(FillText(CoreText("qn::WorkFile", "the file holds %1 chapters; a work holds at most 255"),
                                     {std::to_string(chapterCount)}));
    if (sceneCount > limit)
        throw WorkFileError(FillText(CoreText("qn::WorkFile", "the file holds %1 scenes; a work holds at most 255"),
                                     {std::to_string(sceneCount)}));
}

void ReadVersion3(ByteReader& in, StoredWork& work)
{
    const std::uint16_t chapterCount = in.U16();
    const std::uint16_t sceneCount = in.U16();
    const std::uint8_t characterCount = in.U8();
    const std::uint8_t ideaCount = in.U8();
    const std::uint8_t locationCount = in.U8();
    const std::uint16_t lastId = in.U16();
    ReadHeaderFields(in, work.header);
    in.Within(Part::kDescription);
    in.Lines(work.header.description);

    RefuseOverLimit(chapterCount, sceneCount);
    const std::size_t minimum = chapterCount * (kChapterSize3 + kLineCountSize) +
                                sceneCount * (kSceneSize3 + kLineCountSize) +
                                characterCount * (kCharacterSize3 + kLineCountSize) +
                                ideaCount * (kIdeaSize + kLineCountSize) +
                                locationCount * (kLocationSize3 + kLineCountSize);
    in.NeedRoomForRecords(minimum);

    std::uint16_t highestId = 0;
    for (int i = 1; i <= chapterCount; ++i) {
        in.Within(Part::kChapter, i);
        auto chapter = std::make_unique<ChapterRecord>();
        chapter->id = in.U16();
        in.Fixed(chapter->name);
        in.Fixed(chapter->shortDescription);
        chapter->sceneCount = in.U8();
        chapter->snapshotCount = in.U16();
        in.Lines(chapter->description);
        highestId = std::max(highestId, chapter->id);
        Require(work.chapters.Add(std::move(chapter), false));
    }
    // A new chapter must never get the ID, and so the folder, of one that exists.
    work.chapters.SetLastId(std::max(lastId, highestId));

    for (int i = 1; i <= sceneCount; ++i) {
        in.Within(Part::kScene, i);
        auto scene = std::make_unique<SceneRecord>();
        in.Fixed(scene->name);
        for (bool& focus : scene->focus) focus = in.Bool();
        scene->importance = in.U16();
        scene->location = in.U16();
        scene->order = in.U16();
        scene->chapterId = in.U16();
        scene->povCharacter = in.U16();
        in.Lines(scene->description);
        Require(work.scenes.Add(std::move(scene)));
    }
    for (int i = 1; i <= characterCount; ++i) {
        in.Within(Part::kCharacter, i);
        auto character = std::make_unique<CharacterRecord>();
        in.Fixed(character->name);
        in.Fixed(character->nickname);
        character->female = in.Bool();
        character->characterType = in.U8();
        in.Fixed(character->picture);
        in.Fixed(character->profession);
        in.Fixed(character->shortDescription);
        in.Lines(character->description);
        Require(work.characters.Add(std::move(character)));
    }
    for (int i = 1; i <= ideaCount; ++i) {
        in.Within(Part::kIdea, i);
        auto idea = std::make_unique<IdeaRecord>();
        in.Fixed(idea->name);
        in.Lines(idea->description);
        Require(work.ideas.Add(std::move(idea)));
    }
    for (int i = 1; i <= locationCount; ++i) {
        in.Within(Part::kLocation, i);
        auto location = std::make_unique<LocationRecord>();
        in.Fixed(location->name);
        in.Fixed(location->picture);
        in.Lines(location->description);
        Require(work.locations.Add(std::move(location)));
    }
}

// Versions 1 and 2: chapters, characters and ideas only, chapters numbered 1, 2, 3 …
void ReadOlderVersion(ByteReader& in, StoredWork& work, bool version1)
{
    const std::uint8_t chapterCount = in.U8();
    const std::uint8_t characterCount = in.U8();
    const std::uint8_t ideaCount = in.U8();
    ReadHeaderFields(in, work.header);
    in.Within(Part::kDescription);
    const auto readLines = [&](Description& into) { version1 ? in.OldLines(into) : in.Lines(into); };
    readLines(work.header.description);

    const std::size_t chapterSize = version1 ? kChapterSize1 : kChapterSize2;
    const std::size_t characterSize = version1 ? kCharacterSize1 : kCharacterSize2;
    const std::size_t minimum = chapterCount * (chapterSize + kLineCountSize) +
                                characterCount * (characterSize + kLineCountSize) +
                                ideaCount * (kIdeaSize + kLineCountSize);
    in.NeedRoomForRecords(minimum);

    for (int i = 1; i <= chapterCount; ++i) {
        in.Within(Part::kChapter, i);
        auto chapter = std::make_unique<ChapterRecord>();
        in.Fixed(chapter->name);
        in.Fixed(chapter->shortDescription);
        // Version 1 keeps the count it stored, though these files hold no scenes: every
        // reader of scenes looks them up by order and skips an order without one. Version
        // 2's byte means something else and is dropped.
        chapter->sceneCount = in.U8();
        if (!version1) {
            chapter->sceneCount = 0;
            in.Skip(1 + 16);
        }
        chapter->snapshotCount = in.U16();
        readLines(chapter->description);
        Require(work.chapters.Add(std::move(chapter), true));
    }
    for (int i = 1; i <= characterCount; ++i) {
        in.Within(Part::kCharacter, i);
        auto character = std::make_unique<CharacterRecord>();
        in.Fixed(character->name);
        in.Fixed(character->nickname);
        character->female = in.Bool();
        character->characterType = in.U8();
        if (version1) in.Fixed(character->picture);
        else {
            in.Skip(1);
            character->picture = character->female ? "default7.bmp" : "default1.bmp";
        }
        in.Fixed(character->profession);
        in.Fixed(character->shortDescription);
        readLines(character->description);
        Require(work.characters.Add(std::move(character)));
    }
    for (int i = 1; i <= ideaCount; ++i) {
        in.Within(Part::kIdea, i);
        auto idea = std::make_unique<IdeaRecord>();
        in.Fixed(idea->name);
        readLines(idea->description);
        Require(work.ideas.Add(std::move(idea)));
    }
}

void PrintLine(const std::string& line)
{
    std::cout << line << '\n' << std::flush;
}

// Version 1 and 2 works predate the picture folder: make sure the data folder exists with
// a "graph" folder holding a notes file, so that opening the work finds one; whatever is
// already there is left as it is. Runs before the work is handed over, so `stored` lends
// its folder name to a stand-in engine.
void PrepareOlderWorkFolders(const StoredWork& stored, const _qnSettings& settings)
{
    _engine standIn;
    standIn.dataFolder = stored.header.dataFolder;
    const WorkFolder folder(standIn, settings);
    folder.Prepare();
    CreateFolder(folder.PictureFolder());
    const std::string notes = folder.PictureNotesFile();
    if (!FileExists(notes)) WriteFileAtomically(notes, "");
}

}  // namespace

std::string EncodeWorkFile(const _engine& work)
{
    std::string bytes(EncodedSize(work), '\0');
    EncodeInto(work, bytes.data(), bytes.size());
    return bytes;
}

StoredWork DecodeWorkFile(std::string_view bytes)
{
    StoredWork work;
    ByteReader in(bytes);
    in.Skip(kVersionOffset);  // the magic is not checked: only the version byte decides
    const std::uint8_t version = in.U8();
    switch (version) {
    case 3: ReadVersion3(in, work); break;
    case 2: ReadOlderVersion(in, work, false); break;
    case 1: ReadOlderVersion(in, work, true); break;
    default: return work;
    }
    // The name becomes a path inside the works folder, so it must stay inside it.
    if (!IsPlainName(work.header.dataFolder.str()))
        throw WorkFileError(FillText(CoreText("qn::WorkFile", "its data folder \"%1\" is not a plain folder name"),
                                     {work.header.dataFolder.str()}));
    work.version = version;
    return work;
}

void HandOver(StoredWork&& stored, _engine& work)
{
    static_cast<WorkHeader&>(work) = std::move(stored.header);
    work.chapters = std::move(stored.chapters);
    work.scenes = std::move(stored.scenes);
    work.characters = std::move(stored.characters);
    work.ideas = std::move(stored.ideas);
    work.locations = std::move(stored.locations);
}

void SaveWork(const _engine& work, const std::string& fileName)
{
    try {
        std::size_t size = 0;
        try {
            size = EncodedSize(work);
        } catch (const WorkFileError& error) {
            throw FileError(FillText(CoreText("qn::WorkFile", "Cannot write \"%1\": %2"), {fileName, error.what()}));
        }
        // A work file the program would refuse to open again is not written.
        if (size > read_limits::kWorkFile)
            throw FileError(FillText(CoreText("qn::WorkFile",
                                              "Cannot write \"%1\": the work would be larger than %2, more than a work file may be"),
                                     {fileName, SizeText(read_limits::kWorkFile)}));
        // Not zeroed first, as a std::string would be, which spares a pass over megabytes:
        // the writer fills every byte.
        const auto bytes = std::make_unique_for_overwrite<char[]>(size);
        EncodeInto(work, bytes.get(), size);
        WriteFileAtomically(fileName, std::string_view(bytes.get(), size));
    } catch (const FileError& error) {
        PrintLine("File " + fileName + " could not be created because: " + error.what());
        throw;
    }
}

std::uint8_t LoadWork(_engine& work, const std::string& fileName, const _qnSettings& settings)
{
    FileBytes file;
    try {
        file = ReadWholeFileUncopied(fileName, read_limits::kWorkFile);
        if (file.size <= kVersionOffset)
            throw FileError(
                FillText(CoreText("qn::WorkFile", "Cannot open the work file \"%1\": the file is too short to be one"), {fileName}));
    } catch (const FileError& error) {
        PrintLine("File " + fileName + " could not be created because: " + error.what());
        throw;
    }

    const std::string_view bytes = file.view();
    const auto version = static_cast<std::uint8_t>(bytes[kVersionOffset]);
    StoredWork stored;
    try {
        stored = DecodeWorkFile(bytes);
    } catch (const WorkFileError& error) {
        const std::string text = FillText(CoreText("qn::WorkFile", "Cannot open the work file \"%1\": %2"), {fileName, error.what()});
        // Version 1 reading failures were reported as "created"; later versions' as "open".
        PrintLine("File " + fileName + (version == 1 ? " could not be created because: " : " could not be open because: ") +
                  text);
        throw FileError(text);
    }
    if (stored.version == 0) return 0;

    if (stored.version < 3) {
        // The work opens all the same: a data folder that cannot be made is reported, and
        // whatever needs it later says so again.
        try {
            PrepareOlderWorkFolders(stored, settings);
        } catch (const FileError& error) {
            PrintLine("File " + fileName + " could not be created because: " + error.what());
        }
    }

    const std::uint8_t read = stored.version;
    HandOver(std::move(stored), work);
    return read;
}

}  // namespace qn
