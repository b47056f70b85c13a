#pragma once

#include "Command.h"

#include "ConnectionTest.h"

#include <QCoreApplication>
#include <QJsonObject>

namespace cli {

// What test and databases share: a connection string, its password read from standard input
// (--password-stdin, so that it is on no command line), the login timeout (--timeout), a JSON
// object for scripts (--json), and one run of the connection-test helper, the property sheet's
// own, with its limits, masking and failure layers. Exit 0 when the helper succeeded, 2 when it
// did not, 1 when the string or the password cannot be read, 64 for a wrong command line.
class ConnectionCommand : public Command
{
    Q_DECLARE_TR_FUNCTIONS(ConnectionCommand)

public:
    QList<CommandOption> options() const override;
    QString operands() const override;

    // The helper program to run instead of the installed one; for tests.
    void setHelperProgram(const QString &program) { m_helperProgram = program; }

protected:
    int run(const QCommandLineParser &parser, CommandStreams &streams) final;

    // Runs the helper on the connection's properties (the password from the input set).
    virtual datalinks::TestResult connect(const datalinks::PropertyList &properties, int timeoutSeconds,
                                          const QString &helperProgram) const = 0;
    // Prints the result and returns the exit code.
    virtual int report(const datalinks::TestResult &result, bool json, CommandStreams &streams) const = 0;

private:
    QString m_helperProgram;
};

// The fields every JSON object of a connection's result has: success, status, message, sqlstate,
// information, cause and explanation, each null when not known. The result is masked already;
// nothing else of the string goes in.
QJsonObject resultJsonFields(const datalinks::TestResult &result);

} // namespace cli
