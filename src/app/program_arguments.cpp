#include "app/program_arguments.h"

namespace qn {

ProgramArguments ParseProgramArguments(const std::vector<std::string>& arguments)
{
    ProgramArguments parsed;
    std::vector<std::string> files;
    std::string unknownOption;
    bool optionsEnded = false;
    for (const std::string& word : arguments) {
        if (!optionsEnded && word == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && (word == "--help" || word == "-h")) {
            return {ProgramArguments::Action::kShowHelp, {}, {}};
        } else if (!optionsEnded && word == "--version") {
            // Help still wins when it comes later: keep looking.
            parsed.action = ProgramArguments::Action::kShowVersion;
        } else if (!optionsEnded && word.size() > 1 && word.front() == '-') {
            if (unknownOption.empty()) unknownOption = word;
        } else {
            files.push_back(word);
        }
    }
    if (parsed.action == ProgramArguments::Action::kShowVersion) return parsed;

    if (!unknownOption.empty()) {
        parsed.action = ProgramArguments::Action::kUsageError;
        parsed.error = "Unknown option \"" + unknownOption + "\"; quillnest --help lists the options.";
    } else if (files.size() > 1) {
        parsed.action = ProgramArguments::Action::kUsageError;
        parsed.error = "Quillnest opens one work at a time, but " + std::to_string(files.size()) +
                       " files were given; none of them was opened.";
    } else if (files.size() == 1) {
        if (files.front().empty()) {
            parsed.action = ProgramArguments::Action::kUsageError;
            parsed.error = "The work file given is an empty name; nothing was opened.";
        } else {
            parsed.workFile = files.front();
        }
    }
    return parsed;
}

std::string ProgramUsageText()
{
    return "Usage: quillnest [OPTION]... [FILE.qnd]\n"
           "Plan a literary work: its chapters, scenes, characters, ideas and locations.\n"
           "\n"
           "With FILE.qnd, that work is opened after start-up as Work > Open would.\n"
           "\n"
           "Options:\n"
           "  -h, --help     print this help and exit\n"
           "      --version  print the version and exit\n"
           "      --         end of options: the next word is a file name\n"
           "\n"
           "The standard Qt options (for example -platform) are accepted as well.\n"
           "See quillnest(1) and quillnest-cli(1).\n";
}

std::string ProgramVersionText()
{
    return std::string("quillnest ") + QN_VERSION + "\n";
}

}  // namespace qn
