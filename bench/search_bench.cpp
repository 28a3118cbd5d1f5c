// The search of a work of 255 chapters and about a million words, in docx documents.
//
//   search_bench make FOLDER [WORDS | TEXT-FILE]
//       writes FOLDER/works/novel.qnd with its documents, and FOLDER/text/<ID>.txt, the
//       same text as plain files for other tools: generated prose of WORDS words, or the
//       lines of TEXT-FILE (a real book) shared out among the chapters;
//   search_bench time WORK-FILE QUERY [ROUNDS]
//       searches the work in this process: cold (every document read, on a few threads,
//       as the Search window does first) and warm (the texts kept), and prints each one's
//       median in milliseconds and the hits.
#include "zip_writer.h"

#include "model/work_folder.h"
#include "model/settings.h"
#include "model/work_engine.h"
#include "model/work_file.h"
#include "words/document_text_cache.h"
#include "words/work_search.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace qn;
namespace fs = std::filesystem;

// Prose drawn from a vocabulary of a few hundred words, common ones far more often than
// rare ones, with the curly quotes and accents a word processor's text has.
std::string Prose(std::mt19937& random, int words)
{
    static const std::vector<std::string> vocabulary = [] {
        std::vector<std::string> list;
        const char* common[] = {"the", "of", "and", "a", "to", "in", "was", "he", "it", "that", "his", "with",
                                "had", "as", "for", "her", "at", "by", "on", "not", "be", "but", "from", "she",
                                "said", "\xE2\x80\x9CYes,\xE2\x80\x9D", "don\xE2\x80\x99t", "caf\xC3\xA9",
                                "na\xC3\xAFve", "harbour", "storm", "Anna", "Lighthouse", "keeper", "night"};
        for (const char* word : common) list.emplace_back(word);
        for (int i = 0; i < 400; ++i) list.push_back("word" + std::to_string(i) + "s");
        return list;
    }();
    std::geometric_distribution<int> pick(0.08);
    std::uniform_int_distribution<int> paragraph(40, 160);
    std::string text;
    int untilBreak = paragraph(random);
    for (int i = 0; i < words; ++i) {
        text += vocabulary[std::min<std::size_t>(pick(random), vocabulary.size() - 1)];
        text += --untilBreak == 0 ? "\n" : " ";
        if (untilBreak == 0) untilBreak = paragraph(random);
    }
    return text + "\n";
}

std::string Docx(const std::string& text)
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                      "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>";
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        std::string line;
        for (char c : text.substr(start, end - start))
            line += c == '&' ? "&amp;" : c == '<' ? "&lt;" : c == '>' ? "&gt;" : std::string(1, c);
        xml += "<w:p><w:r><w:t xml:space=\"preserve\">" + line + "</w:t></w:r></w:p>";
    }
    return xml + "</w:body></w:document>";
}

// The lines of the file at `path` in `parts` pieces of about the same size, each cut at
// the end of a line.
std::vector<std::string> Shared(const std::string& path, int parts)
{
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (int i = 1; i <= parts; ++i) {
        std::size_t end = i == parts ? text.size() : text.find('\n', text.size() * i / parts);
        end = end == std::string::npos ? text.size() : std::max(end + 1, start);
        pieces.push_back(text.substr(start, end - start));
        start = end;
    }
    return pieces;
}

int Make(const fs::path& folder, int words, const std::string& textFile)
{
    fs::remove_all(folder);
    fs::create_directories(folder / "works");
    fs::create_directories(folder / "text");
    _qnSettings settings;
    settings.worksPath = (folder / "works").string();
    _engine work;
    work.workName = "Benchmark";
    work.dataFolder = "data_novel";
    work.editingManagement = true;
    work.documentFormat = 3;
    std::mt19937 random(20261213);
    const int chapters = 255;
    for (int i = 1; i <= chapters; ++i) {
        auto chapter = std::make_unique<ChapterRecord>();
        chapter->name = "Chapter " + std::to_string(i);
        chapter->snapshotCount = 1;
        (void)work.chapters.Add(std::move(chapter), true);
    }
    WorkFolder(work, settings).Prepare();
    std::ofstream(folder / "works/data_novel/graph/notes.txt").close();
    std::size_t bytes = 0;
    const std::vector<std::string> pieces = textFile.empty() ? std::vector<std::string>() : Shared(textFile, chapters);
    std::size_t piece = 0;
    for (ChapterRecord* chapter = work.chapters.first(); chapter; chapter = chapter->next.get()) {
        const std::string text = pieces.empty() ? Prose(random, words / chapters) : pieces[piece++];
        bytes += text.size();
        const fs::path chapterFolder = folder / "works/data_novel" / ("chpt" + std::to_string(chapter->id));
        fs::create_directories(chapterFolder);
        if (!bench::WriteZip((chapterFolder / "1.docx").string(), "word/document.xml", Docx(text))) return 1;
        std::ofstream(folder / "text" / (std::to_string(chapter->id) + ".txt"), std::ios::binary) << text;
    }
    SaveWork(work, (folder / "works/novel.qnd").string());
    if (pieces.empty())
        std::printf("%d chapters, %d words, %.1f MB of text\n", chapters, words / chapters * chapters,
                    static_cast<double>(bytes) / 1e6);
    else
        std::printf("%d chapters of %s, %.1f MB of text\n", chapters, textFile.c_str(), static_cast<double>(bytes) / 1e6);
    return 0;
}

double Milliseconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

int Time(const std::string& workFile, const std::string& query, int rounds)
{
    _engine work;
    _qnSettings settings;
    settings.worksPath = fs::path(workFile).parent_path().string();
    LoadWork(work, workFile, settings);
    SearchOptions options;
    std::vector<double> cold;
    std::vector<double> warm;
    std::size_t hits = 0;
    for (int round = 0; round < rounds; ++round) {
        DocumentTextCache cache;
        auto start = std::chrono::steady_clock::now();
        cache.Read(SearchedDocuments(work, settings, false));
        hits = SearchWork(work, settings, query, options, &cache).hits.size();
        cold.push_back(Milliseconds(start));
        start = std::chrono::steady_clock::now();
        SearchWork(work, settings, query, options, &cache);
        warm.push_back(Milliseconds(start));
    }
    std::printf("cold %.1f ms, warm %.2f ms (medians of %d), %zu hits of \"%s\"\n", Median(cold), Median(warm), rounds,
                hits, query.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "make" && argc >= 3) {
        const std::string size = argc > 3 ? argv[3] : "";
        const bool words = !size.empty() && size.find_first_not_of("0123456789") == std::string::npos;
        return Make(argv[2], words ? std::atoi(size.c_str()) : size.empty() ? 1'000'000 : 0, words ? "" : size);
    }
    if (mode == "time" && argc >= 4) return Time(argv[2], argv[3], argc > 4 ? std::atoi(argv[4]) : 9);
    std::fprintf(stderr, "usage: search_bench make FOLDER [WORDS | TEXT-FILE] | time WORK-FILE QUERY [ROUNDS]\n");
    return 2;
}
