#include "import/chapter_lines.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <utility>
#include <string>
#include <vector>

namespace qn {

namespace {

constexpr std::string_view kNumberedKinds[] = {
    "chapter", "part", "book", "kapitel", "teil", "buch", "cap\xC3\xADtulo", "capitulo", "parte", "libro",
};
constexpr std::string_view kGermanKinds[] = {"kapitel", "teil", "buch"};
constexpr std::string_view kChaptersOfTheirOwn[] = {
    "prologue", "epilogue", "interlude", "foreword", "preface", "afterword",
    "prolog", "epilog", "vorwort", "nachwort", "zwischenspiel",
    "pr\xC3\xB3logo", "prologo", "ep\xC3\xADlogo", "epilogo", "prefacio", "interludio",
};
// Number words that stand alone, in English, German and Spanish, with Spanish ordinals
// ("Capítulo primero") and "único" (a book's only chapter).
constexpr std::string_view kNumberWords[] = {
    "one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten", "eleven", "twelve",
    "thirteen", "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen", "twenty", "thirty",
    "forty", "fifty", "sixty", "seventy", "eighty", "ninety", "hundred",
    "eins", "ein", "zwei", "drei", "vier", "f\xC3\xBCnf", "sechs", "sieben", "acht", "neun", "zehn", "elf",
    "zw\xC3\xB6lf", "dreizehn", "vierzehn", "f\xC3\xBCnfzehn", "sechzehn", "siebzehn", "achtzehn", "neunzehn",
    "zwanzig", "drei\xC3\x9Fig", "vierzig", "f\xC3\xBCnfzig", "sechzig", "siebzig", "achtzig", "neunzig", "hundert",
    "uno", "una", "dos", "tres", "cuatro", "cinco", "seis", "siete", "ocho", "nueve", "diez", "once", "doce",
    "trece", "catorce", "quince", "diecis\xC3\xA9is", "dieciseis", "diecisiete", "dieciocho", "diecinueve",
    "veinte", "treinta", "cuarenta", "cincuenta", "sesenta", "setenta", "ochenta", "noventa", "cien", "ciento",
    "primero", "primera", "segundo", "segunda", "tercero", "tercera", "cuarto", "cuarta", "quinto", "quinta",
    "sexto", "sexta", "s\xC3\xA9ptimo", "septimo", "octavo", "noveno", "d\xC3\xA9" "cimo", "decimo",
    "\xC3\xBAnico",
};
// German units and tens that make numbers such as "einundzwanzig".
constexpr std::string_view kGermanUnits[] = {
    "ein", "zwei", "drei", "vier", "f\xC3\xBCnf", "sechs", "sieben", "acht", "neun",
};
constexpr std::string_view kGermanTens[] = {
    "zwanzig", "drei\xC3\x9Fig", "vierzig", "f\xC3\xBCnfzig", "sechzig", "siebzig", "achtzig", "neunzig",
};
// German ordinals before "Kapitel", "Teil" or "Buch", without their ending.
constexpr std::string_view kGermanOrdinalStems[] = {
    "erst", "zweit", "dritt", "viert", "f\xC3\xBCnft", "sechst", "siebt", "acht", "neunt", "zehnt", "elft",
    "zw\xC3\xB6lft",
};
constexpr std::string_view kConnectors[] = {"and", "und", "y"};
// What sets a title apart from the number before it.
constexpr std::string_view kMarks[] = {":", ".", "-", "\xE2\x80\x93", "\xE2\x80\x94"};

template <std::size_t N>
bool OneOf(const std::string_view (&words)[N], std::string_view word)
{
    return std::find(std::begin(words), std::end(words), word) != std::end(words);
}

// ASCII and the capitals of Latin-1 (À to Þ, but ×) in lower case.
std::string Lower(std::string_view text)
{
    std::string lower(text);
    for (std::size_t i = 0; i < lower.size(); ++i) {
        const auto byte = static_cast<unsigned char>(lower[i]);
        if (byte >= 'A' && byte <= 'Z') {
            lower[i] = static_cast<char>(byte - 'A' + 'a');
        } else if (byte == 0xC3 && i + 1 < lower.size()) {
            const auto next = static_cast<unsigned char>(lower[i + 1]);
            if (next >= 0x80 && next <= 0x9E && next != 0x97) lower[i + 1] = static_cast<char>(next + 0x20);
            ++i;
        }
    }
    return lower;
}

bool IsDigits(std::string_view word)
{
    return !word.empty() && word.size() <= 4 && word.find_first_not_of("0123456789") == std::string_view::npos;
}

// A Roman numeral from 1 to 3999 written the usual way (lower case).
bool IsRoman(std::string_view word)
{
    if (word.empty() || word.size() > 15 || word.find_first_not_of("ivxlcdm") != std::string_view::npos) return false;
    const auto value = [](char c) {
        switch (c) {
            case 'i': return 1;
            case 'v': return 5;
            case 'x': return 10;
            case 'l': return 50;
            case 'c': return 100;
            case 'd': return 500;
            case 'm': return 1000;
            default: return 0;
        }
    };
    int number = 0;
    for (std::size_t i = 0; i < word.size(); ++i) {
        const int here = value(word[i]);
        if (i + 1 < word.size() && here < value(word[i + 1])) number -= here;
        else number += here;
    }
    if (number <= 0 || number >= 4000) return false;
    // Written back, it must be the same: "iiii" or "ic" are no numerals.
    static constexpr std::array<std::pair<int, std::string_view>, 13> kParts = {{
        {1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"}, {90, "xc"}, {50, "l"}, {40, "xl"},
        {10, "x"}, {9, "ix"}, {5, "v"}, {4, "iv"}, {1, "i"},
    }};
    std::string written;
    for (const auto& [part, letters] : kParts) {
        while (number >= part) {
            written += letters;
            number -= part;
        }
    }
    return written == word;
}

bool IsNumberWord(std::string_view word)
{
    if (OneOf(kNumberWords, word)) return true;
    // "twenty-one", "veintiuno" is in no list: Spanish 21 to 29 begin with "veinti".
    if (const auto hyphen = word.find('-'); hyphen != std::string_view::npos) {
        return IsNumberWord(word.substr(0, hyphen)) && IsNumberWord(word.substr(hyphen + 1));
    }
    if (word.starts_with("veinti") && word.size() > 6) return OneOf(kNumberWords, word.substr(6)) ||
                                                              word.substr(6) == "d\xC3\xB3s" ||
                                                              word.substr(6) == "tr\xC3\xA9s" ||
                                                              word.substr(6) == "s\xC3\xA9is";
    for (const std::string_view tens : kGermanTens) {
        if (!word.ends_with(tens) || word.size() <= tens.size() + 3) continue;
        const std::string_view front = word.substr(0, word.size() - tens.size());
        if (!front.ends_with("und")) continue;
        return OneOf(kGermanUnits, front.substr(0, front.size() - 3));
    }
    return false;
}

bool IsNumber(std::string_view word)
{
    return IsDigits(word) || IsRoman(word) || IsNumberWord(word);
}

// "1.", "erstes", "zweiter": a German ordinal (`raw` with the mark after it).
bool IsGermanOrdinal(std::string_view raw)
{
    if (raw.size() >= 2 && raw.back() == '.' && IsDigits(raw.substr(0, raw.size() - 1))) return true;
    const std::string_view word = raw;
    for (const std::string_view stem : kGermanOrdinalStems) {
        if (!word.starts_with(stem)) continue;
        const std::string_view ending = word.substr(stem.size());
        if (ending == "e" || ending == "er" || ending == "es") return true;
    }
    return false;
}

// A word of the line, and the mark that was written right after it ("XII:").
struct Token {
    std::string raw;   // as written, the mark after it included
    std::string word;
    bool marked = false;  // a mark follows it, or it is a mark itself
    bool mark = false;    // it is only a mark
};

std::vector<Token> Tokens(const std::string& lower)
{
    std::vector<Token> tokens;
    std::size_t at = 0;
    while (at < lower.size()) {
        const std::size_t end = std::min(lower.find(' ', at), lower.size());
        std::string word = lower.substr(at, end - at);
        at = end + 1;
        if (word.empty()) continue;
        Token token;
        token.raw = word;
        if (OneOf(kMarks, word)) {
            token.mark = token.marked = true;
        } else {
            // A mark at the word's end: "XII:", "3.".
            while (!word.empty() && (word.back() == ':' || word.back() == '.' || word.back() == ',')) {
                word.pop_back();
                token.marked = true;
            }
        }
        token.word = std::move(word);
        tokens.push_back(std::move(token));
    }
    return tokens;
}

// Whether the line may end after tokens[0, taken): with nothing, or with a title after
// a mark.
bool EndsWell(const std::vector<Token>& tokens, std::size_t taken)
{
    return taken == tokens.size() || tokens[taken - 1].marked || tokens[taken].mark;
}

}  // namespace

bool IsChapterLine(std::string_view text)
{
    const std::vector<Token> tokens = Tokens(Lower(text));
    int words = 0;
    for (const Token& token : tokens) words += token.mark ? 0 : 1;
    if (tokens.empty() || tokens.front().mark || words > kMaxChapterLineWords) return false;
    const std::string& first = tokens.front().word;
    if (OneOf(kChaptersOfTheirOwn, first)) return EndsWell(tokens, 1);
    if (tokens.size() >= 2 && IsGermanOrdinal(tokens.front().raw) && OneOf(kGermanKinds, tokens[1].word)) {
        return EndsWell(tokens, 2);
    }
    if (!OneOf(kNumberedKinds, first) || tokens.front().marked) return false;
    // The number: one or more number words joined by "and", "und" or "y" ("One Hundred and
    // Two", "treinta y uno"), ending at a mark.
    std::size_t at = 1;
    while (at < tokens.size() && at <= 6) {
        const Token& token = tokens[at];
        if (token.mark) break;
        const bool joins = at > 1 && OneOf(kConnectors, token.word) && at + 1 < tokens.size() &&
                           IsNumberWord(tokens[at + 1].word);
        if (!joins && !(IsNumber(token.word) && (at == 1 || IsNumberWord(token.word)))) break;
        ++at;
        if (token.marked) break;
    }
    return at > 1 && EndsWell(tokens, at);
}

}  // namespace qn
