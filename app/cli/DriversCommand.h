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
    int execute(const QStringList &arguments, CommandStreams &streams) override;

    // Where the verdicts on driver libraries are kept between runs (LibraryVerdictCache.h);
    // empty, as it starts: every library is checked, and nothing is kept.
    void setVerdictCache(const QString &file) { m_verdictCache = file; }

private:
    QString m_verdictCache;
};

} // namespace cli
