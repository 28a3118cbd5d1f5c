#pragma once

#include <memory>

namespace qn {

class MainWindow;
struct AppServices;

// Makes the program's windows: the main window, which owns every other window as its
// child, with the windows connected to each other and to the work session once, here.
// The program, the end-to-end test and the benchmarks all start from this.
//
// The main window's creation handler reads the configuration first, before any other
// window exists; when that fails the person has been told and the result is null.
std::unique_ptr<MainWindow> MakeProgramWindows(AppServices& services);

}  // namespace qn
