#include "app/application.h"

#include <csignal>

int main(int argc, char** argv)
{
    // A file size limit (ulimit -f) makes a write fail with EFBIG, which the program
    // reports like any failed write, instead of ending it with the writer's work unsaved.
    std::signal(SIGXFSZ, SIG_IGN);
    return qn::RunApplication(argc, argv);
}
