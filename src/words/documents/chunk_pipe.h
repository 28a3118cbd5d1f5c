#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace qn {

// Hands chunks of bytes from a producing thread to a consuming one through a few
// buffers, so that making the next chunk (inflating it) overlaps using the last one
// (parsing it), as a pipe between two processes would. Memory stays at `buffers`
// chunks whatever the size of the whole; the buffers are left uninitialised, as the
// producer writes every byte it sends.
class ChunkPipe {
public:
    ChunkPipe(std::size_t chunkBytes, int buffers);

    // Producer: a free buffer of chunkBytes to fill, waiting for one; an empty span once
    // the consumer has stopped.
    std::span<char> FreeBuffer();
    // Producer: hands the first `used` bytes of `buffer` (from FreeBuffer) to the consumer.
    void Send(std::span<char> buffer, std::size_t used);
    // Producer: there will be no more chunks.
    void Close();

    // Consumer: the next chunk, waiting for it; nothing once the producer has closed the
    // pipe and every chunk was taken. A chunk stays valid until the next call.
    std::optional<std::string_view> Receive();
    // Consumer: wants no more chunks; the producer is told by FreeBuffer().
    void Stop();

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::size_t chunkBytes_;
    std::unique_ptr<char[]> storage_;  // every buffer, one after the other
    std::vector<char*> free_;
    std::deque<std::pair<char*, std::size_t>> sent_;
    char* received_ = nullptr;  // the buffer of the chunk the consumer holds
    bool closed_ = false;
    bool stopped_ = false;
};

}  // namespace qn
