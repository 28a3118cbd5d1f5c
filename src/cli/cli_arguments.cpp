/*
 * Turns the words after the CLI program's name into CliArguments in one left-to-right pass,
 * throwing UsageError on the first bad option. Options are matched by their full name, and values
 * come either after "=" or from the next word. All other words are collected; the first becomes
 * the command and the rest its operands.
 */
#include "cli/cli_arguments.h"

namespace qn {

CliArguments ParseCliArguments(const std::vector<std::string>& arguments)
{
    CliArguments parsed;
    std::vector<std::string> words;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // A lone "-", an empty word and any word after "--" are operands, not options.
        if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
            words.push_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        // With no "=", substr(0, npos) keeps the whole word as the name; "--works=a=b" gives the
        // name "--works" and the value "a=b".
        const std::size_t equals = argument.find('=');
        const std::string name = argument.substr(0, equals);
        // "--works=x" gives "x" and "--works=" gives an empty value. "--works x" takes the next
        // word and advances i, so the loop does not read "x" again. "--works" as the last word
        // throws.
        const auto value = [&]() -> std::string {
            if (equals != std::string::npos) return argument.substr(equals + 1);
            if (i + 1 >= arguments.size()) throw UsageError("option " + name + " needs a value");
            return arguments[++i];
        };
        // Flags reject any "=" form: "--json=1" throws even though the name is known.
        const auto flag = [&](bool& target) {
            if (equals != std::string::npos) throw UsageError("option " + name + " takes no value");
            target = true;
        };
        // A repeated option keeps its last value, except --description, whose values are all kept
        // in order.
        if (name == "--works") parsed.works = value();
        else if (name == "--user") parsed.user = value();
        else if (name == "--sections") parsed.sections = value();
        else if (name == "--description") parsed.descriptions.push_back(value());
        else if (name == "--json") flag(parsed.json);
        else if (name == "--yes") flag(parsed.yes);
        else if (name == "--no-wait") flag(parsed.noWait);
        else if (name == "--all") flag(parsed.all);
        else if (name == "--stat") flag(parsed.stat);
        else if (name == "--case") flag(parsed.matchCase);
        else if (name == "--words") flag(parsed.wholeWords);
        else if (name == "--ignore-accents") flag(parsed.ignoreAccents);
        else if (name == "--all-snapshots") flag(parsed.allSnapshots);
        else if (name == "--format") parsed.format = value();
        else if (name == "--layout") parsed.layout = value();
        else if (name == "--language") parsed.language = value();
        else if (name == "--chapters") parsed.chapters = value();
        else if (name == "--no-title-page") flag(parsed.noTitlePage);
        else if (name == "--surname") parsed.surname = value();
        else if (name == "--duration") parsed.duration = value();
        else if (name == "--number-chapters") {
            // "--number-chapters" alone counts the chapters compiled; "=work" numbers each by
            // its place in the whole work. Only the "=" form takes a value, so a following
            // operand is never taken for one.
            parsed.numberChapters = true;
            // "--number-chapters=compiled" is the same as the bare flag; any other value,
            // including an empty one, throws.
            if (equals != std::string::npos) {
                const std::string numbers = argument.substr(equals + 1);
                if (numbers == "work") parsed.workChapterNumbers = true;
                else if (numbers != "compiled")
                    throw UsageError("--number-chapters wants work or compiled, not \"" + numbers + "\"");
            }
        }
        else if (name == "--help" || name == "-h") flag(parsed.help);
        else if (name == "--version") flag(parsed.version);
        else throw UsageError("unknown option " + name);
    }
    // With no words, command stays empty and operands stays empty.
    if (!words.empty()) {
        parsed.command = words.front();
        parsed.operands.assign(words.begin() + 1, words.end());
    }
    return parsed;
}

}  // namespace qn
