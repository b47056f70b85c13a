#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// Whether libraries load, asked of the loader itself: quorlin-odbc-test loads them in processes
// of its own, side by side as soon as one is held up, within one deadline for them all, and ends
// everything they start (however they detach) before it answers. Loading runs a library's code,
// which is why it never happens in our own process.
namespace datalinks {

struct LibraryVerdict
{
    enum class Outcome {
        Loaded,   // detail: the path the loader used
        Refused,  // detail: the loader's message
        Crashed,  // detail: how the loading process ended
        TimedOut, // still loading at the deadline
        NotTried, // the deadline came first
    };
    Outcome outcome = Outcome::NotTried;
    QString detail;
};

// How long checking every library of the catalogue may take, all together.
constexpr int libraryCheckMilliseconds = 3000;

// The verdict on each library, by name as given. Empty when the helper cannot be run.
QHash<QString, LibraryVerdict> checkLibraries(const QStringList &libraries,
                                              int deadlineMilliseconds = libraryCheckMilliseconds,
                                              const QString &helperProgram = {});

} // namespace datalinks
