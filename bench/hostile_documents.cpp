// Counts damaged and hostile documents as `quillnest-cli words` does, and reads their text
// whole as ReadDocumentFileText does, and checks that each reading costs at most a second
// of processor time and 128 MB of peak memory: zip bombs, XML
// nested without end, entities, huge XML items, many items as large as the item limit
// allows, the most XML elements the limit of the text read lets through, damaged zips
// and RTF. Each document is read in a process of its own, so that its peak memory is
// its own. The processor time (user and system, of all its threads) is the bound, since
// the wall time on a busy machine says more about the machine; both are printed.
//
//   hostile_documents [folder]
//
// Writes the documents into `folder` (a fresh temporary folder when none is given and
// removes it after), prints one line per document and exits 1 when any is over a bound.
// Run it on a Release build (-DQN_BUILD_BENCH=ON); LD_LIBRARY_PATH can point it at
// another libexpat.
#include "zip_writer.h"

#include "words/document_text.h"
#include "words/document_words.h"

#include <zip.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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

    // A file above the file limit, sparse.
    names.push_back("above-the-file-limit.txt");
    std::ofstream(folder / names.back()).close();
    fs::resize_file(folder / names.back(), 600 * kMB);
    return names;
}

struct Measure {
    double seconds;     // wall time
    double cpuSeconds;  // user and system time
    long peakKiB;
    std::string result;
};

// Reads `path` in a child process of this program, as `mode` says ("--count" or
// "--text"): the wall time and peak memory of it.
Measure ReadInChild(const std::string& self, const char* mode, const fs::path& path, const fs::path& resultFile)
{
    fs::remove(resultFile);
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        ::execl(self.c_str(), self.c_str(), mode, path.c_str(), resultFile.c_str(), static_cast<char*>(nullptr));
        std::_Exit(127);
    }
    int status = 0;
    rusage usage {};
    ::wait4(child, &status, 0, &usage);
    Measure measure;
    measure.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const auto seconds = [](const timeval& time) { return static_cast<double>(time.tv_sec) + time.tv_usec / 1e6; };
    measure.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    std::ifstream in(resultFile);
    std::string peak;
    std::getline(in, peak);
    measure.peakKiB = std::atol(peak.c_str());
    std::getline(in, measure.result);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || measure.peakKiB <= 0)
        measure.result = "the reading crashed: " + measure.result;
    return measure;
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
    if (argc > 2 || (argc == 2 && argv[1][0] == '-')) {
        std::fprintf(stderr, "Usage: hostile_documents [FOLDER]\n"
                             "Writes the hostile documents into FOLDER (a temporary folder when none is given)\n"
                             "and checks that counting each, and reading its text, takes at most a second\n"
                             "and 128 MB.\n");
        return argc == 2 && std::string(argv[1]) == "--help" ? 0 : 2;
    }
    const bool ownFolder = argc < 2;
    const fs::path folder = ownFolder ? fs::temp_directory_path() / ("hostile-documents-" + std::to_string(::getpid()))
                                      : fs::path(argv[1]);
    fs::create_directories(folder);
    const std::vector<std::string> names = WriteDocuments(folder);
    const std::string self = fs::read_symlink("/proc/self/exe");

    bool allWithin = true;
    std::printf("%-36s %-5s %8s %8s %8s  %s\n", "document", "read", "cpu ms", "wall ms", "peak MB", "result");
    for (const std::string& name : names) {
        for (const char* mode : {"--count", "--text"}) {
            const Measure measure = ReadInChild(self, mode, folder / name, folder / "result");
            const bool within = measure.cpuSeconds <= kMaxSeconds && measure.peakKiB <= kMaxKiB &&
                                measure.result.rfind("the reading crashed", 0) != 0;
            allWithin = allWithin && within;
            std::printf("%-36s %-5s %8.0f %8.0f %8.1f  %s%s\n", name.c_str(), mode + 2, measure.cpuSeconds * 1000,
                        measure.seconds * 1000, measure.peakKiB / 1024.0, measure.result.c_str(),
                        within ? "" : "   <-- OVER THE BOUND");
        }
    }
    if (ownFolder) fs::remove_all(folder);
    std::printf("%s: each at most %.0f s of processor time and %ld MB\n", allWithin ? "all within" : "NOT all within",
                kMaxSeconds, kMaxKiB / 1024);
    return allWithin ? 0 : 1;
}
