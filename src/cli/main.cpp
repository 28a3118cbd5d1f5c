#include "cli/cli_commands.h"

#include <clocale>
#include <csignal>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    // The backup's time in restore.dat is written in the person's own date and time form.
    std::setlocale(LC_TIME, "");
    // A file size limit (ulimit -f) makes a write fail with EFBIG, which is reported like
    // any failed write, instead of ending the program without a word.
    std::signal(SIGXFSZ, SIG_IGN);
    return qn::RunCli(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
