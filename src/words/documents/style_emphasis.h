#pragma once

#include "words/documents/document_sink.h"

#include <cstdint>

namespace qn {

// A property a style sets on, sets off, or leaves to the style it is based on (and in the
// end to the text around).
enum class StyleSetting : std::uint8_t { kInherit, kOn, kOff };

// The emphasis a style gives text, property by property.
struct StyleEmphasis {
    StyleSetting italic = StyleSetting::kInherit;
    StyleSetting bold = StyleSetting::kInherit;
    StyleSetting underline = StyleSetting::kInherit;

    // `emphasis` with what this style sets.
    Emphasis Over(Emphasis emphasis) const;
    // This style's settings, each it leaves filled from `base` (the style it is based on).
    StyleEmphasis Over(const StyleEmphasis& base) const;
    bool any() const;
    friend bool operator==(const StyleEmphasis&, const StyleEmphasis&) = default;
};

// What an odt's style:text-properties give: fo:font-style italic or oblique (normal
// sets it off), fo:font-weight bold or 600 and above (normal or less sets it off),
// style:text-underline-style other than none. Each argument may be null (not given).
StyleEmphasis OdtTextEmphasis(const char* fontStyle, const char* fontWeight, const char* underlineStyle);

}  // namespace qn
