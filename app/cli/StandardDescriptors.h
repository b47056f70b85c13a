#pragma once

// The program's standard descriptors as it found them when it started.
namespace cli {

struct StandardDescriptors
{
    // False when a closed one could not be filled: nothing is safe to open then.
    bool ok = true;
    // Standard input was closed: what is on descriptor 0 now is /dev/null, not the caller's input.
    bool inputWasClosed = false;
    // Standard output or error was closed: what is written there now goes to /dev/null, and
    // must fail as a write to the closed descriptor would have (see OutputChannel).
    bool outputWasClosed = false;
    bool errorWasClosed = false;
};

// Puts /dev/null on each of descriptors 0, 1 and 2 that is closed. A program started with one of
// them closed would otherwise give that number to the next file it opens (a translation, a
// library, a pipe) and then read its password from that file, or write its output into it. Call
// it first in main, before Qt or anything else opens a file.
StandardDescriptors claimStandardDescriptors();

} // namespace cli
