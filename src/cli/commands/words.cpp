#include "cli/support/exit_status.h"
#include "cli/support/command_support.h"
#include "cli/commands/commands.h"
#include "words/documents/document_words.h"

#include <ostream>

namespace qn {

// Counts each document; one that cannot be counted is reported and the others still are.
int WordsCommand(const Run& run)
{
    int status = kExitSuccess;
    for (const std::string& file : run.arguments.operands) {
        const WordCount count = CountDocumentFileWords(file);
        if (count.known()) {
            run.out << *count.words << '\t' << file << '\n';
        } else {
            run.err << kProgram << ": " << file << ": " << count.reason << '\n';
            status = kExitFailure;
        }
    }
    return status;
}

}  // namespace qn
