#pragma once

#include "Command.h"

#include <QCoreApplication>

namespace cli {

// quorlin test [--password-stdin] [--timeout SECONDS] [--json] STRING: one connection opened and closed
// through the same helper process as the property sheet's Test Connection. The verdict goes to
// the output; exit 0 when the connection opened, 2 when it did not, 1 when the string cannot be
// read, 64 for a wrong command line.
class TestCommand : public Command
{
    Q_DECLARE_TR_FUNCTIONS(TestCommand)

public:
    QString name() const override { return QStringLiteral("test"); }
    int execute(const QStringList &arguments, CommandStreams &streams) override;

    // The helper program to run instead of the installed one; for tests.
    void setHelperProgram(const QString &program) { m_helperProgram = program; }

private:
    QString m_helperProgram;
};

} // namespace cli
