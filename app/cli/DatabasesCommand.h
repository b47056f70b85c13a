#pragma once

#include "ConnectionCommand.h"

namespace cli {

// quorlin databases [--password-stdin] [--timeout SECONDS] [--json] STRING: the databases the
// server lets this user see, listed as the property sheet lists them for its Database field,
// through the same helper process. One name a line on the output, so that a script reads names
// and nothing else; why a listing failed goes to the error stream. With --json, one object on the
// output either way. Exit 0 when listed, 2 when not (a SQLite string among them: a single file
// has no list); see ConnectionCommand for the rest.
class DatabasesCommand : public ConnectionCommand
{
    Q_DECLARE_TR_FUNCTIONS(DatabasesCommand)

public:
    QString name() const override { return QStringLiteral("databases"); }
    QString description() const override;

protected:
    datalinks::TestResult connect(const datalinks::PropertyList &properties, int timeoutSeconds,
                                  const QString &helperProgram) const override;
    int report(const datalinks::TestResult &result, bool json, CommandStreams &streams) const override;
};

} // namespace cli
