#pragma once

#include "ConnectionCommand.h"

namespace cli {

// quorlin test [--password-stdin] [--timeout SECONDS] [--json] STRING: one connection opened and
// closed through the same helper process as the property sheet's Test Connection. The verdict
// goes to the output, and on a success what the connection was; exit 0 when the connection
// opened, 2 when it did not (see ConnectionCommand for the rest).
class TestCommand : public ConnectionCommand
{
    Q_DECLARE_TR_FUNCTIONS(TestCommand)

public:
    QString name() const override { return QStringLiteral("test"); }
    QString description() const override;

protected:
    datalinks::TestResult connect(const datalinks::PropertyList &properties, int timeoutSeconds,
                                  const QString &helperProgram) const override;
    int report(const datalinks::TestResult &result, bool json, CommandStreams &streams) const override;
};

} // namespace cli
