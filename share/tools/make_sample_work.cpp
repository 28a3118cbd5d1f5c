// Writes the sample work that ships with the program into share/data/sample:
//
//     cmake --build build --target quillnest_make_sample
//     build/share/quillnest_make_sample share/data/sample
//
// The folder is emptied first. The files are the same bytes every time (tests/output's
// sample_work_test checks that the committed ones are what this makes), so a change to
// the story or to the file formats is a clean git diff.

#include "output/sample_work.h"

#include <exception>
#include <filesystem>
#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: quillnest_make_sample FOLDER\n";
        return 2;
    }
    try {
        const std::filesystem::path folder = argv[1];
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        qn::WriteSampleWork(folder.string());
    } catch (const std::exception& error) {
        std::cerr << "quillnest_make_sample: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
