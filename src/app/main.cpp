#include "app/application.h"

int main(int argc, char** argv)
{
    return qn::RunApplication(argc, argv);
}
