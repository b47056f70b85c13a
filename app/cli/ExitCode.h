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
};

} // namespace cli
