// Damaged and hostile documents, each taken through every command that reads a chapter's
// text, and checked to cost at most a second of processor time and 128 MB of peak memory:
// zip bombs, XML nested without end, entities, huge XML items, many items as large as the
// item limit allows, the most XML elements the limit of the text read lets through, damaged
// zips and RTF, and text that is costly to search or lay out (a paragraph of a hundred
// thousand lines, a word of 400,000 letters, a paragraph of combining marks).
//
// Each document is counted as `quillnest-cli words` counts it and read whole as
// ReadDocumentFileText reads it, in a child of this program; and it is the one chapter of
// a work of its own that whole `quillnest-cli` processes search (with an empty text
// cache), compare (`diff` against a short document) and compile to every format (md, odt,
// docx, epub, pdf). Each run is a process of its own, so that its peak memory is its own;
// the documents are written by a child too, so that this program stays small and a
// child's peak memory is not this program's. The processor time (user and system, of all
// its threads) is the bound, since the wall time on a busy machine says more about the
// machine.
//
//   hostile_documents [--cli PROGRAM] [--only TEXT] [FOLDER]
//
// Writes the documents and their works into FOLDER (a fresh temporary folder when none is
// given, removed after), prints a table of processor milliseconds and peak MB per document
// and command, and exits 1 when any is over a bound or ends by a signal (a run is ended
// after 30 s of processor time). PROGRAM is the
// quillnest-cli to run (by default the one of this build); --only takes the documents whose
// name holds TEXT. Run it on a Release build (-DQN_BUILD_BENCH=ON); LD_LIBRARY_PATH can
// point it at another libexpat.
#include "zip_writer.h"

#include "model/work_folder.h"
#include "model/settings.h"
#include "model/work_engine.h"
#include "model/work_file.h"
#include "words/documents/document_text.h"
#include "words/documents/document_words.h"

#include <zip.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using qn::bench::WriteZip;

constexpr double kMaxSeconds = 1.0;
constexpr long kMaxKiB = 128 * 1024;
constexpr std::size_t kMB = 1 << 20;
// The processor seconds after which a run is ended, as over the bound.
constexpr rlim_t kMostSeconds = 30;

constexpr const char* kWordMain = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";

std::string DocumentXml(const std::string& body)
{
    return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<w:document xmlns:w=\"") +
           kWordMain + "\"><w:body>" + body + "</w:body></w:document>";
}

std::string Repeated(const std::string& part, std::size_t bytes)
{
    std::string text;
    text.reserve(bytes + part.size());
    while (text.size() < bytes) text += part;
    return text;
}

std::string InsertedBeforeRoot(std::string xml, const std::string& part)
{
    return xml.insert(xml.find("<w:document"), part);
}

// The one entry of the zip file at `path`.
std::string Unzipped(const std::string& path, const std::string& name)
{
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &error);
    if (archive == nullptr) return {};
    std::string content;
    if (zip_file_t* file = zip_fopen(archive, name.c_str(), 0)) {
        char chunk[65536];
        for (zip_int64_t got; (got = zip_fread(file, chunk, sizeof chunk)) > 0;)
            content.append(chunk, static_cast<std::size_t>(got));
        zip_fclose(file);
    }
    zip_discard(archive);
    return content;
}

void WriteFile(const fs::path& path, const std::string& content)
{
    std::ofstream(path, std::ios::binary) << content;
}

// Writes every hostile document into `folder`; returns their file names in order.
std::vector<std::string> WriteDocuments(const fs::path& folder)
{
    std::vector<std::string> names;
    const auto docx = [&](const std::string& name, const std::string& xml) {
        WriteZip(folder / name, "word/document.xml", xml);
        names.push_back(name);
    };
    const auto file = [&](const std::string& name, const std::string& content) {
        WriteFile(folder / name, content);
        names.push_back(name);
    };
    const std::string words = DocumentXml("<w:p><w:r><w:t>some words in a document</w:t></w:r></w:p>");

    // Damaged containers.
    WriteZip(folder / "whole.docx", "word/document.xml", words);
    std::string whole;
    {
        std::ifstream in(folder / "whole.docx", std::ios::binary);
        whole.assign(std::istreambuf_iterator<char>(in), {});
    }
    fs::remove(folder / "whole.docx");
    file("truncated-zip.docx", whole.substr(0, whole.size() / 2));
    file("no-zip-at-all.odt", Repeated("plain text ", 8 * kMB));
    WriteZip(folder / "no-main-part.docx", "content.xml", words);
    names.push_back("no-main-part.docx");

    // The fixture's zip bomb: 1 GB of one comment, deflated to 1 MB.
    const std::string bomb = Unzipped(std::string(QN_SOURCE_DIR) + "/tests/fixtures/words/one-gigabyte-bomb.zip",
                                      "bomb.docx");
    file("one-gigabyte-bomb.docx", bomb);

    // XML past the limits of the text read and of its elements: short paragraphs, long
    // ones, and the most elements it can hold.
    docx("short-paragraphs-past-64-MB.docx",
         DocumentXml(Repeated("<w:p><w:r><w:t>word word</w:t></w:r></w:p>", 65 * kMB)));
    std::string paragraph = "<w:p><w:r><w:t>";
    for (int i = 0; i < 200; ++i) paragraph += "word ";
    docx("text-past-64-MB.docx", DocumentXml(Repeated(paragraph + "</w:t></w:r></w:p>", 65 * kMB)));
    docx("elements-past-64-MB.docx", DocumentXml(Repeated("<w:r/>", 65 * kMB)));
    docx("attributed-elements-past-64-MB.docx", DocumentXml(Repeated("<w:r w:a=\"1\"/>", 65 * kMB)));
    docx("damaged-at-the-start-of-64-MB.docx", "<w:document>" + std::string(65 * kMB, 'x'));

    // Nesting, entities.
    docx("nested-300-deep.docx", DocumentXml(Repeated("<w:r>", 300 * 5) + Repeated("</w:r>", 300 * 6)));
    docx("nested-a-million-deep.docx", DocumentXml(Repeated("<w:r>", 1000000 * 5)));
    docx("external-entity.docx",
         InsertedBeforeRoot(DocumentXml("<w:p><w:r><w:t>&x;</w:t></w:r></w:p>"),
                            "<!DOCTYPE w:document [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"));
    std::string laughs = "<!DOCTYPE w:document [<!ENTITY a \"lol\">";
    for (char entity = 'b'; entity <= 'j'; ++entity) {
        laughs += std::string("<!ENTITY ") + entity + " \"" + Repeated(std::string("&") + char(entity - 1) + ";", 40) +
                  "\">";
    }
    docx("billion-laughs.docx", InsertedBeforeRoot(DocumentXml("<w:p><w:r><w:t>&j;</w:t></w:r></w:p>"), laughs + "]>"));

    // One XML item of 64 MB of each kind, refused at the item limit.
    const std::size_t huge = 64 * kMB;
    docx("comment-64-MB.docx", DocumentXml("<!--" + std::string(huge, ' ') + "-->"));
    docx("instruction-64-MB.docx", DocumentXml("<?note " + std::string(huge, ' ') + "?>"));
    docx("cdata-64-MB.docx", DocumentXml("<![CDATA[" + std::string(huge, ']') + "]]>"));
    docx("attribute-64-MB.docx", DocumentXml("<w:p w:val=\"" + std::string(huge, '>') + "\"/>"));
    docx("attributes-64-MB.docx", DocumentXml("<w:p" + Repeated(" w:a=\"1\"", huge) + "/>"));
    docx("name-64-MB.docx", DocumentXml("<w:" + std::string(huge, 'x') + "/>"));
    docx("end-tag-64-MB.docx", DocumentXml("<w:p></w:p" + std::string(huge, ' ') + ">"));
    docx("doctype-64-MB.docx",
         InsertedBeforeRoot(DocumentXml(""), "<!DOCTYPE w:document [<!--" + std::string(huge, ' ') + "-->]>"));
    docx("space-before-root-64-MB.docx", InsertedBeforeRoot(DocumentXml(""), std::string(huge, ' ')));
    docx("space-after-root-64-MB.docx", DocumentXml("") + std::string(huge, '\n'));
    // 63 comments each as large as the item limit allows: the most an old expat can be made to
    // re-read without a refusal.
    docx("63-comments-of-1-MB.docx", DocumentXml(Repeated("<!--" + std::string(kMB - 7, ' ') + "-->", 63 * kMB)));

    // 60,000 prefixes declared in one tag under the item limit, and elements that take
    // turns with the two declared first, so that no look-up is the one before.
    std::string declarations;
    for (int i = 0; i < 60000; ++i) declarations += " xmlns:a" + std::to_string(i) + "=\"u\"";
    docx("60000-namespaces-alternating.docx",
         DocumentXml("<w:p" + declarations + ">" + Repeated("<a0:r/><a1:r/>", 4 * kMB) + "</w:p>"));

    // RTF.
    file("rtf-nested-a-million-deep.rtf", "{\\rtf1 " + std::string(1000000, '{'));
    file("rtf-group-not-closed.rtf", "{\\rtf1 {\\b words}");
    file("rtf-group-closed-twice.rtf", "{\\rtf1 words}}");
    // Text whose paragraphs and runs cost more to hold than their letters.
    file("rtf-runs-of-one-letter.rtf", "{\\rtf1 " + Repeated("{\\i a}b", 64 * kMB) + "}");
    file("txt-lines-of-one-letter.txt", Repeated("a\n", 64 * kMB));

    // Text that is costly to search, compare or lay out on a page. The needle is what the
    // search looks for, so that it looks into the paragraph.
    std::string lines = "<w:p><w:r><w:t>needle</w:t>";
    for (int i = 1; i <= 100000; ++i) lines += "<w:br/><w:t>line " + std::to_string(i) + "</w:t>";
    docx("paragraph-of-100000-lines.docx", DocumentXml(lines + "</w:r></w:p>"));
    std::string rtfLines = "{\\rtf1 needle";
    for (int i = 1; i <= 100000; ++i) rtfLines += "\\line line " + std::to_string(i);
    file("paragraph-of-100000-lines.rtf", rtfLines + "}");
    std::string txtLines = "needle\n";
    for (int i = 1; i <= 100000; ++i) txtLines += "line " + std::to_string(i) + "\n";
    file("100000-lines.txt", txtLines);
    file("word-of-400000-letters.txt", "needle " + std::string(400000, 'w'));
    file("word-of-4-MB.txt", "needle " + std::string(4 * kMB, 'w'));
    // U+0301, a combining acute accent, 8 million times after one letter: one character
    // of 16 MB to a reader that keeps accents with their letter.
    file("combining-marks-16-MB.txt", "needle a" + Repeated("\xCC\x81", 16 * kMB));
    file("combining-marks-in-words.txt", Repeated("ne\xCC\x81" "edle\xCC\x81\xCC\x81 ", 16 * kMB));
    // The most text a document may give, as one paragraph (its string grows by doubling,
    // so its memory reaches the 32 MB limit with some 16 MB of text), and more words than
    // a comparison takes.
    file("text-of-16-MB.txt", "needle " + Repeated("wordy ", 16 * kMB - 64 * 1024));
    file("a-million-and-one-words.txt", "needle " + Repeated("a ", 2'000'002));
    // An element name of 60 MB, in the body and as the root's.
    docx("element-name-60-MB.docx",
         DocumentXml("<w:p><w:r><w:t>needle</w:t></w:r></w:p><w:" + std::string(60 * kMB, 'n') + "/>"));
    docx("root-name-60-MB.docx", "<w:" + std::string(60 * kMB, 'n') + " xmlns:w=\"" + kWordMain + "\"/>");

    // A file above the file limit, sparse.
    names.push_back("above-the-file-limit.txt");
    std::ofstream(folder / names.back()).close();
    fs::resize_file(folder / names.back(), 600 * kMB);
    return names;
}

// The document's format for a work: 1 txt, 2 rtf, 3 docx, 4 odt.
std::uint8_t WorkFormatOf(const std::string& name)
{
    const std::string extension = fs::path(name).extension().string();
    return extension == ".rtf" ? 2 : extension == ".docx" ? 3 : extension == ".odt" ? 4 : 1;
}

// A work of one chapter whose one snapshot is the document `name`, as
// `folder`/works/<index>/work.qnd.
void MakeWork(const fs::path& folder, std::size_t index, const std::string& name)
{
    const fs::path works = folder / "works" / std::to_string(index);
    fs::create_directories(works);
    qn::_qnSettings settings;
    settings.worksPath = works.string();
    qn::_engine work;
    work.workName = "Hostile";
    work.author = "Ann Writer";
    work.dataFolder = "data_work";
    work.editingManagement = true;
    work.documentFormat = WorkFormatOf(name);
    auto chapter = std::make_unique<qn::ChapterRecord>();
    chapter->name = "Chapter";
    chapter->snapshotCount = 1;
    (void)work.chapters.Add(std::move(chapter), true);
    qn::WorkFolder(work, settings).Prepare();
    const fs::path chapterFolder = works / "data_work" / "chpt1";
    fs::create_directories(chapterFolder);
    const fs::path document = chapterFolder / ("1" + fs::path(name).extension().string());
    std::error_code linked;
    fs::create_hard_link(folder / name, document, linked);
    if (linked) fs::copy_file(folder / name, document);
    qn::SaveWork(work, (works / "work.qnd").string());
}

// Writes the documents and their works in a child process, so that the memory they took
// stays out of this program; returns their names.
std::vector<std::string> MakeDocumentsAside(const fs::path& folder)
{
    std::fflush(stdout);
    const pid_t child = ::fork();
    if (child == 0) {
        const std::vector<std::string> names = WriteDocuments(folder);
        std::ofstream list(folder / "names.txt");
        for (std::size_t i = 0; i < names.size(); ++i) {
            MakeWork(folder, i, names[i]);
            list << names[i] << '\n';
        }
        WriteFile(folder / "short.txt", "some words in a document\n");
        list.close();
        std::_Exit(list ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "hostile_documents: cannot write the documents into %s\n", folder.c_str());
        std::exit(1);
    }
    std::vector<std::string> names;
    std::ifstream list(folder / "names.txt");
    for (std::string name; std::getline(list, name);) names.push_back(name);
    return names;
}

struct Measure {
    double seconds = 0;     // wall time
    double cpuSeconds = 0;  // user and system time
    long peakKiB = 0;
    int status = 0;       // the exit status; -1 after a signal
    std::string result;   // what the reading found, for the readings inside this program
};

// Runs `arguments` as a process of its own, its output to /dev/null, and measures it.
// Its peak memory is taken from the child's rusage: this program is small when it forks.
Measure RunProcess(const std::vector<std::string>& arguments)
{
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    std::fflush(stdout);  // else the child would write it again
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        // A run far over the bound is ended rather than waited for.
        const rlimit cpu {kMostSeconds, kMostSeconds};
        ::setrlimit(RLIMIT_CPU, &cpu);
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        ::execv(argv[0], argv.data());
        std::_Exit(127);
    }
    int status = 0;
    rusage usage {};
    ::wait4(child, &status, 0, &usage);
    Measure measure;
    measure.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const auto seconds = [](const timeval& time) { return static_cast<double>(time.tv_sec) + time.tv_usec / 1e6; };
    measure.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    measure.peakKiB = usage.ru_maxrss;
    measure.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return measure;
}

// Reads `path` in a child process of this program, as `mode` says ("--count" or
// "--text"). Its peak memory is the child's own (VmHWM), which it writes with its result.
Measure ReadInChild(const std::string& self, const char* mode, const fs::path& path, const fs::path& resultFile)
{
    fs::remove(resultFile);
    Measure measure = RunProcess({self, mode, path.string(), resultFile.string()});
    std::ifstream in(resultFile);
    std::string peak;
    std::getline(in, peak);
    measure.peakKiB = std::atol(peak.c_str());
    std::getline(in, measure.result);
    if (measure.status != 0 || measure.peakKiB <= 0) measure.status = -1;
    return measure;
}

// The commands each document goes through, by the names the table shows.
constexpr std::array<const char*, 9> kCommands = {"count", "text",    "search",   "diff", "md",
                                                  "odt",   "docx",    "epub",     "pdf"};

// One command on the document of work `index`; `folder` holds the works.
Measure RunCommand(const std::string& command, const std::string& self, const std::string& cli,
                   const fs::path& folder, std::size_t index, const std::string& name)
{
    const fs::path work = folder / "works" / std::to_string(index) / "work.qnd";
    if (command == "count" || command == "text")
        return ReadInChild(self, command == "count" ? "--count" : "--text", folder / name, folder / "result");
    if (command == "search") {
        fs::remove_all(folder / "cache");  // every document read, none taken from the cache
        return RunProcess({cli, "search", work.string(), "needle"});
    }
    if (command == "diff") return RunProcess({cli, "diff", (folder / "short.txt").string(), (folder / name).string()});
    const fs::path out = folder / ("manuscript." + command);
    Measure measure = RunProcess({cli, "compile", work.string(), out.string()});
    fs::remove(out);
    return measure;
}

// Whether a run stayed within the bounds; a process may end with any exit status of its
// own (a document refused, nothing found, texts that differ), but not by a signal.
bool Within(const Measure& measure)
{
    return measure.cpuSeconds <= kMaxSeconds && measure.peakKiB <= kMaxKiB && measure.status >= 0 &&
           measure.status != 127;
}

// The program's own path, beside which a build keeps quillnest-cli.
std::string DefaultCli(const std::string& self)
{
    return (fs::path(self).parent_path().parent_path() / "src" / "cli" / "quillnest-cli").string();
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && (std::string(argv[1]) == "--count" || std::string(argv[1]) == "--text")) {
        std::string result;
        if (std::string(argv[1]) == "--count") {
            const qn::WordCount count = qn::CountDocumentFileWords(argv[2]);
            result = count.known() ? std::to_string(*count.words) + " words" : count.reason;
        } else {
            const qn::DocumentTextResult text = qn::ReadDocumentFileText(argv[2]);
            result = text.text ? std::to_string(text.text->paragraphs.size()) + " paragraphs" : text.reason;
        }
        // The peak memory of this program alone: the parent's, which a child's rusage
        // takes over at exec, is not in it.
        std::ifstream status("/proc/self/status");
        long peakKiB = -1;
        for (std::string line; std::getline(status, line);)
            if (line.rfind("VmHWM:", 0) == 0) peakKiB = std::atol(line.c_str() + 6);
        std::ofstream(argv[3]) << peakKiB << "\n" << result << "\n";
        return 0;
    }
    const std::string self = fs::read_symlink("/proc/self/exe");
    std::string cli = DefaultCli(self);
    std::string only;
    std::vector<std::string> operands;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--cli" && i + 1 < argc) cli = argv[++i];
        else if (argument == "--only" && i + 1 < argc) only = argv[++i];
        else if (argument.empty() || argument[0] == '-' || !operands.empty()) {
            std::fprintf(stderr, "Usage: hostile_documents [--cli PROGRAM] [--only TEXT] [FOLDER]\n"
                                 "Writes the hostile documents into FOLDER (a temporary folder when none is given)\n"
                                 "and checks that counting and reading each, and searching, comparing and compiling\n"
                                 "it with PROGRAM (quillnest-cli), takes at most a second and 128 MB.\n");
            return argument == "--help" ? 0 : 2;
        } else operands.push_back(argument);
    }
    if (::access(cli.c_str(), X_OK) != 0) {
        std::fprintf(stderr, "hostile_documents: no quillnest-cli at %s (give --cli)\n", cli.c_str());
        return 2;
    }
    const bool ownFolder = operands.empty();
    const fs::path folder = ownFolder ? fs::temp_directory_path() / ("hostile-documents-" + std::to_string(::getpid()))
                                      : fs::path(operands[0]);
    fs::create_directories(folder);
    // The text cache of the searches, and Qt's offscreen platform for the PDF.
    ::setenv("XDG_CACHE_HOME", (folder / "cache").c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const std::vector<std::string> names = MakeDocumentsAside(folder);

    bool allWithin = true;
    std::vector<std::string> over;
    std::printf("processor ms / peak MB of each command (* over a bound, ! ended by a signal)\n%-36s", "document");
    for (const char* command : kCommands) std::printf(" %11s", command);
    std::printf("\n");
    for (std::size_t index = 0; index < names.size(); ++index) {
        const std::string& name = names[index];
        if (!only.empty() && name.find(only) == std::string::npos) continue;
        std::printf("%-36s", name.c_str());
        std::string results;
        for (const char* command : kCommands) {
            const Measure measure = RunCommand(command, self, cli, folder, index, name);
            const bool within = Within(measure);
            allWithin = allWithin && within;
            char cell[64];
            std::snprintf(cell, sizeof cell, "%.0f/%.0f%s", measure.cpuSeconds * 1000, measure.peakKiB / 1024.0,
                          measure.status < 0 ? "!" : within ? "" : "*");
            std::printf(" %11s", cell);
            std::fflush(stdout);
            if (!measure.result.empty() && std::strcmp(command, "text") == 0) results = measure.result;
            if (!within) over.push_back(name + " " + command);
        }
        std::printf("  %s\n", results.c_str());
    }
    if (ownFolder) fs::remove_all(folder);
    for (const std::string& item : over) std::printf("over a bound: %s\n", item.c_str());
    std::printf("%s: each at most %.0f s of processor time and %ld MB\n", allWithin ? "all within" : "NOT all within",
                kMaxSeconds, kMaxKiB / 1024);
    return allWithin ? 0 : 1;
}
