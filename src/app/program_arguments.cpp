#include "app/program_arguments.h"

#include "platform/qt_text.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>
#include <cstdlib>
#include <iostream>
#include <optional>

namespace qn {

namespace {

// The program's options, as Qt's parser knows them: help (-h, --help, --help-all),
// version (-v, --version) and the one work file.
void AddProgramOptions(QCommandLineParser& parser)
{
    parser.setApplicationDescription(QCoreApplication::translate(
        "qn::ProgramArguments",
        "Plan a literary work: its chapters, scenes, characters, ideas and locations.\n"
        "\n"
        "With FILE.qnd, that work is opened after start-up as Work > Open would.\n"
        "\"--\" ends the options: the next word is a file name even when it begins with \"-\".\n"
        "The standard Qt options (for example -platform) are accepted as well.\n"
        "See quillnest(1) and quillnest-cli(1)."));
    // Qt's own options (-reverse, -stylesheet …) are still on the line when help and version
    // are looked for: read as bundles of one-letter options, their h or v would answer.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(
        QStringLiteral("FILE.qnd"),
        QCoreApplication::translate("qn::ProgramArguments", "The work to open after start-up."),
        QStringLiteral("[FILE.qnd]"));
}

// The word of `arguments` that gave the unknown option `name`, as it was written.
std::string AsWritten(const QString& name, const std::vector<std::string>& arguments)
{
    const std::string plain = ToStdString(name);
    for (const std::string& word : arguments) {
        if (word == "--") break;
        if (word == "-" + plain || word == "--" + plain || word.starts_with("--" + plain + "=")) return word;
    }
    return "--" + plain;
}

}  // namespace

ProgramArguments ParseProgramArguments(const std::vector<std::string>& arguments)
{
    QCommandLineParser parser;
    AddProgramOptions(parser);
    QStringList words {QStringLiteral("quillnest")};
    for (const std::string& word : arguments) words.push_back(ToQString(word));
    // Without options that take a value, Qt's parser fails only on unknown options, which
    // are told below; the rest of the line is read all the same.
    parser.parse(words);

    // Help wins over version, and both over any usage error, wherever they stand before "--".
    if (parser.isSet(QStringLiteral("help-all"))) return {ProgramArguments::Action::kShowFullHelp, {}, {}};
    if (parser.isSet(QStringLiteral("help"))) return {ProgramArguments::Action::kShowHelp, {}, {}};
    if (parser.isSet(QStringLiteral("version"))) return {ProgramArguments::Action::kShowVersion, {}, {}};

    ProgramArguments parsed;
    const QStringList unknown = parser.unknownOptionNames();
    const QStringList files = parser.positionalArguments();
    if (!unknown.isEmpty()) {
        const std::string option = AsWritten(unknown.front(), arguments);
        parsed.action = ProgramArguments::Action::kUsageError;
        parsed.error = "Unknown option \"" + option + "\"; quillnest --help lists the options.";
    } else if (files.size() > 1) {
        parsed.action = ProgramArguments::Action::kUsageError;
        parsed.error = "Quillnest opens one work at a time, but " + std::to_string(files.size()) +
                       " files were given; none of them was opened.";
    } else if (files.size() == 1) {
        if (files.front().isEmpty()) {
            parsed.action = ProgramArguments::Action::kUsageError;
            parsed.error = "The work file given is an empty name; nothing was opened.";
        } else {
            parsed.workFile = ToStdString(files.front());
        }
    }
    return parsed;
}

std::string ProgramUsageText()
{
    // Qt's parser names the program in its usage line after the running application's
    // first word. Help is answered before the windows' application exists, and under the
    // name the manual pages use, not the path the program was started by.
    static int argc = 1;
    static char name[] = "quillnest";
    static char* argv[] = {name, nullptr};
    std::optional<QCoreApplication> named;
    if (!QCoreApplication::instance()) named.emplace(argc, argv);
    QCommandLineParser parser;
    AddProgramOptions(parser);
    return ToStdString(parser.helpText());
}

void ShowFullHelpAndExit(QCoreApplication& application)
{
    QCommandLineParser parser;
    AddProgramOptions(parser);
    parser.process(application);  // prints the help and exits, --help-all being set
    std::cout << ToStdString(parser.helpText());
    std::exit(0);
}

std::string ProgramVersionText()
{
    return std::string("quillnest ") + QN_VERSION + "\n";
}

}  // namespace qn
