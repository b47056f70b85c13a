#include "DriversCommand.h"

#include "ExitCode.h"
#include "OdbcCatalogue.h"

#include <QTextStream>

namespace cli {

using namespace datalinks;

namespace {
qsizetype widest(const QStringList &texts)
{
    qsizetype width = 0;
    for (const QString &text : texts)
        width = std::max(width, text.size());
    return width;
}
} // namespace

int DriversCommand::execute(const QStringList &arguments, CommandStreams &streams)
{
    if (!arguments.isEmpty()) {
        streams.err << tr("drivers takes no arguments.") << Qt::endl;
        return UsageError;
    }
    const QList<DriverInfo> drivers = installedDrivers();
    const QList<DataSourceInfo> sources = dataSources();

    streams.out << tr("Drivers:") << Qt::endl;
    if (drivers.isEmpty())
        streams.out << "  " << tr("(none installed)") << Qt::endl;
    QStringList names;
    for (const DriverInfo &driver : drivers)
        names.append(driver.name);
    const qsizetype nameWidth = widest(names);
    for (const DriverInfo &driver : drivers) {
        const QString state = driver.libraryMissing
                                  ? tr("missing: %1").arg(driver.missingReason)
                                  : tr("ready: %1").arg(driver.driverLibrary);
        streams.out << "  " << driver.name.leftJustified(nameWidth) << "  " << state << Qt::endl;
    }

    streams.out << tr("Data sources:") << Qt::endl;
    if (sources.isEmpty())
        streams.out << "  " << tr("(none configured)") << Qt::endl;
    names.clear();
    for (const DataSourceInfo &source : sources)
        names.append(source.name);
    const qsizetype sourceWidth = widest(names);
    const QString user = tr("user");
    const QString system = tr("system");
    const qsizetype scopeWidth = std::max(user.size(), system.size());
    for (const DataSourceInfo &source : sources) {
        streams.out << "  " << source.name.leftJustified(sourceWidth) << "  "
                    << (source.system ? system : user).leftJustified(scopeWidth) << "  " << source.driver << Qt::endl;
    }
    return Success;
}

} // namespace cli
