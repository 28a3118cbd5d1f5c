#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace qn {

// The longest prefix of `text` that fits in `capacity` bytes and does not end inside a
// UTF-8 sequence. A text that is not UTF-8 at the cut is cut at exactly `capacity` bytes.
constexpr std::size_t Utf8CutLength(std::string_view text, std::size_t capacity)
{
    if (text.size() <= capacity) return text.size();
    const auto isContinuation = [&](std::size_t at) {
        return (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80;
    };
    // A UTF-8 sequence is at most four bytes, so the character that the cut splits
    // started at most three bytes before it.
    std::size_t cut = capacity;
    for (int back = 0; back < 3 && cut > 0 && isContinuation(cut); ++back) --cut;
    return isContinuation(cut) ? capacity : cut;
}

// string[N]: at most N bytes of UTF-8 text, the fixed-capacity text field of the work's
// records. Assigning a longer text keeps as much of it as fits without splitting a
// character. The stored form in the work file is a length byte and N text bytes.
template <std::size_t N>
class FixedString {
    static_assert(N > 0 && N <= 255, "the length must fit its length byte");

public:
    static constexpr std::size_t kCapacity = N;
    static constexpr std::size_t kStoredSize = N + 1;

    FixedString() = default;
    FixedString(std::string_view text) { Assign(text); }  // NOLINT: reads like the field it models
    FixedString(const char* text) : FixedString(std::string_view(text)) {}
    FixedString(const std::string& text) : FixedString(std::string_view(text)) {}

    FixedString& operator=(std::string_view text)
    {
        Assign(text);
        return *this;
    }
    FixedString& operator=(const char* text) { return *this = std::string_view(text); }
    FixedString& operator=(const std::string& text) { return *this = std::string_view(text); }

    std::string_view view() const { return {text_.data(), length_}; }
    std::string str() const { return std::string(view()); }
    operator std::string_view() const { return view(); }  // NOLINT: used wherever text is
    std::size_t size() const { return length_; }
    bool empty() const { return length_ == 0; }

    // Takes exactly `length` bytes (at most N) as they are: the work file reader keeps
    // stored text byte for byte, even when an older program cut it inside a character.
    void AssignStored(const char* bytes, std::size_t length)
    {
        length_ = static_cast<std::uint8_t>(length <= N ? length : N);
        for (std::size_t i = 0; i < length_; ++i) text_[i] = bytes[i];
        for (std::size_t i = length_; i < N; ++i) text_[i] = '\0';
    }

    friend bool operator==(const FixedString& a, std::string_view b) { return a.view() == b; }
    // A template, so that text converts only through the comparison above.
    template <std::size_t M>
    friend bool operator==(const FixedString& a, const FixedString<M>& b)
    {
        return a.view() == b.view();
    }

private:
    void Assign(std::string_view text) { AssignStored(text.data(), Utf8CutLength(text, N)); }

    std::uint8_t length_ = 0;
    std::array<char, N> text_{};
};

}  // namespace qn
