/*
 * Parses quillnest-cli's arguments against kCliOptions. Words that are not options are kept in
 * order, the first becoming the command and the rest its operands. Each option fills the
 * CliArguments field that its table entry's member pointer names, and OptionGiven reads the same
 * pointers back.
 */
#include "cli/support/cli_arguments.h"

namespace qn {

namespace {

// The option named `written` ("--works", "-h"), or none.
const CliOption* FindOption(std::string_view written)
{
    // Long names are matched after "--"; short names are compared whole, dash included, and the
    // first match is returned.
    for (const CliOption& option : kCliOptions)
        if ((written.starts_with("--") && written.substr(2) == option.name) ||
            (!option.shortName.empty() && written == option.shortName))
            return &option;
    return nullptr;
}

}  // namespace

void ReadChapterNumbers(CliArguments& arguments, const std::string& value)
{
    // "--number-chapters" alone counts the chapters compiled; "=work" numbers each by its
    // place in the whole work.
    if (value == "work") arguments.workChapterNumbers = true;
    else if (value != "compiled") throw UsageError("--number-chapters wants work or compiled, not \"" + value + "\"");
}

bool OptionGiven(const CliArguments& arguments, const CliOption& option)
{
    // This relies on exactly one of the three member pointers being set.
    if (option.flag != nullptr) return arguments.*option.flag;
    if (option.value != nullptr) return (arguments.*option.value).has_value();
    return !(arguments.*option.values).empty();
}

CliArguments ParseCliArguments(const std::vector<std::string>& arguments)
{
    CliArguments parsed;
    std::vector<std::string> words;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // A lone "-" is a word, not an option.
        if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
            words.push_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        const std::size_t equals = argument.find('=');
        // The name ends at the first '=', so "--works=a=b" gives the value "a=b".
        const std::string name = argument.substr(0, equals);
        const CliOption* option = FindOption(name);
        if (option == nullptr) throw UsageError("unknown option " + name);
        if (option->flag != nullptr) {
            if (equals != std::string::npos) {
                // Only a flag with readEqualsValue takes "=VALUE", and the flag is set as well, so
                // "--number-chapters=work" sets both numberChapters and workChapterNumbers.
                if (option->readEqualsValue == nullptr) throw UsageError("option " + name + " takes no value");
                option->readEqualsValue(parsed, argument.substr(equals + 1));
            }
            parsed.*option->flag = true;
            continue;
        }
        std::string value;
        if (equals != std::string::npos) value = argument.substr(equals + 1);
        else if (i + 1 < arguments.size()) value = arguments[++i];
        else throw UsageError("option " + name + " needs a value");
        // A single-value option given twice keeps the last value; a values option collects each
        // one.
        if (option->value != nullptr) parsed.*option->value = std::move(value);
        else (parsed.*option->values).push_back(std::move(value));
    }
    if (!words.empty()) {
        parsed.command = words.front();
        parsed.operands.assign(words.begin() + 1, words.end());
    }
    return parsed;
}

}  // namespace qn
