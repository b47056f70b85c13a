#include "DriverLibraryCheck.h"

#include "ConnectionTest.h"

namespace datalinks {

namespace {

// The helper keeps its own deadline and then ends what the libraries started; this much more is
// its time to do so before we end it ourselves.
constexpr int cleanupGraceMilliseconds = 2500;

LibraryVerdict verdictFrom(const QByteArray &line)
{
    const QString detail = QString::fromUtf8(line.sliced(1));
    switch (line.front()) {
    case '+':
        return {LibraryVerdict::Outcome::Loaded, detail};
    case '-':
        return {LibraryVerdict::Outcome::Refused, detail};
    case '!':
        return {LibraryVerdict::Outcome::Crashed, detail};
    case '~':
        return {LibraryVerdict::Outcome::TimedOut, {}};
    default:
        return {LibraryVerdict::Outcome::NotTried, {}};
    }
}

} // namespace

QHash<QString, LibraryVerdict> checkLibraries(const QStringList &libraries, int deadlineMilliseconds,
                                              const QString &helperProgram)
{
    QStringList asked;
    for (const QString &library : libraries) {
        // A line break would split the request; such a name is no file the loader could find.
        if (!library.isEmpty() && !library.contains(u'\n') && !library.contains(u'\r') && !asked.contains(library))
            asked.append(library);
    }
    if (asked.isEmpty())
        return {};
    const QString program = helperProgram.isEmpty() ? ConnectionTest::defaultHelperProgram() : helperProgram;
    const std::optional<QByteArray> answer =
        runHelper(program, {QStringLiteral("--check-libraries"), QString::number(deadlineMilliseconds)},
                  asked.join(u'\n').toUtf8() + '\n', deadlineMilliseconds + cleanupGraceMilliseconds);
    if (!answer)
        return {};
    QList<QByteArray> lines = answer->split('\n');
    lines.removeLast(); // after the last line break: an unfinished line, or nothing
    QHash<QString, LibraryVerdict> verdicts;
    for (qsizetype i = 0; i < asked.size(); ++i) {
        // A helper that was ended before answering leaves every library untried.
        const QByteArray line = lines.value(i);
        verdicts.insert(asked.at(i), line.isEmpty() ? LibraryVerdict{} : verdictFrom(line));
    }
    return verdicts;
}

} // namespace datalinks
