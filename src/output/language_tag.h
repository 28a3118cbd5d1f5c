#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qn {

// A work's language as a language tag of RFC 5646 (BCP 47): "en-GB", "de-DE", "es-419",
// "sr-Latn-RS". Only the form is checked, not whether a registry knows the subtags.

// `tag` in its usual case ("EN-gb" is "en-GB", "sr-latn-rs" is "sr-Latn-RS"); none when
// it is not a well-formed tag (empty, "en_GB", "english", "en-", a subtag longer than 8).
std::optional<std::string> NormalLanguageTag(std::string_view tag);

// The parts of a well-formed tag the word processors name separately: "sr-Latn-RS" is
// "sr", "Latn" and "RS"; an empty part where the tag has none.
struct LanguageParts {
    std::string language;
    std::string script;
    std::string region;
};
LanguageParts LanguagePartsOf(std::string_view tag);

// The message for a tag that is not one: names it and gives examples.
std::string NotALanguageTagMessage(std::string_view tag);

}  // namespace qn
