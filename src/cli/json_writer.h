#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qn {

// `text` as a JSON string with its quotes. Quotes, backslashes and control characters are
// escaped; bytes that are not valid UTF-8 become U+FFFD, one for each maximal invalid
// part, so the result is valid JSON whatever the bytes.
std::string JsonQuoted(std::string_view text);

// Builds one JSON text on a single line; the caller keeps objects and arrays balanced.
class JsonWriter {
public:
    void BeginObject() { Open('{'); }
    void EndObject() { Close('}'); }
    void BeginArray() { Open('['); }
    void EndArray() { Close(']'); }
    // The key of the next value inside an object.
    void Key(std::string_view key);
    void String(std::string_view value);
    void Number(std::int64_t value);
    void Bool(bool value);
    void Null();
    // An array of strings, as the descriptions are.
    void Strings(const std::vector<std::string>& values);

    // A key with its value.
    void StringField(std::string_view key, std::string_view value);
    void NumberField(std::string_view key, std::int64_t value);
    void BoolField(std::string_view key, bool value);
    // The number, or null without one.
    void OptionalNumberField(std::string_view key, std::optional<std::int64_t> value);
    void StringsField(std::string_view key, const std::vector<std::string>& values);

    const std::string& text() const { return text_; }

private:
    void BeforeValue();
    void Open(char bracket);
    void Close(char bracket);

    std::string text_;
    std::vector<bool> hasItems_;  // one entry per open object or array
    bool afterKey_ = false;
};

}  // namespace qn
