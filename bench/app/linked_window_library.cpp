// The program as it was before its windows moved into a library of their own: the same main,
// with the window part linked in instead of opened. The start-up benchmark runs it beside the
// real program to weigh the two shapes.
#include "WindowLibrary.h"

namespace WindowLibrary {

Loaded load() { return {&QUORLIN_RUN_WINDOW, {}}; }

} // namespace WindowLibrary
