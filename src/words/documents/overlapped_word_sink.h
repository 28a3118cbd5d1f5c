#pragma once

#include "words/documents/chunk_pipe.h"
#include "words/documents/document_sink.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <thread>

namespace qn {

// Counts words as WordSink does, but once a document's text has grown past `asideAfter`
// bytes the counting moves to a thread of its own, so that reading the rest (inflating
// and parsing it) and counting it take as long as the slower of the two, not their sum.
// Until then, and so for every small document, it counts on the reading thread and
// starts no thread. After the switch the reader's calls are written, in their order, into
// chunks that the counting thread plays back into the same counters: the count is the
// same either way. Should no thread start, the counting stays on the reading thread.
class OverlappedWordSink final : public DocumentSink {
public:
    static constexpr std::size_t kAsideAfter = std::size_t {1} << 20;

    explicit OverlappedWordSink(std::size_t asideAfter = kAsideAfter);
    ~OverlappedWordSink() override;

    void Text(std::string_view utf8) override;
    void Character(char32_t character) override;
    void InvalidByte() override;
    void Break() override;
    void StartParagraph() override {}
    void EndParagraph(int headingLevel) override;
    void SetEmphasis(const Emphasis&) override {}
    void StartNote() override;
    void EndNote(NoteKind kind) override;
    // Waits until the counting thread has counted everything.
    void Finish() override;

    // The words; once Finish was called.
    std::int64_t words() const { return counter_.words(); }

private:
    enum Op : char { kText, kCharacter, kInvalidByte, kBreak, kStartNote, kEndNote };

    bool Aside() const { return pipe_ != nullptr; }
    void MoveAside();
    // Room for `bytes` more in the chunk being written; a full chunk is sent first.
    char* Room(std::size_t bytes);
    void Put(Op op) { *Room(1) = op; }
    void Send();
    void EndThread();
    // On the counting thread: the calls written into `chunk`, made on counter_.
    void Play(std::string_view chunk);

    WordSink counter_;
    std::size_t asideAfter_;
    std::size_t countedHere_ = 0;
    std::unique_ptr<ChunkPipe> pipe_;
    std::thread counting_;
    std::span<char> chunk_;
    std::size_t used_ = 0;
};

}  // namespace qn
