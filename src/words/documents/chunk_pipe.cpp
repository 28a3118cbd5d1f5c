/*
 * Implements ChunkPipe with one mutex over the free list, the sent queue and both flags, and one
 * condition variable notified after every change, so a waiting producer or consumer wakes to
 * recheck. A buffer goes from free to sent to received, returning to free on the consumer's next
 * Receive.
 */
#include "words/documents/chunk_pipe.h"

namespace qn {

ChunkPipe::ChunkPipe(std::size_t chunkBytes, int buffers)
    : chunkBytes_(chunkBytes),
      // new char[] without () leaves the bytes uninitialised.
      storage_(new char[chunkBytes * static_cast<std::size_t>(buffers)])
{
    // With 64 KiB chunks and 3 buffers, the buffers start at offsets 0, 65536 and 131072.
    for (int i = 0; i < buffers; ++i) {
        free_.push_back(storage_.get() + static_cast<std::size_t>(i) * chunkBytes);
    }
}

std::span<char> ChunkPipe::FreeBuffer()
{
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return stopped_ || !free_.empty(); });
    // Once stopped, the producer gets an empty span even when a buffer is free.
    if (stopped_) {
        return {};
    }
    char* buffer = free_.back();
    free_.pop_back();
    return {buffer, chunkBytes_};
}

void ChunkPipe::Send(std::span<char> buffer, std::size_t used)
{
    {
        const std::lock_guard lock(mutex_);
        sent_.emplace_back(buffer.data(), used);
    }
    changed_.notify_all();
}

void ChunkPipe::Close()
{
    {
        const std::lock_guard lock(mutex_);
        closed_ = true;
    }
    changed_.notify_all();
}

std::optional<std::string_view> ChunkPipe::Receive()
{
    std::unique_lock lock(mutex_);
    // The previous chunk is freed only now, which keeps its view valid until this call.
    if (received_ != nullptr) {
        free_.push_back(std::exchange(received_, nullptr));
        changed_.notify_all();
    }
    changed_.wait(lock, [&] { return closed_ || !sent_.empty(); });
    // Chunks sent before Close are still delivered before this.
    if (sent_.empty()) {
        return std::nullopt;
    }
    const auto [buffer, used] = sent_.front();
    sent_.pop_front();
    received_ = buffer;
    return std::string_view(buffer, used);
}

void ChunkPipe::Stop()
{
    {
        const std::lock_guard lock(mutex_);
        stopped_ = true;
    }
    changed_.notify_all();
}

}  // namespace qn
