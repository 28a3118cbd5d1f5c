// Counts documents as `quillnest-cli words` does, in a program that links the core and
// nothing of Qt: the benchmark's measure of counting itself, without the CLI's start-up,
// which loads Qt for printing.
//
//   count_words FILE...
#include "words/documents/document_words.h"

#include <cstdio>

int main(int argc, char** argv)
{
    int status = 0;
    for (int i = 1; i < argc; ++i) {
        const qn::WordCount count = qn::CountDocumentFileWords(argv[i]);
        if (count.known()) {
            std::printf("%lld\t%s\n", static_cast<long long>(*count.words), argv[i]);
        } else {
            std::fprintf(stderr, "%s: %s\n", argv[i], count.reason.c_str());
            status = 1;
        }
    }
    return status;
}
