#pragma once

// quorlin-odbc-test --check-libraries MILLISECONDS: loads each library named on a line of
// standard input as the driver manager would, and when done answers a line for each on the
// answer descriptor, in the order given:
//   '+' path      it loaded, from the path the loader used;
//   '-' message   the loader refused it (its own message), or it is not a regular file;
//   '!' how       loading it ended the process that loaded it (a signal, an exit);
//   '~'           it was still loading at the deadline;
//   '?'           the deadline came before it could be tried.
// Libraries are loaded in loader processes, never in the checking one: one after another in a
// loader, with another loader started beside it whenever all of them are held up, all within the
// one deadline. The answer comes only after everything any of them started has been ended.
[[noreturn]] void checkLibraries(int answerFd, long deadlineMilliseconds);
