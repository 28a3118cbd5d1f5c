#include "cli/support/exit_status.h"
#include "cli/support/command_support.h"
#include "cli/commands/commands.h"
#include "cli/commands/snapshot_work.h"
#include "cli/support/json_text.h"
#include "words/compare/compared_text.h"
#include "words/compare/word_diff.h"

#include <ostream>
#include <string>
#include <string_view>

namespace qn {

namespace {

// The two documents: OLD NEW, or snapshots A and B of CHAPTER-ID of WORK.qnd.
std::pair<std::string, std::string> Documents(const Run& run)
{
    const auto& operands = run.arguments.operands;
    if (operands.size() == 2) return {operands[0], operands[1]};
    if (operands.size() != 4) throw UsageError("diff wants OLD NEW, or WORK.qnd CHAPTER-ID A B");
    const auto opened = OpenSnapshotWorkToRead(run);
    const int count = opened->chapter->snapshotCount;
    std::string documents[2];
    for (int i = 0; i < 2; ++i) {
        const std::uint16_t number = NumberOperand(operands[2 + static_cast<std::size_t>(i)], i == 0 ? "A" : "B");
        if (number > count)
            throw FileError("The chapter \"" + opened->chapter->name.str() + "\" has the snapshots 1 to " +
                            std::to_string(count) + "; there is no snapshot " + std::to_string(number) + ".");
        documents[i] = opened->DataFolder().SnapshotDocument(opened->chapter->id, number);
    }
    return {documents[0], documents[1]};
}

std::string_view ParagraphOpName(ParagraphChange::Op op)
{
    switch (op) {
    case ParagraphChange::Op::kSame: return "same";
    case ParagraphChange::Op::kChanged: return "changed";
    case ParagraphChange::Op::kInserted: return "inserted";
    case ParagraphChange::Op::kDeleted: return "deleted";
    case ParagraphChange::Op::kMoved: return "moved";
    }
    return "";
}

std::string_view WordOpName(WordRun::Op op)
{
    switch (op) {
    case WordRun::Op::kSame: return "same";
    case WordRun::Op::kInsert: return "insert";
    case WordRun::Op::kDelete: return "delete";
    }
    return "";
}

bool Shown(const ParagraphChange& paragraph, bool all)
{
    return all || paragraph.op != ParagraphChange::Op::kSame;
}

// Adds a word as the plain output writes it to `line`: its emphasis marked as in Markdown,
// "*italic*", "**bold**", "_underlined_", so that a change of emphasis alone shows what
// changed.
void AddPlainWord(std::string& line, const ShownWord& word)
{
    const std::string_view marks = (word.emphasis & DiffWord::kItalic) && (word.emphasis & DiffWord::kBold) ? "***"
                                   : (word.emphasis & DiffWord::kItalic)                              ? "*"
                                   : (word.emphasis & DiffWord::kBold)                                ? "**"
                                                                                                      : "";
    const bool underlined = word.emphasis & DiffWord::kUnderline;
    if (underlined) line += '_';
    line += marks;
    line += word.text;
    line += marks;
    if (underlined) line += '_';
}

// A paragraph as git's plain word diff writes a line: the words a space apart (none where
// the text has none, as before and after a dash in "word—word"), each run of deleted
// words as "[-...-]" and of inserted ones as "{+...+}", a deletion and the insertion that
// replaces it side by side.
void AddPlainLine(std::string& line, const TextDiff& diff, const ParagraphChange& paragraph)
{
    const std::size_t start = line.size();
    if (paragraph.op == ParagraphChange::Op::kMoved)
        line += "[moved from paragraph " + std::to_string(paragraph.oldIndex + 1) + "]";
    WordRun::Op open = WordRun::Op::kSame;  // the run of changed words being written
    const auto close = [&] {
        if (open == WordRun::Op::kDelete) line += "-]";
        if (open == WordRun::Op::kInsert) line += "+}";
        open = WordRun::Op::kSame;
    };
    diff.ForEachWord(paragraph, [&](const ShownWord& word) {
        const bool spaced = line.size() > start && !word.joined;
        if (word.op != open) {
            const bool replacing = open == WordRun::Op::kDelete && word.op == WordRun::Op::kInsert;
            close();
            if (spaced && !replacing) line += ' ';
            if (word.op == WordRun::Op::kDelete) line += "[-";
            if (word.op == WordRun::Op::kInsert) line += "{+";
            open = word.op;
        } else if (spaced) {
            line += ' ';
        }
        AddPlainWord(line, word);
    });
    close();
    line += '\n';
}

std::string Words(std::int64_t count)
{
    return std::to_string(count) + (count == 1 ? " word" : " words");
}

std::string Summary(const TextDiff& diff)
{
    return Words(diff.inserted) + " inserted, " + Words(diff.deleted) + " deleted";
}

Json JsonOf(const TextDiff& diff, bool all)
{
    Json paragraphs = Json::array();
    for (const ParagraphChange& paragraph : diff.paragraphs) {
        if (!Shown(paragraph, all)) continue;
        Json words = Json::array();
        diff.ForEachWord(paragraph, [&](const ShownWord& word) {
            Json shown = {{"op", WordOpName(word.op)}, {"text", std::string(word.text)}};
            // Said only where it holds, so that plain words read as before.
            if (word.emphasis & DiffWord::kItalic) shown["italic"] = true;
            if (word.emphasis & DiffWord::kBold) shown["bold"] = true;
            if (word.emphasis & DiffWord::kUnderline) shown["underline"] = true;
            if (word.joined) shown["joined"] = true;
            words.push_back(std::move(shown));
        });
        paragraphs.push_back({{"op", ParagraphOpName(paragraph.op)},
                              {"old", paragraph.oldIndex < 0 ? Json() : Json(paragraph.oldIndex)},
                              {"new", paragraph.newIndex < 0 ? Json() : Json(paragraph.newIndex)},
                              {"words", std::move(words)}});
    }
    return {{"inserted", diff.inserted},
            {"deleted", diff.deleted},
            {"unchanged", diff.unchanged},
            {"moved", diff.moved},
            {"insertedMarks", diff.insertedMarks},
            {"deletedMarks", diff.deletedMarks},
            {"paragraphs", std::move(paragraphs)}};
}

}  // namespace

int DiffCommand(const Run& run)
{
    const auto [older, newer] = Documents(run);
    const TextDiff diff = DiffTexts(ReadComparedText(older), ReadComparedText(newer));
    if (run.arguments.json) {
        run.out << JsonText(JsonOf(diff, run.arguments.all)) << '\n';
    } else {
        if (!run.arguments.stat) {
            // Written a few hundred kilobytes at a time.
            std::string lines;
            for (const ParagraphChange& paragraph : diff.paragraphs) {
                if (!Shown(paragraph, run.arguments.all)) continue;
                AddPlainLine(lines, diff, paragraph);
                if (lines.size() >= 256 * 1024) {
                    run.out << lines;
                    lines.clear();
                }
            }
            run.out << lines;
        }
        run.out << Summary(diff) << '\n';
    }
    return diff.Same() ? kExitSuccess : kExitDiffers;
}

}  // namespace qn
