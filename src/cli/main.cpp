#include "cli/cli_commands.h"

#include <clocale>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    // The backup's time in restore.dat is written in the person's own date and time form.
    std::setlocale(LC_TIME, "");
    return qn::RunCli(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
