#pragma once

// The program's exit codes, as --help and the manual page list them.
namespace cli {

enum ExitCode : int {
    Success = 0,
    // Anything that went wrong, a start-up failure or no usable display included; also Cancel in
    // an editor that was started alone.
    Failure = 1,
    // "test": the connection could not be opened.
    ConnectionFailed = 2,
    // The command line could not be read (as sysexits.h's EX_USAGE).
    UsageError = 64,
    // What was to be written on standard output or error did not all get there: a full disk, a
    // file size limit, a closed descriptor (as sysexits.h's EX_IOERR). It replaces the code the
    // program would have ended with, so that no verdict that was not printed reads as given.
    WriteError = 74,
};

} // namespace cli
