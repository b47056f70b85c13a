/*
 * Checks the installed drivers' libraries, then prints the drivers and the data sources as two
 * aligned tables on standard output. The driver list is read first, its libraries are checked
 * through the verdict cache, and the data sources are fetched before anything is printed. Problems
 * gathered on the way go to standard error after both tables, and they alone decide between
 * success and failure.
 */
#include "DriversCommand.h"

#include "ExitCode.h"
#include "LibraryVerdictCache.h"
#include "OdbcCatalogue.h"
#include "OdbcConfigFiles.h"
#include "TerminalText.h"

#include <QCommandLineParser>
#include <QTextStream>

namespace cli {

using namespace datalinks;

namespace {
// Counts UTF-16 units and gives 0 for an empty list, so a table without rows needs no special
// case.
qsizetype widest(const QStringList &texts)
{
    qsizetype width = 0;
    for (const QString &text : texts)
        width = std::max(width, text.size());
    return width;
}
} // namespace

QString DriversCommand::description() const
{
    return tr("list the installed ODBC drivers with their state, and the\n"
              "user and system data sources");
}

int DriversCommand::run(const QCommandLineParser &parser, CommandStreams &streams)
{
    if (!parser.positionalArguments().isEmpty()) {
        streams.err << tr("drivers takes no arguments.") << Qt::endl;
        return UsageError;
    }
    DriverList list = readDriverList();
    LibraryVerdictCache cache(m_verdictCache);
    // The check fills in the state of each driver in place, so it has to come before the rows are
    // built. The cache calls the inner checker just for libraries it has no matching verdict for,
    // and hands it the deadline unchanged.
    checkDriverLibraries(&list.drivers, libraryCheckMilliseconds,
                         [&cache](const QStringList &libraries, int deadlineMilliseconds) {
                             return cache.check(libraries, deadlineMilliseconds, [](const QStringList &l, int d) {
                                 return checkLibraries(l, d);
                             });
                         });
    QStringList problems = list.problems;
    // Asking unixODBC for the data sources would wait for ever on such a file; said once, where
    // it is not the driver list already reported.
    const QString blocking = blockingConfigFile();
    if (!blocking.isEmpty()
        && std::none_of(problems.cbegin(), problems.cend(), [&](const QString &p) { return p.contains(blocking); }))
        problems.append(unixOdbcNotAsked(blocking));
    const QList<DataSourceInfo> sources = dataSources();

    // Names, paths and reasons come from files anyone may have written: nothing in them may
    // reach the terminal as a control sequence.
    streams.out << tr("Drivers:") << Qt::endl;
    if (list.drivers.isEmpty())
        streams.out << "  " << tr("(none installed)") << Qt::endl;
    // Names are made safe before they are measured, since escaping can change their length and the
    // padding must fit what is printed.
    QStringList names;
    for (const DriverInfo &driver : std::as_const(list.drivers))
        names.append(terminalSafe(driver.name));
    const qsizetype nameWidth = widest(names);
    for (qsizetype i = 0; i < list.drivers.size(); ++i) {
        const DriverInfo &driver = list.drivers.at(i);
        const QString library = terminalSafe(driver.driverLibrary);
        // Missing is tested first and shows the reason in place of the path; a library the check
        // did not get to is not reported as ready.
        const QString state = driver.libraryMissing ? tr("missing: %1").arg(terminalSafe(driver.missingReason))
                              : driver.libraryUnchecked
                                  ? tr("not checked in time: %1").arg(library)
                                  : tr("ready: %1").arg(library);
        streams.out << "  " << names.at(i).leftJustified(nameWidth) << "  " << state << Qt::endl;
    }

    streams.out << tr("Data sources:") << Qt::endl;
    if (sources.isEmpty())
        streams.out << "  " << tr("(none configured)") << Qt::endl;
    names.clear();
    for (const DataSourceInfo &source : sources)
        names.append(terminalSafe(source.name));
    const qsizetype sourceWidth = widest(names);
    const QString user = tr("user");
    const QString system = tr("system");
    // The two words are translated, so the column is as wide as the longer one: 6 for "user" and
    // "system" in English.
    const qsizetype scopeWidth = std::max(user.size(), system.size());
    for (qsizetype i = 0; i < sources.size(); ++i) {
        const DataSourceInfo &source = sources.at(i);
        streams.out << "  " << names.at(i).leftJustified(sourceWidth) << "  "
                    << (source.system ? system : user).leftJustified(scopeWidth) << "  "
                    << terminalSafe(source.driver) << Qt::endl;
    }
    for (const QString &problem : std::as_const(problems))
        streams.err << terminalSafe(problem) << Qt::endl;
    // A driver whose library is missing does not by itself change the exit code; an entry in
    // problems does.
    return problems.isEmpty() ? Success : Failure;
}

} // namespace cli
