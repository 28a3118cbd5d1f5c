// Reads arbitrary bytes as a document body's XML twice, once through the quick scanner
// (handing over to expat where it must) and once through expat alone, cut into chunks of
// a size the first byte chooses: both must refuse, or both accept and tell their sinks
// the same. (Which error expat names for damaged XML can depend on where its input is
// cut, and the hand-over cuts it once more, so the reasons are not compared.)
#include "words/documents/xml_body_words.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// What a reader tells its sink, text told in pieces joined.
class RecordingSink final : public qn::DocumentSink {
public:
    RecordingSink() : DocumentSink(true) {}

    void Text(std::string_view utf8) override {
        if (!inText_) log_ += "\nt";
        log_.append(utf8);
        inText_ = true;
    }
    void Character(char32_t c) override { Note("c" + std::to_string(c)); }
    void InvalidByte() override { Note("i"); }
    void Break() override { Note("b"); }
    void StartParagraph() override { Note("p"); }
    void EndParagraph(int level) override { Note("e" + std::to_string(level)); }
    void SetEmphasis(const qn::Emphasis& e) override {
        Note("m" + std::to_string(e.italic) + std::to_string(e.bold) + std::to_string(e.underline));
    }
    void StartNote() override { Note("n"); }
    void EndNote(qn::NoteKind kind) override { Note("N" + std::to_string(static_cast<int>(kind))); }
    void Finish() override {}

    const std::string& log() const { return log_; }

private:
    void Note(const std::string& what) {
        log_ += "\n" + what;
        inText_ = false;
    }
    std::string log_;
    bool inText_ = false;
};

std::string Read(qn::XmlBodyFormat format, std::string_view xml, std::size_t chunk, bool expatOnly)
{
    RecordingSink sink;
    qn::XmlBodyReader reader(format, sink, 64, 4096, "too large", 100000);
    if (expatOnly) reader.UseExpatOnly();
    bool accepted = true;
    for (std::size_t at = 0; at < xml.size() && accepted; at += chunk) accepted = reader.Add(xml.substr(at, chunk));
    accepted = accepted && reader.Finish();
    return reader.failure().empty() ? sink.log() : "refused";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    const std::size_t chunk = data[0] % 16 == 0 ? size : data[0] % 16;
    const auto format = data[0] & 0x80 ? qn::XmlBodyFormat::kOdt : qn::XmlBodyFormat::kDocx;
    const std::string_view xml(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::string quick = Read(format, xml, chunk, false);
    const std::string expat = Read(format, xml, xml.size() + 1, true);
    if (quick != expat) {
        std::fprintf(stderr, "quick scanner, chunks of %zu:%s\nexpat:%s\n", chunk, quick.c_str(), expat.c_str());
        std::abort();
    }
    return 0;
}
