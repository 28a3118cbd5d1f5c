// Where the characters of a work of a million words are named (see appearances_bench.sh).
//
//   appearances_bench characters WORK-FILE FOLDER
//       gives the work (as search_bench make writes it) 50 characters, people of its text,
//       and writes FOLDER/names.txt, their 50 names and 100 aliases a line each, and
//       FOLDER/characters.txt, the names alone;
//   appearances_bench time WORK-FILE [ROUNDS]
//       finds the 50 characters with their 100 aliases in this process, the texts kept
//       (warm), and prints the median in milliseconds;
//   appearances_bench counts WORK-FILE
//       prints, for each character's name alone (no aliases), a line for each chapter:
//       the name, a tab, the chapter's ID, a tab and the mentions found.
#include "model/settings.h"
#include "model/work_engine.h"
#include "model/work_file.h"
#include "words/appearances.h"
#include "words/document_text_cache.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace qn;
namespace fs = std::filesystem;

struct Person {
    const char* name;
    const char* aliases[2];
};

// People of the King James Bible, each with two other names or forms the text uses; some
// of them overlap one another ("Simon Peter", "Saul of Tarsus"), some are common words in
// lower case (Lot, Job, Eve).
constexpr Person kPeople[] = {
    {"Moses", {"Moses the servant of the LORD", "the man of God"}},
    {"Aaron", {"Aaron the priest", "the high priest"}},
    {"David", {"king David", "the son of Jesse"}},
    {"Solomon", {"king Solomon", "Jedidiah"}},
    {"Saul", {"king Saul", "the son of Kish"}},
    {"Abraham", {"Abram", "the father of many nations"}},
    {"Sarah", {"Sarai", "Abraham's wife"}},
    {"Isaac", {"the son of promise", "Isaac his son"}},
    {"Jacob", {"Israel", "the son of Isaac"}},
    {"Joseph", {"Zaphnathpaaneah", "the dreamer"}},
    {"Jesus", {"Christ", "Jesus Christ"}},
    {"Peter", {"Simon Peter", "Cephas"}},
    {"Paul", {"Saul of Tarsus", "Paul the apostle"}},
    {"John", {"John the Baptist", "the disciple whom Jesus loved"}},
    {"Mary", {"Mary Magdalene", "the mother of Jesus"}},
    {"Elijah", {"Elias", "Elijah the Tishbite"}},
    {"Elisha", {"Eliseus", "the man of God"}},
    {"Samuel", {"the seer", "Samuel the prophet"}},
    {"Joshua", {"Hoshea", "the son of Nun"}},
    {"Daniel", {"Belteshazzar", "Daniel the prophet"}},
    {"Nebuchadnezzar", {"Nebuchadrezzar", "the king of Babylon"}},
    {"Pharaoh", {"the king of Egypt", "Pharaoh's"}},
    {"Samson", {"the Nazarite", "Samson the judge"}},
    {"Gideon", {"Jerubbaal", "the son of Joash"}},
    {"Ruth", {"the Moabitess", "Ruth the Moabitess"}},
    {"Naomi", {"Mara", "her mother in law"}},
    {"Esther", {"Hadassah", "the queen"}},
    {"Job", {"the man of Uz", "Job my servant"}},
    {"Noah", {"Noe", "the son of Lamech"}},
    {"Adam", {"the first man", "Adam and Eve"}},
    {"Eve", {"the mother of all living", "Adam's wife"}},
    {"Absalom", {"the son of David", "Absalom my son"}},
    {"Jonathan", {"the son of Saul", "Jonathan his son"}},
    {"Ahab", {"king Ahab", "the king of Israel"}},
    {"Jezebel", {"queen Jezebel", "the wife of Ahab"}},
    {"Hezekiah", {"king Hezekiah", "Ezekias"}},
    {"Isaiah", {"Esaias", "the prophet Isaiah"}},
    {"Jeremiah", {"Jeremy", "the prophet Jeremiah"}},
    {"Ezra", {"the scribe", "Ezra the priest"}},
    {"Nehemiah", {"the Tirshatha", "Nehemiah the governor"}},
    {"Judas", {"Judas Iscariot", "the traitor"}},
    {"Thomas", {"Didymus", "doubting Thomas"}},
    {"James", {"James the son of Zebedee", "the brother of the Lord"}},
    {"Andrew", {"Simon Peter's brother", "Andrew his brother"}},
    {"Matthew", {"Levi", "the publican"}},
    {"Barnabas", {"Joses", "the son of consolation"}},
    {"Timothy", {"Timotheus", "my son Timothy"}},
    {"Herod", {"king Herod", "Herod the tetrarch"}},
    {"Pilate", {"Pontius Pilate", "the governor"}},
    {"Lot", {"the nephew of Abraham", "Lot's wife"}},
};

struct Loaded {
    _engine work;
    _qnSettings settings;
};

std::unique_ptr<Loaded> Load(const std::string& workFile)
{
    auto loaded = std::make_unique<Loaded>();
    loaded->settings.worksPath = fs::path(workFile).parent_path().string();
    LoadWork(loaded->work, workFile, loaded->settings);
    return loaded;
}

// The work's characters with the aliases of kPeople.
std::vector<NameEntry> WithAliases(const _engine& work)
{
    std::vector<NameEntry> entries = NameEntriesOf(work);
    for (NameEntry& entry : entries)
        for (const Person& person : kPeople)
            if (entry.kind == EntryKind::kCharacter && entry.name == person.name)
                entry.aliases = {person.aliases[0], person.aliases[1]};
    return entries;
}

int Characters(const std::string& workFile, const fs::path& folder)
{
    auto loaded = Load(workFile);
    std::ofstream names(folder / "names.txt");
    std::ofstream characters(folder / "characters.txt");
    for (const Person& person : kPeople) {
        auto character = std::make_unique<CharacterRecord>();
        character->name = person.name;
        if (loaded->work.characters.Add(std::move(character)) != AddResult::kAdded) return 1;
        names << person.name << '\n' << person.aliases[0] << '\n' << person.aliases[1] << '\n';
        characters << person.name << '\n';
    }
    SaveWork(loaded->work, workFile);
    return 0;
}

double Milliseconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

int Time(const std::string& workFile, int rounds)
{
    auto loaded = Load(workFile);
    const std::vector<NameEntry> entries = WithAliases(loaded->work);
    DocumentTextCache cache;
    cache.Read(AppearanceDocuments(loaded->work, loaded->settings));
    std::vector<double> warm;
    std::int64_t mentions = 0;
    for (int round = 0; round < rounds; ++round) {
        const auto start = std::chrono::steady_clock::now();
        const Appearances found = FindAppearances(loaded->work, loaded->settings, entries, &cache);
        warm.push_back(Milliseconds(start));
        mentions = 0;
        for (const ChapterAppearances& chapter : found.chapters)
            for (const std::int64_t count : chapter.mentions) mentions += count;
    }
    std::sort(warm.begin(), warm.end());
    std::printf("warm %.2f ms (median of %d), %zu entries, %lld mentions\n", warm[warm.size() / 2], rounds,
                entries.size(), static_cast<long long>(mentions));
    return 0;
}

int Counts(const std::string& workFile)
{
    auto loaded = Load(workFile);
    DocumentTextCache cache;
    for (const NameEntry& entry : NameEntriesOf(loaded->work)) {
        const Appearances found = FindAppearances(loaded->work, loaded->settings, {entry}, &cache);
        for (const ChapterAppearances& chapter : found.chapters)
            std::printf("%s\t%u\t%lld\n", entry.name.c_str(), static_cast<unsigned>(chapter.chapterId),
                        static_cast<long long>(chapter.mentions[0]));
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "characters" && argc == 4) return Characters(argv[2], argv[3]);
    if (mode == "time" && argc >= 3) return Time(argv[2], argc > 3 ? std::atoi(argv[3]) : 11);
    if (mode == "counts" && argc == 3) return Counts(argv[2]);
    std::fprintf(stderr, "usage: appearances_bench characters WORK-FILE FOLDER | time WORK-FILE [ROUNDS] | "
                         "counts WORK-FILE\n");
    return 2;
}
