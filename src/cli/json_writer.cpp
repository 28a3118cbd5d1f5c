/*
 * Turns text into JSON. JsonQuoted makes a valid JSON string literal of any bytes. JsonWriter
 * appends values to one string and keeps a stack with one flag per open object or array, which
 * says whether a comma is due. Key marks that its value follows without a comma, and each Field
 * method is Key followed by its value.
 */
#include "cli/json_writer.h"

namespace qn {

namespace {

// Length of the valid UTF-8 sequence at the start of `text`, or, when it is not valid,
// minus the length of its maximal invalid part (at least one byte), as Unicode
// recommends for replacement.
int Utf8SequenceLength(std::string_view text)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char first = byte(0);
    if (first < 0x80) return 1;
    int length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    // Lead bytes C0, C1 and F5 to FF, and lone continuation bytes 80 to BF, fall to the final -1.
    if (first >= 0xC2 && first <= 0xDF) length = 2;
    else if (first == 0xE0) length = 3, low = 0xA0;
    else if (first == 0xED) length = 3, high = 0x9F;  // no UTF-16 surrogates
    else if (first >= 0xE1 && first <= 0xEF) length = 3;
    else if (first == 0xF0) length = 4, low = 0x90;  // no overlong forms
    else if (first == 0xF4) length = 4, high = 0x8F;  // nothing past U+10FFFF
    else if (first >= 0xF1 && first <= 0xF3) length = 4;
    else return -1;

    for (int i = 1; i < length; ++i) {
        // A sequence cut off by the end of the text counts as one invalid part: E2 82 at the end
        // returns -2, so both bytes give a single U+FFFD.
        if (static_cast<std::size_t>(i) >= text.size()) return -i;
        const unsigned char next = byte(static_cast<std::size_t>(i));
        // Only the second byte has a narrowed range: after E0 it must be A0 to BF, so E0 80
        // returns -1 and the 80 is then judged on its own.
        const unsigned char min = i == 1 ? low : 0x80;
        const unsigned char max = i == 1 ? high : 0xBF;
        if (next < min || next > max) return -i;
    }
    return length;
}

}  // namespace

std::string JsonQuoted(std::string_view text)
{
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    while (!text.empty()) {
        const auto c = static_cast<unsigned char>(text.front());
        if (c >= 0x80) {
            const int length = Utf8SequenceLength(text);
            if (length > 0) out.append(text.substr(0, static_cast<std::size_t>(length)));
            else out += "\\ufffd";
            // An invalid part is skipped by its length made positive.
            text.remove_prefix(static_cast<std::size_t>(length > 0 ? length : -length));
            continue;
        }
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                out += "\\u00";
                out += kHex[c >> 4];
                out += kHex[c & 0xF];
            } else {
                out += static_cast<char>(c);
            }
        }
        text.remove_prefix(1);
    }
    out += '"';
    return out;
}

void JsonWriter::BeforeValue()
{
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    // Trace of {"a":1,"b":2}: BeginObject pushes false; Key a finds false, writes no comma and
    // sets it true; 1 follows a key; Key b finds true and writes the comma. At top level, no comma
    // is written.
    if (!hasItems_.empty()) {
        if (hasItems_.back()) text_ += ',';
        hasItems_.back() = true;
    }
}

void JsonWriter::Open(char bracket)
{
    BeforeValue();
    text_ += bracket;
    hasItems_.push_back(false);
}

void JsonWriter::Close(char bracket)
{
    // Closing writes no comma and pops the flag; Open already marked the object or array as an
    // item of the level around it.
    text_ += bracket;
    hasItems_.pop_back();
}

void JsonWriter::Key(std::string_view key)
{
    BeforeValue();
    text_ += JsonQuoted(key);
    text_ += ':';
    afterKey_ = true;
}

void JsonWriter::String(std::string_view value)
{
    BeforeValue();
    text_ += JsonQuoted(value);
}

void JsonWriter::Number(std::int64_t value)
{
    BeforeValue();
    text_ += std::to_string(value);
}

void JsonWriter::Bool(bool value)
{
    BeforeValue();
    text_ += value ? "true" : "false";
}

void JsonWriter::Strings(const std::vector<std::string>& values)
{
    BeginArray();
    for (const std::string& value : values) String(value);
    EndArray();
}

void JsonWriter::StringField(std::string_view key, std::string_view value)
{
    Key(key);
    String(value);
}

void JsonWriter::NumberField(std::string_view key, std::int64_t value)
{
    Key(key);
    Number(value);
}

void JsonWriter::Null()
{
    BeforeValue();
    text_ += "null";
}

void JsonWriter::OptionalNumberField(std::string_view key, std::optional<std::int64_t> value)
{
    Key(key);
    if (value) Number(*value);
    else Null();
}

void JsonWriter::BoolField(std::string_view key, bool value)
{
    Key(key);
    Bool(value);
}

void JsonWriter::StringsField(std::string_view key, const std::vector<std::string>& values)
{
    Key(key);
    Strings(values);
}

}  // namespace qn
