#pragma once

#include "Command.h"

#include <QCoreApplication>

namespace cli {

// quorlin drivers: what the property sheet's Provider tab lists. Each driver on a line of its
// own with its state (ready, or the library that is missing and why), then each data source
// with its scope and driver.
class DriversCommand : public Command
{
    Q_DECLARE_TR_FUNCTIONS(DriversCommand)

public:
    QString name() const override { return QStringLiteral("drivers"); }
    QString description() const override;

    // Where the verdicts on driver libraries are kept between runs (LibraryVerdictCache.h);
    // empty, as it starts: every library is checked, and nothing is kept.
    void setVerdictCache(const QString &file) { m_verdictCache = file; }

protected:
    int run(const QCommandLineParser &parser, CommandStreams &streams) override;

private:
    QString m_verdictCache;
};

} // namespace cli
