/*
 * Counts words with one WordSink, on the calling thread until asideAfter_ bytes of text have
 * passed through Text(), then on a second thread. From then on each call is written as a one-byte
 * op, followed by a 4-byte length and the bytes for text or by the char32_t for a character, into
 * ChunkPipe buffers; Play decodes them on that thread into the same counter. Finish must join that
 * thread before counter_ is finished and read.
 */
#include "words/documents/overlapped_word_sink.h"

#include <algorithm>
#include <cstring>
#include <system_error>

namespace qn {

namespace {

constexpr std::size_t kChunkBytes = 256 * 1024;
constexpr int kChunks = 4;
constexpr std::size_t kLengthBytes = 4;

}  // namespace

OverlappedWordSink::OverlappedWordSink(std::size_t asideAfter) : DocumentSink(false), asideAfter_(asideAfter) {}

OverlappedWordSink::~OverlappedWordSink()
{
    EndThread();
}

void OverlappedWordSink::MoveAside()
{
    auto pipe = std::make_unique<ChunkPipe>(kChunkBytes, kChunks);
    try {
        // The lambda holds a reference to the pipe object, not to the unique_ptr, so moving the
        // pointer into pipe_ below leaves that reference valid.
        counting_ = std::thread([this, &pipe = *pipe] {
            while (const auto chunk = pipe.Receive()) Play(*chunk);
        });
    } catch (const std::system_error&) {
        // With the threshold at its maximum, countedHere_ can no longer reach it, so MoveAside is
        // not tried again.
        asideAfter_ = static_cast<std::size_t>(-1);  // no thread to be had: counted here
        return;
    }
    pipe_ = std::move(pipe);
}

char* OverlappedWordSink::Room(std::size_t bytes)
{
    // chunk_ starts empty, so the first call sends nothing and only takes a buffer.
    if (used_ + bytes > chunk_.size()) {
        Send();
        chunk_ = pipe_->FreeBuffer();
    }
    char* at = chunk_.data() + used_;
    used_ += bytes;
    return at;
}

void OverlappedWordSink::Send()
{
    if (used_ > 0) pipe_->Send(chunk_, used_);
    chunk_ = {};
    used_ = 0;
}

void OverlappedWordSink::EndThread()
{
    // No thread means everything was already counted directly and there is nothing to flush.
    if (!counting_.joinable()) return;
    Send();
    pipe_->Close();
    counting_.join();
}

void OverlappedWordSink::Text(std::string_view utf8)
{
    if (!Aside()) {
        counter_.Text(utf8);
        countedHere_ += utf8.size();
        if (countedHere_ >= asideAfter_) MoveAside();
        return;
    }
    // A text longer than the room left goes in pieces; the counter completes a character
    // cut between two pieces as it does one cut between two calls.
    while (!utf8.empty()) {
        // A piece needs the op, its length and at least one text byte. With 262140 of 262144 bytes
        // used, 262146 > 262144, so the chunk is sent first.
        if (used_ + 1 + kLengthBytes + 1 > chunk_.size()) Send();
        if (chunk_.empty()) chunk_ = pipe_->FreeBuffer();
        // A 300000-byte text in a fresh chunk goes as 262139 bytes, then 37861 in the next one.
        const std::size_t length = std::min(utf8.size(), chunk_.size() - used_ - 1 - kLengthBytes);
        const auto length32 = static_cast<std::uint32_t>(length);
        char* at = Room(1 + kLengthBytes + length);
        *at = kText;
        std::memcpy(at + 1, &length32, kLengthBytes);
        std::memcpy(at + 1 + kLengthBytes, utf8.data(), length);
        utf8.remove_prefix(length);
    }
}

void OverlappedWordSink::Character(char32_t character)
{
    if (!Aside()) {
        counter_.Character(character);
        return;
    }
    char* at = Room(1 + sizeof character);
    *at = kCharacter;
    std::memcpy(at + 1, &character, sizeof character);
}

void OverlappedWordSink::InvalidByte()
{
    if (Aside()) Put(kInvalidByte);
    else counter_.InvalidByte();
}

void OverlappedWordSink::Break()
{
    if (Aside()) Put(kBreak);
    else counter_.Break();
}

void OverlappedWordSink::EndParagraph(int headingLevel)
{
    // Played back as a plain break: the heading level is not carried over.
    if (Aside()) Put(kBreak);
    else counter_.EndParagraph(headingLevel);
}

void OverlappedWordSink::StartNote()
{
    if (Aside()) Put(kStartNote);
    else counter_.StartNote();
}

void OverlappedWordSink::EndNote(NoteKind kind)
{
    if (Aside()) Put(kEndNote);
    else counter_.EndNote(kind);
}

void OverlappedWordSink::Finish()
{
    EndThread();
    counter_.Finish();
}

void OverlappedWordSink::Play(std::string_view chunk)
{
    const char* at = chunk.data();
    const char* const end = at + chunk.size();
    while (at < end) {
        // Each record lies whole within one chunk, because Text cuts its pieces to fit.
        switch (static_cast<Op>(*at++)) {
        case kText: {
            std::uint32_t length = 0;
            std::memcpy(&length, at, kLengthBytes);
            at += kLengthBytes;
            counter_.Text(std::string_view(at, length));
            at += length;
            break;
        }
        case kCharacter: {
            char32_t character = 0;
            std::memcpy(&character, at, sizeof character);
            at += sizeof character;
            counter_.Character(character);
            break;
        }
        case kInvalidByte: counter_.InvalidByte(); break;
        case kBreak: counter_.Break(); break;
        case kStartNote: counter_.StartNote(); break;
        case kEndNote: counter_.EndNote(NoteKind::kNone); break;
        }
    }
}

}  // namespace qn
