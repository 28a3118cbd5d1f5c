/*
 * Builds the shipped sample work in memory from fixed tables (characters, locations, aliases, an
 * idea, and chapters with scenes and story times) and writes it out. Each chapter gets one ODT
 * snapshot and a snapshot description. Then come the side files for story times, aliases and
 * compile choices, and the work file is saved last. CopySampleWork copies an installed sample into
 * a works folder, trying name suffixes until it finds a free pair of names or the earlier
 * unsuffixed copy. For a suffixed copy it rewrites the data-folder name inside the work file, and
 * it relies on MadeFolder to remove a data folder whose copy is abandoned by a throw or a retry.
 */
#include "output/sample_work.h"

#include "model/alias_file.h"
#include "model/settings.h"
#include "model/snapshot_description.h"
#include "model/story_time.h"
#include "model/story_time_file.h"
#include "model/work_engine.h"
#include "model/work_file.h"
#include "model/work_folder.h"
#include "model/work_operations.h"
#include "output/compile_choices.h"
#include "output/xml_writer.h"
#include "output/zip_package.h"
#include "platform/atomic_file.h"
#include "platform/core_text.h"
#include "platform/file_error.h"
#include "platform/files.h"

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace qn {

namespace fs = std::filesystem;

namespace {

// The day the sample's snapshots were made: fixed, so that the files are the same bytes
// whenever they are made.
constexpr const char* kSnapshotDate = "01 06 2026";

// One scene row. pov and location are 1-based places matching the order WriteSampleWork adds
// records, so pov 1 is Maren Holt, pov 3 is Ida Fenn and location 2 is Saltmere.
struct SampleScene {
    const char* name;
    const char* description;
    std::uint16_t pov;       // place in the character list
    std::uint16_t location;  // place in the location list
    const char* start;       // a story moment; empty: none
    const char* duration;    // empty: not known
};

// One chapter row. An empty text makes WriteSampleWork use LastChapterText instead, which the
// third row relies on.
struct SampleChapter {
    const char* name;
    const char* shortDescription;
    const char* description;
    std::vector<SampleScene> scenes;
    // The chapter's text: its scenes' paragraphs, a scene break between scenes.
    std::vector<std::vector<const char*>> text;
};

// A function-local static built once on first call and returned by reference, so the table is
// never copied. It holds three chapters of 2, 3 and 2 scenes.
const std::vector<SampleChapter>& Chapters()
{
    static const std::vector<SampleChapter> chapters = {
        {"The Stopped Clock",
         "A storm, and a clock that will not run.",
         "Maren keeps the light through a storm and finds the tower clock stopped at twenty past four.",
         {{"Storm at Gull Point", "The storm tests the light; the clock stops.", 1, 1, "1899-10-14T21:00", "PT6H"},
          {"A parcel from the post", "Ida brings a parcel with no sender.", 3, 1, "1899-10-15T10:00", "PT1H"}},
         {{"The wind came round to the north an hour after dark, and by nine the sea was climbing the rocks "
           "below Gull Point as if it meant to come up the stairs. Maren Holt wound the lamp, trimmed the wicks "
           "and wrote the hour in the log in her small, square hand.",
           "At twenty past four the clock on the landing stopped. She noticed it only because the tower went "
           "quiet around her: the gale still shook the glass, but the tick she had heard every night for eleven "
           "years was gone.",
           "She did not touch it. Her father had taught her that a keeper mends the light first and everything "
           "else after, and the light was burning."},
          {"Ida Fenn came up the path at ten with her skirts pinned against the wind and a parcel under her "
           "coat. \u201cNo stamp, no sender,\u201d she said. \u201cLeft on the counter before I opened. Your name "
           "on it, written the way your father wrote.\u201d",
           "Inside, wrapped in oilcloth, lay a brass key for a clock and a page torn from a ledger. Someone had "
           "underlined one line in red: the tide table for a night in October, forty years before."}}},
        {"Saltmere",
         "The village, its clockmaker's boy and an old ledger.",
         "Maren goes down to Saltmere to have the clock seen to, and learns what the ledger page means.",
         {{"The apprentice", "Tobias Wren opens the clock and finds it wound backwards.", 2, 2, "1899-10-15T14:00",
           "PT2H"},
          {"Ida's ledger", "Ida remembers the night of the old storm.", 3, 2, "1899-10-12T19:00", "PT1H"},
          {"Low tide", "The three of them walk out on the sand where the wreck lay.", 1, 2, "1899-10-16T06:30",
           ""}},
         {{"The clockmaker had been dead a year, and his shop was kept by the boy he had taken in, Tobias Wren, "
           "who was nineteen and talked to the movements as he worked. He lifted the face from the tower clock "
           "as if it might bite.",
           "\u201cSomeone has wound this backwards,\u201d he said at last. \u201cNot broken. Wound the wrong way, "
           "on purpose, by a person who knew how.\u201d"},
          {"Three evenings before the storm, Ida had sat late over the post office ledgers, the old ones her "
           "mother kept, looking for a parcel that had never come. She had found instead a line in the same red "
           "ink, and a name she knew: Holt.",
           "She had told no one. It was not her business, she told herself, to open other people\u2019s past."},
          {"At low water the sand ran out half a mile from the harbour wall, and at the end of it the ribs of "
           "the Margaret Ann still stood up black, as they had since before Maren was born.",
           "Tobias counted the ribs. Ida counted the years. Maren stood where the bow had been and looked back "
           "at the tower, and understood for the first time that you could see the landing window from here."}}},
        {"The Turning Tide",
         "The night watch, and the light relit.",
         "Maren sets the clock right, keeps one more night's watch, and chooses what to tell the village.",
         {{"Night watch", "Maren waits for the tide to turn with the key in her hand.", 1, 1, "1899-10-16T22:00",
           "PT5H"},
          {"The light relit", "Morning, and a clock that runs.", 2, 1, "1899-10-17T06:00", ""}},
         {}},
    };
    return chapters;
}

// The texts of the third chapter, kept apart so the table above stays readable.
const std::vector<std::vector<const char*>>& LastChapterText()
{
    // Built once like Chapters(). Its two scene texts line up with the two scenes of "The Turning
    // Tide".
    static const std::vector<std::vector<const char*>> text = {
        {"She wound the clock the right way at ten, with the brass key from the parcel, and it began to tick as "
         "if it had only been waiting to be asked. Then she sat on the landing with the log on her knees and "
         "waited for the tide.",
         "Her father\u2019s hand filled the old pages: wind, weather, ships sighted. On the night the Margaret "
         "Ann went down there was nothing at all between eight and midnight, and at twenty past four a single "
         "word, crossed out so hard the pen had torn the paper.",
         "When the water turned below the rocks she read the word through the tear, and closed the book."},
        {"Tobias came up at six with bread and a question he did not ask. The clock on the landing said six as "
         "well, and the light went out on the hour as it should.",
         "\u201cWhat will you tell them in Saltmere?\u201d he said at last.",
         "Maren looked at the sea, quiet now and grey as pewter. \u201cThat the clock runs,\u201d she said. "
         "\u201cThat is true, and it is enough for one morning.\u201d"}};
    return text;
}

// Any result other than kAdded aborts the whole build with a logic_error. The records are fixed,
// so a refusal is not something the writer can recover from here.
void Check(AddResult result)
{
    if (result != AddResult::kAdded) throw std::logic_error("the sample work refused a record");
}

// Fills a new character record from plain strings. The description becomes a one-element list
// holding the single given line.
std::unique_ptr<CharacterRecord> Character(const char* name, const char* nickname, const char* profession,
                                           const char* shortDescription, bool female, std::uint8_t type,
                                           const char* picture, const char* description)
{
    auto character = std::make_unique<CharacterRecord>();
    character->name = name;
    character->nickname = nickname;
    character->profession = profession;
    character->shortDescription = shortDescription;
    character->female = female;
    character->characterType = type;
    character->picture = picture;
    character->description = {description};
    return character;
}

// Like Character: a name and a one-line description list.
std::unique_ptr<LocationRecord> Location(const char* name, const char* description)
{
    auto location = std::make_unique<LocationRecord>();
    location->name = name;
    location->description = {description};
    return location;
}

// A chapter's document: an ODT of its paragraphs, in British English, as a word
// processor keeps a chapter (no heading: the chapter's name is the program's to give).
// A scene break is a centred "* * *".
std::string ChapterDocument(const std::vector<std::vector<const char*>>& scenes)
{
    // Shared by the styles and content roots, so both parts declare the same prefixes and ODF
    // version 1.3.
    const XmlWriter::Attributes namespaces = {
        {"xmlns:office", "urn:oasis:names:tc:opendocument:xmlns:office:1.0"},
        {"xmlns:style", "urn:oasis:names:tc:opendocument:xmlns:style:1.0"},
        {"xmlns:text", "urn:oasis:names:tc:opendocument:xmlns:text:1.0"},
        {"xmlns:fo", "urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"},
        {"office:version", "1.3"}};
    // The default paragraph style carries British English. The two named styles use ODF's "_20_"
    // encoding of a space, and their names must match the text:style-name values written into
    // content below.
    XmlWriter styles;
    styles.Open("office:document-styles", namespaces).Open("office:styles");
    styles.Open("style:default-style", {{"style:family", "paragraph"}});
    styles.Empty("style:text-properties", {{"fo:language", "en"}, {"fo:country", "GB"}});
    styles.Close();
    styles.Open("style:style", {{"style:name", "Text_20_body"}, {"style:display-name", "Text body"},
                                {"style:family", "paragraph"}});
    styles.Empty("style:paragraph-properties", {{"fo:margin-bottom", "0.1in"}});
    styles.Close();
    styles.Open("style:style", {{"style:name", "Scene_20_Break"}, {"style:display-name", "Scene break"},
                                {"style:family", "paragraph"}});
    styles.Empty("style:paragraph-properties", {{"fo:text-align", "center"}});
    styles.Close();

    XmlWriter content;
    content.Open("office:document-content", namespaces).Open("office:body").Open("office:text");
    // A break goes before every scene but the first. Two scenes of 3 and 2 paragraphs give 3 body
    // paragraphs, one "* * *", then 2 more. An empty scene list gives an office:text with no
    // paragraphs.
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        if (i > 0) content.Element("text:p", "* * *", {{"text:style-name", "Scene_20_Break"}});
        for (const char* paragraph : scenes[i]) content.Element("text:p", paragraph, {{"text:style-name", "Text_20_body"}});
    }

    // The manifest lists the package root and the two XML parts; the mimetype entry is not listed
    // in it.
    XmlWriter manifest;
    manifest.Open("manifest:manifest",
                  {{"xmlns:manifest", "urn:oasis:names:tc:opendocument:xmlns:manifest:1.0"}, {"manifest:version", "1.3"}});
    manifest.Empty("manifest:file-entry", {{"manifest:full-path", "/"},
                                           {"manifest:version", "1.3"},
                                           {"manifest:media-type", "application/vnd.oasis.opendocument.text"}});
    for (const char* part : {"content.xml", "styles.xml"})
        manifest.Empty("manifest:file-entry", {{"manifest:full-path", part}, {"manifest:media-type", "text/xml"}});
    // The mimetype entry is first, as ODF packages expect. ZipTimes::kFixed is passed so the
    // package does not vary with the time it is made.
    return ZipPackage({{"mimetype", "application/vnd.oasis.opendocument.text", true},
                       {"content.xml", content.Finish()},
                       {"styles.xml", styles.Finish()},
                       {"META-INF/manifest.xml", manifest.Finish()}},
                      ZipTimes::kFixed);
}

// A folder that was made here and is removed again unless kept.
class MadeFolder {
public:
    // create_directory returns false both when the folder exists and on failure, and either case
    // throws. The object therefore only ever stands for a folder it created itself, so the
    // destructor can never delete a folder that was there before.
    explicit MadeFolder(std::string path) : path_(std::move(path))
    {
        std::error_code error;
        if (!fs::create_directory(path_, error))
            throw FileError(error ? FillText(CoreText("qn::NewWork", "Cannot create folder \"%1\": %2"),
                                             {path_, error.message()})
                                  : FillText(CoreText("qn::NewWork", "Cannot create folder \"%1\": it exists already"),
                                             {path_}));
    }
    // Runs on every exit from the owning scope, including exceptions and a loop continue. The
    // error_code overload keeps remove_all from throwing during unwinding; a failed removal is
    // ignored.
    ~MadeFolder()
    {
        if (kept_) return;
        std::error_code error;
        fs::remove_all(path_, error);
    }
    // Not copyable, so exactly one object decides whether the folder is removed.
    MadeFolder(const MadeFolder&) = delete;
    MadeFolder& operator=(const MadeFolder&) = delete;
    // Called only once everything that belongs in the folder has been written.
    void Keep() { kept_ = true; }

private:
    std::string path_;
    bool kept_ = false;
};

}  // namespace

// `folder` must already exist. The data folder is filled first and the work file is saved last, so
// a failure partway through never leaves a work file pointing at an incomplete data folder.
void WriteSampleWork(const std::string& folder)
{
    _engine work;
    work.NewWork();
    work.workName = "Salt and Lantern";
    work.author = "The Quillnest sample";
    work.workForm = 3;  // Short story
    work.genre = 6;     // Mystery and Crime
    work.subgenre = 2;  // Cozy mystery
    work.editingManagement = true;
    work.documentFormat = 4;  // odt
    // Set before WorkFolder is built below, which takes the work when locating its data paths.
    work.dataFolder = kSampleDataFolderName;
    work.shortDescription = "A sample work to try Quillnest on";
    work.description = {"A lighthouse keeper finds her tower clock stopped after a storm, and a parcel",
                        "with no sender brings back the night a ship was lost forty years before.",
                        "This is a sample: change anything, it is your own copy."};

    // The add order fixes the list places 1 to 3 that the scene table's pov values and
    // sampleAliases refer to.
    Check(work.characters.Add(Character("Maren Holt", "The keeper", "Lighthouse keeper", "Keeps the light at Gull Point",
                                        true, 0, "default7.bmp",
                                        "Forty, patient, exact; keeps the log as her father kept it.")));
    Check(work.characters.Add(Character("Tobias Wren", "Toby", "Clockmaker's apprentice",
                                        "Keeps the dead clockmaker's shop", false, 2, "default1.bmp",
                                        "Nineteen; talks to clocks and listens to people.")));
    Check(work.characters.Add(Character("Ida Fenn", "", "Postmistress", "Knows everyone's letters", true, 5,
                                        "default9.bmp", "Sixty; keeps her mother's old ledgers and her own counsel.")));
    // Gull Point lighthouse becomes location 1 and Saltmere location 2, the places the scene table
    // and sampleAliases use.
    Check(work.locations.Add(Location("Gull Point lighthouse", "A stone tower on the rocks north of Saltmere; the "
                                                               "clock on its landing faces the sea.")));
    Check(work.locations.Add(Location("Saltmere", "A harbour village: the post office, the clockmaker's shop, a "
                                                  "half mile of sand at low water.")));
    // The shorter names the text calls them by.
    const struct {
        NamedKind kind;
        std::uint16_t place;
        const char* name;
        std::vector<std::string> aliases;
    } sampleAliases[] = {
        {NamedKind::kCharacter, 1, "Maren Holt", {"Maren"}},
        {NamedKind::kCharacter, 2, "Tobias Wren", {"Tobias", "Toby"}},
        {NamedKind::kCharacter, 3, "Ida Fenn", {"Ida"}},
        {NamedKind::kLocation, 1, "Gull Point lighthouse", {"Gull Point", "the lighthouse"}},
    };
    // Each entry pairs a list place with the record's full name, so the aliases attach to the
    // record added at that place above.
    for (const auto& entry : sampleAliases)
        SetAliases(work.aliases, entry.kind, entry.place, entry.name, AlsoKnownAs {entry.aliases, false});
    auto idea = std::make_unique<IdeaRecord>();
    idea->name = "A clock wound backwards";
    idea->description = {"Someone stopped the clock at the hour of the wreck on purpose: who, and why now?"};
    Check(work.ideas.Add(std::move(idea)));

    _qnSettings beside;  // the sample's data folder is beside its work file, in `folder`
    beside.worksPath = folder;
    const WorkFolder data(work, beside);
    CreateFolder(data.Path());
    CreateFolder(data.PictureFolder());
    WriteFileAtomically(data.PictureNotesFile(), work.pictures.ToText());

    const std::vector<SampleChapter>& chapters = Chapters();
    // Chapter c of the table becomes chapter c + 1 of the work. Its id, read back after Add, names
    // the chapter's folder and snapshot files.
    for (std::size_t c = 0; c < chapters.size(); ++c) {
        const SampleChapter& sample = chapters[c];
        auto record = std::make_unique<ChapterRecord>();
        record->name = sample.name;
        record->shortDescription = sample.shortDescription;
        record->description = {sample.description};
        // Matches the single snapshot numbered 1 that is written for the chapter below.
        record->snapshotCount = 1;
        Check(work.chapters.Add(std::move(record), true));
        // Reads back the chapter just added through its 1-based place, which presumes the list
        // holds exactly the chapters this loop has added, in order.
        ChapterRecord& chapter = *work.chapters.Item(static_cast<int>(c + 1));
        // Counts the scenes added to this chapter so far. It is incremented before use, so the
        // timings are keyed 1, 2, … in table order.
        std::uint16_t order = 0;
        for (const SampleScene& sampleScene : sample.scenes) {
            auto scene = std::make_unique<SceneRecord>();
            scene->name = sampleScene.name;
            scene->description = {sampleScene.description};
            scene->povCharacter = sampleScene.pov;
            scene->location = sampleScene.location;
            Check(AddScene(work, chapter, std::move(scene)));
            ++order;
            // A scene with no start gets no timing at all, even if it has a duration. "Low tide"
            // has a start but an empty duration, so its timing carries a start only.
            if (*sampleScene.start == '\0') continue;
            StoryTiming timing;
            timing.start = ParseStoryMoment(sampleScene.start).value();
            if (*sampleScene.duration != '\0') timing.duration = ParseStoryDuration(sampleScene.duration).value();
            // Timings are kept by chapter id and order, with the scene name alongside, and are
            // written out only once after the loop.
            SetStoryTiming(work.storyTimes, chapter.id, order, sampleScene.name, timing);
        }
        CreateFolder(data.ChapterFolder(chapter.id));
        WriteFileAtomically(data.SnapshotDocument(chapter.id, 1),
                            ChapterDocument(sample.text.empty() ? LastChapterText() : sample.text));
        _snap_data snapshot;
        // The fixed date, rather than the clock, keeps the description file the same bytes on
        // every run.
        snapshot.creationDate = kSnapshotDate;
        snapshot.lastModifiedDate = kSnapshotDate;
        snapshot.description = {"The sample's first draft."};
        snapshot.SaveToFile(data.SnapshotDescription(chapter.id, 1));
    }
    SetActualChapter(work, 1);
    WriteStoryTimes(data.SideFile(kStoryTimeFileName), work.storyTimes);
    WriteAliases(data.SideFile(kAliasesFileName), work.aliases);
    CompileChoices choices;
    choices.language = "en-GB";
    WriteCompileChoices(data.SideFile(kCompileChoicesFileName), choices);
    // Saved last: the data folder and all side files already exist when the work file that names
    // them appears.
    SaveWork(work, folder + "/" + kSampleWorkFileName);
}

// Both the installed work file and its data folder must exist, or nothing is copied.
SampleCopy CopySampleWork(const std::string& sampleFolder, const std::string& worksPath)
{
    const std::string sampleWork = sampleFolder + "/" + kSampleWorkFileName;
    const std::string sampleData = sampleFolder + "/" + kSampleDataFolderName;
    if (!FileExists(sampleWork) || !FolderExists(sampleData))
        throw FileError(FillText(CoreText("qn::SampleWork", "The sample work is not installed: \"%1\" is missing."),
                                 {sampleWork}));

    // The file name up to its last dot, here "salt_and_lantern". ".qnd" is appended again below,
    // after the suffix.
    const std::string stem(std::string(kSampleWorkFileName).substr(0, std::string(kSampleWorkFileName).rfind('.')));
    // Number 1 uses no suffix, then "-2", "-3" and so on. If only salt_and_lantern.qnd is taken,
    // number 2 tries salt_and_lantern-2.qnd with data_salt_and_lantern-2.
    for (int number = 1;; ++number) {
        const std::string suffix = number == 1 ? "" : "-" + std::to_string(number);
        const std::string workFile = worksPath + "/" + stem + suffix + ".qnd";
        const std::string dataName = kSampleDataFolderName + suffix;
        const std::string data = worksPath + "/" + dataName;
        const bool fileTaken = EntryExists(workFile);
        const bool folderTaken = EntryExists(data);
        // Only the unsuffixed pair, both present, counts as an earlier copy and is returned as is.
        // A pair that is taken at a suffix is passed over like any other taken name.
        if (fileTaken && folderTaken && number == 1) return {workFile, false};
        if (fileTaken || folderTaken) continue;

        // The work file names its data folder: a copy under other names gets its own.
        std::string bytes = ReadWholeFile(sampleWork, std::size_t {16} << 20);
        // A suffixed copy must name its own data folder. The work is decoded, its dataFolder
        // replaced and re-encoded, and any failure becomes a FileError naming the installed file.
        if (number > 1) {
            _engine work;
            work.NewWork();
            try {
                HandOver(DecodeWorkFile(bytes), work);
                work.dataFolder = dataName;
                bytes = EncodeWorkFile(work);
            } catch (const std::exception& error) {
                throw FileError(FillText(CoreText("qn::SampleWork", "The sample work \"%1\" cannot be read: %2"),
                                         {sampleWork, error.what()}));
            }
        }
        // If the folder appeared since the check above, this throws instead of trying the next
        // number. From here on, every path but the final return removes the folder.
        MadeFolder made(data);
        std::error_code error;
        // Copies the installed folder's contents into the empty folder just made. Any error
        // throws, and MadeFolder then removes the partial copy.
        fs::copy(sampleData, data, fs::copy_options::recursive | fs::copy_options::overwrite_existing, error);
        if (error)
            throw FileError(FillText(CoreText("qn::SampleWork", "Cannot copy the sample work into \"%1\": %2"),
                                     {data, error.message()}));
        // The installed files are read-only: the copy is the writer's to change.
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(data, error))
            fs::permissions(entry.path(),
                            entry.is_directory() ? fs::perms::owner_all
                                                 : fs::perms::owner_read | fs::perms::owner_write,
                            fs::perm_options::add, error);
        // The work file last, and never over one that appeared meanwhile.
        if (EntryExists(workFile)) continue;
        // If this write throws, Keep is never reached and the copied data folder is removed.
        WriteFileAtomically(workFile, bytes);
        made.Keep();
        return {workFile, true};
    }
}

}  // namespace qn
