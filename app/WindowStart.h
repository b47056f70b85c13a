#pragma once

#include "Invocation.h"

namespace cli {
class StandardOutput;
}

// The program's windows live in a library of their own, libquorlin-gui.so, which the program
// opens only when it shows one. The commands that need no window then load no widget library:
// with every symbol bound at load time (-z now), binding Qt Widgets and Gui was most of their
// start-up. This header is the whole interface between the two.

// What the program hands the window part. The display has been probed and found; the probe's
// connection stays open until displayConnected() is called, once the application has made its
// own, so that a server resetting between the two cannot refuse the second.
struct WindowStart
{
    int *argc = nullptr;
    char **argv = nullptr;
    const cli::Invocation *invocation = nullptr;
    void (*displayConnected)() = nullptr;
    // Where the editor alone prints its string and the sheet on a file its errors; checked by
    // the window part before its application ends (StandardOutput::finish).
    cli::StandardOutput *output = nullptr;
};

// The one symbol the library exports. Its name carries the version of WindowStart, so that a
// program and a library of different builds refuse each other instead of misreading it.
#define QUORLIN_RUN_WINDOW quorlin_run_window_2
inline constexpr char runWindowSymbol[] = "quorlin_run_window_2";

// Runs the window the invocation asks for (main window, editor alone, property sheet on a file)
// and returns the program's exit code.
extern "C" int QUORLIN_RUN_WINDOW(const WindowStart &start);
using RunWindow = decltype(&QUORLIN_RUN_WINDOW);
