#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace qn {

// The texts the core gives a person (its errors, questions and messages) are written in
// English; the program's windows install a translator that gives each one in the person's
// language. Without one, as on the command line, they stay English.
//
// A text is marked where it is written, with a context that groups it for the
// translators ("qn::WorkFile", "qn::Backup"), so that the translation tools find it:
//
//   throw FileError(FillText(CoreText("qn::WorkFile", "Cannot read \"%1\": %2"), {path, reason}));
//
// Names and other pieces from outside go into %1 … %9, never into the text itself: a
// translation can then put them where its language wants them.

// Gives `source` of `context` in the person's language; set once at the start, before any
// other thread runs, and called from any thread.
using TextTranslator = std::string (*)(const char* context, const char* source);
void SetTextTranslator(TextTranslator translator);

// `source` in the person's language.
std::string CoreText(const char* context, const char* source);

// `text` with %1 … %9 replaced by `arguments` in one pass: a "%1" inside an argument (a
// file name) stays as it is. A % not followed by a number of an argument stays as it is.
std::string FillText(std::string_view text, std::initializer_list<std::string_view> arguments);

}  // namespace qn
