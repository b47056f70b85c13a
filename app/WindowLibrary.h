#pragma once

#include "WindowStart.h"

#include <QString>

// Finds and opens the window part (see WindowStart.h). It is looked for only at the place the
// build gives it relative to the running program (QUORLIN_GUI_LIBRARY, in the build tree as in
// an install), never along a search path, so that no variable of the environment can choose it.
namespace WindowLibrary {

struct Loaded
{
    RunWindow run = nullptr;
    // Why it could not be loaded, as the system says it (path and reason).
    QString error;
};

// Opens the library that belongs to the running program, binding all its symbols at once.
// It stays open until the process ends.
Loaded load();

} // namespace WindowLibrary
